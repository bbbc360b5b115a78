// The editor's side of the declared boxes (box_declarations.h): filling them from their
// fields and writing what the user typed into them, on every content they showed.

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>

#include "frontend/core/number_text.h"
#include "frontend/core/qt_text.h"
#include "frontend/gui/editor/box_declarations.h"
#include "frontend/gui/editor/editor_context.h"
#include "frontend/gui/editor/editor_numbers.h"
#include "frontend/gui/editor/written_domains.h"
#include "frontend/gui/editor/editor_page.h"
#include "frontend/gui/editor/shown_controls.h"
#include "frontend/gui/editor/value_checks.h"
#include "platform/core/field_judge.h"
#include "platform/core/line_names.h"
#include "platform/core/messages.h"
#include "platform/core/numbers.h"
#include "platform/core/text_fields.h"
#include "platform/qt/string_grid.h"

namespace hm::fe {

namespace {

namespace nf = hm::nodefile;

constexpr std::string_view kNonNumeric = "Non-numeric entered - Possible Error!!";

const hm::TextLines* linesFor(BoxFile file, const hm::TextLines& node, const BoxFileLines& files) {
    switch (file) {
        case BoxFile::Node: return &node;
        case BoxFile::Catch: return files.catchRows;
        case BoxFile::Source: return files.source;
        case BoxFile::UseDistribution: return files.useDistribution;
    }
    return nullptr;
}

// A line of a declared box's file as messages name it.
std::string lineName(const EditorContext& editor, const BoxField& where) {
    return hm::FileLine(editor.boxFileName(where.file), where.line);
}

// What an apply's messages call a box typed over on a content other than the one shown.
std::string boxName(const BoxDeclaration& d, const std::string& content, bool shownNow) {
    if (shownNow || content.empty()) return d.captionOf(content);
    return d.captionOf(content) + "\" of \"" + (d.contentName ? d.contentName(content) : content);
}

// The text of the box's part of a field's number (the field's text for a box of a whole
// field, and for a field that is no number).
std::string partText(const BoxDeclaration& d, const std::string& fieldText) {
    const std::string field = d.ownText(fieldText);
    if (d.partScale <= 0.0) return field;
    const std::optional<double> value = ReadNumberText(field);
    return value ? hm::formatPrintf("%.15g", d.partOf(*value)) : field;
}

// The number typed into a declared number box, in the box's unit; a text that is no number
// and a fraction in a whole-number box refuse the apply by the box's name.
double typedNumber(const BoxDeclaration& d, const std::string& name, const std::string& typed) {
    const std::optional<double> value = ReadNumberText(hm::TrimBlanks(typed));
    if (!value || !std::isfinite(*value))
        throw ApplyRefused("\"" + name + "\" must be a number, not '" + typed + "' - nothing was changed");
    const double inStore = StoredValue(*value - d.unitOffset(), d.unitFactor());
    if (d.whole && inStore != std::trunc(inStore))
        throw ApplyRefused("\"" + name + "\" must be a whole number, not '" + typed + "' - nothing was changed");
    return *value;
}

// A word typed into a number box that writes nothing refuses the apply by its caption on the
// content `content` shown.
void refuseWord(const BoxDeclaration& d, const std::string& content, const std::string& typed) {
    if (!d.isText && !hm::TrimBlanks(typed).empty() && !ReadNumberText(hm::TrimBlanks(typed)))
        throw ApplyRefused("\"" + d.captionOf(content) + "\" must be a number, not '" + typed +
                           "' - nothing was changed");
}

// The field's new text from the box's typed text, or nothing where the stored one stands;
// a text that is no number, a fraction in a whole-number box and a value beyond the bound
// refuse the apply by the box's name.
std::optional<std::string> typedFieldText(const BoxDeclaration& d, const BoxField& where, const std::string& name,
                                          const std::string& typed, const std::optional<std::string>& stored) {
    const std::string trimmed(hm::TrimBlanks(typed));
    if (d.isText) {
        const std::string text = d.textStored ? d.textStored(typed) : trimmed;
        // A text of one field or item within its line must not split the line.
        if (d.textOfField) RefuseLineSplittingText("\"" + name + "\"", text);
        return text == stored ? std::nullopt : std::optional<std::string>(text);
    }
    const double factor = d.unitFactor();
    const double offset = d.unitOffset();
    const double shown = typedNumber(d, name, typed) - offset;
    const double inStore = StoredValue(shown, factor);
    RefuseBeyondBound(inStore, d.bound(where), name, typed, factor);
    std::string text = StoredNumberText(shown, factor);
    // A box of a part of its field writes the field's number with that part replaced.
    const std::optional<std::string> own = stored ? std::optional<std::string>(d.ownText(*stored)) : std::nullopt;
    if (d.partScale > 0.0)
        text = StoredNumberText(d.withPart(own ? ReadNumberText(*own).value_or(0.0) : 0.0, inStore), 1.0);
    if (own) {
        const std::optional<double> was = ReadNumberText(*own);
        if (was && ReadNumberText(text) == was) return std::nullopt;
    }
    // A box of a piece of its field's text writes the text with only that piece replaced.
    return d.withOwnText(stored.value_or(std::string()), text);
}

// The text about to be written into a node-file field (or its whole line), judged by the one
// judge the run uses: a code, count or year its domain does not hold, or a fraction in a
// whole-number field, refuses the apply by the box's name. Quantities are judged by the box's
// bound as the number is read.
void refuseOutsideDomain(const BoxField& where, const std::string& name, const std::string& text, bool wholeLine,
                         std::span<const std::string> fileLines) {
    if (where.file != BoxFile::Node || !where.layout) return;
    std::optional<std::string> refusal;
    if (wholeLine) {
        refusal = nf::PageRefusal(*where.layout, text);
    } else if (const nf::NodeLine& judged = JudgedLineOfKind(fileLines, *where.layout);
               const nf::FieldBound* b = nf::FieldBoundOf(judged, where.field, where.tag)) {
        if (b->domain == nf::Domain::Quantity) return;
        const nf::FieldVerdict verdict = nf::JudgeField(judged, *b, text, nf::Judging::Page, fileLines);
        if (verdict.refused()) refusal = verdict.text;
    }
    if (refusal) throw ApplyRefused("\"" + name + "\": " + *refusal + " - nothing was changed");
}

// Writes `typed`, typed into the box `d` over the content whose field is `where`, into the
// line of that field: the draft's for a node-file field, the file's of `files` otherwise
// (nothing where it is not given). Returns the field's new text; nothing where the stored
// text stands. Refusals name the box `name`.
std::optional<std::string> writeTyped(const BoxDeclaration& d, const BoxField& where, const std::string& name,
                                      const std::string& typed, ApplyDraft* draft, const BoxFileDrafts& files) {
    hm::TextLines* target = where.file == BoxFile::Node     ? nullptr
                            : where.file == BoxFile::Catch  ? files.catchRows
                            : where.file == BoxFile::Source ? files.source
                                                            : files.useDistribution;
    if (where.file == BoxFile::Node ? !draft : !target) return std::nullopt;
    const std::string line = d.lineRead(
        where, target ? (where.line < target->size() ? target->lines()[where.line] : std::string()) : draft->get(where.line));
    const std::optional<std::string> storedText =
        d.textOfLine() ? std::optional<std::string>(std::string(hm::TrimBlanks(line))) : FieldTextOf(line, where);
    const std::optional<std::string> text = typedFieldText(d, where, name, typed, storedText);
    if (!text) return std::nullopt;
    const std::string newLine = d.textOfLine() ? *text : WithBoxField(line, where, *text);
    // A field judged with the line it goes into (a routing coefficient by its method).
    std::vector<std::string> judgedLines = draft && !target ? draft->lines().lines() : std::vector<std::string>{};
    if (where.line < judgedLines.size()) judgedLines[where.line] = newLine;
    refuseOutsideDomain(where, name, *text, d.textOfLine(), judgedLines);
    if (!target) draft->setWhole(where.line, newLine);
    else if (where.line < target->size()) target->lines()[where.line] = newLine;
    return text;
}

}  // namespace

std::string EditorContext::boxFileName(BoxFile file) const {
    switch (file) {
        case BoxFile::Node: return std::filesystem::path(nodeFilePath).filename().string();
        case BoxFile::Catch: return "catch.txt";
        case BoxFile::Source: return "source.txt";
        case BoxFile::UseDistribution: return "usedistribution.txt";
    }
    return {};
}

bool EditorContext::boxRetyped(const QWidget* box) const {
    const auto* edit = qobject_cast<const QLineEdit*>(box);
    const auto was = declaredShown_.find(box);
    return edit && (was == declaredShown_.end() || was->second != edit->text());
}

double EditorContext::typedValue(const QLineEdit* box) const {
    static const BoxDeclaration plain{};
    const BoxDeclaration* d = declarations_.of(box);
    return typedNumber(d ? *d : plain, d ? d->captionOf(contentShownBy(box)) : fieldName(box), editText(box));
}

std::string EditorContext::contentShownBy(const QWidget* box) const {
    return shownControls_ ? shownControls_->contentKeyOf(box) : std::string();
}

std::optional<EditorContext::DeclaredField> EditorContext::declaredField(const QLineEdit* box,
                                                                         const std::string& line) const {
    const BoxDeclaration* d = declarations_.of(box);
    if (!d) return std::nullopt;
    const std::optional<BoxField> where = d->fieldFor(contentShownBy(box));
    if (!where) return std::nullopt;
    const std::optional<std::string> stored = FieldTextOf(line, *where);
    DeclaredField out{line, stored && !stored->empty() ? *stored : std::string("0"), std::nullopt};
    if (buildingAsShown_ || !controlEdited(box, boxRetyped(box))) return out;
    const std::optional<std::string> text = typedFieldText(*d, *where, d->caption, editText(box), stored);
    if (!text) return out;
    out.line = WithBoxField(line, *where, *text);
    out.text = *text;
    out.shown = d->isText ? std::optional<std::string>(*text)
                          : ShownNumberText(partText(*d, *text), d->unitFactor(), d->decimalsShown());
    return out;
}

void EditorContext::declareBox(BoxDeclaration declaration) { declarations_.add(std::move(declaration)); }

void EditorContext::declareCellColumn(CellColumnDeclaration declaration) {
    declarations_.addColumn(std::move(declaration));
}

void EditorContext::showDeclaredBoxes(QWidget& page, const BoxFileLines& files) {
    showDeclarations(declarations_.on(page), files);
    for (const CellColumnDeclaration* c : declarations_.columnsOn(page)) {
        const std::string content = contentShownBy(c->grid);
        for (int row = c->grid->fixedRows(); row < c->grid->rowCount(); ++row) {
            const std::optional<BoxDeclaration> cell = c->cell(row, content);
            const std::optional<std::string> shown = cell ? declaredText(*cell, content, files) : std::nullopt;
            if (!shown) continue;
            c->grid->setCellText(c->column, row, *shown);
            cellsShown_[{c->grid.data(), c->column, row}] = *shown;
        }
    }
}

void EditorContext::showDeclaredBoxes(const std::vector<QLineEdit*>& boxes, const BoxFileLines& files) {
    std::vector<const BoxDeclaration*> declared;
    for (const QLineEdit* box : boxes)
        if (const BoxDeclaration* d = declarations_.of(box)) declared.push_back(d);
    showDeclarations(declared, files);
}

void EditorContext::showDeclarations(const std::vector<const BoxDeclaration*>& declarations,
                                     const BoxFileLines& files) {
    for (const BoxDeclaration* d : declarations) {
        const std::optional<std::string> shown = declaredText(*d, contentShownBy(d->box), files);
        if (!shown) continue;
        d->box->setText(qs(*shown));
        declaredShown_[d->box.data()] = d->box->text();
    }
}

std::optional<std::string> EditorContext::declaredText(const BoxDeclaration& d, const std::string& content,
                                                       const BoxFileLines& files) {
    if (!d.names.empty() || (d.shows && !d.shows())) return std::nullopt;
    const std::optional<BoxField> where = d.fieldFor(content);
    const hm::TextLines* lines = where ? linesFor(where->file, nodeFileLines, files) : nullptr;
    if (!lines || where->line >= lines->size()) return std::nullopt;
    const std::string line = d.lineRead(*where, lines->lines()[where->line]);
    std::optional<std::string> text = d.textOfLine() ? std::optional<std::string>(std::string(hm::TrimBlanks(line)))
                                                     : FieldTextOf(line, *where);
    // An item a tagged line lacks reads as 0, as the engine reads it.
    if (!text && !d.isText && !where->tag.empty()) text = "0";
    // A tagged text item the line lacks shows empty; a text field the line lacks keeps
    // what the page put there (the name a set without one goes by).
    if (!text && d.textOfField && !where->tag.empty()) text = "";
    if (!text) return std::nullopt;
    // An empty field reads as 0, as the engine reads it.
    if (!d.isText && text->empty()) *text = "0";
    std::optional<std::string> shown =
        d.isText ? text : ShownNumberText(partText(d, *text), d.unitFactor(), d.decimalsShown());
    if (shown && d.offset)
        if (const std::optional<double> v = ReadNumberText(*text))
            shown = hm::formatPrintf("%.*f", std::max(d.decimalsShown(), 0), *v * d.unitFactor() + d.unitOffset());
    if (!shown) {
        // Each box's word once per opening of the node, however many pages show its field.
        // A box of a page of elements names the element beside its caption.
        const std::string message = "\"" + boxName(d, content, !d.contentName) + "\" holds '" + d.ownText(*text) + "' (" +
                                    lineName(*this, *where) + "): " + std::string(kNonNumeric);
        if (wordsNamed_.insert(message).second) hm::showMessage(message);
        shown = d.ownText(*text);
    }
    return shown;
}

void EditorContext::writeDeclaredBoxes(QWidget& page, ApplyDraft& draft, const BoxFileDrafts& files) {
    if (buildingAsShown_) return;
    catchRowsDeclared_ = files.catchRows != nullptr;
    std::vector<const QWidget*> written;
    for (const BoxDeclaration* d : declarations_.on(page)) {
        if (!d->names.empty() || (d->shows && !d->shows())) continue;
        if (d->writes && !d->writes()) {
            // A box the page's choices leave unwritten still holds no word.
            if (d->box->isEnabled() && controlEdited(d->box, boxRetyped(d->box)))
                refuseWord(*d, contentShownBy(d->box), editText(d->box));
            continue;
        }
        // The typing on show, and what was typed over each other content the box showed.
        std::map<std::string, std::string> typedOver;
        const std::string shownContent = contentShownBy(d->box);
        const auto was = declaredShown_.find(d->box.data());
        const bool unknownChanged = was == declaredShown_.end() || was->second != d->box->text();
        if (controlEdited(d->box, unknownChanged)) typedOver[shownContent] = editText(d->box);
        if (shownControls_ && d->fieldForContent)
            for (const auto& [key, values] : shownControls_->typedOverOthers(d->box))
                if (!values.isEmpty()) typedOver.emplace(key, bytes(values.front()));
        for (const auto& [content, typed] : typedOver) {
            const std::optional<BoxField> where = d->fieldFor(content);
            if (!where) {
                // A box the node's kind leaves unwritten still holds no word.
                if (content == shownContent && d->box->isEnabled()) refuseWord(*d, content, typed);
                continue;
            }
            const std::string name = boxName(*d, content, content == shownContent);
            const std::optional<std::string> text = writeTyped(*d, *where, name, typed, &draft, files);
            // The box on show shows the value written, at its decimals.
            if (text && content == shownContent && !d->isText)
                if (const std::optional<std::string> shown =
                        ShownNumberText(partText(*d, *text), d->unitFactor(), d->decimalsShown()))
                    draft.setEdit(d->box, d->offset ? typed : *shown);
        }
        written.push_back(d->box.data());
    }
    typedWritten_ = written;
    writeDeclaredChoicesOverOthers(page, draft);
    writeDeclaredCells(page, files, &draft);
}

void EditorContext::writeDeclaredCells(const QWidget& page, const BoxFileDrafts& files, ApplyDraft* draft) {
    if (buildingAsShown_) return;
    for (const CellColumnDeclaration* c : declarations_.columnsOn(page)) {
        const std::string content = contentShownBy(c->grid);
        for (int row = c->grid->fixedRows(); row < c->grid->rowCount(); ++row) {
            const std::string typed = c->grid->cellText(c->column, row);
            // A cell the fill gave no field's text to writes nothing.
            const auto was = cellsShown_.find({c->grid.data(), c->column, row});
            if (was == cellsShown_.end() || was->second == typed) continue;
            const std::optional<BoxDeclaration> cell = c->cell(row, content);
            if (!cell || (cell->shows && !cell->shows())) continue;
            writeTyped(*cell, cell->where, cell->shownCaption(), typed, draft, files);
        }
    }
}

bool EditorContext::declaredTypingOverOthers(const QWidget& page) const {
    if (!shownControls_) return false;
    for (const BoxDeclaration* d : declarations_.on(page))
        if (d->fieldForContent && !shownControls_->typedOverOthers(d->box).empty()) return true;
    for (const ChoiceDeclaration* c : declarations_.choicesOn(page))
        if (!shownControls_->typedOverOthers(c->control).empty()) return true;
    return false;
}

void EditorContext::declareChoice(ChoiceDeclaration declaration) { declarations_.addChoice(std::move(declaration)); }

std::map<std::string, QStringList> EditorContext::typedOverOthersOf(const QWidget* control) const {
    return shownControls_ ? shownControls_->typedOverOthers(control) : std::map<std::string, QStringList>{};
}

void EditorContext::writeDeclaredChoicesOverOthers(const QWidget& page, ApplyDraft& draft) {
    if (buildingAsShown_ || !shownControls_) return;
    for (const ChoiceDeclaration* c : declarations_.choicesOn(page)) {
        const std::map<std::string, QStringList> others = shownControls_->typedOverOthers(c->control);
        for (const auto& [content, values] : others) {
            const std::optional<BoxField> where = c->fieldFor(content);
            const std::optional<std::string> text =
                where && !values.isEmpty() ? c->textOf(content, values.front() == "1") : std::nullopt;
            if (!text) continue;
            const std::string line = draft.get(where->line);
            if (FieldTextOf(line, *where) == text) continue;
            draft.setWhole(where->line, c->writeInto ? c->writeInto(line, *where, *text) : WithBoxField(line, *where, *text));
        }
        if (!others.empty()) typedWritten_.push_back(c->control.data());
    }
}

void EditorContext::writeDeclaredTypingOverOthers(const QWidget& page, ApplyDraft& draft) {
    if (buildingAsShown_ || !shownControls_) return;
    for (const BoxDeclaration* d : declarations_.on(page)) {
        if (!d->fieldForContent || (d->shows && !d->shows())) continue;
        const std::map<std::string, QStringList> others = shownControls_->typedOverOthers(d->box);
        for (const auto& [content, values] : others) {
            // Only node-file fields: the page writes no other file.
            const std::optional<BoxField> where = d->fieldFor(content);
            if (!values.isEmpty() && where)
                writeTyped(*d, *where, boxName(*d, content, false), bytes(values.front()), &draft, {});
        }
        if (!others.empty()) typedWritten_.push_back(d->box.data());
    }
    writeDeclaredChoicesOverOthers(page, draft);
}

}  // namespace hm::fe

