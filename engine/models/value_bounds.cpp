#include "engine/models/value_bounds.h"

#include <array>
#include <cmath>

#include "platform/core/messages.h"
#include "platform/core/numbers.h"
#include "platform/core/text_fields.h"

namespace hm::engine {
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
    NodeKind Kind;
    std::size_t First;
    std::size_t Last;
    Measure What;
};

constexpr std::array kBoundedLines{
    // Stores (reservoirs, tanks, off-stream and external stores).
    BoundedLine{NodeKind::Store, 16, 16, Measure::Factor},
    BoundedLine{NodeKind::Store, 20, 22, Measure::Volume},
    BoundedLine{NodeKind::Store, 23, 23, Measure::Money},
    BoundedLine{NodeKind::Store, 45, 45, Measure::Volume},
    BoundedLine{NodeKind::Store, 46, 46, Measure::Salinity},
    // Wetlands.
    BoundedLine{NodeKind::Wetland, 16, 16, Measure::Factor},
    BoundedLine{NodeKind::Wetland, 20, 22, Measure::Volume},
    BoundedLine{NodeKind::Wetland, 23, 23, Measure::Money},
    BoundedLine{NodeKind::Wetland, 45, 45, Measure::Volume},
    BoundedLine{NodeKind::Wetland, 46, 46, Measure::Salinity},
    // Aquifers.
    BoundedLine{NodeKind::Aquifer, 20, 22, Measure::Volume},
    BoundedLine{NodeKind::Aquifer, 23, 23, Measure::Money},
    BoundedLine{NodeKind::Aquifer, 24, 24, Measure::Flow},
    BoundedLine{NodeKind::Aquifer, 32, 32, Measure::Salinity},
    BoundedLine{NodeKind::Aquifer, 35, 35, Measure::Volume},
    BoundedLine{NodeKind::Aquifer, 36, 36, Measure::Salinity},
    // Catchments (their area is bounded by their reader, in the units of their layout).
    BoundedLine{NodeKind::Catchment, 16, 16, Measure::Factor},
    // Industries and demands.
    BoundedLine{NodeKind::Industry, 16, 16, Measure::Factor},
    BoundedLine{NodeKind::Industry, 22, 22, Measure::Flow},
    BoundedLine{NodeKind::Industry, 26, 26, Measure::Area},
    // Treatment plants.
    BoundedLine{NodeKind::Treatment, 22, 22, Measure::Flow},
    BoundedLine{NodeKind::Treatment, 24, 25, Measure::Salinity},
    // Diversions.
    BoundedLine{NodeKind::Diversion, 21, 21, Measure::Volume},
    BoundedLine{NodeKind::Diversion, 24, 24, Measure::Salinity},
    BoundedLine{NodeKind::Diversion, 35, 35, Measure::Flow},
    // Junctions.
    BoundedLine{NodeKind::Junction, 16, 16, Measure::Factor},
    // Towns: the element lines hold values per dwelling or person, but for the industry's
    // and the pervious area's (whole areas and demands).
    BoundedLine{NodeKind::Town, 16, 16, Measure::Factor},
    BoundedLine{NodeKind::Town, 22, 22, Measure::Dwellings},
    BoundedLine{NodeKind::Town, 23, 23, Measure::Money},
    BoundedLine{NodeKind::Town, 28, 28, Measure::Persons},
    BoundedLine{NodeKind::Town, 47, 58, Measure::PerDwelling},
    BoundedLine{NodeKind::Town, 59, 60, Measure::Area},
    BoundedLine{NodeKind::Town, 61, 68, Measure::Money},
    // Power nodes: the sale price and cost lines, and the energy source lines.
    BoundedLine{NodeKind::Power, 15, 15, Measure::Money},
    BoundedLine{NodeKind::Power, 19, 22, Measure::Energy},
    BoundedLine{NodeKind::Power, 23, 23, Measure::Money},
    BoundedLine{NodeKind::Power, 24, 24, Measure::Energy},
    BoundedLine{NodeKind::Power, 25, 25, Measure::Money},
    BoundedLine{NodeKind::Power, 26, 26, Measure::Energy},
    BoundedLine{NodeKind::Power, 27, 27, Measure::Money},
    BoundedLine{NodeKind::Power, 28, 28, Measure::Energy},
    BoundedLine{NodeKind::Power, 29, 29, Measure::Money},
    BoundedLine{NodeKind::Power, 30, 30, Measure::Energy},
    BoundedLine{NodeKind::Power, 31, 31, Measure::Money},
    BoundedLine{NodeKind::Power, 32, 32, Measure::Energy},
    BoundedLine{NodeKind::Power, 33, 33, Measure::Money},
    BoundedLine{NodeKind::Power, 34, 34, Measure::Energy},
    BoundedLine{NodeKind::Power, 35, 35, Measure::Money},
    BoundedLine{NodeKind::Power, 36, 36, Measure::Energy},
    BoundedLine{NodeKind::Power, 37, 38, Measure::Money},
};

