#pragma once
// The layout of the node files: for each kind of node, which line (counted from 0) holds
// what. Readers and writers address node-file lines through these names instead of bare
// numbers, and docs/node-files.md is written from the same table (NodeFilesDocument).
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
    Factor,       // a multiplier of rain, evaporation or a monthly value
    EvapFactor,   // a multiplier of evaporation: 0 or more (below 0 it would make water)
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
        case Quantity::EvapFactor: return {0.0, V::Factor};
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

// The bound of one field of a line: field k (from 0; 0 for a number line) of a number or
// list line, or on a tagged line the value of the items with the tag (every item when the
// tag is empty).
struct FieldBound {
    std::size_t field;
    std::string_view tag;
    std::string_view name;  // what messages call the field; empty: the line's "holds"
    Quantity holds;
};

struct NodeLine {
    std::size_t index;
    std::string_view name;
    FieldKind kind;
    std::string_view holds;
    std::size_t count = 1;
    bool readByEngine = true;
    std::span<const FieldBound> bounds{};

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
inline constexpr FieldBound factor[]{{0, {}, {}, Quantity::Factor}};
// A list of each month's evaporation factor.
inline constexpr std::array<FieldBound, 12> evapFactors = [] {
    std::array<FieldBound, 12> b{};
    for (std::size_t month = 0; month < 12; ++month) b[month] = {month, {}, "evaporation factor", Quantity::EvapFactor};
    return b;
}();
inline constexpr FieldBound dwellings[]{{0, {}, {}, Quantity::Dwellings}};
inline constexpr FieldBound qualityCode[]{{0, {}, {}, Quantity::QualityCode}};
inline constexpr FieldBound percent[]{{0, {}, {}, Quantity::Percent}};
inline constexpr FieldBound elevation[]{{0, {}, {}, Quantity::Elevation}};
// The routing line: method, RF1, RF2 (a power), RF3, lag.
inline constexpr FieldBound routing[]{{2, {}, "routing factor RF2", Quantity::Exponent}};
// The seepage line: method, the most seeped a day, a factor, a power, a level.
inline constexpr FieldBound seepage[]{{1, {}, "seepage parameter 1", Quantity::Rate},
                                      {2, {}, "seepage parameter 2", Quantity::Factor},
                                      {3, {}, "seepage parameter 3", Quantity::Exponent},
                                      {4, {}, "seepage parameter 4", Quantity::Elevation}};
// Two efficiencies in percent.
inline constexpr FieldBound efficiencies[]{{0, {}, "recovery efficiency", Quantity::Percent},
                                           {1, {}, "yield efficiency", Quantity::Percent}};
inline constexpr FieldBound persons[]{{0, {}, {}, Quantity::Persons}};
// Tagged lines: messages name the item by its tag ("cost item cc").
inline constexpr FieldBound energy[]{{kEveryField, {}, "energy item", Quantity::Energy}};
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
// A town's element lines, field by field after the element's index (field 0): the values
// per dwelling or person (a tank's start volume takes any sign: below 0 the tank starts
// empty), the fractions, the initial losses and antecedent indices of the surfaces, the
// salinities, multipliers and quality codes, and the industry's and the pervious area's whole
// areas and demand. The distribution set numbers (which the engine's town reader keeps to 0
// to 10 itself), the pervious area's runoff set and the fields no reader takes have no bound.
inline constexpr FieldBound townSurface[]{{1, {}, "area per dwelling", Quantity::PerDwelling},
                                          {2, {}, "fraction of the area connected", Quantity::Share},
                                          {3, {}, "initial loss", Quantity::Depth},
                                          {4, {}, "ongoing fraction", Quantity::Share},
                                          {5, {}, "antecedent index", Quantity::Share},
                                          {6, {}, "runoff salinity", Quantity::Salinity},
                                          {7, {}, "runoff quality code", Quantity::QualityCode}};
inline constexpr FieldBound townTank[]{{1, {}, "tank capacity per dwelling", Quantity::PerDwelling},
                                       {2, {}, "fraction fill to", Quantity::Share},
                                       {3, {}, "fill rate per dwelling", Quantity::PerDwelling},
                                       {4, {}, "fraction the tank retains", Quantity::Share},
                                       {5, {}, "release rate per dwelling", Quantity::PerDwelling},
                                       {6, {}, "salinity of the water asked for", Quantity::Salinity},
                                       {7, {}, "quality code of the water asked for", Quantity::QualityCode},
                                       {8, {}, "starting volume per dwelling", Quantity::SignedPerDwelling}};
inline constexpr FieldBound townUse[]{{2, {}, "demand per dwelling or person", Quantity::PerDwelling},
                                      {4, {}, "salinity of the water asked for", Quantity::Salinity},
                                      {5, {}, "quality code of the water asked for", Quantity::QualityCode},
                                      {6, {}, "outflow salinity multiplier", Quantity::Factor},
                                      {7, {}, "use loss fraction", Quantity::Share},
                                      {8, {}, "quality code of the water leaving", Quantity::QualityCode},
                                      {9, {}, "fraction attempted internally", Quantity::Share}};
inline constexpr FieldBound townIndustry[]{{2, {}, "industry area", Quantity::Area},
                                           {3, {}, "industry demand", Quantity::Volume},
                                           {5, {}, "salinity of the water asked for", Quantity::Salinity},
                                           {6, {}, "quality code of the water asked for", Quantity::QualityCode},
                                           {7, {}, "initial loss", Quantity::Depth},
                                           {8, {}, "ongoing fraction", Quantity::Share},
                                           {9, {}, "antecedent index", Quantity::Share},
                                           {10, {}, "use loss fraction", Quantity::Share},
                                           {11, {}, "outflow salinity multiplier", Quantity::Factor}};
// The pervious area's runoff salinity is 10 raised to (factor 1 + factor 2 * log10 of the
// runoff depth), either factor of any sign, and at most its highest salinity.
inline constexpr FieldBound townPervious[]{{1, {}, "pervious area", Quantity::Area},
                                           {2, {}, "house pervious area", Quantity::PerDwelling},
                                           {5, {}, "runoff salinity factor 1", Quantity::Factor},
                                           {6, {}, "runoff salinity factor 2", Quantity::Factor},
                                           {7, {}, "highest runoff salinity", Quantity::Salinity},
                                           {8, {}, "runoff quality code", Quantity::QualityCode}};
}  // namespace bounds

