// The controls of the layout window's editing, made once with the window: the palette and
// viewing options, the pop-up panels of the canvas, the options bar and the menus.

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "frontend/core/node_types.h"
#include "frontend/core/qt_text.h"
#include "frontend/gui/layout/layout_editor.h"
#include "platform/core/messages.h"

namespace hm::fe {

namespace {

// Builds a widget with its own constructor arguments first and the parent last, the order in which
// Qt's (text, parent) constructors take them. The parent deletes the widget, so callers may keep
// or drop the raw pointer. The name is copied into the object, which is why callers can pass
// c_str() of a temporary string.
template <class W, class... Args>
W* make(QWidget* parent, const char* name, Args&&... args) {
    auto* w = new W(std::forward<Args>(args)..., parent);
    w->setObjectName(name);
    return w;
}

// Places a caption at a fixed point. With w left at 0 the label shrinks to its text; a positive w
// is a minimum that a longer text widens. The height is taken from the text as it stands now, so a
// caller that later turns on word wrap, changes the font or sets a longer text has to adjust the
// size itself.
QLabel* label(QWidget* parent, const char* name, const char* text, int x, int y, int w = 0) {
    auto* l = make<QLabel>(parent, name, text);
    l->move(x, y);
    if (w > 0) l->resize(std::max(w, l->sizeHint().width()), l->sizeHint().height());
    else l->adjustSize();
    return l;
}

// Captions of up to two characters, such as "X", "?", "2X" or the empty one of an icon button,
// keep exactly the width asked for, because a style's size hint is often much wider than a small
// square button. From three characters on, as with "ADD", w is only the minimum.
QPushButton* button(QWidget* parent, const char* name, const char* text, int x, int y, int w, int h) {
    auto* b = make<QPushButton>(parent, name, text);
    // At least as wide as the caption needs.
    b->setGeometry(x, y, std::strlen(text) > 2 ? std::max(w, b->sizeHint().width()) : w, h);
    return b;
}

QLineEdit* lineEdit(QWidget* parent, const char* name, const char* text, int x, int y, int w, int h = 21) {
    auto* e = make<QLineEdit>(parent, name, text);
    e->setGeometry(x, y, w, h);
    return e;
}

// Makes a framed, coloured panel that starts hidden. The explicit hide() matters: Qt shows child
// widgets along with their parent unless they were hidden explicitly, so without it the panels
// would open with the window.
QFrame* popup(QWidget* parent, const char* name, QColor colour, int x, int y, int w, int h) {
    auto* f = make<QFrame>(parent, name);
    f->setFrameShape(QFrame::Box);
    // Without this a child widget lets its parent's background show through, and the palette
    // colour set below would not be painted.
    f->setAutoFillBackground(true);
    QPalette pal = f->palette();
    pal.setColor(QPalette::Window, colour);
    f->setPalette(pal);
    f->setGeometry(x, y, w, h);
    f->hide();
    return f;
}

// A check box whose any mouse press acts, while its tick is set only by the program.
class PressBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;
    // Hides the inherited signal of the same name, so box->pressed means this callback and not
    // QAbstractButton::pressed. While it is empty a press does nothing.
    std::function<void()> pressed;

protected:
    // The base class is not called, so a mouse press neither arms the box nor starts a toggle; it
    // only runs the callback. Accepting the event keeps it from travelling on to the parent
    // widget.
    void mousePressEvent(QMouseEvent* e) override {
        e->accept();
        if (pressed) pressed();
    }
    // Swallowed as well, since the base class never saw the press that belongs to this release.
    void mouseReleaseEvent(QMouseEvent* e) override { e->accept(); }
};

// The group names are matched exactly, and a group not listed here falls through to black. The
// result colours only the caption above the buttons.
QColor groupColour(std::string_view group) {
    if (group == "Demand Nodes") return Qt::red;
    if (group == "Storage Nodes" || group == "Transfer Nodes") return Qt::blue;
    if (group == "Treatment Nodes") return QColor(0, 128, 0);
    return Qt::black;
}

}  // namespace

