/*
 * Turns the lines of source.txt into a table of links and back, and judges whether a new link may
 * be drawn. Reading is lenient: a missing or unreadable field becomes 0 and the rest of the line
 * still counts. Writing takes the count from the table itself, so the first line agrees with the
 * lines after it. For a new link, supplyOffer gives the verdict and supplyRefusalText puts that
 * verdict into words.
 */
#include "frontend/core/supply_links.h"

#include <optional>

#include "frontend/core/node_types.h"
#include "frontend/core/number_text.h"
#include "platform/core/kind_words.h"
#include "platform/core/messages.h"
#include "platform/core/numbers.h"
#include "platform/core/project_files.h"
#include "platform/core/text_fields.h"

namespace hm::fe {

namespace {

// The fields of a link line: a separator is appended when the line lacks a final one.
std::vector<std::string> linkFields(std::string_view text) {
    std::vector<std::string> out;
    for (const hm::LineField& field : hm::FieldsOfLine(text, hm::TrailingSeparator::ClosesTheLine))
        out.emplace_back(field.trimmed());
    return out;
}

// A number field of a stored line: an empty field (two separators in a row) counts as 0
// rather than stopping the reading.
std::int32_t storedInt(const std::string& field) {
    if (hm::TrimBlanks(field).empty()) return 0;
    try {
        return TextToIntWarn(field);
    } catch (const hm::ConversionError&) {
        // A text that is no number also counts as 0, so one bad field does not stop the rest of
        // the file from being read.
        return 0;
    }
}

// Weights follow the same rule as storedInt: empty or unreadable gives 0.
float storedFloat(const std::string& field) {
    if (hm::TrimBlanks(field).empty()) return 0.0f;
    try {
        return TextToFloatPlain(field);
    } catch (const hm::ConversionError&) {
        return 0.0f;
    }
}

}  // namespace

std::vector<SourceLink> readSourceLinks(const hm::TextLines& lines) {
    std::vector<SourceLink> links;
    if (lines.empty()) return links;
    const std::int32_t count = storedInt(lines.at(hm::kLinkCountLine));
    // Three limits end the loop: the stored count, the lines present and the table's size. A count
    // of 5 over three link lines gives three links, and a count of 0 or less gives none.
    for (std::int32_t k = 1; k <= count && static_cast<std::size_t>(k) < lines.size() &&
                             links.size() < kMaxSourceLinks;
         ++k) {
        std::vector<std::string> f = linkFields(lines.at(static_cast<std::size_t>(k)));
        SourceLink link;
        // Each field is taken only if the line reaches that far: "4,7:" gives from 4, to 7,
        // priority 0 and weight 0. The link is added even when the line is blank, so line k stays
        // at index k - 1.
        if (f.size() > 0) link.from = storedInt(f[0]);
        if (f.size() > 1) link.to = storedInt(f[1]);
        if (f.size() > 2) link.priority = storedInt(f[2]);
        if (f.size() > 3) link.weight = storedFloat(f[3]);
        links.push_back(link);
    }
    return links;
}

std::string sourceLinkLine(const SourceLink& link) {
    // The weight is rounded to two decimals, so 0.456 is stored as 0.46 and reads back as that. A
    // link from 3 to 7 with priority 1 and weight 0.5 becomes "3,7,1,0.50:".
    return hm::formatPrintf("%i,%i,%i,%0.2f:", link.from, link.to, link.priority, static_cast<double>(link.weight));
}

hm::TextLines sourceLinkFile(const std::vector<SourceLink>& links) {
    hm::TextLines out;
    out.add(hm::formatPrintf("%i", static_cast<int>(links.size())));
    for (const SourceLink& l : links) out.add(sourceLinkLine(l));
    return out;
}

std::optional<std::size_t> findSourceLink(const std::vector<SourceLink>& links, std::int32_t from, std::int32_t to) {
    // Direction counts: a link from 3 to 5 is not found when asking for 5 to 3.
    for (std::size_t i = 0; i < links.size(); ++i)
        if (links[i].from == from && links[i].to == to) return i;
    return std::nullopt;
}

SupplyOffer supplyOffer(std::int32_t fromKind, std::int32_t toKind) {
    // The engine's reading of source.txt asks the same question and passes over what it refuses.
    switch (hm::JudgeSupplyLinkEnds(supplyKindWord(fromKind), supplyKindWord(toKind))) {
        case hm::SupplyLinkEnds::SourceSuppliesNothing:
            return SupplyOffer::RefusedSource;
        case hm::SupplyLinkEnds::SuppliedDrawsNoSupply:
            return SupplyOffer::RefusedTarget;
        case hm::SupplyLinkEnds::Taken:
            break;
    }
    return SupplyOffer::Offered;
}

std::string supplyRefusalText(SupplyOffer offer, std::int32_t toKind) {
    switch (offer) {
        case SupplyOffer::Offered:
            return {};
        case SupplyOffer::RefusedSource:
            return "A Source Link only possible from a storage";
        case SupplyOffer::RefusedTarget:
            break;
    }
    // A kind without an entry gives a null pointer, and the refusal is then worded without the
    // reason.
    const NodeType* type = nodeType(toKind);
    const std::string refused = "No source link allowed to this node";
    return type ? refused + " - " + std::string(type->name) + " nodes draw no supply" : refused;
}

}  // namespace hm::fe
