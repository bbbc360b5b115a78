#pragma once
// The layout of the node files: for each kind of node, which line (counted from 0) holds
// what. Readers and writers address node-file lines through these names instead of bare
// numbers, and docs/node-files.md is written from the same table (NodeFilesDocument).
//
// This header holds what every kind shares: the types, the bounds many lines take, the head
// lines and the lookups. Each kind's own lines and its layout are in a header of their own,
// platform/core/node_layouts/<kind>.h, so that a reader or page includes only the kinds it
// reads and a change to one kind's lines rebuilds only what uses that kind.
//
// Every name is a NodeLine that converts to its line index, so `lines.at(store::fullVolume)`
// reads line 22. A NodeLine with a count above 1 is a run of lines of the same kind
// (`town::elementLines + e` is the line of element e).
//
// The lines 0 to 18 that most kinds share are named once in `head`; a kind whose line holds
// something else there (the power node's sale price on line 15) names it in its own
// namespace. Lines only the front end's pages write and read (the engine does not read
// them) are named too, made with PagesOnly(); the document marks them.

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "platform/core/value_bounds.h"

namespace hm::nodefile {

// What a line holds, as a reader takes it apart.
enum class FieldKind {
    Number,  // one number (or node number, code, set number)
    List,    // numbers split on the field separators
    Text,    // text kept as it stands: a file name, a word
    Tagged,  // items of a two-letter tag followed by its value (costs, energy sources)
};

// What a bounded field holds. Each quantity has the lowest value its field can take (the
// engine's reader holds a value below it at it, with a message naming the file, the line and
// the field; the front end's page checks refuse it) and the largest magnitude a project can
// hold (beyond it the engine ends the run naming the file, the line, the field and the bound).
enum class Quantity : unsigned char {
    Share,        // a fraction of a whole: 0 to 1
    Volume,       // a capacity or volume, kL (a year's demand too)
    Area,         // an area, in the unit its line names
    Rate,         // a rate or flow per day, kL
    CostPerDay,   // a cost or price per day, $: a year of it stays within the money bound
    Money,        // any other cost (capital, a year's maintenance), $
    InterestRate, // an interest rate, percent a year
    Price,        // a price per kL or kWh, $
    Salinity,     // mg/L
    Factor,       // a multiplier of evaporation, salinity or a monthly value, of either sign
    RainFactor,   // the multiplier of a node's station rain or series (head line 16): 0 or more
                  // (below 0 it would take water out of the node)
    EvapFactor,   // a multiplier of evaporation: 0 or more (below 0 it would make water)
    SetValue,     // a value of a usedistribution.txt set (a share of a demand, a factor of a use
                  // or a price): 0 or more
    Energy,       // kWh or kW
    EnergyPerKl,  // energy per kL of water treated or supplied, kWh
    DailyEnergy,  // energy a node uses every day whatever it supplies, kWh
    Dwellings,    // dwellings of a town
    Persons,      // persons per dwelling
    PerDwelling,  // a town element's area, capacity, demand or rate per dwelling or person
    SignedPerDwelling,  // a town tank's start volume per dwelling: below 0 it starts empty
    Depth,        // a depth of rain a surface holds back (an initial loss), mm
    QualityCode,  // a code of the quality scale, a lower code the better water
    Percent,      // a share given in percent: 0 to 100
    Elevation,    // a height above (or below) the sea, m
    Exponent,     // a power a model raises a level or volume to
    MonthFactor,  // a month's multiplier of a volume or rate offered: 0 or more
    StoreDepth,   // the water a soil or ground store holds at the start, mm: 0 or more
};

struct QuantityBound {
    double lowest;          // the lowest value; -1e300 where any sign is possible
    double largest;         // the largest magnitude
    std::string_view unit;  // after the bound in a message; may be empty
};

inline constexpr double kAnySign = -1.0e300;

// A quantity's lowest value and the kind of value whose largest magnitude it takes.
struct QuantityRow {
    double lowest;
    hm::BoundedValue largest;
};

constexpr QuantityRow QuantityRowOf(Quantity q) {
    using V = hm::BoundedValue;
    switch (q) {
        case Quantity::Share: return {0.0, V::Share};
        case Quantity::Volume: return {0.0, V::Volume};
        case Quantity::Area: return {0.0, V::Area};
        case Quantity::Rate: return {0.0, V::Rate};
        case Quantity::CostPerDay: return {kAnySign, V::CostPerDay};
        case Quantity::Money: return {kAnySign, V::Money};
        case Quantity::InterestRate: return {kAnySign, V::InterestRate};
        case Quantity::Price: return {kAnySign, V::Price};
        case Quantity::Salinity: return {kAnySign, V::Salinity};
        case Quantity::Factor: return {kAnySign, V::Factor};
        case Quantity::RainFactor: return {0.0, V::Factor};
        case Quantity::EvapFactor: return {0.0, V::Factor};
        case Quantity::SetValue: return {0.0, V::Factor};
        case Quantity::Energy: return {kAnySign, V::Energy};
        case Quantity::EnergyPerKl: return {kAnySign, V::EnergyPerKl};
        case Quantity::DailyEnergy: return {kAnySign, V::DailyEnergy};
        case Quantity::Dwellings: return {0.0, V::Dwellings};
        case Quantity::Persons: return {0.0, V::Persons};
        case Quantity::PerDwelling: return {0.0, V::PerDwelling};
        case Quantity::SignedPerDwelling: return {kAnySign, V::PerDwelling};
        // Beyond the most rain a day can bring a surface sheds nothing whatever it holds back.
        case Quantity::Depth: return {0.0, V::RainOfDay};
        // The same bound in both programs.
        case Quantity::QualityCode: return {0.0, V::QualityCode};
        case Quantity::Percent: return {0.0, V::Percent};
        case Quantity::Elevation: return {kAnySign, V::Elevation};
        case Quantity::Exponent: return {kAnySign, V::Exponent};
        case Quantity::MonthFactor: return {0.0, V::Factor};
        case Quantity::StoreDepth: return {0.0, V::StoreDepth};
    }
    return {kAnySign, V::AnyValue};
}

// A bound of the lowest value given and the largest magnitude of the kind of value.
constexpr QuantityBound BoundWithin(double lowest, hm::BoundedValue largest) {
    const hm::ValueBound& b = hm::BoundOfValue(largest);
    return {lowest, b.largest, b.unit};
}

// The bound of a field with no quantity of its own: any value of either sign.
inline constexpr QuantityBound kAnyValueBound = BoundWithin(kAnySign, hm::BoundedValue::AnyValue);

constexpr QuantityBound BoundOf(Quantity q) {
    const QuantityRow row = QuantityRowOf(q);
    return BoundWithin(row.lowest, row.largest);
}

// Every item of a tagged line (a FieldBound's field): the items are found by their tag, not
// by their place. A list line's bounds name each field they hold.
inline constexpr std::size_t kEveryField = static_cast<std::size_t>(-1);

// How a reader makes a whole number (a code, a count, a set, a year) of a field's value: the
// value at the reading's precision (ReadPrecision), plus the reading's addend, truncated
// toward zero. A value the reading moves by more than 0.01 runs as read and is named once by
// the set-up.
enum class WholeReading : unsigned char {
    Strict,             // converted strictly as an integer: a fraction is no whole number
    Truncated,          // cut toward zero
    PlusTenThousandth,  // + 0.0001
    PlusThousandth,     // + 0.001
    PlusHundredth,      // + 0.01
    PlusTenth,          // + 0.1
    PlusHalf,           // + 0.5
};

// The precision a reader holds a whole-number field's value at before its addend.
enum class ReadPrecision : unsigned char {
    Decimal,  // the decimal number of the text, as a strict conversion or a lenient line takes it
    Float32,  // the 32-bit float a list reader holds (1.9 + 0.1 is then 1.99999998)
};

// What kind of value a field holds, and so which values it may take (its domain).
enum class Domain : unsigned char {
    Quantity,  // a quantity (`holds`): below its lowest held there, beyond its largest refused
    NodeLink,  // a node's number, or a number from `from` up for no link: a number that is no
               // node the engine can link to is named by the link's reader, and the link passed over
    Code,      // one of the whole numbers `codes` (a model, a method, an option): any other refused
    Count,     // a whole number from `from` to `to` (a count, a place in an order, a flag set's
               // bits): any other refused
    Year,      // a calendar year from `from` to `to`: any other refused
    FileName,  // the name of a file of the project, or "none": the reader's open names a missing one
    Word,      // a word the reader matches (a kind's keyword, a second kind word): a word it does
               // not know picks another kind or none
    AnyValue,  // any number up to the bound of any value, of either sign: `reason` says why no
               // narrower bound means anything
};

// The domain of one field of a line: field k (from 0; 0 for a number line) of a number or
// list line, or on a tagged line the value of the items with the tag (every item when the
// tag is empty). kEveryField on a list line: every field no other bound of the line names.
struct FieldBound {
    std::size_t field;
    std::string_view tag;
    std::string_view name;  // what messages call the field; empty: the line's "holds"
    Quantity holds = Quantity::Factor;  // a Quantity domain's quantity
    Domain domain = Domain::Quantity;
    double from = 0.0;  // a Count's or Year's lowest; a NodeLink's first number that means no link
    double to = 0.0;    // a Count's or Year's highest
    std::span<const int> codes{};  // a Code's codes
    std::string_view reason{};     // an AnyValue's reason
    WholeReading reading = WholeReading::Strict;  // a whole-number domain's reading
    ReadPrecision precision = ReadPrecision::Decimal;  // the precision its reading holds the value at
    // A line (from 0) whose value, when it reads a whole number other than 0, replaces this
    // field's (an urban set replacing the model type): the field is then judged by what
    // replaces it, not here. 0: nothing replaces it.
    std::size_t replacedByLine = 0;
    // The codes of the line's first field (its method) under which an AnyValue below 0 is
    // refused: a routing coefficient under a power law is a store's, and below 0 it has no
    // meaning. Empty: every sign is taken.
    std::span<const int> notBelowZeroUnder{};
};

// The lowest and highest whole numbers a reader holds (the 32-bit range): a Count from one
// to the other is any whole number.
inline constexpr double kLeastWhole = -2147483648.0;
inline constexpr double kMostWhole = 2147483647.0;

// Domains other than a quantity, for the layouts' declarations.
constexpr FieldBound CodeField(std::size_t field, std::string_view name, std::span<const int> codes) {
    return {field, {}, name, Quantity::Factor, Domain::Code, 0.0, 0.0, codes, {}};
}
constexpr FieldBound CountField(std::size_t field, std::string_view name, double from, double to) {
    return {field, {}, name, Quantity::Factor, Domain::Count, from, to, {}, {}};
}
constexpr FieldBound YearField(std::size_t field, std::string_view name, double from, double to) {
    return {field, {}, name, Quantity::Factor, Domain::Year, from, to, {}, {}};
}
constexpr FieldBound NodeLinkField(std::size_t field, std::string_view name, double noLinkFrom) {
    return {field, {}, name, Quantity::Factor, Domain::NodeLink, noLinkFrom, 0.0, {}, {}};
}
constexpr FieldBound FileNameField(std::size_t field, std::string_view name) {
    return {field, {}, name, Quantity::Factor, Domain::FileName, 0.0, 0.0, {}, {}};
}
constexpr FieldBound WordField(std::size_t field, std::string_view name) {
    return {field, {}, name, Quantity::Factor, Domain::Word, 0.0, 0.0, {}, {}};
}
// A Count of any whole number: every value runs, the reader gives each its meaning.
constexpr FieldBound AnyWholeField(std::size_t field, std::string_view name) {
    return CountField(field, name, kLeastWhole, kMostWhole);
}
// A whole-number domain read with `reading` from the 32-bit float its reader holds.
constexpr FieldBound ReadWith(WholeReading reading, FieldBound bound) {
    bound.reading = reading;
    bound.precision = ReadPrecision::Float32;
    return bound;
}
// A whole-number domain read as the engine's lenient lines read one (ParseInteger): the
// decimal number of its text + 0.1, cut toward zero (1.9 is 2, 2.85 is 2).
constexpr FieldBound ReadLeniently(FieldBound bound) {
    bound.reading = WholeReading::PlusTenth;
    bound.precision = ReadPrecision::Decimal;
    return bound;
}
// Any whole number, read leniently: the reading of a lenient line of no declared field.
inline constexpr FieldBound kLenientWhole = ReadLeniently(AnyWholeField(0, {}));
// A field replaced by line `line`'s value when that names something (not 0).
constexpr FieldBound ReplacedByLine(std::size_t line, FieldBound bound) {
    bound.replacedByLine = line;
    return bound;
}
constexpr FieldBound AnyValueField(std::size_t field, std::string_view name, std::string_view reason) {
    return {field, {}, name, Quantity::Factor, Domain::AnyValue, 0.0, 0.0, {}, reason};
}
// An AnyValue refused below 0 while the line's first field reads one of `codes`.
constexpr FieldBound NotBelowZeroUnder(std::span<const int> codes, FieldBound bound) {
    bound.notBelowZeroUnder = codes;
    return bound;
}

// The quantity bound of a Quantity domain; nullptr for any other domain (a page's number
// check then takes the bound of any value).
constexpr const FieldBound* QuantityDomain(const FieldBound* bound) {
    return bound && bound->domain == Domain::Quantity ? bound : nullptr;
}

struct NodeLine {
    std::size_t index;
    std::string_view name;
    FieldKind kind;
    std::string_view holds;
    std::size_t count = 1;
    bool readByEngine = true;
    std::span<const FieldBound> bounds{};
    bool drains = false;  // holds the node number the kind's water goes down to (DrainLine)