// Fills the node panel from top to bottom with y as a running position, so a block inserted here
// has to advance y for those below it. componentsRadio and showAllLinksCheck are not made here but
// moved in, so both must exist before this call.
void LayoutEditor::buildPalette(QFrame& panelNodes) {
    // The selector matches by object name, which keeps the white background from being applied to
    // the buttons and group boxes inside the panel.
    panelNodes.setStyleSheet("#Panelnodes { background: white; }");
    std::string_view current;
    int y = 4, x = 8;
    // A button per type row that has one, in the palette's order, under its group's caption.
    for (const NodeType* t : paletteTypes()) {
        const PaletteButton& row = t->palette;
        // A change of group starts a new row. The first caption sits at y = 4 with its buttons at
        // 20; the next group adds 36, giving a caption at 56 and buttons at 72. Only neighbouring
        // types are compared, so the types of one group must follow each other in paletteTypes(),
        // or its caption would appear twice. A row never wraps: x just grows by 36 per button.
        if (current != row.group) {
            if (!current.empty()) y += 36;
            current = row.group;
            QLabel* g = label(&panelNodes, "", std::string(row.group).c_str(), 8, y);
            QFont f("Arial");
            f.setPixelSize(13);
            f.setBold(true);
            g->setFont(f);
            // The label was sized for the default font when it was made, so it is measured again
            // for the bold one.
            g->adjustSize();
            g->setStyleSheet(QString("color: %1;").arg(groupColour(row.group).name()));
            y += 16;
            x = 8;
        }
        QPushButton* b = button(&panelNodes, std::string(row.name).c_str(), "", x, y, 33, 33);
        b->setToolTip(qs(row.tip));
        b->setEnabled(row.enabled);
        b->setIconSize(QSize(28, 28));
        // An icon number outside the loaded pictures leaves the button blank but still usable. A
        // negative number would turn into a huge unsigned one and fail the same test.
        if (static_cast<std::size_t>(t->icon) < icons_.pictures.size())
            b->setIcon(QPixmap::fromImage(icons_.pictures[static_cast<std::size_t>(t->icon)]));
        // Copied into locals so that the click handler holds plain values and no reference to the
        // table row.
        const std::int32_t kind = t->code, storage = row.storageFlag;
        connect(b, &QPushButton::clicked, this, [this, kind, storage] { startAddingNode(kind, storage); });
        palette.push_back(b);
        x += 36;
    }
    y += 40;

    auto* group1 = make<QGroupBox>(&panelNodes, "GroupBox1", "Viewing Options");
    group1->setGeometry(4, y, 190, 146);
    // The button group makes the viewing modes exclude one another, including componentsRadio,
    // which is added to it below. The image set radios further down have a group of their own, so
    // the two choices are independent.
    auto* modes = new QButtonGroup(group1);
    // Adds one viewing mode to the group. The width is at least 140 but grows with the caption,
    // and a null hint leaves the radio without a tool tip.
    auto radio = [&](const char* name, const char* text, int ry, const char* hint) {
        auto* r = make<QRadioButton>(group1, name, text);
        r->setGeometry(8, ry, std::max(140, r->sizeHint().width()), 18);
        if (hint) r->setToolTip(hint);
        modes->addButton(r);
        return r;
    };
    componentsRadio->setParent(group1);
    componentsRadio->setGeometry(8, 16, std::max(140, componentsRadio->sizeHint().width()), 18);
    componentsRadio->setToolTip("the nodes of model");
    // setParent() hides a widget even when the new parent is visible, so a widget that is moved in
    // has to be shown again. The same holds for showAllLinksCheck below.
    componentsRadio->show();
    modes->addButton(componentsRadio);
    drainagePathsRadio = radio("RBdrainpath", "Drainage Paths", 36, "the path of  storm or drainage water");
    waterSupplyRadio = radio("RBsupplypath", "Water supply", 56, "Information of water supply pipelines");
    outputOptionsRadio = radio("RBoutputop", "Output Options", 76, "Input the output variables you wish to view");
    energyLinksRadio = radio("RBenergypath", "Energy connections", 96, nullptr);
    // setChecked() emits neither pressed nor clicked, so marking the initial mode does not run
    // showComponents().
    componentsRadio->setChecked(true);
    statusButton = button(group1, "Bstatus", "Status", 8, 118, 60, 22);
    linkWidthButton = button(group1, "Blinks", "2X", 80, 118, 40, 22);
    y += 150;

    auto* group4 = make<QGroupBox>(&panelNodes, "GroupBox4", "Image Set");
    group4->setGeometry(4, y, 190, 38);
    auto* sets = new QButtonGroup(group4);
    for (int i = 0; i < 4; ++i) {
        imageSetRadios[static_cast<std::size_t>(i)] = make<QRadioButton>(group4, ("RBim" + std::to_string(i + 1)).c_str());
        imageSetRadios[static_cast<std::size_t>(i)]->setGeometry(10 + 44 * i, 15, 20, 18);
        sets->addButton(imageSetRadios[static_cast<std::size_t>(i)]);
        // The first radio selects set 1 and the other three select set 2. The new icons replace
        // icons_ for the following repaint; the palette buttons were given their own pixmaps above
        // and are not touched by this handler.
        connect(imageSetRadios[static_cast<std::size_t>(i)], &QRadioButton::clicked, this, [this, i] {
            icons_ = LayoutIcons::drawn(i == 0 ? 1 : 2);
            repaint();
        });
    }
    // Only marks the radio: the handler hangs on clicked, which setChecked() does not emit, so
    // icons_ stays as it was.
    imageSetRadios[3]->setChecked(true);
    y += 40;
    transparentIconsCheck = make<QCheckBox>(&panelNodes, "CBsetimage", "Transparent icons");
    transparentIconsCheck->setGeometry(8, y, 160, 18);
    showAllLinksCheck->setParent(&panelNodes);
    showAllLinksCheck->setGeometry(8, y + 18, std::max(170, showAllLinksCheck->sizeHint().width()), 18);
    showAllLinksCheck->show();
    showHelpCheck = make<QCheckBox>(&panelNodes, "CBhelp", "Show Help");
    showHelpCheck->setGeometry(8, y + 36, 160, 18);
    showHelpCheck->setChecked(true);

    // This mode acts on the press, while the others wait for the completed click. At the press the
    // radio's check mark has not moved yet, so code reached from here must not rely on
    // componentsRadio->isChecked(). Both signals also come when the radio is already selected, so
    // choosing the current mode again runs its handler again.
    connect(componentsRadio, &QRadioButton::pressed, this, [this] { showComponents(); });
    connect(drainagePathsRadio, &QRadioButton::clicked, this, [this] { showDrainagePaths(); });
    connect(waterSupplyRadio, &QRadioButton::clicked, this, [this] { showSupplyLinks(); });
    connect(energyLinksRadio, &QRadioButton::clicked, this, [this] { showEnergyLinks(); });
    // This mode has no method of its own. It closes the supply panel and the node editor, then
    // switches the mode flags, and repaints last so that the canvas is drawn with the new flags.
    // The callback in port_ is optional and is tested at the time of the click.
    connect(outputOptionsRadio, &QRadioButton::clicked, this, [this] {
        if (supplyPanel) supplyPanel->hide();
        if (port_.hideNodeEditor) port_.hideNodeEditor();
        setModes(false, false, false, true, false);
        repaint();
    });
    connect(showAllLinksCheck, &QCheckBox::clicked, this, [this] { applyShowAllLinks(); });
    // The Status button inside the supply panel calls the same method, so the labels can be
    // switched from either place.
    connect(statusButton, &QPushButton::clicked, this, [this] { toggleSupplyLabels(); });
    connect(linkWidthButton, &QPushButton::clicked, this, [this] { toggleLinkWidth(); });
}

