#include "engine/results/result_reach.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/value_bounds.h"
#include "engine/kinds/run_context.h"
#include "engine/kinds/run_failures.h"
#include "engine/models/use_distribution.h"
#include "engine/results/output_items.h"
#include "engine/results/result_values.h"
#include "platform/core/line_names.h"
#include "platform/core/field_captions.h"
#include "platform/core/node_layout.h"
#include "platform/core/node_layouts/rural.h"
#include "platform/core/node_layouts/town.h"
#include "platform/core/numbers.h"
#include "platform/core/paths.h"
#include "platform/core/result_items.h"
#include "platform/core/runoff_parameters.h"
#include "platform/core/text_fields.h"

namespace hm::engine {
namespace {

namespace nf = hm::nodefile;

// What a line writes before its format: a ratio's quotient only where it is written.
double writtenValue(const LineValue& v) {
    if (v.Format == Fmt::None) return 0.0;
    if (!v.Ratio) return static_cast<double>(v.Value);
    if (static_cast<double>(v.Divisor) > v.Threshold) return static_cast<double>(v.Value / v.Divisor);
    return 0.0;
}

// The quantities that size a node's water. A depth is a store's (the starting soil and ground
// stores) where its field is no loss: an initial loss holds water back, it sizes nothing.
bool sizesWater(nf::Quantity q, std::string_view name) {
    switch (q) {
        case nf::Quantity::Volume:
        case nf::Quantity::Area:
        case nf::Quantity::Rate:
        case nf::Quantity::Dwellings:
        case nf::Quantity::Persons:
        case nf::Quantity::PerDwelling:
        case nf::Quantity::SignedPerDwelling:
        case nf::Quantity::Factor:
        case nf::Quantity::RainFactor: return true;
        case nf::Quantity::Depth: return name.find("loss") == std::string_view::npos;
        case nf::Quantity::StoreDepth: return true;
        // A crop's factor sizes the water its soil asks for; a store's evaporation factor sizes a
        // loss, which the look does not judge.
        case nf::Quantity::EvapFactor: return name.find("crop") != std::string_view::npos;
        default: return false;
    }
}

// A field named for the look, with its part in the total. The fields multiply what a node
// takes in or gives, so each brings the total its orders of magnitude; fields of different
// units are weighed by the share those are of the orders its domain spans (an area of 1e9 ha,
// 9 of its 13, before a pan factor of 0.1, -1 of its 2; a factor below 1 shrinks the total).
struct NamedSize {
    std::string text;
    double part;
};

// "<where> <caption> <value> <unit>", its part log10 |value| / log10 largest.
NamedSize namedSize(const std::string& where, std::string_view caption, double value, std::string_view unit,
                    double largest) {
    std::string text = formatPrintf("%s %.*s %s", where.c_str(), static_cast<int>(caption.size()), caption.data(),
                                    BoundValueText(value).c_str());
    if (!unit.empty()) text += " " + std::string(unit);
    return {text, std::log10(std::fabs(value)) / std::max(std::log10(largest), 1.0)};
}

// The unit of an area is the one its line names after its last ", " ("catchment area, ha").
std::string_view areaUnit(std::string_view holds) {
    const std::size_t comma = holds.rfind(", ");
    if (comma == std::string_view::npos) return {};
    const std::string_view unit = holds.substr(comma + 2);
    return unit == "ha" || unit == "m2" ? unit : std::string_view{};
}

// The texts between the field separators of a line, as the node-file bounds count fields.
std::vector<std::string> fieldsOf(std::string_view line) {
    std::vector<std::string> fields;
    for (const LineField& field : FieldsOfLine(line)) fields.emplace_back(field.text);
    return fields;
}

// The nodes in drainage order where the sequence names them, then any other.
std::vector<std::int32_t> nodesUpstreamFirst(const RunContext& ctx) {
    const std::int32_t n = std::min(ctx.FeatureCount, kMaxNodeNumbers - 1);
    std::vector<std::int32_t> order;
    std::vector<bool> placed(static_cast<std::size_t>(n) + 1, false);
    order.reserve(static_cast<std::size_t>(n));
    for (std::int32_t p = 0; p < n; ++p) {
        const std::int32_t node = ctx.Features.DrainageSequence[static_cast<std::size_t>(p)];
        if (node < 1 || node > n || placed[static_cast<std::size_t>(node)]) continue;
        placed[static_cast<std::size_t>(node)] = true;
        order.push_back(node);
    }
    for (std::int32_t node = 1; node <= n; ++node)
        if (!placed[static_cast<std::size_t>(node)]) order.push_back(node);
    return order;
}

// Items 37 to 39 hold the calibration series' observed values, the same under every node:
// they come from the observed file, not from the node.
bool nodeItem(std::int32_t item) { return item < item::maxObserved || item > item::observedData; }

// The fields of a node's catch.txt set that size its water: the factors its model takes,
// named where they are not 1.
void addCatchSetFactors(const RunContext& ctx, const TextLines& nodeFile, std::vector<NamedSize>& named) {
    if (nodeFile.size() <= nf::rural::parameterSet ||
        nf::LayoutForKeyword(nodeFile.at(nf::head::keyword)) != nf::LayoutForKeyword("rural"))
        return;
    const std::optional<double> set = NumberOfText(nodeFile.at(nf::rural::parameterSet));
    TextLines catchSets;
    const auto path = locateIn(ctx.ProjectFolder, "catch.txt");
    if (!set || !(*set >= 1.0 && *set < 1.0e6) || !path || !catchSets.load(*path)) return;
    const auto line = static_cast<std::size_t>(*set);
    if (line >= catchSets.size()) return;
    const std::vector<std::string> fields = fieldsOf(catchSets.at(line));
    const std::optional<double> model = fields.empty() ? std::nullopt : NumberOfText(fields[0]);
    if (!model || !(std::fabs(*model) < 1.0e6)) return;
    for (std::size_t k = 0; k < hm::runoff::kParameterCount && k + 1 < fields.size(); ++k) {
        const hm::runoff::Parameter p =
            hm::runoff::ReadBound(static_cast<std::int32_t>(*model), hm::runoff::Reader::Catchment, k);
        const std::optional<double> v = NumberOfText(fields[k + 1]);
        if (p.kind != hm::runoff::Kind::Factor || !v || *v == 0.0 || *v == 1.0) continue;
        const std::string caption(
            captions::CaptionOfCatchParameter(static_cast<std::int32_t>(*model), k).value_or(p.what));
        named.push_back(namedSize(FileLine("catch.txt", line), caption, *v, {}, static_cast<double>(p.high)));
    }
}

// The usedistribution.txt fields that size a town's uses: an indoor use's monthly factors
// of its day that are not 1, and a garden's or the industry's monthly shares of their year
// above the whole year.
void addUseDistributionFields(const RunContext& ctx, const TextLines& nodeFile, std::vector<NamedSize>& named) {
    if (nodeFile.size() <= nf::town::industryElementLine ||
        nf::LayoutForKeyword(nodeFile.at(nf::head::keyword)) != nf::LayoutForKeyword("total_urban"))
        return;
    TextLines distributions;
    const auto path = locateIn(ctx.ProjectFolder, "usedistribution.txt");
    if (!path || !distributions.load(*path)) return;
    struct SetField {
        std::size_t elementLine;
        std::size_t field;
        std::size_t firstLine;
    };
    std::vector<SetField> sets;
    for (std::size_t line = nf::town::useElementLines; line <= nf::town::useElementLines.last(); ++line)
        sets.push_back({line, 3, line == nf::town::useElementLines.last() ? kMonthlyUseLines : kDayFactorUseLines});
    sets.push_back({nf::town::industryElementLine, 4, kMonthlyUseLines});
    std::vector<std::size_t> done;
    for (const SetField& s : sets) {
        const std::vector<std::string> fields = fieldsOf(nodeFile.at(s.elementLine));
        const std::optional<double> set = s.field < fields.size() ? NumberOfText(fields[s.field]) : std::nullopt;
        if (!set || !(std::fabs(*set) < 100.0)) continue;
        const std::optional<std::size_t> line =
            UseDistributionLine(s.firstLine, static_cast<std::int32_t>(*set + 0.1));
        if (!line || *line >= distributions.size() || std::find(done.begin(), done.end(), *line) != done.end())
            continue;
        done.push_back(*line);
        const bool shares = s.firstLine == kMonthlyUseLines;
        const std::vector<std::string> months = fieldsOf(distributions.at(*line));
        for (std::size_t m = 0; m < 12 && m < months.size(); ++m) {
            const std::optional<double> v = NumberOfText(months[m]);
            if (!v || *v == 0.0 || (shares ? !(std::fabs(*v) > 1.0) : *v == 1.0)) continue;
            const std::string caption = captions::CaptionOfUseDistributionMonth(s.firstLine, m)
                                            .value_or(formatPrintf("month %zu", m + 1));
            named.push_back(namedSize(FileLine("usedistribution.txt", *line), caption, *v, {},
                                      nf::BoundOf(nf::Quantity::SetValue).largest));
        }
    }
}

// The fields with the largest part in the total first; fields of equal parts in the order found.
void largestPartFirst(std::vector<NamedSize>& named) {
    std::stable_sort(named.begin(), named.end(),
                     [](const NamedSize& a, const NamedSize& b) { return a.part > b.part; });
}

// The node file's fields that size its water (SizingFieldsOf), with their parts, in line order.
std::vector<NamedSize> namedSizesOf(const TextLines& nodeFile, const std::string& fileName);

// The look names at most this many fields: the ones with the largest parts in the total.
constexpr std::size_t kFieldsNamed = 3;

[[noreturn]] void refuse(const RunContext& ctx, std::int32_t node, std::int32_t item) {
    const std::string& file = ctx.Features.FileName[static_cast<std::size_t>(node)];
    const std::optional<ItemHead> head = LookUpItemHead(item, KindCode(ctx.Features.Kind[static_cast<std::size_t>(node)]));
    const std::string what = head && !head->Name.empty() && head->Name != "notused"
                                 ? formatPrintf("%s (item %i)", std::string(head->Name).c_str(), item)
                                 : formatPrintf("item %i", item);
    std::vector<NamedSize> named;
    TextLines nodeFile;
    if (const auto path = locateIn(ctx.ProjectFolder, file); path && nodeFile.load(*path)) {
        named = namedSizesOf(nodeFile, file);
        addCatchSetFactors(ctx, nodeFile, named);
        addUseDistributionFields(ctx, nodeFile, named);
    }
    // The fields with the largest part in the total first, at most three of them.
    largestPartFirst(named);
    if (named.size() > kFieldsNamed) named.resize(kFieldsNamed);
    std::string sizes;
    for (const NamedSize& field : named) sizes += (sizes.empty() ? "" : "; ") + field.text;
    const std::string cause = sizes.empty()
                                  ? "the water it takes in is beyond what a year's results can hold"
                                  : "its sizes are beyond what a year's results can hold: " + sizes;
    const std::string text = formatPrintf("Node %i (%s): its %s reaches 1e+13 within a year - %s", node, file.c_str(),
                                          what.c_str(), cause.c_str());
    throw RunFailure(text, text);
}

}  // namespace

double LargestOfCell(const ValueCell& cell) {
    const double day = writtenValue(cell.Lines[kDailyLine]);
    double largest = std::fabs(day);
    for (const std::size_t line : {kMonthlyLine, kAnnualLine}) {
        double v = writtenValue(cell.Lines[line]);
        if (cell.Summed && cell.Lines[line].Format != Fmt::None) v += static_cast<double>(cell.Lines[kDailyLine].Value);
        largest = std::max(largest, std::fabs(v));
    }
    return largest;
}

std::vector<SizingField> SizingFieldsOfLayout(const nf::KindLayout& layout) {
    std::size_t lineCount = 0;
    for (const nf::NodeLine& line : layout.lines) lineCount = std::max(lineCount, line.last() + 1);
    std::vector<SizingField> fields;
    for (std::size_t i = 0; i < lineCount; ++i) {
        const nf::NodeLine* line = nf::BoundedLineAt(layout, i);
        const nf::NodeLine* read = nf::LineAt(layout, i);
        if (!line || (read && !read->readByEngine) || line->kind == nf::FieldKind::Tagged) continue;
        for (const nf::FieldBound& bound : line->bounds) {
            if (bound.domain != nf::Domain::Quantity) continue;
            const std::string_view name = nf::FieldName(*line, bound);
            const bool factor = bound.holds == nf::Quantity::Factor || bound.holds == nf::Quantity::RainFactor;
            // A factor of a salinity multiplies salt, not water.
            if (!sizesWater(bound.holds, name) || (factor && name.find("salinity") != std::string_view::npos))
                continue;
            const nf::QuantityBound domain = nf::BoundOf(bound.holds);
            const std::string_view unit = bound.holds == nf::Quantity::Area ? areaUnit(line->holds) : domain.unit;
            fields.push_back({i, bound.field, name, factor, factor ? std::string_view{} : unit, domain.largest});
        }
    }
    std::sort(fields.begin(), fields.end(), [](const SizingField& a, const SizingField& b) {
        return a.line != b.line ? a.line < b.line : a.field < b.field;
    });
    return fields;
}

std::vector<std::string> SizingFieldsOf(const TextLines& nodeFile, const std::string& fileName) {
    std::vector<NamedSize> named = namedSizesOf(nodeFile, fileName);
    largestPartFirst(named);
    std::vector<std::string> texts;
    for (const NamedSize& n : named) texts.push_back(n.text);
    return texts;
}

namespace {

std::vector<NamedSize> namedSizesOf(const TextLines& nodeFile, const std::string& fileName) {
    std::vector<NamedSize> named;
    if (nodeFile.size() <= nf::head::keyword) return named;
    const nf::KindLayout* layout = nf::LayoutForKeyword(nodeFile.at(nf::head::keyword));
    if (!layout) return named;
    for (const SizingField& f : SizingFieldsOfLayout(*layout)) {
        if (f.line >= nodeFile.size()) continue;
        const std::vector<std::string> fields = fieldsOf(nodeFile.at(f.line));
        const std::optional<double> v = f.field < fields.size() ? NumberOfText(fields[f.field]) : std::nullopt;
        // A field of 0 sizes nothing, nor an amount below 0 (a tank's start volume below 0
        // starts it empty); a factor of 1 leaves what it multiplies as it is.
        if (!v || *v == 0.0 || (f.factor ? *v == 1.0 : *v < 0.0)) continue;
        const std::string_view caption =
            captions::CaptionOfNodeField(nodeFile.at(nf::head::keyword), f.line, f.field, nodeFile.at(f.line))
                .value_or(f.name);
        named.push_back(namedSize(FileLine(fileName, f.line), caption, *v, f.unit, f.largest));
    }
    return named;
}

}  // namespace

bool ReachLooksAt(std::int32_t item, NodeKind kind) {
    if (!nodeItem(item)) return false;
    const std::optional<ItemHead> head = LookUpItemHead(item, KindCode(kind));
    if (!head) return false;
    switch (resultitems::MeasureOfItem(item, head->Unit)) {
        case resultitems::UnitMeasure::Volume:
        case resultitems::UnitMeasure::Depth:
        case resultitems::UnitMeasure::Money:
        case resultitems::UnitMeasure::Energy: return true;
        case resultitems::UnitMeasure::Other: return false;
    }
    return false;
}

void GatherResultReach(RunContext& ctx) {
    RunContext::ReachCheck& reach = ctx.Reach;
    // Which items a node gives a cell for depends on the item and the node as read: asked once.
    reach.Nodes = nodesUpstreamFirst(ctx);
    reach.Items.assign(reach.Nodes.size(), {});
    for (std::size_t k = 0; k < reach.Nodes.size(); ++k) {
        const auto n = static_cast<std::size_t>(reach.Nodes[k]);
        const KindResults* results = ResultsOfKind(ctx.Features.Kind[n]);
        if (!results) continue;
        for (std::int32_t item = item::nodeRain; item <= item::powerReference; ++item)
            if (ReachLooksAt(item, ctx.Features.Kind[n]) && results->Cell(ctx, ctx.Features.KindIndex[n], item))
                reach.Items[k].push_back(static_cast<std::int16_t>(item));
    }
    reach.Built = true;
}

void RefuseResultsBeyondReach(RunContext& ctx) {
    RunContext::ReachCheck& reach = ctx.Reach;
    if (!reach.Built) GatherResultReach(ctx);
    for (std::size_t k = 0; k < reach.Nodes.size(); ++k) {
        if (reach.Items[k].empty()) continue;
        const std::int32_t node = reach.Nodes[k];
        const auto n = static_cast<std::size_t>(node);
        const KindResults* results = ResultsOfKind(ctx.Features.Kind[n]);
        const std::int32_t index = ctx.Features.KindIndex[n];
        for (const std::int16_t item : reach.Items[k]) {
            const std::optional<ValueCell> cell = results->Cell(ctx, index, item);
            if (cell && LargestOfCell(*cell) >= kLargestResult) refuse(ctx, node, item);
        }
    }
}

}  // namespace hm::engine
