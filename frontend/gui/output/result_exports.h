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
#include "frontend/core/user_file_guard.h"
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

// What an export does with a target the user chose: the one guard of the files a user names
// judges it (a file a project reads is refused, naming it and what reads it; an existing
// other file is replaced only when the user answers Yes), and the lines are saved whole (CRLF,
// a new file beside it renamed over it), so a replaced file stands whole until the export is
// complete. False when refused, declined or not written ("Cant save - <path>").
bool WriteExport(const std::filesystem::path& target, const std::vector<std::string>& lines,
                 const UserFileGuard& guard = {});

}  // namespace hm::fe