// Makes the panels as children of the same canvas frame. Qt places a later child above earlier
// ones, so the order of these calls is also the stacking order until a panel is raised; the data
// variation pages, made last, start on top.
void LayoutEditor::buildCanvasPanels(QFrame& panel1) {
    // The labels that stand out take the panels' font in bold.
    QFont bold = panel1.font();
    bold.setBold(true);
    buildAddNodePanel(panel1);
    buildDeleteBox(panel1, bold);
    buildSupplyPanel(panel1, bold);
    buildDrainagePanel(panel1);
    buildOutputItemsPanel(panel1);
    buildDataVariationPages(panel1, bold);
}

// The panel is only made and wired here, and stays hidden. ADD leads to addTypedNode() and X to
// cancelAddNode(), which work with the text in the two edits.
void LayoutEditor::buildAddNodePanel(QFrame& panel1) {
    // The name panel of a node being added.
    addNodePanel = popup(&panel1, "Pinput", QColor(255, 255, 225), 200, 100, 148, 116);
    addNodeLabel = label(addNodePanel, "Linpt1", "Provide 6 character name for node", 6, 4, 136);
    addNodeLabel->setWordWrap(true);
    // label() measured the height before word wrap was turned on, thus for a single line; the
    // minimum leaves room for a second one.
    addNodeLabel->setMinimumHeight(30);
    label(addNodePanel, "Linpt2", "Name", 6, 40);
    nodeNameEdit = lineEdit(addNodePanel, "Edit6", "", 60, 38, 80);
    // Enforces the six characters that the caption and the tool tip promise, for typed text and
    // for text set by the program.
    nodeNameEdit->setMaxLength(6);
    label(addNodePanel, "Linpt3", "Adding Position", 6, 66);
    addPositionEdit = lineEdit(addNodePanel, "Eadd", "0", 100, 64, 40);
    addNodeButton = button(addNodePanel, "Bcompname", "ADD", 6, 90, 60, 22);
    addNodeButton->setToolTip("A component is identified by a name up to 6 character long.");
    addNodeCancelButton = button(addNodePanel, "Bcancel1", "X", 124, 90, 18, 18);
    addNodeCancelButton->setToolTip("Nocomponent will be added");
    connect(addNodeButton, &QPushButton::clicked, this, [this] { addTypedNode(); });
    connect(addNodeCancelButton, &QPushButton::clicked, this, [this] { cancelAddNode(); });
}

void LayoutEditor::buildDeleteBox(QFrame& panel1, const QFont& bold) {
    // The delete and renumber box.
    deleteBox = popup(&panel1, "GBdelete", QColor(255, 225, 225), 206, 12, 196, 94);
    // The title is first given the longer of its two texts, set in bold and measured, and only
    // then changed to "Delete node ". Its width therefore fits "Change the node number" too, and
    // swapping the text later needs no resize.
    deleteBoxTitle = label(deleteBox, "Lgbdel1", "Change the node number", 6, 4, 180);
    deleteBoxTitle->setFont(bold);
    deleteBoxTitle->adjustSize();
    deleteBoxTitle->setText("Delete node ");
    deletionWarningLabel = label(deleteBox, "Label1", "warning deletion is permanent", 6, 20, 145);
    deletionWarningLabel->setStyleSheet("color: red;");
    label(deleteBox, "Ldelete1", "node number", 6, 40);
    deleteNodeEdit = lineEdit(deleteBox, "Edelete", "Edelete", 80, 38, 30);
    changeToLabel = label(deleteBox, "Ldelete2", "to", 112, 40);
    newNumberEdit = lineEdit(deleteBox, "Echange", "1", 124, 38, 28);
    deleteNoButton = button(deleteBox, "BBdeleteno", "NO!!!", 6, 66, 68, 22);
    deleteNoButton->setStyleSheet("color: red; font-weight: bold;");
    deleteYesButton = button(deleteBox, "BBdeletecomp", "YES doit", 82, 66, 68, 22);
    deleteYesButton->setStyleSheet("color: green; font-weight: bold;");
    deleteYesButton->setToolTip("Warning!!! This will remove the component with no recovery");
    // The two buttons carry the whole decision: NO goes to closeDeleteBox() and YES to
    // applyDeleteBox(). The edits have no handlers of their own here, so typing a number does
    // nothing by itself.
    connect(deleteNoButton, &QPushButton::clicked, this, [this] { closeDeleteBox(); });
    connect(deleteYesButton, &QPushButton::clicked, this, [this] { applyDeleteBox(); });
}

