#pragma once
// The kind words (node-file line 5, the whole line, exact case) that the two programs know.
// Each makes a node of one of the engine's models, or names a kind only the front end's pages
// open (an in-stream reach, an operation): such a file keeps its number (its features.txt
// line) and the engine makes no node of it. Any other word ends the engine's set-up naming
// the file and the word, and the front end names it on opening and opens no page for it.
//
// The engine's kind rows, the node-file layouts and the front end's type table take their
// words from here (their tests and a compile-time check of the type table say so).

#include <array>
#include <string_view>

namespace hm {

enum class KindWordUse : unsigned char {
    EngineModel,  // the engine builds a node of the word's model
    PagesOnly,    // only the front end's pages open it; the engine makes no node of the file
};

// What a node of the kind does with water: `supplies`, whether other nodes draw supply from it
// (the engine row's supplying role); `receives`, whether it takes water handed to it along a
// drainage link (the engine row's receive phase); `drawsSupply`, whether it draws water from
// its sources along supply links: its row draws supply (DrawSupply) and a node of the word can
// ask for water (an external store never asks). The engine's kind rows are checked against
// these (NodeKindRowProblems, and a test of every row's words); the layout window offers a
// supply link by them, and the engine's reading of source.txt passes over a link they refuse,
// through the one JudgeSupplyLinkEnds below.
struct KindWord {
    std::string_view word;
    KindWordUse use;
    bool supplies = false;
    bool receives = false;
    bool drawsSupply = false;
    // The node file a new node of the word is made from, in the data folder's "files" folder
    // (empty for a word no template places): a file short of lines is told to take them from it.
    std::string_view templateName = {};
};

// word, use, supplies, receives, draws supply, template
inline constexpr std::array<KindWord, 20> kKindWords{{
    {"total_urban", KindWordUse::EngineModel, false, true, true, "twn2_base.txt"},
    {"textdemand", KindWordUse::EngineModel, false, true, true, "fop_base.txt"},
    {"indust", KindWordUse::EngineModel, false, true, true, "ind_base.txt"},
    {"rural", KindWordUse::EngineModel, false, true, false, "cat_base.txt"},
    {"textinflow", KindWordUse::EngineModel, false, true, false, "txt_base.txt"},
    {"urban_ro", KindWordUse::EngineModel, false, true, false, "urb_base.txt"},
    {"confluence", KindWordUse::EngineModel, false, true, false, "con_base.txt"},
    {"splitter", KindWordUse::EngineModel, false, true, false, "env_base.txt"},
    {"controller", KindWordUse::EngineModel, false, true, false, "str_base.txt"},
    {"tank", KindWordUse::EngineModel, true, true, true, "tan_base.txt"},
    {"reservoir", KindWordUse::EngineModel, true, true, true, "dam_base.txt"},
    {"external", KindWordUse::EngineModel, true, true, false, "ext_base.txt"},
    {"offstream", KindWordUse::EngineModel, true, true, true, "dam_base.txt"},
    {"ASR_bore", KindWordUse::EngineModel, true, true, true, "asr_base.txt"},
    {"wetland", KindWordUse::EngineModel, true, true, true, "wet_base.txt"},
    {"diversion", KindWordUse::EngineModel, false, true, false, "div_base.txt"},
    {"treatment", KindWordUse::EngineModel, true, true, true, "stw_base.txt"},
    {"power", KindWordUse::EngineModel, false, false, false, "elc_base.txt"},
    {"instream", KindWordUse::PagesOnly, false, false, false},
    {"operation", KindWordUse::PagesOnly, false, false, false, "ops_base.txt"},
}};

// The entry of a kind word (compared exactly), or nullptr for a word neither program knows.
constexpr const KindWord* FindKindWord(std::string_view word) {
    for (const KindWord& k : kKindWords)
        if (k.word == word) return &k;
    return nullptr;
}

// The template a new node of the word is made from; empty for a word no template places or
// that is no kind word.
constexpr std::string_view KindWordTemplate(std::string_view word) {
    for (const KindWord& k : kKindWords)
        if (k.word == word) return k.templateName;
    return {};
}

// Whether a word is a kind word, without a pointer: usable in a compile-time check under the
// sanitizers, which take pointer comparisons out of constant expressions.
constexpr bool IsKindWord(std::string_view word) {
    for (const KindWord& k : kKindWords)
        if (k.word == word) return true;
    return false;
}

// The verdict on a supply link's two ends, asked in this order: a source whose kind supplies
// nothing, then a supplied node whose kind draws no supply.
enum class SupplyLinkEnds : unsigned char {
    Taken,
    SourceSuppliesNothing,
    SuppliedDrawsNoSupply,
};

// Whether a node of kind word `word` supplies, takes drained water, and draws supply: the
// table's answers, false for a word neither program knows (or none: a number that makes no node).
constexpr bool KindWordSupplies(std::string_view word) {
    for (const KindWord& k : kKindWords)
        if (k.word == word) return k.supplies;
    return false;
}
constexpr bool KindWordReceives(std::string_view word) {
    for (const KindWord& k : kKindWords)
        if (k.word == word) return k.receives;
    return false;
}
constexpr bool KindWordDrawsSupply(std::string_view word) {
    for (const KindWord& k : kKindWords)
        if (k.word == word) return k.drawsSupply;
    return false;
}

// Judges a supply link from a node of kind word `source` to one of kind word `supplied`: the
// one question the layout window asks before it offers a link and the engine asks of each
// source.txt line.
constexpr SupplyLinkEnds JudgeSupplyLinkEnds(std::string_view source, std::string_view supplied) {
    if (!KindWordSupplies(source)) return SupplyLinkEnds::SourceSuppliesNothing;
    if (!KindWordDrawsSupply(supplied)) return SupplyLinkEnds::SuppliedDrawsNoSupply;
    return SupplyLinkEnds::Taken;
}

}  // namespace hm
