#include "platform/core/observed_data.h"

#include <algorithm>
#include <cctype>

#include "platform/core/line_names.h"
#include "platform/core/node_layout.h"
#include "platform/core/numbers.h"
#include "platform/core/paths.h"
#include "platform/core/result_items.h"
#include "platform/core/project_files.h"
#include "platform/core/text_fields.h"

namespace hm {
namespace {

using C = ObservedUnitClass;

// The unit words, by unit. A volume's unit line follows the observed kind (a flow passing or
// a volume held); every other unit has its own.
constexpr std::string_view kKilolitres[]{"kl", "kilolitres"};
constexpr std::string_view kKilolitresPerDay[]{"kl/d", "kl/day"};
constexpr std::string_view kMegalitres[]{"Ml", "megalitres"};
constexpr std::string_view kMegalitresPerDay[]{"ML/d", "ML/day"};
constexpr std::string_view kGigalitres[]{"Gl", "gigalitres"};
constexpr std::string_view kGigalitresPerDay[]{"GL/d", "GL/day"};
constexpr std::string_view kMilligramsPerLitre[]{"mg/l", "mgl", "ppm"};
constexpr std::string_view kConductivity[]{"EC"};
constexpr std::string_view kGrains[]{"grains"};
constexpr std::string_view kMetres[]{"m", "metres", "metre"};
constexpr std::string_view kKilowattHours[]{"kwhrs", "kwhr", "kwh", "kw", "kilowatt", "kilowatts"};
constexpr std::string_view kMegawattHours[]{"Mwhrs", "Mwhr", "Mwh", "Mw", "megawatt", "megawatts"};
constexpr std::string_view kGigawattHours[]{"Gwhrs", "Gwhr", "Gwh", "GMw", "gigawatt", "gigawatts"};
constexpr std::string_view kTerawattHours[]{"Twhrs", "Twhr", "Twh", "Tw", "terawatt", "terawatts"};

constexpr std::string_view kFlowLine = "kL/d,kL/d";
constexpr std::string_view kVolumeLine = "kL,kL";

const ObservedUnitRow kUnitRows[]{
    {kKilolitres, {C::WaterVolume, 1.0f, ""}},
    {kKilolitresPerDay, {C::WaterFlow, 1.0f, kFlowLine}},
    {kMegalitres, {C::WaterVolume, 0.001f, ""}},
    {kMegalitresPerDay, {C::WaterFlow, 0.001f, kFlowLine}},
    {kGigalitres, {C::WaterVolume, 1e-6f, ""}},
    {kGigalitresPerDay, {C::WaterFlow, 1e-6f, kFlowLine}},
    {kMilligramsPerLitre, {C::Salinity, 1.0f, "mg/L,mg/L"}},
    {kConductivity, {C::Salinity, 1.0f / 0.6f, "mg/L,mg/L"}},
    {kGrains, {C::Salinity, 1.0f / 17.0f, "mg/L,mg/L"}},
    {kMetres, {C::Depth, 1.0f, "metre,metre"}},
    {kKilowattHours, {C::Energy, 1.0f, "kwhr,kwhr"}},
    {kMegawattHours, {C::Energy, 0.001f, "kwhr,kwhr"}},
    {kGigawattHours, {C::Energy, 1e-6f, "kwhr,kwhr"}},
    {kTerawattHours, {C::Energy, 1e-9f, "kwhr,kwhr"}},
};

bool equalsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// A head line's fields are cut at these; "/" is part of a head's word.
constexpr std::string_view kHeadSeparators = ",;:";
// The entries of a series line are cut at these; "/" only closes a line.
constexpr std::string_view kSeriesSeparators = ",;:";

}  // namespace

std::span<const ObservedUnitRow> ObservedUnitRows() { return kUnitRows; }

std::optional<ObservedUnit> ObservedUnitOf(std::string_view word) {
    for (const ObservedUnitRow& row : kUnitRows)
        for (std::string_view w : row.words)
            if (equalsNoCase(word, w)) return row.unit;
    return std::nullopt;
}

std::string ObservedUnitWordsText() {
    std::string text;
    for (const ObservedUnitRow& row : kUnitRows) {
        if (!text.empty()) text += ", ";
        text += row.words.front();
    }
    return text;
}

std::string_view ObservedUnitLine(const ObservedUnit& unit, std::int32_t observedKind) {
    if (!unit.line.empty()) return unit.line;
    return observedKind == 1 ? kFlowLine : observedKind == 2 ? kVolumeLine : std::string_view();
}

ObservedHeadWords ReadObservedHead(std::string_view line) {
    ObservedHeadWords head;
    const std::vector<LineField> fields =
        FieldsOfLine(TrimBlanks(line), TrailingSeparator::ClosesTheLine, kHeadSeparators);
    const std::string_view marker = fields.empty() ? std::string_view() : fields[0].trimmed();
    if (marker.empty() || (marker[0] != '*' && marker[0] != '#')) return head;
    head.isHeadLine = true;
    if (fields.size() > 1) head.step = fields[1].trimmed();
    head.unit = fields.size() > 2 ? std::string(fields[2].trimmed()) : std::string("kL");
    return head;
}

std::optional<std::int32_t> ObservedRecordsPerDay(std::string_view step) {
    const auto isAnyOf = [step](std::initializer_list<std::string_view> words) {
        return std::any_of(words.begin(), words.end(), [step](std::string_view w) { return equalsNoCase(step, w); });
    };
    if (isAnyOf({"month", "monthly", "mth"})) return 0;
    if (isAnyOf({"daily", "day"})) return 1;
    if (isAnyOf({"2hour", "twohour", "2hr"})) return 12;
    if (isAnyOf({"hourly", "hour", "1hour", "onehour", "1hr", "hr"})) return 24;
    return std::nullopt;
}

std::string MonthlyObservedText(std::string_view fileLine) {
    return std::string(fileLine) + ": a monthly file cannot be compared day by day";
}

std::optional<std::string> ObservedHeadRefusal(std::string_view headLine, std::string_view fileLine) {
    const ObservedHeadWords head = ReadObservedHead(headLine);
    if (!head.isHeadLine)
        return std::string(fileLine) +
               " is no head line: it begins with * or # and gives the time step and the unit (*gauge,daily,ML/day)";
    if (!ObservedUnitOf(head.unit))
        return std::string(fileLine) + " gives the unit '" + head.unit +
               "', which is no unit of observed data (" + ObservedUnitWordsText() + ")";
    return std::nullopt;
}

std::optional<std::string> NameObservedKindWithoutValue(const nodefile::KindLayout& layout, std::int32_t observedKind) {
    const auto& names = nodefile::head::kObservedKindNames;
    if (layout.compared.node.empty() || observedKind < 0 || static_cast<std::size_t>(observedKind) >= std::size(names))
        return std::nullopt;
    const std::string_view quantity = names[static_cast<std::size_t>(observedKind)];
    const auto& compared = layout.compared.kinds;
    if (quantity.empty() || std::find(compared.begin(), compared.end(), observedKind) != compared.end())
        return std::nullopt;
    return std::string(layout.compared.node) + " has no " + std::string(quantity);
}

bool NamesObservedFolder(std::string_view path) {
    return isDriveLetterPath(path) || (!path.empty() && (path[0] == '/' || path[0] == '\\'));
}

std::vector<std::filesystem::path> ObservedFilePlaces(std::string_view projectFolder,
                                                      const std::filesystem::path& programFolder,
                                                      const std::string& path) {
    if (path.empty()) return {};
    const std::string slashed = toSlashes(path);
    if (!NamesObservedFolder(path)) return {programFolder / slashed};
    std::vector<std::filesystem::path> places{std::filesystem::path(slashed)};
    // A folder of another machine: the file by its name in the project folder.
    const std::string name = std::filesystem::path(slashed).filename().string();
    if (const std::filesystem::path there = joinPath(projectFolder, name); !name.empty() && there != places.front())
        places.push_back(there);
    return places;
}

std::optional<std::filesystem::path> FindObservedFile(std::string_view projectFolder,
                                                      const std::filesystem::path& programFolder,
                                                      const std::string& path) {
    for (const std::filesystem::path& place : ObservedFilePlaces(projectFolder, programFolder, path)) {
        std::error_code ec;
        if (std::optional<std::filesystem::path> found = locate(place); found && std::filesystem::is_regular_file(*found, ec))
            return found;
    }
    return std::nullopt;
}

OutputSeriesList ParseOutputSeriesLine(std::string_view line) {
    const std::string_view text = TrimBlanks(line);
    const std::vector<LineField> fields =
        FieldsOfLine(text, TrailingSeparator::AnySeparatorClosesTheLine, kSeriesSeparators);
    OutputSeriesList list;
    for (std::size_t field = 0; field < fields.size(); ++field) {
        const std::string_view f = fields[field].trimmed();
        if (field == 0) {
            list.Count = strToInt(f);
        } else {
            SeriesEntry e;
            if (!f.empty()) {
                const std::int32_t v = strToInt(f);
                e.Node = v / 100;
                e.Item = v % 100;
            }
            (field <= kMostSeries ? list.Entries : list.Beyond).push_back(e);
        }
    }
    // Entries beyond the count are not used; of those it reaches, a run holds 30.
    const std::size_t reached = list.Count > 0 ? static_cast<std::size_t>(list.Count) : 0;
    list.Beyond.resize(std::min(list.Beyond.size(), reached > kMostSeries ? reached - kMostSeries : 0));
    if (list.Count > static_cast<std::int32_t>(kMostSeries)) list.Count = static_cast<std::int32_t>(kMostSeries);
    const std::size_t used = list.Count > 0 ? static_cast<std::size_t>(list.Count) : 0;
    // Missing entries the count reaches read as empty.
    list.Entries.resize(used);
    return list;
}

std::size_t RunSeriesLine(std::int32_t presetSelector) {
    const bool preset = presetSelector >= 1 && presetSelector <= static_cast<std::int32_t>(projectmeta::kPresetCount);
    return projectmeta::kFirstPresetLine + (preset ? static_cast<std::size_t>(presetSelector) - 1 : 0);
}

bool HoldsObservedSeries(const OutputSeriesList& list, std::int32_t node) {
    return std::any_of(list.Entries.begin(), list.Entries.end(),
                       [node](const SeriesEntry& e) { return e.Node == node && e.Item == item::observedData; });
}

std::string CalibrationWithoutSeriesText(std::string_view nodeFile) {
    return FileLine(nodeFile, nodefile::head::dataFileFlags) +
           ": a calibration is set, but no result series holds the node's observed data - none is run";
}

std::string CalibrationWithoutKindText(std::string_view nodeFile) {
    return FileLine(nodeFile, nodefile::head::dataFileFlags) + ": a calibration is set with no observed kind - none is run";
}

}  // namespace hm
