#pragma once
// Supply links from source.txt, and the supply sequence: the order in which the supplied
// nodes draw their water each sub-step.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/kinds/run_context.h"

namespace hm::engine {

// The supply order key of a supplied node that gives none of its own: after every other.
inline constexpr std::int32_t kLastInSupplyOrder = 9999;

struct SupplyOrderEntry {
    std::int32_t Node = 0;
    std::int32_t Key = 0;  // the node's supply order, or kLastInSupplyOrder where that is 0
    bool operator==(const SupplyOrderEntry&) const = default;
};

// Orders supplied nodes, given in node-number order with their SupplySequenceNumber, by
// ascending number: a node equal to one already placed goes before it, and nodes with 0
// come last in node-number order.
std::vector<SupplyOrderEntry> OrderSupply(const std::vector<SupplyOrderEntry>& suppliedInNodeOrder);

// One link line of source.txt.
struct SupplyLinkLine {
    std::int32_t Source = 0;
    std::int32_t Supplied = 0;
    std::int32_t Priority = 0;
    float Weight = 0.0f;
};

// Reads a link line: fields split on , ; : and /, each a decimal number (blanks around it
// allowed); source, supplied node and priority truncated toward zero, the weight kept with
// its fraction. Throws hm::ConversionError on a field that is no number or a value beyond
// the 32-bit range (the weight: the float range), and std::runtime_error naming the line
// when it has fewer than four fields.
SupplyLinkLine ParseSupplyLinkLine(const std::string& line, std::size_t lineNumber);

// The lines of source.txt that hold a link: every line below the count line that holds more
// than blanks.
std::vector<std::size_t> LinkLinesOf(const TextLines& source);

// The one message of a source.txt whose count on line 0 is not the number of links below it
// (a count of 0 or below before links, a count above or below their number), or nothing when
// they agree. The links below are read whatever the count says.
std::optional<std::string> LinkCountMismatch(std::int32_t count, std::size_t links);

// The one message of a link line (`line`, from 0) that links a source to a supplied node an
// earlier line links, at any priority, naming both lines; or nothing, the first time the pair
// is seen (recorded in firstLineOfPair). The run goes on: the source offers its water once,
// shared by every slot that names it.
std::optional<std::string> RepeatedSourceMessage(
    std::map<std::pair<std::int32_t, std::int32_t>, std::size_t>& firstLineOfPair, const SupplyLinkLine& link,
    std::size_t line);

// Why a link line is passed over, or nothing for a link the supply uses: its source's kind
// supplies nothing (a junction, a power node, a number that makes no node), its supplied node
// takes no water (NoWaterAt: a power node, a number that makes no node) or draws no supply (a
// junction, a catchment, a diversion, an external store: "node 1 (jn_conf) is a junction node
// (confluence), which draws no supply"), as the kind-word table judges both ends
// (JudgeSupplyLinkEnds, which the layout window asks too), or the two are one node ("node 11
// (tp_works) is a treatment node named as its own source").
std::optional<std::string> SupplyLinkPassedOver(const RunContext& ctx, const SupplyLinkLine& link);

// Adds one link to the link records: to every record of the same supplied node and
// priority, else to a new record. Throws std::runtime_error when a record would get more
// than 10 sources or the table more than 100 records.
void AddSupplyLink(RunContext& ctx, const SupplyLinkLine& link);

// Reads source.txt into the link records, counts the links into each supplied node, builds
// the supply sequence and writes it into asetup.csv. Every link line below the count is
// read; a count that differs from their number gets one message (LinkCountMismatch). A link
// SupplyLinkPassedOver names is left out of the records with a message. A link
// whose priority is outside 1 to 10 is kept with a message. Any failure in the file throws RunFailure naming source.txt and
// the line.
void SetUpSupplyLinks(RunContext& ctx);

}  // namespace hm::engine
