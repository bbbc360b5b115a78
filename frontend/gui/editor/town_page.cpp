/*
 * Shows a town node as a drawing of linked elements over a set of element tabs, and writes the
 * user's edits back to the node file's lines. Opening reads the layout lines into working records
 * and a stored copy; the drawing, its tools and the component list change the working records, and
 * the difference between the two is what an apply writes. A press picks an element or arms a move
 * or link that the release carries out, and a picked element's own line fills the tabs. Boxes and
 * choices are declared to the editor with the line and field they stand for, so the edits must be
 * built before they are declared. An apply gathers its changes in a draft and takes the new state
 * as stored only after the commit succeeds.
 */
#include "frontend/gui/editor/town_page.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <algorithm>
#include <cmath>
#include <optional>

#include "frontend/core/project.h"
#include "frontend/gui/editor/distribution_view.h"
#include "frontend/gui/editor/editor_numbers.h"
#include "frontend/gui/editor/editor_context.h"
#include "frontend/gui/editor/main_pages.h"
#include "frontend/gui/editor/numeric_key_check.h"
#include "frontend/gui/editor/runoff_model_page.h"
#include "frontend/gui/editor/salinity_function.h"
#include "frontend/gui/editor/salinity_page.h"
#include "frontend/gui/editor/town_element_fields.h"
#include "frontend/gui/editor/town_pervious_line.h"
#include "frontend/gui/editor/town_set_panel.h"
#include "frontend/gui/editor/town_use_rules.h"
#include "frontend/gui/editor/value_checks.h"
#include "frontend/core/display_units.h"
#include "frontend/core/number_text.h"
#include "frontend/core/qt_text.h"
#include "platform/core/messages.h"
#include "platform/core/node_layout.h"
#include "platform/core/node_layouts/town.h"
#include "platform/core/numbers.h"
#include "platform/core/text_fields.h"
#include "platform/qt/handler_guard.h"

namespace nf = hm::nodefile;

namespace hm::fe {

namespace {

// Shared by the drawing's panel and the boxes behind the icon labels, so that a label covers the
// link lines under it and still blends with the background.
const QColor kCream(0xFF, 0xFB, 0xF0);

// A caption on a tab of the element tabs.
QLabel* tabLabel(QWidget* tab, const char* name, const char* text, const QRect& at) {
    auto* l = new QLabel(text, tab);
    l->setObjectName(name);
    l->setGeometry(at);
    return l;
}

// Added to a row's top, puts the edit in the right column of a tab.
constexpr int kRightColumn = 1000;

}  // namespace

// --- the drawing ---------------------------------------------------------------------------

void drawTownIcon(QPainter& p, int index, const QRect& r) {
    // The saved state matters to the caller: paintEvent measures and draws the label with the
    // painter's font right after the icon, and without the restore it would use the bold mark font
    // set below.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    const TownGroup g = townGroup(index);
    QColor fill;
    switch (g) {
        // Roofs and pavements are one group, so the index tells them apart: 0 and 1 are red and
        // get the triangle below, 2 and 3 are grey and fall through to the plain rectangle that
        // the industry also uses.
        case TownGroup::RoofPave: fill = index <= 1 ? QColor(178, 34, 34) : QColor(128, 128, 128); break;
        case TownGroup::Tank: fill = QColor(70, 130, 180); break;
        case TownGroup::Use: fill = QColor(0, 160, 200); break;
        case TownGroup::Industry: fill = QColor(120, 90, 60); break;
        case TownGroup::Pervious: fill = QColor(60, 160, 60); break;
        case TownGroup::Exit: fill = QColor(90, 70, 110); break;
    }
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(fill);
    // The two-pixel inset keeps the outline inside the icon's square. A 32-pixel square leaves 28
    // pixels, and a tank then loses a sixth of that on both sides, which makes it about 19 wide.
    const QRectF s = QRectF(r).adjusted(2, 2, -2, -2);
    if (g == TownGroup::RoofPave && index <= 1) {
        const QPointF roof[3] = {{s.center().x(), s.top()}, {s.right(), s.bottom()}, {s.left(), s.bottom()}};
        p.drawPolygon(roof, 3);
    } else if (g == TownGroup::Tank) {
        p.drawRoundedRect(s.adjusted(s.width() / 6, 0, -s.width() / 6, 0), 4, 4);
    } else if (g == TownGroup::Use || g == TownGroup::Pervious) {
        p.drawEllipse(s);
    } else if (g == TownGroup::Exit) {
        const QPointF down[3] = {{s.left(), s.top()}, {s.right(), s.top()}, {s.center().x(), s.bottom()}};
        p.drawPolygon(down, 3);
    } else {
        p.drawRect(s);
    }
    // Indexed by element, so the order must match the element numbering. Some letters repeat: "T"
    // is both the toilet (10) and part of the tank marks, and "G" stands at 11 and at 16, where
    // the ellipse of a use and the downward triangle of an exit tell them apart.
    static const char* marks[kTownElementCount] = {"R1", "R2", "P1", "P2", "T1", "T2", "T3", "T4", "D",
                                                  "W",  "T",  "G",  "I",  "C",  "S",  "Q",  "G",  "B"};
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setBold(true);
    // A third of the icon's height, but at least 7 pixels: a 30-pixel icon gets 10, while a
    // 15-pixel one would get 5 and is held at 7.
    f.setPixelSize(std::max(7, r.height() / 3));
    p.setFont(f);
    p.drawText(r, Qt::AlignCenter, marks[index]);
    p.restore();
}

TownDrawing::TownDrawing(TownPage& page, QWidget* parent) : QWidget(parent), page_(page) {
    setObjectName("PaintBox1");
}

// Paints straight from the page's working records, so an edit needs no more than an update() to
// appear. Links go first and icons after them, which lets an icon and its label cover the lines
// that run beneath.
void TownDrawing::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const EditorMetrics& m = page_.editor().metrics;
    const TownGeometry g = townGeometry(page_.elements, m);
    for (const TownLinkSegment& s : g.links) {
        p.setPen(QPen(s.supply ? QColor(Qt::blue) : QColor(Qt::red), 1));
        p.drawLine(s.x1, s.y1, s.x2, s.y2);
        p.drawLine(s.tipX, s.tipY, s.barbs[0], s.barbs[1]);
        p.drawLine(s.tipX, s.tipY, s.barbs[2], s.barbs[3]);
    }
    p.setFont(QFont("Arial", font().pointSize()));
    for (const TownIconPlace& icon : g.icons) {
        // The picture follows the index stored in the layout line, while the label follows the
        // record's place in the array, so the two differ when a line carries another element's
        // index. The remainder maps a large index back into the 18 pictures: 20 draws picture 2.
        drawTownIcon(p, page_.elements[static_cast<std::size_t>(icon.element)].Index % kTownElementCount,
                     QRect(icon.left, icon.top, icon.size, icon.size));
        const QString label = townDrawLabels()[static_cast<std::size_t>(icon.element)];
        const QFontMetrics fm(p.font());
        const QRect box(icon.labelX, icon.labelY, fm.horizontalAdvance(label), fm.height());
        p.fillRect(box, kCream);
        p.setPen(QColor(0, 0, 0x80));
        p.drawText(box, Qt::AlignLeft | Qt::AlignTop, label);
    }
}

