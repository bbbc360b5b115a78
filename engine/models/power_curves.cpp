// The turbine power curve and hydro efficiency curve files of a power node's wind and
// pumped-hydro sources, and the lookup of a source's curve.

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/value_bounds.h"
#include "engine/models/power.h"
#include "engine/models/readers.h"
#include "platform/core/messages.h"
#include "platform/core/numbers.h"
#include "platform/core/paths.h"
#include "platform/core/text_fields.h"
#include "platform/core/text_lines.h"

namespace hm::engine {
namespace {

// The lines of a curve file (from 0), each read as the line kind of the same number.
constexpr std::size_t kCurveHeaderLine = 0;
constexpr std::size_t kCurveColumnsLine = 1;
constexpr std::size_t kCurveCountLine = 2;

// Two file layouts exist here: index 4 takes the wind one, and whatever other index is passed
// takes the hydro one without a check.
bool isTurbine(std::int32_t sourceIndex) { return sourceIndex == kWindSource; }

// The fields of a curve file line: split at the four separators; a line not closed by one
// is closed with ":"; empty fields count.
std::vector<std::string> curveFields(const std::string& line) {
    std::vector<std::string> fields;
    // Each field's text is copied into a string of its own, so the list does not depend on the
    // LineField objects once the loop ends.
    for (const LineField& field : FieldsOfLine(line, TrailingSeparator::ClosesTheLine)) fields.emplace_back(field.text);
    return fields;
}

// Letter case is folded for A to Z only, whatever the locale; the length test comes first so that
// b[i] stays in range.
bool sameWord(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto low = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (low(a[i]) != low(b[i])) return false;
    }
    return true;
}

bool anyWord(std::string_view field, std::initializer_list<std::string_view> words) {
    for (std::string_view w : words)
        if (sameWord(field, w)) return true;
    return false;
}

// Brings a wind speed to km/h: 10 m/s becomes 36, and a run of 240 km, taken over 24 hours, about
// 10. A word not listed leaves the column's numbers as written.
float speedFactor(std::string_view w) {
    if (anyWord(w, {"kmwindrun", "km", "kilometre", "kilometres"})) return 0.04167f;
    if (anyWord(w, {"mps", "mpsec", "ms"})) return 3.6f;
    return 1.0f;
}

// Brings a power to kW: 500 W becomes 0.5 and 2 MW becomes 2000. Case is ignored, so "mw" is read
// as megawatts; other words keep the numbers as they are.
float powerFactor(std::string_view w) {
    if (sameWord(w, "W")) return 0.001f;
    if (sameWord(w, "MW")) return 1000.0f;
    return 1.0f;
}

// A hydro column's unit: metres of head loss (kind 0) or an efficiency (kind 1).
void hydroUnit(std::string_view w, float& factor, std::int32_t& kind) {
    if (anyWord(w, {"m", "metre", "metres", "meter", "meters"})) {
        factor = 1.0f;
        kind = 0;
    } else if (sameWord(w, "fraction")) {
        factor = 1.0f;
        kind = 1;
    } else if (anyWord(w, {"efficiency", "percent", "%"})) {
        // The word "efficiency" counts as a percentage, so 85 is stored as 0.85; a column already
        // given as 0.85 has to be headed "fraction".
        factor = 0.01f;
        kind = 1;
    } else {
        // An unknown word scales by 1 and leaves kind at the value the source already held.
        factor = 1.0f;
    }
}

// The curve file: the project folder, its raindata folder, then the raindata folder beside
// the project.
std::optional<std::filesystem::path> findCurveFile(const std::string& projectFolder, const std::string& fileName) {
    // An empty name ends the search here, and the caller then reports that no file was named.
    if (fileName.empty()) return std::nullopt;
    if (auto p = hm::locateIn(projectFolder, fileName)) return p;
    const std::filesystem::path project = hm::joinPath(projectFolder, "");
    if (auto p = hm::locateIn((project / "raindata").string(), fileName)) return p;
    const std::filesystem::path parent = std::filesystem::path(hm::toSlashes(projectFolder)).parent_path();
    if (auto p = hm::locateIn((parent / "raindata").string(), fileName)) return p;
    return std::nullopt;
}

}  // namespace

