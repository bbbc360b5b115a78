#include "engine/models/node_file_bounds.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <cstddef>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/models/node_lines.h"
#include "engine/models/readers.h"
#include "platform/core/field_judge.h"
#include "platform/core/line_names.h"
#include "platform/core/messages.h"
#include "platform/core/node_layouts/treatment.h"
#include "platform/core/numbers.h"
#include "platform/core/text_fields.h"

namespace hm::engine {

namespace nf = hm::nodefile;
namespace {

// The layout of a node file's keyword (line 5; letter case and blanks at its ends not counting).
const nf::KindLayout* layoutOf(const TextLines& lines) {
    if (lines.size() <= nf::head::keyword) return nullptr;
    const std::string& word = lines.lines()[nf::head::keyword];
    for (const nf::KindLayout& layout : nf::NodeFileLayouts())
        for (std::string_view k : layout.keywords)
            if (IsKeyword(word, k)) return &layout;
    return nullptr;
}

// The first value of line i beyond its field's domain (judged by the one judge of both
// programs), or beyond the bound of any value.
std::optional<std::string> lineBeyondBound(const std::string& fileName, std::size_t i, const std::string& text,
                                           const nf::NodeLine* line, std::span<const std::string> fileLines) {
    if (line)
        if (auto refusal = nf::JudgeLine(*line, text, nf::Judging::Run, fileLines).refusal)
            return hm::FileLine(fileName, i) + ": " + *refusal;
    const MeasureBound& any = BoundOf(Measure::AnyValue);
    for (const hm::LineField& field : hm::FieldsOfLine(text)) {
        const std::string_view piece = field.text;
        // The readers' own reading: only a tagged line's items lead with a code of letters.
        const bool tagged = !line || line->kind == nf::FieldKind::Tagged;
        const std::optional<double> v = nf::NumberOfFieldText(piece, tagged);
        if (v && !(std::fabs(*v) <= any.Largest))
            return hm::FileLine(fileName, i) + ": " + nf::CaptionWithValue(any.Name, hm::TrimBlanks(piece)) +
                   hm::formatPrintf(" is beyond the largest a project can hold (%g)", any.Largest);
    }
    return std::nullopt;
}

// What the engine then uses where a reader works with a value of its own in place of the
// one held: a plant's efficiency is never below its least.
std::string usedInstead(const nf::FieldBound& bound) {
    for (const nf::FieldBound& efficiency : nf::bounds::efficiencies)
        if (&bound == &efficiency)
            return hm::formatPrintf("; the plant works at its least, %g %%",
                                    static_cast<double>(kLeastPlantEfficiencyPercent));
    return {};
}

void showHeld(const std::string& fileName, std::size_t line, const nf::FieldBound& bound, std::string_view name,
              double value, double lowest) {
    hm::showMessage(hm::formatPrintf("%s: the %.*s is %g - it cannot be below %g and is held at %g",
                                     hm::FileLine(fileName, line).c_str(), static_cast<int>(name.size()), name.data(),
                                     value, lowest,
                                     lowest) +
                    usedInstead(bound));
}

// Where the number of a field's text starts: after blanks and a leading code of letters.
std::size_t numberStart(std::string_view piece) {
    std::size_t p = 0;
    while (p < piece.size() && (piece[p] == ' ' || piece[p] == '\t')) ++p;
    while (p < piece.size() && ((piece[p] >= 'a' && piece[p] <= 'z') || (piece[p] >= 'A' && piece[p] <= 'Z') ||
                                piece[p] == '*'))
        ++p;
    while (p < piece.size() && (piece[p] == ' ' || piece[p] == '\t')) ++p;
    return p;
}

// Line i's fields below their bounds' lowest, held there in its text.
void holdLineToLowest(const std::string& fileName, std::size_t i, std::string& text, const nf::NodeLine& line) {
    std::string held;
    const std::vector<hm::LineField> fields = hm::FieldsOfLine(text);
    for (std::size_t k = 0; k < fields.size(); ++k) {
        std::string piece(fields[k].text);
        const std::optional<double> v = nf::NumberOfFieldText(piece, line.kind == nf::FieldKind::Tagged);
        if (v) {
            const std::string_view tag = TrimBlanks(piece).substr(0, 2);
            if (const nf::FieldBound* b = nf::QuantityDomain(nf::FieldBoundOf(line, k, tag))) {
                const double lowest = nf::BoundOf(b->holds).lowest;
                if (*v < lowest) {
                    std::string name(nf::FieldName(line, *b));
                    if (line.kind == nf::FieldKind::Tagged) name += " " + std::string(tag);
                    showHeld(fileName, i, *b, name, *v, lowest);
                    const std::size_t from = numberStart(piece);
                    std::size_t to = piece.size();
                    while (to > from && (piece[to - 1] == ' ' || piece[to - 1] == '\t')) --to;
                    piece.replace(from, to - from, hm::formatPrintf("%g", lowest));
                }
            }
        }
        held += piece;
        if (fields[k].end() < text.size()) held += text[fields[k].end()];
    }
    text = std::move(held);
}

// Whether the engine reads line i of a file of the layout: a line only the pages write and
// read is none of the engine's to judge.
bool engineReads(const nf::KindLayout* layout, std::size_t i) {
    const nf::NodeLine* line = layout ? nf::LineAt(*layout, i) : nullptr;
    return !line || line->readByEngine;
}

}  // namespace

void HoldNodeFileValuesToLowest(const std::string& fileName, TextLines& lines) {
    const nf::KindLayout* layout = layoutOf(lines);
    if (!layout) return;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (const nf::NodeLine* line = nf::BoundedLineAt(*layout, i); line && engineReads(layout, i))
            holdLineToLowest(fileName, i, lines.at(i), *line);
}

std::optional<std::string> NodeFileValueBeyondBound(const std::string& fileName, const TextLines& lines) {
    const nf::KindLayout* layout = layoutOf(lines);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!engineReads(layout, i)) continue;
        if (auto text = lineBeyondBound(fileName, i, lines.lines()[i], layout ? nf::BoundedLineAt(*layout, i) : nullptr,
                                        lines.lines()))
            return text;
    }
    return std::nullopt;
}

void NameNodeFileReadings(const std::string& fileName, const TextLines& lines) {
    const nf::KindLayout* layout = layoutOf(lines);
    if (!layout) return;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (const nf::NodeLine* line = nf::BoundedLineAt(*layout, i); line && engineReads(layout, i))
            for (const std::string& readAs : nf::JudgeLine(*line, lines.lines()[i], nf::Judging::Run, lines.lines()).readAs)
                hm::showMessage(hm::FileLine(fileName, i) + ": " + readAs);
}

float HeldToFieldBound(float value, const std::string& fileName, const nf::NodeLine& line, std::size_t field) {
    const nf::FieldBound* b = nf::QuantityDomain(nf::FieldBoundOf(line, field));
    if (!b) return value;
    const double lowest = nf::BoundOf(b->holds).lowest;
    if (static_cast<double>(value) >= lowest) return value;
    showHeld(fileName, line.index, *b, nf::FieldName(line, *b), static_cast<double>(value), lowest);
    return static_cast<float>(lowest);
}

}  // namespace hm::engine
