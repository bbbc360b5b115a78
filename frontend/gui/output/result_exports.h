#pragma once
// Exports of the engine's result files: a table in display units as a .csv file, and one
// daily column as a .flo flow file. The text is built whole from the source's lines first,
// then written to a temporary file beside the target and renamed over it, so a refused or
// failed export never leaves an empty or partial file.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "frontend/core/display_units.h"
#include "platform/core/text_lines.h"

namespace hm::fe {

// The .csv export of a daily, monthly or annual result file: the file mark (daily and
// annual exports only), the names row, a units row of display unit names, then one row per
// data row with every value times its display factor in ",%0.4f". A row without a field for
// a series leaves its cell empty. A source without its five head lines raises hm::FileError.
std::vector<std::string> CsvExportLines(const hm::TextLines& source, bool withFileMark,
                                        const std::array<UnitTexts, kUnitQuantityCount>& unitTexts);

// The .flo export of daily column `column` (a grid column, 2 or more): the heading
// "*calibrate daily <heading> code", then per data row the date with "-" turned into ",",
// the value in display units and ",2". A row that ends before the column is skipped. A
// column past the file's column count, or a source without its head, gives nothing.
std::optional<std::vector<std::string>> FloExportLines(const hm::TextLines& source, int column,
                                                       const std::string& heading,
                                                       const std::array<UnitTexts, kUnitQuantityCount>& unitTexts);

// The .flo value of v: "%0.4f" up to 0.1, "%0.3f" up to 5.0, then "%0.2f".
std::string FloValueText(double value);

// The question an export asks before it replaces an existing file.
std::string ExportReplaceQuestion(const std::filesystem::path& target);

// The files of a project's runs that an export never writes over: the project folder (whose
// result files and their numbered and set copies, acalibrate.csv, asetup.csv, the summaries,
// projectmeta.txt and the project's shared files are the runs'), and the node files with every
// series or observed file a node names, each with what reads it.
struct RunFilePlaces {
    std::filesystem::path projectFolder;
    std::vector<std::pair<std::filesystem::path, std::string>> named;
};
// The places of a project whose node files features.txt lists (its lines after the count); a
// node's rain and evaporation files are looked for where the run looks (the project folder and
// its raindata folder), its observed file where the calibration looks.
RunFilePlaces RunFilePlacesOf(const std::filesystem::path& projectFolder, const std::filesystem::path& programFolder,
                              const hm::TextLines& features);
// What reads `target` among a project's run files ("this run's monthly results, which the
// Monthly table reads"); none for a file of no run.
std::optional<std::string> RunFileRole(const RunFilePlaces& places, const std::filesystem::path& target);

// What an export does with a target the user chose: an existing file is replaced only when the
// user answers Yes to ExportReplaceQuestion (No keeps it and writes nothing); the lines are
// saved whole (CRLF, temporary file and rename), so a replaced file stands whole until the
// export is complete. False when declined or not written ("Cant save - <path>").
// A file of the project's runs (RunFileRole) is refused, naming it and what reads it, and
// nothing is written.
bool WriteExport(const std::filesystem::path& target, const std::vector<std::string>& lines,
                 const RunFilePlaces* runFiles = nullptr);

}  // namespace hm::fe
