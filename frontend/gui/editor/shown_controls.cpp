#include "frontend/gui/editor/shown_controls.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QSignalBlocker>
#include <QTableWidget>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "frontend/core/number_text.h"
#include "frontend/core/qt_text.h"

namespace hm::fe {

namespace {

// The kinds of control a page reads, by class. A class's kind follows from what it derives
// from, so it is found once per class (stateOf runs over every widget of the editor at the
// start and end of every handler).
enum class ControlClass { None, LineEdit, Button, Combo, Spin, DoubleSpin, Table };

ControlClass classOf(const QMetaObject* meta) {
    if (meta->inherits(&QLineEdit::staticMetaObject)) return ControlClass::LineEdit;
    if (meta->inherits(&QAbstractButton::staticMetaObject)) return ControlClass::Button;
    if (meta->inherits(&QComboBox::staticMetaObject)) return ControlClass::Combo;
    if (meta->inherits(&QSpinBox::staticMetaObject)) return ControlClass::Spin;
    if (meta->inherits(&QDoubleSpinBox::staticMetaObject)) return ControlClass::DoubleSpin;
    if (meta->inherits(&QTableWidget::staticMetaObject)) return ControlClass::Table;
    return ControlClass::None;
}

// What a class is to the pages: its kind of control, whether it holds a line edit of its
// own (a list or spin box), and whether the user makes a choice on it (a tick or radio box,
// a list box).
struct ClassTraits {
    ControlClass control = ControlClass::None;
    bool holdsEdit = false;
    bool choice = false;
};

const ClassTraits& traitsOf(const QWidget* w) {
    // The editor lives on the application's thread: the cache needs no lock.
    static std::unordered_map<const QMetaObject*, ClassTraits> known;
    const QMetaObject* meta = w->metaObject();
    if (const auto it = known.find(meta); it != known.end()) return it->second;
    ClassTraits t;
    t.control = classOf(meta);
    t.holdsEdit = t.control == ControlClass::Combo || meta->inherits(&QAbstractSpinBox::staticMetaObject);
    t.choice = t.control == ControlClass::Combo || meta->inherits(&QCheckBox::staticMetaObject) ||
               meta->inherits(&QRadioButton::staticMetaObject);
    return known.emplace(meta, t).first->second;
}

ControlClass controlClassOf(const QWidget* w) { return traitsOf(w).control; }

// The state of a control a page reads, or nothing for one it does not (labels, frames,
// the line edits inside spin and list boxes).
std::optional<QStringList> stateOf(const QWidget* w) {
    switch (controlClassOf(w)) {
    case ControlClass::None:
        return std::nullopt;
    case ControlClass::LineEdit: {
        const auto* e = static_cast<const QLineEdit*>(w);
        const QWidget* parent = e->parentWidget();
        if (parent && traitsOf(parent).holdsEdit) return std::nullopt;
        return QStringList{e->text()};
    }
    case ControlClass::Button: {
        const auto* b = static_cast<const QAbstractButton*>(w);
        return b->isCheckable() ? std::optional<QStringList>(QStringList{b->isChecked() ? "1" : "0"}) : std::nullopt;
    }
    case ControlClass::Combo: {
        const auto* c = static_cast<const QComboBox*>(w);
        return QStringList{QString::number(c->currentIndex()), c->currentText()};
    }
    case ControlClass::Spin:
        return QStringList{QString::number(static_cast<const QSpinBox*>(w)->value())};
    case ControlClass::DoubleSpin:
        return QStringList{QString::number(static_cast<const QDoubleSpinBox*>(w)->value(), 'g', 17)};
    case ControlClass::Table: {
        const auto* t = static_cast<const QTableWidget*>(w);
        QStringList cells{QString::number(t->rowCount()), QString::number(t->columnCount())};
        for (int r = 0; r < t->rowCount(); ++r)
            for (int c = 0; c < t->columnCount(); ++c) {
                const QTableWidgetItem* item = t->item(r, c);
                cells << (item ? item->text() : QString()) << QString::number(item ? item->checkState() : 0);
            }
        return cells;
    }
    }
    return std::nullopt;
}

// Every widget below `parent` (as findChildren finds them, through any object between),
// each with the state stateOf gives, into `out`; with `visible`, the widgets shown as well.
void collectStates(const QObject* parent, ShownControls::States& out, std::vector<const QWidget*>* visible = nullptr) {
    for (const QObject* child : parent->children()) {
        if (child->isWidgetType()) {
            const auto* w = static_cast<const QWidget*>(child);
            if (std::optional<QStringList> s = stateOf(w)) out.emplace(w, ShownControls::State{w, std::move(*s)});
            if (visible && w->isVisible()) visible->push_back(w);
        }
        collectStates(child, out, visible);
    }
}

// Gives a control the state `values` (as stateOf gives it), signals blocked. A checkable
// button is only ticked here; `untick` clears it (after the ticks, so that a choice of
// radio buttons moves first).
void setState(QWidget* w, const QStringList& values, bool untick) {
    const QSignalBlocker quiet(w);
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        const int cursor = e->cursorPosition();
        e->setText(values.value(0));
        e->setCursorPosition(std::min(cursor, static_cast<int>(e->text().size())));
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        const bool ticked = values.value(0) == "1";
        if (ticked == untick) return;
        // A choice shown with none of its buttons ticked: the ticked one is cleared with the
        // choice open for the moment, since a choice keeps one of its buttons ticked.
        const bool exclusive = b->autoExclusive();
        if (!ticked) b->setAutoExclusive(false);
        b->setChecked(ticked);
        b->setAutoExclusive(exclusive);
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        c->setCurrentIndex(values.value(0).toInt());
        if (c->isEditable() && c->currentText() != values.value(1)) c->setEditText(values.value(1));
    } else if (auto* sb = qobject_cast<QSpinBox*>(w)) {
        sb->setValue(values.value(0).toInt());
    } else if (auto* d = qobject_cast<QDoubleSpinBox*>(w)) {
        d->setValue(values.value(0).toDouble());
    } else if (auto* t = qobject_cast<QTableWidget*>(w)) {
        if (t->rowCount() != values.value(0).toInt() || t->columnCount() != values.value(1).toInt()) return;
        qsizetype k = 2;
        for (int r = 0; r < t->rowCount(); ++r)
            for (int col = 0; col < t->columnCount(); ++col, k += 2) {
                QTableWidgetItem* item = t->item(r, col);
                if (!item) continue;
                if (item->text() != values.value(k)) item->setText(values.value(k));
                const auto check = static_cast<Qt::CheckState>(values.value(k + 1).toInt());
                if (item->checkState() != check) item->setCheckState(check);
            }
    }
}

// A number text other than `text`: a number moved away from its value (by more than any
// page's rounding hides), an empty field 1, a text that is no number the same with "1" after it.
QString otherNumber(const QString& text, int attempt) {
    // An empty field, or one showing a word (stored where a number belongs), takes a number.
    const std::optional<double> x = ReadNumberText(bytes(text));
    if (text.trimmed().isEmpty() || !x) return QString::number(attempt + 1);
    // Far from the value first; then nearer, for a page that refuses values out of its range
    // (a fraction above 1): half of it, one more or less, a last shown decimal more.
    const qsizetype point = text.indexOf('.');
    const double step = point < 0 ? 1.0 : std::pow(10.0, -static_cast<double>(text.trimmed().size() - point - 1));
    // Last, a value far larger, for a field written in a unit so much larger than the one
    // shown that a step of 1 rounds away.
    const double moves[] = {*x + 1.0 + std::fabs(*x), *x != 0.0 ? *x / 2.0 : 1.0, *x + 1.0, *x - 1.0, *x + step,
                            *x + 1.0e6};
    return QString::number(moves[std::clamp(attempt, 0, 5)], 'g', 15);
}

// Gives a control the state `values`, signals blocked.
void setState(QWidget* w, const QStringList& values) {
    setState(w, values, false);
    setState(w, values, true);
}

}  // namespace

