/*
 * Builds the window around one open node file and ties its pages, tool bar and size together. The
 * constructor makes the scrolled host, the tool bar, the raw line list and the pages, then hides
 * the tool bar's actions until a node is opened. Opening a node loads its lines, derives from them
 * the buttons to show, fills the node page and returns the window to its home size. A tool button
 * finds its opener by name when clicked. Size changes for pages and home set designSize_ and then
 * pass through fitToContent, which also measures what is visible on the host.
 */
#include "frontend/gui/editor/node_editor.h"

#include <QCoreApplication>
#include <QAbstractButton>
#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

#include <memory>


#include "frontend/gui/editor/calibration_page.h"
#include "frontend/gui/editor/cost_page.h"
#include "frontend/gui/editor/distribution_editor.h"
#include "frontend/gui/editor/distribution_view.h"
#include "frontend/gui/editor/diversion_page.h"
#include "frontend/gui/editor/editor_numbers.h"
#include "frontend/gui/editor/editor_page.h"
#include "frontend/gui/editor/monthly_value_panel.h"
#include "frontend/gui/editor/node_page.h"
#include "frontend/gui/editor/power_page.h"
#include "frontend/gui/editor/numeric_key_check.h"
#include "frontend/gui/editor/runoff_model_page.h"
#include "frontend/gui/editor/salinity_page.h"
#include "frontend/core/display_units.h"
#include "frontend/core/node_types.h"
#include "frontend/core/project.h"
#include "frontend/core/qt_text.h"
#include "frontend/gui/main/screen_fit.h"
#include "frontend/gui/main/text_fit.h"
#include "platform/core/messages.h"
#include "platform/core/node_layout.h"
#include "platform/core/numbers.h"
#include "platform/qt/handler_guard.h"

namespace nf = hm::nodefile;

