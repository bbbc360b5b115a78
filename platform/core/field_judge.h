#pragma once
// The one judge of a node-file field's text against its declared domain (FieldBound, in the
// node-file layouts), shared by both programs: the engine's set-up and readers judge and read
// a file's values through it, and the front end's pages judge what they are about to write,
// so a page cannot write what the run then refuses.
//
// A run takes a whole-number field's value as its reading makes it (a value the reading moves
// by more than 0.01 is named once) and holds a quantity below its lowest at the lowest; a page
// refuses both, since what it writes should run as it stands.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/node_layout.h"

namespace hm::nodefile {

// Who judges: the run, or a page about to write.
enum class Judging : unsigned char { Run, Page };

// The number of a field's text as the readers take it: blanks at its ends dropped, on a tagged
// line a leading code of letters too ("cc250000" gives 250000); nothing for a text that is no
// number.
std::optional<double> NumberOfFieldText(std::string_view text, bool tagged = false);

// The whole number a value of a whole-number field runs as, by the field's reading: the value
// at the reading's precision (as a 32-bit float, or the decimal number itself), plus the
// reading's addend, truncated toward zero; held to the 32-bit range, 0 for a value that is not
// a number. Every reader of such a field reads through this, the lenient lines' ParseInteger
// among them (kLenientWhole).
std::int32_t WholeReadingOf(const FieldBound& bound, double value);

// Whether the field holds a whole number (a code, a count, a year).
bool HoldsWholeNumber(const FieldBound& bound);

// A field's caption followed by its value, kept apart: a caption that ends in a digit
// ("discharge index of store 1") is followed by ": " so the value does not run into it.
std::string CaptionWithValue(std::string_view caption, std::string_view value);

// The judgement of one field's text.
struct FieldVerdict {
    enum class Outcome : unsigned char {
        Fits,     // runs as it stands (an empty text: the reader's own rule)
        ReadAs,   // runs as its reading makes it, moved by more than 0.01: `text` names it
        Refused,  // `text` says why
    };
    Outcome outcome = Outcome::Fits;
    // Without the file and line: "model 1.5 is read as 2", "routing method 2.5 is no whole
    // number", "multiplier of the station rainfall 1000.001 is beyond the largest a project
    // can hold (1000)". The value is quoted as the field's text.
    std::string text;

    bool refused() const { return outcome == Outcome::Refused; }
};

// Field `bound` of line `line` holding `text` (one field's text, its tag included on a tagged
// line). `fileLines`, where given, are the file's lines (from 0), for a field another line
// replaces (ReplacedByLine).
FieldVerdict JudgeField(const NodeLine& line, const FieldBound& bound, std::string_view text, Judging judging,
                        std::span<const std::string> fileLines = {});

// The judgement of a whole line's text: its fields split on the field separators, each judged
// by its bound (a tagged item by its tag). The first refusal; else every value read as its
// reading makes it, in field order.
struct LineVerdict {
    std::optional<std::string> refusal;
    std::vector<std::string> readAs;
};
LineVerdict JudgeLine(const NodeLine& line, std::string_view text, Judging judging,
                      std::span<const std::string> fileLines = {});

// A page's check before it writes line `line` with `text`: the refusal, or nothing when the
// run would take the line as written.
std::optional<std::string> PageRefusal(const NodeLine& line, std::string_view text);

}  // namespace hm::nodefile
