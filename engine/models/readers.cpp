#include "engine/models/readers.h"

#include <algorithm>
#include <functional>
#include <cmath>
#include <cstddef>
#include <limits>

#include "engine/input/line_messages.h"
#include "engine/input/value_bounds.h"
#include "engine/models/step_clock.h"
#include "engine/models/use_distribution.h"
#include "platform/core/field_captions.h"
#include "platform/core/field_judge.h"
#include "platform/core/line_names.h"
#include "platform/core/messages.h"
#include "platform/core/node_layout.h"
#include "platform/core/numbers.h"
#include "platform/core/text_fields.h"

namespace hm::engine {
namespace {

// Splitters and numeric characters of the list fields; the range reader splits on
// "-", ";" and ":" and does not count "/" as numeric.
constexpr std::string_view kListSplitters = hm::kFieldSeparators;
constexpr std::string_view kListNumeric = "1234567890.+-,;:/";
constexpr std::string_view kRangeSplitters = hm::kRangeSeparators;
constexpr std::string_view kRangeNumeric = "1234567890.+-,;:";

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isIn(std::string_view set, char c) { return set.find(c) != std::string_view::npos; }

// The float a decimal text holds. A value beyond the float range is refused like any other
// text the conversion rejects, rather than turned into an infinity.
float toFloat32(double value, std::string_view text) {
    if (std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max()))
        throw hm::ConversionError("'" + std::string(text) + "' is not a valid floating point value");
    return static_cast<float>(value);
}

// value truncated toward zero; a result outside the 32-bit range is refused.
std::int32_t truncateToInt32(double value, std::string_view text) {
    double whole = std::trunc(value);
    if (!(whole >= static_cast<double>(std::numeric_limits<std::int32_t>::min()) &&
          whole <= static_cast<double>(std::numeric_limits<std::int32_t>::max())))
        throw hm::ConversionError("'" + std::string(text) + "' is not a valid integer value");
    return static_cast<std::int32_t>(whole);
}

// The scope of the files being read, innermost first.
thread_local NumberFiles* innermostFiles = nullptr;

// A conversion of field text that fails names the file and the line when the scope knows them.
template <typename Convert>
auto convertField(std::string_view field, Convert&& convert) {
    try {
        return convert();
    } catch (const LineConversionError&) {
        throw;
    } catch (const hm::ConversionError& e) {
        if (innermostFiles)
            if (auto place = innermostFiles->placeOf(field))
                throw LineConversionError(place->File->Name, place->Line, e.what());
        throw;
    }
}

// A decimal field of numeric characters (converted strictly) or in exponent form.
float decimalField(std::string_view field) {
    return convertField(field, [field] {
        if (field.find_first_of("eE") != std::string_view::npos)
            if (const auto v = NumberOfText(field)) return toFloat32(*v, field);
        return toFloat32(hm::strToFloat(field), field);
    });
}

bool exponentForm(std::string_view field);
void noteNoNumber(std::string_view text);

// A whole-number field of a list: numeric characters converted strictly, a whole number in
// exponent form read as its number, any other text 0 (with its message). A fraction is
// refused in either form ("2.5" and "1E-3" alike), never dropped without a word.
std::int32_t wholeField(std::string_view field, bool numeric) {
    if (numeric) return convertField(field, [field] { return hm::strToInt(field); });
    if (exponentForm(field))
        return convertField(field, [field] {
            const double v = *NumberOfText(field);
            if (v != std::trunc(v)) throw hm::ConversionError("'" + std::string(field) + "' is not a valid integer value");
            return truncateToInt32(v, field);
        });
    noteNoNumber(field);
    return 0;
}

// Text handed to a reader that holds no number: one message where the scope knows its place.
void noteNoNumber(std::string_view text) {
    if (!innermostFiles) return;
    if (auto place = innermostFiles->placeOf(text)) innermostFiles->noteNoNumber(*place, text);
}

// Whether a field that holds characters other than the numeric ones is a number in exponent
// form ("1e3", " 2.5E-1").
bool exponentForm(std::string_view field) {
    return field.find_first_of("eE") != std::string_view::npos && hm::TrimBlanks(field).size() == field.size() &&
           NumberOfText(field).has_value();
}

// Blanks off both ends, then one trailing separator off: the preparation shared by the
// single-value readers and the count reader.
std::string_view trimAndDropSeparator(std::string_view text) {
    text = hm::WithoutClosingSeparator(hm::TrimBlanks(text));
    return text;
}

// Digits throughout, a sign only as the first character, at most one ".". Blanks are
// already gone from the ends, so one left inside fails here too.
bool isPlainNumberText(std::string_view text) {
    bool point = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (isDigit(c)) continue;
        if ((c == '+' || c == '-') && i == 0) continue;
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        return false;
    }
    return true;
}