namespace hm::fe {

// The host comes before the tool bar and the line list because both are created as its children.
// The initial sizing comes last, since fitToContent reads the tool bar, the host's children and
// the scroll area.
NodeEditor::NodeEditor(Project& project, WindowLinks& links) : EditorContext(project, links) {
    setObjectName("Infoform");
    setWindowTitle("DI2022 Component Information");
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setStyleSheet("#Infoform, #InfoClient { background: white; }");
    auto* keyCheck = new NumericKeyCheck(this);

    host_ = new QWidget(this);
    host_->setObjectName("InfoClient");
    scroller_ = new QScrollArea(this);
    scroller_->setObjectName("InfoScroll");
    scroller_->setFrameShape(QFrame::NoFrame);
    // QScrollArea takes ownership of the widget it is given, so the host and its children are
    // destroyed with the scroll area.
    scroller_->setWidget(host_);
    setCentralWidget(scroller_);
    setPageHost(host_, keyCheck);

    makeToolBar();
    setToolOpener("TBlayout", [this] { openKindPage(); });
    setToolOpener("TBfile", [this] { showNodeFileLines(); });

    nodeLinesList = new QListWidget(host_);
    nodeLinesList->setObjectName("LBnodedata");
    nodeLinesList->resize(290, 300);
    nodeLinesList->hide();

    addCatchmentAndSharedPages();
    addStoragePages();
    addPowerPages();

    // With no node open there is no kind to offer buttons for; openNode makes the matching ones
    // visible.
    for (auto& [name, action] : actions_) action->setVisible(false);
    manageTextFitting();
    move(192, 32);
    goHome();
    keepOnScreen(this);
    // Presses anywhere in the window pass the filter first (see openNode).
    if (QCoreApplication::instance()) QCoreApplication::instance()->installEventFilter(this);
    RefreshUnitFactors();
    // Choices loaded while the editor exists replace the factors; passing this as context ends the
    // connection when the editor is destroyed.
    connect(&project_, &Project::unitChoicesLoaded, this, [this] { unitChoicesLoaded(); });
}

// Creates a button and an action for each name, keyed by that name in buttons_ and actions_. Each
// name from toolbarButtonNames needs a caption here, because captions.at throws std::out_of_range
// for a missing one.
void NodeEditor::makeToolBar() {
    pageToolBar = new QToolBar(host_);
    pageToolBar->setObjectName("ToolBar1");
    pageToolBar->setGeometry(0, 0, 600, 36);
    static const std::map<std::string, const char*> captions{
        {"TBlayout", "Layout"},     {"TBvolume", "Storage"},   {"TBdivert", "Diversion"},
        {"TBdemand", "Demand"},     {"TBvolarea", "Vol-Area"}, {"TBtreat", "Treatment"},
        {"TBcost", "Cost"},         {"TBelec", "Power"},       {"TBhousesolar", "House power"},
        {"TBsurcharge", "Routing"}, {"TBcalibrate", "Calibration"}, {"TBoperate", "Operation"},
        {"TBfile", "File"}};
    for (const std::string& name : toolbarButtonNames()) {
        auto* b = new QToolButton(pageToolBar);
        b->setObjectName(QString::fromStdString(name));
        b->setText(captions.at(name));
        b->setToolTip(captions.at(name));
        // A widget in a QToolBar is shown or hidden through the action addWidget returns, not
        // through the widget itself, so the action is kept too.
        QAction* action = pageToolBar->addWidget(b);
        action->setObjectName(QString::fromStdString(name + "Action"));
        buttons_[name] = b;
        actions_[name] = action;
        // The name is captured by value because the loop variable is gone by the time of a click.
        // Looking the opener up only then lets openers be set after the bar is built, and a button
        // without one does nothing.
        connectGuarded(b, &QToolButton::clicked, this, [this, name] {
            auto it = toolOpeners_.find(name);
            if (it == toolOpeners_.end() || !it->second) return;
            // A page that meets a value it cannot read names the node file it read; a word
            // where a number belongs is named by its box once the page is filled.
            try {
                openFromTool(captions.at(name), [this, &it] { openNamingWords(it->second); });
            } catch (const hm::ConversionError& e) {
                hm::showMessage(std::string(e.what()) + " - " +
                                std::filesystem::path(nodeFilePath).filename().string());
            }
        });
    }
}

// The node page is placed and shown directly and is not passed to addPage, unlike the other pages
// made here, which are registered as panels.
void NodeEditor::addCatchmentAndSharedPages() {
    nodePage = new NodePage(*this);
    nodePage->move(0, metrics.PanelTop);
    nodePage->show();
    runoffModelPage = new RunoffModelPage(*this);
    salinityPage = new SalinityPage(*this);
    calibrationPage = new CalibrationPage(*this);
    for (QWidget* page : std::initializer_list<QWidget*>{runoffModelPage, salinityPage, calibrationPage}) addPage(page);
    monthlyValuePanel = new MonthlyValuePanel(*this);
    distributionView = new DistributionView(*this);
    distributionEditor = new DistributionEditor(*this);
    costPage = new CostPage(*this);
    for (QWidget* page : std::initializer_list<QWidget*>{monthlyValuePanel, distributionView, distributionEditor, costPage}) addPage(page);
    setToolOpener("TBcost", [this] { costPage->openInfrastructure(); });
    setToolOpener("TBelec", [this] { openEnergyPage(*this); });
    // The pages the "Layout" button opens, one per type that has a main page.
    mainPages_ = makeMainPages(*this);

    setToolOpener("TBcalibrate", [this] { calibrationPage->open(); });
}

void NodeEditor::manageTextFitting() {
    // The pages shown are fitted to their texts; the window then holds them and the whole
    // tool bar.
    links_.textFitter().manage(
        this,
        [this] {
            // Only direct children of the host count as pages. isVisibleTo(host_) tells whether a
            // page would show along with the host, so the list is right even while the window
            // itself is hidden.
            std::vector<QWidget*> shown;
            for (QObject* o : host_->children())
                if (auto* w = qobject_cast<QWidget*>(o); w && w != pageToolBar && w != nodeLinesList && !w->isWindow() &&
                                                         w->isVisibleTo(host_))
                    shown.push_back(w);
            return shown;
        },
        [this] { fitToContent(); }, true,
        [this](QWidget* root) {
            // A page opened over the node page covers it and spans the tool bar.
            if (root == nodePage || root->pos() != QPoint(0, metrics.PanelTop)) return QSize();
            // Height 0 leaves the page's height free, so the bar sets only a least width. A
            // visible node page raises both, so that no edge of it shows from behind the covering
            // page.
            QSize least(pageToolBar->sizeHint().width(), 0);
            if (nodePage->isVisibleTo(host_)) least = least.expandedTo(nodePage->size());
            return least;
        });
}

NodeEditor::~NodeEditor() = default;

// Turns the project's chosen unit index for each quantity into a factor. The result is stored
// under the quantity's slot, which need not equal its position q in the table.
void NodeEditor::unitChoicesLoaded() {
    const auto& quantities = unitQuantities();
    for (int q = 0; q < kUnitQuantityCount; ++q) {
        const UnitQuantity& uq = quantities[static_cast<std::size_t>(q)];
        const int index = project_.unitIndexes()[static_cast<std::size_t>(q)];
        // An index outside the unit list keeps the factor already held: with 3 units, indexes 0 to
        // 2 are used, while -1 and 3 are skipped.
        if (index < 0 || index >= static_cast<int>(uq.units.size())) continue;
        unitFactors[static_cast<std::size_t>(uq.slot)] = unitFactorValue(q, uq.units[static_cast<std::size_t>(index)]);
    }
}

void NodeEditor::HideAllPanels() {
    EditorContext::HideAllPanels();
    nodeLinesList->hide();
}

// The panel's size is only a minimum here; fitToContent may enlarge it for the tool bar or for
// other visible pages.
void NodeEditor::sizeToPanel(const QWidget& panel) {
    designSize_ = QSize(panel.width() + metrics.WidthMargin, panel.height() + metrics.HeightMargin);
    fitToContent();
}

// Works from the inside out: first the host's full size, then the part of it the window can show,
// then the tool bar's width, and last the window's position, which depends on the final size.
void NodeEditor::fitToContent() {
    // The tool bar is as wide as its shown buttons, so none of them is cut or moved into
    // an overflow menu; the window is as large as its design size, the tool bar and every
    // page shown need.
    const QSize bar = pageToolBar->sizeHint();
    // The 0 height means the bar can only widen the content. For example, a bar 700 wide with a
    // margin of 10 turns a design width of 600 into 710.
    QSize size = designSize_.expandedTo(QSize(bar.width() + metrics.WidthMargin, 0));
    // Subtracting PanelTop cancels the y of a page placed there: one 300 high asks for 300 plus
    // HeightMargin, the same as sizeToPanel gives. The raw line list is measured too when visible.
    for (QObject* o : host_->children())
        if (auto* w = qobject_cast<QWidget*>(o); w && w != pageToolBar && !w->isWindow() && w->isVisibleTo(host_))
            size = size.expandedTo(QSize(w->x() + w->width() + metrics.WidthMargin,
                                         w->y() + w->height() + metrics.HeightMargin - metrics.PanelTop));
    if (host_->size() != size) host_->setFixedSize(size);
    // The window holds the whole content where the screen has room; a larger one scrolls in
    // a window as large as the screen's free area.
    const QSize shown =
        scrolledSize(size, clientRoom(this), scroller_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroller_));
    // Both limits are compared because setFixedSize sets both; when they already match, the window
    // is not resized again.
    if (minimumSize() != shown || maximumSize() != shown) setFixedSize(shown);
    // The bar spans at least the full content width and is never lower than 36, the height it was
    // created with.
    const QRect barRect(0, 0, std::max(bar.width(), size.width()), std::max(bar.height(), 36));
    if (pageToolBar->geometry() != barRect) pageToolBar->setGeometry(barRect);
    // A taller page moves the window up rather than past the bottom of the screen.
    keepOnScreen(this);
}

