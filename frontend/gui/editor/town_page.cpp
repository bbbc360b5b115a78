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
#include <optional>

#include "frontend/gui/editor/distribution_view.h"
#include "frontend/gui/editor/editor_numbers.h"
#include "frontend/gui/editor/node_editor.h"
#include "frontend/gui/editor/numeric_key_check.h"
#include "frontend/gui/editor/runoff_model_page.h"
#include "frontend/gui/editor/salinity_page.h"
#include "frontend/gui/editor/town_element_fields.h"
#include "frontend/gui/editor/town_pervious_line.h"
#include "frontend/gui/editor/town_set_panel.h"
#include "frontend/core/display_units.h"
#include "frontend/core/qt_text.h"
#include "platform/core/messages.h"
#include "platform/core/node_layout.h"
#include "platform/core/numbers.h"
#include "platform/qt/handler_guard.h"

namespace nf = hm::nodefile;

namespace hm::fe {

namespace {

const QColor kCream(0xFF, 0xFB, 0xF0);

}  // namespace

// --- the drawing ---------------------------------------------------------------------------

void drawTownIcon(QPainter& p, int index, const QRect& r) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    const TownGroup g = townGroup(index);
    QColor fill;
    switch (g) {
        case TownGroup::RoofPave: fill = index <= 1 ? QColor(178, 34, 34) : QColor(128, 128, 128); break;
        case TownGroup::Tank: fill = QColor(70, 130, 180); break;
        case TownGroup::Use: fill = QColor(0, 160, 200); break;
        case TownGroup::Industry: fill = QColor(120, 90, 60); break;
        case TownGroup::Pervious: fill = QColor(60, 160, 60); break;
        case TownGroup::Exit: fill = QColor(90, 70, 110); break;
    }
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(fill);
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
    static const char* marks[kTownElementCount] = {"R1", "R2", "P1", "P2", "T1", "T2", "T3", "T4", "D",
                                                  "W",  "T",  "G",  "I",  "C",  "S",  "Q",  "G",  "B"};
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(std::max(7, r.height() / 3));
    p.setFont(f);
    p.drawText(r, Qt::AlignCenter, marks[index]);
    p.restore();
}

TownDrawing::TownDrawing(TownPage& page, QWidget* parent) : QWidget(parent), page_(page) {
    setObjectName("PaintBox1");
}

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

void TownDrawing::mousePressEvent(QMouseEvent* event) {
    runGuarded([&] { page_.PaintBox1MouseDown(event->position().toPoint().x(), event->position().toPoint().y()); });
}

void TownDrawing::mouseReleaseEvent(QMouseEvent* event) {
    runGuarded([&] {
        page_.PaintBox1MouseUp(event->button(), event->position().toPoint().x(), event->position().toPoint().y());
    });
}

// --- the page ------------------------------------------------------------------------------

QLineEdit* TownPage::tabEdit(QWidget* tab, const char* name, const char* caption, int top, const char* unit) {
    // Two columns: a caption, the edit and a short unit caption.
    const bool right = top >= 1000;
    const int y = right ? top - 1000 : top;
    const int x = right ? 172 : 4;
    auto* l = new QLabel(caption, tab);
    l->setObjectName(QString("L") + name);
    l->setGeometry(x, y - 2, 98, 26);
    l->setWordWrap(true);  // two short lines where a caption is long
    QFont small = l->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    l->setFont(small);
    auto* e = new QLineEdit(tab);
    e->setObjectName(name);
    e->setGeometry(x + 100, y, 40, 22);
    editor_.keyCheck().watch(e);
    if (unit) {
        auto* u = new QLabel(tab);
        u->setObjectName(unit);
        u->setGeometry(x + 142, y + 3, 26, 16);
    }
    fields[name] = e;
    return e;
}