// Builds two layers: the panel with priority and weight, and a cover inside it that hides those
// controls while it is shown. Since the cover is a child of the panel, it can be seen only while
// the panel itself is visible.
void LayoutEditor::buildSupplyPanel(QFrame& panel1, const QFont& bold) {
    // The supply link panel and its cover.
    supplyPanel = popup(&panel1, "Psupplylinks", QColor(223, 239, 255), 100, 100, 177, 109);
    label(supplyPanel, "Label12", "Supply to ", 6, 6);
    supplyToLabel = label(supplyPanel, "Lsupplyto", "____", 62, 6, 30);
    label(supplyPanel, "Label2", "from", 96, 6);
    supplyFromLabel = label(supplyPanel, "Lsupplyfrom", "____", 128, 6, 30);
    supplyToLabel->setFont(bold);
    supplyFromLabel->setFont(bold);
    label(supplyPanel, "Label14", "Priority", 6, 34);
    priorityEdit = lineEdit(supplyPanel, "Epriority", "1", 50, 32, 30);
    label(supplyPanel, "Label15", "Weight", 90, 34);
    weightEdit = lineEdit(supplyPanel, "Eweight", "1", 134, 32, 36);
    supplyStatusButton = button(supplyPanel, "Bsupplyto", "Status", 6, 74, 50, 24);
    // This button and adoptChangesButton have the same position, so the code that opens the panel
    // has to show one and hide the other. With both visible, the later one would lie on top.
    addSourceButton = button(supplyPanel, "Baddsupplylink", "Add Source", 62, 74, 100, 24);
    adoptChangesButton = button(supplyPanel, "Bsupplychange", "Adopt Changes", 62, 74, 100, 24);
    adoptChangesButton->setToolTip("Add the supply link with a priority and weight as defined");
    supplyCloseButton = button(supplyPanel, "Bcancel2", "X", 156, 2, 18, 18);
    // A child of the canvas frame and not of the supply panel, so that the message can be seen
    // while the panel is hidden.
    supplyRefusalLabel = label(&panel1, "Lsupplyrefused", "", 4, 4, 560);
    supplyRefusalLabel->setWordWrap(true);
    // Replaces the one-line height from label() with a fixed box, giving a wrapped message of
    // several lines room without measuring each text.
    supplyRefusalLabel->resize(560, 48);
    supplyRefusalLabel->setAutoFillBackground(true);
    supplyRefusalLabel->setStyleSheet("color: red; background-color: rgb(255, 225, 225);");
    supplyRefusalLabel->hide();
    // At 170 by 101 from (4, 4) the cover spans nearly the whole 177 by 109 panel, including most
    // of its close button, so it has an X of its own. It has to be made after the controls it
    // covers, because a later sibling is stacked above them.
    sourceCoverPanel = popup(supplyPanel, "Pnosource", QColor(255, 225, 225), 4, 4, 170, 101);
    sourceInfoLabel = label(sourceCoverPanel, "Lsourceinfo", "", 6, 6, 140);
    sourceInfoLabel->setWordWrap(true);
    sourceInfoLabel->setMinimumHeight(44);
    sourceInfoLabel->setStyleSheet("color: red;");
    sourceCoverCloseButton = button(sourceCoverPanel, "Bsourceback", "X", 148, 2, 18, 18);
    // Shares its place with changeLinkButton, so one of the two has to be hidden at a time.
    // removeLinkButton starts at x = 84, clear of the 70 wide Change button.
    addLinkButton = button(sourceCoverPanel, "Bsourcedoit", "Add a Link", 6, 66, 80, 24);
    changeLinkButton = button(sourceCoverPanel, "BBsourcechange", "Change", 6, 66, 70, 24);
    removeLinkButton = button(sourceCoverPanel, "BBsourceremove", "Remove", 84, 66, 70, 24);
    // The cover's Add a Link and Change buttons go to the start methods, while Add Source and
    // Adopt Changes on the panel beneath go to addSupplyLink() and changeSupplyLink(). Remove has
    // no such second button and calls removeSupplyLink() directly.
    connect(addLinkButton, &QPushButton::clicked, this, [this] { startAddingLink(); });
    connect(addSourceButton, &QPushButton::clicked, this, [this] { addSupplyLink(); });
    connect(changeLinkButton, &QPushButton::clicked, this, [this] { startChangingLink(); });
    connect(adoptChangesButton, &QPushButton::clicked, this, [this] { changeSupplyLink(); });
    connect(removeLinkButton, &QPushButton::clicked, this, [this] { removeSupplyLink(); });
    connect(sourceCoverCloseButton, &QPushButton::clicked, this, [this] { closeSourceCover(); });
    connect(supplyCloseButton, &QPushButton::clicked, this, [this] { closeSupplyPanel(); });
    connect(supplyStatusButton, &QPushButton::clicked, this, [this] { toggleSupplyLabels(); });
}

