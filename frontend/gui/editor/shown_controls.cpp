#include "frontend/gui/editor/shown_controls.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableWidget>

namespace hm::fe {

namespace {

// The state of a control a page reads, or nothing for one it does not (labels, frames,
// the line edits inside spin and list boxes).
std::optional<QStringList> stateOf(const QWidget* w) {
    if (const auto* e = qobject_cast<const QLineEdit*>(w)) {
        const QWidget* parent = e->parentWidget();
        if (qobject_cast<const QAbstractSpinBox*>(parent) || qobject_cast<const QComboBox*>(parent))
            return std::nullopt;
        return QStringList{e->text()};
    }
    if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->isCheckable() ? std::optional<QStringList>(QStringList{b->isChecked() ? "1" : "0"}) : std::nullopt;
    if (const auto* c = qobject_cast<const QComboBox*>(w))
        return QStringList{QString::number(c->currentIndex()), c->currentText()};
    if (const auto* s = qobject_cast<const QSpinBox*>(w)) return QStringList{QString::number(s->value())};
    if (const auto* d = qobject_cast<const QDoubleSpinBox*>(w)) return QStringList{QString::number(d->value(), 'g', 17)};
    if (const auto* t = qobject_cast<const QTableWidget*>(w)) {
        QStringList cells{QString::number(t->rowCount()), QString::number(t->columnCount())};
        for (int r = 0; r < t->rowCount(); ++r)
            for (int c = 0; c < t->columnCount(); ++c) {
                const QTableWidgetItem* item = t->item(r, c);
                cells << (item ? item->text() : QString()) << QString::number(item ? item->checkState() : 0);
            }
        return cells;
    }
    return std::nullopt;
}

}  // namespace

ShownControls::States ShownControls::current() const {
    States out;
    if (!host_) return out;
    for (const QWidget* w : host_->findChildren<const QWidget*>())
        if (std::optional<QStringList> s = stateOf(w)) out.emplace(w, std::move(*s));
    return out;
}

std::optional<ShownControls::States> ShownControls::shown() const {
    if (!known_) return std::nullopt;
    return shown_;
}

void ShownControls::panelOpened(QWidget* panel, bool inHandler) {
    if (!inHandler) {
        known_ = false;
        return;
    }
    opened_.emplace_back(panel);
}

void ShownControls::allShown(bool inHandler) {
    shown_ = current();
    known_ = true;
    allOpened_ = allOpened_ || inHandler;
}

void ShownControls::handlerStarting() {
    opened_.clear();
    allOpened_ = false;
    before_ = current();
}

void ShownControls::handlerEnded() {
    const States now = current();
    auto onOpenedPage = [this](const QWidget* w) {
        for (const QPointer<QWidget>& page : opened_)
            if (page && (w == page || page->isAncestorOf(w))) return true;
        return false;
    };
    if (allOpened_ || (!known_ && !opened_.empty())) {
        shown_ = now;
        known_ = true;
    } else if (known_) {
        // An opener fills its page, and may fill controls of other pages as it goes.
        for (const auto& [w, state] : now) {
            const auto seen = shown_.find(w);
            const auto was = before_.find(w);
            const bool filled = !opened_.empty() && (was == before_.end() || was->second != state);
            if (seen == shown_.end()) shown_.emplace(w, state);
            else if (filled || onOpenedPage(w)) seen->second = state;
        }
    }
    opened_.clear();
    allOpened_ = false;
    before_.clear();
}

}  // namespace hm::fe
