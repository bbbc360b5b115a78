/*
 * Tests numbers from a project's files against the largest size each kind of quantity may have.
 * The check of a node file picks the bound by node kind and line, the check of other files takes
 * one measure for the whole file, and both run through the same field walk into BeyondBound. These
 * checks, and those on file size and line length, return a message for the first trouble found, or
 * nothing when there is none; acting on it is left to the caller. The two Held functions at the
 * end work differently: they show the message themselves and return a usable value, so reading
 * goes on. The tables are constant and no state is kept between calls.
 */
#include "engine/models/value_bounds.h"

#include <array>
#include <cmath>

#include "engine/models/town.h"
#include "platform/core/messages.h"
#include "platform/core/node_layout.h"
#include "platform/core/numbers.h"
#include "platform/core/text_fields.h"

namespace hm::engine {

namespace nf = hm::nodefile;
namespace {

// The bounds, in the order of Measure. The rain of a day has reached some 1,800 mm; the
// largest reservoirs hold some 2e11 kL; a project's town or whole city has a few million
// dwellings.
constexpr std::array<MeasureBound, 14> kBounds{{
    {Measure::RainDay, "rain", 5000.0, "mm"},
    {Measure::EvapDay, "evaporation", 1000.0, "mm"},
    {Measure::EvapMonth, "monthly evaporation", 30000.0, "mm"},
    {Measure::Area, "area", 1.0e13, ""},
    {Measure::Volume, "volume", 1.0e13, "kL"},
    {Measure::Flow, "rate", 1.0e12, "kL a day"},
    {Measure::Dwellings, "number of dwellings", 1.0e7, ""},
    {Measure::Persons, "number of persons per dwelling", 1000.0, ""},
    {Measure::PerDwelling, "value per dwelling", 1.0e6, ""},
    {Measure::Money, "price or cost", 1.0e12, "$"},
    {Measure::Energy, "energy value", 1.0e12, ""},
    {Measure::Salinity, "salinity", 1.0e6, "mg/L"},
    {Measure::Factor, "factor", 1000.0, ""},
    {Measure::AnyValue, "value", 1.0e15, ""},
}};

// The lines of each kind of node file whose numbers have a bound of their own (lines from
// 0). Every other number of a node file has the bound of any value.
struct BoundedLine {
    // A row applies to this kind alone, since the same line number can hold a different quantity
    // in another kind of node file.
    NodeKind Kind;
    // First and Last are both inside the range, so a row for a single line repeats the same line
    // in each.
    std::size_t First;
    std::size_t Last;
    // Names the row of kBounds that supplies the limit and the wording of the message.
    Measure What;
};

// The array's length is deduced from its rows, so a row can be added without changing a count. The
// search stops at the first row that fits, so where two ranges of one kind overlap, the earlier
// row decides. A line left out here is still checked, but only against the wide bound of AnyValue,
// 1e15.
constexpr std::array kBoundedLines{
    // Stores (reservoirs, tanks, off-stream and external stores).
    BoundedLine{NodeKind::Store, nf::head::rainFactor, nf::head::rainFactor, Measure::Factor},
    BoundedLine{NodeKind::Store, nf::store::minimumVolume, nf::store::fullVolume, Measure::Volume},
    BoundedLine{NodeKind::Store, nf::costs::costLine, nf::costs::costLine, Measure::Money},
    BoundedLine{NodeKind::Store, nf::store::startVolume, nf::store::startVolume, Measure::Volume},
    BoundedLine{NodeKind::Store, nf::store::startSalinity, nf::store::startSalinity, Measure::Salinity},
    // Wetlands.
    BoundedLine{NodeKind::Wetland, nf::head::rainFactor, nf::head::rainFactor, Measure::Factor},
    BoundedLine{NodeKind::Wetland, nf::wetland::minimumVolume, nf::wetland::capacity, Measure::Volume},
    BoundedLine{NodeKind::Wetland, nf::costs::costLine, nf::costs::costLine, Measure::Money},
    BoundedLine{NodeKind::Wetland, nf::wetland::startVolume, nf::wetland::startVolume, Measure::Volume},
    BoundedLine{NodeKind::Wetland, nf::wetland::startSalinity, nf::wetland::startSalinity, Measure::Salinity},
    // Aquifers.
    BoundedLine{NodeKind::Aquifer, nf::aquifer::floorVolume, nf::aquifer::capacity, Measure::Volume},
    BoundedLine{NodeKind::Aquifer, nf::costs::costLine, nf::costs::costLine, Measure::Money},
    BoundedLine{NodeKind::Aquifer, nf::aquifer::naturalRecharge, nf::aquifer::naturalRecharge, Measure::Flow},
    BoundedLine{NodeKind::Aquifer, nf::aquifer::rechargeSalinity, nf::aquifer::rechargeSalinity, Measure::Salinity},
    BoundedLine{NodeKind::Aquifer, nf::aquifer::startVolume, nf::aquifer::startVolume, Measure::Volume},
    BoundedLine{NodeKind::Aquifer, nf::aquifer::startSalinity, nf::aquifer::startSalinity, Measure::Salinity},
    // Catchments (their area is bounded by their reader, in the units of their layout).
    BoundedLine{NodeKind::Catchment, nf::head::rainFactor, nf::head::rainFactor, Measure::Factor},
    // Industries and demands.
    BoundedLine{NodeKind::Industry, nf::head::rainFactor, nf::head::rainFactor, Measure::Factor},
    BoundedLine{NodeKind::Industry, nf::industry::annualDemand, nf::industry::annualDemand, Measure::Flow},
    BoundedLine{NodeKind::Industry, nf::industry::irrigatedArea, nf::industry::irrigatedArea, Measure::Area},
    // Treatment plants.
    BoundedLine{NodeKind::Treatment, nf::treatment::capacity, nf::treatment::capacity, Measure::Flow},
    BoundedLine{NodeKind::Treatment, nf::treatment::maxIntakeSalinity, nf::treatment::productSalinity,
                Measure::Salinity},
    // Diversions.
    BoundedLine{NodeKind::Diversion, nf::diversion::sumpSize, nf::diversion::sumpSize, Measure::Volume},
    BoundedLine{NodeKind::Diversion, nf::diversion::salinityLimit, nf::diversion::salinityLimit, Measure::Salinity},
    BoundedLine{NodeKind::Diversion, nf::diversion::maxDivertRate, nf::diversion::maxDivertRate, Measure::Flow},
    // Junctions.
    BoundedLine{NodeKind::Junction, nf::head::rainFactor, nf::head::rainFactor, Measure::Factor},
    // Towns: the element lines hold values per dwelling or person, but for the industry's
    // and the pervious area's (whole areas and demands).
    BoundedLine{NodeKind::Town, nf::head::rainFactor, nf::head::rainFactor, Measure::Factor},
    BoundedLine{NodeKind::Town, nf::town::dwellings, nf::town::dwellings, Measure::Dwellings},
    BoundedLine{NodeKind::Town, nf::costs::costLine, nf::costs::costLine, Measure::Money},
    BoundedLine{NodeKind::Town, nf::town::personsPerDwelling, nf::town::personsPerDwelling, Measure::Persons},
    BoundedLine{NodeKind::Town, nf::town::elementLines, nf::town::elementLines + kGarden, Measure::PerDwelling},
    BoundedLine{NodeKind::Town, nf::town::elementLines + kIndustryUse, nf::town::elementLines.last(), Measure::Area},
    BoundedLine{NodeKind::Town, nf::town::houseEnergyLines, nf::town::houseEnergyLines.last(), Measure::Money},
    // Power nodes: the sale price and cost lines, and the energy source lines.
    BoundedLine{NodeKind::Power, nf::power::salePrice, nf::power::salePrice, Measure::Money},
    BoundedLine{NodeKind::Power, nf::power::panelSets, nf::power::panelSets.last(), Measure::Energy},
    BoundedLine{NodeKind::Power, nf::power::panelCosts, nf::power::panelCosts, Measure::Money},
    BoundedLine{NodeKind::Power, nf::power::battery, nf::power::battery, Measure::Energy},
    BoundedLine{NodeKind::Power, nf::power::batteryCosts, nf::power::batteryCosts, Measure::Money},
    BoundedLine{NodeKind::Power, nf::power::wind, nf::power::wind, Measure::Energy},
    BoundedLine{NodeKind::Power, nf::power::windCosts, nf::power::windCosts, Measure::Money},
    BoundedLine{NodeKind::Power, nf::power::hydrogen, nf::power::hydrogen, Measure::Energy},
    BoundedLine{NodeKind::Power, nf::power::hydrogenCosts, nf::power::hydrogenCosts, Measure::Money},
    BoundedLine{NodeKind::Power, nf::power::hydro, nf::power::hydro, Measure::Energy},
    BoundedLine{NodeKind::Power, nf::power::hydroCosts, nf::power::hydroCosts, Measure::Money},
    BoundedLine{NodeKind::Power, nf::power::gas, nf::power::gas, Measure::Energy},
    BoundedLine{NodeKind::Power, nf::power::gasCosts, nf::power::gasCosts, Measure::Money},
    BoundedLine{NodeKind::Power, nf::power::diesel, nf::power::diesel, Measure::Energy},
    BoundedLine{NodeKind::Power, nf::power::dieselCosts, nf::power::dieselCosts, Measure::Money},
    BoundedLine{NodeKind::Power, nf::power::potential, nf::power::potential, Measure::Energy},
    BoundedLine{NodeKind::Power, nf::power::potentialCosts, nf::power::gridCosts, Measure::Money},
};

// Searches the rows in order, which is enough for a table this short. For a wetland's cost line,
// the rows of the other kinds fail on Kind and the wetland's own costs row gives Money.
Measure lineMeasure(NodeKind kind, std::size_t line) {
    for (const BoundedLine& b : kBoundedLines)
        if (b.Kind == kind && line >= b.First && line <= b.Last) return b.What;
    // A line without a row is not an error; names, codes and switches end up here too.
    return Measure::AnyValue;
}

// The number a field holds once blanks and a leading code of letters are dropped ("cc250000"
// gives 250000, "ti400" 400), with or without an exponent; nothing when it holds no number.
std::optional<double> fieldNumber(std::string_view field) {
    // Blanks must go first, or a blank in front of the letter code would stop the loop below at
    // once.
    field = TrimBlanks(field);
    // Only leading letters and asterisks are dropped, and the loop stops at the first other
    // character. That keeps a sign and an exponent: "cc-2.5e3" leaves "-2.5e3". A field of plain
    // text such as "wetland" is used up entirely and counts as holding no number.
    while (!field.empty() && ((field.front() >= 'a' && field.front() <= 'z') ||
                              (field.front() >= 'A' && field.front() <= 'Z') || field.front() == '*'))
        field.remove_prefix(1);
    // Trimmed again for a blank between the code and its number, as in "cc 400".
    field = TrimBlanks(field);
    if (field.empty()) return std::nullopt;
    return hm::tryStrToFloat(field, true);
}

std::string where(const std::string& fileName, std::size_t line) {
    return fileName + " line " + std::to_string(line);
}

}  // namespace

// Uses the measure's value directly as an index and does not compare it with the Measure stored in
// the row. The rows of kBounds must therefore stay in the order of the enum, and a new measure
// needs its row at the matching place.
const MeasureBound& BoundOf(Measure q) { return kBounds[static_cast<std::size_t>(q)]; }

// Builds the whole sentence, starting from the caller's place. A day's rain of 6000 gives
// "<place>: rain 6000 is beyond the largest a project can hold (5000 mm)".
std::optional<std::string> BeyondBound(double value, Measure q, std::string_view place) {
    const MeasureBound& b = BoundOf(q);
    // The sign is ignored, so -6000 mm of rain is refused like 6000, while exactly 5000 passes. A
    // value that is not a number fails this comparison and is reported as well, which testing for
    // greater than the bound would miss.
    if (std::fabs(value) <= b.Largest) return std::nullopt;
    std::string text = std::string(place) + ": " + b.Name + " " + hm::formatPrintf("%g", value) +
                       " is beyond the largest a project can hold (" + hm::formatPrintf("%g", b.Largest);
    // Some measures have an empty unit; testing its first character avoids a stray blank before
    // the closing bracket. The unit must be a string, possibly empty, and not a null pointer.
    if (*b.Unit) text += std::string(" ") + b.Unit;
    return text + ")";
}

namespace {

// Walks every field of every line and stops at the first value beyond its bound. The measure comes
// from a callable given the line index, so both public checks share this walk. All fields of one
// line share one measure.
template <typename MeasureOfLine>
std::optional<std::string> firstBeyondBound(const std::string& fileName, const TextLines& lines,
                                            MeasureOfLine measureOf) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines.lines()[i];
        const Measure q = measureOf(i);
        std::size_t start = 0;
        // The position runs one past the last character so that the end of the line closes the
        // last field. In "12,3" the comma at 2 closes "12" and the end at 4 closes "3". An empty
        // line or a trailing separator yields an empty field, which holds no number and is
        // skipped.
        for (std::size_t pos = 0; pos <= line.size(); ++pos) {
            if (pos < line.size() && !IsFieldSeparator(line[pos])) continue;
            const std::optional<double> v = fieldNumber(std::string_view(line).substr(start, pos - start));
            // Moved on before the field is judged, so that a field without a number still lets the
            // next one start in the right place.
            start = pos + 1;
            if (!v) continue;
            if (auto text = BeyondBound(*v, q, where(fileName, i))) return text;
        }
    }
    return std::nullopt;
}

}  // namespace

