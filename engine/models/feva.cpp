/*
 * Turns the text of a FEVA file into a FevaTable in base units and judges the surface areas of a
 * table. A table reader loads the lines and checks the header, makes one factor per column from
 * the unit words, then multiplies every field it keeps by its column's factor. Stores, catchments
 * and junctions have their own unit vocabularies, so the same word can give different factors. The
 * readers do not check that a table has enough rows or that its areas are in bounds: those are
 * separate calls, made on a filled table, and the area checks also change rows above the capacity.
 */
#include "engine/models/feva.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <utility>

#include "engine/input/value_bounds.h"
#include "engine/models/readers.h"
#include "engine/models/step_clock.h"
#include "platform/core/line_names.h"
#include "platform/core/messages.h"
#include "platform/core/node_layout.h"
#include "platform/core/numbers.h"
#include "platform/core/paths.h"
#include "platform/core/text_fields.h"
#include "platform/core/text_file.h"
#include "platform/core/text_lines.h"

namespace hm::engine {
namespace {

namespace fs = std::filesystem;

// Unit words and rows of the stores' files are split at these; "/" stays inside a word
// such as "ml/d".
constexpr std::string_view kFevaSeparators = ",;:";
// The junction's rows are also split at "/".
constexpr std::string_view kJunctionRowSeparators = ",;:/";

bool sameWord(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads as many characters from b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower is undefined for negative values, which a plain char above 127 can be,
               // hence the casts.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool isAnyOf(std::string_view word, std::initializer_list<std::string_view> words) {
    return std::any_of(words.begin(), words.end(),
                       [&](std::string_view w) { return sameWord(word, w); });
}

// Flow words of the stores' files: everything to kilolitres per hour.
float storeFlowFactor(std::string_view w, float current) {
    if (isAnyOf(w, {"kl/h"})) return 1.0f;
    if (isAnyOf(w, {"ml/h"})) return 1000.0f;
    if (isAnyOf(w, {"cumecs"})) return 3600.0f;
    if (isAnyOf(w, {"cusecs"})) return 101.9f;
    // A bare "ml" is a daily amount here: 1 ML a day is 1000 / 24, about 41.67 kL/h.
    if (isAnyOf(w, {"ml", "ml/d", "ml/day"})) return static_cast<float>(1000.0 / kHoursPerDay);
    if (isAnyOf(w, {"kl", "kl/d", "kl/day"})) return static_cast<float>(1.0 / kHoursPerDay);
    // An unknown word keeps the factor passed in, which is the default 1 for the callers in this
    // file.
    return current;
}

// Flow words of a catchment's files: a bare "kl" or "ml" is an hourly amount there.
float catchmentFlowFactor(std::string_view w, float current) {
    if (isAnyOf(w, {"kl"})) return 1.0f;
    // A flow of 2 under "ml" becomes 2000 kL/h here, but about 83.3 kL/h by the stores' words.
    if (isAnyOf(w, {"ml"})) return 1000.0f;
    if (isAnyOf(w, {"ml/d", "ml/day"})) return static_cast<float>(1000.0 / kHoursPerDay);
    if (isAnyOf(w, {"kl/d", "kl/day"})) return static_cast<float>(1.0 / kHoursPerDay);
    if (isAnyOf(w, {"cumecs"})) return 3600.0f;
    if (isAnyOf(w, {"cusecs"})) return 101.9f;
    return current;
}

float elevationFactor(std::string_view w, float current) {
    if (isAnyOf(w, {"m", "metre"})) return 1.0f;
    if (isAnyOf(w, {"cm", "centimetre"})) return 0.01f;
    if (isAnyOf(w, {"mm", "millimetre"})) return 0.001f;
    if (isAnyOf(w, {"f", "ft", "feet"})) return 0.3048f;
    if (isAnyOf(w, {"in", "inch"})) return 0.0254f;
    return current;
}

float volumeFactor(std::string_view w, float current) {
    if (isAnyOf(w, {"kl", "kilolitre"})) return 1.0f;
    if (isAnyOf(w, {"ml", "megalitre"})) return 1000.0f;
    if (isAnyOf(w, {"gl", "gigalitre"})) return 1000000.0f;
    return current;
}

float storeAreaFactor(std::string_view w, float current) {
    // A bare length word stands for its square in this column, so "m" is square metres here and
    // metres in the elevation column.
    if (isAnyOf(w, {"m2", "m"})) return 1.0f;
    if (isAnyOf(w, {"ha"})) return 10000.0f;
    if (isAnyOf(w, {"km2", "km"})) return 1000000.0f;
    // One square foot is 0.3048 * 0.3048, about 0.0929 square metres.
    if (isAnyOf(w, {"f", "ft", "feet"})) return static_cast<float>(0.3048 * 0.3048);
    if (isAnyOf(w, {"acre"})) return 4046.8f;
    return current;
}

// A junction's table flows are taken by routing calls of an hour each, whatever the records
// a day: a rate in cumecs or cusecs becomes kilolitres an hour, a volume word in megalitres
// 1000 kilolitres a call; other words leave the column as kilolitres an hour.
float junctionFlowFactor(std::string_view w, float current) {
    if (isAnyOf(w, {"ml", "ml/d", "ml/day"})) return 1000.0f;
    if (isAnyOf(w, {"cumecs"})) return 3600.0f;
    if (isAnyOf(w, {"cusecs"})) return 101.9f;
    return current;
}

float junctionAreaFactor(std::string_view w, float current) {
    // Fewer words than for stores: "acre" or "ft" is unknown here and leaves the areas unscaled.
    if (isAnyOf(w, {"m2"})) return 1.0f;
    if (isAnyOf(w, {"ha"})) return 10000.0f;
    if (isAnyOf(w, {"km2"})) return 1000000.0f;
    return current;
}

// The loader, the existence test and the failure reason all look a name up through here, so they
// agree on which file is meant. The result is empty when nothing is found.
std::optional<fs::path> findFevaFile(const std::string& path, const std::string& projectFolder) {
    return hm::locateTableFile(projectFolder, path);
}

}  // namespace

// The texts are copied into strings of their own, so the result does not depend on the line
// staying alive. "5,10," gives two fields, and an empty line gives one empty field.
std::vector<std::string> SplitFevaFields(std::string_view line, std::string_view separators) {
    std::vector<std::string> fields;
    for (const LineField& field : FieldsOfLine(line, TrailingSeparator::ClosesTheLine, separators))
        fields.emplace_back(field.text);
    return fields;
}

// Words are matched to columns by position alone, and a short line leaves the remaining factors at
// 1. "ML/d,m,ML,ha" gives about 41.67, 1, 1000 and 10000, with the second flow at 1.
FevaUnitFactors StoreFevaUnitFactors(std::string_view unitLine) {
    FevaUnitFactors f;
    const auto words = SplitFevaFields(unitLine, kFevaSeparators);
    if (words.size() > 0) f.releaseFlow = storeFlowFactor(words[0], f.releaseFlow);
    if (words.size() > 1) f.elevation = elevationFactor(words[1], f.elevation);
    if (words.size() > 2) f.volume = volumeFactor(words[2], f.volume);
    if (words.size() > 3) f.surfaceArea = storeAreaFactor(words[3], f.surfaceArea);
    if (words.size() > 4) f.secondFlow = storeFlowFactor(words[4], f.secondFlow);
    return f;
}

FevaUnitFactors CatchmentFevaUnitFactors(std::string_view unitLine) {
    FevaUnitFactors f;
    const auto words = SplitFevaFields(unitLine, kFevaSeparators);
    if (words.size() > 0) f.releaseFlow = catchmentFlowFactor(words[0], f.releaseFlow);
    if (words.size() > 1) f.elevation = elevationFactor(words[1], f.elevation);
    if (words.size() > 2) f.volume = volumeFactor(words[2], f.volume);
    // Areas take the junction's words, and a fifth word is not looked at, so secondFlow stays 1.
    if (words.size() > 3) f.surfaceArea = junctionAreaFactor(words[3], f.surfaceArea);
    return f;
}

FevaUnitFactors JunctionFevaUnitFactors(std::string_view unitLine) {
    FevaUnitFactors f;
    // Split without "/", unlike the junction's rows: otherwise "ml/d" would become two words and
    // push each later unit one column along.
    const auto words = SplitFevaFields(unitLine, kFevaSeparators);
    if (words.size() > 0) f.releaseFlow = junctionFlowFactor(words[0], f.releaseFlow);
    if (words.size() > 1) f.elevation = elevationFactor(words[1], f.elevation);
    if (words.size() > 2) f.volume = volumeFactor(words[2], f.volume);
    if (words.size() > 3) f.surfaceArea = junctionAreaFactor(words[3], f.surfaceArea);
    return f;
}

bool FevaFileFound(const std::string& path, const std::string& projectFolder) {
    return findFevaFile(path, projectFolder).has_value();
}

// The base class is built first, so the message is put together from path and reason before they
// are moved into the members.
FevaFileMissing::FevaFileMissing(std::string path, std::string reason)
    : hm::FileError("Cant open (feva) " + path + ": " + reason), path_(std::move(path)), reason_(std::move(reason)) {}

std::string FevaFileMissingText(const std::string& path, const std::string& reason, std::int32_t node,
                                const std::string& nodeFile) {
    return hm::formatPrintf("Cant open (feva) %s: %s (named by node %i, %s)", path.c_str(), reason.c_str(), node,
                            hm::FileLine(nodeFile, hm::nodefile::head::fevaFile).c_str());
}

std::string FevaOpenFailureReason(const std::string& path, const std::string& projectFolder) {
    // Slashes are unified before the tests below, so a name starting with a backslash also counts
    // as absolute. The empty test must come before front(), which is undefined on an empty string.
    // Other relative names are judged in the project folder.
    const std::string slashed = hm::toSlashes(path);
    // A name the lookup finds nowhere is judged where it is looked for first.
    const fs::path wanted = slashed.empty() || slashed.front() == '/' || hm::isDriveLetterPath(slashed)
                                ? fs::path(slashed)
                                : hm::joinPath(projectFolder, slashed);
    return hm::OpenFailureReason(findFevaFile(path, projectFolder), wanted);
}

bool LoadFevaFile(TextLines& lines, const std::string& path, const std::string& projectFolder) {
    const auto file = findFevaFile(path, projectFolder);
    // The lookup result is tested before it is dereferenced. A file that is not found and one that
    // is found but fails to load end in the same exception, and the reason text tells them apart.
    if (!file || !lines.load(*file)) throw FevaFileMissing(path, FevaOpenFailureReason(path, projectFolder));
    // A file without lines is given an empty header, so it ends in the wrong-header message
    // instead of a read of a line it does not have.
    const std::string header = lines.empty() ? std::string() : lines.at(kFevaHeaderLine);
    // The mark may stand anywhere in the first line, but only in all lower or all upper case:
    // "*Feva" is refused, although unit words ignore case.
    if (header.find("*feva") == std::string::npos && header.find("*FEVA") == std::string::npos) {
        hm::showMessage("FEVA file does not have the correct header \n" + path);
        return false;
    }
    return true;
}

void ReadFevaRows(FevaTable& table, const TextLines& lines, std::int32_t rows, const FevaUnitFactors& factors,
                  std::size_t columns, std::string_view separators) {
    // The factors and the column pointers below share one index, which is also the field's
    // position in a row. Both lists must keep the same order as the words of the unit line.
    const std::array<float, 5> factor{factors.releaseFlow, factors.elevation, factors.volume, factors.surfaceArea,
                                      factors.secondFlow};
    using Column = std::array<float, kFevaRows>;
    const std::array<Column*, 5> column{&table.releaseFlow, &table.elevation, &table.volume, &table.surfaceArea,
                                        &table.secondFlow};
    // Both limits keep the loops inside the arrays: j below the 5 columns, r below the 26 rows.
    columns = std::min(columns, column.size());
    rows = std::clamp(rows, 0, kFevaRows);

    // A file that ends before its announced rows holds only the rows it has.
    const auto present = static_cast<std::int32_t>(std::min<std::size_t>(
        lines.size() - std::min(lines.size(), kFevaFirstRowLine), static_cast<std::size_t>(rows)));
    // With 10 rows announced and 9 lines in the file, 9 - 4 = 5 rows are read. With 3 lines the
    // inner minimum makes it 3 - 3 = 0, where a plain unsigned 3 - 4 would wrap to a huge count.
    for (std::int32_t r = 0; r < present; ++r) {
        const auto fields = SplitFevaFields(lines.at(kFevaFirstRowLine + static_cast<std::size_t>(r)), separators);
        // A row with fewer fields than columns leaves its other cells as they were, so a caller
        // that reuses a table must clear what it needs cleared.
        const std::size_t used = std::min(fields.size(), columns);
        for (std::size_t j = 0; j < used; ++j)
            (*column[j])[static_cast<std::size_t>(r)] = ParseNumber(fields[j]) * factor[j];
    }
    // Set after the last row: if a field fails to convert, the exception leaves the former count
    // in place, though cells may already have been overwritten.
    table.rowCount = present;
}

// Judges the rows really read, so a small announced count and a file that ends early are both
// refused here.
void RequireFevaRows(const FevaTable& table, const std::string& path) {
    if (table.rowCount >= 2) return;
    throw hm::FileError("FEVA file " + hm::FileLine(path, kFevaRowCountLine) + ": " +
                        std::to_string(table.rowCount) + " rows read - the table needs at least 2");
}

bool ReadFevaTable(FevaTable& table, const std::string& path, const std::string& projectFolder) {
    TextLines lines;
    // A wrong header returns before anything in the table is touched.
    if (!LoadFevaFile(lines, path, projectFolder)) return false;
    // Rows of only four fields are accepted, and their second flow must then read as 0 rather than
    // as a value from earlier use.
    table.secondFlow.fill(0.0f);
    // An announced count of 40 is cut to 26, and a negative one becomes 0.
    const std::int32_t rows = std::clamp(ParseInteger(lines.at(kFevaRowCountLine)), 0, kFevaRows);
    ReadFevaRows(table, lines, rows, StoreFevaUnitFactors(lines.at(kFevaUnitLine)), 5, kFevaSeparators);
    return true;
}

bool ReadJunctionFeva(FevaTable& table, const std::string& path, const std::string& projectFolder) {
    TextLines lines;
    if (!LoadFevaFile(lines, path, projectFolder)) return false;
    // The limit of 20 has to be applied here, since ReadFevaRows itself would accept up to 26
    // rows.
    const std::int32_t rows = std::clamp(ParseInteger(lines.at(kFevaRowCountLine)), 0, kJunctionFevaRows);
    // Four columns are passed, so secondFlow keeps what the table held before.
    ReadFevaRows(table, lines, rows, JunctionFevaUnitFactors(lines.at(kFevaUnitLine)), 4,
                 kJunctionRowSeparators);
    return true;
}

namespace {

// A surface area the user's numbers give at a volume up to the capacity: below 0 (the node's
// rain and evaporation would vanish) or beyond the bound of a surface area is refused,
// naming the place.
void requireArea(double area, const std::string& place) {
    if (area < 0.0) throw hm::FileError(hm::AreaBelowZeroText(place, BoundValueText(area)));
    // BeyondBound hands back the finished message when the area is too large, and nothing
    // otherwise.
    if (auto beyond = BeyondBound(area, Measure::SurfaceArea, place)) throw hm::FileError(*beyond);
}

// The table's rows above the capacity only shape the curve beyond what the node holds:
// their areas are held within 0 and the bound of a surface area without a message.
void holdAreasAboveCapacity(FevaTable& table, float capacity) {
    const auto largest = static_cast<float>(BoundOf(Measure::SurfaceArea).Largest);
    // rowCount is a public field that anyone can set, so the array size limits the loop as well.
    for (std::int32_t k = 0; k < table.rowCount && k < kFevaRows; ++k) {
        const auto row = static_cast<std::size_t>(k);
        float& area = table.surfaceArea[row];
        // With a capacity of 500, a row at 600 kL with area -20 gets 0, while a row at exactly 500
        // is left alone. A NaN area fails the >= test and also becomes 0.
        if (table.volume[row] > capacity) area = area >= 0.0f ? std::min(area, largest) : 0.0f;
    }
}

}  // namespace

// Everything that can throw comes before the one step that changes the table, so a refused table
// keeps its values.
void RequireAreaWithinBound(const AreaPowerFunction& f, float capacity, FevaTable& table,
                            const std::string& fileName, std::size_t line) {
    const std::string file = hm::FileLine(fileName, line);
    // The volumes the user typed: none, a break volume below the capacity and the capacity.
    for (const hm::AreaJudged& at : hm::PowerFunctionAreasJudged(f, capacity))
        requireArea(static_cast<double>(at.area), file + at.place);
    for (std::int32_t k = 0; k < table.rowCount && k < kFevaRows; ++k) {
        const auto row = static_cast<std::size_t>(k);
        // A row exactly at the capacity is judged here, and holdAreasAboveCapacity takes only
        // volumes strictly above it, so no row is both judged and held.
        if (table.volume[row] <= capacity)
            requireArea(static_cast<double>(table.surfaceArea[row]),
                        file + hm::formatPrintf(", at %g kL", static_cast<double>(table.volume[row])));
    }
    holdAreasAboveCapacity(table, capacity);
}

void RequireFevaAreasWithinBound(FevaTable& table, float capacity, const std::string& path) {
    for (std::int32_t k = 0; k < table.rowCount && k < kFevaRows; ++k) {
        const auto row = static_cast<std::size_t>(k);
        if (table.volume[row] <= capacity)
            requireArea(static_cast<double>(table.surfaceArea[row]),
                        hm::formatPrintf("FEVA file %s, at %g kL", hm::FileLine(path, kFevaFirstRowLine + row).c_str(),
                                         static_cast<double>(table.volume[row])));
    }
    holdAreasAboveCapacity(table, capacity);
}

}  // namespace hm::engine
