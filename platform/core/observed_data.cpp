/*
 * Reads the head line of an observed-data file, judges whether a node can compare what the file
 * holds, finds the file on disk and works out whose calibration a run would use. Unit and step
 * words are looked up in two tables without regard to case, and the refusal texts draw their word
 * lists from the same tables. The refusal functions return nothing when there is no objection,
 * otherwise the sentence to show. Result series are coded as node times 100 plus item, and their
 * order on the line decides which observed file is compared.
 */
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

// Each number is how many of the row's unit make one base unit (kL, mg/L, metre, kWh): 2500 kL is
// 2.5 ML, and 600 mg/L is 1000 EC. As case is ignored, only the "/d" or "/day" ending tells a flow
// from a volume. The first word of a row's list is the one shown in messages.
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

// The step words, by the records a day they give.
constexpr std::string_view kMonthlyWords[]{"month", "monthly", "mth"};
constexpr std::string_view kDailyWords[]{"daily", "day"};
constexpr std::string_view kTwoHourWords[]{"2hour", "twohour", "2hr"};
constexpr std::string_view kHourWords[]{"hourly", "hour", "1hour", "onehour", "1hr", "hr"};

struct StepRow {
    std::span<const std::string_view> words;
    std::int32_t records;  // 0 monthly
};
// The count is 24 over the step in hours, so a two-hour step gives 12. The 0 of a month is a mark,
// to be tested before the number is used as a count.
constexpr StepRow kStepRows[]{{kMonthlyWords, 0}, {kDailyWords, 1}, {kTwoHourWords, 12}, {kHourWords, 24}};

// The sizes are compared first because std::equal reads as many characters of b as a has. The
// casts keep tolower defined for bytes above 127.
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

// A file in ML gives the kL/d line under observed kind 1 and the kL line under kind 2; with
// another kind a volume unit gives an empty line.
std::string_view ObservedUnitLine(const ObservedUnit& unit, std::int32_t observedKind) {
    if (!unit.line.empty()) return unit.line;
    return observedKind == 1 ? kFlowLine : observedKind == 2 ? kVolumeLine : std::string_view();
}

// Splits the head into marker, step and unit: *gauge,daily,ML/day gives step daily and unit
// ML/day, and with no third field the unit is kL. The words are not checked here;
// ObservedHeadRefusal judges them. Test isHeadLine before using them.
ObservedHeadWords ReadObservedHead(std::string_view line) {
    ObservedHeadWords head;
    const std::vector<LineField> fields =
        FieldsOfLine(TrimBlanks(line), TrailingSeparator::ClosesTheLine, kHeadSeparators);
    const std::string_view marker = fields.empty() ? std::string_view() : fields[0].trimmed();
    if (marker.empty() || (marker[0] != '*' && marker[0] != '#')) return head;
    head.isHeadLine = true;
    // A head of one field (the flow export's "*calibrate daily 194072.8 code", whose words are
    // parted by blanks) gives no step and no unit: daily flows in kL a day.
    if (fields.size() == 1) {
        head.step = "daily";
        head.noStepField = true;
    }
    if (fields.size() > 1) head.step = fields[1].trimmed();
    head.unit = fields.size() > 2 ? std::string(fields[2].trimmed()) : std::string("kL");
    return head;
}

std::optional<std::string> ObservedHeadAssumedText(std::string_view headLine, std::string_view fileLine) {
    if (!ReadObservedHead(headLine).noStepField) return std::nullopt;
    return std::string(fileLine) + " has no time step or unit field: read as daily flows in kL a day";
}

std::optional<std::int32_t> ObservedRecordsPerDay(std::string_view step) {
    for (const StepRow& row : kStepRows)
        for (std::string_view w : row.words)
            if (equalsNoCase(step, w)) return row.records;
    return std::nullopt;
}

std::string ObservedStepWordsText() {
    std::string text;
    for (const StepRow& row : kStepRows) {
        // Monthly is left out of the words offered because ObservedHeadRefusal turns it down as
        // well. The text comes out as daily, 2hour, hourly.
        if (row.records == 0) continue;
        if (!text.empty()) text += ", ";
        text += row.words.front();
    }
    return text;
}

std::string MonthlyObservedText(std::string_view fileLine) {
    return std::string(fileLine) + ": a monthly file cannot be compared day by day";
}

// Tests the mark, the unit, the step and the monthly case in that order and reports the first that
// fails. Monthly has a sentence of its own because the word is known, yet gives no daily records
// to compare.
std::optional<std::string> ObservedHeadRefusal(std::string_view headLine, std::string_view fileLine) {
    const ObservedHeadWords head = ReadObservedHead(headLine);
    if (!head.isHeadLine)
        return std::string(fileLine) +
               " is no head line: it begins with * or # and gives the time step and the unit (*gauge,daily,ML/day)";
    if (!ObservedUnitOf(head.unit))
        return std::string(fileLine) + " gives the unit '" + head.unit +
               "', which is no unit of observed data (" + ObservedUnitWordsText() + ")";
    const std::optional<std::int32_t> records = ObservedRecordsPerDay(head.step);
    if (!records)
        return std::string(fileLine) + " gives the time step '" + head.step +
               "', which is no time step of observed data (" + ObservedStepWordsText() + ")";
    if (*records == 0) return MonthlyObservedText(fileLine);
    return std::nullopt;
}

