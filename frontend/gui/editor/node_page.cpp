/*
 * Builds the page for a node's common settings and moves them between its boxes and the open
 * node's lines. The constructor makes the controls, and declareBoxes() then ties each box to a
 * line and to a condition for when it counts as shown. fill() sets the tab and visibilities from
 * the node's kind before the context shows the declared boxes, and applyNodeInfo() sends the same
 * declarations back through a draft. The two tabs share two of the lines, so tab_ decides which
 * tab's boxes stand for them.
 */
#include "frontend/gui/editor/node_page.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <optional>

#include "frontend/gui/editor/editor_numbers.h"
#include "frontend/gui/editor/editor_context.h"
#include "frontend/core/evaporation_file.h"
#include "frontend/core/project.h"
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
    elevationEdit = edit("Eelevation", "20", QRect(70, 4, 60, 22));
    zoneLabel = label("Lzone", "Zone", QRect(150, 6, 40, 20));
    zoneEdit = edit("Ezone", "1", QRect(190, 4, 40, 22));

    fileTabs = new QTabWidget(this);
    fileTabs->setObjectName("PCrain");
    fileTabs->setGeometry(4, 30, 282, 122);
    rainTab = new QWidget;
    rainTab->setObjectName("TSrain");
    dataFileTab = new QWidget;
    dataFileTab->setObjectName("TSfilein");
    fileTabs->addTab(rainTab, "Rain and Energy file");
    fileTabs->addTab(dataFileTab, "Data File");

    // Returns a plain QWidget pointer, so callers that keep the control cast it back; the
    // static_cast holds because each one names the type created in the same expression.
    auto place = [](QWidget* parent, QWidget* w, const char* name, const QRect& at) {
        w->setParent(parent);
        w->setObjectName(name);
        w->setGeometry(at);
        return w;
    };
    place(rainTab, new QLabel("rainfall and energy file"), "Lrainfile", QRect(4, 4, 130, 18));
    rainFileEdit = static_cast<QLineEdit*>(place(rainTab, new QLineEdit, "Erainfile", QRect(136, 2, 136, 22)));
    place(rainTab, new QLabel("monthly evap file"), "Levapfile", QRect(4, 30, 130, 18));
    evapFileEdit = static_cast<QLineEdit*>(place(rainTab, new QLineEdit, "Eevapfile", QRect(136, 28, 136, 22)));
    rainFactorLabel =
        static_cast<QLabel*>(place(rainTab, new QLabel("rainfall factor"), "Lrfact", QRect(4, 56, 130, 18)));
    rainFactorEdit = static_cast<QLineEdit*>(place(rainTab, new QLineEdit("1"), "Erfact", QRect(136, 54, 60, 22)));
    helpButton = static_cast<QPushButton*>(place(rainTab, new QPushButton("?"), "BBhelp56", QRect(240, 54, 24, 22)));
    connectGuarded(helpButton, &QPushButton::clicked, this, [this] { editor_.ShowHelpTopic(56); });
    place(dataFileTab, new QLabel("Time series File Name"), "Lfilename", QRect(4, 4, 130, 18));
    dataFileEdit = static_cast<QLineEdit*>(place(dataFileTab, new QLineEdit, "Efilename", QRect(136, 2, 136, 22)));
    place(dataFileTab, new QLabel("Value multiplier"), "Lfilemult", QRect(4, 30, 130, 18));
    multiplierEdit =
        static_cast<QLineEdit*>(place(dataFileTab, new QLineEdit("1"), "Efilemult", QRect(136, 28, 60, 22)));
    // Without this filter the double-click that fills in the default rain file would never reach
    // eventFilter().
    rainFileEdit->installEventFilter(this);

    acceptButton = pageApply(button("BBacceptnodeinfo", "Accept changes", QRect(4, 158, 100, 28), [this] { applyNodeInfo(); }));
    deleteButton = button("BBdelete", "Delete Node", QRect(108, 158, 86, 28), [this] { deleteNode(); });
    changeNumberButton = button("BBnewno", "Change Node No", QRect(196, 158, 90, 28), [this] { changeNodeNumber(); });
    declareBoxes();
}