// The button is not passed on, so a press with any mouse button picks or arms. The release does
// pass its button, because drawingReleased acts on the left one alone.
void TownDrawing::mousePressEvent(QMouseEvent* event) {
    runGuarded([&] { page_.drawingPressed(event->position().toPoint().x(), event->position().toPoint().y()); });
}

void TownDrawing::mouseReleaseEvent(QMouseEvent* event) {
    runGuarded([&] {
        page_.drawingReleased(event->button(), event->position().toPoint().x(), event->position().toPoint().y());
    });
}

// --- the page ------------------------------------------------------------------------------

QLineEdit* TownPage::tabEdit(QWidget* tab, const char* name, const char* caption, int top, const char* unit,
                             NumberKind kind) {
    // Two columns: a caption, the edit and a short unit caption.
    const bool right = top >= kRightColumn;
    // One number carries both column and row: a top of 1046 is the right column (x 172) at y 46, a
    // top of 46 the left column (x 4) at the same height. Real tops must therefore stay below
    // 1000.
    const int y = right ? top - kRightColumn : top;
    const int x = right ? 172 : 4;
    auto* l = new QLabel(caption, tab);
    // Kept under the edit's name for declareBoxes, which uses it as the name of the box. Trimming
    // drops blanks put in for layout, as in " House pervious area".
    captions_[name] = QString(caption).trimmed().toStdString();
    // showTabsOf finds captions by this rule, "L" before the edit's name, when it hides the lower
    // part of the quality tab. A change here has to be made there too.
    l->setObjectName(QString("L") + name);
    l->setGeometry(x, y - 2, 98, 26);
    l->setWordWrap(true);  // two short lines where a caption is long
    QFont small = l->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    l->setFont(small);
    auto* e = new QLineEdit(tab);
    e->setObjectName(name);
    e->setGeometry(x + 100, y, 40, 22);
    editor_.keyCheck().watch(e, kind);
    // The unit caption is created empty. open() fills the ones for areas, tanks, rain and salinity
    // by object name, and drawingPressed fills the two on the pervious tab.
    if (unit) {
        auto* u = new QLabel(tab);
        u->setObjectName(unit);
        u->setGeometry(x + 142, y + 3, 26, 16);
    }
    fields[name] = e;
    return e;
}

// The order of these calls is binding: declareBoxes looks up edits and captions that the tab
// builders register, and declareChoices needs the check box and radio buttons they create. The
// runoff model and salinity pages must exist already, since their pointers are followed below to
// install the callbacks.
TownPage::TownPage(EditorContext& editor) : EditorPage(editor, "Panelhouse", 345, 482) {
    buildTownRows();
    buildDrawing();
    buildElementTabs();

    townApplyButton = pageApply(button("BBtownapply", "Apply Changes", QRect(230, 456, 110, 22), [this] { applyTownChanges(); }));
    declareBoxes();
    declareChoices();

    setPanel = new TownSetPanel(editor, *this);
    // The runoff model and runoff salinity pages come back here when opened from this page,
    // and the salinity page writes the pervious line with this page's model.
    auto back = [this] {
        setPanel->hide();
        editor_.sizeToPanel(*this);
        move(0, editor_.metrics.PanelTop);
        show();
    };
    editor.runoffModelPage->showTownPage = back;
    editor.salinityPage->showTownPage = back;
    // The model is asked for at the time of the call, so the salinity page gets the radio ticked
    // then and not the one ticked when this page was built.
    editor.salinityPage->townModel = [this] { return salinityModel(); };
    editor.salinityPage->townFactorsShown = [this](const std::array<std::string, 3>& shown) {
        field("Epermod1")->setText(qs(shown[0]));
        field("Epermod2")->setText(qs(shown[1]));
        field("Epermod3")->setText(qs(shown[2]));
    };
}

void TownPage::buildTownRows() {
    // The two rows of town values: each caption as wide as its text, its edit after it.
    QLabel* dwell = label("LEdwell", "Dwellings", QRect(4, 24, 84, 16));
    QLabel* sequence = label("LEtownsp", "Supply sequence", QRect(4, 50, 84, 16));
    // Both edits share one left edge, clear of the wider caption. Captions start at x 4, so a
    // widest text of 100 pixels puts the edits at 108, four pixels past its end; narrower texts
    // keep the edits at 90.
    const int editX = std::max(90, 8 + std::max(dwell->sizeHint().width(), sequence->sizeHint().width()));
    dwellingCountEdit = numericEdit("Edwell", "100", QRect(editX, 22, 55, 22), kAmountField);
    QLabel* persons = label("LEppd", "Persons per dwelling", QRect(editX + 60, 24, 120, 16));
    persons->resize(std::max(persons->width(), persons->sizeHint().width()), persons->height());
    personsPerDwellingEdit =
        numericEdit("Eppd", "3", QRect(std::max(280, persons->x() + persons->width() + 4), 22, 55, 22), kAmountField);
    // Keeps the edit's right end within x 343 of the 345-pixel page. At x 280 it has its full 55
    // pixels; pushed to 300 by a wide caption it shrinks to 43.
    personsPerDwellingEdit->resize(std::min(55, 343 - personsPerDwellingEdit->x()), 22);
    supplySequenceEdit = numericEdit("Etownsp", "1", QRect(editX, 48, 55, 22), kAmountField);
    componentListButton =
        button("BBhcl", "Component List", QRect(editX + 60, 48, 110, 22), [this] { toggleComponentList(); });
}

void TownPage::buildDrawing() {
    drawingPanel = new QFrame(this);
    drawingPanel->setObjectName("Panel1");
    drawingPanel->setGeometry(2, 74, 340, 217);
    drawingPanel->setAutoFillBackground(true);
    QPalette pal = drawingPanel->palette();
    pal.setColor(QPalette::Window, kCream);
    drawingPanel->setPalette(pal);
    drawing = new TownDrawing(*this, drawingPanel);
    drawing->setGeometry(0, 0, 340, 217);
    componentList = new QListWidget(this);
    componentList->setObjectName("CLBurbsee");
    // Height 0 is the folded state. toggleComponentList switches between 0 and 145 instead of
    // hiding the widget.
    componentList->setGeometry(236, 74, 104, 0);
    connectGuarded(componentList, &QListWidget::itemChanged, this, [this] { applyComponentList(); });
    // A component taken into or out of use is a choice the apply writes.
    editor_.declareAsked(*componentList, [this] {
        std::vector<std::string> changed;
        // The records still hold the previous node until open() reads the new one, so comparing
        // them after the opening count has moved on would report changes for the wrong node.
        if (openedOn != editor_.nodeOpenings) return changed;  // read on another node
        for (std::size_t i = 0; i < elements.size(); ++i)
            if (elements[i].Shown != storedElements[i].Shown) changed.emplace_back(townListNames()[i]);
        return changed;
    });
    // So is an element in use moved or linked on the drawing (one taken into or out of use is
    // the component's choice above).
    editor_.declareAsked(*drawing, [this] {
        if (openedOn != editor_.nodeOpenings) return std::vector<std::string>{};
        for (std::size_t i = 0; i < elements.size(); ++i)
            if (elements[i].Shown == storedElements[i].Shown && elements[i] != storedElements[i])
                return std::vector<std::string>{"drawing"};
        return std::vector<std::string>{};
    });

    lockLayoutCheck = checkBox("CBmove", "lock layout", QRect(4, 294, 100, 18));
    // Starting locked makes a plain press pick an element; unlocked, the same press would arm a
    // move.
    lockLayoutCheck->setChecked(true);
    addDrainCheck = checkBox("CBadddrain", "add drain", QRect(110, 294, 90, 18));
    addDrainCheck->setStyleSheet("color: red;");
    addSupplyCheck = checkBox("CBaddsupply", "add supply", QRect(210, 294, 100, 18));
    addSupplyCheck->setStyleSheet("color: blue;");
    // The drawing's tools: how a press on the drawing works, nothing the apply writes.
    for (QCheckBox* tool : {lockLayoutCheck, addDrainCheck, addSupplyCheck}) editor_.declareMode(*tool);
    // The clicked signal comes from the user and not from setChecked, so the three handlers can
    // set each other's ticks without calling one another in turn.
    connectGuarded(lockLayoutCheck, &QCheckBox::clicked, this, [this] { chooseLockLayout(); });
    connectGuarded(addDrainCheck, &QCheckBox::clicked, this, [this] { chooseAddDrain(); });
    connectGuarded(addSupplyCheck, &QCheckBox::clicked, this, [this] { chooseAddSupply(); });
    // A press on the next project's drawing makes no link the last project's ticks chose.
    connectGuarded(&editor_.project(), &Project::opened, this, [this] {
        addDrainCheck->setChecked(false);
        addSupplyCheck->setChecked(false);
    });
}