// A water or energy unit can stand for two observed kinds, and assumed chooses between them: 1 or
// 2 for water, 6 or 7 for energy. Volume and flow units share the water pair. Salinity and depth
// give the same kind either way, by which ObservedKindRefusal knows there is one name to list.
std::int32_t ObservedSeriesKind(ObservedUnitClass cls, bool assumed) {
    switch (cls) {
        case C::WaterVolume:
        case C::WaterFlow: return assumed ? 1 : 2;
        case C::Energy: return assumed ? 6 : 7;
        case C::Salinity: return 4;
        case C::Depth: return 3;
        case C::None: break;
    }
    return 0;
}

// Sets the node's observed kind against what the file's unit can measure, then against what the
// node has. A file in ML/day allows kinds 1 and 2, so kind 4 is refused at the first step. A kind
// without a name is not judged here.
std::optional<std::string> ObservedKindRefusal(const nodefile::KindLayout& layout, std::string_view headLine,
                                               std::int32_t observedKind, std::string_view fileLine) {
    using nodefile::head::ObservedKindName;
    if (ObservedKindName(observedKind).empty()) return std::nullopt;
    const ObservedHeadWords head = ReadObservedHead(headLine);
    const std::optional<ObservedUnit> unit = ObservedUnitOf(head.unit);
    const std::string gives = std::string(fileLine) + " gives " + head.unit;
    const ObservedUnitClass cls = unit ? unit->cls : C::None;
    const std::int32_t first = ObservedSeriesKind(cls, true), second = ObservedSeriesKind(cls, false);
    if (observedKind != first && observedKind != second) {
        std::string series(ObservedKindName(first));
        if (second != first) series += " or " + std::string(ObservedKindName(second));
        return gives + ", which measures " + series + ", and observed kind " + std::to_string(observedKind) +
               " compares " + std::string(ObservedKindName(observedKind));
    }
    // A kind the node takes without comparing it (a junction's flow) is stored and run, not refused.
    if (layout.compared.takesUncompared(observedKind)) return std::nullopt;
    if (const std::optional<std::string> without = NameObservedKindWithoutValue(layout, observedKind))
        return gives + ", and " + *without;
    return std::nullopt;
}

// A wetland's layout lists kinds 1, 2 and 4, so a named kind 3 gives "a wetland has no" and that
// name. Nothing is also returned when the layout names no node or the kind has no name, so it does
// not prove that the node has the quantity.
std::optional<std::string> NameObservedKindWithoutValue(const nodefile::KindLayout& layout, std::int32_t observedKind) {
    if (layout.compared.node.empty()) return std::nullopt;
    const std::string_view quantity = nodefile::head::ObservedKindName(observedKind);
    const auto& compared = layout.compared.kinds;
    if (quantity.empty() || std::find(compared.begin(), compared.end(), observedKind) != compared.end())
        return std::nullopt;
    return std::string(layout.compared.node) + " has no " + std::string(quantity);
}

std::string ObservedPlacesText(std::string_view projectFolder, const std::filesystem::path& programFolder,
                               const std::string& path) {
    std::string places;
    for (const std::filesystem::path& place : ObservedFilePlaces(projectFolder, programFolder, path))
        places += (places.empty() ? "" : ", ") + place.string();
    return "looked for: " + places;
}

bool NamesObservedFolder(std::string_view path) {
    return isDriveLetterPath(path) || (!path.empty() && (path[0] == '/' || path[0] == '\\'));
}

std::vector<std::filesystem::path> ObservedFilePlaces(std::string_view projectFolder,
                                                      const std::filesystem::path& programFolder,
                                                      const std::string& path) {
    if (path.empty()) return {};
    // On POSIX systems filename() splits at forward slashes alone, so the path is turned first;
    // C:\data\flow.txt then gives flow.txt to look for in the project folder.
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
        // The first place with a regular file wins, and a folder of that name is passed over. With
        // the error_code form a failed check counts as not found instead of throwing.
        if (std::optional<std::filesystem::path> found = locate(place); found && std::filesystem::is_regular_file(*found, ec))
            return found;
    }
    return std::nullopt;
}

// The first field is the count and each later one a series code: 2,1203,504 gives node 12 item 3
// and node 5 item 4. A count or entry that is no whole number makes strToInt throw
// ConversionError, though an empty entry is allowed and keeps its place. On return Entries is
// exactly as long as the count, cut to the run's limit, or empty for a count of 0 or less.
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
    // Needs the count as written, so it comes before the clamp below. With a count of 32 and 35
    // entries on the line, 5 went to Beyond and 2 stay; the min keeps the list from growing when
    // the count promises more than the line has.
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

