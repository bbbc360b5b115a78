#pragma once
// The project's supply links, as source.txt holds them: line 0 the count, then one line
// "%i,%i,%i,%0.2f:" per link (source node, supplied node, priority, weight).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "frontend/core/number_text.h"
#include "platform/core/text_lines.h"

namespace hm::fe {

struct SourceLink {
    std::int32_t from = 0;  // the node that supplies the water
    std::int32_t to = 0;    // the node supplied
    std::int32_t priority = 0;
    float weight = 0.0f;
    friend bool operator==(const SourceLink&, const SourceLink&) = default;
};

inline constexpr std::size_t kMaxSourceLinks = 100;

// Reads source.txt's lines: the count from line 0, then as many link lines as the file
// holds up to that count and at most 100. Node numbers and priorities are read as
// TextToIntWarn reads them, weights as TextToFloatPlain (a field that is not a number gives
// 0 and its message); a missing field is 0.
std::vector<SourceLink> readSourceLinks(const hm::TextLines& lines);

std::string sourceLinkLine(const SourceLink& link);
// The whole file for a table of links.
hm::TextLines sourceLinkFile(const std::vector<SourceLink>& links);

// The first link from `from` to `to`, as an index into the table.
std::optional<std::size_t> findSourceLink(const std::vector<SourceLink>& links, std::int32_t from, std::int32_t to);

// What the supply panel offers for a drag from a node of kind `fromKind` to one of kind
// `toKind` that are not yet linked: the kind-word table's one verdict on the two ends
// (hm::JudgeSupplyLinkEnds), which the engine's reading of source.txt asks too.
enum class SupplyOffer { Offered, RefusedTarget, RefusedSource };
SupplyOffer supplyOffer(std::int32_t fromKind, std::int32_t toKind);
// The supply panel's words for a refused link to a node of kind `toKind`, with the reason:
// "No source link allowed to this node - confluence nodes draw no supply"; empty for an offer.
std::string supplyRefusalText(SupplyOffer offer, std::int32_t toKind);

}  // namespace hm::fe
