// The town's node file: its scalars, the layout of its 18 elements, the element lines, the
// pervious area's catch.txt set, the use distributions and the house energy patterns.

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>

#include "engine/input/value_bounds.h"
#include "engine/input/line_messages.h"
#include "engine/models/costing.h"
#include "engine/models/node_lines.h"
#include "engine/models/project_file.h"
#include "engine/models/readers.h"
#include "engine/models/step_clock.h"
#include "engine/models/town.h"
#include "engine/models/use_distribution.h"
#include "platform/core/line_names.h"
#include "platform/core/messages.h"
#include "platform/core/field_judge.h"
#include "platform/core/node_layout.h"
#include "platform/core/node_layouts/town.h"
#include "platform/core/paths.h"
#include "platform/core/runoff_parameters.h"
#include "platform/core/text_file.h"

namespace hm::engine {

// The layout bounds the element lines by the elements' groups, in the elements' order.
static_assert(hm::nodefile::town::tankElementLines.index == hm::nodefile::town::elementLines + kTank1);
static_assert(hm::nodefile::town::useElementLines.index == hm::nodefile::town::elementLines + kDrinking);
static_assert(hm::nodefile::town::useElementLines.last() == hm::nodefile::town::elementLines + kGarden);
static_assert(hm::nodefile::town::industryElementLine.index == hm::nodefile::town::elementLines + kIndustryUse);

namespace nf = hm::nodefile;
namespace {

constexpr float kDegreesToRadians = 3.14159265f / 180.0f;
static_assert(nf::town::layoutLines.count == kTownElementCount);
static_assert(nf::town::elementLines.count == kPervious + 1);
static_assert(nf::town::houseEnergyLines.count == std::tuple_size_v<decltype(TownNode::houseEnergyLines)>);
static_assert(nf::town::houseEnergyLines.last() + 1 == nf::town::kLineCount);

// usedistribution.txt: monthly shares of a yearly amount from line 0, monthly factors of a
// daily amount from line 10, hourly energy from 20, monthly energy from 30, hourly heating,
// cooling and vehicle loads from 50 and their monthly factors from 60.
constexpr std::size_t kYearShareLines = kMonthlyUseLines;
constexpr std::size_t kDayFactorLines = kDayFactorUseLines;


// A list line with no lead; numbers the line does not reach are 0.
std::array<float, 15> listLine(std::string_view line) {
    std::array<float, 15> values{};
    float lead = 0.0f;
    ParseNumberList(line, values, lead);
    return values;
}

std::array<std::int32_t, 12> integerLine(std::string_view line) {
    std::array<std::int32_t, 12> values{};
    ParseIntegerList(line, values);
    return values;
}

// The first 12 numbers of a distribution line, or the default of set 0.
std::array<float, 12> monthlyDistribution(const TextLines& dist, std::size_t firstLine, std::int32_t set,
                                          const std::array<float, 12>& byDefault) {
    if (set <= 0) return byDefault;
    return MonthlyValues(dist.at(firstLine + static_cast<std::size_t>(set - 1)));
}

std::array<float, kHoursPerDay> hourlyDistribution(const TextLines& dist, std::size_t firstLine, std::int32_t set) {
    std::array<float, kHoursPerDay> values{};
    if (set <= 0) {
        values.fill(0.0417f);
    } else {
        ParseFloatList(dist.at(firstLine + static_cast<std::size_t>(set - 1)), values);
    }
    return values;
}

// A set number of a use line, kept to 0..10: another number would read a line of another
// kind of distribution, or none, so it takes the default with a message.
std::int32_t checkedSet(std::int32_t set, const std::string& fileName, std::size_t line) {
    if (set >= 0 && set <= 10) return set;
    showMessage("Town " + FileLine(fileName, line) + ": distribution set " + std::to_string(set) +
                " is not 0 to 10 - the default pattern is used");
    return 0;
}

// What an element of the layout is called in messages: its index and the town page's name.
std::string elementNamed(std::int32_t e) {
    std::string text = "element " + std::to_string(e);
    if (e >= 0 && static_cast<std::size_t>(e) < nf::town::elementLabels.size())
        text += std::string(" (") + nf::town::elementLabels[static_cast<std::size_t>(e)] + ")";
    return text;
}

constexpr const char* kDrainRule = "an element in use drains to a tank in use or an exit (14 to 17, or 18 and above)";

// An element in use whose water is routed drains to a tank in use or an exit: water sent to
// itself, to a tank not in use (which keeps it for ever) or anywhere else would leave the
// town's balance.
void refuseLostDrainTarget(const TownNode& node, std::size_t e, const std::string& fileName) {
    const TownElement& el = node.elements[e];
    const std::int32_t t = el.drainTarget;
    if (!el.shown || !TownElementDrains(e) || IsTownExit(t)) return;
    const std::string name = nf::town::elementLabels[e];
    std::string what;
    if (t == static_cast<std::int32_t>(e)) {
        what = name + " drains to itself";
    } else if (IsTownTank(t)) {
        if (node.elements[static_cast<std::size_t>(t)].shown) return;
        what = name + " drains to " + elementNamed(t) + ", which is not in use";
    } else {
        what = name + " drains to " + elementNamed(t);
    }
    throw LineConversionError(fileName, nf::town::layoutLines + e, what + " - " + kDrainRule);
}

// Tanks in use that drain round to themselves would pass their water round for ever: the
// first such tank is refused, naming the tanks of its round.
void refuseTankLoops(const TownNode& node, const std::string& fileName) {
    for (std::size_t start = kTank1; start <= kTank4; ++start) {
        if (!node.elements[start].shown) continue;
        std::string round = nf::town::elementLabels[start];
        std::int32_t t = node.elements[start].drainTarget;
        for (std::size_t hops = 0; hops < kTank4 - kTank1 + 1 && IsTownTank(t); ++hops) {
            round += std::string(", ") + nf::town::elementLabels[static_cast<std::size_t>(t)];
            if (t == static_cast<std::int32_t>(start))
                throw LineConversionError(fileName, nf::town::layoutLines + start,
                                          std::string(nf::town::elementLabels[start]) +
                                              " drains round to itself (" + round + ") - " + kDrainRule +
                                              ", and tanks do not drain round to themselves");
            t = node.elements[static_cast<std::size_t>(t)].drainTarget;
        }
    }
}

void readLayout(TownNode& node, const TextLines& lines, const std::string& fileName) {
    for (std::size_t e = 0; e < kTownElementCount; ++e) {
        const auto v = integerLine(lines.at(nf::town::layoutLines + e));
        TownElement& el = node.elements[e];
        el.index = v[0];
        el.shown = v[1] == 1;
        el.x = v[2];
        el.y = v[3];
        el.drainTarget = v[4];
        for (std::size_t k = 0; k < 4; ++k) el.supplyFrom[k] = v[5 + k];
        // No target: the surfaces and tanks drain to the storm exit, the uses, industry and
        // pervious area to the sewer exit.
        if (e < kStormExit && el.drainTarget >= 18) el.drainTarget = e < 8 ? kStormExit : kSewerExit;
    }
    // A target's use is known once every element is read.
    for (std::size_t e = 0; e < kTownElementCount; ++e) refuseLostDrainTarget(node, e, fileName);
    refuseTankLoops(node, fileName);
}

void readElements(TownNode& node, const TextLines& lines, const TextLines& dist, const std::string& fileName) {
    const float d = node.dwellingCount;
    std::array<float, 12> yearShares{};
    for (std::size_t m = 0; m < 12; ++m) yearShares[m] = kDaysOfMonth[m] / 365.25f;
    std::array<float, 12> ones{};
    ones.fill(1.0f);

    for (std::size_t e = 0; e <= kPervious; ++e) {
        const std::size_t lineIndex = nf::town::elementLines + e;
        auto f = listLine(lines.at(lineIndex));
        // Areas, capacities, rates and demands cannot be below 0.
        const auto notNegative = [&](std::size_t k, const char* what) {
            f[k] = HeldNotNegative(f[k], fileName, lineIndex, (std::string(nf::town::elementLabels[e]) + " " + what).c_str());
        };
        if (e <= kPave2) {
            notNegative(1, "area");
        } else if (e <= kTank4) {
            notNegative(1, "capacity");
            notNegative(3, "fill rate");
            notNegative(5, "release rate");
        } else if (e <= kGarden) {
            notNegative(2, "demand");
        } else if (e == kIndustryUse) {
            notNegative(2, "area");
            notNegative(3, "demand");
        } else {
            notNegative(1, "area");
            notNegative(2, "house pervious area");
        }
        TownElement& el = node.elements[e];
        el.name = nf::town::elementLabels[e];
        if (e <= kPave2) {
            el.area = f[1] * d;
            el.connectedFraction = f[2];
            el.initialLoss = f[3];
            el.ongoingFraction = f[4];
            el.antecedentIndex = f[5];
            el.generatedSalinity = f[6];
            el.generatedQualityCode = f[7];
        } else if (e <= kTank4) {
            el.capacity = f[1] * d;
            el.fillToFraction = f[2];
            el.fillRate = f[3] * d;
            el.retainFraction = f[4];
            el.releaseRate = f[5] * d;
            el.demandedSalinity = f[6];
            el.demandedQualityCode = f[7];
            el.heldVolume = std::max(0.0f, std::min(d * f[1], d * f[8]));
        } else if (e <= kGarden) {
            const bool garden = e == kGarden;
            el.demand = garden ? f[2] * d : f[2] * node.personsPerDwelling * d;
            const std::int32_t set = checkedSet(nf::WholeReadingOf(nf::bounds::useDistributionSet, f[3]), fileName, lineIndex);
            el.monthlyFactors = garden ? monthlyDistribution(dist, kYearShareLines, set, yearShares)
                                       : monthlyDistribution(dist, kDayFactorLines, set, ones);
            el.demandedSalinity = f[4];
            el.demandedQualityCode = f[5];
            el.outflowSalinityMultiplier = f[6];
            el.lossFraction = f[7];
            el.internalFraction = f[9];
        } else if (e == kIndustryUse) {
            el.area = f[2];
            el.demand = f[3];
            const std::int32_t set = checkedSet(nf::WholeReadingOf(nf::bounds::industryDistributionSet, f[4]), fileName, lineIndex);
            el.monthlyFactors = monthlyDistribution(dist, kYearShareLines, set, yearShares);
            el.demandedSalinity = f[5];
            el.demandedQualityCode = f[6];
            el.initialLoss = f[7];
            el.ongoingFraction = f[8];
            el.antecedentIndex = f[9];
            el.lossFraction = f[10];
            el.outflowSalinityMultiplier = f[11];
            // The industry's paved area drains all of itself.
            el.connectedFraction = 1.0f;
        } else {
            el.area = f[1];
            el.housePerviousArea = f[2];
            el.perviousRunoffSet = nf::WholeReadingOf(nf::bounds::perviousRunoffSet, f[3]);
            el.salinityFactor1 = f[5];
            el.salinityFactor2 = f[6];
            el.salinityFactor3 = f[7];
            el.heldQualityCode = f[8];
        }
    }
}

// The pervious area's set, held within the bounds of the town's table of its model as every
// town that names it has it; a set the town cannot run (a model it does not run, a model field
// that holds no number, an empty line) ends the reading where the pervious area runs its
// model, and is left unused where it does not (an area of none). A 0 that a model divides by
// runs, each model guarding its divisions.
void readPerviousModel(TownNode& node, CatchSetReader& catchSets) {
    const std::int32_t set = node.elements[kPervious].perviousRunoffSet;
    if (set <= 0) return;
    const CatchSet& read = catchSets.set(set, CatchSetLayout::TownPervious);
    if (!CatchSetRuns(read, CatchSetLayout::TownPervious)) {
        if (!PerviousAreaRuns(node.elements[kPervious])) return;
        RequireRunnableSet(read, CatchSetLayout::TownPervious, static_cast<std::size_t>(set));
    }
    node.perviousModelType = read.ModelType;
    node.perviousModelParams = read.Parameters;
}

}  // namespace

TownProjectTables LoadTownProjectTables(const std::string& projectFolder) {
    TownProjectTables t;
    t.catchSets = LoadProjectFile(projectFolder, "catch.txt");
    t.useDistribution = LoadProjectFile(projectFolder, "usedistribution.txt");
    return t;
}

void InitTownNode(TownNode& node) {
    node.rainFile.clear();
    node.evapFile.clear();
    node.calibrationFile.clear();
}

void LoadTownEnergyPatterns(TownNode& n, const TextLines& dist) {
    n.dailyEnergyPattern = hourlyDistribution(dist, kHourlyEnergyLines, n.costs.DailyEnergySet);
    n.secondDailyEnergyPattern = hourlyDistribution(dist, kHourlyEnergyLines, n.secondDailyPatternSet);
    n.winterDailyEnergyPattern = hourlyDistribution(dist, kHourlyEnergyLines, n.costs.WinterDailyEnergySet);
    n.secondWinterDailyEnergyPattern = hourlyDistribution(dist, kHourlyEnergyLines, n.secondWinterDailyPatternSet);
    n.summerDailyEnergyPattern = hourlyDistribution(dist, kHourlyEnergyLines, n.costs.SummerDailyEnergySet);
    n.secondSummerDailyEnergyPattern = hourlyDistribution(dist, kHourlyEnergyLines, n.secondSummerDailyPatternSet);
    n.heatingDailyPattern = hourlyDistribution(dist, kHourlyLoadLines, n.heatingPatternSet);
    n.heatingSecondDailyPattern = hourlyDistribution(dist, kHourlyLoadLines, n.heatingSecondPatternSet);
    n.coolingDailyPattern = hourlyDistribution(dist, kHourlyLoadLines, n.coolingPatternSet);
    n.vehicleDailyPattern = hourlyDistribution(dist, kHourlyLoadLines, n.vehiclePatternSet);
    // Without a set every month takes the day's demand as given.
    std::array<float, 12> ones{};
    ones.fill(1.0f);
    n.monthlyEnergyFactors = monthlyDistribution(dist, kMonthlyEnergyLines, n.costs.MonthlyEnergySet, ones);
    n.secondMonthlyEnergyFactors = monthlyDistribution(dist, kMonthlyEnergyLines, n.secondMonthlyPatternSet, ones);
    n.heatingMonthlyFactors = monthlyDistribution(dist, kMonthlyLoadLines, n.heatingMonthlySet, ones);
    n.coolingMonthlyFactors = monthlyDistribution(dist, kMonthlyLoadLines, n.coolingMonthlySet, ones);
    n.vehicleMonthlyFactors = monthlyDistribution(dist, kMonthlyLoadLines, n.vehicleMonthlySet, ones);
}

void ReadTownNode(TownNode& node, const TextLines& lines, const std::string& fileName, std::int32_t count,
                  std::int32_t stepsPerDay, StationTables& stations, const TownProjectTables& tables,
                  CatchSetReader* catchSets) {
    if (lines.lines().size() < nf::town::kLineCount)
        (void)lines.at(nf::town::kLineCount - 1);  // throws, naming the line

    for (std::size_t e = 0; e < kTownElementCount; ++e) {
        node.elements[e] = TownElement{};
        node.elements[e].index = static_cast<std::int32_t>(e);
    }
    const std::array<const char*, 5> sourceNames{"pvsolar1", "pvsolar2", "pvsolar3", "pvsolar4", "battery"};
    for (std::size_t k = 0; k < 5; ++k) node.energySources[k].name = sourceNames[k];
    node.monthlySummary = {};
    node.kindIndex = count;

    node.formatYear = StrictLineInteger(lines, nf::head::formatYear);
    node.positionX = StrictLineNumber(lines, nf::head::positionX);
    node.positionY = StrictLineNumber(lines, nf::head::positionY);
    node.elevation = StrictLineNumber(lines, nf::head::elevation);
    node.kindWordCode = IsKeyword(lines.at(nf::head::kindWord), "town") ? 4 : 0;
    node.typeCode = StrictLineInteger(lines, nf::head::typeCode);
    node.iconCode = StrictLineInteger(lines, nf::head::iconCode);
    node.zone = StrictLineInteger(lines, nf::head::zone);
    node.rainFile = lines.at(nf::head::rainFile);
    node.evapFile = lines.at(nf::head::evapFile);
    node.calibrationFile = lines.at(nf::head::calibrationFile);
    node.powerNode = StrictLineInteger(lines, nf::head::powerNode);
    node.hasPowerLink = node.powerNode >= 1 && node.powerNode <= 9998;
    node.rainMultiplier = StrictLineNumber(lines, nf::head::rainFactor);
    const auto calibration = integerLine(lines.at(nf::head::dataFileFlags));
    node.calibrationFlag = calibration[0];
    node.observedKind = calibration[1];
    node.stormDestination = StrictLineInteger(lines, nf::head::drainTo);
    node.drainDestination = StrictLineInteger(lines, nf::town::drainDestination);
    node.greyDestination = StrictLineInteger(lines, nf::town::greyDestination);
    node.blackDestination = StrictLineInteger(lines, nf::town::blackDestination);
    node.dwellingCount = HeldNotNegative(StrictLineNumber(lines, nf::town::dwellings), fileName, nf::town::dwellings,
                                         "number of dwellings");
    node.costLine = lines.at(nf::costs::costLine);
    const auto position = listLine(lines.at(nf::town::location));
    node.latitude = position[0] * kDegreesToRadians;
    node.longitude = position[1] * kDegreesToRadians;
    node.supplyOrder = StrictLineInteger(lines, nf::town::supplyOrder);
    node.personsPerDwelling = HeldNotNegative(StrictLineNumber(lines, nf::town::personsPerDwelling), fileName,
                                              nf::town::personsPerDwelling, "number of persons per dwelling");

    readLayout(node, lines, fileName);
    readElements(node, lines, tables.useDistribution, fileName);
    std::optional<CatchSetReader> ownSets;
    readPerviousModel(node, catchSets ? *catchSets : ownSets.emplace(tables.catchSets));

    // An element that is not part of the town has no area, capacity or demand; a tank keeps
    // the start volume it was given.
    for (std::size_t e = 0; e <= kIndustryUse; ++e) {
        TownElement& el = node.elements[e];
        if (el.shown) continue;
        el.area = 0.0f;
        el.capacity = 0.0f;
        el.demand = 0.0f;
    }

    for (std::size_t k = 0; k < node.houseEnergyLines.size(); ++k)
        node.houseEnergyLines[k] = lines.at(nf::town::houseEnergyLines + k);
    node.stepsPerDay = stepsPerDay;
    // The costing sets the energy demands and the pattern set numbers loaded below. The
    // house energy lines in file order: panel sets 1-4, their cost line, the battery, its
    // cost line and the price line.
    {
        const LineMessages messages(fileName, nf::costs::costLine);
        AnnualiseTownCosts(node, node.costLine);
    }
    static constexpr std::array<std::int32_t, 8> kHouseLineKinds{0, 1, 2, 3, 5, 4, 6, 7};
    for (std::size_t k = 0; k < node.houseEnergyLines.size(); ++k) {
        const LineMessages messages(fileName, nf::town::houseEnergyLines + k);
        AnnualiseHouseEnergyCosts(node, node.houseEnergyLines[k], kHouseLineKinds[k]);
    }
    LoadTownEnergyPatterns(node, tables.useDistribution);

    node.climateStation = RegisterClimateStationFile(stations, node.rainFile);
    node.evapStation = RegisterEvapStation(stations, node.evapFile);
}

}  // namespace hm::engine
