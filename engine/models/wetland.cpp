// The wetland's node file, its volume-area table and its cost line.

#include "engine/models/wetland.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string_view>

#include "engine/input/line_messages.h"
#include "engine/input/value_bounds.h"
#include "engine/models/node_costs.h"
#include "engine/models/node_lines.h"
#include "engine/models/power_table.h"
#include "engine/models/project_file.h"
#include "engine/models/readers.h"
#include "engine/models/use_distribution.h"
#include "platform/core/field_judge.h"
#include "platform/core/node_layout.h"
#include "platform/core/node_layouts/wetland.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"
#include "platform/core/text_lines.h"

namespace hm::engine {

namespace nf = hm::nodefile;
namespace {

// A whole number from a float: the value plus `nudge`, truncated toward zero, held within
// the integer range.
std::int32_t truncated(float value, float nudge) {
    // The nudge lifts a float that lies just under a whole number: 1.99995 with a nudge of 0.0001
    // becomes 2.00005 and gives 2, where plain truncation would give 1.
    const float v = value + nudge;
    // Beyond two thousand million either way the result is 0, not the nearest limit. The test is
    // negated so that a value which is not a number also gives 0; converting such values to an
    // integer would be undefined.
    if (!(v > -2.0e9f && v < 2.0e9f)) return 0;
    return static_cast<std::int32_t>(v);
}

// Passes on the first six of the seven stored factors, in the order they stand on the volume-area
// line after its method code.
AreaPowerFunction areaFunction(const WetlandNode& node) {
    const auto& f = node.areaFactor;
    return {f[0], f[1], f[2], f[3], f[4], f[5]};
}

// The seepage line, the scheduled extraction and the lines the wetland keeps without using.
void readSeepageExtractionAndKeptLines(WetlandNode& node, const TextLines& lines) {
    std::array<float, 15> seep{};
    float lead = 0.0f;
    ParseNumberList(lines.at(nf::wetland::seepageLine), seep, lead);
    node.seepageMethod = nf::WholeReadingOf(nf::bounds::wetlandSeepage[0], seep[0]);
    // A rate below 0.0001, negative ones included, becomes exactly 0; 0.00005 is treated as no
    // rate. The exponent below is only kept from going negative, while the factor and threshold
    // stay as read.
    node.seepageRate = seep[1] < 0.0001f ? 0.0f : seep[1];
    node.seepageFactor = seep[2];
    node.seepageExponent = seep[3] < 0.0f ? 0.0f : seep[3];
    node.seepageThreshold = seep[4];

    const std::string& extraction = lines.at(nf::wetland::scheduledExtraction);
    // The line gives the yearly extraction as a multiple of the capacity: 0.5 with a capacity of
    // 2000 kL is 1000 kL a year. The capacity must already be in the record, or the product would
    // be 0.
    node.annualExtraction = ParseNumber(ListField(extraction, 0)) * node.capacity;
    node.extractionSet = ParseInteger(ListField(extraction, 1));
    node.extractionKeptCodes = {ParseInteger(ListField(extraction, 2)), ParseInteger(ListField(extraction, 3))};
    node.extractionKeptValue = ParseNumber(ListField(extraction, 4));

    const std::array<float, 12> outletRule = MonthlyValues(lines.at(nf::wetland::outletRule));
    node.outletRuleCode = truncated(outletRule[0], 0.0001f);
    // The first value of the line is the code, so the three kept values are fields 1 to 3.
    std::copy(outletRule.begin() + 1, outletRule.begin() + 4, node.outletRuleValues.begin());
    const std::array<float, 12> decay = MonthlyValues(lines.at(nf::wetland::qualityDecay));
    node.qualityDecayRate = decay[0];
    node.qualityDecayValues = {decay[1], decay[2]};
    node.keptValue = StrictLineNumber(lines, nf::wetland::keptValue);
}

// The sale price, monthly energy and hourly energy patterns the cost line's sets name.
void readCostPatterns(WetlandNode& node, const TextLines& dist) {
    if (const auto line = UseDistributionLine(kSalePriceLines, node.costs.SalePriceSet))
        node.priceMonthFactor = MonthlyValues(dist.at(*line));
    else
        node.priceMonthFactor.fill(1.0f);
    if (const auto line = UseDistributionLine(kMonthlyEnergyLines, node.costs.MonthlyEnergySet))
        node.energyMonthFactor = MonthlyValues(dist.at(*line));
    else
        node.energyMonthFactor.fill(1.0f);
    // These are shares of a day and not factors, so the default spreads the energy evenly: 0.0417
    // is 1/24 rounded, and 24 of them make 1.0008.
    if (const auto line = UseDistributionLine(kHourlyEnergyLines, node.costs.DailyEnergySet))
        ParseFloatList(dist.at(*line), node.energyHourFraction);
    else
        node.energyHourFraction.fill(0.0417f);
}

}  // namespace

void InitWetlandNode(WetlandNode& node) {
    node.rainFile.clear();
    node.evapFile.clear();
    node.calibrationFile.clear();
}

// Changes node.costs only. The monthly and hourly patterns depend on the set numbers read here, so
// readCostPatterns has to come after it.
void AnnualiseWetlandCosts(WetlandNode& node, const std::string& costLine) {
    node.costs = ReadNodeCosts(costLine, "Storage - ", "Dam - ");
}

bool ReadWetlandFeva(FevaTable& table, const std::string& path, const std::string& projectFolder) {
    TextLines lines;
    // Returning before the table is touched is what leaves it as it was when the file is not
    // accepted.
    if (!LoadFevaFile(lines, path, projectFolder)) return false;
    // Only four columns are read, so the second flow is cleared here; otherwise a table filled
    // earlier would keep its old values.
    table.secondFlow.fill(0.0f);
    // The fifth unit word names a flow but sets no factor: the second flow is never read.
    const FevaUnitFactors f = StoreFevaUnitFactors(lines.at(kFevaUnitLine));
    // The file states its own row count. Clamping it to 0..kFevaRows keeps the reading inside the
    // table: a count of -3 reads no rows, and one that is too large reads kFevaRows.
    const std::int32_t rows = std::clamp(ParseInteger(lines.at(kFevaRowCountLine)), 0, kFevaRows);
    ReadFevaRows(table, lines, rows, f, 4, ",;:/");
    return true;
}

// Fills the record roughly in the order of the layout, but some steps rest on earlier ones. The
// capacity comes before all that is scaled or limited by it, the extraction line before its
// monthly shares, the area method before the table, and the cost line before its patterns. Keep
// that order when adding a line.
void ReadWetlandNode(WetlandNode& node, const TextLines& lines, const std::string& projectFolder,
                     const std::string& fileName, std::int32_t nodeNumber, std::int32_t count,
                     std::int32_t stepsPerDay, StationTables& stations) {
    const TextLines dist = LoadProjectFile(projectFolder, "usedistribution.txt");

    node.nodeNumber = nodeNumber;
    node.kindIndex = count;
    node.formatYear = StrictLineInteger(lines, nf::head::formatYear);
    node.posX = StrictLineNumber(lines, nf::head::positionX);
    node.posY = StrictLineNumber(lines, nf::head::positionY);
    node.elevation = StrictLineNumber(lines, nf::head::elevation);
    // With another keyword the subtype keeps the value it had, which is 0 in a new record.
    if (IsKeyword(lines.at(nf::head::keyword), "wetland")) node.outputSubtype = kWetlandOutputSubtype;
    node.iconCode = StrictLineInteger(lines, nf::head::iconCode);
    node.zone = StrictLineInteger(lines, nf::head::zone);
    node.rainFile = lines.at(nf::head::rainFile);
    node.evapFile = lines.at(nf::head::evapFile);
    node.calibrationFile = lines.at(nf::head::calibrationFile);
    const std::string fevaPath = lines.at(nf::head::fevaFile);
    node.powerNode = StrictLineInteger(lines, nf::head::powerNode);
    // A node number of kNoNode or above means that no power node is linked.
    node.hasPowerLink = node.powerNode < kNoNode;
    node.rainFactor = StrictLineNumber(lines, nf::head::rainFactor);
    std::array<std::int32_t, 12> codes{};
    ParseIntegerList(lines.at(nf::head::dataFileFlags), codes);
    node.calibrationCode = codes[0];
    node.observedKind = codes[1];
    node.drainTo = StrictLineInteger(lines, nf::head::drainTo);
    node.secondOutlet = StrictLineInteger(lines, nf::wetland::secondOutlet);
    node.capacity =
        HeldNotNegative(StrictLineNumber(lines, nf::wetland::capacity), fileName, nf::wetland::capacity, "capacity");
    // Held at 0 first and then to the capacity: with a capacity of 1000, -5 becomes 0 and 1200
    // becomes 1000, each with a message. The capacity has been held at 0 or more by now, so the
    // result cannot be pushed below 0.
    node.minVolume = HeldToMaximum(HeldNotNegative(StrictLineNumber(lines, nf::wetland::minimumVolume), fileName,
                                                   nf::wetland::minimumVolume, "minimum volume"),
                                   node.capacity, fileName, nf::wetland::minimumVolume, "minimum volume");
    const std::string costLine = lines.at(nf::costs::costLine);
    node.evapMonthFactor = MonthlyValues(lines.at(nf::wetland::evapMonthFactors));
    float supplyLead = 1.0f;  // the leading values are not kept
    node.supplyInLimit = MonthlyValuesTimesLead(lines.at(nf::wetland::supplyInLimit), supplyLead);
    node.supplyOutLimit = MonthlyValuesTimesLead(lines.at(nf::wetland::supplyOutLimit), supplyLead);
    node.supplyOrder = StrictLineInteger(lines, nf::wetland::supplyOrder);
    node.targetVolume = MonthlyValues(lines.at(nf::wetland::targetVolume));
    // The line gives targets as shares of the capacity, turned into kL here. With a capacity of
    // 1000, 0.8 gives 800 and 1.2 is cut to 1000, so the wetland does not ask for more than it can
    // hold.
    for (float& t : node.targetVolume) t = std::min(node.capacity * t, node.capacity);

    const std::array<float, 12> area = MonthlyValues(lines.at(nf::wetland::volumeArea));
    node.areaMethod = nf::WholeReadingOf(nf::bounds::wetlandVolumeArea[0], area[0]);
    // Field 0 is the method code, so the seven factors are fields 1 to 7.
    std::copy(area.begin() + 1, area.begin() + 8, node.areaFactor.begin());

    readSeepageExtractionAndKeptLines(node, lines);
    node.maxSupplySalinity = StrictLineNumber(lines, nf::wetland::maxSupplySalinity);
    node.maxSupplyQuality = StrictLineNumber(lines, nf::wetland::maxSupplyQuality);
    for (std::size_t i = 0; i < 3; ++i) node.keptLimits[i] = StrictLineNumber(lines, nf::wetland::keptLimits, i);
    // A negative start is held at 0 with a message, but one above the capacity is lowered to it
    // silently.
    node.initialVolume = std::min(HeldNotNegative(StrictLineNumber(lines, nf::wetland::startVolume), fileName,
                                                  nf::wetland::startVolume, "starting volume"),
                                  node.capacity);
    node.volume = node.initialVolume;
    node.initialSalinity = StrictLineNumber(lines, nf::wetland::startSalinity);
    node.startValueA = StrictLineNumber(lines, nf::wetland::startValueA);
    node.startValueB = StrictLineNumber(lines, nf::wetland::startValueB);
    node.initialQuality = StrictLineNumber(lines, nf::wetland::startQuality);

    // The default shares follow the days of each month: 31/365 is 0.0849, 28/365 is 0.0767 and
    // 30/365 is 0.0821. Rounded so, they add up to 0.9994 of the yearly amount.
    if (const auto line = UseDistributionLine(kMonthlyUseLines, node.extractionSet))
        node.extractionMonthFraction = MonthlyValues(dist.at(*line));
    else
        node.extractionMonthFraction = {0.0849f, 0.0767f, 0.0849f, 0.0821f, 0.0849f, 0.0821f,
                                        0.0849f, 0.0849f, 0.0821f, 0.0849f, 0.0821f, 0.0849f};

    // Method 2 takes the table from the FEVA file and method 0 computes it from the factors;
    // another method leaves the table as it was. The row and area checks run only when the file
    // was accepted, as otherwise no rows were read from it.
    if (node.areaMethod == 2) {
        if (ReadWetlandFeva(node.feva, fevaPath, projectFolder)) {
            RequireFevaRows(node.feva, fevaPath);
            RequireFevaAreasWithinBound(node.feva, node.capacity, fevaPath);
        }
    } else if (node.areaMethod == 0) {
        BuildPowerTable(node.feva, areaFunction(node), node.capacity, fileName, nf::wetland::volumeArea);
    }

    node.stepsPerDay = stepsPerDay;
    {
        // The inner block ends the life of this object as soon as the cost line is read, so it
        // does not cover the steps that follow.
        const LineMessages messages(fileName, nf::costs::costLine);
        AnnualiseWetlandCosts(node, costLine);
    }

    readCostPatterns(node, dist);

    node.parcelSize = node.capacity / 25.0f;
    // The starting water is one parcel with the whole volume, hence a volume share of 1; its area
    // share starts at 0. The parcel is made even when the volume is 0, because the store must hold
    // at least one.
    node.parcels.assign(1, WetlandParcel{node.volume, node.initialSalinity, node.initialQuality, 1.0f, 0.0f, 1.0f});

    node.stationRain = true;
    node.evapFactor = 1.0f;
    node.gridCell = 0;
    // The shared station tables are first touched here, so a node file whose reading throws
    // earlier leaves no station registered.
    node.climateStation = RegisterClimateStationFile(stations, node.rainFile);
    node.evapStation = RegisterEvapStation(stations, node.evapFile);
}

}  // namespace hm::engine
