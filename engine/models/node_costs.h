#pragma once
// The node cost line (line 23 of the node files of water-holding kinds): two-letter codes
// each followed at once by a value, separated by ",", ";", ":" or "/", in any order, e.g.
// "sp3.2;ii5;cc250000;cl40;mn1500;op0.15;wd12.5;hd0;md0;wp0.4:". The parse gives the value
// of each code; the annualising turns the capital, replacement and maintenance costs into a
// cost per day.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace hm::engine {

// Slots of the cost codes, in the order of the code table.
enum CostSlot : std::size_t {
    kCostInterest = 0,      // ii, percent per year
    kCostSalePrice = 1,     // sp, per kL
    kCostSaleSet = 2,       // sd, sale-price variation set
    kCostCapital = 3,       // cc
    kCostCapitalLife = 4,   // cl, years
    kCostReplace1 = 5,      // rc
    kCostReplace1Life = 6,  // rl
    kCostReplace2 = 7,      // bc
    kCostReplace2Life = 8,  // bl
    kCostMaintenance = 9,   // mn, per year
    kCostOperating = 10,    // op, per kL supplied
    kCostEnergyPerKL = 12,  // wp, kWh per kL supplied
    kCostDailyEnergy = 14,  // wd, kWh per day
    kCostDailySet = 15,     // hd, sub-daily energy set
    kCostSummerSet = 16,    // sf, summer sub-daily energy set
    kCostWinterSet = 17,    // wf, winter sub-daily energy set
    kCostMonthlySet = 18,   // md, monthly energy set
    kCostUnlisted = 22,     // any code not in the table
};

inline constexpr std::size_t kCostSlots = 30;
using CostValues = std::array<float, kCostSlots>;

// The rules in which the kinds' cost lines differ. The defaults are the store's and the
// wetland's; the aquifer's are kAquiferCostRules.
struct CostRules {
    // The value after an unlisted code is passed over instead of read into kCostUnlisted.
    bool skipUnlisted = false;
    // Without an interest rate, the three straight-line charges are added one by one in
    // double precision instead of summed in single precision first.
    bool addChargesInDouble = false;
};

inline constexpr CostRules kAquiferCostRules{true, true};

// The slot of a code (letter case does not count); an unlisted code shows prefix +
// "Incorrect or Missing Identifier" and the code quoted and gives kCostUnlisted.
std::size_t CostCodeSlot(std::string_view code, std::string_view prefix);

// The values of a cost line; false when the line carries no costs (it starts with "n", "o"
// or "0"), and then every value is 0. A line that so holds no costs while it begins with a
// cost code ("op0.15;sp2:") is named through LineMessage.
bool ParseCostLine(std::string_view line, std::string_view prefix, CostValues& values, CostRules rules = {});

// The annualised capital and replacement charges plus maintenance, per day. Lives missing
// beside a cost are reported with lifePrefix and taken as one year; a missing interest rate
// with costs present is reported and the costs are spread over their lives without interest;
// at an interest rate of 0.0001 or below every cost is spread over its life.
float DailyAssetCost(CostValues& values, std::string_view lifePrefix, CostRules rules = {});

// A set number of the cost line: value + 0.1 truncated; 11 or more (or below 0) gives 0.
std::int32_t CostSetNumber(float value);
// As CostSetNumber, but a number below 0 or above 10 is reported (prefix, the code and the
// number) before the default set 0 is taken: such a number would pick a line of another
// distribution kind, or none.
std::int32_t CheckedCostSet(float value, std::string_view code, std::string_view prefix);

// The place of a two-letter code in a table of codes, the case of ASCII letters not
// counting; the table's size when it is not there.
std::size_t FindCostCode(std::string_view code, std::span<const std::string_view> codes);

// Names a tag that no reader of its energy line knows, as the energy cost lines do:
// "Incorrect or Missing Identifier" and the tag quoted (led by the file and line
// where a LineMessages gathers).
void NameUnlistedEnergyTag(std::string_view tag);

// The value of a tagged item ("op0.15", "op1e3"), read by ParseNumber after its two-letter
// tag; a value of a listed code that is no number ("opnan") is held at 0 with a LineMessage
// naming the tag (an unlisted code has its own message; "uc" holds a text).
float ParseTaggedValue(std::string_view item, bool listed = true);

// The items of a tagged line, each read without its end blanks (TaggedItemsOfLine): the
// pieces between separators, empty ones included; a separator at the line's end closes it.
std::vector<std::string> SplitTaggedItems(std::string_view line);

// One asset cost and its life (years) for the annualising.
struct CapitalItem {
    float Cost = 0.0f;
    float Life = 0.0f;
    // Whether a cost without a life is reported as capital (else as a replacement).
    bool IsCapital = false;
};

// The messages and arithmetic rules in which the annualising of the kinds differ.
struct AnnualisingRules {
    std::string CapitalLifeMessage;      // "...Life of capital missing (Error I2)"
    std::string ReplacementLifeMessage;  // "...Life of replacement missing (Error I2)"
    std::string MissingInterestMessage;  // "...Missing interest rate - (error I2)"
    // The recovery factor's power (1 + i)^-life in double instead of single precision.
    bool PowerInDouble = false;
    // Without an interest rate, the straight-line charges added one by one in double
    // precision instead of summed in single precision first.
    bool AddChargesInDouble = false;
};

// The messages of the annualising and of the set numbers go through LineMessage, so that a
// reader's LineMessages leads them with the node file and the cost line.
//
// The annual capital charge of the items at the interest fraction i. Lives missing beside
// a cost (above 0.0001, life below 0.001) are reported and taken as one year, in item
// order; every other life below 0.001 becomes one year silently; the repaired lives are
// written back into the items. A missing interest rate (i below 0.0001) with costs present
// is reported and every cost is spread over its life; otherwise each cost above 0.00001 is
// charged by the capital recovery factor i / (1 - (1 + i)^-life), or spread over its life
// when i is 0.0001 or below, where the factor would be 0/0.
double AnnualCapitalCharge(std::span<CapitalItem> items, double interest, const AnnualisingRules& rules);

// What one node's cost line gives, in the form the models use: every kind that has a cost
// line keeps it as its record's `costs`. Set numbers are 1 to 10, or 0 for none.
struct NodeCosts {
    // Annualised capital and replacement charges plus maintenance, per day.
    float DailyAssetCost = 0.0f;
    // Sale price per kL supplied (0 below 0.000001) and its monthly variation set.
    float SalePrice = 0.0f;
    std::int32_t SalePriceSet = 0;
    // Operating cost and pumping energy per kL supplied, and the own energy per day; each
    // taken only above 0.00001.
    float OperatingCostPerKl = 0.0f;
    float EnergyPerKl = 0.0f;
    float DailyEnergy = 0.0f;
    // The sub-daily (all year, summer, winter) and monthly energy pattern sets.
    std::int32_t DailyEnergySet = 0;
    std::int32_t SummerDailyEnergySet = 0;
    std::int32_t WinterDailyEnergySet = 0;
    std::int32_t MonthlyEnergySet = 0;
};

// Reads a node's cost line; a line that carries no costs gives every value 0. An unlisted
// code is reported with codePrefix, a missing life or interest rate with lifePrefix.
NodeCosts ReadNodeCosts(std::string_view line, std::string_view codePrefix, std::string_view lifePrefix,
                        CostRules rules = {});

}  // namespace hm::engine