Measure lineMeasure(NodeKind kind, std::size_t line) {
    for (const BoundedLine& b : kBoundedLines)
        if (b.Kind == kind && line >= b.First && line <= b.Last) return b.What;
    return Measure::AnyValue;
}

// The number a field holds once blanks and a leading code of letters are dropped ("cc250000"
// gives 250000, "ti400" 400), with or without an exponent; nothing when it holds no number.
std::optional<double> fieldNumber(std::string_view field) {
    field = TrimBlanks(field);
    while (!field.empty() && ((field.front() >= 'a' && field.front() <= 'z') ||
                              (field.front() >= 'A' && field.front() <= 'Z') || field.front() == '*'))
        field.remove_prefix(1);
    field = TrimBlanks(field);
    if (field.empty()) return std::nullopt;
    return hm::tryStrToFloat(field, true);
}

std::string where(const std::string& fileName, std::size_t line) {
    return fileName + " line " + std::to_string(line);
}

}  // namespace

const MeasureBound& BoundOf(Measure q) { return kBounds[static_cast<std::size_t>(q)]; }

std::optional<std::string> BeyondBound(double value, Measure q, std::string_view place) {
    const MeasureBound& b = BoundOf(q);
    if (std::fabs(value) <= b.Largest) return std::nullopt;
    std::string text = std::string(place) + ": " + b.Name + " " + hm::formatPrintf("%g", value) +
                       " is beyond the largest a project can hold (" + hm::formatPrintf("%g", b.Largest);
    if (*b.Unit) text += std::string(" ") + b.Unit;
    return text + ")";
}

namespace {

template <typename MeasureOfLine>
std::optional<std::string> firstBeyondBound(const std::string& fileName, const TextLines& lines,
                                            MeasureOfLine measureOf) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines.lines()[i];
        const Measure q = measureOf(i);
        std::size_t start = 0;
        for (std::size_t pos = 0; pos <= line.size(); ++pos) {
            if (pos < line.size() && !IsFieldSeparator(line[pos])) continue;
            const std::optional<double> v = fieldNumber(std::string_view(line).substr(start, pos - start));
            start = pos + 1;
            if (!v) continue;
            if (auto text = BeyondBound(*v, q, where(fileName, i))) return text;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> NodeFileValueBeyondBound(NodeKind kind, const std::string& fileName,
                                                    const TextLines& lines) {
    return firstBeyondBound(fileName, lines, [kind](std::size_t i) { return lineMeasure(kind, i); });
}

std::optional<std::string> FileValueBeyondBound(const std::string& fileName, const TextLines& lines, Measure q) {
    return firstBeyondBound(fileName, lines, [q](std::size_t) { return q; });
}

std::optional<std::string> FileTooLarge(const std::string& name, std::uintmax_t size, std::uintmax_t largest) {
    if (size <= largest) return std::nullopt;
    return hm::formatPrintf("%s is %ju bytes, far larger than any file of its kind (at most %ju) - it is not read",
                            name.c_str(), size, largest);
}

std::optional<std::string> LineTooLong(const std::string& name, const TextLines& lines) {
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines.lines()[i].size() > kLongestLine)
            return hm::formatPrintf("%s line %zu is %zu characters long, far longer than any valid line (at most "
                                    "%zu) - the file is not read",
                                    name.c_str(), i, lines.lines()[i].size(), kLongestLine);
    return std::nullopt;
}

float HeldNotNegative(float value, const std::string& fileName, std::size_t line, const char* what) {
    if (value >= 0.0f) return value;
    hm::showMessage(hm::formatPrintf("%s line %zu: the %s is %g - it cannot be below 0 and is held at 0",
                                     fileName.c_str(), line, what, static_cast<double>(value)));
    return 0.0f;
}

float HeldToMaximum(float minimum, float maximum, const std::string& fileName, std::size_t line, const char* what) {
    if (!(minimum > maximum)) return minimum;
    hm::showMessage(hm::formatPrintf("%s line %zu: the %s %g lies above the maximum %g - it is held at the maximum",
                                     fileName.c_str(), line, what, static_cast<double>(minimum),
                                     static_cast<double>(maximum)));
    return maximum;
}

}  // namespace hm::engine
