// Tariff tables and a power node's energy cost lines.

#include <string>
#include <vector>

#include "engine/input/line_messages.h"
#include "engine/models/costing.h"
#include "engine/models/node_costs.h"
#include "engine/models/readers.h"
#include "engine/models/step_clock.h"
#include "platform/core/messages.h"
#include "platform/core/text_fields.h"

namespace hm::engine {
namespace {

// The energy cost codes by slot; slot 24 is every other code.
// "on" is the network line's inclusion item (read by the power node's reader, no cost).
constexpr std::array<std::string_view, 25> kEnergyCostCodes{
    "ii", "sp", "sd", "cc", "cl", "rc", "rl", "bc", "bl", "mn", "dk", "em",
    "gg", "to", "ts", "tp", "of", "sh", "et", "tm", "uv", "uc", "xt", "ed", "on"};
// One past the last index of the code table. EnergySlots is one longer than the table, so the
// value of an unlisted code lands in a place that no named slot reads.
constexpr std::size_t kEnergyUnlisted = 25;

// The values are positions in kEnergyCostCodes, so the table and this enum must change together:
// kEnOffPeak = 13 works only while "to" is the fourteenth code.
enum EnergyCostSlot : std::size_t {
    kEnInterest = 0, kEnCapital = 3, kEnCapitalLife = 4, kEnReplace = 5, kEnReplaceLife = 6, kEnReplace2 = 7,
    kEnReplace2Life = 8, kEnMaintenance = 9, kEnUnitCost = 10, kEnEmbodied = 11, kEnCo2 = 12, kEnOffPeak = 13,
    kEnShoulder = 14, kEnSingle = 15, kEnOffPeakWindow = 16, kEnShoulderWindow = 17, kEnSecondShoulder = 18,
    kEnTransmission = 19, kEnExport = 22, kEnSecondShoulderWindow = 23,
};

using EnergySlots = std::array<float, kEnergyUnlisted + 1>;

// All slots start at 0, so an item absent from the line reads as 0. When a code appears twice, the
// later item replaces the earlier one.
EnergySlots parseEnergyLine(std::string_view line) {
    EnergySlots v{};
    for (const std::string& entry : SplitTaggedItems(line)) {
        const std::string_view item(entry);
        const std::size_t slot = EnergyCostCodeSlot(ItemTag(item));
        v[slot] = ParseTaggedValue(item, slot != kEnergyUnlisted);
    }
    ShowLineMessagesNow();
    return v;
}

// Truncates toward zero. The negated test also catches NaN, and like a value of a million or more
// it gives -1 before the cast, which would be undefined for a number that int32 cannot hold.
std::int32_t windowEnd(double v) {
    if (!(v > -1.0e6 && v < 1.0e6)) return -1;
    const auto h = static_cast<std::int32_t>(v);
    return h >= kHoursPerDay ? kHoursPerDay - 1 : h;
}

// Only the hours inside the window are overwritten; the others keep the price laid before.
void layWindow(std::array<float, kHoursPerDay>& prices, double window, double price) {
    const std::array<bool, kHoursPerDay> hours = WindowHours(window);
    for (std::size_t h = 0; h < kHoursPerDay; ++h)
        if (hours[h]) prices[h] = static_cast<float>(price);
}

}  // namespace

// The number packs two hours as first * 100 + last, both ends included. 2206 gives 22 and 6, so
// hours 22, 23 and 0 to 6 are marked; 722 marks 7 to 22.
std::array<bool, kHoursPerDay> WindowHours(double w) {
    std::array<bool, kHoursPerDay> hours{};
    // The 0.001 keeps a quotient that lies a hair under a whole number from being truncated to the
    // hour before.
    const std::int32_t from = windowEnd(w / 100.0 + 0.001);
    const std::int32_t to = windowEnd(w - static_cast<double>(from) * 100.0 + 0.001);
    auto mark = [&hours](std::int32_t first, std::int32_t last) {
        for (std::int32_t h = first < 0 ? 0 : first; h <= last && h < kHoursPerDay; ++h) hours[static_cast<std::size_t>(h)] = true;
    };
    // Equal ends mark no hour, so a window of 0 is empty and a single hour cannot be given as 707.
    if (from < to) {
        mark(from, to);
    } else if (from > to) {
        mark(from, 23);
        mark(0, to);
    }
    return hours;
}

// Starts from the single price in each hour and lays the windows over it in a fixed order. Where
// windows overlap the later one wins: shoulder over off-peak, second shoulder over both.
std::array<float, kHoursPerDay> HourlyPrices(const TariffItems& t, bool withSecondShoulder) {
    std::array<float, kHoursPerDay> prices{};
    prices.fill(static_cast<float>(t.Single));
    // The second shoulder counts only beside an off-peak or shoulder price; alone it leaves the
    // single price all day.
    if (t.OffPeak < 0.00001 && t.Shoulder < 0.00001) return prices;
    if (t.OffPeak > 0.00001) layWindow(prices, t.OffPeakWindow, t.OffPeak);
    if (t.Shoulder > 0.00001) layWindow(prices, t.ShoulderWindow, t.Shoulder);
    if (withSecondShoulder && t.SecondShoulder > 0.00001) layWindow(prices, t.SecondShoulderWindow, t.SecondShoulder);
    return prices;
}

std::size_t EnergyCostCodeSlot(std::string_view code) {
    const std::size_t s = code.empty() ? kEnergyCostCodes.size() : FindCostCode(code, kEnergyCostCodes);
    if (s < kEnergyCostCodes.size()) return s;
    NameUnlistedEnergyTag(code);
    return kEnergyUnlisted;
}

// A line under three characters leaves both costs and grid as they were. A null grid is allowed
// and means that only the source's own costs are read.
void CostEnergySourceLine(std::string_view line, EnergySourceCosts& costs, GridTariff* grid) {
    if (line.size() < 3) return;
    const EnergySlots v = parseEnergyLine(line);
    costs.DailyAssetCost = 0.0f;
    costs.UnitEnergyCost = 0.0f;
    std::array<CapitalItem, 3> items{{{v[kEnCapital], v[kEnCapitalLife], true},
                                      {v[kEnReplace], v[kEnReplaceLife], false},
                                      {v[kEnReplace2], v[kEnReplace2Life], false}}};
    const AnnualisingRules rules{"Life of capital missing (Error I2)", "Life of replacement missing (Error I2)",
                                 "Energy - Missing interest rate - (error I2)", false, false};
    const double annual = AnnualCapitalCharge(items, static_cast<double>(v[kEnInterest]) / 100.0, rules);
    const double maintenance = v[kEnMaintenance] > 0.00001f ? static_cast<double>(v[kEnMaintenance]) : 0.0;
    // Yearly money becomes a daily cost: an annual charge of 700 with maintenance of 30.5 gives
    // 730.5 / 365.25 = 2 a day.
    costs.DailyAssetCost = static_cast<float>((annual + maintenance) / 365.25);
    // The embodied CO2 (tonnes, held in kg) is charged over the capital's life, day by day.
    costs.EmbodiedCharge = v[kEnEmbodied] > 0.00001f
                               ? static_cast<float>(static_cast<double>(v[kEnEmbodied]) * 1000.0 /
                                                    (static_cast<double>(items[0].Life) * 365.25))
                               : 0.0f;
    if (v[kEnUnitCost] > 0.00001f) costs.UnitEnergyCost = v[kEnUnitCost];
    if (!grid) return;
    // The CO2 factor and the export price keep their earlier values when the line gives none,
    // whereas the transmission cost and the hourly prices are replaced each time.
    if (v[kEnCo2] > 0.00001f) grid->Co2Factor = v[kEnCo2];
    grid->TransmissionCost = v[kEnTransmission];
    if (v[kEnExport] > 0.00001f) grid->ExportPrice = v[kEnExport];
    // The network has no second shoulder.
    grid->Price = HourlyPrices({v[kEnSingle], v[kEnOffPeak], v[kEnOffPeakWindow], v[kEnShoulder],
                                v[kEnShoulderWindow], 0.0, 0.0},
                               false);
}

void ReadSaleTariffLine(std::string_view line, SaleTariff& sale) {
    if (line.size() < 3) {
        sale.Price.fill(0.0f);
        sale.TransmissionCost = 0.0f;
        return;
    }
    const EnergySlots v = parseEnergyLine(line);
    sale.TransmissionCost = v[kEnTransmission];
    sale.SolarRebate = v[kEnExport];
    sale.Price = HourlyPrices({v[kEnSingle], v[kEnOffPeak], v[kEnOffPeakWindow], v[kEnShoulder],
                               v[kEnShoulderWindow], v[kEnSecondShoulder], v[kEnSecondShoulderWindow]},
                              true);
}

}  // namespace hm::engine
