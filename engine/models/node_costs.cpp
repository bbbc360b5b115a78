/*
 * Turns one cost line of tagged items into the daily and per-kilolitre costs of a node.
 * ReadNodeCosts drives it: ParseCostLine fills a table of values indexed by code slot,
 * DailyAssetCost spreads capital, replacements and maintenance over the days of a year, and
 * CheckedCostSet turns the set codes into numbers from 0 to 10. Bad input does not stop the read:
 * an unlisted code, a missing life or a set out of range is named by a line message and replaced
 * by a fallback value.
 */
#include "engine/models/node_costs.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <utility>

#include "engine/input/line_messages.h"
#include "engine/models/readers.h"
#include "platform/core/capital_costs.h"
#include "platform/core/messages.h"
#include "platform/core/text_fields.h"

namespace hm::engine {
namespace {

// A code's position here is its slot in CostValues, so the order must agree with the kCost... slot
// constants, and a code moved or inserted shifts the values after it.
constexpr std::array<std::string_view, 22> kCostCodes{
    "ii", "sp", "sd", "cc", "cl", "rc", "rl", "bc", "bl", "mn", "op",
    "os", "wp", "ws", "wd", "hd", "sf", "wf", "md", "em", "uv", "uc"};
constexpr std::size_t kUnusedTextSlot = 21;  // "uc": its value is text and is not read


bool sameCode(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The capital recovery charge of a cost over its life at interest i.
double recoveryCharge(float cost, double i, float life, bool powerInDouble) {
    double factor = 0.0;
    if (powerInDouble) {
        factor = std::pow(1.0 + i, -static_cast<double>(life));
    } else {
        const float base = static_cast<float>(1.0 + i);
        const float exponent = -life;
        factor = static_cast<double>(std::pow(base, exponent));
    }
    return static_cast<double>(cost) * i / (1.0 - factor);
}

}  // namespace

// Case is ignored and the first match wins; codes.size() means not found, so callers must compare
// before indexing.
std::size_t FindCostCode(std::string_view code, std::span<const std::string_view> codes) {
    for (std::size_t s = 0; s < codes.size(); ++s)
        if (sameCode(code, codes[s])) return s;
    return codes.size();
}

// The message is given here, before the caller decides whether to skip the item, so skipped
// unlisted codes are named too.
std::size_t CostCodeSlot(std::string_view code, std::string_view prefix) {
    const std::size_t s = FindCostCode(code, kCostCodes);
    if (s < kCostCodes.size()) return s;
    LineMessage("unlisted code", std::string(prefix) + "Incorrect or Missing Identifier '" + std::string(code) + "'");
    return kCostUnlisted;
}

void NameUnlistedEnergyTag(std::string_view tag) {
    LineMessage("unlisted code", "Incorrect or Missing Identifier '" + std::string(tag) + "'");
}

// An unlisted item is parsed without the "no number" message, as its code has already been named.
float ParseTaggedValue(std::string_view item, bool listed) {
    const std::string_view tag = ItemTag(item);
    const std::string_view value = ItemValue(item);
    // "uc" holds a text on every kind of cost line.
    const bool text = sameCode(tag, "uc");
    if (listed && !text && HoldsNoNumber(value))
        LineMessage("no number", "the value of item " + std::string(tag) + " '" + std::string(value) +
                                     "' is no number - it is held at 0");
    return ParseNumber(value);
}

std::vector<std::string> SplitTaggedItems(std::string_view line) {
    std::vector<std::string> items;
    for (const std::string_view item : TaggedItemsOfLine(line)) items.emplace_back(item);
    return items;
}

// Returns false only for a line marked as holding no costs; an empty line returns true with all
// values 0. When a code is repeated, the last item wins.
bool ParseCostLine(std::string_view line, std::string_view prefix, CostValues& values, CostRules rules) {
    values.fill(0.0f);
    // A line whose first item starts with "n", "o" or "0" ("n", "none") holds no costs. One
    // that begins with a cost code of those letters ("op0.15;sp2:") reads so too, though its
    // writer meant costs: it is named.
    const std::string_view first = TrimBlanks(line);
    if (!first.empty() && (first[0] == 'n' || first[0] == 'o' || first[0] == '0')) {
        const std::string_view tag = ItemTag(first);
        if (FindCostCode(tag, kCostCodes) < kCostCodes.size())
            LineMessage("no costs", "the line begins with the cost code " + std::string(tag) +
                                        ", so it is read as holding no costs");
        return false;
    }
    // Must stay a named local: its scope covers the whole item loop.
    const OneNullMessagePerLine oneMessage;
    for (const std::string& entry : SplitTaggedItems(line)) {
        if (entry.empty()) continue;
        const std::string_view item(entry);
        const std::size_t slot = CostCodeSlot(ItemTag(item), prefix);
        // Without skipUnlisted, the value of an unlisted code is stored in the kCostUnlisted slot,
        // which CostValues must have room for.
        if (slot == kUnusedTextSlot || (rules.skipUnlisted && slot == kCostUnlisted)) continue;
        values[slot] = ParseTaggedValue(item, slot != kCostUnlisted);
    }
    return true;
}

// Changes the caller's items: missing lives are set to 1 year, which DailyAssetCost copies back
// into its values.
double AnnualCapitalCharge(std::span<CapitalItem> items, double i, const AnnualisingRules& rules) {
    std::vector<hm::CapitalCost> costs;
    // Costs are pushed in item order, so the indexes in withoutLife also address items.
    for (const CapitalItem& item : items)
        costs.push_back({static_cast<double>(item.Cost), static_cast<double>(item.Life)});
    const hm::CapitalShortfall lacking = hm::CapitalCostShortfall(costs, i);
    for (std::size_t k : lacking.withoutLife) {
        items[k].Life = 1.0f;
        if (items[k].IsCapital)
            LineMessage("capital life", rules.CapitalLifeMessage);
        else
            LineMessage("replacement life", rules.ReplacementLifeMessage);
    }
    // Lives still under 0.001 become 1 without a message, which keeps the divisions by life below
    // from dividing by zero.
    for (CapitalItem& item : items)
        if (item.Life < 0.001f) item.Life = 1.0f;
    double annual = 0.0;
    // Without interest each cost is spread evenly, so 1000 over 20 years is 50 a year. The float
    // and double sums can differ in the last digits.
    if (lacking.withoutInterest) {
        if (rules.AddChargesInDouble) {
            for (const CapitalItem& item : items) annual += static_cast<double>(item.Cost / item.Life);
        } else {
            float sum = 0.0f;
            for (const CapitalItem& item : items) sum += item.Cost / item.Life;
            annual = static_cast<double>(sum);
        }
        LineMessage("interest", rules.MissingInterestMessage);
        return annual;
    }
    for (const CapitalItem& item : items) {
        if (!(item.Cost > 0.00001f)) continue;
        // At an interest rate of 0.0001 or below the recovery factor is 0/0: the cost is
        // spread evenly over its life instead, whatever the kind.
        annual += i > 0.0001 ? recoveryCharge(item.Cost, i, item.Life, rules.PowerInDouble)
                             : static_cast<double>(item.Cost / item.Life);
    }
    return annual;
}

float DailyAssetCost(CostValues& v, std::string_view lifePrefix, CostRules rules) {
    // The line gives interest in percent: 5 becomes 0.05.
    const double i = static_cast<double>(v[kCostInterest]) / 100.0;
    const std::string prefix(lifePrefix);
    std::array<CapitalItem, 3> items{{{v[kCostCapital], v[kCostCapitalLife], true},
                                      {v[kCostReplace1], v[kCostReplace1Life], false},
                                      {v[kCostReplace2], v[kCostReplace2Life], false}}};
    AnnualisingRules r{prefix + "Life of capital missing (Error I2)", prefix + "Life of replacement missing (Error I2)",
                       prefix + "Missing interest rate - (error I2)", false, rules.addChargesInDouble};
    const double annual = AnnualCapitalCharge(items, i, r);
    v[kCostCapitalLife] = items[0].Life;
    v[kCostReplace1Life] = items[1].Life;
    v[kCostReplace2Life] = items[2].Life;
    const double maintenance = v[kCostMaintenance] > 0.00001f ? static_cast<double>(v[kCostMaintenance]) : 0.0;
    // With no capital or replacement costs, a yearly maintenance of 365.25 comes to 1.0 a day.
    return static_cast<float>((annual + maintenance) / 365.25);
}

std::int32_t CostSetNumber(float value) {
    // A value out of the int range (or not a number) is no set either.
    if (!(value > -1.0f && value < 11.0f)) return 0;
    // Adding 0.1 before truncating absorbs small float errors: 2.95 gives 3, but 2.85 gives 2. A
    // value of 10.95 passes the check above, becomes 11 and so returns 0.
    const auto set = static_cast<std::int32_t>(value + 0.1f);
    return (set >= 11 || set < 0) ? 0 : set;
}

std::int32_t CheckedCostSet(float value, std::string_view code, std::string_view prefix) {
    const float raised = value + 0.1f;
    if (raised > -1.0f && raised < 11.0f) return CostSetNumber(value);
    // The 2.0e9 bound keeps the integer conversion in range; larger or non-finite values are
    // reported as text.
    const std::string number = std::isfinite(value) && std::fabs(raised) < 2.0e9f
                                   ? std::to_string(static_cast<std::int64_t>(raised))
                                   : std::string("out of range");
    LineMessage("set " + std::string(code), std::string(prefix) + "Set number " + number + " of code " +
                                                 std::string(code) + " is not 0 to 10 - the default is used");
    return 0;
}

NodeCosts ReadNodeCosts(std::string_view line, std::string_view codePrefix, std::string_view lifePrefix,
                        CostRules rules) {
    NodeCosts c;
    CostValues v{};
    // A line without costs returns the default NodeCosts, with no asset cost worked out and no set
    // checked.
    if (!ParseCostLine(line, codePrefix, v, rules)) return c;
    ShowLineMessagesNow();
    c.DailyAssetCost = DailyAssetCost(v, lifePrefix, rules);
    c.SalePrice = v[kCostSalePrice] < 0.000001f ? 0.0f : v[kCostSalePrice];
    c.SalePriceSet = CheckedCostSet(v[kCostSaleSet], "sd", codePrefix);
    // Negative, negligible and not-a-number values all become 0, since each fails the comparison.
    auto above = [](float x) { return x > 0.00001f ? x : 0.0f; };
    c.OperatingCostPerKl = above(v[kCostOperating]);
    c.EnergyPerKl = above(v[kCostEnergyPerKL]);
    c.DailyEnergy = above(v[kCostDailyEnergy]);
    c.DailyEnergySet = CheckedCostSet(v[kCostDailySet], "hd", codePrefix);
    c.SummerDailyEnergySet = CheckedCostSet(v[kCostSummerSet], "sf", codePrefix);
    c.WinterDailyEnergySet = CheckedCostSet(v[kCostWinterSet], "wf", codePrefix);
    c.MonthlyEnergySet = CheckedCostSet(v[kCostMonthlySet], "md", codePrefix);
    return c;
}

}  // namespace hm::engine
