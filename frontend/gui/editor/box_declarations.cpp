#include "frontend/gui/editor/box_declarations.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QWidget>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "frontend/core/number_text.h"
#include "frontend/gui/editor/cost_line.h"
#include "frontend/gui/editor/editor_context.h"
#include "frontend/gui/editor/editor_numbers.h"
#include "platform/core/numbers.h"
#include "platform/core/text_fields.h"
#include "platform/qt/string_grid.h"

namespace hm::fe {

namespace nf = hm::nodefile;

namespace {

// The bound of a field with no quantity of its own: any value, as the engine reads one.
constexpr nf::QuantityBound kAnyNumber = nf::kAnyValueBound;

// The letters leading a tagged item (at most two, lower case).
std::string tagOfItem(std::string_view item) {
    std::string_view t = hm::TrimBlanks(item);
    std::string tag;
    for (std::size_t i = 0; i < t.size() && tag.size() < 2 && std::isalpha(static_cast<unsigned char>(t[i])); ++i)
        tag += static_cast<char>(std::tolower(static_cast<unsigned char>(t[i])));
    return tag;
}

// The span of the number of the field `where` names, its tag left off; nothing for none.
std::optional<std::pair<std::size_t, std::size_t>> numberSpan(std::string_view line, const BoxField& where) {
    const std::vector<hm::LineField> fields = hm::FieldsOfLine(line);
    if (where.tag.empty()) {
        if (where.field >= fields.size()) return std::nullopt;
        return std::make_pair(fields[where.field].offset, fields[where.field].end());
    }
    for (const hm::LineField& field : fields) {
        if (tagOfItem(field.text) != where.tag) continue;
        const std::size_t start = field.offset;
        const std::size_t end = field.end();
        // The number follows the tag's own letters: a word written after them is the
        // item's text, as a reader meets it.
        std::size_t at = start;
        while (at < end && line[at] == ' ') ++at;
        at = std::min(end, at + where.tag.size());
        while (at < end && line[at] == ' ') ++at;
        return std::make_pair(at, end);
    }
    return std::nullopt;
}

// The separator that joins the fields of a line's body (the last one in it), "," for a body
// of one field.
char bodySeparator(std::string_view body) {
    const std::size_t last = body.find_last_of(hm::kFieldSeparators);
    return last == std::string_view::npos ? ',' : body[last];
}

// `line`, a tagged line without the item tagged `tag`, with the item `tag``text` added: after
// its last item with the line's own separator, before its end mark; a line holding no item of
// a two-letter tag (a template's bare 0, a cost line's "n") becomes the item and an end mark.

std::string withItemAdded(std::string_view line, const std::string& tag, const std::string& text) {
    bool tagged = false;
    for (const hm::LineField& field : hm::FieldsOfLine(line)) tagged = tagged || tagOfItem(field.text).size() == 2;
    if (!tagged) return tag + text + ":";
    std::size_t endMark = line.size();
    while (endMark > 0 && (line[endMark - 1] == ' ' || line[endMark - 1] == ':' || line[endMark - 1] == ';')) --endMark;
    const bool afterSeparator = hm::EndsAtSeparator(line.substr(0, endMark));
    const std::string_view body = line.substr(0, endMark);
    return std::string(body) + (afterSeparator ? std::string() : std::string(1, bodySeparator(body))) + tag + text +
           std::string(line.substr(endMark));
}

// `line` with field `field`, past its last, added as `text` (empty fields between), before
// its end mark.
std::string withFieldAdded(std::string_view line, std::size_t field, const std::string& text) {
    std::size_t endMark = line.size();
    while (endMark > 0 && (line[endMark - 1] == ' ' || line[endMark - 1] == ':' || line[endMark - 1] == ';')) --endMark;
    const std::string_view body = line.substr(0, endMark);
    const std::size_t fields = body.empty() ? 0 : hm::FieldsOfLine(body).size();
    std::string out(body);
    const char separator = bodySeparator(body);
    for (std::size_t f = fields; f < field; ++f) out += separator;
    if (fields > 0) out += separator;
    return out + text + std::string(line.substr(endMark));
}

}  // namespace

BoxDeclaration& BoxDeclaration::inUnit(const EditorContext& editor, UnitFactorSlot slot) {
    const EditorContext* e = &editor;
    factor = [e, slot] { return DecimalFactor(e->unitFactors[static_cast<std::size_t>(slot)]); };
    return *this;
}

BoxDeclaration& BoxDeclaration::inFactor(std::function<double()> f) {
    factor = std::move(f);
    return *this;
}

BoxDeclaration& BoxDeclaration::shownWith(int shownDecimals) {
    decimals = shownDecimals;
    return *this;
}

BoxDeclaration& BoxDeclaration::wholeNumber() {
    whole = true;
    return *this;
}

BoxDeclaration& BoxDeclaration::text(std::function<std::string(const std::string&)> stored) {
    isText = true;
    textStored = std::move(stored);
    return *this;
}

BoxDeclaration& BoxDeclaration::within(nf::QuantityBound b) {
    ownBound = b;
    return *this;
}

BoxDeclaration& BoxDeclaration::inRow(std::size_t row) {
    where.line = row;
    return *this;
}

BoxDeclaration& BoxDeclaration::forContent(std::function<std::optional<BoxField>(const std::string&)> fieldFor,
                                           std::function<std::string(const std::string&)> name) {
    fieldForContent = std::move(fieldFor);
    contentName = std::move(name);
    return *this;
}

BoxDeclaration& BoxDeclaration::writtenWhen(std::function<bool()> when) {
    writes = std::move(when);
    return *this;
}

BoxDeclaration& BoxDeclaration::shownWhen(std::function<bool()> when) {
    shows = std::move(when);
    return *this;
}

BoxDeclaration& BoxDeclaration::widenedBy(std::function<std::string(const BoxField&, const std::string&)> widen) {
    widened = std::move(widen);
    return *this;
}

BoxDeclaration& BoxDeclaration::withOffset(std::function<double()> f) {
    offset = std::move(f);
    return *this;
}

BoxDeclaration& BoxDeclaration::partOfField(double scale, double span) {
    partScale = scale;
    partSpan = span;
    return *this;
}

double BoxDeclaration::partOf(double fieldValue) const {
    if (partScale <= 0.0) return fieldValue;
    // A small step up keeps a whole part that the division leaves a hair below it.
    const double above = std::floor(fieldValue / partScale + 1e-9);
    return partSpan > 0.0 ? above - partSpan * std::floor(above / partSpan + 1e-9) : above;
}

double BoxDeclaration::withPart(double fieldValue, double part) const {
    if (partScale <= 0.0) return part;
    return fieldValue + (part - partOf(fieldValue)) * partScale;
}

BoxDeclaration& BoxDeclaration::namedBy(std::function<std::string()> captionFn) {
    captionNow = std::move(captionFn);
    return *this;
}

BoxDeclaration& BoxDeclaration::shownWith(std::function<int()> decimalsFn) {
    decimalsNow = std::move(decimalsFn);
    return *this;
}

BoxDeclaration& BoxDeclaration::namedBy(std::function<std::string(const std::string&)> captionOfContent) {
    captionFor = std::move(captionOfContent);
    return *this;
}

std::string BoxDeclaration::shownCaption() const {
    if (captionNow)
        if (std::string now = captionNow(); !now.empty()) return now;
    return caption;
}

std::string BoxDeclaration::captionOf(const std::string& content) const {
    if (captionFor && !content.empty())
        if (std::string named = captionFor(content); !named.empty()) return named;
    return shownCaption();
}

BoxDeclaration& BoxDeclaration::pieceOfText(std::size_t index, char separator) {
    piece = index;
    pieceSeparator = separator;
    return *this;
}

BoxDeclaration& BoxDeclaration::afterPieceWritten(std::function<std::string(const std::string&)> fn) {
    afterPiece = std::move(fn);
    return *this;
}

BoxDeclaration& BoxDeclaration::textItem(std::function<std::string(const std::string&)> stored) {
    text(std::move(stored));
    textOfField = true;
    return *this;
}

namespace {

std::vector<std::string> piecesOf(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::size_t from = 0;
    for (std::size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, from)) {
        pieces.push_back(text.substr(from, at - from));
        from = at + 1;
    }
    pieces.push_back(text.substr(from));
    return pieces;
}

}  // namespace