// Looks the measure up afresh for each line, as one node file mixes volumes, money, salinities and
// factors.
std::optional<std::string> NodeFileValueBeyondBound(NodeKind kind, const std::string& fileName,
                                                    const TextLines& lines) {
    return firstBeyondBound(fileName, lines, [kind](std::size_t i) { return lineMeasure(kind, i); });
}

// Suits a file whose numbers are all one quantity: the line index is ignored and q applies
// throughout.
std::optional<std::string> FileValueBeyondBound(const std::string& fileName, const TextLines& lines, Measure q) {
    return firstBeyondBound(fileName, lines, [q](std::size_t) { return q; });
}

// Works from the size alone, so it can be asked before the content is loaded. A size equal to the
// largest passes. Both sizes are std::uintmax_t, which the %ju in the format requires.
std::optional<std::string> FileTooLarge(const std::string& name, std::uintmax_t size, std::uintmax_t largest) {
    if (size <= largest) return std::nullopt;
    return hm::formatPrintf("%s is %ju bytes, far larger than any file of its kind (at most %ju) - it is not read",
                            name.c_str(), size, largest);
}

// Reports the first line longer than kLongestLine; a line of exactly that length passes. The
// number shown counts from 0, as in the other messages.
std::optional<std::string> LineTooLong(const std::string& name, const TextLines& lines) {
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines.lines()[i].size() > kLongestLine)
            return hm::formatPrintf("%s line %zu is %zu characters long, far longer than any valid line (at most "
                                    "%zu) - the file is not read",
                                    name.c_str(), i, lines.lines()[i].size(), kLongestLine);
    return std::nullopt;
}

