// The wetland's node file, its volume-area table and its cost line.

#include "engine/models/wetland.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string_view>

#include "engine/models/node_costs.h"
#include "engine/models/node_lines.h"
#include "engine/models/readers.h"
#include "engine/models/value_bounds.h"
#include "engine/models/use_distribution.h"
#include "platform/core/paths.h"
#include "platform/core/text_lines.h"

namespace hm::engine {
namespace {

// A whole number from a float: the value plus `nudge`, truncated toward zero, held within
// the integer range.
std::int32_t truncated(float value, float nudge) {
    const float v = value + nudge;
    if (!(v > -2.0e9f && v < 2.0e9f)) return 0;
    return static_cast<std::int32_t>(v);
}

// The volume-area table of the power function: 26 rows up to 110 % of the capacity.
void buildPowerTable(WetlandNode& node) {
    FevaTable& t = node.feva;
    const float c = node.capacity * 1.1f / 25.0f;
    const auto& f = node.areaFactor;
    t = FevaTable{};
    t.rowCount = kFevaRows;
    t.surfaceArea[0] = f[2];
    for (std::size_t i = 1; i < static_cast<std::size_t>(kFevaRows); ++i) {
        const float v = c * static_cast<float>(i);
        float a = 0.0f;
        if (v <= f[5] || f[5] < 0.0001f)
            a = f[0] * std::pow(v, f[1]) + f[2];
        else
            a = f[0] * std::pow(f[5], f[1]) + f[2] + f[3] * std::pow(v - f[5], f[4]);
        t.volume[i] = v;
        t.surfaceArea[i] = a;
        // The level rises by the volume over the area at the upper point; a row without a
        // positive area adds no height instead of an infinite one.
        const float rise = a > 0.0f ? (v - t.volume[i - 1]) / a : 0.0f;
        t.elevation[i] = t.elevation[i - 1] + rise;
    }
}

}  // namespace

void InitWetlandNode(WetlandNode& node) {
    node.rainFile.clear();
    node.evapFile.clear();
    node.calibrationFile.clear();
}

void AnnualiseWetlandCosts(WetlandNode& node, const std::string& costLine) {
    const NodeCosts c = ReadNodeCosts(costLine, "Storage - ", "Dam - ");
    node.dailyCost = c.DailyAssetCost;
    node.pricePerKl = c.SalePrice;
    node.priceVariationSet = c.SalePriceSet;
    node.operatingCostPerKl = c.OperatingCostPerKl;
    node.energyPerKl = c.EnergyPerKl;
    node.dailyEnergy = c.DailyEnergy;
    node.energyDaySet = c.DailyEnergySet;
    node.energyMonthSet = c.MonthlyEnergySet;
}

bool ReadWetlandFeva(FevaTable& table, const std::string& path, const std::string& projectFolder) {
    TextLines lines;
    if (!LoadFevaFile(lines, path, projectFolder)) return false;
    table.secondFlow.fill(0.0f);
    // The fifth unit word names a flow but sets no factor: the second flow is never read.
    const FevaUnitFactors f = StoreFevaUnitFactors(lines.at(2));
    const std::int32_t rows = std::clamp(ParseInteger(lines.at(3)), 0, kFevaRows);
    ReadFevaRows(table, lines, rows, f, 4, ",;:/");
    return true;
}

void ReadWetlandNode(WetlandNode& node, const std::string& projectFolder, const std::string& fileName,
                     std::int32_t nodeNumber, std::int32_t count, std::int32_t stepsPerDay,
                     StationTables& stations) {
    TextLines dist;
    const auto distPath = hm::locateIn(projectFolder, "usedistribution.txt");
    if (!distPath || !dist.load(*distPath))
        throw hm::FileError("Cant open - " + hm::joinPath(projectFolder, "usedistribution.txt").string());
    TextLines lines;
    const auto path = hm::locateIn(projectFolder, fileName);
    if (!path || !lines.load(*path))
        throw hm::FileError("Cant open - " + hm::joinPath(projectFolder, fileName).string());

    node.nodeNumber = nodeNumber;
    node.kindIndex = count;
    node.formatYear = StrictLineInteger(lines, 1);
    node.posX = StrictLineNumber(lines, 2);
    node.posY = StrictLineNumber(lines, 3);
    node.elevation = StrictLineNumber(lines, 4);
    if (IsKeyword(lines.at(5), "wetland")) node.outputSubtype = kWetlandOutputSubtype;
    node.iconCode = StrictLineInteger(lines, 8);
    node.zone = StrictLineInteger(lines, 9);
    node.rainFile = lines.at(10);
    node.evapFile = lines.at(11);
    node.calibrationFile = lines.at(12);
    const std::string fevaPath = lines.at(14);
    node.powerNode = StrictLineInteger(lines, 15);
    node.hasPowerLink = node.powerNode < kNoNode;
    node.rainFactor = StrictLineNumber(lines, 16);
    std::array<std::int32_t, 12> codes{};
    ParseIntegerList(lines.at(17), codes);
    node.calibrationCode = codes[0];
    node.observedKind = codes[1];
    node.drainTo = StrictLineInteger(lines, 18);
    node.line19Code = StrictLineInteger(lines, 19);
    node.capacity = HeldNotNegative(StrictLineNumber(lines, 22), fileName, 22, "capacity");
    node.minVolume = HeldToMaximum(HeldNotNegative(StrictLineNumber(lines, 20), fileName, 20, "minimum volume"),
                                   node.capacity, fileName, 20, "minimum volume");
    const std::string costLine = lines.at(23);
    node.evapMonthFactor = MonthlyValues(lines.at(24));
    float supplyLead = 1.0f;  // the leading values are not kept
    node.supplyInLimit = MonthlyValuesTimesLead(lines.at(25), supplyLead);
    node.supplyOutLimit = MonthlyValuesTimesLead(lines.at(26), supplyLead);
    node.supplyOrder = StrictLineInteger(lines, 27);
    node.targetVolume = MonthlyValues(lines.at(28));
    for (float& t : node.targetVolume) t = std::min(node.capacity * t, node.capacity);

    const std::array<float, 12> area = MonthlyValues(lines.at(29));
    node.areaMethod = truncated(area[0], 0.0001f);
    std::copy(area.begin() + 1, area.begin() + 8, node.areaFactor.begin());

    std::array<float, 15> seep{};
    float lead = 0.0f;
    ParseNumberList(lines.at(30), seep, lead);
    node.seepageMethod = truncated(seep[0], 0.1f);
    node.seepageRate = seep[1] < 0.0001f ? 0.0f : seep[1];
    node.seepageFactor = seep[2];
    node.seepageExponent = seep[3] < 0.0f ? 0.0f : seep[3];
    node.seepageThreshold = seep[4];

    const std::string extraction = lines.at(31);
    node.annualExtraction = ParseNumber(ListField(extraction, 0)) * node.capacity;
    node.extractionSet = ParseInteger(ListField(extraction, 1));
    node.line31Code2 = ParseInteger(ListField(extraction, 2));
    node.line31Code3 = ParseInteger(ListField(extraction, 3));
    node.line31Value4 = ParseNumber(ListField(extraction, 4));

    const std::array<float, 12> l32 = MonthlyValues(lines.at(32));
    node.line32Code = truncated(l32[0], 0.0001f);
    std::copy(l32.begin() + 1, l32.begin() + 4, node.line32Values.begin());
    const std::array<float, 12> l33 = MonthlyValues(lines.at(33));
    node.qualityDecayRate = l33[0];
    node.line33Values = {l33[1], l33[2]};
    node.line34Value = StrictLineNumber(lines, 34);
    node.mixingVolume = StrictLineNumber(lines, 35) * node.capacity / 100.0f;
    node.maxSupplySalinity = StrictLineNumber(lines, 40);
    node.maxSupplyQuality = StrictLineNumber(lines, 41);
    for (std::size_t i = 0; i < 3; ++i) node.line42To44[i] = StrictLineNumber(lines, 42 + i);
    node.initialVolume =
        std::min(HeldNotNegative(StrictLineNumber(lines, 45), fileName, 45, "starting volume"), node.capacity);
    node.volume = node.initialVolume;
    node.initialSalinity = StrictLineNumber(lines, 46);
    node.line47Value = StrictLineNumber(lines, 47);
    node.line48Value = StrictLineNumber(lines, 48);
    node.initialQuality = StrictLineNumber(lines, 49);

    if (const auto line = UseDistributionLine(kMonthlyUseLines, node.extractionSet))
        node.extractionMonthFraction = MonthlyValues(dist.at(*line));
    else
        node.extractionMonthFraction = {0.0849f, 0.0767f, 0.0849f, 0.0821f, 0.0849f, 0.0821f,
                                        0.0849f, 0.0849f, 0.0821f, 0.0849f, 0.0821f, 0.0849f};

    if (node.areaMethod == 2) {
        if (ReadWetlandFeva(node.feva, fevaPath, projectFolder)) RequireFevaRows(node.feva, fevaPath);
    } else if (node.areaMethod == 0) {
        buildPowerTable(node);
    }

    node.stepsPerDay = stepsPerDay;
    AnnualiseWetlandCosts(node, costLine);

    if (const auto line = UseDistributionLine(kSalePriceLines, node.priceVariationSet))
        node.priceMonthFactor = MonthlyValues(dist.at(*line));
    else
        node.priceMonthFactor.fill(1.0f);
    if (const auto line = UseDistributionLine(kMonthlyEnergyLines, node.energyMonthSet))
        node.energyMonthFactor = MonthlyValues(dist.at(*line));
    else
        node.energyMonthFactor.fill(1.0f);
    if (const auto line = UseDistributionLine(kHourlyEnergyLines, node.energyDaySet))
        ParseFloatList(dist.at(*line), node.energyHourFraction);
    else
        node.energyHourFraction.fill(0.0417f);

    node.parcelSize = node.capacity / 25.0f;
    node.parcels.assign(1, WetlandParcel{node.volume, node.initialSalinity, node.initialQuality, 1.0f, 0.0f, 1.0f});

    node.stationRain = true;
    node.evapFactor = 1.0f;
    node.gridCell = 0;
    node.climateStation = RegisterClimateStationFile(stations, node.rainFile);
    node.evapStation = RegisterEvapStation(stations, node.evapFile);
}

}  // namespace hm::engine