// Hides nothing itself, so a larger page still visible keeps the window larger than home; callers
// that want the plain home size hide the panels first.
void NodeEditor::goHome() {
    designSize_ = QSize(metrics.HomeWidth + metrics.WidthMargin, metrics.HomeHeight + metrics.HeightMargin);
    fitToContent();
}

// Leaves designSize_ alone, so this size lasts only until the next fitToContent works out its own.
void NodeEditor::fixWindowSize(int width, int height) { setFixedSize(width, height); }

// Hiding does not pass through closeEvent, so leaveNode is not asked and closed is not emitted.
void NodeEditor::hideWindow() { hide(); }

void NodeEditor::showWindow() {
    show();
    raise();
    // The keys typed next go to the node the user stays on, not to the window whose click
    // asked to leave it.
    activateWindow();
}

// Going home first makes the frame in the request the home-sized one. The frame is also read
// before a delete hides the window. Without a screen the area is an empty rectangle.
void NodeEditor::handToLayoutBox(DeleteBoxRequest::Mode mode) {
    goHome();
    const QRect area = screen() ? screen()->availableGeometry() : QRect();
    emit deleteBoxRequested({mode, nodeNumber, frameGeometry(), area});
    if (mode == DeleteBoxRequest::Mode::Delete) hide();
}