std::optional<QStringList> otherState(const QWidget* w, const QStringList& values, int attempt) {
    QStringList out = values;
    if (out.isEmpty()) return std::nullopt;
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QSpinBox*>(w) ||
        qobject_cast<const QDoubleSpinBox*>(w)) {
        out[0] = otherNumber(out[0], attempt);
        if (const auto* sb = qobject_cast<const QSpinBox*>(w); sb && out[0].toInt() > sb->maximum())
            out[0] = QString::number(values[0].toInt() - 1);
        return out;
    }
    if (qobject_cast<const QAbstractButton*>(w)) {
        if (attempt > 0) return std::nullopt;
        out[0] = out[0] == "1" ? "0" : "1";
        return out;
    }
    if (const auto* c = qobject_cast<const QComboBox*>(w)) {
        if (c->count() < 2 || attempt >= c->count() - 1) return std::nullopt;
        const int index = (values[0].toInt() + 1 + attempt) % c->count();
        out[0] = QString::number(index);
        out[1] = c->itemText(index);
        return out;
    }
    if (qobject_cast<const QTableWidget*>(w)) {
        // Every cell's text: rows and columns, then text and tick of each cell.
        for (qsizetype k = 2; k < out.size(); k += 2) out[k] = otherNumber(out[k], attempt);
        return out;
    }
    return std::nullopt;
}