namespace hm::fe {

std::vector<EditorContext::TypingLeft> EditorContext::typingNotApplied() const {
    std::vector<TypingLeft> out;
    if (nodeLeft_ || nodeFilePath.empty()) return out;
    // The typing of `w` (a choice changed where `choice`), named `name` under the file its
    // field lies in (the node's where none is known), goes to the nearest page around it that
    // declares its apply.
    const auto add = [&](const QWidget* w, BoxFile file, const std::string& name, bool choice = false) {
        const std::pair<QPointer<QWidget>, QPointer<QAbstractButton>>* nearest = nullptr;
        for (const auto& a : applies_)
            if (a.first && a.second && (a.first == w || a.first->isAncestorOf(w)) &&
                (!nearest || nearest->first->isAncestorOf(a.first)))
                nearest = &a;
        if (!nearest) return;
        auto page = std::find_if(out.begin(), out.end(), [&](const TypingLeft& t) { return t.page == nearest->first; });
        if (page == out.end()) page = out.insert(out.end(), TypingLeft{nearest->first, nearest->second, {}, {}});
        std::vector<LeftControl>& names = choice ? page->choices : page->boxes;
        const LeftControl left{boxFileName(file), name};
        if (std::none_of(names.begin(), names.end(),
                         [&left](const LeftControl& n) { return n.file == left.file && n.name == left.name; }))
            names.push_back(left);
    };
    // The file a field lies in; the node's where none is known.
    const auto fileOf = [](const std::optional<BoxField>& where) { return where ? where->file : BoxFile::Node; };
    for (const BoxDeclaration& d : declarations_.all()) {
        if (!d.box || !d.names.empty() || (d.shows && !d.shows()) || (d.writes && !d.writes())) continue;
        const std::string shown = contentShownBy(d.box);
        if (controlEdited(d.box, boxRetyped(d.box))) add(d.box, fileOf(d.fieldFor(shown)), boxName(d, shown, true));
        if (shownControls_ && d.fieldForContent)
            for (const auto& [content, values] : shownControls_->typedOverOthers(d.box))
                if (!values.isEmpty()) add(d.box, fileOf(d.fieldFor(content)), boxName(d, content, false));
    }
    for (const CellColumnDeclaration& c : declarations_.allColumns()) {
        if (!c.grid) continue;
        const std::string content = contentShownBy(c.grid);
        for (int row = c.grid->fixedRows(); row < c.grid->rowCount(); ++row) {
            const auto was = cellsShown_.find({c.grid.data(), c.column, row});
            if (was == cellsShown_.end() || was->second == c.grid->cellText(c.column, row)) continue;
            if (const std::optional<BoxDeclaration> cell = c.cell(row, content))
                add(c.grid, cell->where.file, cell->shownCaption());
        }
    }
    // The radios, check boxes and combos the user changed from what the page showed, named
    // with their page; a control that picks the content a part shows is no choice to apply.
    if (!shownControls_) return out;
    const auto choiceFile = [this, &fileOf](const QWidget* control, const std::string& content) {
        const ChoiceDeclaration* declared = declarations_.choiceOf(control);
        return declared && declared->fieldFor ? fileOf(declared->fieldFor(content)) : BoxFile::Node;
    };
    for (const QWidget* control : shownControls_->choicesMade())
        if (!choosesContent(control) && !isMode(control))
            add(control, choiceFile(control, contentShownBy(control)), choiceName(*control), true);
    // The controls asked about write the node file (a month mask, the town's elements, the
    // supply order).
    for (const auto& [control, changed] : askedControls_)
        if (control)
            for (const std::string& entry : changed()) add(control, BoxFile::Node, choiceName(*control, entry), true);
    // A declared choice the user changed over another content than the one on show, which
    // the page's apply writes for that content.
    for (const ChoiceDeclaration& c : declarations_.allChoices()) {
        if (!c.control || !shownControls_->chosenByUser(c.control)) continue;
        for (const auto& [content, values] : shownControls_->typedOverOthers(c.control))
            if (!values.isEmpty()) add(c.control, choiceFile(c.control, content), choiceName(*c.control), true);
    }
    return out;
}

std::vector<std::string> EditorContext::TypingLeft::names() const {
    std::vector<std::string> out;
    for (const std::vector<LeftControl>* list : {&boxes, &choices})
        for (const LeftControl& c : *list) out.push_back(c.name);
    return out;
}

void EditorContext::declareMode(QWidget& control) { modes_.emplace_back(&control); }

bool EditorContext::isMode(const QWidget* control) const {
    return std::any_of(modes_.begin(), modes_.end(), [control](const QPointer<QWidget>& m) { return m == control; });
}

void EditorContext::declareAsked(QWidget& control, std::function<std::vector<std::string>()> changed) {
    askedControls_.emplace_back(&control, std::move(changed));
}

bool EditorContext::askedAbout(const QWidget* control) const {
    if (!control) return false;
    if (qobject_cast<const QCheckBox*>(control) || qobject_cast<const QRadioButton*>(control) ||
        qobject_cast<const QComboBox*>(control))
        return true;
    for (const auto& [asked, changed] : askedControls_)
        if (asked && (asked == control || asked->isAncestorOf(control))) return true;
    return std::any_of(declarations_.allColumns().begin(), declarations_.allColumns().end(),
                       [control](const CellColumnDeclaration& c) {
                           return c.grid && (c.grid.data() == control || c.grid->isAncestorOf(control));
                       });
}

void EditorContext::declareProxy(QWidget& control, QLineEdit& box) { proxies_.emplace_back(&control, &box); }

const QLineEdit* EditorContext::proxiedBox(const QWidget* control) const {
    for (const auto& [proxy, box] : proxies_)
        if (proxy && proxy == control) return box;
    return nullptr;
}

std::string EditorContext::choiceName(const QWidget& control, std::string name) const {
    if (const ChoiceDeclaration* declared = declarations_.choiceOf(&control); declared && name.empty())
        name = declared->caption;
    if (name.empty()) name = choiceCaption(&control);
    // The page, by the tool button that opened the panel holding the control.
    for (const QWidget* w = &control; w; w = w->parentWidget())
        if (const auto page = pageCaptions_.find(w); page != pageCaptions_.end())
            return name + "\" on page \"" + page->second;
    return name;
}

void EditorContext::forgetDeclaredCells(const QWidget& page) {
    for (const CellColumnDeclaration* c : declarations_.columnsOn(page))
        for (auto it = cellsShown_.begin(); it != cellsShown_.end();)
            it = std::get<0>(it->first) == c->grid.data() && std::get<1>(it->first) == c->column ? cellsShown_.erase(it)
                                                                                                   : std::next(it);
}

void EditorContext::cellsApplied(const QWidget& page) {
    for (const CellColumnDeclaration* c : declarations_.columnsOn(page))
        for (int row = c->grid->fixedRows(); row < c->grid->rowCount(); ++row)
            if (auto was = cellsShown_.find({c->grid.data(), c->column, row}); was != cellsShown_.end())
                was->second = c->grid->cellText(c->column, row);
}

}  // namespace hm::fe