void LayoutEditor::buildDrainagePanel(QFrame& panel1) {
    // The drainage panel: four rows on coloured bars.
    drainagePanel = popup(&panel1, "Pdrainline", Qt::white, 100, 100, 145, 150);
    label(drainagePanel, "Label16", "Add / Remove Drains", 8, 4);
    // These five arrays run in parallel, and their index is also the row number given to
    // toggleDrainRow() and the place in drainBoxes and drainButtons. A change of order has to be
    // made in all of them and in the code that uses those row numbers.
    const char* buttonNames[] = {"Bstorm", "Bdrain", "Bgrey", "Bblack"};
    const char* boxNames[] = {"CBstorm", "CBdrain", "CBgrey", "CBblack"};
    const char* captions[] = {"Stormwater", "Drainage", "Grey Sewer", "Black sewer"};
    const char* hints[] = {"Rivers, Creeks or Stormwater  drains", "Typicall a diversion from the main stream",
                           "Black and grey sewer outlets only occur from housing developments", nullptr};
    const QColor swatches[] = {QColor(0, 128, 255), QColor(128, 255, 128), QColor(171, 171, 171), Qt::black};
    for (int i = 0; i < 4; ++i) {
        auto* bar = make<QFrame>(drainagePanel, ("Shape" + std::to_string(i + 1)).c_str());
        // Rows are 25 apart: for i = 2 the bar covers y = 75 to 98, and its box and button start
        // at 78. The fourth bar ends above the Accept button at 128. The bar is made first so that
        // the box and button are stacked on top of it.
        bar->setGeometry(12, 25 + 25 * i, 128, 24);
        bar->setAutoFillBackground(true);
        QPalette pal = bar->palette();
        pal.setColor(QPalette::Window, swatches[i]);
        bar->setPalette(pal);
        auto* box = new PressBox(drainagePanel);
        box->setObjectName(boxNames[i]);
        box->setGeometry(20, 28 + 25 * i, 17, 17);
        // A press on the box passes false and a click on the caption button passes true, so
        // toggleDrainRow() can tell them apart. The press does not change the tick, so the box
        // shows a new state only once the program sets it.
        box->pressed = [this, i] { toggleDrainRow(i, false); };
        drainBoxes[static_cast<std::size_t>(i)] = box;
        QPushButton* b = button(drainagePanel, buttonNames[i], captions[i], 48, 28 + 25 * i, i < 2 ? 73 : 75, 18);
        // The last row has no hint, and the null entry must not reach setToolTip().
        if (hints[i]) b->setToolTip(hints[i]);
        connect(b, &QPushButton::clicked, this, [this, i] { toggleDrainRow(i, true); });
        drainButtons[static_cast<std::size_t>(i)] = b;
    }
    drainageAcceptButton = button(drainagePanel, "Bdrainok", "Accept", 72, 128, 65, 17);
    drainageCloseButton = button(drainagePanel, "Button8", "X", 128, 4, 15, 15);
    // Accept and X run the same method, so X does not act as a separate cancel.
    connect(drainageAcceptButton, &QPushButton::clicked, this, [this] { closeDrainagePanel(); });
    connect(drainageCloseButton, &QPushButton::clicked, this, [this] { closeDrainagePanel(); });
}

void LayoutEditor::buildOutputItemsPanel(QFrame& panel1) {
    // The output items a node offers.
    outputItemsPanel = popup(&panel1, "Poutselect", QColor(255, 255, 225), 100, 100, 220, 280);
    label(outputItemsPanel, "", "Options Available", 6, 4);
    // The list starts empty, as its entries depend on the node for which the panel is opened.
    outputItemsList = make<QListWidget>(outputItemsPanel, "CLBoutput");
    outputItemsList->setGeometry(4, 24, 212, 220);
    acceptOutputButton = button(outputItemsPanel, "BBacceptopt", "Accept Output Options", 4, 250, 160, 24);
    outputHelpButton = button(outputItemsPanel, "BBhelp91", "?", 190, 250, 24, 24);
    connect(acceptOutputButton, &QPushButton::clicked, this, [this] { acceptOutputItems(); });
    connect(outputHelpButton, &QPushButton::clicked, this, [this] {
        // The topic is worked out at the click from the current outputItemsGroup, so the help
        // follows the group on show and not the one at build time.
        if (port_.showHelp) port_.showHelp(outputGroupHelpTopic(outputItemsGroup));
    });
}

