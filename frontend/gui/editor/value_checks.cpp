#include "frontend/gui/editor/value_checks.h"

#include <QLineEdit>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "frontend/core/number_text.h"
#include "frontend/gui/editor/editor_context.h"
#include "frontend/gui/editor/editor_page.h"
#include "platform/core/numbers.h"

namespace hm::fe {

namespace nf = hm::nodefile;

namespace {

// The field's number, or nothing for a text that is no number (the apply's reading names it).
std::optional<double> typedNumber(const QLineEdit* edit) { return ReadNumberText(editText(edit)); }

// A bound as the field shows it, in its display unit.
std::string boundText(double value) { return hm::formatPrintf("%.6g", value); }

void checkOne(const EditorContext& editor, const FieldBoundCheck& c) {
    if (editor.replaying() || !c.edit || !editor.controlEdited(c.edit)) return;
    const std::optional<double> shown = typedNumber(c.edit);
    if (!shown) return;
    const nf::QuantityBound bound = nf::BoundOf(c.holds);
    const double factor = c.displayFactor > 1e-10 ? c.displayFactor : 1.0;
    const double stored = *shown / factor;
    const double lowest = std::max(bound.lowest, c.lowest);
    const std::string name = fieldName(c.edit);
    const std::string text = editText(c.edit);
    if (lowest > nf::kAnySign && stored < lowest)
        throw ApplyRefused("\"" + name + "\" cannot be below " + boundText(lowest * factor) + " (" + text +
                           ") - nothing was changed");
    if (!(std::fabs(stored) <= bound.largest)) {
        std::string most = boundText(bound.largest * factor);
        if (factor == 1.0 && !bound.unit.empty()) most += " " + std::string(bound.unit);
        throw ApplyRefused("\"" + name + "\" (" + text + ") is beyond the largest a project can hold (" + most +
                           ") - nothing was changed");
    }
}

bool filledNumber(const QLineEdit* edit, double& value) {
    const std::optional<double> v = typedNumber(edit);
    value = v.value_or(0.0);
    return v.has_value();
}

}  // namespace

// While an apply is built again with the controls put back (EditorContext::replaying),
// every check passes: that build only finds which fields the controls write.

void refuseBeyondBounds(const EditorContext& editor, std::initializer_list<FieldBoundCheck> checks) {
    for (const FieldBoundCheck& c : checks) checkOne(editor, c);
}

void refuseBeyondLineBound(const EditorContext& editor, const QLineEdit* edit, const nf::NodeLine& line,
                           std::size_t field, double displayFactor, std::string_view tag) {
    const nf::FieldBound* bound = nf::FieldBoundOf(line, field, tag);
    if (!bound) return;
    checkOne(editor, {edit, bound->holds, displayFactor});
}

void refuseAbove(const EditorContext& editor, const QLineEdit* lower, const QLineEdit* upper) {
    // Only a value known to be typed is judged against the other field's.
    if (editor.replaying() || !editor.controlEdited(lower, false)) return;
    const std::optional<double> low = typedNumber(lower);
    const std::optional<double> high = typedNumber(upper);
    if (low && high) requireOrdered(*low, lower, *high, upper);
}

void refuseIncompleteCapital(const EditorContext& editor, std::initializer_list<CapitalCostFields> costs,
                             const QLineEdit* interest) {
    if (editor.replaying()) return;
    bool edited = editor.controlEdited(interest);
    for (const CapitalCostFields& c : costs) edited = edited || editor.controlEdited(c.cost) || editor.controlEdited(c.life);
    if (!edited) return;
    // As the engine judges them: a cost above 0.0001 needs a life of 0.001 years or more, and
    // costs above 0.0001 in all need an interest rate of 0.01% or more.
    double total = 0.0;
    for (const CapitalCostFields& c : costs) {
        double cost = 0.0;
        double life = 0.0;
        filledNumber(c.cost, cost);
        filledNumber(c.life, life);
        if (cost > 0.0001 && life < 0.001)
            throw ApplyRefused("\"" + fieldName(c.life) + "\" is missing for \"" + fieldName(c.cost) + "\" (" +
                               editText(c.cost) + ") - nothing was changed");
        if (cost > 0.0) total += cost;
    }
    double rate = 0.0;
    filledNumber(interest, rate);
    if (total > 0.0001 && rate < 0.01)
        throw ApplyRefused("\"" + fieldName(interest) + "\" is missing for the capital and replacement costs - "
                           "nothing was changed");
}

}  // namespace hm::fe