// Works on one line at a time and keeps what it learns in the source, so the order of calls
// matters: the units line (kind 1) sets the factors that the data lines multiply by, and these
// start at 0 in a new source. For hydro, ratedSize and inRate must also be set before the first
// data line.
void ReadEnergyCurveFile(PowerNode& node, std::int32_t sourceIndex, std::int32_t lineKind, const std::string& text,
                         std::int32_t row) {
    EnergySource& s = node.sources[static_cast<std::size_t>(sourceIndex)];
    const bool turbine = isTurbine(sourceIndex);
    const std::vector<std::string> f = curveFields(text);
    // A field past the end of the line reads as empty text. The view points into f, so it may not
    // outlive this call.
    auto field = [&f](std::size_t i) -> std::string_view { return i < f.size() ? std::string_view(f[i]) : ""; };
    switch (lineKind) {
        case 0: {
            // The mark is accepted wholly in lower or wholly in upper case, anywhere in the line.
            // A wrong header brings a message, and the line kinds that follow are still read.
            const bool ok = turbine ? (text.find("*wind") != std::string::npos || text.find("*WIND") != std::string::npos)
                                    : (text.find("*hydro") != std::string::npos ||
                                       text.find("*HYDRO") != std::string::npos);
            if (!ok)
                hm::showMessage(turbine ? "Wind turbine file does not have the correct header"
                                        : "Hydro headloss file does not have the correct header");
            break;
        }
        case 1: {
            // The count is only checked and put right here; the data lines below go by the number
            // of fields they really have.
            s.curveColumns = ParseInteger(field(0));
            if (turbine && s.curveColumns != 2) {
                s.curveColumns = 2;
                hm::showMessage("Incorrect number of columns in Wind turbine file");
            } else if (!turbine && s.curveColumns != 3) {
                s.curveColumns = 3;
                hm::showMessage("Incorrect number of columns in Hydro turbine/pump file");
            }
            if (turbine) {
                if (f.size() > 1) s.unitFactor1 = speedFactor(field(1));
                if (f.size() > 2) s.unitFactor2 = powerFactor(field(2));
            } else {
                // Field 1, the unit of the first column, is passed over: that column is a share of
                // the machine's size, and only the two result columns carry units.
                if (f.size() > 2) hydroUnit(field(2), s.unitFactor1, s.unitKind1);
                if (f.size() > 3) hydroUnit(field(3), s.unitFactor2, s.unitKind2);
            }
            break;
        }
        // Stored as announced; ReadEnergyCurveFiles cuts it to the table size and to the lines
        // present.
        case 2: s.curveRows = hm::strToInt(TrimBlanks(field(0))); break;
        default: {
            // The curve arrays hold rows 0 to 24; a row outside them is ignored rather than
            // written.
            if (row < 0 || row >= static_cast<std::int32_t>(kCurvePoints)) return;
            const auto r = static_cast<std::size_t>(row);
            if (turbine) {
                if (f.size() > 0) {
                    const float v = ParseNumber(field(0));
                    s.curveX1[r] = v * s.unitFactor1;
                    // Overwritten by each row, so the speed of the last row read remains as the
                    // cut-out speed: a last point of 25 m/s leaves 90 km/h.
                    s.upperLimit = v * s.unitFactor1;
                }
                if (f.size() > 1) s.curveY1[r] = ParseNumber(field(1)) * s.unitFactor2;
            } else {
                bool warn = false;
                if (f.size() > 0) {
                    const float v = ParseNumber(field(0));
                    // One share serves two x columns, generating and pumping: 0.5 with a ratedSize
                    // of 200 and an inRate of 150 gives 100 in curveX1 and 75 in curveX2.
                    s.curveX1[r] = v * s.ratedSize;
                    s.curveX2[r] = v * s.inRate;
                    // A share of exactly 1 is the full size and passes; a larger one is stored all
                    // the same, with a message.
                    warn = v > 1.0f;
                }
                auto fraction = [&] {
                    if (warn)
                        hm::showMessage("Possible error!! \n First column of hydro lookup file should be a value less "
                                        "than 1\n It is always a fraction of the maximum generation or pump size");
                };
                fraction();
                if (f.size() > 1) {
                    s.curveY1[r] = ParseNumber(field(1)) * s.unitFactor1;
                    fraction();
                }
                if (f.size() > 2) {
                    s.curveY2[r] = ParseNumber(field(2)) * s.unitFactor2;
                    fraction();
                }
            }
            break;
        }
    }
}