// Looks at Entries alone: an entry in Beyond is past what a run holds and does not count.
bool HoldsObservedSeries(const OutputSeriesList& list, std::int32_t node) {
    return std::any_of(list.Entries.begin(), list.Entries.end(),
                       [node](const SeriesEntry& e) { return e.Node == node && e.Item == item::observedData; });
}

std::string SecondCalibrationText(std::string_view holderFile, std::int32_t seriesCode, std::string_view seriesLine) {
    const std::string_view stem = holderFile.substr(0, holderFile.rfind('.'));
    return std::string(holderFile) + " holds this project's calibration (its series " + std::to_string(seriesCode) +
           " comes first on " + std::string(seriesLine) + "): a run compares one node - turn " + std::string(stem) +
           "'s calibration off first";
}

namespace {
std::string nodeFileOf(const TextLines& features, std::int32_t node) {
    return node >= 1 && static_cast<std::size_t>(node) < features.size()
               ? std::string(TrimBlanks(features.at(static_cast<std::size_t>(node))))
               : "node " + std::to_string(node);
}
}  // namespace

std::string SecondCalibrationText(const TextLines& features, std::int32_t holderNode, std::size_t seriesLine) {
    const std::string holderFile = nodeFileOf(features, holderNode);
    return SecondCalibrationText(holderFile, holderNode * 100 + item::observedData, FileLine("projectmeta.txt", seriesLine));
}

// Walks the entries in line order to see whether another node's observed data stands in the way of
// this node's. A node whose file is found is refused as a second calibration, unless this node's
// own series came earlier and its file is found too. Failing that, a series with no file ahead of
// the node's own is refused as stale.
std::optional<std::string> SecondCalibrationRefusal(const std::vector<SeriesEntry>& entries, std::int32_t node,
                                                    const TextLines& features, std::size_t seriesLine,
                                                    const std::function<bool(std::int32_t)>& observedFileFound) {
    std::optional<std::int32_t> stale;
    bool ownSeen = false;
    for (const SeriesEntry& e : entries) {
        if (e.Item != item::observedData) continue;
        if (e.Node == node) {
            ownSeen = true;
            continue;
        }
        if (observedFileFound(e.Node)) {
            // The run compares the first series whose file it finds: the node's own comes
            // first only where it stands before this one and its file is found too.
            if (ownSeen && observedFileFound(node)) return std::nullopt;
            return SecondCalibrationText(features, e.Node, seriesLine);
        }
        // The walk goes on after noting a stale series, because a later node whose file is found
        // gives the other refusal. If node 5's file is missing and the entries are for 5, then 12,
        // checking node 12 names node 5.
        if (!ownSeen && !stale) stale = e.Node;
    }
    if (!stale) return std::nullopt;
    const std::string file = nodeFileOf(features, *stale);
    const std::string stem = file.substr(0, file.rfind('.'));
    return stem + "'s series " + std::to_string(*stale * 100 + item::observedData) + " is still on " +
           FileLine("projectmeta.txt", seriesLine) + " - take \"Observed data\" off " + stem + " in Output Options";
}

// Follows the chain from node number to node file, to the name on its calibration line, to that
// file on disk; a break at any step gives false. The range test comes first, since nodeFileOf
// would answer an outside number with message text that would then be opened as a file.
bool NodeObservedFileFound(const TextLines& features, std::int32_t node, const std::filesystem::path& projectFolder,
                           const std::filesystem::path& programFolder) {
    if (node < 1 || static_cast<std::size_t>(node) >= features.size()) return false;
    TextLines lines;
    if (!lines.load(projectFolder / nodeFileOf(features, node))) return false;
    if (lines.size() <= nodefile::head::calibrationFile.index) return false;
    const std::string named(TrimBlanks(lines.at(nodefile::head::calibrationFile.index)));
    std::string lowered = named;
    for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (named.empty() || lowered == "none") return false;
    return FindObservedFile(projectFolder.string(), programFolder, named).has_value();
}

// Gives its sentence without testing anything: the caller must already know that no entry holds
// the node's observed data, the question HoldsObservedSeries answers.
std::string CalibrationWithoutSeriesText(std::string_view nodeFile) {
    return FileLine(nodeFile, nodefile::head::dataFileFlags) +
           ": a calibration is set, but no result series holds the node's observed data - none is run (add it in "
           "the layout window's Output Options: the node, \"Observed data\")";
}

std::string CalibrationWithoutKindText(std::string_view nodeFile) {
    return FileLine(nodeFile, nodefile::head::dataFileFlags) + ": a calibration is set with no observed kind - none is run";
}

}  // namespace hm
