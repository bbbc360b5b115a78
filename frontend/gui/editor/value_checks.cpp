#include "frontend/gui/editor/value_checks.h"

#include <array>

#include <QLineEdit>

#include <algorithm>
#include <array>
#include <filesystem>
#include <cctype>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "frontend/core/number_text.h"
#include "frontend/core/project_open.h"
#include "frontend/gui/editor/distribution_kinds.h"
#include "frontend/gui/editor/editor_context.h"
#include "frontend/gui/editor/editor_page.h"
#include "frontend/gui/editor/power_tags.h"
#include "platform/core/capital_costs.h"
#include "platform/core/numbers.h"
#include "platform/core/text_fields.h"

namespace hm::fe {

namespace nf = hm::nodefile;

namespace {

// The field's number, or nothing for a text that is no number (the apply's reading names it).
std::optional<double> typedNumber(const QLineEdit* edit) { return ReadNumberText(editText(edit)); }

// A bound as the field shows it, in its display unit.
std::string boundText(double value) { return hm::formatPrintf("%.6g", value); }


// The bound of a field with no quantity of its own: any value, as the engine reads one.
constexpr nf::QuantityBound kAnyValue = nf::kAnyValueBound;

// The bound of field `field` (tagged `tag`) of `line`, or of any value.
nf::QuantityBound boundOfField(const nf::NodeLine* line, std::size_t field, std::string_view tag) {
    const nf::FieldBound* b = line ? nf::QuantityDomain(nf::FieldBoundOf(*line, field, tag)) : nullptr;
    return b ? nf::BoundOf(b->holds) : kAnyValue;
}

// A field's tag (the letters leading a tagged line's item) and its number, if it holds one.
struct FieldValue {
    std::string tag;
    std::optional<double> value;
};

FieldValue valueOf(std::string_view field, bool tagged) {
    std::string_view t = hm::TrimBlanks(field);
    FieldValue out;
    if (tagged) {
        std::size_t letters = 0;
        while (letters < t.size() && std::isalpha(static_cast<unsigned char>(t[letters]))) ++letters;
        out.tag = std::string(t.substr(0, std::min<std::size_t>(letters, 2)));
        for (char& ch : out.tag) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        t = t.substr(letters);
    }
    if (!t.empty()) out.value = ReadNumberText(t);
    return out;
}

// The number field `k` of a stored line holds (the item of the same tag, on a tagged line).
std::optional<double> storedValue(const std::vector<std::string_view>& stored, std::size_t k, const FieldValue& now,
                                  bool tagged) {
    if (!tagged) return k < stored.size() ? valueOf(stored[k], false).value : std::nullopt;
    for (std::string_view f : stored) {
        FieldValue v = valueOf(f, true);
        if (v.tag == now.tag) return v.value;
    }
    return std::nullopt;
}

// Refuses field `value` of a written line beyond `bound`, naming the control that writes it.
void refuseWrittenField(const nf::NodeLine* line, std::size_t k, const FieldValue& value, std::string_view written,
                        const QWidget* control) {
    const nf::FieldBound* bound = line ? nf::QuantityDomain(nf::FieldBoundOf(*line, k, value.tag)) : nullptr;
    const nf::QuantityBound q = bound ? nf::BoundOf(bound->holds) : kAnyValue;
    // A value typed below 0 that the page's decimals round to "-0" was still typed below 0.
    const double v = *value.value == 0.0 && std::signbit(*value.value) && q.lowest >= 0.0 ? -1e-300 : *value.value;
    if (!(v < q.lowest) && std::fabs(v) <= q.largest) return;
    std::string name = bound ? std::string(nf::FieldName(*line, *bound)) : line ? std::string(line->name) : "value";
    if (line && line->kind == nf::FieldKind::Tagged) name += " " + value.tag;
    std::string text(hm::TrimBlanks(written));
    double factor = 1.0;
    if (control) {
        name = fieldName(control);
        if (const auto* edit = qobject_cast<const QLineEdit*>(control)) {
            text = editText(edit);
            // The display unit's factor, as the control's number stands to the file's.
            const std::optional<double> shown = typedNumber(edit);
            if (shown && *shown != 0.0 && v != 0.0 && std::fabs(*shown / v - 1.0) > 1e-6) factor = *shown / v;
        }
    }
    RefuseBeyondBound(v, q, name, text, factor);
}

bool filledNumber(const QLineEdit* edit, double& value) {
    const std::optional<double> v = typedNumber(edit);
    value = v.value_or(0.0);
    return v.has_value();
}

}  // namespace

void RefuseLineSplittingText(const std::string& subject, const std::string& text) {
    if (HasItemDelimiter(text))
        throw ApplyRefused(subject + " \"" + text +
                           "\" holds a \",\", \";\", \":\" or \"/\", which would split the node line - nothing was "
                           "changed");
}

// A value in the file's unit (`stored`) held to its bound; the message names the field
// `name`, shows `text` as entered and the bound times `factor` (the display unit's factor).
void RefuseBeyondBound(double stored, const nf::QuantityBound& bound, const std::string& name, const std::string& text,
                  double factor) {
    if (bound.lowest > nf::kAnySign && stored < bound.lowest)
        throw ApplyRefused("\"" + name + "\" cannot be below " + boundText(bound.lowest * factor) + " (" + text +
                           ") - nothing was changed");
    if (!(std::fabs(stored) <= bound.largest)) {
        std::string most = boundText(bound.largest * factor);
        if (factor == 1.0 && !bound.unit.empty()) most += " " + std::string(bound.unit);
        throw ApplyRefused("\"" + name + "\" (" + text + ") is beyond the largest a project can hold (" + most +
                           ") - nothing was changed");
    }
}

// While an apply is built again with the controls put back (EditorContext::replaying),
// every check passes: that build only finds which fields the controls write.

void refuseBeyondLineBound(const EditorContext& editor, const QLineEdit* edit, const nf::NodeLine& line,
                           std::size_t field, double displayFactor, std::string_view tag) {
    if (editor.replaying() || !edit || !editor.controlEdited(edit)) return;
    const std::optional<double> shown = typedNumber(edit);
    if (!shown) return;
    const double factor = displayFactor > 1e-10 ? displayFactor : 1.0;
    RefuseBeyondBound(*shown / factor, boundOfField(&line, field, tag), fieldName(edit), editText(edit), factor);
}

void refuseWrittenBeyondBounds(const std::vector<std::string>& stored, const std::vector<std::string>& written,
                               const std::vector<std::size_t>& lines, const FieldWriter& writer) {
    if (stored.size() <= nf::head::keyword.index) return;
    // A kind with no layout of its own (one only the pages open) is judged by the head lines
    // every kind shares, and its other lines by the bound of any value.
    const nf::KindLayout* layout = nf::LayoutForKeyword(hm::TrimBlanks(stored[nf::head::keyword]));
    for (std::size_t i : lines) {
        if (i >= written.size()) continue;
        const nf::NodeLine* bounded = layout ? nf::BoundedLineAt(*layout, i) : nullptr;
        const nf::NodeLine* any = bounded ? bounded : layout ? nf::LineAt(*layout, i) : nf::HeadLineAt(i);
        if (any && any->kind == nf::FieldKind::Text) continue;
        const bool tagged = any && any->kind == nf::FieldKind::Tagged;
        const std::vector<std::string_view> was = hm::SplitAtSeparators(i < stored.size() ? stored[i] : std::string_view());
        const std::vector<std::string_view> now = hm::SplitAtSeparators(written[i]);
        for (std::size_t k = 0; k < now.size(); ++k) {
            const FieldValue value = valueOf(now[k], tagged);
            if (!value.value || storedValue(was, k, value, tagged) == value.value) continue;
            refuseWrittenField(any, k, value, now[k], writer ? writer(i, k, *value.value) : nullptr);
        }
    }
}

void refuseAbove(const EditorContext& editor, const QLineEdit* lower, const QLineEdit* upper) {
    // Only a value known to be typed is judged against the other field's.
    if (editor.replaying() || !editor.controlEdited(lower, false)) return;
    const std::optional<double> low = typedNumber(lower);
    const std::optional<double> high = typedNumber(upper);
    if (low && high) requireOrdered(*low, lower, *high, upper);
}

void refuseMinimumAboveMaximum(const EditorContext& editor, const QLineEdit* minimum, const QLineEdit* maximum) {
    if (!editor.controlEdited(minimum) && !editor.controlEdited(maximum)) return;
    const double low = fieldAmount(minimum);
    requireOrdered(low, minimum, fieldAmount(maximum), maximum);
}

std::vector<std::size_t> editedAbove(const EditorContext& editor, std::span<QLineEdit* const> edits, double most) {
    std::vector<std::size_t> above;
    for (std::size_t k = 0; k < edits.size(); ++k) {
        if (!editor.controlEdited(edits[k])) continue;
        const std::optional<double> v = typedNumber(edits[k]);
        if (v && *v > most) above.push_back(k);
    }
    return above;
}

void refuseUnknownDistributionSet(const EditorContext& editor, const QLineEdit* edit, int kind) {
    if (editor.replaying() || !edit || !editor.controlEdited(edit)) return;
    const std::optional<double> set = typedNumber(edit);
    if (!set || *set == 0.0) return;  // a text that is no number is left to the apply's own reading
    bool held = *set == std::trunc(*set) && *set >= 1.0 && *set <= kDistributionSetCount;
    if (held) {
        hm::TextLines file;
        const std::filesystem::path path = std::filesystem::path(editor.projectFolder()) / "usedistribution.txt";
        held = !loadProjectFile(file, path, "usedistribution.txt") &&
               distributionLine(kind, static_cast<int>(*set)) < file.size();
    }
    if (!held)
        throw ApplyRefused("\"" + fieldName(edit) + "\" (" + editText(edit) +
                           ") is no set of usedistribution.txt: 0 (constant) or 1 to " +
                           std::to_string(kDistributionSetCount) + " - nothing was changed");
}

void refuseIncompleteCapital(const EditorContext& editor, std::initializer_list<CapitalCostFields> costs,
                             const QLineEdit* interest) {
    if (editor.replaying()) return;
    bool edited = editor.controlEdited(interest);
    for (const CapitalCostFields& c : costs) edited = edited || editor.controlEdited(c.cost) || editor.controlEdited(c.life);
    if (!edited) return;
    std::vector<hm::CapitalCost> values;
    for (const CapitalCostFields& c : costs) {
        double cost = 0.0;
        double life = 0.0;
        filledNumber(c.cost, cost);
        filledNumber(c.life, life);
        values.push_back({cost, life});
    }
    double rate = 0.0;  // a percentage
    filledNumber(interest, rate);
    const hm::CapitalShortfall lacking = hm::CapitalCostShortfall(values, rate / 100.0);
    if (!lacking.withoutLife.empty()) {
        const CapitalCostFields& c = costs.begin()[lacking.withoutLife.front()];
        throw ApplyRefused("\"" + fieldName(c.life) + "\" is missing for \"" + fieldName(c.cost) + "\" (" +
                           editText(c.cost) + ") - nothing was changed");
    }
    if (lacking.withoutInterest)
        throw ApplyRefused("\"" + fieldName(interest) + "\" is missing for the capital and replacement costs - "
                           "nothing was changed");
}

}  // namespace hm::fe