// Finds and checks the file, then feeds it line by line to ReadEnergyCurveFile. A file that is not
// found, too large or out of bounds throws, while a wrong header or point count only brings a
// message and the curve is cut to what can be read.
void ReadEnergyCurveFiles(PowerNode& node, const std::string& projectFolder, const std::string& fileName,
                          std::int32_t sourceIndex) {
    const bool turbine = isTurbine(sourceIndex);
    const auto path = findCurveFile(projectFolder, fileName);
    if (path) {
        std::error_code ec;
        // The size is tested before the load so that an oversized file is never taken into memory.
        // If the size can't be had, the load below decides.
        const std::uintmax_t size = std::filesystem::file_size(*path, ec);
        if (!ec)
            if (auto text = FileTooLarge(fileName, size, kLargestNodeFileBytes)) throw hm::FileError(*text);
    }
    hm::TextLines lines;
    if (!path || !lines.load(*path)) {
        // The run cannot go on without the curve: the set-up stops with a status naming it.
        throw hm::FileError(std::string(turbine ? "Energy: turbine power curve file can't be found "
                                                : "Energy: hydro efficiency curve file can't be found ") +
                            (fileName.empty() ? "(no file named)" : fileName));
    }
    // Both checks cover the whole file before any field is converted or stored in the source.
    if (auto text = LineTooLong(fileName, lines)) throw hm::FileError(*text);
    if (auto text = FileValueBeyondBound(fileName, lines)) throw hm::FileError(*text);
    EnergySource& s = node.sources[static_cast<std::size_t>(sourceIndex)];
    ReadEnergyCurveFile(node, sourceIndex, 0, lines.size() > 0 ? lines.at(kCurveHeaderLine) : std::string(), 0);
    if (lines.size() < 3) {
        hm::showMessage("Energy: curve file " + fileName + " has no point count - no curve read");
        // With no rows SourceCurveValue gives 0 for every x.
        s.curveRows = 0;
        return;
    }
    ReadEnergyCurveFile(node, sourceIndex, 1, lines.at(kCurveColumnsLine), 0);
    ReadEnergyCurveFile(node, sourceIndex, 2, lines.at(kCurveCountLine), 0);
    // A negative count becomes 0. The two limits below then apply in turn: 30 points announced in
    // a file of 20 lines are cut to 25, then to the 17 lines after the first three.
    std::int32_t rows = std::max(s.curveRows, 0);
    if (rows > static_cast<std::int32_t>(kCurvePoints)) {
        hm::showMessage("Energy: curve file " + fileName + " holds " + std::to_string(rows) +
                        " points - only the first 25 are read");
        rows = static_cast<std::int32_t>(kCurvePoints);
    }
    const auto available = static_cast<std::int32_t>(lines.size()) - 3;
    if (rows > available) {
        hm::showMessage("Energy: curve file " + fileName + " announces " + std::to_string(rows) + " points but holds " +
                        std::to_string(available) + " - only those are read");
        rows = available;
    }
    // The cut count replaces the announced one, so that the lookup does not run into rows that
    // were never filled.
    s.curveRows = rows;
    for (std::int32_t r = 0; r < rows; ++r)
        ReadEnergyCurveFile(node, sourceIndex, 3, lines.at(static_cast<std::size_t>(r + 3)), r);
    s.curveRead = true;
}

// Finds the first point above x and interpolates from the one before it, which needs the x column
// in rising order. secondColumn switches x and y together, so for hydro the second result is
// looked up against the pumping powers.
float SourceCurveValue(const EnergySource& source, bool secondColumn, float x) {
    const std::int32_t n = std::clamp(source.curveRows, 0, static_cast<std::int32_t>(kCurvePoints));
    const auto& X = secondColumn ? source.curveX2 : source.curveX1;
    const auto& Y = secondColumn ? source.curveY2 : source.curveY1;
    if (n == 0) return 0.0f;
    // j is the upper end of the segment; j == n means that no point lies above x, and the last
    // value is returned.
    std::int32_t j = n;
    if (n >= 2) {
        // The search starts at point 1, so an x below point 0 falls in the first segment too and
        // is worked out along its line. An x equal to an inner point belongs to the segment that
        // begins there.
        for (std::int32_t k = 1; k < n; ++k)
            if (x < X[static_cast<std::size_t>(k)]) {
                j = k;
                break;
            }
    } else {
        // A single point makes j equal to n, so its value holds for every x.
        j = 1;
    }
    if (j == n) return Y[static_cast<std::size_t>(n - 1)];
    const float y0 = Y[static_cast<std::size_t>(j - 1)];
    const float y1 = Y[static_cast<std::size_t>(j)];
    const float x0 = X[static_cast<std::size_t>(j - 1)];
    const float x1 = X[static_cast<std::size_t>(j)];
    // A segment that starts at nothing stays at 0 up to its end instead of ramping: between (10,
    // 0) and (14, 50), an x of 12 gives 0, and 50 is reached only at 14.
    if (y0 < 0.01f) return 0.0f;
    const float w = x1 - x0;
    // Points (10, 20) and (14, 60) give 20 + 40 * 1 / 4 = 30 at x = 11. Points closer than 0.0001
    // would divide by almost nothing, so the lower value is taken.
    if (w > 0.0001f) return y0 + (y1 - y0) * (x - x0) / w;
    return y0;
}

}  // namespace hm::engine