void LayoutEditor::buildDataVariationPages(QFrame& panel1, const QFont& bold) {
    // The "Data variation" pages, which nothing reads.
    dataVariationPages = make<QTabWidget>(&panel1, "PCvariation");
    dataVariationPages->setGeometry(136, 0, 420, 260);
    auto* read = new QLabel(
        "<p><b>The factors of these pages are neither stored nor used by a run: \"Accept Changes\" changes "
        "nothing.</b></p>"
        "<p>Note - These options  are for quick user comparison only</p>"
        "<p><b><font color=\"red\">They reset to off automatically</font></b></p>"
        "<p>They are designed to reset to off when the user first enters the project to protect against them "
        "modifying the output without the users knowledge.</p>"
        "<p>The use of these options may lead to confusion to later users of the project when (without knowlege "
        "of these settings) they cannot generate  previous published results.</p>"
        "<p>Permanent  variations of storage use and forest cover are better handled by creating a new "
        "project.</p>");
    read->setWordWrap(true);
    dataVariationPages->addTab(read, "Important - Read");
    // Builds one page of five zone rows. The row number is appended to the two base names, so
    // "Evolset" gives Evolset0 to Evolset4, at y = 60, 84, 108, 132 and 156. The name parameters
    // keep the widgets of the two pages distinct.
    auto zonePage = [this](const char* title, const char* intro, const char* setName, const char* multName,
                           const char* factorCaption, const char* boxName, const char* acceptName, const char* closeName) {
        auto* page = new QWidget;
        label(page, "", intro, 6, 4, 400)->setWordWrap(true);
        label(page, "", "Zone", 20, 40);
        label(page, "", factorCaption, 100, 40);
        for (int i = 0; i < 5; ++i) {
            QLineEdit* z = lineEdit(page, (std::string(setName) + std::to_string(i)).c_str(), "0", 20, 60 + 24 * i, 60);
            // The first row keeps its zone number 0; only its factor can be edited.
            if (i == 0) z->setEnabled(false);
            lineEdit(page, (std::string(multName) + std::to_string(i)).c_str(), "1.0", 100, 60 + 24 * i, 60);
        }
        make<QCheckBox>(page, boxName, "Turn on multiplying factors")->setGeometry(200, 60, 200, 18);
        QPushButton* accept = button(page, acceptName, "Accept Changes", 200, 90, 110, 24);
        // The handler captures nothing and reads no field, so the page's inputs keep their text
        // and the user merely gets the message.
        connect(accept, &QPushButton::clicked, this, [] {
            hm::showMessage("The factors of the Data variation pages are neither stored nor used by a run - nothing "
                            "was changed");
        });
        QPushButton* close = button(page, closeName, "X", 380, 4, 18, 18);
        // Hides the whole tab widget, not just this page. The widgets are kept, so typed values
        // are still there when the pages are shown again.
        connect(close, &QPushButton::clicked, dataVariationPages, &QWidget::hide);
        dataVariationPages->addTab(page, title);
    };
    zonePage("dams", "The inputs enable multiplying factors to be placed against dam volumes in particular zones",
             "Evolset", "Evolmult", "Multiplying factor", "CBmfactors", "BBvmult", "Button2");
    zonePage("usage", "The inputs allow multiplying factors to be placed against  the internal use of storages",
             "Euseset", "Eusemult", "Multiplying Factor", "CBumfactors", "BBumult", "Button3");
    auto* ts = new QWidget;
    int ty = 4;
    // Adds a heading with its inputs and moves ty down by 70, so the three headings land at 4, 74
    // and 144. A null gradName leaves out the step field but keeps its caption.
    auto tsBlock = [&](const char* heading, const char* yearName, const char* gradName) {
        QLabel* h = label(ts, "", heading, 6, ty);
        h->setFont(bold);
        h->adjustSize();
        label(ts, "", "Start year  - set = to 0 to do nothing", 12, ty + 20);
        lineEdit(ts, yearName, "0", 260, ty + 18, 60);
        label(ts, "", "Step increase in storage per year", 12, ty + 44);
        if (gradName) lineEdit(ts, gradName, "0", 260, ty + 42, 60);
        ty += 70;
    };
    tsBlock("Adjust maximum storage of dams  over time", "Evryear", "Evrgrad");
    tsBlock("Adjust number of houses in town nodes over time", "Evrhouseyear", "Evrhousegrad");
    tsBlock("Adjust the demand in town nodes over time", "Evrdemyear", nullptr);
    const char* qualities[] = {"Drink quality", "Wash quality", "Garden quality"};
    for (int i = 0; i < 3; ++i) {
        // After the third block ty is 214, which puts these captions at y = 210 and their edits at
        // 226, under the step caption of the demand block. They stand in for the single step field
        // left out there, one for each quality.
        label(ts, "", qualities[i], 12 + 130 * i, ty - 4);
        lineEdit(ts, ("Evrdemgrad" + std::to_string(i + 1)).c_str(), "0", 12 + 130 * i, ty + 12, 60);
    }
    QPushButton* close5 = button(ts, "Button5", "X", 380, 4, 18, 18);
    connect(close5, &QPushButton::clicked, dataVariationPages, &QWidget::hide);
    dataVariationPages->addTab(ts, "TS change");
    // A tab widget does not come from popup(), so it has to be hidden here to keep it from opening
    // with the window.
    dataVariationPages->hide();
}

