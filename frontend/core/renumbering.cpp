/*
 * Holds the old-to-new table as a vector indexed by old node number, and passes stored text lines
 * through it. Each of the three factories fills the whole table at once, and nothing changes it
 * afterwards. A 0 in the table means removed, and the accessors turn that into the mark the
 * storing place uses. The two line functions split a line, map its node numbers and join it again
 * only if one changed, so an empty result tells the caller to keep the old line.
 */
#include "frontend/core/renumbering.h"

#include <algorithm>

#include "frontend/core/output_catalogue.h"
#include "frontend/core/node_table.h"
#include "frontend/core/number_text.h"
#include "platform/core/numbers.h"
#include "platform/core/text_fields.h"

namespace hm::fe {

NodeNumberMap NodeNumberMap::insertion(std::int32_t count, std::int32_t p) {
    NodeNumberMap m;
    m.to_.assign(static_cast<std::size_t>(count) + 1, 0);
    // With count 4 and p 2 the old nodes 1, 2, 3, 4 become 1, 3, 4, 5. No old node maps to 2, so
    // oldOf(2) gives 0 for the new node.
    for (std::int32_t v = 1; v <= count; ++v) m.to_[static_cast<std::size_t>(v)] = v >= p ? v + 1 : v;
    return m;
}

NodeNumberMap NodeNumberMap::deletion(std::int32_t count, std::int32_t k) {
    NodeNumberMap m;
    m.deletion_ = true;
    m.to_.assign(static_cast<std::size_t>(count) + 1, 0);
    // With count 4 and k 2 the table reads 1, 0, 2, 3 for old nodes 1 to 4.
    for (std::int32_t v = 1; v <= count; ++v) m.to_[static_cast<std::size_t>(v)] = v == k ? 0 : (v > k ? v - 1 : v);
    return m;
}

NodeNumberMap NodeNumberMap::move(std::int32_t count, std::int32_t o, std::int32_t n) {
    NodeNumberMap m;
    m.to_.assign(static_cast<std::size_t>(count) + 1, 0);
    for (std::int32_t v = 1; v <= count; ++v) {
        std::int32_t t = v;
        // With count 5, moving 2 to 4 gives 1, 4, 2, 3, 5, and moving 4 to 2 gives 1, 3, 4, 2, 5.
        // Equal numbers leave every node in place.
        if (v == o) t = n;
        else if (o < n && v > o && v <= n) t = v - 1;
        else if (o > n && v >= n && v < o) t = v + 1;
        m.to_[static_cast<std::size_t>(v)] = t;
    }
    return m;
}

std::int32_t NodeNumberMap::oldOf(std::int32_t j) const {
    for (std::size_t v = 1; v < to_.size(); ++v)
        if (to_[v] == j) return static_cast<std::int32_t>(v);
    return 0;
}

std::int32_t NodeNumberMap::outlet(std::int32_t v) const {
    if (!inRange(v)) return deletion_ ? kNoNode : v;
    const std::int32_t t = map(v);
    return t == 0 ? kNoNode : t;
}

std::int32_t NodeNumberMap::powerSource(std::int32_t v) const {
    const std::int32_t t = map(v);
    // A stored 0 maps to 0 as well, being out of range, so the range test is what keeps it 0 while
    // a removed node becomes kNoNode.
    return t == 0 && inRange(v) ? kNoNode : t;
}

std::int32_t NodeNumberMap::hydroNode(std::int32_t v) const { return map(v); }

namespace {

// Items of a line: the texts between separators; a final separator is added when missing.
std::vector<std::string> items(std::string_view text) {
    std::vector<std::string> out;
    for (const hm::LineField& field : hm::FieldsOfLine(text, hm::TrailingSeparator::ClosesTheLine))
        out.emplace_back(field.text);
    return out;
}

// Whether an item is tagged `tag`, read as the engine reads it (" hw5" is hw 5).
bool startsWithTag(const std::string& item, const char* tag) {
    // Only the item is lowered, so `tag` must be given in lower case.
    const std::string_view t = hm::ItemTag(item);
    if (t.size() < 2) return false;
    auto lower = [](char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); };
    return lower(t[0]) == tag[0] && lower(t[1]) == tag[1];
}

std::optional<std::int32_t> number(std::string_view text) {
    try {
        return TextToIntWarn(text);
    } catch (const hm::ConversionError&) {
        return std::nullopt;
    }
}

}  // namespace

std::optional<std::string> renumberHydroLine(const std::string& line, const NodeNumberMap& map) {
    std::vector<std::string> parts = items(line);
    bool changed = false, switchOff = false;
    for (std::string& item : parts) {
        if (!startsWithTag(item, "hw") && !startsWithTag(item, "tw")) continue;
        std::optional<std::int32_t> v = number(hm::ItemValue(item));
        if (!v || !map.inRange(*v)) continue;
        const std::int32_t t = map.map(*v);
        if (t == *v) continue;
        // The "on" item usually stands before the heads and tails and has already been passed, so
        // a second loop below changes it.
        if (t == 0) switchOff = true;
        // The blanks before the tag stay; the number after it is the new one.
        const auto lead = static_cast<std::size_t>(hm::TrimBlanks(item).data() - item.data());
        // The tag keeps its letter case: "HW5" with 5 mapped to 6 becomes "HW6".
        item = item.substr(0, lead + 2) + hm::formatPrintf("%i", t);
        changed = true;
    }
    if (!changed) return std::nullopt;
    if (switchOff)
        for (std::string& item : parts)
            if (startsWithTag(item, "on")) item = "on00";
    std::string out;
    for (const std::string& item : parts) out += item + ",";
    // Each item was given a comma, and the last one becomes the closing colon. A changed line has
    // at least one item, so `out` is not empty here.
    out.back() = ':';
    return out;
}

std::optional<std::string> renumberPresetLine(const std::string& line, const NodeNumberMap& map) {
    std::vector<std::string> fields = OutputPresetFields(line);
    if (fields.empty()) return std::nullopt;
    std::int32_t count = number(fields[0]).value_or(0);
    bool changed = false;
    std::vector<std::string> kept;
    for (std::size_t i = 1; i < fields.size() && i <= 30; ++i) {
        std::optional<std::int32_t> code = number(fields[i]);
        if (!code) {
            kept.push_back(fields[i]);
            continue;
        }
        // Code 305 is node 3, item 5; if node 3 becomes 4, the code is written as 405.
        const std::int32_t node = *code / 100;
        const std::int32_t item = *code - 100 * node;
        if (map.removed(node)) {
            // The count starts from the stored first field, not from the codes found. Deleting
            // node 2 turns a count of 3 with codes 101, 203, 305 into a count of 2 with 101, 205.
            --count;
            changed = true;
            continue;
        }
        const std::int32_t t = map.map(node);
        if (t != node) {
            kept.push_back(hm::formatPrintf("%i", t * 100 + item));
            changed = true;
        } else {
            kept.push_back(fields[i]);
        }
    }
    if (!changed) return std::nullopt;
    if (count <= 0) return std::string("1,101:");
    std::string out = hm::formatPrintf("%i", count);
    for (const std::string& f : kept) out += "," + f;
    return WithEndMarkOf(std::move(out), line);
}

}  // namespace hm::fe
