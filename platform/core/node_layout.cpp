#include "platform/core/node_layout.h"

#include <array>
#include <string>

#include "platform/core/node_layouts/aquifer.h"
#include "platform/core/node_layouts/diversion.h"
#include "platform/core/node_layouts/external.h"
#include "platform/core/node_layouts/industry.h"
#include "platform/core/node_layouts/inflow.h"
#include "platform/core/node_layouts/instream.h"
#include "platform/core/node_layouts/junction.h"
#include "platform/core/node_layouts/power.h"
#include "platform/core/node_layouts/rural.h"
#include "platform/core/node_layouts/store.h"
#include "platform/core/node_layouts/town.h"
#include "platform/core/node_layouts/treatment.h"
#include "platform/core/node_layouts/urban.h"
#include "platform/core/node_layouts/wetland.h"
#include "platform/core/runoff_parameters.h"
#include "platform/core/town_tank_sweep.h"

namespace hm::nodefile {
namespace {

// Every kind's layout, in the order of docs/node-files.md.
const std::array kLayouts{
    rural::kLayout,
    urban::kLayout,
    inflow::kLayout,
    store::kLayout,
    external::kLayout,
    wetland::kLayout,
    aquifer::kLayout,
    treatment::kLayout,
    industry::kLayout,
    diversion::kLayout,
    junction::kLayout,
    town::kLayout,
    power::kLayout,
    instream::kLayout,
};

std::string boundNumber(double v) {
    std::string text = std::to_string(v);
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    // 1e13 and the like read better as powers of ten.
    if (text.size() > 7 && text.find_first_not_of('0', 1) == std::string::npos)
        return text.substr(0, 1) + "e" + std::to_string(text.size() - 1);
    return text;
}

// How a whole-number field is read, as the document writes it after its domain.
std::string readingText(const FieldBound& b) {
    std::string how;
    switch (b.reading) {
        case WholeReading::Strict: break;
        case WholeReading::Truncated: how = "cut toward zero"; break;
        case WholeReading::PlusTenThousandth: how = "+ 0.0001 and cut"; break;
        case WholeReading::PlusThousandth: how = "+ 0.001 and cut"; break;
        case WholeReading::PlusHundredth: how = "+ 0.01 and cut"; break;
        case WholeReading::PlusTenth: how = "+ 0.1 and cut"; break;
        case WholeReading::PlusHalf: how = "+ 0.5 and cut"; break;
    }
    // A list reader's 32-bit float can move a value before the addend (1.9 + 0.1 is below 2).
    std::string text;
    if (!how.empty()) text = (b.precision == ReadPrecision::Float32 ? ", read as a 32-bit float, " : ", read ") + how;
    if (b.replacedByLine != 0)
        text += ", replaced by what editor line " + std::to_string(b.replacedByLine + 1) + " names when not 0";
    return text;
}

// The domain of a field that holds no quantity, as the document writes it.
std::string domainText(const FieldBound& b) {
    switch (b.domain) {
        case Domain::Code: {
            std::string text = "code ";
            for (std::size_t i = 0; i < b.codes.size(); ++i)
                text += (i == 0 ? "" : i + 1 == b.codes.size() ? " or " : ", ") + std::to_string(b.codes[i]);
            return text;
        }
        case Domain::Count:
            if (b.from == kLeastWhole && b.to == kMostWhole) return "any whole number";
            return "whole number " + boundNumber(b.from) + " to " + boundNumber(b.to);
        case Domain::Year:
            return "year " + boundNumber(b.from) + " to " + boundNumber(b.to);
        case Domain::NodeLink:
            return "node number; " + boundNumber(b.from) + " or more: none";
        case Domain::FileName:
            return "file name";
        case Domain::Word:
            return "word";
        case Domain::AnyValue: {
            std::string text = "any value (" + std::string(b.reason) + ")";
            if (!b.notBelowZeroUnder.empty()) {
                text += "; 0 or more under method ";
                for (std::size_t i = 0; i < b.notBelowZeroUnder.size(); ++i)
                    text += (i == 0 ? "" : i + 1 == b.notBelowZeroUnder.size() ? " or " : ", ") +
                            std::to_string(b.notBelowZeroUnder[i]);
                text += " (a store coefficient below 0 has no meaning)";
            }
            return text;
        }
        case Domain::Quantity:
            break;
    }
    return {};
}

// Whether bound b continues the run of fields of the bound before it: the next field, of
// the same name and quantity.
bool continuesRun(std::span<const FieldBound> bounds, std::size_t i) {
    if (i == 0) return false;
    const FieldBound& a = bounds[i - 1];
    const FieldBound& b = bounds[i];
    return a.tag.empty() && b.tag.empty() && b.field != kEveryField && b.field == a.field + 1 && a.name == b.name &&
           a.domain == b.domain && a.holds == b.holds && a.from == b.from && a.to == b.to &&
           a.codes.data() == b.codes.data() && a.reason == b.reason && a.reading == b.reading &&
           a.precision == b.precision &&
           a.replacedByLine == b.replacedByLine;
}

// The bounds of a line for the document: "0 to 1" and the like; a run of fields of one name
// and quantity ("fields 1-12") once.
std::string boundsText(const NodeLine& line) {
    std::string text;
    for (std::size_t i = 0; i < line.bounds.size(); ++i) {
        if (continuesRun(line.bounds, i)) continue;
        const FieldBound& b = line.bounds[i];
        std::size_t last = i;
        while (last + 1 < line.bounds.size() && continuesRun(line.bounds, last + 1)) ++last;
        const QuantityBound q = BoundOf(b.holds);
        if (!text.empty()) text += "; ";
        if (!b.tag.empty())
            text += "item " + std::string(b.tag) + " ";
        else if (b.field == kEveryField)
            text += "each field ";
        else if (line.kind == FieldKind::List && last > i)
            text += "fields " + std::to_string(b.field) + "-" + std::to_string(line.bounds[last].field) + " ";
        else if (line.kind == FieldKind::List)
            text += "field " + std::to_string(b.field) + " ";
        if (line.kind == FieldKind::List && !b.name.empty()) text += "(" + std::string(b.name) + ") ";
        if (b.domain != Domain::Quantity) {
            text += domainText(b);
            if (b.domain == Domain::Code || b.domain == Domain::Count || b.domain == Domain::Year ||
                b.domain == Domain::NodeLink)
                text += readingText(b);
            continue;
        }
        if (q.lowest > kAnySign)
            text += boundNumber(q.lowest) + " to " + boundNumber(q.largest);
        else
            text += "at most " + boundNumber(q.largest) + " either sign";
        if (!q.unit.empty()) text += " " + std::string(q.unit);
    }
    return text;
}

std::string lineNumbers(const NodeLine& line) {
    std::string text = std::to_string(line.index);
    if (line.count > 1) text += "-" + std::to_string(line.last());
    return text;
}

// The same lines as a text editor numbers them, from 1.
std::string editorLineNumbers(const NodeLine& line) {
    std::string text = std::to_string(line.index + 1);
    if (line.count > 1) text += "-" + std::to_string(line.last() + 1);
    return text;
}

}  // namespace

std::span<const KindLayout> NodeFileLayouts() { return kLayouts; }

const KindLayout* LayoutForKeyword(std::string_view word) {
    for (const KindLayout& layout : kLayouts)
        for (std::string_view k : layout.keywords)
            if (k == word) return &layout;
    return nullptr;
}

const NodeLine* BoundedLineAt(const KindLayout& layout, std::size_t index) {
    for (const std::span<const NodeLine> lines : {layout.boundedParts, layout.lines})
        for (const NodeLine& line : lines)
            if (!line.bounds.empty() && index >= line.index && index <= line.last()) return &line;
    return nullptr;
}

const NodeLine* LineAt(const KindLayout& layout, std::size_t index) {
    for (const NodeLine& line : layout.lines)
        if (index >= line.index && index <= line.last()) return &line;
    return nullptr;
}

const FieldBound* FieldBoundOf(const NodeLine& line, std::size_t field, std::string_view tag) {
    auto sameTag = [](std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            const char x = (a[i] >= 'A' && a[i] <= 'Z') ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
            const char y = (b[i] >= 'A' && b[i] <= 'Z') ? static_cast<char>(b[i] - 'A' + 'a') : b[i];
            if (x != y) return false;
        }
        return true;
    };
    // A bound of the field itself first, then one of every field.
    for (const FieldBound& b : line.bounds)
        if (b.field == field && (b.tag.empty() || sameTag(b.tag, tag))) return &b;
    for (const FieldBound& b : line.bounds)
        if (b.field == kEveryField && (b.tag.empty() || sameTag(b.tag, tag))) return &b;
    return nullptr;
}