TownPage::TownPage(NodeEditor& editor) : EditorPage(editor, "Panelhouse", 345, 482) {
    // The two rows of town values: each caption as wide as its text, its edit after it.
    QLabel* dwell = label("LEdwell", "Dwellings", QRect(4, 24, 84, 16));
    QLabel* sequence = label("LEtownsp", "Supply sequence", QRect(4, 50, 84, 16));
    const int editX = std::max(90, 8 + std::max(dwell->sizeHint().width(), sequence->sizeHint().width()));
    Edwell = numericEdit("Edwell", "100", QRect(editX, 22, 55, 22));
    QLabel* persons = label("LEppd", "Persons per dwelling", QRect(editX + 60, 24, 120, 16));
    persons->resize(std::max(persons->width(), persons->sizeHint().width()), persons->height());
    Eppd = numericEdit("Eppd", "3", QRect(std::max(280, persons->x() + persons->width() + 4), 22, 55, 22));
    Eppd->resize(std::min(55, 343 - Eppd->x()), 22);
    Etownsp = numericEdit("Etownsp", "1", QRect(editX, 48, 55, 22));
    BBhcl = button("BBhcl", "Component List", QRect(editX + 60, 48, 110, 22), [this] { BBhclClick(); });

    Panel1 = new QFrame(this);
    Panel1->setObjectName("Panel1");
    Panel1->setGeometry(2, 74, 340, 217);
    Panel1->setAutoFillBackground(true);
    QPalette pal = Panel1->palette();
    pal.setColor(QPalette::Window, kCream);
    Panel1->setPalette(pal);
    PaintBox1 = new TownDrawing(*this, Panel1);
    PaintBox1->setGeometry(0, 0, 340, 217);
    CLBurbsee = new QListWidget(this);
    CLBurbsee->setObjectName("CLBurbsee");
    CLBurbsee->setGeometry(236, 74, 104, 0);
    connectGuarded(CLBurbsee, &QListWidget::itemChanged, this, [this] { CLBurbseeClick(); });

    CBmove = checkBox("CBmove", "lock layout", QRect(4, 294, 100, 18));
    CBmove->setChecked(true);
    CBadddrain = checkBox("CBadddrain", "add drain", QRect(110, 294, 90, 18));
    CBadddrain->setStyleSheet("color: red;");
    CBaddsupply = checkBox("CBaddsupply", "add supply", QRect(210, 294, 100, 18));
    CBaddsupply->setStyleSheet("color: blue;");
    connectGuarded(CBmove, &QCheckBox::clicked, this, [this] { CBmoveClick(); });
    connectGuarded(CBadddrain, &QCheckBox::clicked, this, [this] { CBadddrainClick(); });
    connectGuarded(CBaddsupply, &QCheckBox::clicked, this, [this] { CBaddsupplyClick(); });

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    PageControl1->setGeometry(2, 314, 340, 140);
    auto tab = [this](const char* name, const char* caption) {
        auto* w = new QWidget;
        w->setObjectName(name);
        PageControl1->addTab(w, caption);
        return w;
    };
    Tabarea = tab("Tabarea", "Area");
    Tabvol = tab("Tabvol", "Volume");
    Tabuse = tab("Tabuse", "Demand");
    Tabquality = tab("Tabquality", "Quality");
    Tabpervious = tab("Tabpervious", "Pervious Catchment");
    Tabqualitygen = tab("Tabqualitygen", "Quality");
    auto tabLabel = [](QWidget* t, const char* name, const char* text, const QRect& at) {
        auto* l = new QLabel(text, t);
        l->setObjectName(name);
        l->setGeometry(at);
        return l;
    };
    const int R = 1000;  // right column
    Lname = tabLabel(Tabarea, "Lname", "roof area 1", QRect(4, 2, 200, 16));
    tabEdit(Tabarea, "Eareat", "Impervious Area", 20, "Lareas");
    tabEdit(Tabarea, "Ethisfrac", "Fraction area connected", R + 20);
    tabEdit(Tabarea, "Emodparm1", "Initial Loss IL", 46, "Lmodunit1");
    tabEdit(Tabarea, "Emodparm2", "Ongoing fraction OF", R + 46);
    tabEdit(Tabarea, "Emodparm3", "Antecedent Index ALI", 72);

    Lname2 = tabLabel(Tabvol, "Lname2", "Tank 1", QRect(4, 2, 200, 16));
    tabEdit(Tabvol, "Ehtank", "Tank size", 20, "Ltankunit");
    tabEdit(Tabvol, "Efillto", "FractionTank fill to", R + 20);
    tabEdit(Tabvol, "Efillrate", "Filling rate", 46, "Lfillrate");
    tabEdit(Tabvol, "Esrhead", "fraction tank can retain", R + 46);
    tabEdit(Tabvol, "Er1", "release rate", 72);
    tabEdit(Tabvol, "Esttank", "Start Volume", R + 72);

    Lname1 = tabLabel(Tabuse, "Lname1", "drinking demand", QRect(4, 2, 160, 16));
    CBdirect = new QCheckBox("Use any external source", Tabuse);
    CBdirect->setObjectName("CBdirect");
    CBdirect->setGeometry(172, 0, 164, 18);
    Ldemand = tabLabel(Tabuse, "Ldemand", "Daily Demand", QRect(4, 23, 98, 16));
    auto* demand = new QLineEdit(Tabuse);
    demand->setObjectName("Edemand");
    demand->setGeometry(104, 20, 60, 22);
    editor_.keyCheck().watch(demand);
    fields["Edemand"] = demand;
    tabLabel(Tabuse, "Ldemunits", "kilolitres", QRect(168, 23, 60, 16));
    Ldemunits2 = tabLabel(Tabuse, "Ldemunits2", "units are per person per day", QRect(172, 40, 164, 16));
    {
        // As wide as its text, kept inside the tab.
        const int width = std::max(164, Ldemunits2->sizeHint().width());
        Ldemunits2->setGeometry(std::min(172, PageControl1->width() - 8 - width), 42, width, 16);
    }
    tabEdit(Tabuse, "Edistrib", "Monthly variation of demand", 60);
    Busedist = new QPushButton("view/modify", Tabuse);
    Busedist->setObjectName("Busedist");
    Busedist->setGeometry(172, 60, 90, 22);
    connectGuarded(Busedist, &QPushButton::clicked, this, [this] { BusedistClick(); });
    tabEdit(Tabuse, "Efracintern", "fraction attempted internally", 86);

    Lqualhead = tabLabel(Tabquality, "Lqualhead", "Quality demanded by node", QRect(4, 2, 200, 16));
    tabEdit(Tabquality, "Esalin", "Salinity", 20, "Lsalunits");
    tabEdit(Tabquality, "Eqcin", "QCode", R + 20);
    tabLabel(Tabquality, "Lqualchange", "Quality/Loss generated by node", QRect(4, 46, 200, 16));
    tabEdit(Tabquality, "Esalout", "Outflow salinity multiplier", 64);
    tabEdit(Tabquality, "Elossrate2", "Use loss fraction", R + 64);
    tabEdit(Tabquality, "Eleavenode", "Quality code leaving node", 88);

    Lname3 = tabLabel(Tabpervious, "Lname3", "Common Garden Area", QRect(4, 2, 200, 16));
    tabEdit(Tabpervious, "Epervarea", "Commercial/Municipal pervious area", 20, "Lpervunit");
    tabEdit(Tabpervious, "Ehousepervarea", " House pervious area", R + 20, "Lpervunit1");
    tabEdit(Tabpervious, "Epervmodel", "Current model", 46);
    Bpervmodel = new QPushButton("Select pervious area Model", Tabpervious);
    Bpervmodel->setObjectName("Bpervmodel");
    {
        // As wide as its caption, kept inside the tab.
        const int width = std::max(164, Bpervmodel->sizeHint().width());
        Bpervmodel->setGeometry(std::min(172, PageControl1->width() - 8 - width), 46, width, 22);
    }
    connectGuarded(Bpervmodel, &QPushButton::clicked, this, [this] { BpervmodelClick(); });

    tabLabel(Tabqualitygen, "Lsalmodhead", "Salinity Model Factors", QRect(4, 2, 160, 16));
    RBmodel1 = new QRadioButton("model 1", Tabqualitygen);
    RBmodel2 = new QRadioButton("model 2", Tabqualitygen);
    RBmodel3 = new QRadioButton("model 3", Tabqualitygen);
    int x = 4;
    for (QRadioButton* r : {RBmodel1, RBmodel2, RBmodel3}) {
        r->setObjectName(r == RBmodel1 ? "RBmodel1" : r == RBmodel2 ? "RBmodel2" : "RBmodel3");
        r->setGeometry(x, 20, 70, 18);
        x += 72;
    }
    RBmodel3->setChecked(true);
    tabEdit(Tabqualitygen, "Epermod1", "factor 1", 42);
    tabEdit(Tabqualitygen, "Epermod2", "factor 2", R + 42);
    tabEdit(Tabqualitygen, "Epermod3", "factor 3", 66);
    tabEdit(Tabqualitygen, "Eperqcode", "Qcode output", R + 66);
    BBsalupdt = new QPushButton("update factors", Tabqualitygen);
    BBsalupdt->setObjectName("BBsalupdt");
    BBsalupdt->setGeometry(230, 18, 100, 22);
    connectGuarded(BBsalupdt, &QPushButton::clicked, this, [this] { BBsalupdtClick(); });
    PageControl1->hide();

    // The form's starting texts of the element edits.
    const std::map<std::string, const char*> initial{
        {"Eareat", "300"},   {"Ethisfrac", "0.5"}, {"Emodparm1", "1.0"}, {"Emodparm2", "0.9"},
        {"Emodparm3", "0.0"}, {"Esalin", "1000"},  {"Eqcin", "1"},        {"Epervarea", "23.4"},
        {"Ehousepervarea", "240.3"}, {"Epervmodel", "0"}, {"Eperqcode", "5"}, {"Epermod1", "100"},
        {"Epermod2", "200"}, {"Epermod3", "300"}};
    for (const auto& [name, text] : initial) fields.at(name)->setText(text);

    BBtownapply = button("BBtownapply", "Apply Changes", QRect(230, 456, 110, 22), [this] { BBtownapplyClick(); });

    Panelsetsave = new TownSetPanel(editor, *this);
    // The runoff model and runoff salinity pages come back here when opened from this page,
    // and the salinity page writes the pervious line with this page's model.
    auto back = [this] {
        Panelsetsave->hide();
        editor_.sizeToPanel(*this);
        move(0, editor_.metrics.PanelTop);
        show();
    };
    editor.Panelrofact->showTownPage = back;
    editor.PanelSal->showTownPage = back;
    editor.PanelSal->townModel = [this] { return salinityModel(); };
    editor.PanelSal->townFactorsShown = [this](const std::array<std::string, 3>& shown) {
        field("Epermod1")->setText(qs(shown[0]));
        field("Epermod2")->setText(qs(shown[1]));
        field("Epermod3")->setText(qs(shown[2]));
    };
}