void TownPage::buildElementTabs() {
    elementTabs = new QTabWidget(this);
    elementTabs->setObjectName("PageControl1");
    elementTabs->setGeometry(2, 314, 340, 140);
    auto tab = [this](const char* name, const char* caption) {
        // The tab page is made without a parent; addTab takes it over and the tab widget owns it
        // from then on.
        auto* w = new QWidget;
        w->setObjectName(name);
        elementTabs->addTab(w, caption);
        return w;
    };
    areaTab = tab("Tabarea", "Area");
    volumeTab = tab("Tabvol", "Volume");
    demandTab = tab("Tabuse", "Demand");
    qualityTab = tab("Tabquality", "Quality");
    perviousTab = tab("Tabpervious", "Pervious Catchment");
    qualityModelTab = tab("Tabqualitygen", "Quality");
    buildAreaTab();
    buildVolumeTab();
    buildDemandTab();
    buildQualityTab();
    buildPerviousTab();
    buildQualityModelTab();
    elementTabs->hide();

    // The form's starting texts of the element edits.
    const std::map<std::string, const char*> initial{
        {"Eareat", "300"},   {"Ethisfrac", "0.5"}, {"Emodparm1", "1.0"}, {"Emodparm2", "0.9"},
        {"Emodparm3", "0.0"}, {"Esalin", "1000"},  {"Eqcin", "1"},        {"Epervarea", "23.4"},
        {"Ehousepervarea", "240.3"}, {"Epervmodel", "0"}, {"Eperqcode", "5"}, {"Epermod1", "100"},
        {"Epermod2", "200"}, {"Epermod3", "300"}};
    // The lookup throws for a name without an edit, so this has to follow the tab builders, and
    // every name in the table must match one passed to tabEdit.
    for (const auto& [name, text] : initial) fields.at(name)->setText(text);
}

void TownPage::buildAreaTab() {
    areaNameLabel = tabLabel(areaTab, "Lname", "roof area 1", QRect(4, 2, 200, 16));
    tabEdit(areaTab, "Eareat", "Impervious Area", 20, "Lareas");
    tabEdit(areaTab, "Ethisfrac", "Fraction area connected", kRightColumn + 20);
    tabEdit(areaTab, "Emodparm1", "Initial Loss IL", 46, "Lmodunit1");
    tabEdit(areaTab, "Emodparm2", "Ongoing fraction OF", kRightColumn + 46);
    tabEdit(areaTab, "Emodparm3", "Antecedent Index ALI", 72);
}

void TownPage::buildVolumeTab() {
    volumeNameLabel = tabLabel(volumeTab, "Lname2", "Tank 1", QRect(4, 2, 200, 16));
    tabEdit(volumeTab, "Ehtank", "Tank size", 20, "Ltankunit");
    tabEdit(volumeTab, "Efillto", "FractionTank fill to", kRightColumn + 20);
    tabEdit(volumeTab, "Efillrate", "Filling rate", 46, "Lfillrate");
    tabEdit(volumeTab, "Esrhead", "fraction tank can retain", kRightColumn + 46);
    tabEdit(volumeTab, "Er1", "release rate", 72);
    tabEdit(volumeTab, "Esttank", "Start Volume", kRightColumn + 72);
}

void TownPage::buildDemandTab() {
    demandNameLabel = tabLabel(demandTab, "Lname1", "drinking demand", QRect(4, 2, 160, 16));
    externalSourceCheck = new QCheckBox("Use any external source", demandTab);
    externalSourceCheck->setObjectName("CBdirect");
    externalSourceCheck->setGeometry(172, 0, 164, 18);
    dailyDemandLabel = tabLabel(demandTab, "Ldemand", "Daily Demand", QRect(4, 23, 98, 16));
    // Built by hand instead of through tabEdit because its caption changes with the use shown.
    // captions_ therefore has no entry for it, and declareBoxes falls back on "Daily Demand".
    auto* demand = new QLineEdit(demandTab);
    demand->setObjectName("Edemand");
    demand->setGeometry(104, 20, 60, 22);
    editor_.keyCheck().watch(demand, kPlainDecimalField);
    fields["Edemand"] = demand;
    tabLabel(demandTab, "Ldemunits", "kilolitres", QRect(168, 23, 60, 16));
    demandUnitsLabel = tabLabel(demandTab, "Ldemunits2", "units are per person per day", QRect(172, 40, 164, 16));
    {
        // As wide as its text, kept inside the tab.
        const int width = std::max(164, demandUnitsLabel->sizeHint().width());
        // The caption starts at x 172 unless its text would then pass the tab's edge. With the
        // tabs 340 wide, a text of 200 pixels moves it left to 340 - 8 - 200 = 132.
        demandUnitsLabel->setGeometry(std::min(172, elementTabs->width() - 8 - width), 42, width, 16);
    }
    tabEdit(demandTab, "Edistrib", "Monthly variation of demand", 60, nullptr, kCountField);
    demandDistributionButton = new QPushButton("view/modify", demandTab);
    demandDistributionButton->setObjectName("Busedist");
    demandDistributionButton->setGeometry(172, 60, 90, 22);
    connectGuarded(demandDistributionButton, &QPushButton::clicked, this, [this] { openDemandDistribution(); });
    tabEdit(demandTab, "Efracintern", "fraction attempted internally", 86);
}

void TownPage::buildQualityTab() {
    qualityHeadingLabel = tabLabel(qualityTab, "Lqualhead", "Quality demanded by node", QRect(4, 2, 200, 16));
    tabEdit(qualityTab, "Esalin", "Salinity", 20, "Lsalunits");
    tabEdit(qualityTab, "Eqcin", "QCode", kRightColumn + 20);
    // From here down the tab concerns uses only: roofs, pavements and tanks share the tab, and
    // showTabsOf hides these widgets for them by name.
    tabLabel(qualityTab, "Lqualchange", "Quality/Loss generated by node", QRect(4, 46, 200, 16));
    tabEdit(qualityTab, "Esalout", "Outflow salinity multiplier", 64);
    tabEdit(qualityTab, "Elossrate2", "Use loss fraction", kRightColumn + 64);
    tabEdit(qualityTab, "Eleavenode", "Quality code leaving node", 88);
}

