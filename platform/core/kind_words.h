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

struct KindWord {
    std::string_view word;
    KindWordUse use;
};

inline constexpr std::array<KindWord, 20> kKindWords{{
    {"total_urban", KindWordUse::EngineModel},
    {"textdemand", KindWordUse::EngineModel},
    {"indust", KindWordUse::EngineModel},
    {"rural", KindWordUse::EngineModel},
    {"textinflow", KindWordUse::EngineModel},
    {"urban_ro", KindWordUse::EngineModel},
    {"confluence", KindWordUse::EngineModel},
    {"splitter", KindWordUse::EngineModel},
    {"controller", KindWordUse::EngineModel},
    {"tank", KindWordUse::EngineModel},
    {"reservoir", KindWordUse::EngineModel},
    {"external", KindWordUse::EngineModel},
    {"offstream", KindWordUse::EngineModel},
    {"ASR_bore", KindWordUse::EngineModel},
    {"wetland", KindWordUse::EngineModel},
    {"diversion", KindWordUse::EngineModel},
    {"treatment", KindWordUse::EngineModel},
    {"power", KindWordUse::EngineModel},
    {"instream", KindWordUse::PagesOnly},
    {"operation", KindWordUse::PagesOnly},
}};

// The entry of a kind word (compared exactly), or nullptr for a word neither program knows.
constexpr const KindWord* FindKindWord(std::string_view word) {
    for (const KindWord& k : kKindWords)
        if (k.word == word) return &k;
    return nullptr;
}

// Whether a word is a kind word, without a pointer: usable in a compile-time check under the
// sanitizers, which take pointer comparisons out of constant expressions.
constexpr bool IsKindWord(std::string_view word) {
    for (const KindWord& k : kKindWords)
        if (k.word == word) return true;
    return false;
}

}  // namespace hm
