#include "frontend/gui/editor/node_editor.h"

#include <QAbstractButton>
#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>

#include <cmath>
#include <memory>
#include <system_error>


#include "frontend/gui/editor/calibration_page.h"
#include "frontend/gui/editor/cost_page.h"
#include "frontend/gui/editor/distribution_editor.h"
#include "frontend/gui/editor/distribution_view.h"
#include "frontend/gui/editor/diversion_page.h"
#include "frontend/gui/editor/editor_help.h"
#include "frontend/gui/editor/editor_numbers.h"
#include "frontend/gui/editor/editor_page.h"
#include "frontend/gui/editor/inflow_page.h"
#include "frontend/gui/editor/monthly_value_panel.h"
#include "frontend/gui/editor/node_page.h"
#include "frontend/gui/editor/power_page.h"
#include "frontend/gui/editor/numeric_key_check.h"
#include "frontend/gui/editor/rural_page.h"
#include "frontend/gui/editor/runoff_model_page.h"
#include "frontend/gui/editor/salinity_page.h"
#include "frontend/gui/editor/town_page.h"
#include "frontend/gui/editor/town_set_panel.h"
#include "frontend/gui/editor/urban_runoff_page.h"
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

namespace {

int screenDpi() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? static_cast<int>(std::lround(screen->logicalDotsPerInch())) : 96;
}

}  // namespace