void TownPage::buildPerviousTab() {
    perviousNameLabel = tabLabel(perviousTab, "Lname3", "Common Garden Area", QRect(4, 2, 200, 16));
    tabEdit(perviousTab, "Epervarea", "Commercial/Municipal pervious area", 20, "Lpervunit");
    tabEdit(perviousTab, "Ehousepervarea", " House pervious area", kRightColumn + 20, "Lpervunit1");
    tabEdit(perviousTab, "Epervmodel", "Current model", 46, nullptr, kCountField);
    perviousModelButton = new QPushButton("Select pervious area Model", perviousTab);
    perviousModelButton->setObjectName("Bpervmodel");
    {
        // As wide as its caption, kept inside the tab.
        const int width = std::max(164, perviousModelButton->sizeHint().width());
        // Placed by the same sum as the demand tab's unit caption: a wider button moves left and
        // does not run past the edge.
        perviousModelButton->setGeometry(std::min(172, elementTabs->width() - 8 - width), 46, width, 22);
    }
    connectGuarded(perviousModelButton, &QPushButton::clicked, this, [this] { openPerviousModel(); });
}

void TownPage::buildQualityModelTab() {
    tabLabel(qualityModelTab, "Lsalmodhead", "Salinity Model Factors", QRect(4, 2, 160, 16));
    salinityModel1Radio = new QRadioButton("model 1", qualityModelTab);
    salinityModel2Radio = new QRadioButton("model 2", qualityModelTab);
    salinityModel3Radio = new QRadioButton("model 3", qualityModelTab);
    int x = 4;
    for (QRadioButton* r : {salinityModel1Radio, salinityModel2Radio, salinityModel3Radio}) {
        r->setObjectName(r == salinityModel1Radio ? "RBmodel1" : r == salinityModel2Radio ? "RBmodel2" : "RBmodel3");
        r->setGeometry(x, 20, 70, 18);
        x += 72;
    }
    // Radio buttons with one parent exclude each other, so ticking one here leaves exactly one
    // ticked from the start, and salinityModel() can take "neither 1 nor 2" as model 3.
    salinityModel3Radio->setChecked(true);
    tabEdit(qualityModelTab, "Epermod1", "factor 1", 42);
    tabEdit(qualityModelTab, "Epermod2", "factor 2", kRightColumn + 42);
    tabEdit(qualityModelTab, "Epermod3", "factor 3", 66);
    tabEdit(qualityModelTab, "Eperqcode", "Qcode output", kRightColumn + 66);
    salinityFactorsButton = new QPushButton("update factors", qualityModelTab);
    salinityFactorsButton->setObjectName("BBsalupdt");
    salinityFactorsButton->setGeometry(230, 18, 100, 22);
    connectGuarded(salinityFactorsButton, &QPushButton::clicked, this, [this] { openSalinityFactors(); });
}

int TownPage::salinityModel() const {
    if (salinityModel1Radio->isChecked()) return 1;
    if (salinityModel2Radio->isChecked()) return 2;
    return 3;
}

void TownPage::readPageLines() {
    // Fills the three boxes of the town's own rows. The element boxes wait for a pick, because
    // which line they show depends on the element.
    editor_.showDeclaredBoxes({dwellingCountEdit, personsPerDwellingEdit, supplySequenceEdit});
}

