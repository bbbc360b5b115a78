// The store's record, its node-file readers (store and external store), its cost line, the
// surface area and level lookups, and its daily and period roll-ups. The sub-step phases
// are in storage_step.cpp.

#include "engine/models/storage.h"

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
#include "platform/core/node_layouts/external.h"
#include "platform/core/node_layouts/store.h"
#include "platform/core/numbers.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"
#include "platform/core/text_lines.h"

namespace hm::engine {

namespace nf = hm::nodefile;
namespace {

// Smallest day amount folded into the month and year totals.
constexpr float kSmallDay = 0.00001f;
// Each day adds volume / 365.25 to averageVolume, so the sum nears the year's mean volume at the
// year's end.
constexpr float kDaysPerYear = 365.25f;

// Default shares of the yearly scheduled release, January to December.
constexpr std::array<float, 12> kDefaultReleaseShares{0.0849f, 0.0767f, 0.0849f, 0.0821f, 0.0849f, 0.0821f,
                                                      0.0849f, 0.0849f, 0.0821f, 0.0849f, 0.0821f, 0.0849f};
// About 1/24, an even share for each hour; 24 of them make 1.0008.
constexpr float kDefaultHourShare = 0.0417f;

float number(const TextLines& lines, const nf::NodeLine& line) { return LenientLineNumber(lines, line); }
std::int32_t integer(const TextLines& lines, const nf::NodeLine& line) { return LenientLineInteger(lines, line); }

// Set 1..10 of a monthly distribution kind, or the defaults for any other set.
std::array<float, 12> monthlySet(const TextLines& use, std::size_t firstLine, std::int32_t set,
                                 const std::array<float, 12>& defaults) {
    // A set number without a line of its own is no error here: the caller's defaults stand in for
    // it.
    const auto line = UseDistributionLine(firstLine, set);
    return line ? MonthlyValues(use.at(*line)) : defaults;
}

// The cost line and the three sets it names.
void readCosts(StorageNode& node, std::string_view costLine, const TextLines& use) {
    // The costs come first because they hold the set numbers that the lookups below use. A factor
    // of 1 in every month leaves a price or an energy amount unchanged.
    node.costs = ReadNodeCosts(costLine, "Storage - ", "Dam - ");
    std::array<float, 12> ones{};
    ones.fill(1.0f);
    node.salePriceFactor = monthlySet(use, kSalePriceLines, node.costs.SalePriceSet, ones);
    node.monthEnergyFactor = monthlySet(use, kMonthlyEnergyLines, node.costs.MonthlyEnergySet, ones);
    if (const auto hourLine = UseDistributionLine(kHourlyEnergyLines, node.costs.DailyEnergySet)) {
        // Cleared first, so an hour that the list does not fill holds 0 and not a value from an
        // earlier read.
        node.hourEnergyShare.fill(0.0f);
        ParseFloatList(use.at(*hourLine), node.hourEnergyShare);
    } else {
        node.hourEnergyShare.fill(kDefaultHourShare);
    }
}

// The values are given by position, so their order must match the members of AreaPowerFunction.
AreaPowerFunction areaFunction(const StorageNode& n) {
    return {n.areaCoeff, n.areaExp, n.areaBase, n.areaCoeff2, n.areaExp2, n.breakVolume};
}

// Clears every working value and total of a freshly read store.
void clearWorking(StorageNode& n) {
    // Volume, salinity and the settings read from the file are left alone, so both readers can
    // call this last without losing the starting state. A PeriodTotal added to the node belongs in
    // this list and in the day-clearing list of RollUpStorageDay, which names the same totals.
    n.stepInflow = n.stepInflowSalinity = n.stepInflowQuality = 0.0f;
    n.lastInflow = n.lastInflowSalinity = 0.0f;
    n.stepSeepage = n.stepEvaporation = n.stepRain = n.stepLoss = 0.0f;
    n.stepOutflow = n.stepOutflowSalinity = n.stepInflowKept = 0.0f;
    n.stepSupplyOut = n.stepSupplyOutSalinity = n.stepSupplyIn = n.stepSupplyInSalinity = 0.0f;
    n.supplyRequest = n.suppliedToday = n.suppliedThisStep = n.stepEnergy = 0.0f;
    n.stepContributingArea = n.stepContributingRain = n.contributingArea = 0.0f;
    n.averageVolume = n.seepStore = 0.0f;
    n.sumpVolume = n.sumpSalinity = n.sumpQuality = 0.0f;
    for (PeriodTotal* t : {&n.rainDepth, &n.rainGain, &n.evapDepth, &n.seepage, &n.losses, &n.inflow,
                           &n.inflowKept, &n.inflowKeptSalinity, &n.outflow, &n.outflowSalinity, &n.outflowQuality,
                           &n.supplyOut, &n.supplyOutSalinity, &n.scheduledRelease, &n.supplyIn, &n.supplyInSalinity,
                           &n.contributingRain, &n.costOfWater, &n.recoveredCost, &n.energyUsed, &n.energyCost,
                           &n.co2Produced, &n.calibrationOutflow})
        *t = PeriodTotal{};
}

// The head lines that both readers share, but for what each does with them.
void readHead(StorageNode& node, const TextLines& lines) {
    // The values set here are first readings: ReadExternalStore overwrites summaryGroup and
    // rainFactor afterwards, so this must run before those assignments.
    node.formatYear = integer(lines, nf::head::formatYear);
    node.x = number(lines, nf::head::positionX);
    node.y = number(lines, nf::head::positionY);
    node.elevation = number(lines, nf::head::elevation);
    node.iconCode = integer(lines, nf::head::iconCode);
    node.summaryGroup = integer(lines, nf::head::zone);
    node.rainFile = lines.at(nf::head::rainFile);
    node.evapFile = lines.at(nf::head::evapFile);
    node.calibrationFile = lines.at(nf::head::calibrationFile);
    node.powerNode = integer(lines, nf::store::powerNode);
    // Every number below kNoNode counts as a link, 0 included.
    node.hasPowerLink = node.powerNode < kNoNode;
    node.rainFactor = number(lines, nf::head::rainFactor);
    // Zero-filled, so a code absent from the list reads as 0; just the first two are used.
    std::array<std::int32_t, 12> codes{};
    ParseIntegerList(lines.at(nf::head::dataFileFlags), codes);
    node.calibrationSwitch = codes[0];
    node.observedKind = codes[1];
    node.drainTo = integer(lines, nf::store::drainTo);
}

// A mean weighted by an amount, folded from the day into one period.
void foldMean(float dayAmount, float dayMean, float periodAmount, float& periodMean) {
    // A period of 30 at a mean of 100 and a day of 10 at 200 give (3000 + 2000) / 40 = 125. The
    // two amounts must not add up to zero; rollMixed sees to that by folding only days above the
    // trace limit.
    periodMean = (periodAmount * periodMean + dayAmount * dayMean) / (periodAmount + dayAmount);
}

// A day total with its salinity (and quality) goes into the month and year when the day
// holds more than a trace; the day values are cleared either way.
void rollMixed(PeriodTotal& amount, PeriodTotal& salinity, PeriodTotal* quality) {
    if (amount.Day > kSmallDay) {
        foldMean(amount.Day, salinity.Day, amount.Month, salinity.Month);
        foldMean(amount.Day, salinity.Day, amount.Year, salinity.Year);
        if (quality) {
            foldMean(amount.Day, quality->Day, amount.Month, quality->Month);
            foldMean(amount.Day, quality->Day, amount.Year, quality->Year);
        }
        // The amount is added after the means are folded, since foldMean needs the period's amount
        // without today's. Added first, the day would count twice in the weights, and the example
        // of 125 above would come out as 120.
        amount.AddToPeriods(amount.Day);
    }
    // A day at or below the trace limit is dropped here and not carried into the next one.
    amount.Day = salinity.Day = 0.0f;
    if (quality) quality->Day = 0.0f;
}

// The volume-area method and its table, and the seepage model.
void readVolumeAreaAndSeepage(StorageNode& node, const TextLines& lines, const std::string& projectFolder,
                              const std::string& fileName) {
    // The volume-area method and the six factors of the power function.
    {
        // The first value picks the method and the next six are the factors of the power function,
        // which are stored whatever the method.
        const std::array<float, 12> v = MonthlyValues(lines.at(nf::store::volumeArea));
        node.volumeAreaMethod = nf::WholeReadingOf(nf::store::volumeAreaDomain[0], v[0]);
        node.areaCoeff = v[1];
        node.areaExp = v[2];
        node.areaBase = v[3];
        node.areaCoeff2 = v[4];
        node.areaExp2 = v[5];
        node.breakVolume = v[6];
        // Starting from a fresh table keeps rows of an earlier read out; a method other than 0 or
        // 2 leaves it that way.
        node.fevaTable = FevaTable{};
        if (node.volumeAreaMethod == 2) {
            // The row and area checks run only when the table was read. The area check uses
            // fullVolume, and the read uses fevaFile, so the caller must have set both.
            if (ReadFevaTable(node.fevaTable, node.fevaFile, projectFolder)) {
                RequireFevaRows(node.fevaTable, node.fevaFile);
                RequireFevaAreasWithinBound(node.fevaTable, node.fullVolume, node.fevaFile);
            }
        } else if (node.volumeAreaMethod == 0) {
            // The power function is turned into a table too, so the area and level lookups work
            // the same way for both methods.
            BuildPowerTable(node.fevaTable, areaFunction(node), node.fullVolume, fileName, nf::store::volumeArea);
        }
    }

    // The seepage model and its parameters.
    {
        // Up to 15 numbers are parsed, but only the first five are kept.
        std::array<float, 15> v{};
        float unused = 0.0f;
        ParseNumberList(lines.at(nf::store::seepageLine), v, unused);
        node.seepageModel = nf::WholeReadingOf(nf::store::seepageDomain[0], v[0]);
        // A first parameter under 0.0001, negatives included, becomes exactly 0. The third is only
        // kept from being negative, and the second and fourth are taken as they stand.
        node.seepP1 = v[1] < 0.0001f ? 0.0f : v[1];
        node.seepP2 = v[2];
        node.seepP3 = v[3] < 0.0f ? 0.0f : v[3];
        node.seepP4 = v[4];
    }
}

}  // namespace

// Clears the four file names and nothing else; numbers and totals get their values from the
// readers.
void InitStorageNode(StorageNode& node) {
    node.rainFile.clear();
    node.evapFile.clear();
    node.calibrationFile.clear();
    node.fevaFile.clear();
}

// The order of the reads matters: the full volume comes early because the minimum, the targets,
// the volume-area table, the release and the starting volume are all bounded or scaled by it. The
// working values are cleared at the end.
void ReadStorageNode(StorageNode& node, const TextLines& lines, const std::string& projectFolder,
                     const std::string& fileName, std::int32_t nodeNumber, std::int32_t count,
                     std::int32_t stepsPerDay, StationTables& stations, const TextLines* useDistribution) {
    // Declared out here so that it outlives the expression below: `use` refers either to the
    // caller's table or to this one, and the file is loaded only when the caller passes none.
    TextLines ownUse;
    const TextLines& use =
        useDistribution ? *useDistribution : (ownUse = LoadProjectFile(projectFolder, "usedistribution.txt"));

    node.indexInKind = count;
    node.nodeNumber = nodeNumber;
    readHead(node, lines);
    const std::string_view keyword = lines.at(nf::head::keyword);
    // A keyword that is neither of the two tested makes the store a reservoir.
    if (IsKeyword(keyword, "tank"))
        node.StorageType = kStorageTank;
    else if (IsKeyword(keyword, "offstream"))
        node.StorageType = kStorageOffstream;
    else
        node.StorageType = kStorageReservoir;
    node.fevaFile = lines.at(nf::head::fevaFile);

    node.fullVolume =
        HeldNotNegative(number(lines, nf::store::fullVolume), fileName, nf::store::fullVolume, "full volume");
    // Checked first for being negative and then against the full volume, which must therefore be
    // known already.
    node.minimumVolume = HeldToMaximum(
        HeldNotNegative(number(lines, nf::store::minimumVolume), fileName, nf::store::minimumVolume, "minimum volume"),
        node.fullVolume, fileName, nf::store::minimumVolume, "minimum volume");
    node.sumpCapacity =
        HeldNotNegative(number(lines, nf::store::sumpCapacity), fileName, nf::store::sumpCapacity, "sump capacity");
    // Taken as a copy now and parsed further down, once the use distribution sets can be applied
    // with it.
    const std::string costLine = lines.at(nf::costs::costLine);

    node.evapMonthFactor = MonthlyValues(lines.at(nf::store::evapMonthFactors));
    // This lead value is used for the supply-in months and then dropped, while the supply-out line
    // below keeps its lead in supplyFromDayLimit.
    float lead = 1.0f;
    node.supplyRateLimit = MonthlyValuesTimesLead(lines.at(nf::store::supplyInLimit), lead);
    node.supplyFromMonthly = MonthlyValuesTimesLead(lines.at(nf::store::supplyOutLimit), node.supplyFromDayLimit);
    // Read strictly, unlike the lenient reading of the same setting in ReadExternalStore.
    node.supplyOrder = StrictLineInteger(lines, nf::store::supplyOrder);
    const std::array<float, 12> target = MonthlyValues(lines.at(nf::store::targetVolume));
    // The targets are fractions of the full volume, capped at it: with a full volume of 200, 0.6
    // gives 120 and 1.3 gives 200.
    for (std::size_t m = 0; m < 12; ++m) node.targetVolume[m] = std::min(node.fullVolume, node.fullVolume * target[m]);

    readVolumeAreaAndSeepage(node, lines, projectFolder, fileName);

    // The scheduled release.
    {
        const std::string& line = lines.at(nf::store::scheduledRelease);
        // The first field is a fraction of the full volume: 0.5 in a store of 200 schedules 100 a
        // year, which the monthly shares then divide up.
        node.releaseVolume = ParseNumber(ListField(line, 0)) * node.fullVolume;
        const std::int32_t set = ParseInteger(ListField(line, 1));
        // The default shares follow the length of the months, 31 / 365 = 0.0849 for January, and
        // add up to about 1.
        node.releaseDistribution = monthlySet(use, kMonthlyUseLines, set, kDefaultReleaseShares);
        node.releaseMode = ParseInteger(ListField(line, 2));
        node.releaseOnSalinity = ParseInteger(ListField(line, 3));
        node.releaseSalinity = ParseNumber(ListField(line, 4));
    }

    // How the water above the full volume leaves.
    {
        // The first value is the method code; the next three are stored as its parameters without
        // a check here.
        const std::array<float, 12> v = MonthlyValues(lines.at(nf::store::spillOutlet));
        node.RoutingMethodCode = nf::WholeReadingOf(nf::store::spillOutletDomain[0], v[0]);
        node.outletF1 = v[1];
        node.outletF2 = v[2];
        node.outletF3 = v[3];
    }

    node.storageFlags = integer(lines, nf::store::storageFlags);
    node.monthMask = integer(lines, nf::store::monthMask);
    // January is the highest of the 12 bits and December the lowest: a mask of 2048 switches on
    // January alone, 1 December alone and 4095 the whole year.
    for (std::size_t m = 0; m < 12; ++m) node.monthOn[m] = (node.monthMask & (1 << (11 - m))) != 0 ? 1.0f : 0.0f;
    // The lead value of this line is kept as maxDiversionRate; the leads of the next two lines go
    // into locals and are not stored.
    node.divertRate = MonthlyValuesTimesLead(lines.at(nf::store::divertRate), node.maxDiversionRate);
    float baseflow = 1.0f;
    node.baseflowToPass = MonthlyValuesTimesLead(lines.at(nf::store::baseflowToPass), baseflow);
    float fraction = 1.0f;
    node.divertFraction = MonthlyValuesTimesLead(lines.at(nf::store::divertFraction), fraction);

    node.maxSupplySalinity = number(lines, nf::store::maxSupplySalinity);
    node.maxSupplyQuality = number(lines, nf::store::maxSupplyQuality);
    for (std::size_t i = 0; i < node.keptLimits.size(); ++i)
        node.keptLimits[i] = LenientLineNumber(lines, nf::store::keptLimits, i);
    // A start above the full volume is cut to it by the plain minimum: 250 in a store of 200
    // starts at 200.
    node.volume = std::min(
        HeldNotNegative(number(lines, nf::store::startVolume), fileName, nf::store::startVolume, "starting volume"),
        node.fullVolume);
    // Kept apart from volume, which changes as the run goes on.
    node.startVolume = node.volume;
    node.salinity = number(lines, nf::store::startSalinity);
    node.startValueA = number(lines, nf::store::startValueA);
    node.startValueB = number(lines, nf::store::startValueB);

    node.stepsPerDay = stepsPerDay;
    {
        // The messages object lives for this block alone, so it ties the file name and line to the
        // cost reading and to nothing after it.
        const LineMessages messages(fileName, nf::costs::costLine);
        readCosts(node, costLine, use);
    }

    node.evapFactor = 1.0f;
    node.qualityCode = 1.0f;  // every store starts with quality 1
    // A fixed value; no line of the node file sets it.
    node.rainSalinity = 50.0f;
    // The station tables are shared by the caller, and the node keeps only what registration
    // returns for its two files.
    node.climateStation = RegisterClimateStationFile(stations, node.rainFile);
    node.evapStation = RegisterEvapStation(stations, node.evapFile);
    clearWorking(node);
}

// Takes no station tables, because an external store has no rain or evaporation of its own: both
// stations and the rain factor end at 0. The node number is not set here either, so the value
// already in the node stands.
void ReadExternalStore(StorageNode& node, const TextLines& lines, const std::string& projectFolder,
                       const std::string& fileName, std::int32_t count, std::int32_t stepsPerDay,
                       const TextLines* useDistribution) {
    TextLines ownUse;
    const TextLines& use =
        useDistribution ? *useDistribution : (ownUse = LoadProjectFile(projectFolder, "usedistribution.txt"));

    node.indexInKind = count;
    readHead(node, lines);
    // RollUpStorageDay tests this type to skip the rain, seepage and inflow totals and to refill
    // the store.
    node.StorageType = kStorageExternal;
    (void)number(lines, nf::external::minimumVolume);  // read, and then replaced: an external store keeps no minimum
    node.minimumVolume = 0.0f;
    node.fullVolume = HeldNotNegative(number(lines, nf::external::volume), fileName, nf::external::volume, "volume");
    // The source starts full and is refilled by the daily roll-up, so its volume acts as a day's
    // allowance.
    node.supplyFromDayLimit = node.fullVolume;
    node.volume = node.fullVolume;
    node.startVolume = node.volume;
    node.targetVolume.fill(0.0f);
    const std::string costLine = lines.at(nf::costs::costLine);
    node.supplyOrder = integer(lines, nf::external::supplyOrder);
    const std::array<float, 12> fractions = MonthlyValues(lines.at(nf::external::monthFractions));
    // A fraction of 0.25 with a volume of 40 allows 10 in that month.
    for (std::size_t m = 0; m < 12; ++m) node.supplyFromMonthly[m] = fractions[m] * node.fullVolume;
    node.salinity = number(lines, nf::external::salinity);
    // A second copy, from which the daily roll-up restores the salinity after the day's draws have
    // changed it.
    node.externalSalinity = node.salinity;
    node.qualityCode = number(lines, nf::external::qualityCode);
    node.startValueA = number(lines, nf::external::startValueA);
    node.startValueB = number(lines, nf::external::startValueB);

    node.stepsPerDay = stepsPerDay;
    {
        const LineMessages messages(fileName, nf::costs::costLine);
        readCosts(node, costLine, use);
    }

    // These replace what readHead took from the file and must stay after that call.
    node.summaryGroup = 0;
    node.evapFactor = 1.0f;
    node.climateStation = 0;
    node.evapStation = 0;
    node.rainFactor = 0.0f;
    clearWorking(node);
}

namespace {

// Linear interpolation of a column of the table against its volume column.
float lookUp(const FevaTable& t, const std::array<float, kFevaRows>& column, float volume) {
    // The row count is held to the size of the arrays. Rows must stand in order of rising volume,
    // because the scan stops at the first row above the volume asked for.
    const std::int32_t n = std::min(t.rowCount, kFevaRows);
    if (n <= 0) return column[0];
    std::size_t i = 0;
    const auto rows = static_cast<std::size_t>(n);
    while (i < rows && !(t.volume[i] > volume)) ++i;
    // Outside the table nothing is extrapolated: a volume below the first row gives the first
    // value, and one at or above the last row gives the last.
    if (i == 0) return column[0];
    if (i == rows) return column[rows - 1];
    // With volumes 0, 100, 200 and areas 0, 10, 16, a volume of 150 gives 10 + 6 x 50 / 100 = 13.
    // Row i is above the volume and row i - 1 is not, so the divisor is positive even where two
    // rows share a volume.
    return column[i - 1] +
           (column[i] - column[i - 1]) * (volume - t.volume[i - 1]) / (t.volume[i] - t.volume[i - 1]);
}

}  // namespace

float StorageSurfaceArea(const StorageNode& node, float volume) {
    const float a = lookUp(node.fevaTable, node.fevaTable.surfaceArea, volume);
    // A negative interpolated area becomes 0. The level below has no such floor, since an
    // elevation may be negative.
    return a > 0.0f ? a : 0.0f;
}

float StorageLevel(const StorageNode& node, float volume) {
    return lookUp(node.fevaTable, node.fevaTable.elevation, volume);
}

// Runs once at the end of a day and works in a fixed order: the day's values go into the periods
// first, and only then are the day slots cleared. Clearing earlier would lose the day.
void RollUpStorageDay(StorageNode& n) {
    const bool external = n.StorageType == kStorageExternal;
    n.subStepOutflows.fill(0.0f);
    n.subStepVolumes.fill(0.0f);
    // Amounts that carry a salinity go through rollMixed so that their means stay weighted by
    // volume; the plain sums below use RollDay.
    rollMixed(n.supplyOut, n.supplyOutSalinity, nullptr);
    rollMixed(n.outflow, n.outflowSalinity, &n.outflowQuality);
    if (!external) {
        rollMixed(n.supplyIn, n.supplyInSalinity, nullptr);
        rollMixed(n.inflowKept, n.inflowKeptSalinity, nullptr);
    }
    for (PeriodTotal* t : {&n.costOfWater, &n.recoveredCost, &n.energyCost, &n.energyUsed, &n.co2Produced})
        t->RollDay();
    if (!external) {
        for (PeriodTotal* t : {&n.contributingRain, &n.inflow, &n.losses, &n.seepage, &n.rainGain, &n.rainDepth,
                               &n.evapDepth})
            t->RollDay();
        if (n.scheduledRelease.Day > 0.0f) n.scheduledRelease.RollDay();
        // A store that holds 100 all year reaches about 99.9 after 365 days;
        // RollStoragePeriodTotals sets the sum back to 0 when the year is due.
        n.averageVolume += n.volume / kDaysPerYear;
    } else {
        // The outside source is full again each day, with its own water: a draw that emptied
        // it yesterday (and so cleared its salinity) does not make tomorrow's water fresh.
        n.volume = n.fullVolume;
        // The carry counts as part of the stored water (see StorageWarmUpVolume), so it goes too;
        // otherwise the refilled source would be off by it.
        n.volumeCarry = 0.0f;
        n.salinity = n.externalSalinity;
    }
    // Every day slot starts the new day at 0, whatever the store's type.
    for (PeriodTotal* t : {&n.rainDepth, &n.rainGain, &n.evapDepth, &n.seepage, &n.losses, &n.inflow,
                           &n.inflowKept, &n.inflowKeptSalinity, &n.outflow, &n.outflowSalinity, &n.outflowQuality,
                           &n.supplyOut, &n.supplyOutSalinity, &n.scheduledRelease, &n.supplyIn, &n.supplyInSalinity,
                           &n.contributingRain, &n.costOfWater, &n.recoveredCost, &n.energyUsed, &n.energyCost,
                           &n.co2Produced, &n.calibrationOutflow})
        t->Day = 0.0f;
    // Inflow that arrived after the day's last release waits for the next one.
    if (!(n.stepInflow > 0.0f) || external) {
        // Waiting inflow keeps its salinity with it, so the two are cleared together or not at
        // all. An external store drops both every day.
        n.stepInflow = 0.0f;
        n.stepInflowSalinity = 0.0f;
    }
}

// To be called after the roll-up of the period's last day, or that day would be missing from the
// totals being closed. The caller decides through annualDue whether the year closes along with the
// month.
void RollStoragePeriodTotals(StorageNode& n, bool annualDue, bool warmUpOver) {
    for (PeriodTotal* t : {&n.rainDepth, &n.outflow, &n.outflowSalinity, &n.inflowKept, &n.inflowKeptSalinity,
                           &n.rainGain, &n.supplyOut, &n.supplyOutSalinity, &n.supplyIn, &n.supplyInSalinity,
                           &n.losses, &n.seepage, &n.contributingRain, &n.inflow, &n.costOfWater, &n.recoveredCost,
                           &n.energyUsed, &n.energyCost, &n.co2Produced, &n.scheduledRelease})
        t->RollMonth(annualDue, warmUpOver);
    // These two take no warm-up flag, unlike the totals above.
    n.evapDepth.RollMonthNoRun(annualDue);
    n.calibrationOutflow.RollMonthNoRun(annualDue);
    // The outflow's quality code keeps its last means until a day with flow replaces them.
    if (annualDue) n.averageVolume = 0.0f;
}

double StorageWarmUpVolume(const StorageNode& node) {
    // Both parts are widened before they are added. Near 1,000,000 neighbouring floats are 0.0625
    // apart, so a carry of 0.01 would vanish in a 32-bit sum.
    return static_cast<double>(node.volume) + static_cast<double>(node.volumeCarry);
}

}  // namespace hm::engine
