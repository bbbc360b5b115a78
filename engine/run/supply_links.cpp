/*
 * Turns source.txt into the link records the supply loop works on, then derives the sequence in
 * which supplied nodes are served. Each link line is parsed, judged by the kinds of its two ends,
 * checked for a repeated pair, counted at its supplied node and added to a record for its node and
 * priority. The counts kept at the nodes tie the halves together: a node enters the sequence when
 * at least one link to it was accepted, so the links must be read before the ordering.
 */
#include "engine/run/supply_links.h"

#include <cmath>
#include <limits>
#include <map>
#include <utility>
#include <stdexcept>

#include "engine/kinds/node_kinds.h"
#include "engine/run/run.h"
#include "platform/core/kind_words.h"
#include "platform/core/line_names.h"
#include "platform/core/messages.h"
#include "platform/core/numbers.h"
#include "platform/core/paths.h"
#include "platform/core/project_files.h"
#include "platform/core/text_fields.h"

namespace hm::engine {
namespace {

// source.txt's line 0 holds the count of the links on the lines after it.

std::string trimBlanks(std::string_view s) { return std::string(TrimBlanks(s)); }

// The node's supply link count, or nullptr for a node of a kind that is never supplied.
std::int32_t* supplyLinkCountOf(RunContext& ctx, std::int32_t node) {
    // The pointer lets the caller both test whether the node can be supplied and write its count.
    // A kind needs the supplied role as well as a links accessor to qualify.
    const NodeKindRow* row = NodeKindRowOfNode(ctx, node);
    const bool supplied = row && row->Links.Of && (row->Roles & kRoleSupplied) != 0;
    return supplied ? &row->Links.Of(ctx, node).supplyLinkCount : nullptr;
}

// A node of the project that takes water but draws no supply, as a passed-over link names it:
// "node 1 (jn_conf) is a junction node (confluence), which draws no supply"; the kind word is
// named where it is not the kind's name.
std::string drawsNoSupply(const RunContext& ctx, std::int32_t node) {
    const std::string_view word = NodeKindWord(ctx, node);
    const NodeKindRow* row = NodeKindRowOfNode(ctx, node);
    // The word goes in brackets when it differs from the row's name, or when the node has no row
    // to take a name from.
    const bool named = !word.empty() && (!row || word != row->Name);
    return NodeAsLinkEnd(ctx, node) + (named ? " (" + std::string(word) + ")" : "") + ", which draws no supply";
}

std::int32_t supplyOrderOf(const RunContext& ctx, std::int32_t node) {
    const NodeKindRow* row = NodeKindRowOfNode(ctx, node);
    // A node that cannot be supplied reads as 0, the same value as a node that gives no order of
    // its own.
    const bool supplied = row && row->Links.OfConst && (row->Roles & kRoleSupplied) != 0;
    return supplied ? row->Links.OfConst(ctx, node).supplyOrder : 0;
}

}  // namespace

// An insertion sort that places each node before the first entry whose key is not smaller. Nodes 1
// to 4 with numbers 2, 0, 1, 2 come out as 3, 4, 1, 2: node 3 goes to the front, node 4 stops
// before node 1 because their keys are equal, and node 2 stays last with key 9999.
std::vector<SupplyOrderEntry> OrderSupply(const std::vector<SupplyOrderEntry>& supplied) {
    std::vector<SupplyOrderEntry> order;
    for (const SupplyOrderEntry& s : supplied) {
        const std::int32_t w = s.Key;
        if (order.empty()) {
            order.push_back({s.Node, w <= 0 ? kLastInSupplyOrder : w});
        } else if (w == 0) {
            order.push_back({s.Node, kLastInSupplyOrder});
        } else {
            auto it = order.begin();
            while (it != order.end() && it->Key < w) ++it;
            order.insert(it, {s.Node, w});
        }
    }
    return order;
}

// Every field is converted before the fields are counted, so a word that is no number fails the
// line even when it stands after the fourth field. Numeric fields beyond the fourth are not used.
SupplyLinkLine ParseSupplyLinkLine(const std::string& text, std::size_t lineNumber) {
    std::vector<double> fields;
    for (const LineField& field : FieldsOfLine(text, TrailingSeparator::ClosesTheLine))
        fields.push_back(strToFloat(field.trimmed()));
    if (fields.size() < 4)
        throw std::runtime_error(FileLine("source.txt", lineNumber) +
                                 " needs a source node, a supplied node, a priority and a weight: " + text);
    // Node numbers and the priority are truncated toward zero; a value no 32-bit whole number
    // can hold (or a weight beyond the float range) is refused rather than cast.
    auto whole = [&](std::size_t k, const char* what) {
        // Truncating before the range test lets 2147483647.9 pass as 2147483647, while 2147483648
        // is refused; 3.9 becomes 3.
        const double v = std::trunc(fields[k]);
        // Written as a negated "inside the range" so that a NaN, which fails both comparisons, is
        // refused too. Casting such a value would be undefined behaviour.
        if (!(v >= static_cast<double>(std::numeric_limits<std::int32_t>::min()) &&
              v <= static_cast<double>(std::numeric_limits<std::int32_t>::max())))
            throw ConversionError(formatPrintf("the %s %g is out of range", what, fields[k]));
        return static_cast<std::int32_t>(v);
    };
    SupplyLinkLine l;
    l.Source = whole(0, "source node");
    l.Supplied = whole(1, "supplied node");
    l.Priority = whole(2, "priority");
    // The same negated form refuses a NaN weight, and the test runs on the double, before the
    // narrowing to float.
    if (!(std::fabs(fields[3]) <= static_cast<double>(std::numeric_limits<float>::max())))
        throw ConversionError(formatPrintf("the weight %g is out of range", fields[3]));
    if (fields[3] < kLeastSupplyWeight)
        throw ConversionError(formatPrintf("the weight %g is below 0 - a weight shares a node's draw among its sources",
                                           fields[3]));
    l.Weight = static_cast<float>(fields[3]);
    return l;
}

std::vector<std::size_t> LinkLinesOf(const TextLines& source) {
    std::vector<std::size_t> lines;
    for (std::size_t i = kLinkCountLine + 1; i < source.size(); ++i)
        if (!TrimBlanks(source.lines()[i]).empty()) lines.push_back(i);
    return lines;
}

std::optional<std::string> LinkCountMismatch(std::int32_t count, std::size_t links) {
    // The sign is tested first because a negative count cast to an unsigned type would turn into a
    // huge number.
    if (count >= 0 && static_cast<std::size_t>(count) == links) return std::nullopt;
    return formatPrintf("%s: the count of supply links is %i but %zu link%s below it - every link "
                        "below it is read",
                        FileLine("source.txt", kLinkCountLine).c_str(), count, links, links == 1 ? " stands" : "s stand");
}

std::optional<std::string> RepeatedSourceMessage(
    std::map<std::pair<std::int32_t, std::int32_t>, std::size_t>& firstLineOfPair, const SupplyLinkLine& link,
    std::size_t line) {
    // try_emplace leaves an existing entry alone, so a third line with the same pair is still
    // reported against the first one. Priority is not part of the key.
    const auto [first, added] = firstLineOfPair.try_emplace({link.Source, link.Supplied}, line);
    if (added) return std::nullopt;
    return formatPrintf("%s links source node %i to node %i as %s does - the source offers its water once, shared "
                        "by both lines",
                        FileLine("source.txt", line).c_str(), link.Source, link.Supplied,
                        LineName(first->second).c_str());
}

std::optional<std::string> SupplyLinkPassedOver(const RunContext& ctx, const SupplyLinkLine& link) {
    const bool inProject = link.Source >= 1 && link.Source <= ctx.FeatureCount;
    switch (JudgeSupplyLinkEnds(NodeKindWord(ctx, link.Source), NodeKindWord(ctx, link.Supplied))) {
        case SupplyLinkEnds::SourceSuppliesNothing:
            return "the source " + NodeAsLinkEnd(ctx, link.Source) + (inProject ? ", which supplies no water" : "");
        case SupplyLinkEnds::SuppliedDrawsNoSupply:
            return "the supplied " + NoWaterAt(ctx, link.Supplied).value_or(drawsNoSupply(ctx, link.Supplied));
        case SupplyLinkEnds::Taken:
            break;
    }
    // Reached when both kinds are acceptable, so a node that could serve at either end is still
    // refused as its own source.
    if (link.Source == link.Supplied) return NodeAsLinkEnd(ctx, link.Source) + " named as its own source";
    return std::nullopt;
}

// A record gathers the sources of one supplied node at one priority. Links to node 5 at priorities
// 1, 1 and 2 make two records, the first with two filled slots.
void AddSupplyLink(RunContext& ctx, const SupplyLinkLine& link) {
    bool matched = false;
    for (SupplyLink& rec : ctx.SupplyLinks) {
        if (rec.SuppliedNode != link.Supplied || rec.Priority != link.Priority) continue;
        matched = true;
        if (rec.SourceCount >= 10)
            throw std::runtime_error(formatPrintf(
                "Too many sources of priority %i for node %i - maximum of 10", link.Priority, link.Supplied));
        // The count before the increment is the next free slot, so slots 0 to SourceCount - 1 are
        // the filled ones; an eleventh source is refused above, before anything is written.
        auto k = static_cast<std::size_t>(rec.SourceCount);
        rec.SourceNode[k] = link.Source;
        rec.SourceWeight[k] = link.Weight;
        ++rec.SourceCount;
    }
    if (matched) return;
    if (ctx.SupplyLinks.size() >= static_cast<std::size_t>(kMaxSupplyLinks))
        throw std::runtime_error("Too many supply links in source.txt - maximum of 100 node and priority pairs");
    SupplyLink rec;
    rec.SourceCount = 1;
    rec.SuppliedNode = link.Supplied;
    rec.Priority = link.Priority;
    rec.SourceNode[0] = link.Source;
    rec.SourceWeight[0] = link.Weight;
    ctx.SupplyLinks.push_back(rec);
}

void SetUpSupplyLinks(RunContext& ctx) {
    // Counts and records start empty because the loop below adds to them; a second set-up would
    // otherwise pile new links onto the old ones.
    for (std::int32_t n = 1; n <= ctx.FeatureCount; ++n)
        if (std::int32_t* c = supplyLinkCountOf(ctx, n)) *c = 0;

    ctx.SupplyLinks.clear();
    TextLines source;
    auto path = locateIn(ctx.ProjectFolder, "source.txt");
    // With no readable source.txt, or an empty one, there are no links: the sequence comes out
    // empty, SuppliedCount is 0 and the trace is still written.
    if (path && source.load(*path) && !source.empty()) {
        // Every failure of the file names it and its line.
        std::size_t lineNumber = 0;
        // lineNumber is still 0 while the count is read, so a bad count is reported against the
        // count line.
        try {
            const std::int32_t links = strToInt(trimBlanks(source.at(kLinkCountLine)));
            const std::vector<std::size_t> linkLines = LinkLinesOf(source);
            if (auto text = LinkCountMismatch(links, linkLines.size())) showMessage(*text);
            std::map<std::pair<std::int32_t, std::int32_t>, std::size_t> firstLineOfPair;
            for (const std::size_t line : linkLines) {
                lineNumber = line;
                const std::string& text = source.at(lineNumber);
                SupplyLinkLine link = ParseSupplyLinkLine(text, lineNumber);
                // A passed-over link leaves before the repeat check, the node's count and the
                // records, so it has no effect on any of them.
                if (auto why = SupplyLinkPassedOver(ctx, link)) {
                    showMessage(FileLine("source.txt", line) + ": " + *why + " - the link is passed over");
                    continue;
                }
                if (!IsSupplyPriority(link.Priority))
                    showMessage(FileLine("source.txt", line) + ": priority " + SupplyPriorityOutsideText(link.Priority));
                if (auto repeated = RepeatedSourceMessage(firstLineOfPair, link, line)) showMessage(*repeated);
                // Counts accepted link lines, not records: two sources of equal priority add 2
                // here but share one record.
                if (std::int32_t* c = supplyLinkCountOf(ctx, link.Supplied)) ++*c;
                AddSupplyLink(ctx, link);
            }
        } catch (const std::exception& e) {
            const std::string message = e.what();
            // ParseSupplyLinkLine's own text already names the file and line.
            const std::string text = message.starts_with(FileLine("source.txt", lineNumber))
                                         ? message
                                         : "Error in " + FileLine("source.txt", lineNumber) + ": " + message;
            throw RunFailure(text, text);
        }
    }

    std::vector<SupplyOrderEntry> supplied;
    for (std::int32_t n = 1; n <= ctx.FeatureCount; ++n) {
        std::int32_t* c = supplyLinkCountOf(ctx, n);
        // A node whose links were all passed over has a count of 0 and gets no place in the
        // sequence.
        if (c && *c >= 1) supplied.push_back({n, supplyOrderOf(ctx, n)});
    }
    std::vector<SupplyOrderEntry> order = OrderSupply(supplied);
    // SuppliedCount marks how much of the two parallel arrays is valid; entries beyond it are not
    // cleared here.
    ctx.SuppliedCount = static_cast<std::int32_t>(order.size());
    for (std::size_t p = 0; p < order.size(); ++p) {
        ctx.Features.SupplySequence[p] = order[p].Node;
        ctx.SupplySequenceKeys[p] = order[p].Key;
    }

    OutFile& trace = ctx.Files.Setup;
    trace.write("Supply Path Sequence\n");
    trace.printf("number of nodes being supplied = %i\n", ctx.SuppliedCount);
    trace.write("nodesupplied,weight\n");
    for (const SupplyOrderEntry& e : order) trace.printf("%i,%i\n", e.Node, e.Key);
}

}  // namespace hm::engine
