#pragma once
// The run settings that the output window writes into projectmeta.txt: the run period
// (line 7), the bad quality codes (line 14), and the lines a single run sets.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/project_files.h"

namespace hm::fe {

// Settings lines, counted from 0.
constexpr int kRunPeriodLine = static_cast<int>(hm::projectmeta::kRunPeriodLine);
constexpr int kRunModeLine = static_cast<int>(hm::projectmeta::kRunModeLine);
constexpr int kRunNumberLine = static_cast<int>(hm::projectmeta::kRunNumberLine);
constexpr int kAppendFlagLine = static_cast<int>(hm::projectmeta::kAppendFlagLine);
constexpr int kQualityCodesLine = static_cast<int>(hm::projectmeta::kQualityCodesLine);

// The six edits of the Run Information panel, as they stand (the run length is shown only).
struct RunPeriodEdits {
    std::string startMonth, startYear, runYears, assessMonth, assessYear, assessYears;
};

// The years a run period can hold.
using hm::projectmeta::kFirstRunYear;
using hm::projectmeta::kLastRunYear;

// The period brought into its ranges: months 1 to 12, 1 to 999 assessed years, and an
// assessment that does not start before the run; a year outside kFirstRunYear to
// kLastRunYear is refused. `line` is the 15 digits of line 7.
struct RunPeriod {
    int startMonth = 1, startYear = 1800, assessMonth = 1, assessYear = 1800, years = 1;
    std::string line;
    // An assessment typed to start before the run's first day is moved to it, and said so
    // ("7-1989 is before the run's first day 1-1-1990: the assessment starts 7-1990").
    std::optional<std::string> moved;
};

// Reads the edits with TextToInt (a text with another character reads 0 and is then
// brought into range; empty text, or text of number characters that is no number, raises
// hm::ConversionError before anything is decided). A year outside its range raises
// hm::ConversionError naming the year's caption. The run length is read and not used.
RunPeriod UpdateRunPeriod(const RunPeriodEdits& edits);

// The five edits of the Quality Code page from line 14: fields 1 to 5 split at ",", ";"
// and ":", each as written; an empty field a blank, a missing one the line's last field.
std::array<std::string, 5> QualityCodeFields(std::string_view line);

// The same as opening a project fills the edits: a missing field a blank too.
std::array<std::string, 5> QualityCodeFieldsAsOpened(std::string_view line);

// Line 14 from the five edits: joined by "," and closed by ":", each text as typed.
// Nothing when a code is not a whole number once trimmed (the engine refuses such a line).
std::optional<std::string> QualityCodesLine(const std::array<std::string, 5>& codes);

}  // namespace hm::fe