// Lays out the options bar with fixed coordinates, partly from widgets that exist already:
// defaultRainEdit and defaultEvapEdit are used without a test and must have been made before this
// call.
void LayoutEditor::buildOptions(QFrame& panelOptions) {
    auto* group2 = make<QGroupBox>(&panelOptions, "GroupBox2");
    group2->setGeometry(4, 2, 130, 66);
    auto* backs = new QButtonGroup(group2);
    auto back = [&](const char* name, const char* text, const char* hint, int y) {
        auto* r = make<QRadioButton>(group2, name, text);
        r->setGeometry(6, y, 120, 18);
        r->setToolTip(hint);
        backs->addButton(r);
        return r;
    };
    noBackgroundRadio = back("RBimage1", "No Background", "No background image is displayed", 4);
    background1Radio = back("RBimage2", "Background 1", "First background image is displayed", 24);
    background2Radio = back("RBimage3", "Background 2", "Second background image is displayed", 44);
    noBackgroundRadio->setChecked(true);
    // These act on the press, before the check mark moves, so the methods are told the choice by
    // name or number and should not read it from the radios. Pressing the current background again
    // runs its method again, whereas setChecked() above triggers nothing.
    connect(noBackgroundRadio, &QRadioButton::pressed, this, [this] { chooseNoBackground(); });
    connect(background1Radio, &QRadioButton::pressed, this, [this] { chooseBackground(1); });
    connect(background2Radio, &QRadioButton::pressed, this, [this] { chooseBackground(2); });

    label(&panelOptions, "", "Grid Spacing", 140, 4);
    gridSpacingEdit = lineEdit(&panelOptions, "Egrids", "50", 140, 20, 40);
    gridSpacingEdit->setMaxLength(4);
    QLabel* unit = label(&panelOptions, "", "m", 184, 22);
    unit->setEnabled(false);
    // Connected after the initial "50" is in place, so building the bar does not call
    // readGridSpacing(). Afterwards it runs at each change, also one made by the program, and so
    // meets unfinished input: replacing 50 by 75 can pass through an empty text and "7".
    connect(gridSpacingEdit, &QLineEdit::textChanged, this, [this] { readGridSpacing(); });
    label(&panelOptions, "", "number", 140, 46);
    searchNodeEdit = lineEdit(&panelOptions, "Esearch", "1", 192, 44, 36);
    searchButton = button(&panelOptions, "BBsearch", "Search for node", 232, 44, 110, 22);
    connect(searchButton, &QPushButton::clicked, this, [this] { searchNode(); });

    // Lies over the grid spacing and search controls, from x = 138 to 368, and hides them while it
    // is open. It is made after them so that it is stacked above.
    backgroundPanel = popup(&panelOptions, "Panelimage1", QColor(192, 192, 192), 138, 2, 230, 66);
    backgroundFileEdit = lineEdit(backgroundPanel, "Eimage1", "", 4, 4, 200);
    backgroundFileEdit->setToolTip("Image currently being displayed");
    // Events of this edit pass through this object's eventFilter() before the edit handles them.
    backgroundFileEdit->installEventFilter(this);
    label(backgroundPanel, "Label29", "offsets  x", 4, 30);
    backgroundXEdit = lineEdit(backgroundPanel, "Eimage1x", "0", 56, 28, 36);
    backgroundXEdit->setToolTip("Offset of image in X coordinate direction");
    label(backgroundPanel, "Label4", "y", 96, 30);
    backgroundYEdit = lineEdit(backgroundPanel, "Eimage1y", "0", 106, 28, 36);
    backgroundYEdit->setToolTip("Offset of image in the Y coordinate direction");
    label(backgroundPanel, "Label3", "scale", 146, 30);
    backgroundScaleEdit = lineEdit(backgroundPanel, "Eimage1s", "1.00", 180, 28, 40);
    backgroundScaleEdit->setToolTip("Scale of the image (1.0 is full size)");
    backgroundUpdateButton = button(backgroundPanel, "BBimage1", "update", 4, 46, 60, 18);
    backgroundUpdateButton->setToolTip("Updates the background image information to user defined parameters displayed");
    backgroundCloseButton = button(backgroundPanel, "Button7", "X", 208, 4, 18, 18);
    // A child of the background panel, placed right beside the update button, so the reminder
    // disappears together with the panel whatever its own state.
    updateRequiredPanel = popup(backgroundPanel, "Pupdaterequired", Qt::red, 70, 46, 150, 18);
    updateRequiredLabel = label(updateRequiredPanel, "", "Update required ^^^", 4, 1, 142);
    connect(backgroundUpdateButton, &QPushButton::clicked, this, [this] { saveBackgroundSettings(); });
    // Goes straight to hide(), so closing the panel does not save the values typed in it; only the
    // update button calls saveBackgroundSettings().
    connect(backgroundCloseButton, &QPushButton::clicked, backgroundPanel, &QWidget::hide);

    // The preset box is looked up by object name and is optional: when it is absent, nothing is
    // moved. Its right edge, 232 + 172 = 404, stays just short of the rainfall controls at 410.
    if (auto* presets = panelOptions.findChild<QWidget*>("GBselect")) presets->setGeometry(232, 0, 172, 40);
    defaultRainEdit->setParent(&panelOptions);
    defaultEvapEdit->setParent(&panelOptions);
    label(&panelOptions, "Lporff", "Rainfall File", 410, 0);
    label(&panelOptions, "Lpoef", "Evaporation File", 514, 0);
    defaultRainEdit->setGeometry(410, 16, 100, 21);
    defaultEvapEdit->setGeometry(514, 16, 100, 21);
    // Needed because setParent() above has hidden both edits.
    defaultRainEdit->show();
    defaultEvapEdit->show();

    lockCheck = make<QCheckBox>(&panelOptions, "CBlock", "Lock the Layout");
    lockCheck->setGeometry(410, 42, std::max(130, lockCheck->sizeHint().width()), 18);
    // The layout starts locked, and the user has to clear the tick to unlock it.
    lockCheck->setChecked(true);
    nodeSelectedLabel = label(&panelOptions, "Lnodeselected", "Node Selected :-", 140, 70, 160);
    auto* savelast = make<QCheckBox>(&panelOptions, "CBsavelast", "auto save last run as Set B");
    savelast->setGeometry(410, 62, std::max(200, savelast->sizeHint().width()), 18);
    button(&panelOptions, "BBsaverun", "save run as Set C", 300, 66, 100, 20);
    optionsHelpButton = button(&panelOptions, "BBhelp20", "?", 590, 42, 24, 20);
    returnButton = button(&panelOptions, "BBr2s", "Return to Opening Page", 622, 4, 150, 22);
    toOutputButton = button(&panelOptions, "BBg2op", "Go To Output Page", 622, 30, 150, 22);
    connect(returnButton, &QPushButton::clicked, this, [this] {
        // The node editor can refuse: if its callback returns false, the window stays open. With
        // no callback set, the window closes directly.
        if (port_.closeNodeEditor && !port_.closeNodeEditor()) return;
        window_.close();
    });
    connect(toOutputButton, &QPushButton::clicked, this, [this] { goToOutput(); });
    connect(optionsHelpButton, &QPushButton::clicked, this, [this] {
        if (port_.showHelp) port_.showHelp(20);
    });
}

