#include "engine/models/catchment.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "engine/models/catch_sets.h"
#include "engine/models/node_file_bounds.h"
#include "engine/models/node_lines.h"
#include "engine/models/project_file.h"
#include "engine/models/readers.h"
#include "engine/models/step_clock.h"
#include "platform/core/field_captions.h"
#include "platform/core/line_names.h"
#include "platform/core/messages.h"
#include "platform/core/field_judge.h"
#include "platform/core/node_layout.h"
#include "platform/core/node_layouts/inflow.h"
#include "platform/core/node_layouts/rural.h"
#include "platform/core/node_layouts/urban.h"
#include "platform/core/numbers.h"
#include "platform/core/paths.h"
#include "platform/core/runoff_parameters.h"
#include "platform/core/text_fields.h"
#include "platform/core/text_file.h"
#include "platform/core/text_lines.h"
#include "platform/core/value_bounds.h"

namespace hm::engine {

namespace nf = hm::nodefile;
namespace {

namespace fs = std::filesystem;

// A FEVA line shorter than this ("none") names no file.
constexpr std::size_t kShortestFevaPath = 6;
constexpr float kUrbanSaltFactor = 30.0f;
constexpr std::int32_t kMaxLag = kHoursPerDay;
// A text inflow stands for at least this area, ha.
constexpr float kSmallestTextInflowArea = 0.01f;
constexpr float kSquareMetresPerHectare = 10000.0f;
// HMfile and HMln: a spread of the store capacities below 0.1 selects the SM vs RO table.
constexpr std::size_t kSpreadParameter = 2;

// Single-value lines of a catchment node file are read strictly (StrictLineInteger and
// lineFloat): blanks at their ends dropped, a number in exponent form read as its number, and
// text that is no number ends the reading naming the line, as does a value beyond the float
// range, so that no infinity enters the model.
float lineFloat(const TextLines& lines, const nf::NodeLine& line) {
    const std::size_t i = NumberLineIndex(line);
    const std::string_view text = hm::TrimBlanks(lines.at(i));
    double v = 0.0;
    try {
        v = hm::strToFloat(text, true);
    } catch (const hm::ConversionError& e) {
        throw ConversionErrorOnLine(i, e);
    }
    if (!(std::fabs(v) <= static_cast<double>(std::numeric_limits<float>::max())))
        throw LineConversionError({}, i, "'" + std::string(text) + "' is beyond the range of a number");
    return static_cast<float>(v);
}

// The largest catchment area, square metres: the area row of the one table of bounds (10^9 ha,
// more than any river basin on earth). A larger one is a slip that would overflow the runoff
// volumes.
constexpr float kLargestArea = static_cast<float>(hm::BoundOfValue(hm::BoundedValue::Area).largest);

// A catchment of no area gives no runoff at all: said once, as it is mostly a slip. A
// negative area would turn runoff into a draw on the network, so it is held at 0. An area
// beyond any real catchment ends the reading.
// The message gives the area in the unit the file holds it: `unit` square metres each.
void checkArea(CatchmentNode& node, const std::string& fileName, std::size_t line, float unit, const char* unitName) {
    if (!(node.area <= kLargestArea))
        throw LineConversionError({}, line, hm::formatPrintf("the catchment area is beyond the largest a catchment "
                                                             "can have (%g ha)",
                                                             static_cast<double>(kLargestArea) / 10000.0));
    if (node.area > 0.0f) return;
    hm::showMessage(hm::formatPrintf("%s: the catchment area is %g %s - the catchment gives no runoff",
                                     hm::FileLine(fileName, line).c_str(), static_cast<double>(node.area / unit),
                                     unitName));
    node.area = 0.0f;
}

std::array<float, 12> monthlyList(const TextLines& lines, std::size_t i) { return MonthlyValues(lines.at(i)); }

// Every working value, store and total starts at 0 whatever the record held; the record
// keeps its node number and takes its place in the kind's table.
void startRecord(CatchmentNode& node, std::int32_t count) {
    const std::int32_t number = node.nodeNumber;
    node = CatchmentNode{};
    node.nodeNumber = number;
    node.tablePosition = count;
}

// The catch.txt sets a reader takes: those the set-up hands it, else the project's own,
// read here (and kept while the reader reads them).
struct CatchSetsOfReader {
    TextLines file;
    std::optional<CatchSetReader> own;
    CatchSetReader& given(CatchSetReader* handed, const std::string& projectFolder) {
        if (handed) return *handed;
        file = LoadProjectFile(projectFolder, "catch.txt");
        return own.emplace(file);
    }
};

// Lines 1 to 4, 6, 8 and 10 to 17 as every keyword reads them; line 5 sets the subtype
// when it holds the keyword's word.
void readCommonLines(CatchmentNode& node, const TextLines& lines, std::string_view keywordWord,
                     std::int32_t subtype) {
    node.formatYear = StrictLineInteger(lines, nf::head::formatYear);
    node.positionX = lineFloat(lines, nf::head::positionX);
    node.positionY = lineFloat(lines, nf::head::positionY);
    node.elevation = lineFloat(lines, nf::head::elevation);
    if (lines.at(nf::head::keyword).find(keywordWord) != std::string::npos) node.OutputSubtype = subtype;
    node.iconCode = StrictLineInteger(lines, nf::head::iconCode);
    node.rainFile = lines.at(nf::head::rainFile);
    node.evapFile = lines.at(nf::head::evapFile);
    node.calibrationFile = lines.at(nf::head::calibrationFile);
    node.stationRain = true;
}

void readRainAndCodes(CatchmentNode& node, const TextLines& lines) {
    node.rainMultiplier = lineFloat(lines, nf::head::rainFactor);
    std::array<std::int32_t, 12> codes{};
    ParseIntegerList(lines.at(nf::head::dataFileFlags), codes);
    node.calibrationCode = codes[0];
    node.observedKind = codes[1];
}

// The FEVA table of line 14, read once the routing method is known. A table that routes
// the runoff (routing method 8) must have the 2 rows it interpolates between
// (checkRoutingTable); such a node's file that cannot be found ends the set-up
// (FevaFileMissing), and one that names no file leaves the table empty
// (CatchmentRoutingTableMissing).
bool readFevaLine(CatchmentNode& node, const TextLines& lines, const std::string& projectFolder) {
    const std::string& path = lines.at(nf::head::fevaFile);
    if (path.size() < kShortestFevaPath) return false;
    // A routing that does not use the table goes on without a file it cannot find, and
    // without a word: no part of the run would read the file.
    if (node.routingMethod != kCatchmentTableRouting && !FevaFileFound(path, projectFolder)) return false;
    return ReadCatchmentFeva(node.feva, path, projectFolder);
}

// Line 32: method, p1, p2, p3 and the lag in sub-steps (written with one decimal). A method
// other than the table's with a first parameter below 1e-7 is no routing. A method number
// that is none of the routing methods hands the runoff on unrouted too, said once.
void readRouting(CatchmentNode& node, const TextLines& lines, const std::string& fileName) {
    const auto v = monthlyList(lines, nf::catchment::routing);
    node.routingMethod = nf::WholeReadingOf(nf::catchment::routingDomains[0], v[0]);
    node.routingP1 = v[1];
    node.routingP2 = v[2];
    node.routingP3 = v[3];
    if (node.routingMethod != kCatchmentTableRouting) {
        if (node.routingP1 < 0.0000001f) node.routingMethod = kCatchmentNoRouting;
        if (node.routingP2 < 0.00001f) node.routingP2 = 1.0f;
    }
    if (node.routingMethod != kCatchmentNoRouting && node.routingMethod != kCatchmentImplicitRouting &&
        node.routingMethod != kCatchmentExplicitRouting && node.routingMethod != kCatchmentTableRouting) {
        hm::showMessage(hm::formatPrintf("%s: routing method %i is none of the routing methods (0 no "
                                         "routing, 1, 6 and 8) - the runoff is handed on unrouted",
                                         hm::FileLine(fileName, nf::catchment::routing).c_str(),
                                         node.routingMethod));
        node.routingMethod = kCatchmentNoRouting;
    }
    node.lag = std::min(nf::WholeReadingOf(nf::catchment::routingDomains[4], v[4]), kMaxLag);
    node.routing = RoutingState{};
}

void checkRoutingTable(const CatchmentNode& node, const TextLines& lines, bool tableRead) {
    if (tableRead && node.routingMethod == kCatchmentTableRouting)
        RequireFevaRows(node.feva, lines.at(nf::head::fevaFile));
}

// The named file in the project folder, else in its raindata folder.
std::optional<fs::path> findSmroFile(const std::string& projectFolder, const std::string& name) {
    if (name.empty()) return std::nullopt;
    if (auto found = hm::locateIn(projectFolder, name)) return found;
    return hm::locateIn(hm::joinPath(projectFolder, "raindata").string(), name);
}

void registerStations(CatchmentNode& node, StationTables& stations, bool withClimate) {
    node.climateStation = withClimate ? RegisterClimateStationFile(stations, node.rainFile) : 0;
    node.evapStation = RegisterEvapStation(stations, node.evapFile);
    node.gridCell = 0;
}

}  // namespace

void InitCatchmentNode(CatchmentNode& node) {
    node.rainFile.clear();
    node.evapFile.clear();
    node.calibrationFile.clear();
}

bool CatchmentRoutingTableMissing(const CatchmentNode& node) {
    return node.routingMethod == kCatchmentTableRouting && node.feva.rowCount == 0;
}

bool ReadCatchmentFeva(FevaTable& table, const std::string& path, const std::string& projectFolder) {
    TextLines lines;
    if (!LoadFevaFile(lines, path, projectFolder)) return false;
    const std::int32_t rows = std::clamp(ParseInteger(lines.at(kFevaRowCountLine)), 0, kJunctionFevaRows);
    ReadFevaRows(table, lines, rows, CatchmentFevaUnitFactors(lines.at(kFevaUnitLine)), 4, ",;:");
    return true;
}

void ReadRuralCatchment(CatchmentNode& node, const TextLines& lines, const std::string& projectFolder,
                        const std::string& fileName, std::int32_t count, std::int32_t stepsPerDay, StationTables& stations,
                        CatchSetReader* catchSets) {
    CatchSetsOfReader ownSets;
    CatchSetReader& sets = ownSets.given(catchSets, projectFolder);
    startRecord(node, count);

    readCommonLines(node, lines, "rural", kRuralCatchment);
    node.zone = StrictLineInteger(lines, nf::head::zone);
    readRainAndCodes(node, lines);
    node.drainTo = StrictLineInteger(lines, nf::head::drainTo);
    node.secondNode = StrictLineInteger(lines, nf::rural::secondNode);
    node.area = lineFloat(lines, nf::rural::areaHa) * kSquareMetresPerHectare;
    checkArea(node, fileName, nf::rural::areaHa, kSquareMetresPerHectare, "ha");

    // The catch.txt set: the model type leads, then the fifteen parameters, then the set's name.
    node.parameterSet = StrictLineInteger(lines, nf::rural::parameterSet);
    const CatchSet& set = sets.set(node.parameterSet, CatchSetLayout::ModelParameters);
    RequireRunnableSet(set, CatchSetLayout::ModelParameters, static_cast<std::size_t>(node.parameterSet));
    node.RunoffModelType = set.ModelType;
    node.parameters = set.Parameters;
    const std::string& setName = set.Name;

    if (node.RunoffModelType == 8 || node.RunoffModelType == 10) {
        node.antecedentIndex = 0.0f;
        node.smroInUse = 0;
        if (const auto smroPath = findSmroFile(projectFolder, setName)) {
            ReadSmroFile(node.smro, node.smroInUse, smroPath->string());
            node.smroInUse = node.parameters[kSpreadParameter] < 0.1f ? 1 : 0;
        } else if (node.parameters[kSpreadParameter] < 0.1f) {
            // Only a set whose P3 puts the table in use misses it.
            hm::showMessage(hm::formatPrintf("Can't find %s, the SM vs RO file of catch.txt set %i (%s) - "
                                             "its SM vs RO coefficients will be set to zero",
                                             setName.c_str(), node.parameterSet,
                                             hm::FileLine(fileName, nf::rural::parameterSet).c_str()));
        }
    }

    node.salinityMethod = StrictLineInteger(lines, nf::rural::salinityMethod);
    const auto coefficients = monthlyList(lines, nf::rural::salinityCoefficients);
    node.salinityA = coefficients[0];
    node.salinityB = coefficients[1];
    node.salinityC = coefficients[2];
    node.constantSalinity = lineFloat(lines, nf::rural::constantSalinity);
    node.qualityCode = lineFloat(lines, nf::rural::qualityCode);
    readRouting(node, lines, fileName);
    checkRoutingTable(node, lines, readFevaLine(node, lines, projectFolder));

    node.soilStore = lineFloat(lines, nf::rural::soilStore);
    node.groundStore = lineFloat(lines, nf::rural::groundStore);
    node.baseflowSalinity = lineFloat(lines, nf::rural::baseflowSalinity);
    node.saltFactor = lineFloat(lines, nf::rural::saltFactor);
    node.stepsPerDay = stepsPerDay;
    node.evapMultiplier = 1.0f;
    registerStations(node, stations, true);
}

namespace {

// One factor of an urban node's area (its houses, or a surface's area per house): its value,
// where it stands (the file, empty for the node file, and the line from 0), its text there,
// what a person reads it as and the largest value its field holds.
struct UrbanAreaFactor {
    float value = 0.0f;
    std::string file;
    std::size_t line = 0;
    std::string text;
    std::string caption;
    double largest = 0.0;
};

// The houses, then the roof, paved and pervious area per house.
using UrbanAreaFactors = std::array<UrbanAreaFactor, 4>;

// Field `index` (from 0) of a line, blanks off its ends; empty past the line's last field.
std::string_view fieldOfLine(std::string_view line, std::size_t index) {
    const std::vector<hm::LineField> fields = hm::FieldsOfLine(line);
    return index < fields.size() ? fields[index].trimmed() : std::string_view();
}

// A factor held on one number line of the node file, named by its page caption.
UrbanAreaFactor nodeFileFactor(const TextLines& lines, const nf::NodeLine& line, float value) {
    const nf::FieldBound& bound = line.bounds.front();
    const std::string_view caption =
        hm::captions::CaptionOfNodeField("urban_ro", line.index, 0).value_or(nf::FieldName(line, bound));
    return {value, {}, line.index, std::string(hm::TrimBlanks(lines.at(line.index))), std::string(caption),
            nf::BoundOf(bound.holds).largest};
}

// A surface's area per house from parameter `parameter` of the urban set on catch.txt line `setLine`.
UrbanAreaFactor urbanSetFactor(const CatchSetReader& sets, std::size_t setLine, std::size_t parameter, float value) {
    const hm::runoff::Parameter& p = hm::runoff::UrbanSetParameters()[parameter];
    return {value, "catch.txt", setLine, std::string(fieldOfLine(sets.lines().at(setLine), parameter + 1)),
            std::string(p.what), static_cast<double>(p.high)};
}

// The area of the houses and their surfaces, square metres.
float urbanArea(const UrbanAreaFactors& f) {
    float area = f[0].value * f[1].value;
    area += f[0].value * f[2].value;
    area += f[0].value * f[3].value;
    return area;
}

// An urban node's area beyond the largest a catchment can have ends the reading at the line of
// the factor whose value stands nearest the largest its own field holds: the houses where a
// real area per house is multiplied by too many of them, the area per house that is a slip.
void checkUrbanArea(CatchmentNode& node, const std::string& fileName, const UrbanAreaFactors& factors) {
    if (node.area <= kLargestArea) {
        checkArea(node, fileName, nf::urban::houses, 1.0f, "m2");
        return;
    }
    const UrbanAreaFactor* judged = &factors[0];
    auto share = [](const UrbanAreaFactor& f) { return std::fabs(static_cast<double>(f.value)) / f.largest; };
    for (const UrbanAreaFactor& f : factors)
        if (share(f) > share(*judged)) judged = &f;
    throw LineConversionError(judged->file, judged->line,
                              judged->caption + " " + judged->text +
                                  hm::formatPrintf(" makes the area of the houses beyond the largest a catchment "
                                                   "can have (%g ha)",
                                                   static_cast<double>(kLargestArea) / 10000.0));
}

// The houses and their surfaces from the node's own lines, with their loss values in the
// parameter line; the area is the houses' surfaces.
UrbanAreaFactors readOwnSurfaces(CatchmentNode& node, const TextLines& lines) {
    const float houses = lineFloat(lines, nf::urban::houses);
    const float roof = lineFloat(lines, nf::urban::roofArea);
    const auto roofList = monthlyList(lines, nf::urban::roofLosses);
    const float paved = lineFloat(lines, nf::urban::pavedArea);
    const auto pavedList = monthlyList(lines, nf::urban::pavedLosses);
    const float pervious = lineFloat(lines, nf::urban::perviousArea);
    const auto perviousList = monthlyList(lines, nf::urban::perviousLosses);
    node.roofArea = houses * roof * roofList[0];
    node.parameters[kRoofInitialLoss] = roofList[1];
    node.parameters[kRoofRunoffFraction] = roofList[2];
    node.parameters[kRoofRetention] = roofList[3];
    node.pavedArea = houses * paved * pavedList[0];
    node.parameters[kPavedInitialLoss] = pavedList[1];
    node.parameters[kPavedRunoffFraction] = pavedList[2];
    node.parameters[kPavedRetention] = pavedList[3];
    node.perviousArea = houses * pervious;
    node.parameters[kPerviousInitialLoss] = perviousList[0];
    node.parameters[kPerviousRunoffFraction] = perviousList[1];
    node.parameters[kPerviousRetention] = perviousList[2];
    return {nodeFileFactor(lines, nf::urban::houses, houses), nodeFileFactor(lines, nf::urban::roofArea, roof),
            nodeFileFactor(lines, nf::urban::pavedArea, paved), nodeFileFactor(lines, nf::urban::perviousArea, pervious)};
}

// An urban set of catch.txt replaces the model type, the loss values and the surfaces; the
// houses stay the node's.
UrbanAreaFactors readSetSurfaces(CatchmentNode& node, CatchSetReader& sets, const UrbanAreaFactor& houseFactor) {
    const std::int64_t setLine = static_cast<std::int64_t>(nf::catchset::kFirstUrbanSetLine) - 1 + node.parameterSet;
    const CatchSet& set = sets.set(setLine, CatchSetLayout::UrbanSurfaces);
    RequireRunnableSet(set, CatchSetLayout::UrbanSurfaces, static_cast<std::size_t>(setLine));
    const std::array<float, 15>& q = set.Parameters;
    const float houses = houseFactor.value;
    node.RunoffModelType = set.ModelType;
    node.roofArea = houses * q[0] * q[1];
    node.parameters[kRoofInitialLoss] = q[2];
    node.parameters[kRoofRunoffFraction] = q[3];
    node.parameters[kRoofRetention] = q[4];
    node.pavedArea = houses * q[5] * q[6];
    node.parameters[kPavedInitialLoss] = q[7];
    node.parameters[kPavedRunoffFraction] = q[8];
    node.parameters[kPavedRetention] = q[9];
    node.perviousArea = houses * q[10];
    node.parameters[kPerviousInitialLoss] = q[11];
    node.parameters[kPerviousRunoffFraction] = q[12];
    node.parameters[kPerviousRetention] = q[13];
    const auto line = static_cast<std::size_t>(setLine);
    return {houseFactor, urbanSetFactor(sets, line, 0, q[0]), urbanSetFactor(sets, line, 5, q[5]),
            urbanSetFactor(sets, line, 10, q[10])};
}

}  // namespace

void ReadUrbanCatchment(CatchmentNode& node, const TextLines& lines, const std::string& projectFolder,
                        const std::string& fileName, std::int32_t count, std::int32_t stepsPerDay, StationTables& stations,
                        CatchSetReader* catchSets) {
    // Read even when the node uses its own lines, so a missing catch.txt ends the reading.
    CatchSetsOfReader ownSets;
    CatchSetReader& sets = ownSets.given(catchSets, projectFolder);
    startRecord(node, count);

    readCommonLines(node, lines, "urban", kUrbanCatchment);
    readRainAndCodes(node, lines);
    node.drainTo = StrictLineInteger(lines, nf::head::drainTo);
    node.RunoffModelType = StrictLineInteger(lines, nf::urban::runoffModel);
    node.parameterSet = StrictLineInteger(lines, nf::urban::urbanSet);
    UrbanAreaFactors surfaces = readOwnSurfaces(node, lines);

    const auto salinity = monthlyList(lines, nf::urban::salinity);
    node.salinityMethod = nf::WholeReadingOf(nf::urban::salinityDomain[0], salinity[0]);
    node.salinityA = salinity[1];
    node.salinityB = salinity[2];
    node.salinityC = salinity[3];
    readRouting(node, lines, fileName);
    checkRoutingTable(node, lines, readFevaLine(node, lines, projectFolder));
    node.constantSalinity = lineFloat(lines, nf::urban::constantSalinity);
    node.qualityCode = lineFloat(lines, nf::urban::qualityCode);
    node.stepsPerDay = stepsPerDay;
    node.zone = 0;
    node.secondNode = kNoNode;

    // The node's area is that of the surfaces that run, so that its depths and coefficient
    // are those of the water it hands on.
    if (node.parameterSet > 0) surfaces = readSetSurfaces(node, sets, surfaces[0]);
    node.area = urbanArea(surfaces);
    checkUrbanArea(node, fileName, surfaces);
    node.saltFactor = kUrbanSaltFactor;
    node.evapMultiplier = 1.0f;
    registerStations(node, stations, true);
}

void ReadRuralCatchment(CatchmentNode& node, const TextLines& lines, const std::string& projectFolder,
                        const std::string& fileName, std::int32_t count, std::int32_t stepsPerDay, StationTables& stations) {
    ReadRuralCatchment(node, lines, projectFolder, fileName, count, stepsPerDay, stations, nullptr);
}

void ReadUrbanCatchment(CatchmentNode& node, const TextLines& lines, const std::string& projectFolder,
                        const std::string& fileName, std::int32_t count, std::int32_t stepsPerDay, StationTables& stations) {
    ReadUrbanCatchment(node, lines, projectFolder, fileName, count, stepsPerDay, stations, nullptr);
}

void ReadTextInflow(CatchmentNode& node, const TextLines& lines, const std::string& fileName, std::int32_t count,
                    std::int32_t stepsPerDay, StationTables& stations) {
    startRecord(node, count);

    readCommonLines(node, lines, "textinflow", kTextInflow);
    node.zone = StrictLineInteger(lines, nf::head::zone);
    readRainAndCodes(node, lines);
    node.drainTo = StrictLineInteger(lines, nf::head::drainTo);
    node.secondNode = StrictLineInteger(lines, nf::inflow::secondNode);
    node.RunoffModelType = StrictLineInteger(lines, nf::inflow::inflowModel);
    node.salinityMethod =
        nf::WholeReadingOf(nf::inflow::salinityMethodDomain[0], lineFloat(lines, nf::inflow::salinityMethod));
    node.constantInflow = HeldToFieldBound(lineFloat(lines, nf::inflow::constantInflow), fileName,
                                           nf::inflow::constantInflow);
    node.constantSalinity = lineFloat(lines, nf::inflow::constantSalinity);
    node.qualityCode = lineFloat(lines, nf::inflow::qualityCode);
    node.baseflowSalinity = lineFloat(lines, nf::inflow::baseflowSalinity);
    node.salinityA = lineFloat(lines, nf::inflow::salinityA);
    node.salinityB = lineFloat(lines, nf::inflow::salinityB);
    node.salinityC = lineFloat(lines, nf::inflow::salinityC);
    // The area the inflow stands for is in hectares, as a rural catchment's is; the depths of
    // the inflow's row and of the rows below it are its flow over this area.
    if (lines.size() <= nf::inflow::areaHa)
        throw hm::FileError(fileName + " has no " + hm::LineName(nf::inflow::areaHa) + " (the " +
                            std::string(nf::inflow::areaHa.holds) + ")");
    node.area = std::max(lineFloat(lines, nf::inflow::areaHa), kSmallestTextInflowArea) * kSquareMetresPerHectare;
    node.stepsPerDay = stepsPerDay;
    node.saltFactor = kUrbanSaltFactor;
    node.evapMultiplier = 1.0f;
    // No flow is read without a series or with a factor of (nearly) 0.
    registerStations(node, stations, !(node.rainFile == "none" || node.rainMultiplier < 0.00001f));
}

}  // namespace hm::engine