// The rainFile and rainFactor lines are each declared twice, once for a box on each tab. Their
// conditions exclude each other: with tab_ at DataFile the series name and multiplier count,
// otherwise the rain boxes may. The conditions are lambdas, so they read tab_ when they are called
// and not when the box is declared.
void NodePage::declareBoxes() {
    namespace hd = nf::head;
    // File names keep no blank among their first characters; a hidden box belongs to the
    // node opened before and writes nothing.
    const auto fileName = [](const std::string& typed) { return UnderscoreLeadingBlanks(typed, kUnderscoredPrefix); };
    const auto onTab = [this](NodeFileTab tab) { return [this, tab] { return tab_ == tab; }; };
    // Tests for "not DataFile" and not for Rain, so with NodeFileTab::None the rain and
    // evaporation names still count as shown although the tab widget is hidden.
    const auto rainTabShown = [this] { return tab_ != NodeFileTab::DataFile; };
    editor_.declareBox(nodeBox(elevationEdit, "Elevation", hd::elevation));
    // isHidden() tells whether this box itself was hidden. isVisible() would also be false
    // whenever the page or a tab around it is not on screen, and the box would then drop out.
    editor_.declareBox(nodeBox(zoneEdit, "Zone", hd::zone).wholeNumber().shownWhen([this] { return !zoneEdit->isHidden(); }));
    editor_.declareBox(nodeBox(rainFileEdit, "rainfall and energy file", hd::rainFile).text(fileName).shownWhen(rainTabShown));
    editor_.declareBox(nodeBox(evapFileEdit, "monthly evap file", hd::evapFile).text(fileName).shownWhen(rainTabShown));
    editor_.declareBox(nodeBox(rainFactorEdit, "rainfall factor", hd::rainFactor).shownWhen([this] {
        return tab_ == NodeFileTab::Rain && !rainFactorEdit->isHidden();
    }));
    editor_.declareBox(
        nodeBox(dataFileEdit, "Time series File Name", hd::rainFile).text(fileName).shownWhen(onTab(NodeFileTab::DataFile)));
    editor_.declareBox(
        nodeBox(multiplierEdit, "Value multiplier", hd::rainFactor).shownWhen(onTab(NodeFileTab::DataFile)));
}

// The order matters: the conditions given in declareBoxes() read tab_ and the hidden state of the
// zone and rain factor boxes, so both must be set for the new kind before showDeclaredBoxes()
// runs. Otherwise the boxes would be chosen by the node opened before.
void NodePage::fill(const NodeKindView& view) {
    tab_ = view.tab;
    fileTabs->setTabVisible(0, view.tab == NodeFileTab::Rain);
    fileTabs->setTabVisible(1, view.tab == NodeFileTab::DataFile);
    fileTabs->setVisible(view.tab != NodeFileTab::None);
    if (view.tab == NodeFileTab::Rain) fileTabs->setCurrentIndex(0);
    if (view.tab == NodeFileTab::DataFile) fileTabs->setCurrentIndex(1);
    rainFactorLabel->setVisible(view.rainFactor);
    rainFactorEdit->setVisible(view.rainFactor);
    zoneLabel->setVisible(view.zone);
    zoneEdit->setVisible(view.zone);
    // The boxes of what the kind shows are filled from the file; the others keep their texts.
    editor_.showDeclaredBoxes(*this);
}

// The evaporation check comes first and leaves by throwing ApplyRefused, so a refused name means
// no box is written to the draft and nothing is committed.
void NodePage::applyNodeInfo() {
    editor_.runApply(*this, [this] {
        ApplyDraft draft(editor_.nodeFileLines);
        // A station file typed as the monthly evaporation file is refused as the add-node box
        // refuses it; the name stored, left as it stands, is not judged here.
        const std::string evap = UnderscoreLeadingBlanks(editText(evapFileEdit), kUnderscoredPrefix);
        // The typed name is compared in its underscored form, the form in which declareBoxes() has
        // it written. Typing "my evap.txt" over a stored "my_evap.txt" therefore counts as
        // unchanged and skips the check.
        if (tab_ != NodeFileTab::DataFile && evap != editor_.nodeFileLines.at(nf::head::evapFile))
            if (const std::optional<std::string> refused = StationFileAsEvaporation(
                    editor_.projectFolder(), editor_.project().folders().rain, editText(evapFileEdit)))
                throw ApplyRefused(*refused);
        editor_.writeDeclaredBoxes(*this, draft);
        editor_.commit(draft);
    });
}

// Replaces whatever the box holds, but does nothing while the layout is locked. Only the box is
// set here; writing the name is left to applyNodeInfo().
void NodePage::fillDefaultRainFile() {
    if (editor_.layoutLocked()) return;
    rainFileEdit->setText(qs(editor_.defaultRainFile()));
}

// Qt calls this directly and not through connectGuarded(), so the handler is wrapped in
// runGuarded() here. Returning true ends the double-click, which keeps the line edit from
// selecting a word in the name just filled in.
bool NodePage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == rainFileEdit && event->type() == QEvent::MouseButtonDblClick) {
        runGuarded([this] { fillDefaultRainFile(); });
        return true;
    }
    return EditorPage::eventFilter(watched, event);
}

// The panels are hidden before the lock is tested, so a refusal also hides the editor window and
// then shows the message. changeNodeNumber() tests the lock first and leaves the page open when it
// refuses.
void NodePage::deleteNode() {
    editor_.HideAllPanels();
    if (editor_.layoutLocked()) {
        editor_.hideWindow();
        hm::showMessage("Can't Delete Node as Layout is Locked");
        return;
    }
    editor_.handToLayoutBox(DeleteBoxRequest::Mode::Delete);
}

// Uses the same layout box as deleteNode(), told apart by the request's mode. The panels are
// hidden only once the lock test has passed.
void NodePage::changeNodeNumber() {
    if (editor_.layoutLocked()) {
        hm::showMessage("Can't Change Node No as Layout is Locked - untick \"Lock the Layout\" to change it");
        return;
    }
    editor_.HideAllPanels();
    editor_.handToLayoutBox(DeleteBoxRequest::Mode::ChangeNumber);
}

}  // namespace hm::fe