std::string_view FieldName(const NodeLine& line, const FieldBound& bound) {
    if (!bound.name.empty()) return bound.name;
    return line.holds.substr(0, line.holds.find(", "));
}

std::string_view FieldKindName(FieldKind kind) {
    switch (kind) {
        case FieldKind::Number:
            return "number";
        case FieldKind::List:
            return "list";
        case FieldKind::Text:
            return "text";
        case FieldKind::Tagged:
            return "tagged items";
    }
    return "";
}

std::string NodeFilesDocument() {
    std::string doc =
        "# Node files\n"
        "\n"
        "<!-- Written from platform/core/node_layout.cpp by NodeFilesDocument(); do not edit by hand.\n"
        "     To write it anew: HM_WRITE_NODE_FILES_DOC=1 build/tests/core_tests --gtest_filter='NodeFilesDoc.*' -->\n"
        "\n"
        "Each node of a project has one text file in the project folder, one value per line. A line\n"
        "is given by its index, counted from 0 as the code names it, and by its editor line, the\n"
        "number a text editor shows (the index + 1), which is the number every message names.\n"
        "Line 5 (editor line 6) holds the kind keyword that picks the node's model; the other lines\n"
        "are listed below for each kind. Lines marked \"(pages only)\" are written and read by the\n"
        "front end's pages and are not read by the engine; lines a kind does not list are read by\n"
        "neither and keep what the file holds. Fields of a list line are split on \",\", \";\", \":\"\n"
        "and \"/\"; a tagged line holds items of a two-letter tag followed by its value, blanks around\n"
        "an item no part of either (\" ar1000\" is ar 1000); a tag that no reader of its line knows is\n"
        "named once for the line.\n"
        "\n"
        "Numbers: a number may be written in exponent form (3e6, 1.5E-2). A field that holds no\n"
        "number (nan, inf, a word, nothing) is read by the engine as 0, with a message naming the file, the\n"
        "line and the field; a line that must hold a number (a catchment's lines, a store's supply order)\n"
        "ends the run instead, naming the file and the line.\n"
        "\n"
        "Station files: the rain file a node's line 10 (editor line 11) names begins with a head line\n"
        "(\"#rain evap,daily,mm,mm\": the columns' keywords, the time step, a unit word for each column),\n"
        "its keywords and unit words read whatever their letter case. A text inflow reads its flow a day\n"
        "from the column headed rain, in kL, kL/d, ML, ML/d, GL, GL/d, cumecs or cusecs (no unit word: kL),\n"
        "and, where its salinity is a series, its salinity from the column headed cloud (mg/l, ppm, EC,\n"
        "grains); a catchment, store, wetland, town or industry (its irrigation) reads its rain and\n"
        "evaporation as depths (mm, inch; no unit word: mm), a junction its evaporation; a demand series its\n"
        "water demand (kL, ML, GL and their daily forms) and its energy demand (kWh, MWh, GWh, kW, W, MW,\n"
        "GW); a power node's and a town's panels the cloud cover (fraction, percent), a power node's turbine\n"
        "the wind run (km, miles, km/h, m/s, mph). A head without the column a node needs (a catchment's or\n"
        "text inflow's rain, a demand series' waterdemand), a column headed by a unit of another quantity or\n"
        "no unit of the table, a column two nodes read as two quantities, and a word of no keyword over a\n"
        "column of the records end the run before anything is written, naming the file's line and the head\n"
        "as written (docs/running.md, \"Series files\").\n"
        "\n"
        "Whole numbers: a code, count or year is read as its bounds say: converted strictly (a fraction\n"
        "ends the run) unless a reading is given (\"read + 0.01 and cut\": 5.995 runs as 6). A value its\n"
        "reading moves by more than 0.01 runs as read and is named once; the pages write whole numbers.\n"
        "Observed-data kinds (editor line 18, field 1): 0 none, 1 flow, 2 volume, 3 depth, 4 salinity, 5\n"
        "nothing, 6 energy, 7 stored energy; any other whole number is no calibration.\n"
        "\n"
        "Bounds: a value below its field's lowest is held there by the engine, with a message naming\n"
        "the file, the line and the field; a value beyond its largest ends the run, naming the file,\n"
        "the line, the field and the bound. Every other number may be at most " +
        boundNumber(kAnyValueBound.largest) +
        " either sign.\n"
        "An aquifer's natural recharge (line 24, editor line 25) is not held to its capacity, as the recharge from a\n"
        "stream is not: only a negative one is held at 0.\n";
    for (const KindLayout& layout : kLayouts) {
        doc += "\n## " + std::string(layout.title) + "\n\nKeywords:";
        for (std::size_t k = 0; k < layout.keywords.size(); ++k)
            doc += (k == 0 ? " `" : ", `") + std::string(layout.keywords[k]) + "`";
        doc += "\n";
        if (!layout.compared.node.empty()) {
            doc += "\nCalibration: the observed-data kinds (editor line 18, field 1) it has a modelled value for:";
            if (layout.compared.kinds.empty()) doc += " none";
            for (std::size_t k = 0; k < layout.compared.kinds.size(); ++k) {
                const int kind = layout.compared.kinds[k];
                doc += (k == 0 ? " " : ", ") + std::to_string(kind) + " (" +
                       std::string(head::ObservedKindName(kind)) + ")";
            }
            for (const int kind : layout.compared.uncompared)
                doc += "; " + std::to_string(kind) + " (" +
                       std::string(head::ObservedKindName(kind)) + ") is run and compared nowhere (" +
                       std::string(layout.compared.uncomparedRun) + ")";
            doc += "; another of 1 to 7 is refused by the run and the calibration page.\n";
        }
        doc += "\n| line | editor line | name | field | holds | bounds |\n| --- | --- | --- | --- | --- | --- |\n";
        const auto row = [&doc](const NodeLine& line) {
            doc += "| " + lineNumbers(line) + " | " + editorLineNumbers(line) + " | `" + std::string(line.name) + "` | " +
                   std::string(FieldKindName(line.kind)) + " | " + std::string(line.holds) +
                   (line.readByEngine ? "" : " (pages only)") + " | " + boundsText(line) + " |\n";
        };
        for (const NodeLine& line : layout.lines) {
            row(line);
            // The parts of a run of lines whose fields differ along it, each with its bounds.
            for (const NodeLine& part : layout.boundedParts)
                if (part.index >= line.index && part.last() <= line.last()) row(part);
        }
    }
    return doc + hm::runoff::RunoffParametersDocument() + hm::town::TankSweepDocument();
}

}  // namespace hm::nodefile