void NodeEditor::nodeFileWritten() { emit nodeFileSaved(); }

// A failed load returns before the title, panels or buttons are touched. After a successful one
// the order matters: the view is derived from the newly loaded lines, and the previous node's
// panels are hidden before goHome measures what is visible.
bool NodeEditor::openNode(const std::filesystem::path& nodeFile, int number) {
    if (!loadNode(nodeFile, number)) return false;
    setWindowTitle(QString::fromStdString(nodeFile.filename().string()));
    HideAllPanels();
    NodeKindView view = nodeKindView(nodeFileLines);
    // All actions are hidden first so that no button of the previous node's kind remains; a name
    // in the view without an action is skipped.
    for (auto& [name, action] : actions_) action->setVisible(false);
    for (const std::string& name : view.buttons)
        if (auto it = actions_.find(name); it != actions_.end()) it->second->setVisible(true);
    pageToolBar->adjustSize();
    costPage->nodeOpened();
    distributionEditor->reset();
    openNamingWords([this, &view] { nodePage->fill(view); });
    nodePage->move(0, metrics.PanelTop);
    nodePage->show();
    goHome();
    show();
    raise();
    controlsShown();
    return true;
}

// Gives nullptr for a name that has no button, so callers must check the result.
QToolButton* NodeEditor::toolButton(const std::string& name) const {
    auto it = buttons_.find(name);
    return it == buttons_.end() ? nullptr : it->second;
}

bool NodeEditor::toolButtonShown(const std::string& name) const {
    auto it = actions_.find(name);
    return it != actions_.end() && it->second->isVisible();
}

// A second call for the same name replaces the earlier opener. The name is not checked against the
// buttons, so a misspelt one is stored but never run.
void NodeEditor::setToolOpener(const std::string& buttonName, std::function<void()> opener) {
    toolOpeners_[buttonName] = std::move(opener);
}

// The unit factors are refreshed even when nothing opens, which happens when the type code has no
// type row or the row's main page has no opener.
void NodeEditor::openKindPage() {
    const NodeType* type = nodeType(hm::strToInt(nodeFileLines.at(nf::head::typeCode)));
    RefreshUnitFactors();
    if (!type) return;
    if (const std::function<void()>* open = mainPages_.openerOf(type->mainPage)) (*open)();
}

// The list is emptied and refilled on each call from the lines held in memory, not read again from
// disk. It shares its parent with the pages, so it must be raised to lie above them.
void NodeEditor::showNodeFileLines() {
    nodeLinesList->clear();
    for (const auto& line : nodeFileLines.lines()) nodeLinesList->addItem(qs(line));
    nodeLinesList->move(0, metrics.PanelTop);
    nodeLinesList->resize(metrics.HomeWidth, metrics.HomeHeight);
    nodeLinesList->raise();
    nodeLinesList->show();
}

// Ignoring the event keeps the window open when leaveNode returns false; closed is then not
// emitted, so listeners hear only of closes that go ahead.
void NodeEditor::closeEvent(QCloseEvent* event) {
    if (!leaveNode()) {
        event->ignore();
        return;
    }
    emit closed();
    QMainWindow::closeEvent(event);
}

}  // namespace hm::fe
