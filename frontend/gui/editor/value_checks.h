#pragma once
// The checks a page's apply makes of the values the user changed, before it builds its lines:
// a value below the lowest or beyond the largest of its node-file field (the bounds of
// platform/core/node_layout.h, which the engine holds the files to), and a set of values the
// engine would report incomplete. A field the user did not change is not judged: a stored
// value stands as it is, whatever it holds. Each refusal is one ApplyRefused naming the field.

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/node_layout.h"

class QLineEdit;
class QWidget;

namespace hm::fe {

class EditorContext;

// Refuses the apply when `stored`, a value in the file's unit, lies below the lowest or
// beyond the largest of `bound`: the message names the field `name`, shows `text` as
// entered and the bound times `factor` (the display unit's factor).
void RefuseBeyondBound(double stored, const hm::nodefile::QuantityBound& bound, const std::string& name,
                       const std::string& text, double factor);

// Refuses the apply when `text`, typed for a text field or item within a line (a file name,
// a shade entry), holds a ",", ";", ":" or "/": written into the line it would split it. The
// message starts with `subject` (what the text is for).
void RefuseLineSplittingText(const std::string& subject, const std::string& text);

// Refuses the apply when `edit`, which the user changed, holds a number below the lowest or
// beyond the largest of field `field` of a node-file line (of the item tagged `tag`, on a
// tagged line; a field with no quantity of its own by the bound of any value, 1e15), its
// display unit `displayFactor` times the file's. A text that is no number is left to the
// apply's own reading.
void refuseBeyondLineBound(const EditorContext& editor, const QLineEdit* edit, const hm::nodefile::NodeLine& line,
                           std::size_t field = 0, double displayFactor = 1.0, std::string_view tag = {});

// The control that writes field `field` of node-file line `line`, whose number is `value`
// in the file's unit; nullptr where none is known.
using FieldWriter = std::function<const QWidget*(std::size_t line, std::size_t field, double value)>;

// Refuses an apply whose lines `written` hold, in a field whose number differs from the one
// `stored` holds there (the same tag's, on a tagged line), a number below the lowest or
// beyond the largest of that field's bound in the node-file layout of the file's kind (a
// field with no quantity of its own: beyond the bound of any value, 1e15, as the engine
// reads it; a kind with no layout of its own by the head lines, hm::nodefile::HeadLineAt). Only
// the lines `lines` are judged. The message names the control that writes the field by its
// caption, with its text and the bound in its display unit; a field no control is known to
// write is named as the layout names it.
void refuseWrittenBeyondBounds(const std::vector<std::string>& stored, const std::vector<std::string>& written,
                               const std::vector<std::size_t>& lines, const FieldWriter& writer);

// Refuses the apply when the user is known to have changed `lower` and its value lies above
// `upper`'s (a start volume typed above the tank's size; a size lowered below a start volume
// left as it stands is not judged: the engine holds the start within the size).
void refuseAbove(const EditorContext& editor, const QLineEdit* lower, const QLineEdit* upper);

// Refuses the apply when the user changed `minimum` or `maximum` and the minimum lies above
// the maximum (a store's minimum volume above its full volume).
void refuseMinimumAboveMaximum(const EditorContext& editor, const QLineEdit* minimum, const QLineEdit* maximum);

// The places in `edits` of the fields the user changed whose number lies above `most` (a
// month's fill level above 1); the apply names them in its message.
std::vector<std::size_t> editedAbove(const EditorContext& editor, std::span<QLineEdit* const> edits, double most);

// Refuses the apply when the user changed `edit`, a distribution set number of kind `kind`,
// and it names no set usedistribution.txt holds: 0 (the constant pattern), or 1 to 10 where
// the file has the set's line.
void refuseUnknownDistributionSet(const EditorContext& editor, const QLineEdit* edit, int kind);

// A capital or replacement cost and the fields the engine needs beside it: its life, and
// the interest rate (a percentage).
struct CapitalCostFields {
    const QLineEdit* cost;
    const QLineEdit* life;
};

// Refuses the apply, when the user changed any of the fields, if a cost above 0 has no life
// (empty, or below 0.001 years) or the costs have no interest rate (empty, or below 0.01%):
// the engine would report the set incomplete and take a life of one year or no interest.
void refuseIncompleteCapital(const EditorContext& editor, std::initializer_list<CapitalCostFields> costs,
                             const QLineEdit* interest);

}  // namespace hm::fe