// Lets reading continue with 0 in place of a negative number: -5 shows the message and returns 0,
// while 0 itself passes silently.
float HeldNotNegative(float value, const std::string& fileName, std::size_t line, const char* what) {
    // Written as a test for acceptable values, so that one which is not a number fails it and is
    // also held at 0.
    if (value >= 0.0f) return value;
    hm::showMessage(hm::formatPrintf("%s line %zu: the %s is %g - it cannot be below 0 and is held at 0",
                                     fileName.c_str(), line, what, static_cast<double>(value)));
    return 0.0f;
}

// For a lower limit that must not pass its upper one. With a minimum of 120 and a maximum of 100
// it shows the message and returns 100. The maximum is taken as it is, so a caller should have
// settled it first.
float HeldToMaximum(float minimum, float maximum, const std::string& fileName, std::size_t line, const char* what) {
    // Equal values pass without a message. If either value is not a number the comparison is false
    // and the minimum is returned unchanged.
    if (!(minimum > maximum)) return minimum;
    hm::showMessage(hm::formatPrintf("%s line %zu: the %s %g lies above the maximum %g - it is held at the maximum",
                                     fileName.c_str(), line, what, static_cast<double>(minimum),
                                     static_cast<double>(maximum)));
    return maximum;
}

}  // namespace hm::engine