std::string BoxDeclaration::ownText(const std::string& fieldText) const {
    if (pieceSeparator == 0) return fieldText;
    const std::vector<std::string> pieces = piecesOf(fieldText, pieceSeparator);
    if (piece < pieces.size() && (pieces.size() > 1 || piece == 0)) return pieces[piece];
    // One word where the pieces belong is every piece's word; an empty text or a lone
    // number leaves the later pieces 0.
    const std::string trimmed(hm::TrimBlanks(fieldText));
    if (!trimmed.empty() && !ReadNumberText(trimmed)) return trimmed;
    return "0";
}

std::string BoxDeclaration::withOwnText(const std::string& fieldText, const std::string& pieceText) const {
    if (pieceSeparator == 0) return pieceText;
    std::vector<std::string> pieces =
        hm::TrimBlanks(fieldText).empty() ? std::vector<std::string>{} : piecesOf(fieldText, pieceSeparator);
    if (pieces.size() <= piece) pieces.resize(piece + 1, "0");
    pieces[piece] = pieceText;
    std::string out = pieces[0];
    for (std::size_t i = 1; i < pieces.size(); ++i) out += pieceSeparator + pieces[i];
    return afterPiece ? afterPiece(out) : out;
}

std::optional<BoxField> BoxDeclaration::fieldFor(const std::string& content) const {
    return fieldForContent ? fieldForContent(content) : std::optional<BoxField>(where);
}

