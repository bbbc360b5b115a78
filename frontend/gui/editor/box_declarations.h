#pragma once
// Which box shows and writes which field: each page declares its number and text boxes as
// it makes them, and the fill, the apply, the bound check, the naming of a word met on
// opening and the tests all take that one declaration.
//
// How a page declares a box
// -------------------------
// Right after making the edit, the page's constructor calls
//
//     editor_.declareBox(nodeBox(areaEdit, "Area of Catchment", nf::rural::areaHa)
//                            .inUnit(editor_, kConha)
//                            .shownWith(1));
//
// naming the box, its caption (what every message calls it: it becomes the box's
// "fieldName"), and the field it shows and writes:
//   - nodeBox(box, caption, line, field, tag): field `field` of a node-file line, by its name
//     in platform/core/node_layout.h (never a bare number); the line's layout gives the bound;
//   - catchBox(box, caption, parameter): parameter `parameter` (field) of the catch.txt row the
//     page shows (the row is the page's set: `.inRow(...)`), bounded by the parameter table;
//   - fileBox(box, caption, BoxFile::Source or BoxFile::UseDistribution, line, field) for
//     source.txt and usedistribution.txt;
//   - namingBox(box, caption, what): a box that writes no field of any file but names
//     something its panel acts on (the set file a town's set strip saves and loads); it is
//     neither filled nor written by the declared boxes, its panel reads its text.
// Then, as the box needs:
//   .inUnit(editor, slot)    the display unit: the box shows the stored value times the
//                            factor of that slot; `.inFactor(fn)` for a factor the page works
//                            out (a routing factor through the flow unit);
//   .shownWith(decimals)     the decimals the box shows (-1, the default: the value as stored);
//   .wholeNumber()           a whole number (a code, a count, a set): a fraction is refused;
//   .text(fn)                a text box (a file name): written as typed (as `fn` stores the
//                            typed text, where given), never judged a number;
//   .within(bound)           a bound of its own where the field has no layout line (catch.txt
//                            parameters take theirs from the parameter table);
//   .forContent(fn, name)    a box of a page of elements (the town's roofs, tanks, ...): the
//                            field it writes for each content key (contentShown) it shows,
//                            and what messages call that content;
//   .withOffset(fn)          a box on a log scale: shown = stored x factor + offset;
//   .writtenWhen(fn)         a box whose value only some of the page's choices write (a
//                            constant inflow's flow): typing stays unwritten otherwise;
//   .shownWhen(fn)           a box the page shows only for some nodes (a zone): not filled
//                            nor written otherwise;
//   .partOfField(scale, span) a box that shows and writes one part of its field's whole
//                            number (two hours packed in one field as from x 100 + to: the
//                            from box `.partOfField(100)`, the to box `.partOfField(1, 100)`):
//                            the box shows the part, its bound and whole-number check take the
//                            part, and its apply writes the field with that part replaced;
//   .widenedBy(fn)           a line whose fields the boxes read only once it is widened (a
//                            short seepage or factor line, one value standing for twelve
//                            months): `fn(where, line)` gives the line as the boxes show
//                            it, and a value typed is written into that widened line
//                            (untyped, it stays as stored);
//   .namedBy(fn)             a caption that follows the page's choice (a model's parameter
//                            names): `fn` gives it as the page shows it now, the declared
//                            caption where it gives none; for a box of a page of elements
//                            `fn(content)` gives the caption the box shows for that content
//                            (a garden's "Annual Demand" where a use shows "Daily Demand");
//   .shownWith(fn)           decimals that follow the page's choice (the model on show);
//   .pieceOfText(index, sep) a box of one number inside a field's text (a shade entry's
//                            `1-30-60-20-5` as pieces split at `-`, the start angle piece 1):
//                            the box shows that piece, its bound and whole-number check take the
//                            piece, and its apply writes the field's text with only that piece
//                            replaced (missing pieces before it written 0); a field that is one
//                            word where the pieces belong is named as the box's word;
//   .afterPieceWritten(fn)   what the field's text becomes once a piece is written into it
//                            (a shade entry's flag, piece 0, follows its arc, piece 2);
//   .textItem(fn)            a text box of one field or tagged item (a file name item of an
//                            energy line), not of the whole line: shown and written as `.text`.
//
// A field of a tagged line (an energy source, a price line) is the item of its tag:
// `nodeBox(box, caption, nf::power::salePrice, 0, "tp")`. An item the line lacks shows 0, as a
// reader takes it, and a value typed for it adds the item after the line's last one. A node
// cost line without costs ("n", "none", "0") holds no item: the items typed make the line.
//
// The page's opener fills its declared boxes with EditorContext::showDeclaredBoxes(page):
// each box shows its field read in double at its decimals; a word where a number belongs is
// named by the box's caption and the file's line, once the page is filled.
// The page's apply calls EditorContext::writeDeclaredBoxes(page, draft) before its commit:
// each box the user changed (on every element it showed, for a page of elements) is read,
// a word, a fraction in a whole-number box or a value beyond the bound refused by its
// caption, and its field written whole: the typed value divided by the factor, at most 15
// significant digits, no trailing zeros (StoredNumberText), whatever decimals it shows.
// Every other field keeps its stored bytes; an apply with no edit writes nothing.
// A page that writes the content on show itself (the power page's source lines, through
// EditorContext::declaredField) still writes what was typed on its other contents with
// EditorContext::writeDeclaredTypingOverOthers(page, draft), refused as above by the
// content's name and the box's caption.
//
// A column of grid cells
// ---------------------
// A grid whose cells the user types values into (a distribution set's value of each period)
// declares the column once, as its page makes the grid:
//
//     CellColumnDeclaration values = cellColumn(valueTable, 1, BoxFile::UseDistribution);
//     values.cells.forContent(fieldOfSet).inFactor(percentOrOne).shownWith(decimalsOfKind)
//         .within(hm::nodefile::BoundOf(hm::nodefile::Quantity::SetValue));
//     editor_.declareCellColumn(std::move(values));
//
// Every cell of the column below the grid's fixed rows is then a box of its own, declared
// by `cells` as any box is (its box left empty): the cell of row r shows and writes field
// r - (fixed rows) of the line `cells` names (for the content the grid shows, with
// `.forContent`), and its caption is the row's name, the text of the grid's first column in
// that row (a period: "Jan", "9 - 10 AM"). EditorContext::showDeclaredBoxes fills the
// column's cells with its page's boxes, by the same rules (a word shows in its cell and is
// named by the row's name and the line); the page's apply writes the cells the user changed
// with EditorContext::writeDeclaredCells (writeDeclaredBoxes writes them too, for a page
// that writes node-file lines), refused and written whole as a box's typing is.
//
// A page's other controls (choices, ticks, lists) write through the page's own apply: a
// field whose text the apply built with the controls as shown and now alike keeps its
// stored bytes (field_merge.h). A tick or radio the page keeps per content (a town's
// element, a power node's source) is declared as a ChoiceDeclaration (below): the page
// writes it for the content on show, and writeDeclaredBoxes and
// writeDeclaredTypingOverOthers write it for every other content it was changed on.