// The walk shared by the list readers. A line ending in any separator is closed, any other
// reads as if ":" followed it; each field that a splitter closes is handed to visit with its
// index, its text with the blanks at its ends trimmed (` 0.8` is 0.8, as people type lists)
// and whether it holds a character and every character lies in the numeric set. visit
// returns false to stop the walk. Text after the last splitter is never handed over.
// The fields handed over lie within line itself, so that a reader can tell where in its file
// a field stands.
template <typename Visit>
void walkFields(std::string_view line, std::string_view splitters, std::string_view numericSet,
                Visit&& visit) {
    const std::vector<hm::LineField> fields =
        hm::FieldsOfLine(line, hm::TrailingSeparator::AnySeparatorClosesTheLine, splitters);
    for (std::size_t index = 0; index < fields.size(); ++index) {
        const std::string_view field = fields[index].trimmed();
        // An empty field holds no number, as a word does not.
        const bool numeric =
            !field.empty() && std::all_of(field.begin(), field.end(), [&](char c) { return isIn(numericSet, c); });
        if (!visit(index, field, numeric)) return;
    }
}

// The two labelled readers differ only in the array's size. The mode is fixed on entry:
// the lead value written by field 0 does not switch it.
template <std::size_t N>
std::string parseLabelledList(std::string_view line, std::array<float, N>& values, float& lead) {
    const bool leadMode = lead > 0.5f;
    std::string label;
    // Words ahead of the last field are values that are no number; the last is the label's place.
    struct Word {
        std::string_view Text;
        std::size_t Field;
    };
    std::vector<Word> words;
    std::size_t last = 0;
    walkFields(line, kListSplitters, kListNumeric,
               [&](std::size_t i, std::string_view field, bool numeric) {
                   last = i;
                   numeric = numeric || exponentForm(field);
                   if (!numeric) words.push_back({field, i});
                   if (numeric) {
                       if (leadMode) {
                           if (i == 0)
                               lead = decimalField(field);
                           else if (i - 1 < N)
                               values[i - 1] = decimalField(field);
                       } else if (i < N) {
                           values[i] = decimalField(field);
                       }
                   } else {
                       // Zeroed at the field's own index in both modes, so a label ahead of
                       // the numbers in lead mode clears entry 0, which field 1 then fills.
                       if (i < N) values[i] = 0.0f;
                       label.assign(field);
                   }
                   return true;
               });
    // A word in the last field labels the line in a file of named lines; anywhere else in the
    // fields the list takes it stands where a value belongs, and is named with the value the
    // list holds there. Fields past those the list takes are no one's.
    for (const Word& word : words) {
        const bool taken = leadMode ? word.Field <= N : word.Field < N;
        if (!taken || !innermostFiles) continue;
        if (auto place = innermostFiles->placeOf(word.Text)) {
            if (place->File->NameLast && place->Field == last) continue;
            const float held = !leadMode ? values[word.Field] : word.Field == 0 ? lead : values[word.Field - 1];
            innermostFiles->noteNoNumber(*place, word.Text, held);
        }
    }
    return label;
}

// The lines being read under a OneNullMessagePerLine, and whether the outermost has shown
// its message.
thread_local int lineScopes = 0;
thread_local bool nullShownOnLine = false;

}  // namespace

LineConversionError::LineConversionError(std::string file, std::size_t line, const std::string& what)
    : hm::ConversionError((file.empty() ? hm::LineName(line) : hm::FileLine(file, line)) + ": " + what),
      file_(std::move(file)),
      line_(line) {}

NumberFiles::NumberFiles(std::vector<NumberFile> files) : files_(std::move(files)), outer_(innermostFiles) {
    innermostFiles = this;
}

NumberFiles::~NumberFiles() {
    innermostFiles = outer_;
    try {
        for (const LineNote& n : notes_)
            if (n.Fields.size() > 1)
                hm::showMessage(hm::formatPrintf("%s: %zu more item%s no number - held at 0",
                                                 hm::FileLine(n.File->Name, n.Line).c_str(), n.Fields.size() - 1,
                                                 n.Fields.size() == 2 ? " is" : "s are"));
    } catch (...) {
        // A message sink that fails while a reading unwinds must not end the program.
    }
}