nf::QuantityBound BoxDeclaration::bound(const BoxField& at) const {
    if (at.kindBound) return *at.kindBound;
    const nf::FieldBound* b =
        at.layout ? nf::QuantityDomain(nf::FieldBoundOf(*at.layout, at.field, at.tag)) : nullptr;
    if (!ownBound) return b ? nf::BoundOf(b->holds) : kAnyNumber;
    if (!b) return *ownBound;
    // A value the page takes is judged again at the save by its line's domain: the box holds
    // what both allow.
    const nf::QuantityBound layout = nf::BoundOf(b->holds);
    nf::QuantityBound both = *ownBound;
    both.lowest = std::max(both.lowest, layout.lowest);
    if (layout.largest < both.largest) {
        both.largest = layout.largest;
        both.unit = layout.unit;
    }
    return both;
}

BoxDeclaration nodeBox(QLineEdit* box, std::string caption, const nf::NodeLine& line, std::size_t field,
                       std::string_view tag) {
    BoxDeclaration d;
    d.box = box;
    d.caption = std::move(caption);
    d.where = {BoxFile::Node, line.index, field, std::string(tag), &line};
    return d;
}

BoxDeclaration catchBox(QLineEdit* box, std::string caption, std::size_t parameter) {
    BoxDeclaration d;
    d.box = box;
    d.caption = std::move(caption);
    d.where = {BoxFile::Catch, 0, parameter, {}, nullptr};
    return d;
}

BoxDeclaration fileBox(QLineEdit* box, std::string caption, BoxFile file, std::size_t line, std::size_t field) {
    BoxDeclaration d;
    d.box = box;
    d.caption = std::move(caption);
    d.where = {file, line, field, {}, nullptr};
    return d;
}

BoxDeclaration namingBox(QLineEdit* box, std::string caption, std::string what) {
    BoxDeclaration d;
    d.box = box;
    d.caption = std::move(caption);
    d.isText = true;
    d.names = std::move(what);
    return d;
}

namespace {

// The node cost line reads as holding no item where it starts with "n", "o" or "0" ("n",
// "none"), whatever follows.
bool withoutCosts(std::string_view line, const BoxField& where) {
    return where.layout == &nf::costs::costLine && !costLineHoldsCosts(line);
}

}  // namespace

std::optional<std::string> FieldTextOf(std::string_view line, const BoxField& where) {
    if (withoutCosts(line, where)) return std::nullopt;
    const auto span = numberSpan(line, where);
    if (!span) return std::nullopt;
    return std::string(hm::TrimBlanks(line.substr(span->first, span->second - span->first)));
}

std::string WithBoxField(std::string_view line, const BoxField& where, const std::string& text) {
    // An item typed into a cost line without costs makes the whole line; one whose tag would
    // read as "none" ("op") follows a separator, so that the line holds it.
    if (withoutCosts(line, where)) {
        const std::string added = withItemAdded({}, where.tag, text);
        return withoutCosts(added, where) ? ";" + added : added;
    }
    const auto span = numberSpan(line, where);
    if (!span && !where.tag.empty()) return withItemAdded(line, where.tag, text);
    if (!span) return withFieldAdded(line, where.field, text);
    return std::string(line.substr(0, span->first)) + text + std::string(line.substr(span->second));
}

