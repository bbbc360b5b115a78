// The town's cost line and the town houses' energy lines.

#include <cmath>
#include <string>
#include <vector>

#include "engine/input/line_messages.h"
#include "engine/models/costing.h"
#include "engine/models/node_costs.h"
#include "engine/models/readers.h"
#include "engine/models/town.h"
#include "platform/core/messages.h"
#include "platform/core/numbers.h"
#include "platform/core/energy_tags.h"
#include "platform/core/text_fields.h"

namespace hm::engine {
namespace {

// The town's cost codes: the common ones, then the house codes.
constexpr std::array<std::string_view, 38> kHouseCostCodes{
    "ii", "sp", "sd", "cc", "cl", "rc", "rl", "bc", "bl", "mn", "op", "os", "wp", "ws", "wd", "hd", "sf", "wf", "md",
    "em", "uv", "uc", "hg", "wg", "sg", "du", "mg", "dh", "dc", "ev", "hm", "cm", "tv", "wh", "wc", "we", "dr", "vm"};
// Equals the table's size, so it can never clash with a listed code; the value array in
// AnnualiseTownCosts has 40 places and so has room for it.
constexpr std::size_t kHouseUnlisted = 38;

// Positions in kHouseCostCodes from 22 on, to be kept in step with that table. The slots before
// them are reached through the shared kCost names.
enum HouseCostSlot : std::size_t {
    kSecondDailySet = 22, kSecondWinterSet = 23, kSecondSummerSet = 24, kFirstGroupDays = 25,
    kSecondMonthlySet = 26, kHeatingSet = 27, kCoolingSet = 28, kVehicleSet = 29, kHeatingMonthlySet = 30,
    kCoolingMonthlySet = 31, kTemperatureFlags = 32, kHeatingEnergy = 33, kCoolingEnergy = 34,
    kVehicleEnergy = 35, kHeatingSecondSet = 36, kVehicleMonthlySet = 37,
};

// The house energy codes by slot; slot 39 has none, 45 is every other code.
constexpr std::array<std::string_view, 45> kHouseEnergyCodes{
    "ii", "cc", "cl", "rc", "rl", "bc", "bl", "mn", "dk", "em", "to", "ts", "tp", "of", "sh",
    "pk", "tm", "uv", "uc", "xt", "ti", "ei", "eo", "ar", "ag", "tl", "sa", "sb", "sc", "sd",
    "dr", "rr", "li", "gi", "gr", "gt", "bn", "gm", "bm", "",   "on", "sw", "is", "et", "ed"};

// Positions in kHouseEnergyCodes, which is ordered differently from the network's energy table:
// "cc" is slot 1 here and 3 there. Slots 26 to 29 hold shade texts, not numbers, and so stay 0 in
// the value array.
enum HouseEnergySlot : std::size_t {
    kHeInterest = 0, kHeCapital = 1, kHeCapitalLife = 2, kHeReplace = 3, kHeReplaceLife = 4, kHeReplace2 = 5,
    kHeReplace2Life = 6, kHeMaintenance = 7, kHeUnitCost = 8, kHeEmbodied = 9, kHeOffPeak = 10, kHeShoulder = 11,
    kHeSingle = 12, kHeOffPeakWindow = 13, kHeShoulderWindow = 14, kHeTransmission = 16, kHeRebate = 19,
    kHeBatterySize = 20, kHeInEfficiency = 21, kHeOutEfficiency = 22, kHeArea = 23, kHeFacing = 24, kHeTilt = 25,
    kHeShadeFirst = 26, kHeShadeLast = 29, kHeRate = 30, kHeRechargeRate = 31, kHeLoss = 32, kHeGridLevel = 33,
    kHeGridRate = 34, kHeGridHours = 35, kHeAvoidHours = 36, kHeGridMonths = 37, kHeAvoidMonths = 38, kHeOn = 40,
    kHeRadiation = 41, kHeInverter = 42, kHeSecondShoulder = 43, kHeSecondShoulderWindow = 44, kHeOther = 45,
};

// Kinds 0 to 3 have no name here: they are the four panel lines, and the number is also the panel
// set's index.
enum HouseLineKind : std::int32_t { kPanelCostLine = 5, kBatteryLine = 4, kBatteryCostLine = 6, kPriceLine = 7 };

constexpr double kDegreesToRadiansOfPanels = 3.1415926 / 180.0;

bool above(double v) { return v > 0.00001; }

// A set number of the town's line: taken only above 0.00001; outside 0..10 reported and 0.
std::int32_t townSet(float value, std::size_t slot) {
    // Written as a negated test so that NaN gives 0 as well.
    if (!(value > 0.00001f)) return 0;
    return CheckedCostSet(value, kHouseCostCodes[slot], "House - ");
}

std::int32_t wholePart(double v) {
    const double raised = v + 0.1;
    if (!(raised > -2.0e9 && raised < 2.0e9)) return 0;
    return static_cast<std::int32_t>(raised);
}

// An area, efficiency, angle or rate that the line does not give keeps the value already in the
// set. Area and rate are per dwelling and are multiplied by the dwelling count; m selects the
// entry of panelNormal that belongs to this set.
void readPanelLine(TownNode& node, HouseEnergySource& set, std::size_t m, const std::array<double, 46>& v,
                   const std::array<std::string, 4>& shades) {
    const float d = node.dwellingCount;
    if (above(v[kHeArea])) set.ratedSize = static_cast<float>(v[kHeArea]) * d;
    if (above(v[kHeOutEfficiency])) set.outEfficiency = static_cast<float>(v[kHeOutEfficiency] / 100.0);
    if (above(v[kHeFacing])) set.azimuth = static_cast<float>(v[kHeFacing]);
    if (above(v[kHeTilt])) set.tilt = static_cast<float>(v[kHeTilt]);
    if (above(v[kHeRate])) set.outRate = static_cast<float>(v[kHeRate]) * d;
    // These two are replaced on each reading, so a line without them sets both to 0.
    set.solarRadiation = static_cast<float>(v[kHeRadiation]);
    set.inverterShare = wholePart(v[kHeInverter]);

    // The angles come from the set and not from the line, so an angle kept from before still
    // shapes the normal.
    const double a = static_cast<double>(set.azimuth) * kDegreesToRadiansOfPanels;
    const double t = static_cast<double>(set.tilt) * kDegreesToRadiansOfPanels;
    // The vector has length 1000. A flat panel (tilt 0) gives (0, 0, -1000); a tilt of 90 gives
    // about (0, 1000, 0) at azimuth 0 and (-1000, 0, 0) at azimuth 90.
    node.panelNormal[m] = {static_cast<float>(-1000.0 * std::sin(a) * std::sin(t)),
                           static_cast<float>(1000.0 * std::cos(a) * std::sin(t)),
                           static_cast<float>(-1000.0 * std::cos(t))};

    for (std::size_t j = 0; j < 4; ++j) {
        // A panel line without a shade text (such as "on00:"), or with an empty one, has no
        // shade there; a field that is not a whole number reads as 0, with one message for
        // the text.
        const ShadeText shade = ParseShadeText(shades[j]);
        if (!shade.badFields.empty())
            showMessage(formatPrintf("Town node %i: PV shade text \"%s\" holds a field that is not a whole number - "
                                     "read as 0",
                                     node.nodeNumber, shades[j].c_str()));
        const std::array<std::int32_t, 5>& f = shade.fields;
        // Azimuths above 180 are turned into negative angles, so 270 is held as -90.
        set.shadeAzimuth[j] = static_cast<float>(f[1] > 180 ? f[1] - 360 : f[1]);
        set.shadeArc[j] = static_cast<float>(f[2]);
        set.shadeElevation[j] = static_cast<float>(f[3]);
        // The last field counts tenths of light held back: 3 gives a transmission of 0.7 and 10
        // gives 0. The clamp keeps fields below 0 or above 10 within 0 to 1.
        const float transmission = static_cast<float>(10 - f[4]) / 10.0f;
        set.shadeTransmission[j] = transmission < 0.0f ? 0.0f : (transmission > 1.0f ? 1.0f : transmission);
    }
}

// Size and rates are per dwelling and scaled by d, while efficiencies arrive as percentages and
// are held as fractions. Those not given on the line keep their earlier values.
void readBatteryLine(HouseEnergySource& b, float d, const std::array<double, 46>& v) {
    if (above(v[kHeBatterySize])) b.ratedSize = static_cast<float>(v[kHeBatterySize]) * d;
    if (above(v[kHeRate])) b.outRate = static_cast<float>(v[kHeRate]) * d;
    if (above(v[kHeRechargeRate])) b.inRate = static_cast<float>(v[kHeRechargeRate]) * d;
    if (above(v[kHeInEfficiency])) b.inEfficiency = static_cast<float>(v[kHeInEfficiency] / 100.0);
    if (above(v[kHeOutEfficiency])) b.outEfficiency = static_cast<float>(v[kHeOutEfficiency] / 100.0);
    if (above(v[kHeLoss])) b.batteryLoss = static_cast<float>(v[kHeLoss]);
    // A loss under 0.5, whether read now or held from before, becomes 1, so 0.3 on the line also
    // ends as 1.
    if (b.batteryLoss < 0.5f) b.batteryLoss = 1.0f;
    if (above(v[kHeGridLevel])) b.gridChargeLevel = static_cast<float>(v[kHeGridLevel]);
    if (above(v[kHeGridRate])) b.gridChargeRate = static_cast<float>(v[kHeGridRate]) * d;
    // Unlike the sizes above, the month masks do not survive from an earlier reading: a line
    // without them clears them.
    b.gridChargeMonths = above(v[kHeGridMonths]) ? wholePart(v[kHeGridMonths]) : 0;
    b.avoidBatteryMonths = above(v[kHeAvoidMonths]) ? wholePart(v[kHeAvoidMonths]) : 0;
    // Twelve bits, one for each two-hour block of the day: bit k covers hours 2k and 2k + 1. A
    // value of 5 has bits 0 and 2 set and so marks hours 0, 1, 4 and 5.
    const std::int32_t grid = wholePart(v[kHeGridHours]);
    // Without an avoid mask of its own, the battery is avoided in the same hours in which the grid
    // charges it.
    const std::int32_t avoid = above(v[kHeAvoidHours]) ? wholePart(v[kHeAvoidHours]) : grid;
    for (std::size_t k = 0; k < 12; ++k) {
        // The mask is shifted as an unsigned number so that the result does not depend on a sign
        // bit.
        const bool g = (static_cast<std::uint32_t>(grid) >> k) & 1u;
        const bool a = (static_cast<std::uint32_t>(avoid) >> k) & 1u;
        b.gridChargeHours[2 * k] = b.gridChargeHours[2 * k + 1] = g;
        b.avoidBatteryHours[2 * k] = b.avoidBatteryHours[2 * k + 1] = a;
    }
}

// The three charges are cleared before the on test, so an asset that is switched off costs nothing
// and keeps no charge from an earlier reading.
void costHouseAsset(HouseEnergySource& asset, float d, std::array<double, 46>& v, bool panels) {
    asset.embodiedCharge = 0.0f;
    asset.dailyAssetCost = 0.0f;
    asset.unitEnergyCost = 0.0f;
    if (!asset.on) return;
    // The capital item must stay first, because the embodied charge below takes its life from
    // items[0].
    std::vector<CapitalItem> items{{static_cast<float>(v[kHeCapital]), static_cast<float>(v[kHeCapitalLife]), true},
                                   {static_cast<float>(v[kHeReplace]), static_cast<float>(v[kHeReplaceLife]), false}};
    // The battery has no second replacement.
    if (panels)
        items.push_back({static_cast<float>(v[kHeReplace2]), static_cast<float>(v[kHeReplace2Life]), false});
    const AnnualisingRules rules{"Life of capital missing (Error I2)", "Life of replacement missing (Error I2)",
                                 "Energy - Missing interest rate - (error I2)", true, false};
    // The percentage becomes a fraction and is rounded to float before it is widened again, so the
    // charge is worked out from a single-precision rate.
    const double i = static_cast<double>(static_cast<float>(v[kHeInterest] / 100.0));
    const double annual = AnnualCapitalCharge(items, i, rules);
    const double capitalLife = static_cast<double>(items[0].Life);
    const double maintenance = above(v[kHeMaintenance]) ? v[kHeMaintenance] : 0.0;
    // The line's costs are for one dwelling: 365.25 a year each for 100 dwellings comes to 100 a
    // day.
    asset.dailyAssetCost = static_cast<float>((annual + maintenance) * static_cast<double>(d) / 365.25);
    // The life is a divisor here, so without one the embodied charge stays at 0.
    if (above(v[kHeEmbodied]) && capitalLife > 0.00001)
        asset.embodiedCharge = static_cast<float>(v[kHeEmbodied] * static_cast<double>(d) / (capitalLife * 365.25));
    // A price per unit of energy, so it is not multiplied by the dwelling count.
    if (above(v[kHeUnitCost])) asset.unitEnergyCost = static_cast<float>(v[kHeUnitCost]);
}

}  // namespace

// Reports an unlisted code itself, so callers need only store or skip the slot it returns.
std::size_t HouseCostCodeSlot(std::string_view code) {
    const std::size_t s = FindCostCode(code, kHouseCostCodes);
    if (s < kHouseCostCodes.size()) return s;
    LineMessage("unlisted code", "House - Incorrect or Missing cost Identifier (" + std::string(code) + ")");
    return kHouseUnlisted;
}

// Reads the town's whole cost line. Each result is reset before the line is looked at, so a line
// that is empty or lacks an item leaves nothing from an earlier reading. The line's figures are
// per dwelling where they are yearly costs or daily energies; prices and costs per kL are not
// scaled.
void AnnualiseTownCosts(TownNode& n, std::string_view line) {
    n.costs = NodeCosts{};
    n.heatingDailyEnergy = n.coolingDailyEnergy = n.vehicleDailyEnergy = 0.0f;
    n.secondDailyPatternSet = n.secondWinterDailyPatternSet = 0;
    n.secondSummerDailyPatternSet = n.secondMonthlyPatternSet = 0;
    n.heatingPatternSet = n.heatingSecondPatternSet = n.coolingPatternSet = n.vehiclePatternSet = 0;
    n.heatingMonthlySet = n.coolingMonthlySet = n.vehicleMonthlySet = 0;
    n.firstSetDaysPerWeek = 0;
    n.temperatureVariationFlags = 0;
    n.houseLoadFlags = 0;

    const std::vector<std::string> items = SplitTaggedItems(line);
    // The line's length as if closed with ":" where it is not closed.
    const std::size_t length = line.size() + (EndsAtSeparator(line) ? 0 : 1);
    // The closing separator is counted even if absent: "ii5" counts as 4 and is read, while "ii:"
    // counts as 3 and stops here with all costs at 0.
    if (length < 4) return;  // no costs
    std::array<float, 40> v{};
    for (const std::string& entry : items) {
        // An empty item has no code and would otherwise be reported as an unlisted one.
        if (entry.empty()) continue;
        const std::string_view item(entry);
        const std::size_t slot = HouseCostCodeSlot(ItemTag(item));
        if (slot == 21) continue;  // "uc": text, not read
        v[slot] = ParseTaggedValue(item, slot != kHouseUnlisted);
    }
    ShowLineMessagesNow();

    std::array<CapitalItem, 3> capital{{{v[kCostCapital], v[kCostCapitalLife], true},
                                        {v[kCostReplace1], v[kCostReplace1Life], false},
                                        {v[kCostReplace2], v[kCostReplace2Life], false}}};
    const AnnualisingRules rules{"Life of capital missing (Error I2)", "Life of replacement missing (Error I2)",
                                 "Missing interest rate - (error I2)", false, false};
    // The line gives interest in percent; the charge is worked out from a fraction, so 5 becomes
    // 0.05.
    const double annual = AnnualCapitalCharge(capital, static_cast<double>(v[kCostInterest]) / 100.0, rules);
    const double maintenance = v[kCostMaintenance] > 0.00001f ? static_cast<double>(v[kCostMaintenance]) : 0.0;
    const float d = n.dwellingCount;
    n.costs.DailyAssetCost = static_cast<float>((annual + maintenance) * static_cast<double>(d) / 365.25);

    // A negative price becomes 0. The threshold is a tenth of the one used for the other items, so
    // a price of 0.000005 still counts.
    n.costs.SalePrice = v[kCostSalePrice] < 0.000001f ? 0.0f : v[kCostSalePrice];
    if (v[kCostOperating] > 0.00001f) n.costs.OperatingCostPerKl = v[kCostOperating];
    if (v[kCostEnergyPerKL] > 0.00001f) n.costs.EnergyPerKl = v[kCostEnergyPerKL];
    // Scaled to the whole town, unlike the energy per kL above, which already follows the volume.
    if (v[kCostDailyEnergy] > 0.00001f) n.costs.DailyEnergy = v[kCostDailyEnergy] * d;

    // Value and slot must name the same item, because townSet uses the slot to look up the code
    // for its message.
    n.costs.DailyEnergySet = townSet(v[kCostDailySet], kCostDailySet);
    n.secondDailyPatternSet = townSet(v[kSecondDailySet], kSecondDailySet);
    n.costs.WinterDailyEnergySet = townSet(v[kCostWinterSet], kCostWinterSet);
    n.secondWinterDailyPatternSet = townSet(v[kSecondWinterSet], kSecondWinterSet);
    n.costs.SummerDailyEnergySet = townSet(v[kCostSummerSet], kCostSummerSet);
    n.secondSummerDailyPatternSet = townSet(v[kSecondSummerSet], kSecondSummerSet);
    n.costs.MonthlyEnergySet = townSet(v[kCostMonthlySet], kCostMonthlySet);
    n.secondMonthlyPatternSet = townSet(v[kSecondMonthlySet], kSecondMonthlySet);

    // The days of the week of the first day group: 0 to 7 (a negative count, like 0, gives
    // every day to the second group).
    const std::int32_t days = wholePart(static_cast<double>(v[kFirstGroupDays]));
    // A count over 7 falls to 0 and is not lowered to 7, so 8 also gives the whole week to the
    // second group.
    n.firstSetDaysPerWeek = (days > 7 || days < 0) ? 0 : days;

    n.heatingPatternSet = townSet(v[kHeatingSet], kHeatingSet);
    n.coolingPatternSet = townSet(v[kCoolingSet], kCoolingSet);
    n.vehiclePatternSet = townSet(v[kVehicleSet], kVehicleSet);
    n.heatingMonthlySet = townSet(v[kHeatingMonthlySet], kHeatingMonthlySet);
    n.coolingMonthlySet = townSet(v[kCoolingMonthlySet], kCoolingMonthlySet);
    n.temperatureVariationFlags =
        v[kTemperatureFlags] > 0.00001f ? wholePart(static_cast<double>(v[kTemperatureFlags])) : 0;
    // The three daily energies are for one dwelling on the line and for all dwellings in the node.
    if (v[kHeatingEnergy] > 0.00001f) n.heatingDailyEnergy = v[kHeatingEnergy] * d;
    if (v[kCoolingEnergy] > 0.00001f) n.coolingDailyEnergy = v[kCoolingEnergy] * d;
    if (v[kVehicleEnergy] > 0.00001f) n.vehicleDailyEnergy = v[kVehicleEnergy] * d;
    n.heatingSecondPatternSet = townSet(v[kHeatingSecondSet], kHeatingSecondSet);
    n.vehicleMonthlySet = townSet(v[kVehicleMonthlySet], kVehicleMonthlySet);

    // One bit for each load: 1 heating, 2 cooling, 4 vehicles, so heating with vehicles gives 5.
    // The scaled energies are tested, so a town with no dwellings gets 0. This must follow the
    // three assignments above.
    n.houseLoadFlags = (n.heatingDailyEnergy > 0.00001f ? 1 : 0) + (n.coolingDailyEnergy > 0.00001f ? 2 : 0) +
                       (n.vehicleDailyEnergy > 0.00001f ? 4 : 0);
}

// Gives no message for an unlisted code; AnnualiseHouseEnergyCosts decides whether to report it.
// An empty code skips the search.
std::size_t HouseEnergyCostCodeSlot(std::string_view code) {
    if (code.empty()) return kHeOther;
    const std::size_t s = FindCostCode(code, kHouseEnergyCodes);
    return s < kHouseEnergyCodes.size() ? s : kHeOther;
}

// Reads one energy line, whose kind decides both the asset and the fields it fills. The cost lines
// charge only an asset that is on, so unless a cost line carries its own "on", the asset's panel
// or battery line must be read first. Returns 1 when this line itself says on, otherwise 0.
std::int32_t AnnualiseHouseEnergyCosts(TownNode& n, std::string_view line, std::int32_t kind) {
    // A kind outside 0 to 7 changes nothing; this test also guards the index into the asset table.
    if (kind < 0 || kind > kPriceLine) return 0;
    // The asset of each line kind: the panel cost line is booked on panel set 1.
    static constexpr std::array<std::size_t, 7> kAssetOfKind{0, 1, 2, 3, 4, 0, 4};
    // Null only for the price line, which belongs to no asset. Kinds 4 and 6 share source 4, the
    // battery.
    HouseEnergySource* asset = kind < kPriceLine ? &n.energySources[kAssetOfKind[static_cast<std::size_t>(kind)]]
                                                 : nullptr;
    // A line too short to hold an item switches its asset off and leaves the asset's other fields
    // alone.
    if (line.size() < 4) {
        if (asset) asset->on = false;
        return 0;
    }
    std::array<double, 46> v{};
    std::array<std::string, 4> shades;
    for (const std::string& entry : SplitTaggedItems(line)) {
        const std::string_view item(entry);
        const std::string_view tag = ItemTag(item);
        const std::size_t slot = HouseEnergyCostCodeSlot(tag);
        const std::string_view value = ItemValue(item);
        // A code missing from the house table is reported only if the general energy tags do not
        // know it either; a known tag with no use here passes silently.
        if (slot == kHeOther && !tag.empty() && EnergyItemTagIndex(tag) == kEnergyItemTagCount)
            NameUnlistedEnergyTag(tag);
        // Shade items hold several fields in one text, so they are kept whole for readPanelLine
        // and not parsed as a number.
        if (slot >= kHeShadeFirst && slot <= kHeShadeLast)
            shades[slot - kHeShadeFirst] = std::string(value);
        else
            v[slot] = static_cast<double>(ParseTaggedValue(item, slot != kHeOther));
    }
    const bool on = v[kHeOn] > 0.5;
    // Only switches on: a line with "on" at 0 or without it leaves the flag as it was.
    if (on && asset) asset->on = true;

    const float d = n.dwellingCount;
    // The asset is not null in this branch or the next two, since only the price line has none.
    if (kind <= 3) {
        readPanelLine(n, *asset, static_cast<std::size_t>(kind), v, shades);
    } else if (kind == kBatteryLine) {
        readBatteryLine(*asset, d, v);
    } else if (kind == kPanelCostLine || kind == kBatteryCostLine) {
        costHouseAsset(*asset, d, v, kind == kPanelCostLine);
    } else {
        // A price line replaces all three values, so a transmission cost or rebate it does not
        // give becomes 0.
        n.houseTransmissionCost = static_cast<float>(v[kHeTransmission]);
        n.houseSolarRebate = static_cast<float>(v[kHeRebate]);
        n.houseEnergyPrice = HourlyPrices({v[kHeSingle], v[kHeOffPeak], v[kHeOffPeakWindow], v[kHeShoulder],
                                           v[kHeShoulderWindow], v[kHeSecondShoulder], v[kHeSecondShoulderWindow]},
                                          true);
    }
    return on ? 1 : 0;
}

}  // namespace hm::engine