// A line the front end's pages write and read that the engine does not read.
constexpr NodeLine PagesOnly(NodeLine line) {
    line.readByEngine = false;
    return line;
}

// The lines at the head of the node files.
namespace head {
inline constexpr NodeLine nodeNumber{0, "nodeNumber", FieldKind::Number, "the node's number in the project"};
inline constexpr NodeLine formatYear{1, "formatYear", FieldKind::Number, "the year of the file's format"};
inline constexpr NodeLine positionX{2, "positionX", FieldKind::Number, "x position on the layout"};
inline constexpr NodeLine positionY{3, "positionY", FieldKind::Number, "y position on the layout"};
inline constexpr NodeLine elevation = Bounded({4, "elevation", FieldKind::Number, "elevation, m"}, bounds::elevation);
inline constexpr NodeLine keyword{5, "keyword", FieldKind::Text, "the kind keyword that picks the node's model"};
inline constexpr NodeLine kindWord{6, "kindWord", FieldKind::Text, "a second kind word (such as dam or weir)"};
inline constexpr NodeLine typeCode{7, "typeCode", FieldKind::Number, "the front end's type code"};
inline constexpr NodeLine iconCode{8, "iconCode", FieldKind::Number, "icon code"};
inline constexpr NodeLine zone{9, "zone", FieldKind::Number, "zone (summary group)"};
inline constexpr NodeLine rainFile{10, "rainFile", FieldKind::Text, "rainfall or climate station file, or none"};
inline constexpr NodeLine evapFile{11, "evapFile", FieldKind::Text, "evaporation station file, or none"};
inline constexpr NodeLine calibrationFile{12, "calibrationFile", FieldKind::Text, "observed data file, or none"};
inline constexpr NodeLine fevaFile{14, "fevaFile", FieldKind::Text,
                                   "FEVA table file (elevation, volume, surface area, flow), or none"};
inline constexpr NodeLine powerNode{15, "powerNode", FieldKind::Number,
                                    "power node that meets the node's energy demand; 9999 none"};
inline constexpr NodeLine rainFactor =
    Bounded({16, "rainFactor", FieldKind::Number, "multiplier of the station rainfall"}, bounds::factor);
inline constexpr NodeLine dataFileFlags{17, "dataFileFlags", FieldKind::List,
                                        "data-file flags: calibration switch, observed data kind"};
inline constexpr NodeLine drainTo{18, "drainTo", FieldKind::Number,
                                  "downstream node (first outlet); 9000 or more none"};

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

// Lines the rural and urban runoff catchments share.
namespace catchment {
inline constexpr NodeLine routing = Bounded({32, "routing", FieldKind::List,
                                  "routing method, three parameters and the lag in sub-steps"}, bounds::routing);
}

// Rural catchment ("rural").
namespace rural {
inline constexpr NodeLine secondNode{19, "secondNode", FieldKind::Number, "node that receives the base flow"};
inline constexpr NodeLine areaHa = Bounded({20, "areaHa", FieldKind::Number, "catchment area, ha"}, bounds::area);
inline constexpr NodeLine parameterSet{21, "parameterSet", FieldKind::Number,
                                       "rainfall-runoff parameter set of catch.txt"};
inline constexpr NodeLine salinityMethod{24, "salinityMethod", FieldKind::Number, "runoff salinity method"};
inline constexpr NodeLine salinityCoefficients{25, "salinityCoefficients", FieldKind::List,
                                               "runoff salinity coefficients a, b, c"};
inline constexpr NodeLine constantSalinity{26, "constantSalinity", FieldKind::Number, "constant runoff salinity"};
inline constexpr NodeLine qualityCode{27, "qualityCode", FieldKind::Number, "quality code of the runoff"};
inline constexpr NodeLine soilStore{33, "soilStore", FieldKind::Number, "starting soil store"};
inline constexpr NodeLine groundStore{34, "groundStore", FieldKind::Number, "starting groundwater store"};
inline constexpr NodeLine baseflowSalinity{35, "baseflowSalinity", FieldKind::Number, "base flow salinity"};
inline constexpr NodeLine saltFactor{36, "saltFactor", FieldKind::Number, "salt factor"};
}  // namespace rural

// Urban runoff catchment ("urban_ro").
namespace urban {
inline constexpr NodeLine runoffModel{20, "runoffModel", FieldKind::Number, "urban runoff model type"};
inline constexpr NodeLine urbanSet{21, "urbanSet", FieldKind::Number,
                                   "urban set of catch.txt (1 to 5) replacing lines 24 to 29; 0 none"};
inline constexpr NodeLine houses{22, "houses", FieldKind::Number, "number of houses"};
inline constexpr NodeLine roofArea{24, "roofArea", FieldKind::Number, "roof area per house, m2"};
inline constexpr NodeLine roofLosses{25, "roofLosses", FieldKind::List,
                                     "roof: connected fraction, initial loss, runoff fraction, retention"};
inline constexpr NodeLine pavedArea{26, "pavedArea", FieldKind::Number, "paved area per house, m2"};
inline constexpr NodeLine pavedLosses{27, "pavedLosses", FieldKind::List,
                                      "paved: connected fraction, initial loss, runoff fraction, retention"};
inline constexpr NodeLine perviousArea{28, "perviousArea", FieldKind::Number, "pervious area per house, m2"};
inline constexpr NodeLine perviousLosses{29, "perviousLosses", FieldKind::List,
                                         "pervious: initial loss, runoff fraction, retention"};
inline constexpr NodeLine salinity{30, "salinity", FieldKind::List, "runoff salinity method and coefficients a, b, c"};
inline constexpr NodeLine constantSalinity{33, "constantSalinity", FieldKind::Number, "constant runoff salinity"};
inline constexpr NodeLine qualityCode{34, "qualityCode", FieldKind::Number, "quality code of the runoff"};
inline constexpr NodeLine groundwaterSalinity =
    PagesOnly({35, "groundwaterSalinity", FieldKind::Number, "groundwater salinity shown by the salinity page"});
}  // namespace urban

// Flow from a file ("textinflow").
namespace inflow {
inline constexpr NodeLine secondNode{19, "secondNode", FieldKind::Number, "node that receives the base flow"};
inline constexpr NodeLine inflowModel{20, "inflowModel", FieldKind::Number, "inflow model type"};
inline constexpr NodeLine salinityMethod{21, "salinityMethod", FieldKind::Number, "inflow salinity method"};
inline constexpr NodeLine constantInflow =
    Bounded({22, "constantInflow", FieldKind::Number, "constant inflow"}, bounds::rate);
inline constexpr NodeLine constantSalinity{24, "constantSalinity", FieldKind::Number, "constant inflow salinity"};
inline constexpr NodeLine qualityCode{25, "qualityCode", FieldKind::Number, "quality code of the inflow"};
inline constexpr NodeLine baseflowSalinity{26, "baseflowSalinity", FieldKind::Number, "base flow salinity"};
inline constexpr NodeLine sourceValueA =
    PagesOnly({27, "sourceValueA", FieldKind::Number, "10, written when the inflow page picks a new source"});
inline constexpr NodeLine sourceValueB =
    PagesOnly({28, "sourceValueB", FieldKind::Number, "1, written when the inflow page picks a new source"});
inline constexpr NodeLine salinityA{29, "salinityA", FieldKind::Number, "salinity coefficient a"};
inline constexpr NodeLine salinityB{30, "salinityB", FieldKind::Number, "salinity coefficient b"};
inline constexpr NodeLine salinityC{31, "salinityC", FieldKind::Number, "salinity coefficient c"};
inline constexpr NodeLine areaHa{35, "areaHa", FieldKind::Number, "area the inflow stands for, ha"};
}  // namespace inflow

// In-stream reach ("instream"): an older kind the engine has no model for; its volume-area
// page still opens one.
namespace instream {
inline constexpr NodeLine areaFactors =
    PagesOnly({26, "areaFactors", FieldKind::Number, "volume-area factors 1 to 3", 3});
inline constexpr NodeLine volume = PagesOnly({31, "volume", FieldKind::Number, "volume of the reach, ML"});
inline constexpr NodeLine moreAreaFactors =
    PagesOnly({33, "moreAreaFactors", FieldKind::Number, "volume-area factors 4 to 6", 3});
inline constexpr NodeLine volumeAreaMethod =
    PagesOnly({37, "volumeAreaMethod", FieldKind::Number, "volume-area method (0 power function, 2 FEVA file)"});
inline constexpr NodeLine fevaFile = PagesOnly({40, "fevaFile", FieldKind::Text, "FEVA table file"});
}  // namespace instream

// Lines the stores, external stores, wetlands, aquifers, treatment plants, industries and
// towns share: the cost line.
namespace costs {
inline constexpr NodeLine costLine = Bounded(
    {23, "costLine", FieldKind::Tagged, "capital, replacement, running and energy costs"}, bounds::costs);
}

// Reservoir, tank and off-stream store ("reservoir", "tank", "offstream").
namespace store {
inline constexpr NodeLine minimumVolume = Bounded({20, "minimumVolume", FieldKind::Number, "minimum volume, kL"}, bounds::volume);
inline constexpr NodeLine sumpCapacity = Bounded({21, "sumpCapacity", FieldKind::Number, "sump capacity, kL"}, bounds::volume);
inline constexpr NodeLine fullVolume = Bounded({22, "fullVolume", FieldKind::Number, "full supply volume, kL"}, bounds::volume);
inline constexpr NodeLine evapMonthFactors =
    Bounded({24, "evapMonthFactors", FieldKind::List, "evaporation factor of each month"}, bounds::evapFactors);
inline constexpr NodeLine supplyInLimit{25, "supplyInLimit", FieldKind::List,
                                        "a factor, then the most asked of the sources per day in each month"};
inline constexpr NodeLine supplyOutLimit{26, "supplyOutLimit", FieldKind::List,
                                         "the day's supply limit, then the supply limit of each month"};
inline constexpr NodeLine supplyOrder{27, "supplyOrder", FieldKind::Number, "place in the supply order"};
inline constexpr NodeLine targetVolume{28, "targetVolume", FieldKind::List,
                                       "target volume of each month, fraction of full"};
inline constexpr NodeLine volumeArea{29, "volumeArea", FieldKind::List,
                                     "volume-area method (0 power function, 2 FEVA file) and its six factors"};
inline constexpr NodeLine seepageLine =
    Bounded({30, "seepageLine", FieldKind::List, "seepage model and its four parameters"}, bounds::seepage);
inline constexpr NodeLine scheduledRelease{31, "scheduledRelease", FieldKind::List,
                                           "yearly release (fraction of full), distribution set, mode, salinity switch "
                                           "and salinity"};
inline constexpr NodeLine spillOutlet{32, "spillOutlet", FieldKind::List,
                                      "how water above the full volume leaves: method and three factors"};
inline constexpr NodeLine storageFlags{33, "storageFlags", FieldKind::Number, "store option flags"};
inline constexpr NodeLine monthMask{34, "monthMask", FieldKind::Number,
                                    "months of diversion into the store, bit 11 January to bit 0 December"};
inline constexpr NodeLine divertRate = Bounded({35, "divertRate", FieldKind::List,
                                     "the most diverted per day, then each month's factor"}, bounds::rateThenFactors);
inline constexpr NodeLine baseflowToPass{36, "baseflowToPass", FieldKind::List, "base flow passed on, of each month"};
inline constexpr NodeLine divertFraction{37, "divertFraction", FieldKind::List,
                                         "fraction of the flow diverted, of each month"};
inline constexpr NodeLine forceRelease =
    PagesOnly({38, "forceRelease", FieldKind::Number, "1: the store is forced to supply the base flow"});
inline constexpr NodeLine maxSupplySalinity{40, "maxSupplySalinity", FieldKind::Number,
                                            "highest salinity accepted from sources"};
inline constexpr NodeLine maxSupplyQuality{41, "maxSupplyQuality", FieldKind::Number,
                                           "highest quality code accepted from sources"};
inline constexpr NodeLine keptLimits{42, "keptLimits", FieldKind::Number, "three limits kept, not used by the model",
                                     3};
inline constexpr NodeLine startVolume = Bounded({45, "startVolume", FieldKind::Number, "starting volume, kL"}, bounds::volume);
inline constexpr NodeLine startSalinity = Bounded({46, "startSalinity", FieldKind::Number, "starting salinity"}, bounds::salinity);
inline constexpr NodeLine startValueA{48, "startValueA", FieldKind::Number,
                                      "starting value kept, not used by the model"};
inline constexpr NodeLine startValueB{49, "startValueB", FieldKind::Number,
                                      "starting quality code (storage page); not used by the model"};
}  // namespace store

// External store ("external").
namespace external {
inline constexpr NodeLine minimumVolume{20, "minimumVolume", FieldKind::Number, "read, and replaced by 0"};
inline constexpr NodeLine volume = Bounded({22, "volume", FieldKind::Number, "volume available each day, kL"}, bounds::volume);
inline constexpr NodeLine supplyOrder{24, "supplyOrder", FieldKind::Number, "place in the supply order"};
inline constexpr NodeLine monthFractions{26, "monthFractions", FieldKind::List,
                                         "fraction of the volume offered each month"};
inline constexpr NodeLine salinity = Bounded({27, "salinity", FieldKind::Number, "salinity of the water"}, bounds::salinity);
inline constexpr NodeLine qualityCode{28, "qualityCode", FieldKind::Number, "quality code of the water"};
inline constexpr NodeLine startValueA{29, "startValueA", FieldKind::Number,
                                      "starting value kept, not used by the model"};
inline constexpr NodeLine startValueB{30, "startValueB", FieldKind::Number,
                                      "starting value kept, not used by the model"};
}  // namespace external

// Wetland ("wetland"): the store's file, read by the wetland's model.
namespace wetland {
inline constexpr NodeLine secondOutlet{19, "secondOutlet", FieldKind::Number, "kept, not used by the model"};
inline constexpr NodeLine minimumVolume = Bounded({20, "minimumVolume", FieldKind::Number, "minimum volume, kL"}, bounds::volume);
inline constexpr NodeLine capacity = Bounded({22, "capacity", FieldKind::Number, "capacity, kL"}, bounds::volume);
inline constexpr NodeLine evapMonthFactors =
    Bounded({24, "evapMonthFactors", FieldKind::List, "evaporation factor of each month"}, bounds::evapFactors);
inline constexpr NodeLine supplyInLimit{25, "supplyInLimit", FieldKind::List,
                                        "a factor, then the most asked of the sources per day in each month"};
inline constexpr NodeLine supplyOutLimit{26, "supplyOutLimit", FieldKind::List,
                                         "a factor, then the supply limit of each month"};
inline constexpr NodeLine supplyOrder{27, "supplyOrder", FieldKind::Number, "place in the supply order"};
inline constexpr NodeLine targetVolume{28, "targetVolume", FieldKind::List,
                                       "target volume of each month, fraction of capacity"};
inline constexpr NodeLine volumeArea{29, "volumeArea", FieldKind::List,
                                     "volume-area method (0 power function, 2 FEVA file) and its seven factors"};
inline constexpr NodeLine seepageLine =
    Bounded({30, "seepageLine", FieldKind::List, "seepage method and its four parameters"}, bounds::seepage);
inline constexpr NodeLine scheduledExtraction{
    31, "scheduledExtraction", FieldKind::List,
    "yearly extraction (fraction of capacity), distribution set, three values kept"};
inline constexpr NodeLine outletRule{32, "outletRule", FieldKind::List,
                                     "a code and three values, kept, not used by the model"};
inline constexpr NodeLine qualityDecay{33, "qualityDecay", FieldKind::List, "quality decay rate and two values, kept"};
inline constexpr NodeLine keptValue{34, "keptValue", FieldKind::Number, "kept, not used by the model"};
// The treatment page's mixing share: the page judges what it writes by the bound, and the
// wetland's model uses no mixing volume.
inline constexpr NodeLine mixingVolume = PagesOnly(
    Bounded({35, "mixingVolume", FieldKind::Number, "water mixing share, a fraction of capacity"}, bounds::share));
inline constexpr NodeLine maxSupplySalinity{40, "maxSupplySalinity", FieldKind::Number,
                                            "highest salinity accepted from sources"};
inline constexpr NodeLine maxSupplyQuality{41, "maxSupplyQuality", FieldKind::Number,
                                           "highest quality code accepted from sources"};
inline constexpr NodeLine keptLimits{42, "keptLimits", FieldKind::Number, "three limits kept, not used by the model",
                                     3};
inline constexpr NodeLine startVolume = Bounded({45, "startVolume", FieldKind::Number, "starting volume, kL"}, bounds::volume);
inline constexpr NodeLine startSalinity = Bounded({46, "startSalinity", FieldKind::Number, "starting salinity"}, bounds::salinity);
inline constexpr NodeLine startValueA{47, "startValueA", FieldKind::Number,
                                      "quality code the wetland treats to (treatment page); not used by the model"};
inline constexpr NodeLine startValueB{48, "startValueB", FieldKind::Number,
                                      "quality code the wetland treats from (treatment page); not used by the model"};
inline constexpr NodeLine startQuality{49, "startQuality", FieldKind::Number, "starting quality code"};
}  // namespace wetland

// Aquifer with recharge and recovery bores ("ASR_bore").
namespace aquifer {
inline constexpr NodeLine keptFactor{16, "keptFactor", FieldKind::Number, "kept, not used by the model"};
inline constexpr NodeLine floorVolume = Bounded({20, "floorVolume", FieldKind::Number,
                                      "volume below which nothing is recovered, kL"}, bounds::volume);
inline constexpr NodeLine parcelSize = Bounded({21, "parcelSize", FieldKind::Number, "parcel size, kL"}, bounds::volume);
inline constexpr NodeLine capacity = Bounded({22, "capacity", FieldKind::Number, "capacity, kL"}, bounds::volume);
inline constexpr NodeLine naturalRecharge = Bounded({24, "naturalRecharge", FieldKind::Number, "natural recharge per day, kL"}, bounds::rate);
inline constexpr NodeLine injectionTarget{25, "injectionTarget", FieldKind::List,
                                          "a factor, then the injection target of each month"};
inline constexpr NodeLine extractionCap{26, "extractionCap", FieldKind::List,
                                        "offer depth, then the extraction limit of each month"};
inline constexpr NodeLine supplyOrder{27, "supplyOrder", FieldKind::Number, "place in the supply order"};
inline constexpr NodeLine monthFractions{28, "monthFractions", FieldKind::List, "fractions of capacity of each month"};
inline constexpr NodeLine diffusionRate{29, "diffusionRate", FieldKind::Number, "diffusion rate, percent per day"};
inline constexpr NodeLine dailyLoss = Bounded({30, "dailyLoss", FieldKind::Number, "loss, percent per day"}, bounds::percent);
inline constexpr NodeLine scheduledExtraction{31, "scheduledExtraction", FieldKind::List,
                                              "yearly extraction and its distribution set"};
inline constexpr NodeLine rechargeSalinity = Bounded({32, "rechargeSalinity", FieldKind::Number,
                                           "salinity of the natural recharge"}, bounds::salinity);
inline constexpr NodeLine rechargeLine{33, "rechargeLine", FieldKind::List,
                                       "recharge method, base recharge, fraction, wetness reduction, draining factor, "
                                       "a kept value"};
inline constexpr NodeLine startVolume = Bounded({35, "startVolume", FieldKind::Number, "starting volume, kL"}, bounds::volume);
inline constexpr NodeLine startSalinity = Bounded({36, "startSalinity", FieldKind::Number, "starting salinity"}, bounds::salinity);
inline constexpr NodeLine startQuality = PagesOnly({37, "startQuality", FieldKind::Number, "starting quality code"});
inline constexpr NodeLine maxSupplySalinity{40, "maxSupplySalinity", FieldKind::Number,
                                            "highest salinity accepted from sources"};
inline constexpr NodeLine maxSupplyQuality{41, "maxSupplyQuality", FieldKind::Number,
                                           "highest quality code accepted from sources"};
inline constexpr NodeLine waterQuality{44, "waterQuality", FieldKind::Number, "quality code of the water offered"};
}  // namespace aquifer

// Treatment plant ("treatment").
namespace treatment {
inline constexpr NodeLine bypassNode{18, "bypassNode", FieldKind::Number,
                                     "node that receives the water bypassed; 9999 none"};
inline constexpr NodeLine overflowNode{19, "overflowNode", FieldKind::Number,
                                       "node that receives the product water above the store limit"};
inline constexpr NodeLine storeFraction =
    Bounded({20, "storeFraction", FieldKind::Number,
             "store limit, fraction of capacity the users may draw a day; 0 keeps no product for them, 1 "
             "the whole product"},
            bounds::share);
inline constexpr NodeLine capacity = Bounded({22, "capacity", FieldKind::Number, "capacity, kL per day"}, bounds::rate);
inline constexpr NodeLine maxIntakeSalinity = Bounded({24, "maxIntakeSalinity", FieldKind::Number, "highest intake salinity"}, bounds::salinity);
inline constexpr NodeLine productSalinity = Bounded({25, "productSalinity", FieldKind::Number, "salinity of the product water"}, bounds::salinity);
inline constexpr NodeLine supplyOrder{27, "supplyOrder", FieldKind::Number, "place in the supply order"};
inline constexpr NodeLine fractions = Bounded({30, "fractions", FieldKind::List,
                                               "recovery and yield efficiencies, percent"}, bounds::efficiencies);
inline constexpr NodeLine maxIntakeQuality{31, "maxIntakeQuality", FieldKind::Number, "highest intake quality code"};
inline constexpr NodeLine productQuality{32, "productQuality", FieldKind::Number, "quality code of the product water"};
inline constexpr NodeLine passDown =
    PagesOnly({33, "passDown", FieldKind::Number, "1: treated water passes down the diversion path"});
inline constexpr NodeLine treatsInflow{34, "treatsInflow", FieldKind::Number, "1: treats its inflow"};
inline constexpr NodeLine desalination{35, "desalination", FieldKind::Number, "1: a desalination plant"};
}  // namespace treatment

// Industry and demand from a file ("indust", "textdemand"); a demand series reads no demand lines.
namespace industry {
inline constexpr NodeLine demandModel{20, "demandModel", FieldKind::Number, "demand model (industry only)"};
inline constexpr NodeLine shareSet{21, "shareSet", FieldKind::Number, "monthly distribution set (industry only)"};
inline constexpr NodeLine annualDemand = Bounded({22, "annualDemand", FieldKind::Number, "demand, kL (industry only)"}, bounds::volume);
inline constexpr NodeLine cropFactors{24, "cropFactors", FieldKind::List, "crop factor of each month (industry only)"};
inline constexpr NodeLine irrigatedArea = Bounded({26, "irrigatedArea", FieldKind::Number, "irrigated area (industry only)"}, bounds::area);
inline constexpr NodeLine supplyOrder{27, "supplyOrder", FieldKind::Number, "place in the supply order"};
inline constexpr NodeLine soilEvapFactor{28, "soilEvapFactor", FieldKind::Number,
                                         "soil evaporation factor (industry only)"};
inline constexpr NodeLine returnFraction = Bounded({29, "returnFraction", FieldKind::Number,
                                         "fraction of the use returned as effluent"}, bounds::share);
inline constexpr NodeLine effluent{30, "effluent", FieldKind::List,
                                   "effluent: a field, salinity added, salinity factor"};
inline constexpr NodeLine effluentQuality{31, "effluentQuality", FieldKind::Number, "quality code of the effluent"};
inline constexpr NodeLine soilCapacity{33, "soilCapacity", FieldKind::Number, "soil store capacity (industry only)"};
inline constexpr NodeLine maxSupplySalinity = Bounded({39, "maxSupplySalinity", FieldKind::Number,
                                            "highest salinity accepted from sources"}, bounds::salinity);
inline constexpr NodeLine maxSupplyQuality = Bounded({40, "maxSupplyQuality", FieldKind::Number,
                                           "highest quality code accepted from sources"}, bounds::qualityCode);
inline constexpr NodeLine lastLine{42, "lastLine", FieldKind::Text, "the file's last line; a shorter file is refused"};
}  // namespace industry

// Diversion or weir ("diversion").
namespace diversion {
inline constexpr NodeLine keptFactor{16, "keptFactor", FieldKind::Number, "kept, not used by the model"};
inline constexpr NodeLine divertTo{19, "divertTo", FieldKind::Number, "node that receives the water diverted"};
inline constexpr NodeLine keptCode{20, "keptCode", FieldKind::Number, "kept, not used by the model"};
inline constexpr NodeLine sumpSize = Bounded({21, "sumpSize", FieldKind::Number, "sump size, kL"}, bounds::volume);
inline constexpr NodeLine unusedCostLine{23, "unusedCostLine", FieldKind::Tagged, "must be there; not read"};
inline constexpr NodeLine salinityLimit = Bounded({24, "salinityLimit", FieldKind::Number, "salinity limit of the water diverted"}, bounds::salinity);
inline constexpr NodeLine qualityLimit{25, "qualityLimit", FieldKind::Number, "quality limit of the water diverted"};
inline constexpr NodeLine options{33, "options", FieldKind::Number, "option bits"};
inline constexpr NodeLine monthMask{34, "monthMask", FieldKind::Number,
                                    "months of diversion, bit 11 January to bit 0 December"};
inline constexpr NodeLine maxDivertRate = Bounded({35, "maxDivertRate", FieldKind::List,
                                        "the most diverted, then each month's factor"}, bounds::rateThenFactors);
inline constexpr NodeLine baseflow{36, "baseflow", FieldKind::List, "base flow passed on, then each month's factor"};
inline constexpr NodeLine divertFraction{37, "divertFraction", FieldKind::List,
                                         "fraction diverted, then each month's factor"};
inline constexpr NodeLine forceRelease =
    PagesOnly({38, "forceRelease", FieldKind::Number, "as a store's, kept where the file has it"});
}  // namespace diversion

// Splitter, confluence and controller ("splitter", "confluence", "controller").
namespace junction {
inline constexpr NodeLine iconChoice =
    PagesOnly({19, "iconChoice", FieldKind::Number,
               "icon of a confluence: 1 dot, 2 confluence, 3 gauge; 0 the dot, never changed"});
inline constexpr NodeLine evapAreaBase{21, "evapAreaBase", FieldKind::Number, "evaporating area: base"};
inline constexpr NodeLine evapAreaFactor{22, "evapAreaFactor", FieldKind::Number, "evaporating area: factor"};
inline constexpr NodeLine evapAreaExponent{23, "evapAreaExponent", FieldKind::Number, "evaporating area: exponent"};
inline constexpr NodeLine junctionFlags{24, "junctionFlags", FieldKind::Number, "option flags"};
inline constexpr NodeLine rechargeFraction1 = Bounded({25, "rechargeFraction1", FieldKind::Number,
                                            "share of the split to store 1"}, bounds::share);
inline constexpr NodeLine rechargeFraction2 = Bounded({26, "rechargeFraction2", FieldKind::Number,
                                            "share of the split to store 2"}, bounds::share);
inline constexpr NodeLine dischargeIndex1{27, "dischargeIndex1", FieldKind::Number, "discharge index of store 1"};
inline constexpr NodeLine dischargeIndex2{28, "dischargeIndex2", FieldKind::Number, "discharge index of store 2"};
inline constexpr NodeLine dischargeIndex3{29, "dischargeIndex3", FieldKind::Number, "discharge index of store 3"};
inline constexpr NodeLine salinity{31, "salinity", FieldKind::List, "salinity option and its three coefficients"};
inline constexpr NodeLine routing = Bounded({32, "routing", FieldKind::List,
                                  "routing method, three parameters and the lag in sub-steps"}, bounds::routing);
inline constexpr NodeLine baseRecharge{33, "baseRecharge", FieldKind::Number, "base recharge"};
inline constexpr NodeLine wetnessFactor{34, "wetnessFactor", FieldKind::Number, "wetness factor"};
inline constexpr NodeLine drainDecay{35, "drainDecay", FieldKind::Number, "drain decay"};
inline constexpr NodeLine minDailyLoss{36, "minDailyLoss", FieldKind::Number, "least loss per day"};
}  // namespace junction

// Town of houses ("total_urban").
namespace town {
inline constexpr NodeLine drainDestination{19, "drainDestination", FieldKind::Number, "second outlet (drainage)"};
inline constexpr NodeLine greyDestination{20, "greyDestination", FieldKind::Number, "grey sewer outlet"};
inline constexpr NodeLine blackDestination{21, "blackDestination", FieldKind::Number, "black sewer outlet"};
inline constexpr NodeLine dwellings = Bounded({22, "dwellings", FieldKind::Number, "number of dwellings"}, bounds::dwellings);
inline constexpr NodeLine location{26, "location", FieldKind::List, "latitude and longitude, degrees"};
inline constexpr NodeLine supplyOrder{27, "supplyOrder", FieldKind::Number, "place in the supply order"};
inline constexpr NodeLine personsPerDwelling = Bounded({28, "personsPerDwelling", FieldKind::Number,
                                             "number of persons per dwelling"}, bounds::persons);
inline constexpr NodeLine layoutLines{29, "layoutLines", FieldKind::List,
                                      "one per element: index, shown, x, y, drain target, four supply sources", 18};
inline constexpr NodeLine elementLines{
    47, "elementLines", FieldKind::List,
    "one per element (roofs, paves, tanks, uses, industry, pervious area): its values", 14};
// The last element's line: the pervious area's.
inline constexpr std::size_t perviousElementLine = elementLines.last();
// The element lines by the elements' groups, in their order, each bounded field by field:
// roofs and paves, tanks, uses (drinking, washing, toilet, garden), the industry and the
// pervious area.
inline constexpr NodeLine surfaceElementLines =
    Bounded({elementLines.index, "surfaceElementLines", FieldKind::List, "roof and pave values", 4},
            bounds::townSurface);
inline constexpr NodeLine tankElementLines =
    Bounded({surfaceElementLines.last() + 1, "tankElementLines", FieldKind::List, "tank values", 4},
            bounds::townTank);
inline constexpr NodeLine useElementLines =
    Bounded({tankElementLines.last() + 1, "useElementLines", FieldKind::List, "use values", 4}, bounds::townUse);
inline constexpr NodeLine industryElementLine =
    Bounded({useElementLines.last() + 1, "industryElementLine", FieldKind::List, "industry values"},
            bounds::townIndustry);
inline constexpr NodeLine perviousElementValues =
    Bounded({perviousElementLine, "perviousElementValues", FieldKind::List, "pervious area values"},
            bounds::townPervious);
static_assert(industryElementLine.last() + 1 == perviousElementValues.index);
inline constexpr NodeLine houseEnergyLines = Bounded({61, "houseEnergyLines", FieldKind::Tagged,
                                           "house energy: panel sets 1-4, their cost line, the battery, its cost line "
                                           "and the price line",
                                           8}, bounds::costs);
// The house energy lines one by one: four panel sets, their cost line, the battery, its cost
// line and the reference price line.
inline constexpr std::size_t housePanelSetLines = houseEnergyLines.index;
inline constexpr std::size_t housePanelCostLine = houseEnergyLines.index + 4;
inline constexpr std::size_t houseBatteryLine = houseEnergyLines.index + 5;
inline constexpr std::size_t houseBatteryCostLine = houseEnergyLines.index + 6;
inline constexpr std::size_t housePriceLine = houseEnergyLines.last();
inline constexpr std::size_t kLineCount = 69;
}  // namespace town

// The lines the layout window's links write, whatever the kind: the power node, the first and
// second outlets and a town's two sewers.
namespace links {
inline constexpr std::size_t powerFrom = head::powerNode;
inline constexpr std::size_t firstOutlet = head::drainTo;
inline constexpr std::size_t secondOutlet = town::drainDestination;
inline constexpr std::size_t greySewer = town::greyDestination;
inline constexpr std::size_t blackSewer = town::blackDestination;
}  // namespace links

// Power node ("power").
namespace power {
inline constexpr NodeLine sourcesBitmask =
    PagesOnly({9, "sourcesBitmask", FieldKind::Number, "bits of the energy sources the power page shows"});
inline constexpr NodeLine salePrice = Bounded({15, "salePrice", FieldKind::Tagged, "sale price of the energy"}, bounds::costs);
inline constexpr NodeLine climateFactors{16, "climateFactors", FieldKind::List,
                                         "climate factor, evaporation factor, observed data factor"};
inline constexpr NodeLine location{18, "location", FieldKind::List, "latitude and longitude, degrees"};
inline constexpr NodeLine panelSets = Bounded({19, "panelSets", FieldKind::Tagged, "PV panel sets 1 to 4", 4}, bounds::energy);
inline constexpr NodeLine panelCosts = Bounded({23, "panelCosts", FieldKind::Tagged, "cost line of the PV panels"}, bounds::costs);
inline constexpr NodeLine battery = Bounded({24, "battery", FieldKind::Tagged, "battery"}, bounds::energy);
inline constexpr NodeLine batteryCosts = Bounded({25, "batteryCosts", FieldKind::Tagged, "cost line of the battery"}, bounds::costs);
inline constexpr NodeLine wind = Bounded({26, "wind", FieldKind::Tagged, "wind turbines"}, bounds::energy);
inline constexpr NodeLine windCosts = Bounded({27, "windCosts", FieldKind::Tagged, "cost line of the wind turbines"}, bounds::costs);
inline constexpr NodeLine hydrogen = Bounded({28, "hydrogen", FieldKind::Tagged, "hydrogen"}, bounds::energy);
inline constexpr NodeLine hydrogenCosts = Bounded({29, "hydrogenCosts", FieldKind::Tagged, "cost line of the hydrogen"}, bounds::costs);
inline constexpr NodeLine hydro = Bounded({30, "hydro", FieldKind::Tagged, "hydro, with its head and tail stores"}, bounds::energy);
inline constexpr NodeLine hydroCosts = Bounded({31, "hydroCosts", FieldKind::Tagged, "cost line of the hydro"}, bounds::costs);
inline constexpr NodeLine gas = Bounded({32, "gas", FieldKind::Tagged, "natural gas"}, bounds::energy);
inline constexpr NodeLine gasCosts = Bounded({33, "gasCosts", FieldKind::Tagged, "cost line of the natural gas"}, bounds::costs);
inline constexpr NodeLine diesel = Bounded({34, "diesel", FieldKind::Tagged, "diesel"}, bounds::energy);
inline constexpr NodeLine dieselCosts = Bounded({35, "dieselCosts", FieldKind::Tagged, "cost line of the diesel"}, bounds::costs);
inline constexpr NodeLine potential = Bounded({36, "potential", FieldKind::Tagged, "other (potential energy) source"}, bounds::energy);
inline constexpr NodeLine potentialCosts = Bounded({37, "potentialCosts", FieldKind::Tagged, "cost line of the other source"}, bounds::costs);
inline constexpr NodeLine gridCosts = Bounded({38, "gridCosts", FieldKind::Tagged, "the grid's tariff and cost line"}, bounds::costs);
inline constexpr NodeLine supplyOrder{39, "supplyOrder", FieldKind::List, "the order in which the sources supply"};
inline constexpr NodeLine hydroHeadNode =
    PagesOnly({41, "hydroHeadNode", FieldKind::Number, "head store node of the hydro, as the power page keeps it"});
inline constexpr NodeLine hydroTailNode =
    PagesOnly({42, "hydroTailNode", FieldKind::Number, "tail store node of the hydro, as the power page keeps it"});
inline constexpr std::size_t kLineCount = 40;
}  // namespace power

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
};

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
