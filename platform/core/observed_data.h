#pragma once
// Observed data as both programs read it: the head line of an observed-data file with its one
// table of unit words, the result series a run compares with observed data, and what is said
// of a node whose calibration no series takes up.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/text_lines.h"

namespace hm {

namespace nodefile {
struct KindLayout;
}

// What a unit word measures.
enum class ObservedUnitClass { None, WaterVolume, WaterFlow, Energy, Salinity, Depth };

struct ObservedUnit {
    ObservedUnitClass cls = ObservedUnitClass::None;
    float factor = 1.0f;    // an observed value divided by it is in base units
    std::string_view line;  // acalibrate.csv's unit line; empty: the volume line of the observed kind
};

// A row of the unit table: the words that name the unit, then the unit.
struct ObservedUnitRow {
    std::span<const std::string_view> words;
    ObservedUnit unit;
};
std::span<const ObservedUnitRow> ObservedUnitRows();

// The unit a word names, compared without regard to letter case; none for a word the table
// does not hold.
std::optional<ObservedUnit> ObservedUnitOf(std::string_view word);
// The first word of every unit, joined by ", ": the units a message offers.
std::string ObservedUnitWordsText();
// The unit line acalibrate.csv gets: the unit's own, or for a volume that of the observed kind
// (a flow passing or a volume held); empty where none is written.
std::string_view ObservedUnitLine(const ObservedUnit& unit, std::int32_t observedKind);

// The first line of an observed-data file, cut at ",", ";" and ":" ("/" stays inside a word,
// so "ML/day" is one word).
struct ObservedHeadWords {
    bool isHeadLine = false;  // its first field begins with "*" or "#"
    std::string step;         // the second field without its end blanks; empty where there is none
    std::string unit;         // the third field without its end blanks; "kL" where there is none
    // The head is its first field alone: no step field ("daily" is taken) and no unit field.
    bool noStepField = false;
};
ObservedHeadWords ReadObservedHead(std::string_view line);
// Said once of a head line without a step and a unit field (`fileLine`, "flowexp.flo line 1"),
// read as daily flows in kL a day; none for any other head.
std::optional<std::string> ObservedHeadAssumedText(std::string_view headLine, std::string_view fileLine);

// The records a day of a head line's step word, compared without regard to letter case: 0
// monthly, 1 daily, 12 two-hourly, 24 hourly; none for a word of no step.
std::optional<std::int32_t> ObservedRecordsPerDay(std::string_view step);
// The first word of every step a run compares day by day, joined by ", ": the steps a message
// offers.
std::string ObservedStepWordsText();

// Said of an observed file whose head line (`fileLine`, "gauge.flo line 1") gives a monthly
// step: a run compares day by day.
std::string MonthlyObservedText(std::string_view fileLine);

// Why an observed file whose first line is `headLine` cannot be compared, named as
// `fileLine` ("gauge.flo line 1"), its words quoted as written: no head line, a unit the table
// does not hold, a step word of no step and a monthly step; none for a head line a run
// compares.
std::optional<std::string> ObservedHeadRefusal(std::string_view headLine, std::string_view fileLine);

// The observed kinds of line 17 a unit's class gives: `assumed` is the first reading (flow
// passing, power used/generated), the other the second (volume in storage, battery storage);
// 0 for a class that names no kind.
std::int32_t ObservedSeriesKind(ObservedUnitClass cls, bool assumed);

// Why a node of the layout's kind cannot compare observed kind `observedKind` with the file
// whose head line (`headLine`, a head ObservedHeadRefusal takes) is named `fileLine`: a kind
// its unit's class does not give ("gives ppm, which measures salinity, and observed kind 1
// compares flow"), or
// one the node has no modelled value for ("gives ppm, and a catchment has no salinity"); none
// where the node compares it, and for a kind that sets no calibration.
std::optional<std::string> ObservedKindRefusal(const nodefile::KindLayout& layout, std::string_view headLine,
                                               std::int32_t observedKind, std::string_view fileLine);

// What a node of the layout's kind has no modelled value for among the observed-data kinds
// ("a catchment has no salinity"): its calibration's modelled column would be 0. None where
// the kind holds it, where the kind compares nothing at all, and for a kind that names no
// quantity (0, 5 and any other number).
std::optional<std::string> NameObservedKindWithoutValue(const nodefile::KindLayout& layout, std::int32_t observedKind);

// Whether line 13 names its observed file with a folder: from the root or with a drive letter.
bool NamesObservedFolder(std::string_view path);

// The places the observed file line 13 names is looked for, in the order FindObservedFile
// tries them: a name with a folder (a drive letter, or from the root) as written, then its
// file name in the project folder where that is another place; a name without a folder (a
// relative one) from the program folder. None for an empty name.
std::vector<std::filesystem::path> ObservedFilePlaces(std::string_view projectFolder,
                                                      const std::filesystem::path& programFolder,
                                                      const std::string& path);

// "looked for: <place>, <place>": every place of ObservedFilePlaces, for the messages of both
// programs that say an observed file is not found.
std::string ObservedPlacesText(std::string_view projectFolder, const std::filesystem::path& programFolder,
                               const std::string& path);

// The observed file line 13 names, as both programs find it: the first of its places
// (ObservedFilePlaces) that holds a regular file, matched without regard to letter case
// (locate). None where no place holds one.
std::optional<std::filesystem::path> FindObservedFile(std::string_view projectFolder,
                                                      const std::filesystem::path& programFolder,
                                                      const std::string& path);

// The result series a run writes, as a series line of projectmeta.txt lists them.
struct SeriesEntry {
    std::int32_t Node = 0;
    std::int32_t Item = 0;
};

struct OutputSeriesList {
    // As read (a count of 0 or less is kept as read), else the number of entries kept.
    std::int32_t Count = 0;
    std::vector<SeriesEntry> Entries;
    // The entries the count reaches beyond the 30 a run holds; they are not written.
    std::vector<SeriesEntry> Beyond;
};

// The most result series a run holds.
inline constexpr std::size_t kMostSeries = 30;

// Reads an output series list line: a count and up to 30 codes (node x 100 + item); the
// entries the count reaches beyond 30 are kept apart (Beyond). Entries left empty read as
// node 0, item 0. Throws hm::ConversionError on a field that is not a whole number, the
// empty count included.
OutputSeriesList ParseOutputSeriesLine(std::string_view line);

// The projectmeta.txt line (counted from 0) whose series a run writes, by the preset selector:
// preset 1 to 5, any other number preset 1.
std::size_t RunSeriesLine(std::int32_t presetSelector);

// Whether the list holds node `node`'s observed data series.
bool HoldsObservedSeries(const OutputSeriesList& list, std::int32_t node);


// Why a second node's calibration is refused where `holderFile` holds the project's (its
// series `seriesCode` first on `seriesLine`, "projectmeta.txt line 17"): a run compares one node.
std::string SecondCalibrationText(std::string_view holderFile, std::int32_t seriesCode, std::string_view seriesLine);
// The same for node `holderNode` of `features` (features.txt: its file, or "node N" where the
// list has no such line) and projectmeta.txt line `seriesLine` (counted from 0).
std::string SecondCalibrationText(const TextLines& features, std::int32_t holderNode, std::size_t seriesLine);

// Why node `node`'s calibration may not be set or its observed data listed, by the run's own
// rule of the one node it compares: the first observed-data series of `entries` whose node's
// observed file is found (`observedFileFound`) holds the calibration (SecondCalibrationText).
// A series of another node whose page sets no observed file that is found, standing before the
// node's own (or with none of its own), blocks it too, and is named with where to take it off
// ("ct_rural's series 439 is still on projectmeta.txt line 17 - take "Observed data" off
// ct_rural in Output Options"). None where the node may hold the calibration.
std::optional<std::string> SecondCalibrationRefusal(const std::vector<SeriesEntry>& entries, std::int32_t node,
                                                    const TextLines& features, std::size_t seriesLine,
                                                    const std::function<bool(std::int32_t)>& observedFileFound);
// The node whose observed file is found in the project folder `projectFolder` (its node file
// of `features`, line 13, looked for where the run looks).
bool NodeObservedFileFound(const TextLines& features, std::int32_t node, const std::filesystem::path& projectFolder,
                           const std::filesystem::path& programFolder);

// Whether an observed kind of line 18 sets a calibration (1 to 7; 0 is none).
inline bool ObservedKindCalibrates(std::int32_t observedKind) { return observedKind >= 1 && observedKind <= 7; }

// Said of a node whose calibration file and observed kind are set while no result series
// holds its observed data: the run compares nothing.
std::string CalibrationWithoutSeriesText(std::string_view nodeFile);

// Said of a node whose observed data a run's series holds (or whose page set its calibration)
// while its observed kind is none: the run compares nothing.
std::string CalibrationWithoutKindText(std::string_view nodeFile);

}  // namespace hm
