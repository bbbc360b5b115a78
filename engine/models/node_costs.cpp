#include "engine/models/node_costs.h"

#include <cctype>
#include <cmath>
#include <string>
#include <utility>

#include "engine/models/readers.h"
#include "platform/core/messages.h"

namespace hm::engine {
namespace {

constexpr std::array<std::string_view, 22> kCostCodes{
    "ii", "sp", "sd", "cc", "cl", "rc", "rl", "bc", "bl", "mn", "op",
    "os", "wp", "ws", "wd", "hd", "sf", "wf", "md", "em", "uv", "uc"};
constexpr std::size_t kUnusedTextSlot = 21;  // "uc": its value is text and is not read

// Each asset cost with the slot of its life.
constexpr std::array<std::pair<std::size_t, std::size_t>, 3> kCostLives{
    {{kCostCapital, kCostCapitalLife}, {kCostReplace1, kCostReplace1Life}, {kCostReplace2, kCostReplace2Life}}};

bool isSeparator(char c) { return c == ',' || c == ';' || c == ':' || c == '/'; }

bool sameCode(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The capital recovery charge of a cost over its life at interest i, with the power taken
// in single precision as the costing always has.
double recoveryCharge(float cost, double i, float life) {
    const float base = static_cast<float>(1.0 + i);
    const float exponent = -life;
    const double factor = static_cast<double>(std::pow(base, exponent));
    return static_cast<double>(cost) * i / (1.0 - factor);
}

}  // namespace

std::size_t CostCodeSlot(std::string_view code, std::string_view prefix) {
    for (std::size_t s = 0; s < kCostCodes.size(); ++s)
        if (sameCode(code, kCostCodes[s])) return s;
    hm::showMessage(std::string(prefix) + "Incorrect or Missing Identifier" + std::string(code));
    return kCostUnlisted;
}

bool ParseCostLine(std::string_view line, std::string_view prefix, CostValues& values, CostRules rules) {
    values.fill(0.0f);
    std::string text(line);
    if (text.empty() || !isSeparator(text.back())) text += ':';
    if (text[0] == 'n' || text[0] == 'o' || text[0] == '0') return false;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!isSeparator(text[i])) continue;
        const std::string_view entry = std::string_view(text).substr(start, i - start);
        start = i + 1;
        if (entry.empty()) continue;
        const std::size_t slot = CostCodeSlot(entry.substr(0, 2), prefix);
        if (slot == kUnusedTextSlot || (rules.skipUnlisted && slot == kCostUnlisted)) continue;
        values[slot] = ParseNumber(entry.size() > 2 ? entry.substr(2) : std::string_view{});
    }
    return true;
}

float DailyAssetCost(CostValues& v, std::string_view lifePrefix, CostRules rules) {
    const double i = static_cast<double>(v[kCostInterest]) / 100.0;
    const std::string prefix(lifePrefix);
    if (v[kCostCapital] > 0.0001f && v[kCostCapitalLife] < 0.001f) {
        v[kCostCapitalLife] = 1.0f;
        hm::showMessage(prefix + "Life of capital missing (Error I2)");
    }
    if (v[kCostReplace1] > 0.0001f && v[kCostReplace1Life] < 0.001f) {
        v[kCostReplace1Life] = 1.0f;
        hm::showMessage(prefix + "Life of replacement missing (Error I2)");
    }
    if (v[kCostReplace2] > 0.0001f && v[kCostReplace2Life] < 0.001f) {
        v[kCostReplace2Life] = 1.0f;
        hm::showMessage(prefix + "Life of replacement missing (Error I2)");
    }
    for (std::size_t life : {kCostCapitalLife, kCostReplace1Life, kCostReplace2Life})
        if (v[life] < 0.001f) v[life] = 1.0f;

    const float total = v[kCostCapital] + v[kCostReplace1] + v[kCostReplace2];
    const auto straightLine = [&](std::size_t cost, std::size_t life) { return v[cost] / v[life]; };
    double annual = 0.0;
    if (i < 0.0001 && total > 0.0001f) {
        if (rules.addChargesInDouble) {
            for (auto [cost, life] : kCostLives) annual += static_cast<double>(straightLine(cost, life));
        } else {
            annual = static_cast<double>(straightLine(kCostCapital, kCostCapitalLife) +
                                         straightLine(kCostReplace1, kCostReplace1Life) +
                                         straightLine(kCostReplace2, kCostReplace2Life));
        }
        hm::showMessage(prefix + "Missing interest rate - (error I2)");
    } else {
        for (auto [cost, life] : kCostLives) {
            if (!(v[cost] > 0.00001f)) continue;
            // At an interest rate of 0.0001 or below the recovery factor is 0/0: the cost is
            // spread evenly over its life instead, whatever the kind.
            annual += i > 0.0001 ? recoveryCharge(v[cost], i, v[life]) : static_cast<double>(straightLine(cost, life));
        }
    }
    const double maintenance = v[kCostMaintenance] > 0.00001f ? static_cast<double>(v[kCostMaintenance]) : 0.0;
    return static_cast<float>((annual + maintenance) / 365.25);
}

std::int32_t CostSetNumber(float value) {
    // A value out of the int range (or not a number) is no set either.
    if (!(value > -1.0f && value < 11.0f)) return 0;
    const auto set = static_cast<std::int32_t>(value + 0.1f);
    return (set >= 11 || set < 0) ? 0 : set;
}

NodeCosts ReadNodeCosts(std::string_view line, std::string_view codePrefix, std::string_view lifePrefix,
                        CostRules rules) {
    NodeCosts c;
    CostValues v{};
    if (!ParseCostLine(line, codePrefix, v, rules)) return c;
    c.DailyAssetCost = DailyAssetCost(v, lifePrefix, rules);
    c.SalePrice = v[kCostSalePrice] < 0.000001f ? 0.0f : v[kCostSalePrice];
    c.SalePriceSet = CostSetNumber(v[kCostSaleSet]);
    auto above = [](float x) { return x > 0.00001f ? x : 0.0f; };
    c.OperatingCostPerKl = above(v[kCostOperating]);
    c.EnergyPerKl = above(v[kCostEnergyPerKL]);
    c.DailyEnergy = above(v[kCostDailyEnergy]);
    c.DailyEnergySet = CostSetNumber(v[kCostDailySet]);
    c.SummerDailyEnergySet = CostSetNumber(v[kCostSummerSet]);
    c.WinterDailyEnergySet = CostSetNumber(v[kCostWinterSet]);
    c.MonthlyEnergySet = CostSetNumber(v[kCostMonthlySet]);
    return c;
}

}  // namespace hm::engine