// Makes the menus and keeps the actions in members where other code may need them. The menus and
// the bar own the actions, and these are not checkable, so on/off states such as the grid's are
// held elsewhere and not in the menu entry.
void LayoutEditor::buildMenus(QMainWindow& window) {
    QMenuBar* bar = window.menuBar();
    QMenu* display = bar->addMenu("Display Options");
    display->setObjectName("DisplayOptions1");
    namesAction = display->addAction("Name - Number");
    namesAction->setObjectName("DisplayName");
    gridAction = display->addAction("Grid On/Off");
    gridAction->setObjectName("ToggleGrid1");
    recentreAction = display->addAction("Recentre Layout");
    recentreAction->setObjectName("RedrawLayout1");
    printAction = display->addAction("Print Layout");
    printAction->setObjectName("PrintLayout");
    // Added to the bar itself and not to a menu, so a click on it triggers at once; "Data
    // variation" is built the same way.
    toOutputAction = bar->addAction("To_Output");
    toOutputAction->setObjectName("Run1");
    toOutputAction->setShortcut(QKeySequence(Qt::Key_F9));
    dataVariationAction = bar->addAction("Data variation");
    dataVariationAction->setObjectName("Datavariation1");
    helpTopicsMenu = bar->addMenu("Help Topics");
    helpTopicsMenu->setObjectName("HelpIndex1");
    // Each entry holds the object name, the caption and the help topic number. The topic numbers
    // do not follow the order of the menu, so a new entry has to state its own.
    const std::pair<const char*, std::pair<const char*, int>> items[] = {
        {"GettingStarted1", {"Getting Started", 9}},   {"Addingabackground1", {"Lower menu", 14}},
        {"RightHandmenu1", {"Right Hand menu", 21}},   {"Addcomponents1", {"Adding a Node", 10}},
        {"Deletingcomponents1", {"Deleting a Node", 12}}, {"Movingacomponent1", {"Moving a Node", 13}},
        {"DisplayOptions2", {"Display Options", 11}},  {"DrainageLinks1", {"Drainage Links", 15}},
        {"WhatareSupplylinks1", {"Water Supply links", 16}}, {"WaterQuality1", {"Water Quality", 17}},
        {"OutofSystem1", {"Out of System", 18}},
    };
    for (const auto& [name, item] : items) {
        QAction* a = helpTopicsMenu->addAction(item.first);
        a->setObjectName(name);
        // Copied to a local because the handler outlives the items array, which is gone once this
        // method returns.
        const int topic = item.second;
        connect(a, &QAction::triggered, this, [this, topic] {
            if (port_.showHelp) port_.showHelp(topic);
        });
    }
    connect(namesAction, &QAction::triggered, this, [this] { toggleNodeNames(); });
    connect(gridAction, &QAction::triggered, this, [this] { toggleGrid(); });
    connect(recentreAction, &QAction::triggered, this, [this] { recentre(); });
    connect(printAction, &QAction::triggered, this, [this] { printLayout(); });
    // The same method as the options bar's "Go To Output Page" button, so the menu entry, its F9
    // shortcut and the button behave alike.
    connect(toOutputAction, &QAction::triggered, this, [this] { goToOutput(); });
    connect(dataVariationAction, &QAction::triggered, this, [this] { toggleDataVariation(); });
}

}  // namespace hm::fe