    constexpr operator std::size_t() const { return index; }
    constexpr std::size_t last() const { return index + count - 1; }
};

// A line whose fields have the bounds given.
constexpr NodeLine Bounded(NodeLine line, std::span<const FieldBound> bounds) {
    line.bounds = bounds;
    return line;
}

// The bound of field `field` (and tag, on a tagged line) of a line, or nullptr.
const FieldBound* FieldBoundOf(const NodeLine& line, std::size_t field, std::string_view tag = {});

// What messages call a bounded field: its own name, or its line's "holds" up to the first
// ", " (the unit).
std::string_view FieldName(const NodeLine& line, const FieldBound& bound);

// Bounds shared by many lines: the whole line's one number, or every field of it.
namespace bounds {
inline constexpr FieldBound share[]{{0, {}, {}, Quantity::Share}};
inline constexpr FieldBound volume[]{{0, {}, {}, Quantity::Volume}};
inline constexpr FieldBound area[]{{0, {}, {}, Quantity::Area}};
inline constexpr FieldBound rate[]{{0, {}, {}, Quantity::Rate}};
inline constexpr FieldBound salinity[]{{0, {}, {}, Quantity::Salinity}};
inline constexpr FieldBound rainFactor[]{{0, {}, {}, Quantity::RainFactor}};
// A list of each month's evaporation factor.
inline constexpr std::array<FieldBound, 12> evapFactors = [] {
    std::array<FieldBound, 12> b{};
    for (std::size_t month = 0; month < 12; ++month) b[month] = {month, {}, "evaporation factor", Quantity::EvapFactor};
    return b;
}();
inline constexpr FieldBound qualityCode[]{{0, {}, {}, Quantity::QualityCode}};
inline constexpr FieldBound percent[]{{0, {}, {}, Quantity::Percent}};
inline constexpr FieldBound elevation[]{{0, {}, {}, Quantity::Elevation}};
// The seepage line: method, the most seeped a day, a factor, a power, a level.
inline constexpr FieldBound seepage[]{{1, {}, "seepage parameter 1", Quantity::Rate},
                                      {2, {}, "seepage parameter 2", Quantity::Factor},
                                      {3, {}, "seepage parameter 3", Quantity::Exponent},
                                      {4, {}, "seepage parameter 4", Quantity::Elevation}};
// A cost line: every item is money but "tm", a transmission cost per day, the energy items
// "wp" (per kL) and "wd" (a day), the interest rate "ii" and the prices per kL ("sp" sale,
// "op" operating) or per kWh ("tp" peak, "ts" and "et" shoulder, "to" off-peak, "xt" export).
inline constexpr FieldBound costs[]{{kEveryField, "ii", "interest rate", Quantity::InterestRate},
                                    {kEveryField, "sp", "price", Quantity::Price},
                                    {kEveryField, "op", "price", Quantity::Price},
                                    {kEveryField, "tp", "price", Quantity::Price},
                                    {kEveryField, "ts", "price", Quantity::Price},
                                    {kEveryField, "et", "price", Quantity::Price},
                                    {kEveryField, "to", "price", Quantity::Price},
                                    {kEveryField, "xt", "price", Quantity::Price},
                                    {kEveryField, "tm", "transmission cost per day", Quantity::CostPerDay},
                                    {kEveryField, "wp", "energy per kL", Quantity::EnergyPerKl},
                                    {kEveryField, "wd", "daily energy", Quantity::DailyEnergy},
                                    {kEveryField, {}, "cost item", Quantity::Money}};
// A list whose first field is a rate per day and the next twelve each month's factor.
inline constexpr std::array<FieldBound, 13> rateThenFactors = [] {
    std::array<FieldBound, 13> b{};
    b[0] = {0, {}, "most per day", Quantity::Rate};
    for (std::size_t month = 1; month <= 12; ++month) b[month] = {month, {}, "monthly factor", Quantity::Factor};
    return b;
}();
}  // namespace bounds

// A line the front end's pages write and read that the engine does not read.
constexpr NodeLine PagesOnly(NodeLine line) {
    line.readByEngine = false;
    return line;
}

// A line of a kind's layout holding the node number its water goes down to (a drain, a
// bypass, a spill or a diversion target) that the engine follows. The engine's drainage order
// and the layout window's loop rule take a node's drainage links from these marks
// (DrainageLinesOf, drainage_lines.h); a line a kind keeps but does not follow (a wetland's
// second outlet) is not marked. A kind marks them in its kLines, as DrainLine(head::drainTo).
constexpr NodeLine DrainLine(NodeLine line) {
    line.drains = true;
    return line;
}

// The lines at the head of the node files.
namespace head {
// The domains of the head lines.
// The observed-data kinds (the second number of line 17), one table that the run's reader,
// its comparison, the result writers and heads, the calibration page and docs/node-files.md
// read: 0 none, 1 flow, 2 volume, 3 depth, 4 salinity, 5 nothing, 6 energy, 7 stored energy;
// any other whole number is no calibration. A node kind compares those of its
// KindLayout::compared; another one the run and the calibration page refuse. A day whose
// observation is missing (a bad quality code, a value that is no number of 0 or more, a
// sub-daily day with a missing record) is -1 in every result of every kind.
enum class ObservedQuantity : unsigned char { None, Flow, Volume, Depth, Salinity, Energy };
// How a day's records, and a month's or year's days, combine: added up, the latest taken, or
// the highest.
enum class ObservedCombine : unsigned char { Summed, Sampled, Highest };
// The result unit of items 37 to 39 where a kind takes the project's flow or volume unit, or
// has none.
inline constexpr int kObservedUnitOfFlow = -1;
inline constexpr int kObservedUnitOfVolume = -2;
inline constexpr int kObservedUnitUnknown = -3;
struct ObservedKind {
    int code;
    std::string_view name;        // what it compares, as messages name it; empty: it compares nothing
    std::string_view comparison;  // acalibrate.csv's second line
    ObservedQuantity quantity;    // the bound a value read is held to
    ObservedCombine combine;
    int resultUnit;               // the unit code of items 37 to 39
};
inline constexpr ObservedKind kObservedKinds[]{
    {0, "", "no calibration", ObservedQuantity::None, ObservedCombine::Sampled, kObservedUnitUnknown},
    {1, "flow", "Water Flow passing", ObservedQuantity::Flow, ObservedCombine::Summed, kObservedUnitOfFlow},
    {2, "volume", "Water storage held", ObservedQuantity::Volume, ObservedCombine::Sampled, kObservedUnitOfVolume},
    {3, "depth", "depth of Water storage held", ObservedQuantity::Depth, ObservedCombine::Sampled, 14},
    {4, "salinity", "water salinity", ObservedQuantity::Salinity, ObservedCombine::Sampled, 10},
    {5, "", "no calibration", ObservedQuantity::None, ObservedCombine::Highest, 4},
    {6, "energy", "use of kwhr of energy", ObservedQuantity::Energy, ObservedCombine::Summed, 20},
    {7, "stored energy", "battery storage of energy", ObservedQuantity::Energy, ObservedCombine::Sampled, 20},
};
// The row of a code; none for a code beyond the table.
constexpr const ObservedKind* ObservedKindOf(int code) {
    for (const ObservedKind& k : kObservedKinds)
        if (k.code == code) return &k;
    return nullptr;
}
// What the kind of a code compares ("flow"); empty for one that compares nothing or is no kind.
constexpr std::string_view ObservedKindName(int code) {
    const ObservedKind* k = ObservedKindOf(code);
    return k ? k->name : std::string_view();
}
// Every code of the table.
inline constexpr auto kObservedKindCodes = [] {
    std::array<int, std::size(kObservedKinds)> codes{};
    for (std::size_t i = 0; i < codes.size(); ++i) codes[i] = kObservedKinds[i].code;
    return codes;
}();
// Line 1 is compared with the node's features.txt line only, to name a file that says
// another number: any value within the bound of any value runs.
inline constexpr FieldBound nodeNumberDomain[]{
    AnyValueField(0, {}, "kept: the node's number is its features.txt line")};
// 0 where a file was written without its year.
inline constexpr FieldBound formatYearDomain[]{YearField(0, {}, 0, 2100)};
inline constexpr FieldBound positionDomain[]{
    AnyValueField(0, {}, "a place on the layout window; no model uses it")};
inline constexpr FieldBound wordDomain[]{WordField(0, {})};
inline constexpr FieldBound keptDomain[]{AnyValueField(0, {}, "kept, no model uses it")};
inline constexpr FieldBound fileDomain[]{FileNameField(0, {})};
inline constexpr FieldBound nodeLinkDomain[]{NodeLinkField(0, {}, 9000)};
// The data-file flags, whole numbers converted strictly: the first a flag set the pages write
// (4 calibration on, 8 the FEVA choice, and their sums) that the run does not use; the second
// the observed-data kind, any whole number (kObservedKindCodes).
inline constexpr FieldBound dataFileFlagsDomain[]{CountField(0, "calibration switch", 0, 15),
                                                  AnyWholeField(1, "observed data kind")};

inline constexpr NodeLine nodeNumber =
    Bounded({0, "nodeNumber", FieldKind::Number, "the node's number in the project"}, nodeNumberDomain);
inline constexpr NodeLine formatYear =
    Bounded({1, "formatYear", FieldKind::Number, "the year of the file's format"}, formatYearDomain);
inline constexpr NodeLine positionX =
    Bounded({2, "positionX", FieldKind::Number, "x position on the layout"}, positionDomain);
inline constexpr NodeLine positionY =
    Bounded({3, "positionY", FieldKind::Number, "y position on the layout"}, positionDomain);
inline constexpr NodeLine elevation = Bounded({4, "elevation", FieldKind::Number, "elevation, m"}, bounds::elevation);
inline constexpr NodeLine keyword =
    Bounded({5, "keyword", FieldKind::Text, "the kind keyword that picks the node's model"}, wordDomain);
inline constexpr NodeLine kindWord =
    Bounded({6, "kindWord", FieldKind::Text, "a second kind word (such as dam or weir)"}, wordDomain);
inline constexpr NodeLine typeCode =
    Bounded({7, "typeCode", FieldKind::Number, "the front end's type code"}, keptDomain);
inline constexpr NodeLine iconCode = Bounded({8, "iconCode", FieldKind::Number, "icon code"}, keptDomain);
inline constexpr NodeLine zone = Bounded({9, "zone", FieldKind::Number, "zone (summary group)"}, keptDomain);
inline constexpr NodeLine rainFile =
    Bounded({10, "rainFile", FieldKind::Text, "rainfall or climate station file, or none"}, fileDomain);
inline constexpr NodeLine evapFile =
    Bounded({11, "evapFile", FieldKind::Text, "evaporation station file, or none"}, fileDomain);
inline constexpr NodeLine calibrationFile =
    Bounded({12, "calibrationFile", FieldKind::Text, "observed data file, or none"}, fileDomain);
inline constexpr NodeLine fevaFile = Bounded({14, "fevaFile", FieldKind::Text,
                                              "FEVA table file (elevation, volume, surface area, flow), or none"},
                                             fileDomain);
inline constexpr NodeLine powerNode = Bounded(
    {15, "powerNode", FieldKind::Number, "power node that meets the node's energy demand; 9999 none"}, nodeLinkDomain);
inline constexpr NodeLine rainFactor =
    Bounded({16, "rainFactor", FieldKind::Number, "multiplier of the station rainfall"}, bounds::rainFactor);
inline constexpr NodeLine dataFileFlags = Bounded(
    {17, "dataFileFlags", FieldKind::List, "data-file flags: calibration switch, observed data kind"},
    dataFileFlagsDomain);
inline constexpr NodeLine drainTo = Bounded(
    {18, "drainTo", FieldKind::Number, "downstream node (first outlet); 9000 or more none"}, nodeLinkDomain);

// The head lines every node file shares, in line order (line 13 has no name of its own): what
// a kind with no layout of its own is judged by.
inline constexpr std::array<NodeLine, 18> kShared{
    nodeNumber, formatYear, positionX, positionY, elevation,  keyword,    kindWord,      typeCode,   iconCode,
    zone,       rainFile,   evapFile,  calibrationFile, fevaFile, powerNode, rainFactor, dataFileFlags, drainTo};
}  // namespace head

// The shared head line at `index` (head::kShared), or nullptr.
constexpr const NodeLine* HeadLineAt(std::size_t index) {
    for (const NodeLine& line : head::kShared)
        if (line.index == index) return &line;
    return nullptr;
}

// A parameter set of catch.txt (any of its lines, not a node file's): the model, read + 0.5 and
// cut, then P1 to P15 and the set's name.
namespace catchset {
// The urban runoff sets 1 to 5 stand on lines 16 to 20: set n on kFirstUrbanSetLine + n - 1.
inline constexpr std::size_t kFirstUrbanSetLine = 16;
inline constexpr FieldBound modelDomain[]{ReadWith(WholeReading::PlusHalf, AnyWholeField(0, "model"))};
inline constexpr NodeLine line = Bounded(
    {0, "catchSet", FieldKind::List, "a parameter set of catch.txt: model, P1 to P15 and its name"}, modelDomain);
}  // namespace catchset

// What a kind's calibration compares: the node as messages call it ("a catchment") and the
// observed-data kinds (head::kObservedKindCodes) it has a modelled value for. A kind with no
// calibration leaves `node` empty. A kind may also take observed data of kinds it compares
// nowhere (`uncompared`): its calibration page stores them, saying once what the run then
// does (`uncomparedRun`).
struct ComparedKinds {
    std::string_view node;
    std::span<const int> kinds;
    std::span<const int> uncompared{};
    std::string_view uncomparedRun{};
    constexpr bool takesUncompared(int kind) const {
        for (const int k : uncompared)
            if (k == kind) return true;
        return false;
    }
};

// Lines the rural and urban runoff catchments share.
namespace catchment {
// The routing methods: 0 no routing, 1 implicit and 6 explicit power law, 8 the FEVA table;
// any other whole number hands the runoff on unrouted, named once per node.
inline constexpr int kRoutingCodes[]{0, 1, 6, 8};
// The power laws, whose first factor is a store coefficient.
inline constexpr int kPowerLawCodes[]{1, 6};
// A routing coefficient's size follows the units of the store and the flow it relates.
inline constexpr std::string_view kRoutingCoefficient =
    "a routing coefficient: its size follows the units of the store and the flow";
// The method and the lag are read + 0.01, then truncated.
inline constexpr FieldBound routingDomains[]{
    ReadWith(WholeReading::PlusHundredth, AnyWholeField(0, "routing method")),
    NotBelowZeroUnder(kPowerLawCodes, AnyValueField(1, "routing factor RF1", kRoutingCoefficient)),
    {2, {}, "routing factor RF2", Quantity::Exponent},
    AnyValueField(3, "routing factor RF3", kRoutingCoefficient),
    ReadWith(WholeReading::PlusHundredth, CountField(4, "lag in sub-steps", 0, 24))};
inline constexpr NodeLine routing = Bounded({32, "routing", FieldKind::List,
                                  "routing method, three parameters and the lag in sub-steps"}, routingDomains);
// A catchment's series is its flow.
inline constexpr int kComparedKinds[]{1};
inline constexpr ComparedKinds kCompared{"a catchment", kComparedKinds};
}

// Lines the stores, external stores, wetlands, aquifers, treatment plants, industries and
// towns share: the cost line.
namespace costs {
inline constexpr NodeLine costLine = Bounded(
    {23, "costLine", FieldKind::Tagged, "capital, replacement, running and energy costs"}, bounds::costs);
}

// One kind's layout: the keywords (node-file line 5) that make a node of the kind, and
// every line it reads or its pages write, in line order.
struct KindLayout {
    std::string_view title;
    std::span<const std::string_view> keywords;
    std::span<const NodeLine> lines;
    bool engineModel = true;  // false: a kind only the front end's pages open
    // Parts of a run of lines whose quantities differ along the run, with their bounds: a
    // line of such a part is bounded by it rather than by the run.
    std::span<const NodeLine> boundedParts{};
    ComparedKinds compared{};
};

// The lines a node file of the kind holds for the engine's reader: up to the last line it
// reads. A file short only of lines after these (lines the pages keep) runs as a whole one.
// 0 for a kind only the front end's pages open.
constexpr std::size_t LinesTheEngineReads(const KindLayout& layout) {
    std::size_t count = 0;
    if (!layout.engineModel) return count;
    for (const NodeLine& line : layout.lines)
        if (line.readByEngine && line.last() + 1 > count) count = line.last() + 1;
    return count;
}

// The lines a node file of the kind holds whole: up to the last line the engine reads or its
// pages keep.
constexpr std::size_t LinesTheLayoutHolds(const KindLayout& layout) {
    std::size_t count = 0;
    for (const NodeLine& line : layout.lines)
        if (line.last() + 1 > count) count = line.last() + 1;
    return count;
}

// The bounded line that line `index` of a file of the layout is (a bounded part first, then
// a bounded line or run), or nullptr where the line's numbers have no bound of their own.
const NodeLine* BoundedLineAt(const KindLayout& layout, std::size_t index);
// The line (or run) of the layout that holds line `index`, or nullptr.
const NodeLine* LineAt(const KindLayout& layout, std::size_t index);

// Every kind's layout, in the order of docs/node-files.md.
std::span<const KindLayout> NodeFileLayouts();
// The layout of a keyword (exact case), or nullptr.
const KindLayout* LayoutForKeyword(std::string_view keyword);
// The name of a field kind as docs/node-files.md writes it.
std::string_view FieldKindName(FieldKind kind);
// docs/node-files.md, written from the layouts.
std::string NodeFilesDocument();

}  // namespace hm::nodefile