#include <QPointer>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/gui/editor/editor_metrics.h"
#include "platform/core/node_layout.h"

class QAbstractButton;
class QLineEdit;
class QWidget;

namespace hm {
class StringGrid;
}  // namespace hm

namespace hm::fe {

class EditorContext;

// The file a box's field lies in.
enum class BoxFile { Node, Catch, Source, UseDistribution };

// Where a box's value is stored: field `field` (counted from 0 between `,`, `;`, `:` and `/`)
// of line `line` of the file; on a tagged line, the item tagged `tag`.
struct BoxField {
    BoxFile file = BoxFile::Node;
    std::size_t line = 0;
    std::size_t field = 0;
    std::string tag;
    // The node-file line as the layout names it (its bounds), for a node-file field.
    const hm::nodefile::NodeLine* layout = nullptr;
    // A bound the field has on this kind of node beyond its layout's (a bore's codes).
    std::optional<hm::nodefile::QuantityBound> kindBound = std::nullopt;
};

struct BoxDeclaration {
    QPointer<QLineEdit> box;
    std::string caption;
    BoxField where;
    // The display unit per stored unit; empty: 1. A box on a log scale also adds `offset`
    // to the stored value times the factor.
    std::function<double()> factor;
    std::function<double()> offset;
    int decimals = -1;  // decimals shown; -1: the stored value as the general format gives it
    bool whole = false;
    bool isText = false;
    std::optional<hm::nodefile::QuantityBound> ownBound;
    // For a box that shows several contents (elements): the field for each content key, and
    // what messages call a content.
    std::function<std::optional<BoxField>(const std::string& content)> fieldForContent;
    std::function<std::string(const std::string& content)> contentName;
    // Whether the page's choices let the box write its field now (a value only one of the
    // page's choices writes); empty: always.
    std::function<bool()> writes;
    // Whether the page shows the box's field now (a box of a kind the node is not); empty:
    // always. A box not shown is neither filled nor written.
    std::function<bool()> shows;
    // A text box's typed text as it is stored (blanks in a file name made "_"); empty: trimmed.
    std::function<std::string(const std::string&)> textStored;
    // A box of one part of its field's number: the part is the field's value / partScale cut
    // to a whole number, modulo partSpan where that is over 0; partScale 0: the whole field.
    double partScale = 0.0;
    double partSpan = 0.0;
    // The box's line as its fields are read and written (a short line widened); empty: as it is.
    std::function<std::string(const BoxField& where, const std::string& line)> widened;
    // What a box that writes no field names instead (namingBox); empty for a box of a field.
    std::string names;
    // The caption as the page shows it now; empty (or giving ""): `caption`.
    std::function<std::string()> captionNow;
    // The caption the box shows for a content; empty (or giving ""): the caption shown now.
    std::function<std::string(const std::string& content)> captionFor;
    // The decimals shown as the page's choice gives them; empty: `decimals`.
    std::function<int()> decimalsNow;
    // A box of one piece of its field's text: the piece `piece` when the text is split at
    // `pieceSeparator`; pieceSeparator 0: the whole field.
    std::size_t piece = 0;
    char pieceSeparator = 0;
    // The field's text once the box's piece is written into it; empty: as written.
    std::function<std::string(const std::string&)> afterPiece;
    // A text box of its field (its tagged item) rather than of its whole line.
    bool textOfField = false;