namespace {

// The layout line whose bounds hold the element lines of a group.
const nf::NodeLine* elementLayoutLine(TownGroup g) {
    // Gives declareBoxes the bounds that go with an element's field. The industry and the exits
    // have no boxes on the tabs and get null.
    switch (g) {
        case TownGroup::RoofPave: return &nf::town::surfaceElementLines;
        case TownGroup::Tank: return &nf::town::tankElementLines;
        case TownGroup::Use: return &nf::town::useElementLines;
        case TownGroup::Pervious: return &nf::town::perviousElementValues;
        default: return nullptr;
    }
}

// The caption of a use's demand box: the garden's demand is a year's.
const char* demandCaption(int element) { return element == 11 ? "Annual Demand" : "Daily Demand"; }

// The element a content key of the element tabs names, or nothing.
std::optional<int> elementOf(const std::string& content) {
    // A content key is the element number in decimal, as fillElement passes it to contentShown.
    // "11" gives 11; an empty key, a word, a sign or a number past the last element such as "18"
    // gives nothing, and the declarations then find no field for the box.
    if (content.empty() || content.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    const int e = std::stoi(content);
    return e >= 0 && e < kTownElementCount ? std::optional<int>(e) : std::nullopt;
}

// The pervious line's salinity model, and the last of the fields the page writes.
constexpr std::size_t kPerviousModelField = 4;
constexpr std::size_t kPerviousModelLastField = 8;

// Field `field` of the pervious line (the salinity model's factors).
BoxField perviousField(std::size_t field) {
    return {BoxFile::Node, nf::town::perviousElementLine, field, {}, &nf::town::perviousElementValues};
}

// The pervious line with the salinity model `model`: a line lacking a field the page writes
// is written whole as its readers take it; a whole line keeps its form, only the model
// changed.
std::string perviousLineWithModel(const std::string& line, const std::string& model) {
    std::vector<std::string> stored = SplitFields(line, ",;:");
    while (!stored.empty() && hm::TrimBlanks(stored.back()).empty()) stored.pop_back();
    // Trailing blank fields were dropped above, so they do not count as present. Fields 0 to 8
    // make nine: a line whose last filled field is number 6 has seven and is rebuilt, while one
    // with nine or more goes on to the single-field change below.
    if (stored.size() <= kPerviousModelLastField) return RebuildPerviousLine(line, {{kPerviousModelField, model}});
    // Compared without surrounding blanks, so a stored " 2" already equals model "2" and the line
    // comes back byte for byte.
    if (hm::TrimBlanks(stored[kPerviousModelField]) != model)
        return WithBoxField(line, perviousField(kPerviousModelField), model);
    return line;
}

}  // namespace

void TownPage::declareChoices() {
    // A use's tick of any external source, field 1 of its element line.
    editor_.declareChoice(choiceOf(
        externalSourceCheck, "Use any external source",
        [](const std::string& content) -> std::optional<BoxField> {
            const std::optional<int> e = elementOf(content);
            // Ties the tick to the element shown: while the tabs show a tank or a roof the check
            // box stands for no field, so nothing is written for it.
            if (!e || townGroup(*e) != TownGroup::Use) return std::nullopt;
            return BoxField{BoxFile::Node, kTownElementLine + static_cast<std::size_t>(*e), 1, {}, nullptr};
        },
        [](const std::string&, bool ticked) { return std::optional<std::string>(ticked ? "1" : "0"); }));
    // The pervious area's salinity model: the radio ticked writes its model.
    const std::array<QRadioButton*, 3> radios{salinityModel1Radio, salinityModel2Radio, salinityModel3Radio};
    // All three radios are declared on the same field, and the ticked one alone yields a value:
    // the second writes "2" (m is 1), while the unticked ones return nothing and so cannot
    // overwrite it.
    for (std::size_t m = 0; m < radios.size(); ++m) {
        ChoiceDeclaration c = choiceOf(
            radios[m], "salinity model",
            [](const std::string& content) -> std::optional<BoxField> {
                // The pervious element's number is the distance of its line from the first element
                // line, which is the same sum that turns an element into its line elsewhere on
                // this page.
                if (elementOf(content) != std::optional<int>(nf::town::perviousElementLine - kTownElementLine))
                    return std::nullopt;
                return perviousField(kPerviousModelField);
            },
            [m](const std::string&, bool ticked) {
                return ticked ? std::optional<std::string>(std::to_string(m + 1)) : std::nullopt;
            });
        // Replaces the plain write of one field, because a stored line may be too short to hold
        // the model and must then be rebuilt whole.
        c.writeInto = [](const std::string& line, const BoxField&, const std::string& model) {
            return perviousLineWithModel(line, model);
        };
        editor_.declareChoice(std::move(c));
    }
}

void TownPage::declareBoxes() {
    editor_.declareBox(nodeBox(dwellingCountEdit, "Dwellings", nf::town::dwellings).wholeNumber());
    editor_.declareBox(nodeBox(personsPerDwellingEdit, "Persons per dwelling", nf::town::personsPerDwelling));
    editor_.declareBox(nodeBox(supplySequenceEdit, "Supply sequence", nf::town::supplyOrder).wholeNumber());
    // Turns the content key into the component list's name for the element; a key that is no
    // element number is passed through as it is.
    const auto name = [](const std::string& content) {
        const std::optional<int> e = elementOf(content);
        return e ? std::string(townListNames()[static_cast<std::size_t>(*e)]) : content;
    };
    // Each element box, for every element whose group shows it, from the element fields' table.
    std::map<std::string, std::vector<TownGroup>> groupsOf;
    // Gathers the groups by control, since one edit can serve several groups and must be declared
    // once. The industry and the exits are left out because they have no tabs.
    for (TownGroup g : {TownGroup::RoofPave, TownGroup::Tank, TownGroup::Use, TownGroup::Pervious})
        for (const TownElementField& f : townElementFields(g)) groupsOf[f.control].push_back(g);
    for (const auto& [control, groups] : groupsOf) {
        // Decimals, unit and whole-number rule come from the first group that shows the control
        // and hold for the others too, so groups sharing an edit must agree on them in the table.
        // The field number and bounds are looked up for each element instead.
        const TownElementField first = [&] {
            for (const TownElementField& f : townElementFields(groups.front()))
                if (f.control == control) return f;
            return TownElementField{};
        }();
        // Finds the field at the time of use: the key gives the element, the element its group,
        // and the group's table the field for this control. The control is captured by value
        // because the lambda outlives the loop and its map.
        const auto fieldFor = [control](const std::string& content) -> std::optional<BoxField> {
            const std::optional<int> e = elementOf(content);
            if (!e) return std::nullopt;
            const TownGroup g = townGroup(*e);
            for (const TownElementField& f : townElementFields(g))
                if (f.control == control)
                    return BoxField{BoxFile::Node, kTownElementLine + static_cast<std::size_t>(*e),
                                    static_cast<std::size_t>(f.field), {}, elementLayoutLine(g)};
            return std::nullopt;
        };
        BoxDeclaration d = nodeBox(fields.at(control), captions_.count(control) ? captions_.at(control) : "Daily Demand",
                                   nf::town::elementLines)
                               .shownWith(first.decimals)
                               .forContent(fieldFor, name);
        // A field without a unit factor is left unconverted; the others follow the editor's factor
        // for their slot.
        if (first.slot != kTownNoFactor) d.inUnit(editor_, static_cast<UnitFactorSlot>(first.slot));
        if (first.whole) d.wholeNumber();
        // A use's monthly variation names a set of usedistribution.txt: 0 (constant) or 1 to 10.
        if (std::string_view(control) == "Edistrib") d.within({0.0, 10.0, ""});
        if (std::string_view(control) == "Edemand")
            d.namedBy([](const std::string& content) {
                // Asked for by content, so a message about the garden's box says "Annual Demand"
                // while the other uses keep "Daily Demand", in step with the caption showTabsOf
                // puts on the tab.
                const std::optional<int> e = elementOf(content);
                return std::string(e ? demandCaption(*e) : "");
            });
        editor_.declareBox(std::move(d));
    }
    // The pervious area's salinity model factors, as the model ticked shows them: model 1
    // a log-scale intercept and its slope, the others through the salinity and rain units.
    const auto model = [this] { return salinityModel(); };
    // Functions rather than values, because both the units and the ticked model can change after
    // the boxes are declared.
    const auto mgl = [this] { return DecimalFactor(editor_.unitFactors[kConmgl]); };
    const auto rain = [this] { return DecimalFactor(editor_.unitFactors[kConrain]); };
    // Field 6 is the one factor 2 shows. It is read from the node's line and not from the box, and
    // counts as 0 when the line is too short or the field is no number.
    const auto storedSlope = [this] {
        const std::vector<std::string> f = SplitFields(editor_.nodeFileLines.at(nf::town::perviousElementLine), ",;:");
        return f.size() > 6 ? ReadNumberText(f[6]).value_or(0.0) : 0.0;
    };
    const auto perviousContent = [](std::size_t field) {
        return [field](const std::string& content) -> std::optional<BoxField> {
            if (elementOf(content) != std::optional<int>(nf::town::perviousElementLine - kTownElementLine)) return std::nullopt;
            return perviousField(field);
        };
    };
    // For model 1 the number is not scaled but shifted, by an offset worked out from the stored
    // slope and the rain and salinity units. For models 2 and 3 it is scaled by the salinity
    // factor, with a zero offset.
    editor_.declareBox(nodeBox(field("Epermod1"), "factor 1", nf::town::perviousElementValues, 5)
                           .shownWith(3)
                           .inFactor([model, mgl] { return model() == 1 ? 1.0 : mgl(); })
                           .withOffset([model, mgl, rain, storedSlope] {
                               return model() == 1 ? salinityF1Offset(storedSlope(), rain(), mgl()) : 0.0;
                           })
                           .forContent(perviousContent(5), name));
    // The slope of model 1 is shown as stored, with neither scale nor shift; the other models
    // scale this factor as they do factor 1.
    editor_.declareBox(nodeBox(field("Epermod2"), "factor 2", nf::town::perviousElementValues, 6)
                           .shownWith(3)
                           .inFactor([model, mgl] { return model() == 1 ? 1.0 : mgl(); })
                           .forContent(perviousContent(6), name));
    // Model 2 is the exception here: its third factor is in the rain unit, while models 1 and 3
    // use the salinity unit.
    editor_.declareBox(nodeBox(field("Epermod3"), "factor 3", nf::town::perviousElementValues, 7)
                           .inFactor([model, mgl, rain] { return model() == 2 ? rain() : mgl(); })
                           .forContent(perviousContent(7), name));
}

void TownPage::open() {
    const hm::TextLines& lines = editor_.nodeFileLines;
    // The index is zero-based, so the file must have more lines than its value for the pervious
    // line to exist. The check comes before the reads below, which look lines up by number.
    if (lines.size() <= nf::town::perviousElementLine) {
        hm::showMessage("The town's node file has " + std::to_string(lines.size()) +
                        " lines; its page needs 61 - nothing was opened");
        return;
    }
    // Every layout line is read before the page changes, each into a fresh record; a line
    // that cannot be read is named and the page is not opened.
    TownElements read = elements;
    for (int i = 0; i < kTownElementCount; ++i) {
        const std::size_t line = kTownLayoutLine + static_cast<std::size_t>(i);
        try {
            read[static_cast<std::size_t>(i)] = readLayoutLine(lines.at(line));
        } catch (const hm::ConversionError& e) {
            hm::showMessage(std::string(e.what()) + " - " + editor_.nodeFileLineName(line) +
                            " - the town page was not opened");
            return;
        }
    }
    // With nothing picked, an apply right after opening writes no element choice:
    // writeElementChoices returns at once for 99, and the tank and use checks are passed over.
    pickedElement = kNoLink;
    // Marks which opening the records belong to. The declarations in buildDrawing compare it with
    // the editor's count before they report a change.
    openedOn = editor_.nodeOpenings;
    editor_.openPanel(*this);
    componentList->resize(componentList->width(), 0);
    setPanel->showFolded();
    elementTabs->hide();
    {
        // Setting a check state signals itemChanged, which would run applyComponentList against
        // rows that are all unticked and take elements out of use. The real ticks are put in by
        // toggleComponentList.
        const QSignalBlocker block(componentList);
        componentList->clear();
        for (const char* name : townListNames()) {
            auto* item = new QListWidgetItem(name, componentList);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
    }
    findChild<QLabel*>("Ldemunits")->setText(qs(editor_.unitName(kUrbanUse)));
    findChild<QLabel*>("Lsalunits")->setText(qs(editor_.unitName(kSalinity)));
    findChild<QLabel*>("Ltankunit")->setText(qs(editor_.unitName(kHouseTanks)));
    findChild<QLabel*>("Lfillrate")->setText(qs(editor_.unitName(kHouseTanks)));
    findChild<QLabel*>("Lmodunit1")->setText(qs(editor_.unitName(kRainRunoff)));
    findChild<QLabel*>("Lareas")->setText(qs(editor_.unitName(kUrbanArea)));
    readPageLines();
    // Both copies start equal, so any later difference between them is the user's edit.
    elements = read;
    storedElements = read;
    // Keeps the original text of each element that is out of use, and nothing for one in use.
    // applyComponentList restores the record from it, and layoutLineOf can write the text back
    // unchanged.
    for (std::size_t i = 0; i < outOfUseLines.size(); ++i)
        outOfUseLines[i] = read[i].Shown ? std::nullopt : std::optional<std::string>(lines.at(kTownLayoutLine + i));
    armed = Mode::None;
    layoutTouched = false;
    drawing->update();
}

void TownPage::reload() {
    // A set loaded: the page shows the node's lines, whatever was typed before.
    editor_.forgetTyped(*this);
    open();
}

// --- link edits ------------------------------------------------------------------------
// Choosing what a press on the drawing does changes no element: the layout lines are
// written only once an element is moved or linked.

void TownPage::chooseLockLayout() {
    // Runs whether the click ticked or cleared the lock. Either way both link tools go off, so an
    // unlocked layout means moving and a locked one means picking.
    addDrainCheck->setChecked(false);
    addSupplyCheck->setChecked(false);
}

void TownPage::chooseAddDrain() {
    // Linking needs the lock on, because drawingPressed tests for an unlocked layout first and
    // would start a move. Clearing the tool also ends here and leaves the layout locked, so the
    // next press picks.
    lockLayoutCheck->setChecked(true);
    addSupplyCheck->setChecked(false);
}

void TownPage::chooseAddSupply() {
    lockLayoutCheck->setChecked(true);
    addDrainCheck->setChecked(false);
}

void TownPage::drawingPressed(int x, int y) {
    findChild<QLabel*>("Lpervunit")->setText(qs(editor_.unitName(kRuralArea)));
    findChild<QLabel*>("Lpervunit1")->setText(qs(editor_.unitName(kUrbanArea)));
    // Dropping what an earlier press armed makes the release after a plain pick do nothing.
    armed = Mode::None;
    const int picked = FindTownElementAt(elements, editor_.metrics, x, y);
    // The tests run in order of precedence: moving, then drains, then supplies, then a pick. A
    // press on an empty spot arms with 99 as its source, which drawingReleased rejects. The
    // touched flag may be set with nothing moved, since the apply still compares record by record.
    if (!lockLayoutCheck->isChecked()) {
        armed = Mode::Move;
        armedSource = picked;
        layoutTouched = true;
        return;
    }
    if (addDrainCheck->isChecked()) {
        armed = Mode::Drain;
        armedSource = picked;
        return;
    }
    if (addSupplyCheck->isChecked()) {
        armed = Mode::Supply;
        armedSource = picked;
        return;
    }
    // What was typed in the town's rows stays typed over a pick.
    elementTabs->hide();
    // An empty spot hides the tabs but leaves pickedElement alone, so the last picked element is
    // still the one an apply looks at.
    if (picked == kNoLink) return;
    pickedElement = picked;
    const TownGroup g = townGroup(picked);
    // The industry and the exits are remembered as picked but have no tabs to show. For the
    // industry the use is set to 12 as well, which lies outside 8 to 10 and so selects
    // distribution kind 0.
    if (g == TownGroup::Industry) pickedUseElement = 12;
    if (g == TownGroup::Industry || g == TownGroup::Exit) return;
    showTabsOf(picked);
    fillElement(picked);
}

void TownPage::drawingReleased(Qt::MouseButton button, int x, int y) {
    if (button != Qt::LeftButton) return;
    const int target = FindTownElementAt(elements, editor_.metrics, x, y);
    // Rules out a press that hit no element, as 99 is not a valid index into the records.
    const bool source = armedSource >= 0 && armedSource < kTownElementCount;
    if (armed == Mode::Move && source) {
        TownElement& e = elements[static_cast<std::size_t>(armedSource)];
        // The reverse of drawingCoordinate: pixels are divided by the scale and cut toward zero.
        // At a scale of 1.5, a release at 151 stores 100, which is drawn at 150.
        e.X = static_cast<int>(static_cast<float>(x) / editor_.metrics.DpiScale);
        e.Y = static_cast<int>(static_cast<float>(y) / editor_.metrics.DpiScale);
        layoutTouched = true;
        drawing->update();
        return;
    }
    if (target == kNoLink || !source) return;
    if (armed == Mode::Drain) {
        armed = Mode::None;
        // Tested before applyTownDrain, which changes the records as it links. At this point a
        // refusal can simply return, with nothing to undo.
        if (auto loop = townTankLoopRefusal(elements, armedSource, target)) {
            hm::showMessage(*loop);  // refused: the links stay as they were
            return;
        }
        // Set even if the link is then refused. The flag only lets the apply compare the records,
        // and a refused link leaves them equal.
        layoutTouched = true;
        if (auto refusal = applyTownDrain(elements, armedSource, target)) hm::showMessage(*refusal);
        drawing->update();
    } else if (armed == Mode::Supply) {
        // The press gives the tank and the release the demand element, so the drag runs from
        // supplier to user. The mode stays armed here, unlike a drain, until the next press resets
        // it.
        if (auto refusal = applyTownSupply(elements, armedSource, target)) hm::showMessage(*refusal);
        else layoutTouched = true;
        drawing->update();
    }
}

// --- component list --------------------------------------------------------------------

void TownPage::toggleComponentList() {
    {
        // The ticks are brought in line with the records without signals, as otherwise the first
        // row set would run applyComponentList while later rows still held old ticks.
        const QSignalBlocker block(componentList);
        for (int i = 0; i < componentList->count() && i < kTownElementCount; ++i)
            componentList->item(i)->setCheckState(elements[static_cast<std::size_t>(i)].Shown ? Qt::Checked
                                                                                                : Qt::Unchecked);
    }
    componentList->resize(componentList->width(), componentList->height() == 145 ? 0 : 145);
    // The list lies over the right side of the drawing panel and has to be in front of it to be
    // seen and clicked.
    componentList->raise();
}

// The signal's row is not passed on, so every row is compared with its record and the ones that
// agree are skipped.
void TownPage::applyComponentList() {
    for (int i = 0; i < componentList->count() && i < kTownElementCount; ++i) {
        TownElement& e = elements[static_cast<std::size_t>(i)];
        const bool ticked = componentList->item(i)->checkState() == Qt::Checked;
        // Only the element whose tick changed: one left as it was keeps its links byte for
        // byte (an element out of use may hold any link value).
        if (e.Shown == ticked || (!ticked && keepInUse(i))) continue;
        layoutTouched = true;
        e.Shown = ticked;
        // Taken out of use, it drains to and supplies nothing; one that was out of use when
        // the page was read gets back the line it held then.
        if (ticked) continue;
        // The whole record comes back, position and links included. Ticking an element and
        // clearing it again thus ends at the record that was read, whatever was moved or linked in
        // between.
        if (const std::optional<std::string>& kept = outOfUseLines[static_cast<std::size_t>(i)]) {
            e = readLayoutLine(*kept);
        } else {
            // No original text exists for an element that was in use when the page was read, so it
            // keeps its position and loses its links.
            e.DrainTo = kNoLink;
            e.SupplyLinks.fill(kNoLink);
        }
    }
    drawing->update();
}

// A tank that an element in use drains into or draws on stays in use: its tick is put back
// and the message names those elements.
bool TownPage::keepInUse(int element) {
    const auto refusal = townOutOfUseRefusal(elements, element);
    if (!refusal) return false;
    {
        // This is called from within applyComponentList's loop; without the blocker, putting the
        // tick back would start that loop again inside itself.
        const QSignalBlocker block(componentList);
        componentList->item(element)->setCheckState(Qt::Checked);
    }
    hm::showMessage(*refusal);
    return true;
}

// --- element tabs ----------------------------------------------------------------------

void TownPage::showTabsOf(int element) {
    // All tabs are hidden first because the set left over depends on the last element picked; each
    // group then turns on its own pair.
    for (QWidget* t : {areaTab, volumeTab, demandTab, qualityTab, perviousTab, qualityModelTab})
        elementTabs->setTabVisible(elementTabs->indexOf(t), false);
    auto showTabs = [this](QWidget* first, QWidget* second) {
        elementTabs->setTabVisible(elementTabs->indexOf(first), true);
        elementTabs->setTabVisible(elementTabs->indexOf(second), true);
        elementTabs->setCurrentWidget(first);
    };
    const TownGroup g = townGroup(element);
    bool lossControls = false;
    static const char* roofNames[] = {"roof area 1", "roof area 2", "pave area 1", "pave area 2"};
    static const char* useNames[] = {"drinking demand", "washing demand", "toilet demand", "garden demand"};
    switch (g) {
        case TownGroup::RoofPave:
            // The name tables rest on the numbering of each group: surfaces are 0 to 3, tanks 4 to
            // 7 (so 4 reads "Tank 1"), and uses 8 to 11 (so 11 reads "garden demand").
            areaNameLabel->setText(roofNames[element]);
            showTabs(areaTab, qualityTab);
            qualityHeadingLabel->setText("Quality generated by node");
            break;
        case TownGroup::Tank:
            volumeNameLabel->setText(QString("Tank %1").arg(element - 3));
            showTabs(volumeTab, qualityTab);
            qualityHeadingLabel->setText("Quality demanded by node");
            break;
        case TownGroup::Use:
            demandNameLabel->setText(useNames[element - 8]);
            showTabs(demandTab, qualityTab);
            qualityHeadingLabel->setText("Quality demanded by node");
            lossControls = true;
            pickedUseElement = element;
            dailyDemandLabel->setText(demandCaption(element));
            // The caption says "per person per day", which does not fit the garden's yearly
            // demand, so it is hidden there.
            demandUnitsLabel->setVisible(element != 11);
            break;
        // Reached for the pervious area: drawingPressed returns before this call for the industry
        // and the exits.
        default: showTabs(perviousTab, qualityModelTab); break;
    }
    for (const char* name : {"Lqualchange", "LEsalout", "Esalout", "LElossrate2", "Elossrate2", "LEleavenode",
                             "Eleavenode"})
        if (auto* w = qualityTab->findChild<QWidget*>(name)) w->setVisible(lossControls);
    elementTabs->show();
    townApplyButton->show();
}

void TownPage::fillElement(int element) {
    TownFieldTexts texts;
    // A line that cannot be read hides the tabs again and clears the pick, so a later apply does
    // not write choices for an element whose values were never shown.
    try {
        texts = readTownElementLine(element, editor_.nodeFileLines.at(kTownElementLine + static_cast<std::size_t>(element)),
                                    editor_.unitFactors);
    } catch (const std::exception& e) {
        hm::showMessage(std::string(e.what()) + " - " +
                        editor_.nodeFileLineName(kTownElementLine + static_cast<std::size_t>(element)) +
                        " cannot be shown");
        elementTabs->hide();
        pickedElement = kNoLink;
        return;
    }
    // The page's own choices; the boxes are filled from their declarations, a word in a
    // field named by its box and line (a field the line lacks shows as its readers take it).
    for (const auto& [name, text] : texts)
        if (const auto box = fields.find(name); box != fields.end()) box->second->setText(qs(text));
    if (texts.count("CBdirect")) externalSourceCheck->setChecked(texts.at("CBdirect") == "1");
    // The radio has to be set before the declared boxes are shown below, because the units and
    // offset of the three factors depend on the ticked model. Any value other than "1" or "2"
    // counts as model 3, as in salinityModel().
    if (texts.count("model")) {
        const std::string& m = texts.at("model");
        (m == "1" ? salinityModel1Radio : m == "2" ? salinityModel2Radio : salinityModel3Radio)->setChecked(true);
    }
    // The element's fields as read from its line are what an apply compares them with; what
    // was typed over this element's fields is shown again.
    editor_.contentShown(*elementTabs, std::to_string(element));
    // Must come after contentShown: the element number set there is the key from which each box
    // finds its line and field.
    editor_.showDeclaredBoxes(*elementTabs);
    editor_.panelRefilled(*this);
}

// --- apply -----------------------------------------------------------------------------

void TownPage::applyTownChanges() {
    editor_.RefreshUnitFactors();
    editor_.runApply(*this, [this] {
        // Comes ahead of the draft, so the values are judged before any line is changed.
        refuseImpossibleTownValues();
        ApplyDraft draft(editor_.nodeFileLines);
        // Comparing record by record leaves the lines of untouched elements out of the draft, and
        // their text stays exactly as it was in the file.
        if (layoutTouched)
            for (std::size_t i = 0; i < elements.size(); ++i)
                if (elements[i] != storedElements[i])
                    draft.setWhole(kTownLayoutLine + i, layoutLineOf(static_cast<int>(i)));
        // Runs before the boxes are written: a short pervious line is completed here, so the
        // factors and areas then go into a line that has their fields.
        writeElementChoices(draft);
        editor_.writeDeclaredBoxes(*this, draft);
        // When the commit does not go through, the stored copy, the touched flag and the open tabs
        // stay as they are, so the same edits still count as changes at the next apply.
        if (!editor_.commit(draft)) return;
        storedElements = elements;
        layoutTouched = false;
        elementTabs->hide();
        drawing->update();
    });
}

std::string TownPage::layoutLineOf(int element) const {
    const auto i = static_cast<std::size_t>(element);
    const std::optional<std::string>& kept = outOfUseLines[i];
    // The original text is reused only if the element is out of use and still equals what that
    // text reads as. For example, one that was taken into use, applied and then taken out again
    // gets its first line back, odd link values and spacing included.
    if (kept && !elements[i].Shown && readLayoutLine(*kept) == elements[i]) return *kept;
    return writeLayoutLine(element, elements[i]);
}

void TownPage::writeElementChoices(ApplyDraft& draft) const {
    const int s = pickedElement;
    // Covers both "nothing picked" (99) and any other number outside the records before it is used
    // to work out a line.
    if (s < 0 || s >= kTownElementCount) return;
    const std::size_t line = kTownElementLine + static_cast<std::size_t>(s);
    // Changes field 1 alone, in the draft's version of the line, so other changes already made to
    // that line in this apply are kept.
    if (townGroup(s) == TownGroup::Use && editor_.controlEdited(externalSourceCheck, false))
        draft.setWhole(line, WithBoxField(draft.get(line), {BoxFile::Node, line, 1, {}, nullptr},
                                          externalSourceCheck->isChecked() ? "1" : "0"));
    // The pervious line is written whole as its readers take it once anything on it changes.
    if (townGroup(s) == TownGroup::Pervious) {
        bool edited = false;
        for (QRadioButton* r : {salinityModel1Radio, salinityModel2Radio, salinityModel3Radio})
            edited = edited || editor_.controlEdited(r, false);
        // Looks at the boxes that have a field for this element; the tabs also hold boxes of other
        // groups, whose fieldFor returns nothing for this key.
        for (const BoxDeclaration* d : editor_.boxDeclarations().on(*elementTabs))
            edited = edited || (d->fieldFor(std::to_string(s)) && editor_.controlEdited(d->box, false));
        // A line with every field the page writes keeps its form: only the edited fields change.
        const std::string written = perviousLineWithModel(draft.get(line), std::to_string(salinityModel()));
        // Both tests are needed. The completed line can differ from a short stored one although
        // the user changed nothing, and an edit to a factor can leave the model as it was.
        if (edited && written != draft.get(line)) draft.setWhole(line, written);
    }
}

// The values the user changed that the engine would hold or refuse: counts beyond their
// bounds, and a tank that starts fuller than its size. Every element field the apply writes
// is judged by its bound in the node-file layout where the apply is saved.
void TownPage::refuseImpossibleTownValues() const {
    // The range test comes first so that 99 never reaches townGroup. The edits of the tab not
    // shown still hold texts, which is why the group is tested as well.
    if (pickedElement >= 0 && pickedElement <= 13 && townGroup(pickedElement) == TownGroup::Tank)
        refuseAbove(editor_, field("Esttank"), field("Ehtank"));
    // The use's monthly variation: a set of the kind its distribution view shows.
    if (pickedElement >= 0 && pickedElement <= 13 && townGroup(pickedElement) == TownGroup::Use)
        refuseUnknownDistributionSet(editor_, field("Edistrib"), pickedElement >= 8 && pickedElement <= 10 ? 1 : 0);
}

// --- the ways to the shared panels -----------------------------------------------------

void TownPage::openDemandDistribution() {
    // A whole number is handed on in plain form, and anything else as it was typed.
    const std::optional<std::int32_t> set = hm::tryStrToInt(editText(field("Edistrib")));
    setPanel->hide();
    DistributionCaller caller;
    caller.page = this;
    caller.returnPage = kReturnTown;
    // Drinking, washing and toilet (8 to 10) use kind 1, the garden and the industry kind 0.
    // refuseImpossibleTownValues applies the same split, and the two must stay alike for the view
    // to offer the sets an apply accepts.
    caller.kind = pickedUseElement >= 8 && pickedUseElement <= 10 ? 1 : 0;
    caller.closeWhenFileMissing = true;
    // Fills the box and nothing more; the node's line changes when the user applies.
    caller.accepted = [this](const std::string& number) { field("Edistrib")->setText(qs(number)); };
    editor_.distributionView->open(caller, set ? std::to_string(*set) : editText(field("Edistrib")));
}

void TownPage::openPerviousModel() {
    RunoffModelPage& page = *editor_.runoffModelPage;
    page.move(0, page.y());
    page.openForTown(field("Epervmodel")->text());
    // This page is hidden while the model page takes its place; the showTownPage callback set in
    // the constructor brings it back and restores the window's size.
    hide();
    setPanel->hide();
    editor_.sizeToPanel(page);
    page.move(0, editor_.metrics.PanelTop);
    page.show();
    page.raise();
    page.closeTarget = 2;
    editor_.contentShown(page, "town");
    editor_.panelRefilled(page);
}

void TownPage::openSalinityFactors() {
    SalinityPage& sal = *editor_.salinityPage;
    sal.salinityUnitLabel->setText(qs(editor_.unitName(kSalinity)));
    sal.flowUnitLabel->setText(qs(editor_.unitName(kRainRunoff)));
    sal.closeTarget = 2;
    const float f1 = TextToFloatChecked(editText(field("Epermod1")), 0.0f);
    const float f2 = TextToFloatChecked(editText(field("Epermod2")), 0.0f);
    const float f3 = TextToFloatChecked(editText(field("Epermod3")), 0.0f);
    // Picks the radio on the salinity page that matches this page's model, so the curve drawn next
    // and the function ticked there agree.
    const int model = salinityModel();
    (model == 1 ? sal.logFunctionRadio : model == 2 ? sal.mixingFunctionRadio : sal.constantRadio)->setChecked(true);
    sal.drawCurve(model, f1, f2, f3, 10000, true);
    sal.raise();
    sal.show();
    // Passes the three edits themselves along with the model, while the numbers read above serve
    // the first drawing of the curve.
    sal.openForTown({field("Epermod1"), field("Epermod2"), field("Epermod3")}, model);
}

// Has to run after the runoff model and salinity pages are made, as the page's constructor reaches
// into both. The set panel is created inside that constructor, so it is registered here as a page
// of its own.
void makeTownMainPage(EditorContext& editor, MainPageOpeners& openers) {
    editor.townPage = &addMainPage<TownPage>(editor, openers);
    editor.addPage(editor.townPage->setPanel);
}

}  // namespace hm::fe
