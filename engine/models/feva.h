#pragma once
// FEVA tables: small text files, written by the user, that describe a store or a routing
// reach by rows of release flow, elevation, volume, surface area and a second flow. The
// first line must hold "*feva" or "*FEVA"; line 2 names a unit per column; line 3 holds the
// row count; the rows follow from line 4. Values are stored in kilolitres per hour (or per
// time step for a junction's flows), metres, kilolitres and square metres.
//
// A file that cannot be found or read throws FevaFileMissing: a node whose model uses the
// table cannot run without it, and the set-up names the node. A wrong header shows a message
// and leaves the table as it was; the run goes on. Conversion errors of the number readers (an empty row count, a field of
// blanks) are left to the caller, as for the node files.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/volume_area.h"
#include "platform/core/text_lines.h"

namespace hm::engine {

inline constexpr std::int32_t kFevaRows = 26;          // stores and wetlands
inline constexpr std::int32_t kJunctionFevaRows = 20;  // junctions keep at most 20 rows

struct FevaTable {
    std::int32_t rowCount = 0;
    std::array<float, kFevaRows> releaseFlow{};
    std::array<float, kFevaRows> elevation{};
    std::array<float, kFevaRows> volume{};
    std::array<float, kFevaRows> surfaceArea{};
    std::array<float, kFevaRows> secondFlow{};
};

// The factor by which each column's values are multiplied when stored.
struct FevaUnitFactors {
    float releaseFlow = 1.0f;
    float elevation = 1.0f;
    float volume = 1.0f;
    float surfaceArea = 1.0f;
    float secondFlow = 1.0f;
};

// The texts between the separators of a line. A line whose last character is not a
// separator is closed as if one followed it; so a line ending in a separator has no empty
// field after it, and an empty line has one empty field.
std::vector<std::string> SplitFevaFields(std::string_view line, std::string_view separators);

// Unit factors of line 2 for the stores' reader (flows to kilolitres per hour) and for the
// junctions' reader (flows to kilolitres an hour, as the routing calls take them). Words
// are compared without regard to case and are not trimmed; an unknown word gives 1.
FevaUnitFactors StoreFevaUnitFactors(std::string_view unitLine);
FevaUnitFactors JunctionFevaUnitFactors(std::string_view unitLine);

// Unit factors of line 2 for a catchment's reader: flows to kilolitres per hour, where a
// bare "kl" or "ml" is an hourly amount; areas in the junction's words.
FevaUnitFactors CatchmentFevaUnitFactors(std::string_view unitLine);

// The lines of a FEVA file (from 0): the header, the unit words, the row count, then the rows.
inline constexpr std::size_t kFevaHeaderLine = 0;
inline constexpr std::size_t kFevaUnitLine = 2;
inline constexpr std::size_t kFevaRowCountLine = 3;
inline constexpr std::size_t kFevaFirstRowLine = 4;

// A FEVA file that a node uses and that cannot be found or read, with the reason the system
// gives.
class FevaFileMissing : public hm::FileError {
public:
    FevaFileMissing(std::string path, std::string reason);
    const std::string& path() const { return path_; }
    const std::string& reason() const { return reason_; }

private:
    std::string path_;
    std::string reason_;
};

// The message of a FEVA file that cannot be found or read, naming it as the node file names it,
// the system's reason, the node and the node file's line.
std::string FevaFileMissingText(const std::string& path, const std::string& reason, std::int32_t node,
                                const std::string& nodeFile);

// Loads the FEVA file a node names into lines (found by hm::locateTableFile: a name without its
// folder in the project folder, then in the run folder) and checks its header. A file that
// cannot be found or read throws FevaFileMissing; a wrong header shows its message and gives
// false.
bool LoadFevaFile(TextLines& lines, const std::string& path, const std::string& projectFolder);

// Whether LoadFevaFile finds a file at path (without a message when it does not).
bool FevaFileFound(const std::string& path, const std::string& projectFolder);

// The reason the system gives for a FEVA file named `path` that cannot be opened.
std::string FevaOpenFailureReason(const std::string& path, const std::string& projectFolder);

// Reads `rows` rows (fewer when the file ends before them) from line 4 on into the first
// `columns` columns of the table, each value times its column's factor, and sets the row
// count. Fields are split at the given separators; fields past `columns` are not read.
void ReadFevaRows(FevaTable& table, const TextLines& lines, std::int32_t rows, const FevaUnitFactors& factors,
                  std::size_t columns, std::string_view separators);

// A store's or wetland's volume-area power function and its area, as the volume-area page
// judges them too (platform/core/volume_area.h).
using hm::AreaPowerFunction;
using hm::PowerFunctionArea;

// The power function's surface area at 0 kL (its base), at the capacity, at a break volume
// below it and at every volume of the table built from it up to the capacity must be 0 or
// more and within the bound of a surface area: otherwise throws hm::FileError naming the
// file, its volume-area line (`line`, from 0), the volume and the area. The table's rows
// above the capacity are held within 0 and the bound, without a message.
void RequireAreaWithinBound(const AreaPowerFunction& f, float capacity, FevaTable& table,
                            const std::string& fileName, std::size_t line);

// The same of a table read from the FEVA file at `path`: a row up to the capacity whose area
// is below 0 or beyond the bound throws hm::FileError naming the file, the row's line (from
// 0), the volume and the area; the rows above the capacity are held.
void RequireFevaAreasWithinBound(FevaTable& table, float capacity, const std::string& path);

// A table read from a FEVA file must have at least 2 rows to interpolate between: fewer
// throw hm::FileError naming the file and its row-count line.
void RequireFevaRows(const FevaTable& table, const std::string& path);

// Reads the file at path into the table, with all five columns and up to 26 rows. The path
// is taken as written; a Windows drive-letter path that does not exist here is looked for
// by its file name in the project folder. A file that cannot be found throws
// FevaFileMissing; false for a wrong header (its message shown, the table left as it was).
bool ReadFevaTable(FevaTable& table, const std::string& path, const std::string& projectFolder);

// The junction's reader: up to 20 rows, the first four columns only, rows also split at
// "/", and the junction's flow and area units.
bool ReadJunctionFeva(FevaTable& table, const std::string& path, const std::string& projectFolder);

}  // namespace hm::engine