NodeEditor::NodeEditor(Project& project, WindowLinks& links) : project_(project), links_(links) {
    setObjectName("Infoform");
    setWindowTitle("DI2022 Component Information");
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setStyleSheet("#Infoform, #InfoClient { background: white; }");
    metrics = editorMetrics(screenDpi());
    keyCheck_ = new NumericKeyCheck(this);
    // Key presses on the window itself are checked too.
    keyCheck_->watch(this);

    host_ = new QWidget(this);
    host_->setObjectName("InfoClient");
    setCentralWidget(host_);

    ToolBar1 = new QToolBar(host_);
    ToolBar1->setObjectName("ToolBar1");
    ToolBar1->setGeometry(0, 0, 600, 36);
    static const std::map<std::string, const char*> captions{
        {"TBlayout", "Layout"},     {"TBvolume", "Storage"},   {"TBdivert", "Diversion"},
        {"TBdemand", "Demand"},     {"TBvolarea", "Vol-Area"}, {"TBtreat", "Treatment"},
        {"TBcost", "Cost"},         {"TBelec", "Power"},       {"TBhousesolar", "House power"},
        {"TBsurcharge", "Routing"}, {"TBcalibrate", "Calibration"}, {"TBoperate", "Operation"},
        {"TBfile", "File"}};
    for (const std::string& name : toolbarButtonNames()) {
        auto* b = new QToolButton(ToolBar1);
        b->setObjectName(QString::fromStdString(name));
        b->setText(captions.at(name));
        b->setToolTip(captions.at(name));
        QAction* action = ToolBar1->addWidget(b);
        action->setObjectName(QString::fromStdString(name + "Action"));
        buttons_[name] = b;
        actions_[name] = action;
        connectGuarded(b, &QToolButton::clicked, this, [this, name] {
            auto it = toolOpeners_.find(name);
            if (it != toolOpeners_.end() && it->second) it->second();
        });
    }
    setToolOpener("TBlayout", [this] { TBlayoutClick(); });
    setToolOpener("TBfile", [this] { TBfileClick(); });

    LBnodedata = new QListWidget(host_);
    LBnodedata->setObjectName("LBnodedata");
    LBnodedata->resize(290, 300);
    LBnodedata->hide();

    Pbase = new NodePage(*this);
    Pbase->move(0, metrics.PanelTop);
    Pbase->show();
    Panelcatch = new RuralPage(*this);
    Panelrofact = new RunoffModelPage(*this);
    PanelSal = new SalinityPage(*this);
    Panelcalib = new CalibrationPage(*this);
    Panelurbro = new UrbanRunoffPage(*this);
    Panelflowin = new InflowPage(*this);
    for (QWidget* page : std::initializer_list<QWidget*>{Panelcatch, Panelrofact, PanelSal, Panelcalib,
                                                        Panelurbro, Panelflowin})
        addPage(page);
    Panelpanfac = new MonthlyValuePanel(*this);
    PanelDist = new DistributionView(*this);
    Pdistupdate = new DistributionEditor(*this);
    Pcost = new CostPage(*this);
    for (QWidget* page : std::initializer_list<QWidget*>{Panelpanfac, PanelDist, Pdistupdate, Pcost}) addPage(page);
    setToolOpener("TBcost", [this] { Pcost->openInfrastructure(); });
    // The "Power" button: the energy demand of a town or an industry on the cost page, the
    // power page on a power node, by the kind word; any other kind opens nothing.
    setToolOpener("TBelec", [this] {
        HideAllPanels();
        const std::string kind =
            nodeFileLines.size() > nf::head::kindWord ? nodeFileLines.at(nf::head::kindWord) : std::string();
        if (kind == "industry" || kind == "town") Pcost->openEnergyDemand();
        else if (kind == "power") Ppower->openPowerNode();
    });
    Panelhouse = new TownPage(*this);
    addPage(Panelhouse);
    addPage(Panelhouse->setPanel);

    setToolOpener("TBcalibrate", [this] { Panelcalib->TBcalibrateClick(); });
    // The "Layout" button opens the main page of the node's type.
    for (const NodeType& type : nodeTypes()) {
        switch (type.mainPage) {
            case MainPage::Town: setLayoutOpener(type.code, [this] { Panelhouse->open(); }); break;
            case MainPage::RuralCatchment: setLayoutOpener(type.code, [this] { Panelcatch->open(); }); break;
            case MainPage::Inflow: setLayoutOpener(type.code, [this] { Panelflowin->open(); }); break;
            case MainPage::UrbanRunoff: setLayoutOpener(type.code, [this] { Panelurbro->open(); }); break;
            case MainPage::None: break;
        }
    }
    addStoragePages();
    addPowerPages();

    for (auto& [name, action] : actions_) action->setVisible(false);
    // The pages shown are fitted to their texts; the window then holds them and the whole
    // tool bar.
    links_.textFitter().manage(
        this,
        [this] {
            std::vector<QWidget*> shown;
            for (QObject* o : host_->children())
                if (auto* w = qobject_cast<QWidget*>(o); w && w != ToolBar1 && w != LBnodedata && !w->isWindow() &&
                                                         w->isVisibleTo(host_))
                    shown.push_back(w);
            return shown;
        },
        [this] { fitToContent(); }, true,
        [this](QWidget* root) {
            // A page opened over the node page covers it and spans the tool bar.
            if (root == Pbase || root->pos() != QPoint(0, metrics.PanelTop)) return QSize();
            QSize least(ToolBar1->sizeHint().width(), 0);
            if (Pbase->isVisibleTo(host_)) least = least.expandedTo(Pbase->size());
            return least;
        });
    move(192, 32);
    goHome();
    keepOnScreen(this);
    RefreshUnitFactors();
    connect(&project_, &Project::unitChoicesLoaded, this, [this] { unitChoicesLoaded(); });
}

NodeEditor::~NodeEditor() = default;

Project& NodeEditor::project() { return project_; }

void NodeEditor::RefreshUnitFactors() {
    std::array<std::string, kUnitFactorCount> texts;
    const auto& quantities = unitQuantities();
    for (std::size_t q = 0; q < quantities.size(); ++q)
        texts[static_cast<std::size_t>(quantities[q].slot)] = project_.unitTexts()[q].factor;
    readUnitFactors(texts, unitFactors);
}

