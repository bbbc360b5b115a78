#pragma once
// The seven kinds of distribution set in a project's usedistribution.txt, in one table that
// the distribution view, the set editor and its openers share: how many values a set holds,
// how they are stored and shown, and the set editor's texts for each kind. Set s of kind k
// is line 10k + s - 1 of the file; set 0 is the kind's constant distribution and has no line.
//
// Kinds: 0 monthly water use, 1 daily water use by month, 2 hourly electricity use,
// 3 monthly electricity factors, 4 water sale price factors, 5 hourly heating, cooling and
// EV or hot water demand, 6 monthly heating, cooling and EV or hot water factors.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hm::fe {

inline constexpr int kDistributionKindCount = 7;
inline constexpr int kDistributionSetCount = 10;  // sets 1 to 10 of each kind

// What the set editor's sum box shows for a kind.
enum class DistributionSum { Sum, Mean, Hidden };

struct DistributionKind {
    int count;                 // values in a set: 12 months or 24 hours
    bool percentage;           // stored as a fraction, shown and typed as a percentage
    int storedDecimals;        // decimals of a value written into the file ("%0.4f" or "%0.3f")
    int shownDecimals;         // decimals of a value the set editor shows
    DistributionSum sum;
    // Title and explanation by energy use variant (1 heating, 2 cooling, 3 EV charging or
    // hot water); kinds 0 to 4 have one text for all three.
    std::array<const char*, 3> titles;
    std::array<const char*, 3> explanations;
    const char* unitText;
};

// The row of a kind, 0 to 6; any other kind has none.
const DistributionKind* distributionKind(int kind);
// The kind's period names: twelve months, or the 24 hours from midnight.
const std::vector<std::string>& distributionPeriodNames(int kind);
// Line of set `set` (1 to 10) of a kind.
inline std::size_t distributionLine(int kind, int set) {
    return static_cast<std::size_t>(kind * 10 + set - 1);
}
// The constant distribution (set 0) of the water-use kinds: kind 1 twelve ones, any other
// kind each month's share of a 365-day year.
std::array<float, 12> constantDistribution(int kind);

// The values of a set's line cut at ",", ";", ":" and "/", each field read leniently (an
// empty field shows "Null found in list" and gives 0, text gives 0); `count` values, those
// past the line's end 0, those past `count` ignored. A field with no digit that still passes
// the number test (a lone sign) raises hm::ConversionError.
std::vector<float> readDistributionValues(std::string_view line, int count);

// A set's line as the file holds it: the stored values in the kind's format joined by ","
// with ":" after the last.
std::string writeDistributionLine(int kind, const std::vector<float>& stored);

// A set's line holding fewer values than the kind's periods with a 0 in the kind's format
// added for each period it lacks, after its last value and before its end mark; the values
// it holds keep their text. A line of the kind's values or more comes back as it is.
std::string widenedDistributionLine(int kind, std::string_view line);

// A value with a fixed number of decimals, 0 to 4 ("%0.Nf").
std::string fixedDecimals(double value, int decimals);

// The set number in an edit: a whole number 0 to 10; nothing for any other text.
std::optional<int> setNumberOf(std::string_view text);
// As setNumberOf; any other text shows "Non-numeric or
// Out of Range entered - Possible Error!!" and gives nothing.
std::optional<int> checkSetNumber(std::string_view text);

}  // namespace hm::fe