bool ShownControls::setStates(const States& states) const {
    const States now = current();
    auto differs = [&now](const QWidget* w, const State& s) {
        const auto n = now.find(w);
        return s.widget && n != now.end() && !(n->second == s);
    };
    for (bool untick : {false, true})
        for (const auto& [w, s] : states)
            if (differs(w, s)) setState(const_cast<QWidget*>(w), s.values, untick);
    const States after = current();
    for (const auto& [w, s] : states) {
        const auto a = after.find(w);
        if (s.widget && a != after.end() && !(a->second == s)) return false;
    }
    return true;
}

void ShownControls::watchChoices() {
    if (!host_) return;
    // Marked on the control itself: a control made later at the address of one deleted is
    // watched anew.
    static const char* const kWatched = "choiceWatched";
    for (QWidget* w : host_->findChildren<QWidget*>()) {
        if (!traitsOf(w).choice || w->property(kWatched).toBool()) continue;
        auto* combo = qobject_cast<QComboBox*>(w);
        w->setProperty(kWatched, true);
        // Only the user's click or pick signals these; a page setting the control does not.
        const auto made = [this, control = QPointer<const QWidget>(w)] {
            if (control) chosen_.insert_or_assign(control.data(), control);
        };
        if (combo)
            QObject::connect(combo, &QComboBox::activated, &watching_, made);
        else
            QObject::connect(static_cast<QAbstractButton*>(w), &QAbstractButton::clicked, &watching_, made);
    }
}

std::vector<const QWidget*> ShownControls::choicesMade() const {
    std::vector<const QWidget*> out;
    if (!known_ || !host_ || chosen_.empty()) return out;
    // In the order the pages hold their controls, so that a question names them alike each time.
    for (const QWidget* w : host_->findChildren<const QWidget*>())
        if (chosenByUser(w) && changedSinceShown(w).value_or(false)) out.push_back(w);
    return out;
}

bool ShownControls::chosenByUser(const QWidget* control) const {
    const auto it = chosen_.find(control);
    return it != chosen_.end() && it->second.data() == control;
}

ShownControls::States ShownControls::current() const {
    States out;
    if (!host_) return out;
    collectStates(host_, out);
    return out;
}

std::optional<ShownControls::States> ShownControls::shown() const {
    if (!known_) return std::nullopt;
    return shown_;
}

std::optional<bool> ShownControls::changedSinceShown(const QWidget* control) const {
    if (!known_) return std::nullopt;
    const auto was = shown_.find(control);
    if (was == shown_.end()) return std::nullopt;
    const std::optional<QStringList> now = stateOf(control);
    return !now || was->second.widget.data() != control || was->second.values != *now;
}

void ShownControls::panelOpened(QWidget* panel, bool inHandler) {
    if (!inHandler) {
        known_ = false;
        return;
    }
    opened_.emplace_back(panel);
    switchedTo_.emplace_back(panel);
}

void ShownControls::contentShown(QWidget* part, std::string key, bool inHandler) {
    keys_[part] = std::move(key);
    if (inHandler) switchedTo_.emplace_back(part);
}

void ShownControls::selectsContent(const QWidget* control) { selectors_.insert(control); }

void ShownControls::forgetTyped(const QWidget* page) {
    for (auto it = typed_.begin(); it != typed_.end();)
        it = page && (it->first == page || page->isAncestorOf(it->first)) ? typed_.erase(it) : std::next(it);
}

std::map<std::string, QStringList> ShownControls::typedOverOthers(const QWidget* control) const {
    std::map<std::string, QStringList> out;
    const auto kept = typed_.find(control);
    if (kept == typed_.end()) return out;
    const Content now = contentOf(control, keys_);
    for (const auto& [content, state] : kept->second)
        if (content != now && state.widget.data() == control) out.emplace(content.second, state.values);
    return out;
}

std::string ShownControls::contentKeyOf(const QWidget* control) const { return contentOf(control, keys_).second; }

void ShownControls::typedSaved(const QWidget* control) { typed_.erase(control); }

ShownControls::Content ShownControls::contentOf(const QWidget* w, const std::map<const QWidget*, std::string>& keys) {
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (const auto it = keys.find(p); it != keys.end()) return {p, it->second};
    return {nullptr, std::string()};
}

