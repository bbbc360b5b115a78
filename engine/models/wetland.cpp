// The wetland's node file, its volume-area table and its cost line.

#include "engine/models/wetland.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <limits>
#include <optional>
#include <string_view>

#include "engine/models/node_costs.h"
#include "engine/models/readers.h"
#include "platform/core/messages.h"
#include "platform/core/numbers.h"
#include "platform/core/paths.h"
#include "platform/core/text_lines.h"

namespace hm::engine {
namespace {

namespace fs = std::filesystem;

// Blanks (code 32 or less) removed at both ends, as the strict conversions are given them.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= 32) text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= 32) text.remove_suffix(1);
    return text;
}

std::int32_t wholeLine(const TextLines& lines, std::size_t line) { return hm::strToInt(trimmed(lines.at(line))); }

// A decimal line; a value beyond the float range is refused like any other bad text, so no
// infinity enters the balance.
float numberLine(const TextLines& lines, std::size_t line) {
    const std::string_view text = trimmed(lines.at(line));
    const double v = hm::strToFloat(text, true);
    constexpr double kLargest = static_cast<double>(std::numeric_limits<float>::max());
    if (v > kLargest || v < -kLargest)
        throw hm::ConversionError("'" + std::string(text) + "' is not a valid floating point value");
    return static_cast<float>(v);
}

bool sameWord(std::string_view text, std::string_view word) {
    text = trimmed(text);
    return std::equal(text.begin(), text.end(), word.begin(), word.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

// Twelve values of a line read without a leading value.
std::array<float, 12> monthlyValues(std::string_view line) {
    std::array<float, 12> v{};
    float lead = 0.0f;
    ParseMonthlyList(line, v, lead);
    return v;
}

// Twelve values of a line that starts with a leading value, each times that value.
std::array<float, 12> scaledMonthlyValues(std::string_view line) {
    std::array<float, 12> v{};
    float lead = 1.0f;
    ParseMonthlyList(line, v, lead);
    for (float& x : v) x *= lead;
    return v;
}

// The line of usedistribution.txt holding set n (1..10) of distribution kind k, or nothing
// for set 0 and for a set number outside 1..10.
std::optional<std::size_t> distributionLine(std::int32_t kind, std::int32_t set) {
    if (set < 1 || set > 10) return std::nullopt;
    return static_cast<std::size_t>(kind * 10 + set - 1);
}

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

// The FEVA file a path names: as written (relative to the current folder), found without
// regard to letter case; a Windows drive-letter path that does not exist here is looked for
// by its file name in the project folder.
std::optional<fs::path> findFevaFile(const std::string& path, const std::string& projectFolder) {
    if (path.empty()) return std::nullopt;
    const std::string slashed = hm::toSlashes(path);
    if (auto found = hm::locate(fs::path(slashed))) return found;
    if (hm::isDriveLetterPath(slashed)) return hm::locateIn(projectFolder, path);
    return std::nullopt;
}

}  // namespace

void InitWetlandNode(WetlandNode& node) {
    node.rainFile.clear();
    node.evapFile.clear();
    node.calibrationFile.clear();
}

void AnnualiseWetlandCosts(WetlandNode& node, const std::string& costLine) {
    node.dailyCost = 0.0f;
    node.costPerKl = 0.0f;
    node.energyMonthSet = 0;
    node.energyDaySet = 0;
    node.energyPerKl = 0.0f;
    node.dailyEnergy = 0.0f;
    CostValues v{};
    if (!ParseCostLine(costLine, "Storage - ", v)) {
        node.pricePerKl = 0.0f;
        node.priceVariationSet = 0;
        return;
    }
    node.dailyCost = DailyAssetCost(v, "Dam - ");
    node.pricePerKl = v[kCostSalePrice] < 0.000001f ? 0.0f : v[kCostSalePrice];
    node.priceVariationSet = CostSetNumber(v[kCostSaleSet]);
    if (v[kCostOperating] > 0.00001f) node.costPerKl = v[kCostOperating];
    if (v[kCostEnergyPerKL] > 0.00001f) node.energyPerKl = v[kCostEnergyPerKL];
    if (v[kCostDailyEnergy] > 0.00001f) node.dailyEnergy = v[kCostDailyEnergy];
    node.energyDaySet = CostSetNumber(v[kCostDailySet]);
    node.energyMonthSet = CostSetNumber(v[kCostMonthlySet]);
}

void ReadWetlandFeva(FevaTable& table, const std::string& path, const std::string& projectFolder) {
    TextLines lines;
    const auto file = findFevaFile(path, projectFolder);
    if (!file || !lines.load(*file)) {
        hm::showMessage("Can't find the FEVA file at location \n" + path);
        return;
    }
    const std::string header = lines.empty() ? std::string() : lines.at(0);
    if (header.find("*feva") == std::string::npos && header.find("*FEVA") == std::string::npos) {
        hm::showMessage("FEVA file does not have the correct header \n" + path);
        return;
    }
    table.secondFlow.fill(0.0f);
    // The fifth unit word names a flow but sets no factor: the second flow is never read.
    const FevaUnitFactors f = StoreFevaUnitFactors(lines.at(2));
    const std::array<float, 4> factor{f.releaseFlow, f.elevation, f.volume, f.surfaceArea};
    using Column = std::array<float, kFevaRows>;
    const std::array<Column*, 4> column{&table.releaseFlow, &table.elevation, &table.volume, &table.surfaceArea};

    std::int32_t rows = std::clamp(ParseInteger(lines.at(3)), 0, kFevaRows);
    // A file that ends before its announced rows holds only the rows it has.
    const std::size_t present = lines.size() > 4 ? lines.size() - 4 : 0;
    rows = std::min(rows, static_cast<std::int32_t>(std::min<std::size_t>(present, kFevaRows)));
    for (std::int32_t r = 0; r < rows; ++r) {
        const auto fields = SplitFevaFields(lines.at(4 + static_cast<std::size_t>(r)), ",;:/");
        const std::size_t used = std::min<std::size_t>(fields.size(), 4);
        for (std::size_t j = 0; j < used; ++j)
            (*column[j])[static_cast<std::size_t>(r)] = ParseNumber(fields[j]) * factor[j];
    }
    table.rowCount = rows;
}

void ReadWetlandNode(WetlandNode& node, const std::string& projectFolder, const std::string& fileName,
                     std::int32_t nodeNumber, std::int32_t& count, std::int32_t& stepsPerDay,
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
    node.formatYear = wholeLine(lines, 1);
    node.posX = numberLine(lines, 2);
    node.posY = numberLine(lines, 3);
    node.elevation = numberLine(lines, 4);
    if (sameWord(lines.at(5), "wetland")) node.outputSubtype = kWetlandOutputSubtype;
    node.iconCode = wholeLine(lines, 8);
    node.zone = wholeLine(lines, 9);
    node.rainFile = lines.at(10);
    node.evapFile = lines.at(11);
    node.calibrationFile = lines.at(12);
    const std::string fevaPath = lines.at(14);
    node.powerNode = wholeLine(lines, 15);
    node.hasPowerNode = node.powerNode < 9999;
    node.rainFactor = numberLine(lines, 16);
    std::array<std::int32_t, 12> codes{};
    ParseIntegerList(lines.at(17), codes);
    node.calibrationCode = codes[0];
    node.observedKind = codes[1];
    node.drainTo = wholeLine(lines, 18);
    node.line19Code = wholeLine(lines, 19);
    node.minVolume = numberLine(lines, 20);
    node.capacity = numberLine(lines, 22);
    const std::string costLine = lines.at(23);
    node.evapMonthFactor = monthlyValues(lines.at(24));
    node.supplyInLimit = scaledMonthlyValues(lines.at(25));
    node.supplyOutLimit = scaledMonthlyValues(lines.at(26));
    node.supplySequence = wholeLine(lines, 27);
    node.targetVolume = monthlyValues(lines.at(28));
    for (float& t : node.targetVolume) t = std::min(node.capacity * t, node.capacity);

    const std::array<float, 12> area = monthlyValues(lines.at(29));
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

    const std::array<float, 12> l32 = monthlyValues(lines.at(32));
    node.line32Code = truncated(l32[0], 0.0001f);
    std::copy(l32.begin() + 1, l32.begin() + 4, node.line32Values.begin());
    const std::array<float, 12> l33 = monthlyValues(lines.at(33));
    node.qualityDecayRate = l33[0];
    node.line33Values = {l33[1], l33[2]};
    node.line34Value = numberLine(lines, 34);
    node.mixingVolume = numberLine(lines, 35) * node.capacity / 100.0f;
    node.maxSupplySalinity = numberLine(lines, 40);
    node.maxSupplyQuality = numberLine(lines, 41);
    for (std::size_t i = 0; i < 3; ++i) node.line42To44[i] = numberLine(lines, 42 + i);
    node.initialVolume = std::min(numberLine(lines, 45), node.capacity);
    node.volume = node.initialVolume;
    node.initialSalinity = numberLine(lines, 46);
    node.line47Value = numberLine(lines, 47);
    node.line48Value = numberLine(lines, 48);
    node.initialQuality = numberLine(lines, 49);

    if (const auto line = distributionLine(0, node.extractionSet))
        node.extractionMonthFraction = monthlyValues(dist.at(*line));
    else
        node.extractionMonthFraction = {0.0849f, 0.0767f, 0.0849f, 0.0821f, 0.0849f, 0.0821f,
                                        0.0849f, 0.0849f, 0.0821f, 0.0849f, 0.0821f, 0.0849f};

    if (node.areaMethod == 2)
        ReadWetlandFeva(node.feva, fevaPath, projectFolder);
    else if (node.areaMethod == 0)
        buildPowerTable(node);

    node.stepsPerDay = stepsPerDay;
    AnnualiseWetlandCosts(node, costLine);

    if (const auto line = distributionLine(4, node.priceVariationSet))
        node.priceMonthFactor = monthlyValues(dist.at(*line));
    else
        node.priceMonthFactor.fill(1.0f);
    if (const auto line = distributionLine(3, node.energyMonthSet))
        node.energyMonthFactor = monthlyValues(dist.at(*line));
    else
        node.energyMonthFactor.fill(1.0f);
    if (const auto line = distributionLine(2, node.energyDaySet))
        ParseFloatList(dist.at(*line), node.energyHourFraction);
    else
        node.energyHourFraction.fill(0.0417f);

    node.parcelSize = node.capacity / 25.0f;
    node.parcels.assign(1, WetlandParcel{node.volume, node.initialSalinity, node.initialQuality, 1.0f, 0.0f, 1.0f});

    node.stationRain = true;
    node.evapFactor = 1.0f;
    node.gridCell = 0;
    node.rainStation = RegisterClimateStationFile(stations, node.rainFile);
    node.evapStation = RegisterEvapStation(stations, node.evapFile);
}

}  // namespace hm::engine