void NodeEditor::unitChoicesLoaded() {
    const auto& quantities = unitQuantities();
    for (int q = 0; q < kUnitQuantityCount; ++q) {
        const UnitQuantity& uq = quantities[static_cast<std::size_t>(q)];
        const int index = project_.unitIndexes()[static_cast<std::size_t>(q)];
        if (index < 0 || index >= static_cast<int>(uq.units.size())) continue;
        unitFactors[static_cast<std::size_t>(uq.slot)] = unitFactorValue(q, uq.units[static_cast<std::size_t>(index)]);
    }
}

std::string NodeEditor::unitName(int quantityRow) const {
    return project_.unitTexts()[static_cast<std::size_t>(quantityRow)].shortName;
}

std::string NodeEditor::projectFolder() const { return project_.folder(); }

std::filesystem::path NodeEditor::catchPath() const {
    return std::filesystem::path(project_.folder()) / "catch.txt";
}

void NodeEditor::HideAllPanels() {
    for (QWidget* page : pages_) page->hide();
    LBnodedata->hide();
}

void NodeEditor::addPage(QWidget* panel) {
    panel->hide();
    pages_.push_back(panel);
}

void NodeEditor::sizeToPanel(const QWidget& panel) {
    designSize_ = QSize(panel.width() + metrics.WidthMargin, panel.height() + metrics.HeightMargin);
    fitToContent();
}

void NodeEditor::fitToContent() {
    // The tool bar is as wide as its shown buttons, so none of them is cut or moved into
    // an overflow menu; the window is as large as its design size, the tool bar and every
    // page shown need.
    const QSize bar = ToolBar1->sizeHint();
    QSize size = designSize_.expandedTo(QSize(bar.width() + metrics.WidthMargin, 0));
    for (QObject* o : host_->children())
        if (auto* w = qobject_cast<QWidget*>(o); w && w != ToolBar1 && !w->isWindow() && w->isVisibleTo(host_))
            size = size.expandedTo(QSize(w->x() + w->width() + metrics.WidthMargin,
                                         w->y() + w->height() + metrics.HeightMargin - metrics.PanelTop));
    if (minimumSize() != size || maximumSize() != size) setFixedSize(size);
    const QRect barRect(0, 0, std::max(bar.width(), size.width()), std::max(bar.height(), 36));
    if (ToolBar1->geometry() != barRect) ToolBar1->setGeometry(barRect);
}

void NodeEditor::openPanel(QWidget& panel) {
    HideAllPanels();
    sizeToPanel(panel);
    panel.move(0, metrics.PanelTop);
    panel.raise();
    panel.show();
}

void NodeEditor::goHome() {
    designSize_ = QSize(metrics.HomeWidth + metrics.WidthMargin, metrics.HomeHeight + metrics.HeightMargin);
    fitToContent();
}

void NodeEditor::setOpenNodeIcon(std::int32_t icon) {
    auto& table = project().nodeTable();
    const auto n = static_cast<std::size_t>(nodeNumber);
    if (n < table.size() && table[n]) table[n]->IconIndex = icon;
}

bool NodeEditor::saveFiles(const std::vector<std::pair<std::filesystem::path, const hm::TextLines*>>& files) {
    // Every file is written beside its target first; only when all are written are they
    // renamed, so a refused or failed file changes none of them.
    std::vector<std::filesystem::path> temps;
    auto dropTemps = [&temps](std::size_t from) {
        std::error_code ec;
        for (std::size_t i = from; i < temps.size(); ++i) std::filesystem::remove(temps[i], ec);
    };
    for (const auto& [path, lines] : files) {
        std::optional<std::filesystem::path> tmp = lines->writeBeside(path);
        if (!tmp) {
            dropTemps(0);
            hm::showMessage("Cant save - " + path.string());
            return false;
        }
        temps.push_back(*tmp);
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!hm::TextLines::replaceWith(temps[i], files[i].first)) {
            dropTemps(i + 1);
            hm::showMessage("Cant save - " + files[i].first.string());
            return false;
        }
    }
    return true;
}

bool NodeEditor::commit(const ApplyDraft& draft) {
    if (!saveFiles({{nodeFilePath, &draft.lines()}})) return false;
    nodeFileLines = draft.lines();
    lastWrittenLines = draft.writtenLines();
    draft.showEdits();
    emit nodeFileSaved();
    return true;
}