void ShownControls::panelRefilled(QWidget* panel, bool inHandler) {
    if (inHandler) {
        opened_.emplace_back(panel);
        return;
    }
    // Outside a handler (a test calling a refill itself) the panel counts as filled whole.
    if (known_) showPage(panel, current());
}

void ShownControls::allShown(bool inHandler) {
    shown_ = current();
    typed_.clear();
    chosen_.clear();
    watchChoices();
    known_ = true;
    allOpened_ = allOpened_ || inHandler;
}

void ShownControls::showPage(const QWidget* page, const States& now) {
    // Nothing known yet: what stands after the save is all there is to compare with.
    if (!known_) {
        shown_ = now;
        known_ = true;
        return;
    }
    for (const auto& [w, state] : now)
        if (page && (w == page || page->isAncestorOf(w))) shown_.insert_or_assign(w, state);
}

void ShownControls::applied(QWidget* page, bool inHandler) {
    if (inHandler) {
        applied_.emplace_back(page);
        return;
    }
    showPage(page, current());
}

void ShownControls::handlerStarting() {
    opened_.clear();
    switchedTo_.clear();
    allOpened_ = false;
    applied_.clear();
    // One walk of the widgets finds their states and which of them are shown.
    before_.clear();
    shownBefore_.clear();
    if (host_) collectStates(host_, before_, &shownBefore_);
    keysBefore_ = keys_;
    std::sort(shownBefore_.begin(), shownBefore_.end());
}

void ShownControls::handlerEnded() {
    const States now = current();
    // A panel refilled that was hidden as the handler started is switched to.
    for (const QPointer<QWidget>& page : opened_)
        if (page && !std::binary_search(shownBefore_.begin(), shownBefore_.end(), page.data()))
            switchedTo_.push_back(page);
    if (allOpened_ || (!known_ && !opened_.empty())) {
        shown_ = now;
        known_ = true;
        typed_.clear();
    } else if (known_) {
        // An opener or a refill fills its page, and may fill controls of other pages as it
        // goes: what it filled counts as shown. A control it left as it was keeps what it
        // showed, typed text included.
        // The content a control shows moves only where a part's key changed in the handler.
        const bool keysMoved = keysBefore_ != keys_;
        for (const auto& [w, state] : now) {
            const auto seen = shown_.find(w);
            const auto was = before_.find(w);
            const bool moved = keysMoved && contentOf(w, keysBefore_) != contentOf(w, keys_);
            const bool filled = (!opened_.empty() && (was == before_.end() || was->second != state)) || moved;
            if (seen == shown_.end() || !seen->second.widget) {
                shown_.insert_or_assign(w, state);
                continue;
            }
            if (!filled) continue;
            // What the user typed over the content shown before is kept for it, and shown
            // again over the same content, on a page switched to or a part showing other
            // content; a page applied in the handler counts as shown as it stands.
            const bool typed = was != before_.end() && !(was->second == seen->second);
            const bool keeps = (moved || onSwitchedPage(w)) && !onPage(w, applied_);
            seen->second = state;
            // A control that chooses what is shown (a panel set) is no typing over it.
            if (!keeps || selectors_.contains(w)) continue;
            const Content from = contentOf(w, keysBefore_), to = contentOf(w, keys_);
            std::map<Content, State>& kept = typed_[w];
            if (typed) kept.insert_or_assign(from, was->second);
            if (const auto back = kept.find(to); back != kept.end()) {
                if (back->second.widget.data() == w) setState(const_cast<QWidget*>(w), back->second.values);
                kept.erase(back);
            }
        }
    }
    // A page applied: what was typed over what it shows is saved.
    for (const QPointer<QWidget>& page : applied_) {
        showPage(page, now);
        for (auto& [w, kept] : typed_)
            if (page && (w == page || page->isAncestorOf(w))) kept.erase(contentOf(w, keys_));
    }
    // A control the handler made is watched from now on.
    watchChoices();
    opened_.clear();
    switchedTo_.clear();
    allOpened_ = false;
    applied_.clear();
    before_.clear();
    keysBefore_.clear();
    shownBefore_.clear();
}

bool ShownControls::onPage(const QWidget* w, const std::vector<QPointer<QWidget>>& pages) {
    for (const QPointer<QWidget>& page : pages)
        if (page && (w == page || page->isAncestorOf(w))) return true;
    return false;
}

bool ShownControls::onSwitchedPage(const QWidget* w) const { return onPage(w, switchedTo_); }

}  // namespace hm::fe