std::optional<NumberFiles::Place> NumberFiles::placeOf(std::string_view text) const {
    const char* at = text.data();
    for (const NumberFile& f : files_) {
        if (!f.Lines) continue;
        const std::vector<std::string>& lines = f.Lines->lines();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string& l = lines[i];
            // Pointers into different lines are ordered through std::less, which gives a
            // total order where the built-in comparison does not.
            const std::less<const char*> before;
            if (before(at, l.data()) || before(l.data() + l.size(), at)) continue;
            const auto offset = static_cast<std::size_t>(at - l.data());
            // The field that holds the text: the last whose start is not past it.
            const std::vector<hm::LineField> fields = hm::FieldsOfLine(l);
            std::size_t field = 0;
            while (field + 1 < fields.size() && fields[field + 1].offset <= offset) ++field;
            return Place{&f, i, field};
        }
    }
    return std::nullopt;
}

namespace {

// A field named as a page names it: a node file's field by its caption on the kind's page, a
// catch.txt parameter by the runoff model page's caption, a month of a usedistribution.txt set
// by the set editor's; any other field by its item of the line.
std::string pageNameOf(const NumberFiles::Place& place) {
    const TextLines& lines = *place.File->Lines;
    const std::string& line = lines.lines()[place.Line];
    std::optional<std::string> caption;
    if (place.File->Name == "usedistribution.txt") {
        const auto first = (place.Line / kSetsOfKind) * kSetsOfKind;
        caption = hm::captions::CaptionOfUseDistributionMonth(first, place.Field);
    } else if (place.File->Name == "catch.txt") {
        // The set's model stands in its field 0.
        const std::optional<double> model = NumberOfText(hm::FieldsOfLine(line).front().text);
        if (model && place.Field >= 1 && std::fabs(*model) < 1.0e6)
            if (const auto c = hm::captions::CaptionOfCatchParameter(static_cast<std::int32_t>(*model), place.Field - 1))
                caption = std::string(*c);
    } else if (lines.size() > hm::nodefile::head::keyword) {
        if (const auto c = hm::captions::CaptionOfNodeField(lines.lines()[hm::nodefile::head::keyword], place.Line,
                                                            place.Field,
                                                            line))
            caption = std::string(*c);
    }
    return caption ? *caption : hm::LineItem(place.Field);
}

}  // namespace

void NumberFiles::noteNoNumber(const Place& place, std::string_view text, float held) {
    LineNote* note = nullptr;
    for (LineNote& n : notes_)
        if (n.File == place.File && n.Line == place.Line) note = &n;
    if (!note) note = &notes_.emplace_back(LineNote{place.File, place.Line, {}});
    for (std::size_t f : note->Fields)
        if (f == place.Field) return;
    note->Fields.push_back(place.Field);
    if (note->Fields.size() > 1) return;
    const std::string_view shown = hm::TrimBlanks(text);
    hm::showMessage(hm::formatPrintf("%s, %s: '%.*s' is no number - it is held at %g",
                                     hm::FileLine(place.File->Name, place.Line).c_str(), pageNameOf(place).c_str(),
                                     static_cast<int>(std::min<std::size_t>(shown.size(), 40)), shown.data(),
                                     static_cast<double>(held)));
}

OneNullMessagePerLine::OneNullMessagePerLine() {
    if (lineScopes++ == 0) nullShownOnLine = false;
}

OneNullMessagePerLine::~OneNullMessagePerLine() { --lineScopes; }

float ParseNumber(std::string_view text) {
    if (text.empty()) {
        if (GatheringLineMessages()) {
            LineMessage("null", "Null found in list");
            return 0.0f;
        }
        if (lineScopes == 0 || !nullShownOnLine) hm::showMessage("Null found in list");
        if (lineScopes > 0) nullShownOnLine = true;
        return 0.0f;
    }
    std::string_view body = trimAndDropSeparator(text);
    if (!isPlainNumberText(body)) {
        if (exponentForm(body)) return decimalField(body);
        noteNoNumber(body);
        return 0.0f;
    }
    if (body.find('.') != std::string_view::npos) return decimalField(body);
    // A text of digits alone is read with a point after it; an empty text so becomes "."
    // and fails in conversion.
    std::string withPoint(body);
    withPoint.push_back('.');
    return toFloat32(hm::strToFloat(withPoint), withPoint);
}

bool HoldsNoNumber(std::string_view text) {
    if (text.empty()) return false;
    const std::string_view body = trimAndDropSeparator(text);
    return !isPlainNumberText(body) && !exponentForm(body);
}