bool NodeEditor::commitWithCatch(const ApplyDraft& draft, const hm::TextLines& catchLines) {
    if (!saveFiles({{catchPath(), &catchLines}, {nodeFilePath, &draft.lines()}})) return false;
    nodeFileLines = draft.lines();
    lastWrittenLines = draft.writtenLines();
    draft.showEdits();
    emit nodeFileSaved();
    return true;
}

bool NodeEditor::runApply(const std::function<void()>& build) {
    try {
        build();
        return true;
    } catch (const ApplyRefused& e) {
        hm::showMessage(e.what());
    } catch (const hm::ConversionError& e) {
        hm::showMessage(std::string(e.what()) + " - nothing was changed");
    } catch (const hm::FileError& e) {
        hm::showMessage(std::string(e.what()) + " - nothing was changed");
    }
    return false;
}

bool NodeEditor::openNode(const std::filesystem::path& nodeFile, int number) {
    hm::TextLines lines;
    if (!lines.load(nodeFile)) {
        hm::showMessage("Cant open - " + nodeFile.string());
        return false;
    }
    nodeNumber = number;
    nodeFilePath = nodeFile.string();
    nodeFileLines = std::move(lines);
    setWindowTitle(QString::fromStdString(nodeFile.filename().string()));
    HideAllPanels();
    NodeKindView view = nodeKindView(nodeFileLines);
    for (auto& [name, action] : actions_) action->setVisible(false);
    for (const std::string& name : view.buttons)
        if (auto it = actions_.find(name); it != actions_.end()) it->second->setVisible(true);
    ToolBar1->adjustSize();
    Pcost->nodeOpened();
    Pbase->fill(view);
    Pbase->move(0, metrics.PanelTop);
    Pbase->show();
    goHome();
    show();
    raise();
    return true;
}

QToolButton* NodeEditor::toolButton(const std::string& name) const {
    auto it = buttons_.find(name);
    return it == buttons_.end() ? nullptr : it->second;
}

bool NodeEditor::toolButtonShown(const std::string& name) const {
    auto it = actions_.find(name);
    return it != actions_.end() && it->second->isVisible();
}

void NodeEditor::setToolOpener(const std::string& buttonName, std::function<void()> opener) {
    toolOpeners_[buttonName] = std::move(opener);
}

void NodeEditor::setLayoutOpener(int typeCode, std::function<void()> opener) {
    layoutOpeners_[typeCode] = std::move(opener);
}

void NodeEditor::TBlayoutClick() {
    const int typeCode = hm::strToInt(nodeFileLines.at(nf::head::typeCode));
    RefreshUnitFactors();
    auto it = layoutOpeners_.find(typeCode);
    if (it != layoutOpeners_.end() && it->second) it->second();
}

void NodeEditor::TBfileClick() {
    LBnodedata->clear();
    for (const auto& line : nodeFileLines.lines()) LBnodedata->addItem(qs(line));
    LBnodedata->move(0, metrics.PanelTop);
    LBnodedata->resize(metrics.HomeWidth, metrics.HomeHeight);
    LBnodedata->raise();
    LBnodedata->show();
}

void NodeEditor::ShowHelpTopic(int topic) {
    std::optional<EditorHelpTopic> t = editorHelpTopic(topic, Panelvar && Panelvar->RBdivert->isChecked());
    if (!t) return;
    std::filesystem::path file = std::filesystem::path(project_.folders().program) / "helpfiles" / t->file;
    links_.showHelpTopic({file, qs(t->file), qs(t->marker)});
}

bool NodeEditor::layoutLocked() const { return project_.layoutLocked(); }

std::string NodeEditor::defaultRainFile() const { return project_.defaultRainFile(); }

void NodeEditor::closeEvent(QCloseEvent* event) {
    emit closed();
    QMainWindow::closeEvent(event);
}

}  // namespace hm::fe
