#include "frontend/gui/editor/node_page.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "frontend/gui/editor/editor_numbers.h"
#include "frontend/gui/editor/editor_context.h"
#include "frontend/core/qt_text.h"
#include "platform/core/messages.h"
#include "platform/core/node_layout.h"
#include "platform/qt/handler_guard.h"

namespace nf = hm::nodefile;

namespace hm::fe {

namespace {

// File names: blanks among the first 15 characters become "_".
constexpr std::size_t kUnderscoredPrefix = 15;

}  // namespace

NodePage::NodePage(EditorContext& editor) : EditorPage(editor, "Pbase", 290, 196) {
    setFrameShape(QFrame::NoFrame);
    label("Lelevation", "Elevation", QRect(8, 6, 60, 20));
    Eelevation = edit("Eelevation", "20", QRect(70, 4, 60, 22));
    Lzone = label("Lzone", "Zone", QRect(150, 6, 40, 20));
    Ezone = edit("Ezone", "1", QRect(190, 4, 40, 22));

    PCrain = new QTabWidget(this);
    PCrain->setObjectName("PCrain");
    PCrain->setGeometry(4, 30, 282, 122);
    TSrain = new QWidget;
    TSrain->setObjectName("TSrain");
    TSfilein = new QWidget;
    TSfilein->setObjectName("TSfilein");
    PCrain->addTab(TSrain, "Rain and Energy file");
    PCrain->addTab(TSfilein, "Data File");

    auto place = [](QWidget* parent, QWidget* w, const char* name, const QRect& at) {
        w->setParent(parent);
        w->setObjectName(name);
        w->setGeometry(at);
        return w;
    };
    place(TSrain, new QLabel("rainfall and energy file"), "Lrainfile", QRect(4, 4, 130, 18));
    Erainfile = static_cast<QLineEdit*>(place(TSrain, new QLineEdit, "Erainfile", QRect(136, 2, 136, 22)));
    place(TSrain, new QLabel("monthly evap file"), "Levapfile", QRect(4, 30, 130, 18));
    Eevapfile = static_cast<QLineEdit*>(place(TSrain, new QLineEdit, "Eevapfile", QRect(136, 28, 136, 22)));
    Lrfact = static_cast<QLabel*>(place(TSrain, new QLabel("rainfall factor"), "Lrfact", QRect(4, 56, 130, 18)));
    Erfact = static_cast<QLineEdit*>(place(TSrain, new QLineEdit("1"), "Erfact", QRect(136, 54, 60, 22)));
    BBhelp56 = static_cast<QPushButton*>(place(TSrain, new QPushButton("?"), "BBhelp56", QRect(240, 54, 24, 22)));
    connectGuarded(BBhelp56, &QPushButton::clicked, this, [this] { editor_.ShowHelpTopic(56); });
    place(TSfilein, new QLabel("Time series File Name"), "Lfilename", QRect(4, 4, 130, 18));
    Efilename = static_cast<QLineEdit*>(place(TSfilein, new QLineEdit, "Efilename", QRect(136, 2, 136, 22)));
    place(TSfilein, new QLabel("Value multiplier"), "Lfilemult", QRect(4, 30, 130, 18));
    Efilemult = static_cast<QLineEdit*>(place(TSfilein, new QLineEdit("1"), "Efilemult", QRect(136, 28, 60, 22)));
    Erainfile->installEventFilter(this);

    BBacceptnodeinfo = button("BBacceptnodeinfo", "Accept changes", QRect(4, 158, 100, 28),
                              [this] { BBacceptnodeinfoClick(); });
    BBdelete = button("BBdelete", "Delete Node", QRect(108, 158, 86, 28), [this] { BBdeleteClick(); });
    BBnewno = button("BBnewno", "Change Node No", QRect(196, 158, 90, 28), [this] { BBnewnoClick(); });
}

void NodePage::fill(const NodeKindView& view) {
    const hm::TextLines& lines = editor_.nodeFileLines;
    auto line = [&lines](std::size_t i) { return qs(lines.at(i)); };
    Eelevation->setText(line(nf::head::elevation));
    Erainfile->setText(line(nf::head::rainFile));
    Eevapfile->setText(line(nf::head::evapFile));
    tab_ = view.tab;
    PCrain->setTabVisible(0, view.tab == NodeFileTab::Rain);
    PCrain->setTabVisible(1, view.tab == NodeFileTab::DataFile);
    PCrain->setVisible(view.tab != NodeFileTab::None);
    if (view.tab == NodeFileTab::Rain) PCrain->setCurrentIndex(0);
    if (view.tab == NodeFileTab::DataFile) {
        PCrain->setCurrentIndex(1);
        Efilename->setText(line(nf::head::rainFile));
        Efilemult->setText(line(nf::head::rainFactor));
    }
    if (view.rainFactor && view.tab == NodeFileTab::Rain) Erfact->setText(line(nf::head::rainFactor));
    if (view.zone) Ezone->setText(line(nf::head::zone));
    Lrfact->setVisible(view.rainFactor);
    Erfact->setVisible(view.rainFactor);
    Lzone->setVisible(view.zone);
    Ezone->setVisible(view.zone);
}

void NodePage::BBacceptnodeinfoClick() {
    editor_.runApply([this] {
        ApplyDraft draft(editor_.nodeFileLines);
        std::string elevation = FormatDecimals(fieldNumberText(Eelevation), 1);
        draft.setEdit(Eelevation, elevation);
        draft.set(nf::head::elevation, elevation);
        // A hidden zone or factor belongs to the node opened before; it is not written.
        if (!Ezone->isHidden()) {
            std::string zone = FormatDecimals(fieldNumberText(Ezone), 0);
            draft.setEdit(Ezone, zone);
            draft.set(nf::head::zone, zone);
        }
        if (tab_ == NodeFileTab::DataFile) {
            std::string name = UnderscoreLeadingBlanks(editText(Efilename), kUnderscoredPrefix);
            draft.setEdit(Efilename, name);
            draft.set(nf::head::rainFile, name);
            std::string multiplier = FormatDecimals(fieldNumberText(Efilemult), 3);
            draft.setEdit(Efilemult, multiplier);
            draft.set(nf::head::rainFactor, multiplier);
        } else {
            std::string rain = UnderscoreLeadingBlanks(editText(Erainfile), kUnderscoredPrefix);
            draft.setEdit(Erainfile, rain);
            draft.set(nf::head::rainFile, rain);
            std::string evap = UnderscoreLeadingBlanks(editText(Eevapfile), kUnderscoredPrefix);
            draft.setEdit(Eevapfile, evap);
            draft.set(nf::head::evapFile, evap);
            if (!Erfact->isHidden()) {
                std::string factor = FormatDecimals(fieldNumberText(Erfact), 4);
                draft.setEdit(Erfact, factor);
                draft.set(nf::head::rainFactor, factor);
            }
        }
        editor_.commit(draft);
    });
}

void NodePage::ErainfileDblClick() {
    if (editor_.layoutLocked()) return;
    Erainfile->setText(qs(editor_.defaultRainFile()));
}

bool NodePage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Erainfile && event->type() == QEvent::MouseButtonDblClick) {
        runGuarded([this] { ErainfileDblClick(); });
        return true;
    }
    return EditorPage::eventFilter(watched, event);
}

void NodePage::BBdeleteClick() {
    editor_.HideAllPanels();
    if (editor_.layoutLocked()) {
        editor_.hideWindow();
        hm::showMessage("Can't Delete Node as Layout is Locked");
        return;
    }
    editor_.handToLayoutBox(DeleteBoxRequest::Mode::Delete);
}

void NodePage::BBnewnoClick() {
    if (editor_.layoutLocked()) return;
    editor_.HideAllPanels();
    editor_.handToLayoutBox(DeleteBoxRequest::Mode::ChangeNumber);
}

}  // namespace hm::fe