std::int32_t ParseInteger(std::string_view text) {
    std::string_view body = trimAndDropSeparator(text);
    // A value with a point or an exponent is read as the set-up's judge reads the field
    // (kLenientWhole): its decimal number + 0.1, cut toward zero.
    const auto lenient = [body](double value) {
        (void)truncateToInt32(value + 0.1, body);  // beyond the 32-bit range: refused
        return hm::nodefile::WholeReadingOf(hm::nodefile::kLenientWhole, value);
    };
    if (!isPlainNumberText(body)) {
        if (exponentForm(body)) return lenient(*NumberOfText(body));
        noteNoNumber(body);
        return 0;
    }
    if (body.find('.') != std::string_view::npos) return lenient(hm::strToFloat(body));
    return hm::strToInt(body);
}

std::string ParseNumberList(std::string_view line, std::array<float, 15>& values, float& lead) {
    return parseLabelledList(line, values, lead);
}

std::string ParseMonthlyList(std::string_view line, std::array<float, 12>& values, float& lead) {
    return parseLabelledList(line, values, lead);
}

std::array<float, 12> MonthlyValues(std::string_view line) {
    std::array<float, 12> values{};
    float lead = 0.0f;
    ParseMonthlyList(line, values, lead);
    return values;
}

std::array<float, 12> MonthlyValuesTimesLead(std::string_view line, float& lead) {
    std::array<float, 12> values{};
    lead = 1.0f;
    ParseMonthlyList(line, values, lead);
    for (float& v : values) v *= lead;
    return values;
}

void ParseFloatList(std::string_view line, std::array<float, kHoursPerDay>& values) {
    walkFields(line, kListSplitters, kListNumeric,
               [&](std::size_t i, std::string_view field, bool numeric) {
                   if (i >= values.size()) return true;
                   numeric = numeric || exponentForm(field);
                   if (!numeric) noteNoNumber(field);
                   values[i] = numeric ? decimalField(field) : 0.0f;
                   return true;
               });
}

void ParseIntegerList(std::string_view line, std::array<std::int32_t, 12>& values) {
    walkFields(line, kListSplitters, kListNumeric,
               [&](std::size_t i, std::string_view field, bool numeric) {
                   if (i >= values.size()) return true;
                   values[i] = wholeField(field, numeric);
                   return true;
               });
}

std::optional<std::string_view> FieldAt(std::string_view line, std::size_t n) {
    std::optional<std::string_view> result;
    walkFields(line, kListSplitters, kListNumeric,
               [&](std::size_t i, std::string_view field, bool) {
                   if (i != n) return true;
                   result = field;
                   return false;
               });
    return result;
}

std::string_view ListField(std::string_view line, std::int32_t n) {
    const std::optional<std::string_view> field = n < 0 ? std::nullopt : FieldAt(line, static_cast<std::size_t>(n));
    return field && !field->empty() ? *field : std::string_view("0");
}

void ParseRangeList(std::string_view line, std::array<std::int32_t, 5>& values) {
    walkFields(line, kRangeSplitters, kRangeNumeric,
               [&](std::size_t i, std::string_view field, bool numeric) {
                   if (i < values.size()) values[i] = wholeField(field, numeric);
                   return true;
               });
}

ShadeText ParseShadeText(std::string_view text) {
    ShadeText shade;
    // A shade text's fields are cut as a range list's are.
    const std::vector<hm::LineField> fields =
        hm::FieldsOfLine(text, hm::TrailingSeparator::StartsAField, kRangeSplitters);
    for (std::size_t index = 0; index < fields.size() && index < shade.fields.size(); ++index) {
        const std::string_view field = fields[index].trimmed();
        if (!field.empty()) {
            if (const auto v = hm::tryStrToInt(field))
                shade.fields[index] = *v;
            else
                shade.badFields.emplace_back(field);
        }
    }
    return shade;
}

std::int32_t ParseCount(std::string_view text) {
    std::string_view body = trimAndDropSeparator(text);
    for (char c : body) {
        if (!isDigit(c) && c != '+' && c != '-' && c != '.') {
            hm::showMessage("Non-numeric entered - Possible Error!!");
            return 0;
        }
    }
    // The stored float, not the decimal text, is what 0.1 is added to.
    float count = toFloat32(hm::strToFloat(body), body);
    return truncateToInt32(static_cast<double>(count) + 0.1, body);
}

std::int32_t HeldWhole(double value) {
    if (std::isnan(value)) return 0;
    constexpr double kLow = static_cast<double>(std::numeric_limits<std::int32_t>::min());
    constexpr double kHigh = static_cast<double>(std::numeric_limits<std::int32_t>::max());
    return static_cast<std::int32_t>(std::trunc(std::clamp(value, kLow, kHigh)));
}

}  // namespace hm::engine
