/*
 * Describes the kinds of distribution in one fixed table and turns set lines into values and back.
 * A kind's number is its index in that table, and distributionKind is the checked way in: period
 * names, line writing and line widening all take their period count or decimals from the row it
 * returns. Values stay in the stored unit here, shares as fractions and not as percentages. The
 * last functions check a typed set number.
 */
#include "frontend/gui/editor/distribution_kinds.h"

#include "frontend/gui/editor/editor_numbers.h"
#include "platform/core/messages.h"
#include "platform/core/numbers.h"
#include "platform/core/text_fields.h"

namespace hm::fe {

namespace {

constexpr const char* kRangeMessage = "Non-numeric or Out of Range entered - Possible Error!!";

// The table is built on the first call and lives until the program ends, so pointers into it stay
// valid.
const std::array<DistributionKind, kDistributionKindCount>& kinds() {
    using S = DistributionSum;
    // Rows are found by position, so moving one changes the meaning of every kind number after it.
    // A missing row would still compile and leave an empty kind at the end. Percentage kinds show
    // two decimals fewer than they store, since the factor of 100 shifts two places: 0.0849 is
    // shown as 8.49.
    static const std::array<DistributionKind, kDistributionKindCount> table{{
        {12, true, 4, 2, S::Sum,
         {"Monthly water usage distribution", "Monthly water usage distribution", "Monthly water usage distribution"},
         {"monthly demand = this proportion X annual demand", "monthly demand = this proportion X annual demand",
          "monthly demand = this proportion X annual demand"},
         "Input as percentage (should add to 100)"},
        {12, true, 4, 2, S::Sum,
         {"Daily water usage demand", "Daily water usage demand", "Daily water usage demand"},
         {"daily demand in month = this proportion X daily demand",
          "daily demand in month = this proportion X daily demand",
          "daily demand in month = this proportion X daily demand"},
         "Input as percentage of set daily demand"},
        {24, true, 4, 2, S::Sum,
         {"Hourly electrical distribution", "Hourly electrical distribution", "Hourly electrical distribution"},
         {"hourly demand = this proportion X factored daily demand",
          "hourly demand = this proportion X factored daily demand",
          "hourly demand = this proportion X factored daily demand"},
         "Input as percentage (should add to 100)"},
        {12, false, 3, 3, S::Hidden,
         {"Monthly electrical distribution", "Monthly electrical distribution", "Monthly electrical distribution"},
         {"daily use in the month = this factor X mean monthly demand",
          "daily use in the month = this factor X mean monthly demand",
          "daily use in the month = this factor X mean monthly demand"},
         "Input as a factor"},
        {12, false, 3, 3, S::Mean,
         {"Water sale price variation", "Water sale price variation", "Water sale price variation"},
         {"sale price per kilolitre = this factor X base price", "sale price per kilolitre = this factor X base price",
          "sale price per kilolitre = this factor X base price"},
         "Input as a factor"},
        {24, true, 4, 2, S::Sum,
         {"Setting hourly heating demands", "Setting hourly cooling demands", "Setting hourly EV/HWS demands"},
         {"hourly heating demand = this proportion X heat demand",
          "hourly cooling demand = this proportion X cool demand",
          "hourly EV/HWS demand = this proportion X EV/HWS demand"},
         "Input as percentage (should add to 100)"},
        {12, false, 3, 3, S::Hidden,
         {"Monthly multiplying factors", "Monthly multiplying factors", "Monthly multiplying factors"},
         {"daily heating demand = this factor X mean heating demand",
          "daily cooling demand = this factor X mean cooling demand",
          "daily EV/HWS demand = this factor X mean EV/HWS demand"},
         "Input as a factor"},
    }};
    return table;
}

}  // namespace

// Returns nullptr outside the table, which the callers here use as their test for an unknown kind.
// The row belongs to the table and is never freed by a caller.
const DistributionKind* distributionKind(int kind) {
    if (kind < 0 || kind >= kDistributionKindCount) return nullptr;
    return &kinds()[static_cast<std::size_t>(kind)];
}

// The list is as long as the kind's count, so callers may index it up to there. An unknown kind
// gets the months.
const std::vector<std::string>& distributionPeriodNames(int kind) {
    static const std::vector<std::string> months{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jly", "Aug", "Sep", "Oct", "Nov", "Dec"};
    static const std::vector<std::string> hours{
        "12 - 1 AM", "1 - 2 AM", "2 - 3 AM", "3 - 4 AM", "4 - 5 AM", "5 - 6 AM", "6 - 7 AM", "7 - 8 AM",
        "8 - 9 AM", "9 - 10 AM", "10 - 11 AM", "11 - 12 AM", "12 - 1 PM", "1 - 2 PM", "2 - 3 PM", "3 - 4 PM",
        "4 - 5 PM", "5 - 6 PM", "6 - 7 PM", "7 - 8 PM", "8 - 9 PM", "9 - 10 PM", "10 - 11 PM", "11 - 12 PM"};
    const DistributionKind* k = distributionKind(kind);
    return k && k->count == 24 ? hours : months;
}

// Kind 1 scales a daily demand month by month, so constant means 1 throughout. Other kinds get
// shares that follow the month lengths, 0.0849 for 31 days and 0.0767 for February.
std::array<float, 12> constantDistribution(int kind) {
    if (kind == 1) {
        std::array<float, 12> ones;
        ones.fill(1.0f);
        return ones;
    }
    return {0.0849f, 0.0767f, 0.0849f, 0.0821f, 0.0849f, 0.0821f,
            0.0849f, 0.0849f, 0.0821f, 0.0849f, 0.0821f, 0.0849f};
}

// The result has exactly `count` values, or none for a negative count. Missing fields stay 0 and
// surplus ones are ignored: a line holding 0.5 and 0.25 read with count 4 gives 0.5, 0.25, 0, 0.
std::vector<float> readDistributionValues(std::string_view line, int count) {
    std::vector<float> values(static_cast<std::size_t>(count < 0 ? 0 : count), 0.0f);
    const std::vector<std::string> fields = SplitFields(line);
    for (std::size_t i = 0; i < values.size() && i < fields.size(); ++i)
        values[i] = TextToFloatChecked(fields[i], 0.0f);
    return values;
}

// Values are separated by commas and the last is closed by a colon. Twelve factors of 1 for kind 3
// give "1.000," eleven times and then "1.000:". An unknown kind gives an empty string.
std::string writeDistributionLine(int kind, const std::vector<float>& stored) {
    const DistributionKind* k = distributionKind(kind);
    if (!k) return {};
    std::string line;
    for (int i = 0; i < k->count; ++i) {
        // A vector shorter than the kind's count is filled up with 0, so the line is complete in
        // any case.
        const float v = static_cast<std::size_t>(i) < stored.size() ? stored[static_cast<std::size_t>(i)] : 0.0f;
        line += fixedDecimals(static_cast<double>(v), k->storedDecimals);
        line += i + 1 < k->count ? "," : ":";
    }
    return line;
}

// Adds zeros for the missing periods and leaves the existing text as it was typed. For kind 3,
// "1.1,0.9:" keeps its two values, gains ten of "0.000" and gets its colon back at the end. A full
// line or an unknown kind comes back unchanged.
std::string widenedDistributionLine(int kind, std::string_view line) {
    const DistributionKind* k = distributionKind(kind);
    // A blank line is counted as holding no values here, without relying on how SplitFields treats
    // one.
    const std::size_t held = hm::TrimBlanks(line).empty() ? 0 : SplitFields(line).size();
    if (!k || held >= static_cast<std::size_t>(k->count)) return std::string(line);
    // The end mark: the blanks and the one separator after the last value.
    std::size_t body = line.size();
    while (body > 0 && line[body - 1] == ' ') --body;
    // New values must go before the end mark, so the line is cut here and the cut piece is put
    // back on return.
    body = hm::WithoutClosingSeparator(line.substr(0, body)).size();
    std::string out(held == 0 ? std::string_view() : line.substr(0, body));
    for (std::size_t i = held; i < static_cast<std::size_t>(k->count); ++i) {
        // No comma before the very first value, which happens only when the line was blank.
        if (i > 0) out += ',';
        out += fixedDecimals(0.0, k->storedDecimals);
    }
    return out + std::string(held == 0 ? std::string_view() : line.substr(body));
}

// Any count other than 0 to 3, negative ones included, gives four decimals. The text is rounded,
// so 8.496 with two decimals becomes "8.50".
std::string fixedDecimals(double value, int decimals) {
    switch (decimals) {
        case 0: return hm::formatPrintf("%0.0f", value);
        case 1: return hm::formatPrintf("%0.1f", value);
        case 2: return hm::formatPrintf("%0.2f", value);
        case 3: return hm::formatPrintf("%0.3f", value);
        default: return hm::formatPrintf("%0.4f", value);
    }
}

// Accepts plain digits with blanks or control characters around them: " 07 " gives 7, while "",
// "-1", "3.5" and a number above kDistributionSetCount give nullopt. Set 0 passes here; it is
// openSet that declines to edit it.
std::optional<int> setNumberOf(std::string_view text) {
    std::string_view t = text;
    while (!t.empty() && static_cast<unsigned char>(t.front()) <= 32) t.remove_prefix(1);
    while (!t.empty() && static_cast<unsigned char>(t.back()) <= 32) t.remove_suffix(1);
    // At most four digits, so the conversion below cannot overflow; "00010" is refused for its
    // length alone.
    bool digits = !t.empty() && t.size() <= 4;
    for (char c : t)
        if (c < '0' || c > '9') digits = false;
    if (digits) {
        const int n = hm::strToInt(t);
        if (n >= 0 && n <= kDistributionSetCount) return n;
    }
    return std::nullopt;
}

// The same check with a message for the user; setNumberOf is the one to call where a wrong text
// should pass silently.
std::optional<int> checkSetNumber(std::string_view text) {
    const std::optional<int> set = setNumberOf(text);
    if (!set) hm::showMessage(kRangeMessage);
    return set;
}

}  // namespace hm::fe