    BoxDeclaration& inUnit(const EditorContext& editor, UnitFactorSlot slot);
    BoxDeclaration& inFactor(std::function<double()> f);
    BoxDeclaration& shownWith(int shownDecimals);
    BoxDeclaration& wholeNumber();
    BoxDeclaration& text(std::function<std::string(const std::string&)> stored = {});
    BoxDeclaration& within(hm::nodefile::QuantityBound bound);
    BoxDeclaration& inRow(std::size_t row);
    BoxDeclaration& forContent(std::function<std::optional<BoxField>(const std::string&)> fieldFor,
                               std::function<std::string(const std::string&)> name = {});
    BoxDeclaration& withOffset(std::function<double()> f);
    BoxDeclaration& writtenWhen(std::function<bool()> when);
    BoxDeclaration& shownWhen(std::function<bool()> when);
    BoxDeclaration& partOfField(double scale, double span = 0.0);
    BoxDeclaration& widenedBy(std::function<std::string(const BoxField&, const std::string&)> widen);
    BoxDeclaration& namedBy(std::function<std::string()> captionFn);
    BoxDeclaration& namedBy(std::function<std::string(const std::string&)> captionOfContent);
    BoxDeclaration& shownWith(std::function<int()> decimalsFn);
    BoxDeclaration& pieceOfText(std::size_t index, char separator);
    BoxDeclaration& afterPieceWritten(std::function<std::string(const std::string&)> fn);
    BoxDeclaration& textItem(std::function<std::string(const std::string&)> stored = {});

    // What messages call the box now, and what they call it on the content `content`.
    std::string shownCaption() const;
    std::string captionOf(const std::string& content) const;
    int decimalsShown() const { return decimalsNow ? decimalsNow() : decimals; }
    double unitFactor() const { return factor ? factor() : 1.0; }
    double unitOffset() const { return offset ? offset() : 0.0; }
    // The box's part of a field's value (the value itself for a box of a whole field), and
    // the field's value with that part made `part`.
    double partOf(double fieldValue) const;
    double withPart(double fieldValue, double part) const;
    // The text of the box's own number in a field's text: its piece for a box of a piece
    // (0 where the text has no such piece, the whole text where it is one word), the field's
    // text otherwise; and the field's text with that piece made `pieceText`.
    std::string ownText(const std::string& fieldText) const;
    std::string withOwnText(const std::string& fieldText, const std::string& pieceText) const;
    // Whether the box's text stands for its whole line (a text box not of one field).
    bool textOfLine() const { return isText && !textOfField; }
    // The field the box writes for the content `content` it shows (its own where it shows one).
    std::optional<BoxField> fieldFor(const std::string& content) const;
    // `line`, the line of `at`, as the box reads its field in it.
    std::string lineRead(const BoxField& at, const std::string& line) const { return widened ? widened(at, line) : line; }
    // The bound the value of `at` (the box's field) is held within, in the stored unit.
    hm::nodefile::QuantityBound bound(const BoxField& at) const;
};

BoxDeclaration nodeBox(QLineEdit* box, std::string caption, const hm::nodefile::NodeLine& line, std::size_t field = 0,
                       std::string_view tag = {});
BoxDeclaration catchBox(QLineEdit* box, std::string caption, std::size_t parameter);
BoxDeclaration fileBox(QLineEdit* box, std::string caption, BoxFile file, std::size_t line, std::size_t field = 0);
BoxDeclaration namingBox(QLineEdit* box, std::string caption, std::string what);

// The text of field `where.field` of `line` (the item tagged `where.tag` on a tagged line,
// its tag left off), trimmed; nothing where the line has no such field.
std::optional<std::string> FieldTextOf(std::string_view line, const BoxField& where);
// `line` with that field's number replaced by `text` (a tag kept), every other byte kept.
std::string WithBoxField(std::string_view line, const BoxField& where, const std::string& text);

// A column of grid cells, each cell a box: column `column` of `grid`, every row below its
// fixed rows declared by `cells` (its box empty), the row's field and caption its own.
struct CellColumnDeclaration {
    QPointer<hm::StringGrid> grid;
    int column = 0;
    BoxDeclaration cells;