int TownPage::salinityModel() const {
    if (RBmodel1->isChecked()) return 1;
    if (RBmodel2->isChecked()) return 2;
    return 3;
}

void TownPage::readPageLines() {
    const hm::TextLines& lines = editor_.nodeFileLines;
    Edwell->setText(qs(lines.at(nf::town::dwellings)));
    Eppd->setText(qs(lines.at(nf::town::personsPerDwelling)));
    Etownsp->setText(qs(lines.at(nf::town::supplyOrder)));
}

void TownPage::open() {
    const hm::TextLines& lines = editor_.nodeFileLines;
    if (lines.size() <= nf::town::perviousElementLine) {
        hm::showMessage("The town's node file has " + std::to_string(lines.size()) +
                        " lines; its page needs 61 - nothing was opened");
        return;
    }
    // Every layout line is read before the page changes, each into a fresh record.
    TownElements read = elements;
    for (int i = 0; i < kTownElementCount; ++i)
        read[static_cast<std::size_t>(i)] = readLayoutLine(lines.at(kTownLayoutLine + static_cast<std::size_t>(i)));
    BBtownapplyTag = kNoLink;
    editor_.openPanel(*this);
    CLBurbsee->resize(CLBurbsee->width(), 0);
    Panelsetsave->showFolded();
    PageControl1->hide();
    {
        const QSignalBlocker block(CLBurbsee);
        CLBurbsee->clear();
        for (const char* name : townListNames()) {
            auto* item = new QListWidgetItem(name, CLBurbsee);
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
    elements = read;
    armed = Mode::None;
    LayoutTouched = false;
    PaintBox1->update();
}

void TownPage::reload() { open(); }

// --- link edits ------------------------------------------------------------------------

void TownPage::CBmoveClick() {
    CBadddrain->setChecked(false);
    CBaddsupply->setChecked(false);
    LayoutTouched = true;
}

void TownPage::CBadddrainClick() {
    CBmove->setChecked(true);
    CBaddsupply->setChecked(false);
    LayoutTouched = true;
}

void TownPage::CBaddsupplyClick() {
    CBmove->setChecked(true);
    CBadddrain->setChecked(false);
    LayoutTouched = true;
}

void TownPage::PaintBox1MouseDown(int x, int y) {
    findChild<QLabel*>("Lpervunit")->setText(qs(editor_.unitName(kRuralArea)));
    findChild<QLabel*>("Lpervunit1")->setText(qs(editor_.unitName(kUrbanArea)));
    armed = Mode::None;
    const int picked = FindTownElementAt(elements, editor_.metrics, x, y);
    if (!CBmove->isChecked()) {
        armed = Mode::Move;
        armedSource = picked;
        LayoutTouched = true;
        return;
    }
    if (CBadddrain->isChecked()) {
        armed = Mode::Drain;
        armedSource = picked;
        return;
    }
    if (CBaddsupply->isChecked()) {
        armed = Mode::Supply;
        armedSource = picked;
        return;
    }
    readPageLines();
    PageControl1->hide();
    if (picked == kNoLink) return;
    BBtownapplyTag = picked;
    const TownGroup g = townGroup(picked);
    if (g == TownGroup::Industry) BusedistTag = 12;
    if (g == TownGroup::Industry || g == TownGroup::Exit) return;
    showTabsOf(picked);
    fillElement(picked);
}

void TownPage::PaintBox1MouseUp(Qt::MouseButton button, int x, int y) {
    if (button != Qt::LeftButton) return;
    const int target = FindTownElementAt(elements, editor_.metrics, x, y);
    const bool source = armedSource >= 0 && armedSource < kTownElementCount;
    if (armed == Mode::Move && source) {
        TownElement& e = elements[static_cast<std::size_t>(armedSource)];
        e.X = static_cast<int>(static_cast<float>(x) / editor_.metrics.DpiScale);
        e.Y = static_cast<int>(static_cast<float>(y) / editor_.metrics.DpiScale);
        LayoutTouched = true;
        PaintBox1->update();
        return;
    }
    if (target == kNoLink || !source) return;
    if (armed == Mode::Drain) {
        armed = Mode::None;
        LayoutTouched = true;
        if (auto refusal = applyTownDrain(elements, armedSource, target)) hm::showMessage(*refusal);
        PaintBox1->update();
    } else if (armed == Mode::Supply) {
        if (auto refusal = applyTownSupply(elements, armedSource, target)) hm::showMessage(*refusal);
        else LayoutTouched = true;
        PaintBox1->update();
    }
}

// --- component list --------------------------------------------------------------------

void TownPage::BBhclClick() {
    {
        const QSignalBlocker block(CLBurbsee);
        for (int i = 0; i < CLBurbsee->count() && i < kTownElementCount; ++i)
            CLBurbsee->item(i)->setCheckState(elements[static_cast<std::size_t>(i)].Shown ? Qt::Checked : Qt::Unchecked);
    }
    CLBurbsee->resize(CLBurbsee->width(), CLBurbsee->height() == 145 ? 0 : 145);
    CLBurbsee->raise();
}

void TownPage::CLBurbseeClick() {
    for (int i = 0; i < CLBurbsee->count() && i < kTownElementCount; ++i) {
        TownElement& e = elements[static_cast<std::size_t>(i)];
        const bool ticked = CLBurbsee->item(i)->checkState() == Qt::Checked;
        if (e.Shown != ticked) LayoutTouched = true;
        e.Shown = ticked;
        if (!ticked) {
            e.DrainTo = kNoLink;
            e.SupplyLinks.fill(kNoLink);
        }
    }
    PaintBox1->update();
}

// --- element tabs ----------------------------------------------------------------------

void TownPage::showTabsOf(int element) {
    for (QWidget* t : {Tabarea, Tabvol, Tabuse, Tabquality, Tabpervious, Tabqualitygen})
        PageControl1->setTabVisible(PageControl1->indexOf(t), false);
    auto showTabs = [this](QWidget* first, QWidget* second) {
        PageControl1->setTabVisible(PageControl1->indexOf(first), true);
        PageControl1->setTabVisible(PageControl1->indexOf(second), true);
        PageControl1->setCurrentWidget(first);
    };
    const TownGroup g = townGroup(element);
    bool lossControls = false;
    static const char* roofNames[] = {"roof area 1", "roof area 2", "pave area 1", "pave area 2"};
    static const char* useNames[] = {"drinking demand", "washing demand", "toilet demand", "garden demand"};
    switch (g) {
        case TownGroup::RoofPave:
            Lname->setText(roofNames[element]);
            showTabs(Tabarea, Tabquality);
            Lqualhead->setText("Quality generated by node");
            break;
        case TownGroup::Tank:
            Lname2->setText(QString("Tank %1").arg(element - 3));
            showTabs(Tabvol, Tabquality);
            Lqualhead->setText("Quality demanded by node");
            break;
        case TownGroup::Use:
            Lname1->setText(useNames[element - 8]);
            showTabs(Tabuse, Tabquality);
            Lqualhead->setText("Quality demanded by node");
            lossControls = true;
            BusedistTag = element;
            Ldemand->setText(element == 11 ? "Annual Demand" : "Daily Demand");
            Ldemunits2->setVisible(element != 11);
            break;
        default: showTabs(Tabpervious, Tabqualitygen); break;
    }
    for (const char* name : {"Lqualchange", "LEsalout", "Esalout", "LElossrate2", "Elossrate2", "LEleavenode",
                             "Eleavenode"})
        if (auto* w = Tabquality->findChild<QWidget*>(name)) w->setVisible(lossControls);
    PageControl1->show();
    BBtownapply->show();
}

void TownPage::fillElement(int element) {
    TownFieldTexts texts;
    try {
        texts = readTownElementLine(element, editor_.nodeFileLines.at(kTownElementLine + static_cast<std::size_t>(element)),
                                    editor_.unitFactors);
    } catch (const std::exception& e) {
        hm::showMessage(std::string(e.what()) + " - line " + std::to_string(kTownElementLine + static_cast<std::size_t>(element)) +
                        " of the town cannot be shown");
        PageControl1->hide();
        BBtownapplyTag = kNoLink;
        return;
    }
    for (const auto& [name, text] : texts) {
        if (name == "CBdirect") CBdirect->setChecked(text == "1");
        else if (name == "model") (text == "1" ? RBmodel1 : text == "2" ? RBmodel2 : RBmodel3)->setChecked(true);
        else fields.at(name)->setText(qs(text));
    }
}

// --- apply -----------------------------------------------------------------------------

void TownPage::BBtownapplyClick() {
    editor_.RefreshUnitFactors();
    editor_.runApply([this] {
        ApplyDraft draft(editor_.nodeFileLines);
        if (LayoutTouched)
            for (int i = 0; i < kTownElementCount; ++i)
                draft.set(kTownLayoutLine + static_cast<std::size_t>(i),
                          writeLayoutLine(i, elements[static_cast<std::size_t>(i)]));
        // Dwellings, persons per dwelling and the sequence: numbers, never below 0.
        const std::string dwellings = FormatDecimals(fieldAmountText(Edwell), 0);
        const std::string persons = FormatDecimals(fieldAmountText(Eppd), 2);
        const std::string sequence = FormatDecimals(fieldAmountText(Etownsp), 0);
        draft.set(nf::town::dwellings, dwellings);
        draft.set(nf::town::personsPerDwelling, persons);
        draft.set(nf::town::supplyOrder, sequence);
        const int s = BBtownapplyTag;
        if (s >= 0 && s <= 13 && s != 12) {
            TownFieldTexts texts;
            for (const auto& [name, edit] : fields) texts[name] = editText(edit);
            texts["CBdirect"] = CBdirect->isChecked() ? "1" : "0";
            texts["model"] = std::to_string(salinityModel());
            const std::size_t line = kTownElementLine + static_cast<std::size_t>(s);
            if (s == 13) draft.set(line, RebuildPerviousLine(draft.get(line), perviousLineFields(texts, editor_.unitFactors)));
            else draft.set(line, writeTownElementLine(s, texts, editor_.unitFactors));
        }
        if (!editor_.commit(draft)) return;
        LayoutTouched = false;
        PageControl1->hide();
        PaintBox1->update();
    });
}

// --- the ways to the shared panels -----------------------------------------------------

void TownPage::BusedistClick() {
    const std::optional<std::int32_t> set = hm::tryStrToInt(editText(field("Edistrib")));
    Panelsetsave->hide();
    DistributionCaller caller;
    caller.page = this;
    caller.returnPage = kReturnTown;
    caller.kind = BusedistTag >= 8 && BusedistTag <= 10 ? 1 : 0;
    caller.closeWhenFileMissing = true;
    caller.accepted = [this](const std::string& number) { field("Edistrib")->setText(qs(number)); };
    editor_.PanelDist->open(caller, set ? std::to_string(*set) : editText(field("Edistrib")));
}

void TownPage::BpervmodelClick() {
    RunoffModelPage& page = *editor_.Panelrofact;
    const int n = hm::strToInt(editText(field("Epervmodel")));
    page.move(0, page.y());
    page.Erfroset->setText(QString::number(n));
    page.Lstoreunits->setText(qs(editor_.unitName(kRainRunoff)));
    page.ShowRunoffModelChoice();
    page.ShowRunoffParameterSet();
    // The initial stores of the pervious area's runoff model, from fields 9 and 10 of its element line.
    const std::vector<std::string> f = SplitFields(editor_.nodeFileLines.at(nf::town::perviousElementLine));
    page.Esstore->setText(qs(f.size() > 9 && !f[9].empty() ? f[9] : "0"));
    page.Egstore->setText(qs(f.size() > 10 && !f[10].empty() ? f[10] : "0"));
    hide();
    Panelsetsave->hide();
    editor_.sizeToPanel(page);
    page.move(0, editor_.metrics.PanelTop);
    page.show();
    page.raise();
    page.BrofactcloseTag = 2;
}

void TownPage::BBsalupdtClick() {
    SalinityPage& sal = *editor_.PanelSal;
    sal.Label23->setText(qs(editor_.unitName(kSalinity)));
    sal.Label93->setText(qs(editor_.unitName(kRainRunoff)));
    sal.BBsalshutTag = 2;
    const float f1 = TextToFloatChecked(editText(field("Epermod1")), 0.0f);
    const float f2 = TextToFloatChecked(editText(field("Epermod2")), 0.0f);
    const float f3 = TextToFloatChecked(editText(field("Epermod3")), 0.0f);
    sal.ESal1->setText(field("Epermod1")->text());
    sal.ESal2->setText(field("Epermod2")->text());
    sal.ESal3->setText(field("Epermod3")->text());
    const int model = salinityModel();
    (model == 1 ? sal.RBsaltype1 : model == 2 ? sal.RBsaltype2 : sal.RBsaltype3)->setChecked(true);
    sal.drawCurve(model, f1, f2, f3, 10000, true);
    sal.raise();
    sal.show();
}

}  // namespace hm::fe