std::optional<BoxDeclaration> CellColumnDeclaration::cell(int row, const std::string& content) const {
    if (!grid || row < grid->fixedRows() || row >= grid->rowCount()) return std::nullopt;
    std::optional<BoxField> where = cells.fieldFor(content);
    if (!where) return std::nullopt;
    where->field = static_cast<std::size_t>(row - grid->fixedRows());
    BoxDeclaration d = cells;
    d.caption = grid->cellText(0, row);
    d.where = *where;
    d.fieldForContent = nullptr;
    return d;
}

CellColumnDeclaration cellColumn(hm::StringGrid* grid, int column, BoxFile file, std::size_t line) {
    CellColumnDeclaration c;
    c.grid = grid;
    c.column = column;
    c.cells.where = {file, line, 0, {}, nullptr};
    return c;
}

namespace {

// Puts a declaration in its list, in place of one for the same widget.
template <class Declaration, class SameWidget>
void replaceOrAdd(std::vector<Declaration>& list, Declaration d, SameWidget same) {
    const auto at = std::find_if(list.begin(), list.end(), [&](const Declaration& o) { return same(o, d); });
    if (at != list.end()) *at = std::move(d);
    else list.push_back(std::move(d));
}

// The declarations whose widget is `page` or lies on it.
template <class Declaration, class WidgetOf>
std::vector<const Declaration*> declaredOn(const std::vector<Declaration>& list, const QWidget& page,
                                           WidgetOf widgetOf) {
    std::vector<const Declaration*> out;
    for (const Declaration& d : list) {
        const QWidget* w = widgetOf(d);
        if (w && (w == &page || page.isAncestorOf(w))) out.push_back(&d);
    }
    return out;
}

}  // namespace

void BoxDeclarations::add(BoxDeclaration d) {
    if (!d.box) return;
    // A caption that follows the page's choice is the one beside the box, read when needed.
    if (!d.captionNow && !d.captionFor) d.box->setProperty("fieldName", QString::fromStdString(d.caption));
    replaceOrAdd(all_, std::move(d), [](const BoxDeclaration& o, const BoxDeclaration& n) { return o.box == n.box; });
}

const BoxDeclaration* BoxDeclarations::of(const QWidget* box) const {
    for (const BoxDeclaration& d : all_)
        if (d.box && d.box.data() == box) return &d;
    return nullptr;
}

std::vector<const BoxDeclaration*> BoxDeclarations::on(const QWidget& page) const {
    return declaredOn(all_, page, [](const BoxDeclaration& d) -> const QWidget* { return d.box.data(); });
}

void BoxDeclarations::addColumn(CellColumnDeclaration c) {
    if (!c.grid) return;
    replaceOrAdd(columns_, std::move(c), [](const CellColumnDeclaration& o, const CellColumnDeclaration& n) {
        return o.grid == n.grid && o.column == n.column;
    });
}

const CellColumnDeclaration* BoxDeclarations::columnOf(const QWidget* grid, int column) const {
    for (const CellColumnDeclaration& c : columns_)
        if (c.grid && c.grid.data() == grid && c.column == column) return &c;
    return nullptr;
}

std::vector<const CellColumnDeclaration*> BoxDeclarations::columnsOn(const QWidget& page) const {
    return declaredOn(columns_, page, [](const CellColumnDeclaration& c) -> const QWidget* { return c.grid.data(); });
}

ChoiceDeclaration choiceOf(QAbstractButton* control, std::string caption,
                           std::function<std::optional<BoxField>(const std::string&)> fieldFor,
                           std::function<std::optional<std::string>(const std::string&, bool)> textOf) {
    ChoiceDeclaration c;
    c.control = control;
    c.caption = std::move(caption);
    c.fieldFor = std::move(fieldFor);
    c.textOf = std::move(textOf);
    return c;
}

void BoxDeclarations::addChoice(ChoiceDeclaration c) {
    if (!c.control) return;
    replaceOrAdd(choices_, std::move(c),
                 [](const ChoiceDeclaration& o, const ChoiceDeclaration& n) { return o.control == n.control; });
}

const ChoiceDeclaration* BoxDeclarations::choiceOf(const QWidget* control) const {
    for (const ChoiceDeclaration& c : choices_)
        if (c.control.data() == control) return &c;
    return nullptr;
}

std::vector<const ChoiceDeclaration*> BoxDeclarations::choicesOn(const QWidget& page) const {
    return declaredOn(choices_, page, [](const ChoiceDeclaration& c) -> const QWidget* { return c.control.data(); });
}

}  // namespace hm::fe