    // The declaration of the cell of row `row` while the grid shows `content`: `cells` with
    // the row's name as its caption and field `row - fixed rows` of the line `cells` names
    // for that content; nothing where the content has no such line or the row is fixed.
    std::optional<BoxDeclaration> cell(int row, const std::string& content) const;
};

CellColumnDeclaration cellColumn(hm::StringGrid* grid, int column, BoxFile file, std::size_t line = 0);

// A choice a page keeps per content (a tick, or one radio of a choice, of a page of elements
// or sources), declared as a box is: the field it writes for each content, and the text
// each of its states writes there. EditorContext writes it for every content other than the
// one on show that it was changed on (the page writes the content on show itself); a choice
// changed and changed back writes nothing.
//
//     editor_.declareChoice(choiceOf(externalSourceCheck, "Use any external source", fieldFor,
//                                    [](const std::string&, bool ticked) { return ticked ? "1" : "0"; }));
struct ChoiceDeclaration {
    QPointer<QAbstractButton> control;
    std::string caption;
    // The field the choice writes for a content; nothing where the content has none.
    std::function<std::optional<BoxField>(const std::string& content)> fieldFor;
    // The text a state writes (ticked or not) for a content; nothing: that state writes
    // nothing (a radio cleared, its choice's ticked radio writing the field).
    std::function<std::optional<std::string>(const std::string& content, bool ticked)> textOf;
    // The line with the field written, where the page writes it otherwise than in place (a
    // line it rebuilds whole); empty: WithBoxField.
    std::function<std::string(const std::string& line, const BoxField& where, const std::string& text)> writeInto;
};

ChoiceDeclaration choiceOf(QAbstractButton* control, std::string caption,
                           std::function<std::optional<BoxField>(const std::string&)> fieldFor,
                           std::function<std::optional<std::string>(const std::string&, bool)> textOf);

// The declarations of the editor's boxes, by box, and of its columns of cells.
class BoxDeclarations {
public:
    void add(BoxDeclaration d);
    const BoxDeclaration* of(const QWidget* box) const;
    // The declarations of the boxes on `page` (the page itself or any widget inside it).
    std::vector<const BoxDeclaration*> on(const QWidget& page) const;
    const std::vector<BoxDeclaration>& all() const { return all_; }

    void addColumn(CellColumnDeclaration c);
    const CellColumnDeclaration* columnOf(const QWidget* grid, int column) const;
    // The declared columns of the grids on `page`.
    std::vector<const CellColumnDeclaration*> columnsOn(const QWidget& page) const;
    const std::vector<CellColumnDeclaration>& allColumns() const { return columns_; }

    void addChoice(ChoiceDeclaration c);
    const ChoiceDeclaration* choiceOf(const QWidget* control) const;
    // The declared choices on `page`.
    std::vector<const ChoiceDeclaration*> choicesOn(const QWidget& page) const;
    const std::vector<ChoiceDeclaration>& allChoices() const { return choices_; }

private:
    std::vector<BoxDeclaration> all_;
    std::vector<CellColumnDeclaration> columns_;
    std::vector<ChoiceDeclaration> choices_;
};

}  // namespace hm::fe
