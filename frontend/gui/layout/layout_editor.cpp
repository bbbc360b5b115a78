/*
 * Runs the editing canvas of a node network: it paints the layout and turns presses, drags and
 * panel buttons into changes of the open project. A press records the node under it in
 * linkFromNode, the release records its target in pickedNode, and the current mode decides whether
 * that pair opens the drainage or supply panel or changes a power connection. The panels' buttons
 * act on the same two numbers later. The user's changes to nodes and links pass through edit,
 * which works on copies of the project's texts and hands them back only on success.
 */
#include "frontend/gui/layout/layout_editor.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>

#include "frontend/core/evaporation_file.h"
#include "frontend/core/leaving_question.h"
#include "frontend/core/link_edit.h"
#include "frontend/core/node_files.h"
#include "frontend/core/output_catalogue.h"
#include "frontend/gui/layout/layout_window.h"
#include "frontend/gui/user_file_dialog.h"
#include "frontend/core/user_file_guard.h"
#include "frontend/core/node_types.h"
#include "frontend/core/number_text.h"
#include "frontend/core/layout_geometry.h"
#include "frontend/core/project_open.h"
#include "platform/core/line_names.h"
#include "platform/core/messages.h"
#include "platform/core/node_layout.h"
#include "platform/core/numbers.h"
#include "platform/core/project_files.h"
#include "platform/core/paths.h"

namespace hm::fe {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }
std::string ss(const QString& s) { return s.toStdString(); }

// The colour goes into the palette's Window role, so it shows only where the widget fills its own
// background.
void setColour(QWidget* w, const QColor& c) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, c);
    w->setPalette(pal);
}

// A whole number typed into an edit; a text that cannot be read stops the handler.
std::optional<std::int32_t> typedInt(const QLineEdit* e) {
    try {
        // TextToIntWarn throws on a text it cannot read. The message is shown here, so callers
        // just stop on an empty result and do not tell the user again.
        return TextToIntWarn(ss(e->text()));
    } catch (const hm::ConversionError& err) {
        hm::showMessage(err.what());
        return std::nullopt;
    }
}

// A number box read as a file's number: a text that is none (a comma, a word) is refused
// under the box's caption, never taken as another number.
std::optional<float> typedNumber(const QLineEdit* e, const char* caption) {
    const std::string text = ss(e->text());
    if (const std::optional<double> v = ReadNumberText(text)) return static_cast<float>(*v);
    hm::showMessage("\"" + std::string(caption) + "\" must be a number, not '" + text + "' - nothing was changed");
    return std::nullopt;
}

// Keeps a pop-up panel inside the canvas panel that holds it, so it is never out of sight.
void keepInside(QWidget* panel) {
    const QWidget* holder = panel->parentWidget();
    // The inner max keeps the upper bound from falling below zero when the panel is larger than
    // its holder, which std::clamp does not allow; such a panel goes to 0. With a holder 800 wide
    // and a panel 145 wide, x is held between 0 and 655.
    const int x = std::clamp(panel->x(), 0, std::max(0, holder->width() - panel->width()));
    const int y = std::clamp(panel->y(), 0, std::max(0, holder->height() - panel->height()));
    panel->move(x, y);
}

// The error_code overload turns a path that cannot be examined into a plain false where the other
// overload would throw. An empty name is turned away before the disk is asked.
bool isFile(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

}  // namespace

// Topics 14 and 20 open the same text. A number outside the table gives nullopt, where the tables
// in help_topics.cpp give an empty text.
std::optional<std::string> layoutHelpMarker(int topic) {
    switch (topic) {
        case 9: return "<>Getting Started";
        case 10: return "<>Adding";
        case 11: return "<>Display Options";
        case 12: return "<>Deleting";
        case 13: return "<>Moving";
        case 14: case 20: return "<>Lower Menu";
        case 15: return "<>Drainage";
        case 16: return "<>Water Supply";
        case 17: return "<>Water Quality";
        case 18: return "<>Out";
        case 21: return "<>Right Hand Menu";
        case 90: return "<>Power";
        case 91: return "<>Storage";
        case 92: return "<>Catchment";
        case 93: return "<>External";
        case 94: return "<>Treatment";
        case 95: return "<>Aquifer";
        case 96: return "<>Wetland";
        case 97: return "<>Text Catchment";
        case 98: return "<>Urban";
        case 99: return "<>Industry";
        case 100: return "<>Text Demand";
        case 101: return "<>City";
        case 102: return "<>Environmental";
        case 103: return "<>Diversion";
        default: return std::nullopt;
    }
}

// The window is the QObject parent, so the editor is deleted with it. The host's controls are
// taken over first, then the panels are built, and the event filter goes on after them, because
// from then on a paint event runs scene(), which reads the canvas and the option boxes.
LayoutEditor::LayoutEditor(QMainWindow& window, const LayoutHostControls& host, LayoutDisplaySettings& display,
                           LayoutProjectPort port)
    : QObject(&window), window_(window), display_(display), port_(std::move(port)), icons_(LayoutIcons::drawn(2)) {
    canvas = host.paintBox;
    componentsRadio = host.components;
    showAllLinksCheck = host.showAll;
    defaultRainEdit = host.defaultRain;
    defaultEvapEdit = host.defaultEvap;
    QFrame& panel1 = *host.panel1;
    QWidget& paintBox = *host.paintBox;
    QFrame& panelNodes = *host.panelNodes;
    QFrame& panelOptions = *host.panelOptions;
    buildPalette(panelNodes);
    buildCanvasPanels(panel1);
    buildOptions(panelOptions);
    buildMenus(window);
    paintBox.installEventFilter(this);
    paintBox.setAttribute(Qt::WA_OpaquePaintEvent, false);
    // Without a primary screen the two sizes keep their former values; they serve to place the
    // supply panel.
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        screenWidth = s->size().width();
        screenHeight = s->size().height();
    }
}

// Canvas painting and mouse buttons are handled here in place of the widget's own handlers:
// returning true ends the event, so the canvas's paintEvent does not run for it.
bool LayoutEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == canvas) {
        if (event->type() == QEvent::Paint) {
            QPainter p(canvas);
            p.fillRect(canvas->rect(), Qt::white);
            const LayoutScene s = scene();
            // Runs before the painting, on the very table the scene points to, so the picture
            // already reflects it. With power links hidden or no project open it is skipped.
            if (s.powerLinks && s.table) clearPowerLinksToNonPowerNodes(port_.nodeTable(), s.nodeCount);
            paintLayout(p, s);
            // The marker of a node being named and the line of a link being made are drawn last,
            // over the finished layout. They are not part of the scene, so printLayout does not
            // pass them on.
            if (addMarker_) {
                QImage marker = icons_.marker.isNull() ? QImage() : icons_.marker;
                if (!marker.isNull()) p.drawImage(*addMarker_, marker);
            }
            if (linkLine_) {
                p.setPen(QPen(Qt::red, linkLineWidth_));
                p.drawLine(linkLine_->first.x, linkLine_->first.y, linkLine_->second.x, linkLine_->second.y);
            }
            return true;
        }
        if (event->type() == QEvent::MouseButtonPress) {
            auto* m = static_cast<QMouseEvent*>(event);
            canvasPressed(m->button(), m->position().toPoint().x(), m->position().toPoint().y());
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            auto* m = static_cast<QMouseEvent*>(event);
            canvasReleased(m->button(), m->position().toPoint().x(), m->position().toPoint().y());
            return true;
        }
    }
    // A click in the file box opens the file dialog; returning false lets the edit still get its
    // release event.
    if (watched == backgroundFileEdit && event->type() == QEvent::MouseButtonRelease) {
        browseBackgroundFile();
        return false;
    }
    return QObject::eventFilter(watched, event);
}

bool LayoutEditor::backgroundShown() const { return display_.currentBackground == 1 || display_.currentBackground == 2; }

// Node numbers start at 1 and index the table directly. Zero, a number above the node count, one
// beyond the table and an empty slot all give nullptr, so callers use this as their test for a
// usable number.
const LayoutNode* LayoutEditor::nodeAt(std::int32_t n) const {
    if (!port_.nodeTable || n < 1 || n > port_.nodeCount() || n >= kNodeTableSize) return nullptr;
    return port_.nodeTable()[static_cast<std::size_t>(n)].get();
}

// Parsed anew from the project's supply link text on each call, so the result follows the last
// edit. An index into it holds only until that text changes.
std::vector<SourceLink> LayoutEditor::links() const {
    if (!port_.supplyLinks || (port_.isOpen && !port_.isOpen())) return {};
    return readSourceLinks(port_.supplyLinks());
}

// The scene holds pointers to the node table, the links, the background picture and the icons, not
// copies. The links are stored in a member so that they outlive this call; the next call
// overwrites them, so a scene must be used up before another is made.
LayoutScene LayoutEditor::scene() const {
    sceneLinks_ = links();
    LayoutScene s;
    const bool open = port_.isOpen && port_.isOpen();
    s.table = open ? &port_.nodeTable() : nullptr;
    s.nodeCount = open ? port_.nodeCount() : 0;
    s.links = &sceneLinks_;
    s.view = view;
    s.extentWidth = paintExtentWidth;
    s.extentHeight = paintExtentHeight;
    s.canvasWidth = canvas->width();
    s.canvasHeight = canvas->height();
    s.gridShown = gridShown;
    s.gridSpacing = gridSpacing;
    s.namesShown = nodeNamesShown;
    s.drainWidth = drainLinkWidth;
    s.supplyWidth = supplyLinkWidth;
    s.powerWidth = powerLinkWidth;
    // The show-all box adds to the radios: ticked, it turns on all three kinds of link; otherwise
    // a kind is drawn only if its own radio is chosen.
    const bool all = showAllLinksCheck && showAllLinksCheck->isChecked();
    s.drainLinks = all || (drainagePathsRadio && drainagePathsRadio->isChecked());
    s.supplyLinks = all || (waterSupplyRadio && waterSupplyRadio->isChecked());
    s.powerLinks = all || (energyLinksRadio && energyLinksRadio->isChecked());
    s.supplyLabels = supplyLabelsShown == 1;
    s.transparentIcons = transparentIconsCheck && transparentIconsCheck->isChecked();
    s.iconHalfSize = display_.iconHalfSize;
    // A background that is chosen but has no picture loaded is left out, so offsets and scale are
    // set only together with a picture.
    if (backgroundShown() && !backgroundPicture.isNull()) {
        s.background = &backgroundPicture;
        const bool first = display_.currentBackground == 1;
        s.backgroundX = first ? display_.background1OffsetX : display_.background2OffsetX;
        s.backgroundY = first ? display_.background1OffsetY : display_.background2OffsetY;
        s.backgroundScale = first ? display_.background1Scale : display_.background2Scale;
    }
    s.icons = &icons_;
    return s;
}

// Drops the temporary link line and the marker of a new node before redrawing. Code that has just
// set one of them calls canvas->update() instead, or it would vanish before being seen.
void LayoutEditor::repaint() {
    linkLine_.reset();
    addMarker_.reset();
    canvas->update();
}

void LayoutEditor::projectSwitched() {
    // Another project: the view goes back to its origin and nothing of the last project
    // stays selected, so that the new project's nodes show where they lie.
    view.originX = ViewTransform{}.originX;
    view.originY = ViewTransform{}.originY;
    // Zero fails nodeAt's range check, so the supply panel's buttons find no node to act on until
    // a new press picks one.
    pickedNode = 0;
    linkFromNode = 0;
    editorNode = 0;
    nodeSelectedNumber = 0;
    nodeSelectedLabel->setText("Node Selected :-");
    deleteBox->hide();
    supplyPanel->hide();
    drainagePanel->hide();
    outputItemsPanel->hide();
    addNodePanel->hide();
    addPending = false;
    repaint();
}

void LayoutEditor::refreshFromProject() {
    // The selected link is an index into the link table, and the table may have changed, so the
    // index is dropped.
    selectedSourceLink = kNoNode;
    showSupplyRefusal();
    repaint();
}

// The callers below each pass a single true, which keeps the modes exclusive. The refusal notice
// depends on supply mode, so it is brought up to date with each switch.
void LayoutEditor::setModes(bool components, bool drain, bool supply, bool output, bool energy) {
    componentsMode = components;
    drainLinkMode = drain;
    supplyLinkMode = supply;
    outputMode = output;
    energyLinkMode = energy;
    showSupplyRefusal();
}

// Asked of the project on each call and not stored here. A closed project has no refusal.
std::optional<std::string> LayoutEditor::supplyLinksRefusal() const {
    if (!port_.supplyLinksRefusal || !(port_.isOpen && port_.isOpen())) return std::nullopt;
    return port_.supplyLinksRefusal();
}

void LayoutEditor::showSupplyRefusal() {
    if (!supplyRefusalLabel) return;
    const std::optional<std::string> refusal = supplyLinksRefusal();
    // The notice is tied to supply mode, so a refused link table stays unmentioned while the user
    // works in another mode.
    const bool shown = refusal && supplyLinkMode;
    supplyRefusalLabel->setText(shown ? qs("No supply link is shown or can be edited - " + *refusal) : QString());
    supplyRefusalLabel->setVisible(shown);
    if (shown) supplyRefusalLabel->raise();
}

// --- the canvas: press ------------------------------------------------------------------

void LayoutEditor::canvasPressed(Qt::MouseButton button, int x, int y) {
    // This has to come before the panels are hidden: settleOutputItems looks only at a panel still
    // open, and hiding it first would drop changed ticks without asking. If the user cancels, the
    // whole press is ignored and the panel stays.
    if (!settleOutputItems()) return;
    deleteBox->hide();
    supplyPanel->hide();
    drainagePanel->hide();
    outputItemsPanel->hide();
    const LayoutPoint w = view.toWorld(x, y);
    pickedNode = kNoNode;
    nodeHit = false;
    const bool open = port_.isOpen && port_.isOpen();
    if (open) {
        const std::int32_t hit = pressHitTest(port_.nodeTable(), port_.nodeCount(), w.x, w.y, display_.hitRadius);
        if (hit != kNoNode) {
            // A hit fills both numbers: pickedNode for this press and linkFromNode as the start of
            // a possible drag. A miss resets only pickedNode, and linkFromNode keeps the last node
            // hit. A hit also cancels a pending add, so pressing an existing node selects it
            // instead of placing a new one on top.
            nodeHit = true;
            pickedNode = hit;
            linkFromNode = hit;
            addPending = false;
        }
    }
    if (button == Qt::RightButton) {
        addNodePanel->hide();
        // From 9900 up the press counts as having no node under it and arms a pan of the view; a
        // lower number arms a move of the node. Only flags and the start point are set here, and
        // canvasReleased does the work.
        if (pickedNode >= 9900) {
            panArmed = true;
            moveArmed = false;
            panStartX = x;
            panStartY = y;
            canvas->setCursor(Qt::PointingHandCursor);
        } else {
            panArmed = false;
            moveArmed = true;
        }
        return;
    }
    if (button != Qt::LeftButton) return;
    // A left press disarms a right-button drag that is still under way.
    panArmed = false;
    moveArmed = false;
    if (componentsMode && addPending) {
        if (!open) return;  // nodes are added to an open project only
        if (port_.hideNodeEditor) port_.hideNodeEditor();
        const int a = display_.iconHalfSize;
        // The icon's square around the press: with a half size of 10, a press at (100, 80) marks
        // the square from (90, 70), 20 wide and 20 high.
        addMarker_ = QRect(x - a, y - a, 2 * a, 2 * a);
        // The place is remembered in addTemplate_ because the node is made only when addTypedNode
        // runs, after the user has given a name.
        addTemplate_ = LayoutNode{};
        addTemplate_.Kind = addNodeKind;
        addTemplate_.IsStorage = addKindStorageFlag;
        addTemplate_.WorldX = w.x;
        addTemplate_.WorldY = w.y;
        addTemplate_.ScreenX = x;
        addTemplate_.ScreenY = y;
        const LayoutPoint at = namePanelPosition(x, y, paintExtentWidth, paintExtentHeight);
        addNodePanel->move(at.x, at.y);
        keepInside(addNodePanel);
        setColour(addNodePanel, QColor(255, 255, 225));
        addNodeLabel->setText("Provide a 6 character name for component");
        nodeNameEdit->clear();  // each new node is named afresh
        addNodePanel->show();
        addNodePanel->raise();
        // The suggested position is one past the last node: 13 in a project of 12.
        addPositionEdit->setText(QString::number(port_.nodeCount() + 1));
        // One press places one node; the next one needs startAddingNode again.
        addPending = false;
        canvas->update();
    } else if (componentsMode && nodeHit) {
        selectNode(pickedNode);
    } else if (!componentsMode && outputMode && pickedNode < 9900) {
        listOutputItems(pickedNode, x, y);
    }
    if (drainLinkMode) {
        nodeSelectedLabel->setText(QString("Node Selected :- %1").arg(linkFromNode));
        nodeSelectedNumber = linkFromNode;
        const LayoutNode* from = nodeAt(linkFromNode);
        // An operation node cannot start a link in this mode. With kNoNode as the start, the
        // release that follows finds no node to link from.
        if (from && from->Kind == kTypeOperation) {
            hm::showMessage("No drain or supply connect allowed from node");
            linkFromNode = kNoNode;
        }
    }
}

void LayoutEditor::selectNode(std::int32_t n) {
    nodeSelectedLabel->setText(QString("Node Selected :- %1").arg(n));
    nodeSelectedNumber = n;
    // Kept apart from pickedNode, which the release of this same click sets anew.
    editorNode = n;
    if (!port_.openNode) return;
    // The node's icon on the screen: the editor opens beside it.
    QRect icon;
    if (const LayoutNode* node = nodeAt(n)) {
        const LayoutPoint at = view.toScreen(node->WorldX, node->WorldY);
        // A square of 2a + 1 pixels centred on the node, in global coordinates: a hit radius of 5
        // gives 11 by 11. If the node is not in the table, openNode gets an empty rectangle.
        const int a = display_.hitRadius;
        icon = QRect(canvas->mapToGlobal(QPoint(at.x - a, at.y - a)), QSize(2 * a + 1, 2 * a + 1));
    }
    port_.openNode(n, icon);
}

// --- the canvas: release ------------------------------------------------------------------

void LayoutEditor::canvasReleased(Qt::MouseButton button, int x, int y) {
    const LayoutPoint w = view.toWorld(x, y);
    pickedNode = kNoNode;
    nodeHit = false;
    const bool open = port_.isOpen && port_.isOpen();
    if (open) {
        // The release makes its own hit test: pickedNode becomes the node under the release, while
        // linkFromNode still names the one under the press. A drag from node 3 to node 8 thus ends
        // with linkFromNode 3 and pickedNode 8.
        const std::int32_t hit = releaseHitTest(port_.nodeTable(), port_.nodeCount(), w.x, w.y, display_.hitRadius);
        if (hit != kNoNode) {
            pickedNode = hit;
            nodeHit = true;
        }
    }
    if (button == Qt::RightButton) {
        addNodePanel->hide();
        if (panArmed) {
            // The origin moves against the drag: pressed at x 300 and released at 250, originX
            // grows by 50. The view moves by the whole drag at once, as mouse moves in between are
            // not handled.
            view.originX += panStartX - x;
            view.originY += panStartY - y;
            panStartX = 0;
            panStartY = 0;
            repaint();
            canvas->setCursor(Qt::CrossCursor);
        }
        // The lock box is read at the release, so a locked layout can still be panned but its
        // nodes cannot be moved. The node moved is the one under the press, whatever lies under
        // the release.
        if (moveArmed && !lockCheck->isChecked() && open) {
            if (edit([&](NetworkRefs net) { return moveNode(net, linkFromNode, w.x, w.y); })) {
                linkFromNode = 0;
                repaint();
                canvas->setCursor(Qt::CrossCursor);
            }
        }
    } else if (button == Qt::LeftButton) {
        const std::int32_t s = linkFromNode;
        // Pressing and releasing on the same node is a click, not a drag, and leaves the link
        // modes for component view.
        if (pickedNode == s) {
            if (drainLinkMode || supplyLinkMode || energyLinkMode) {
                componentsRadio->setChecked(true);
                componentsMode = true;
            }
        } else if (nodeHit) {
            // One mode handles the drag, tested in this order. A release on empty canvas starts no
            // link.
            if (drainLinkMode) drainageRelease(pickedNode, x, y);
            else if (supplyLinkMode) supplyRelease(x, y);
            else if (energyLinkMode) powerRelease(pickedNode);
        }
    }
    panArmed = false;
    moveArmed = false;
}

// Checks both ends, then fills the drainage panel for this pair; nothing is written until a row is
// pressed and toggleDrainRow runs. A refused pair clears linkFromNode, so the next link needs a
// new press on its start.
void LayoutEditor::drainageRelease(std::int32_t t, int x, int y) {
    const LayoutNode* target = nodeAt(t);
    if (target && !nodeTypeDrains(target->Kind)) {
        hm::showMessage("No drain connection allowed to this type of node");
        linkFromNode = kNoNode;
        return;
    }
    const LayoutNode* from = nodeAt(linkFromNode);
    if (!from) return;
    if (from->Kind == kTypePower) {
        hm::showMessage("No drain connection allowed to this type of node");
        linkFromNode = kNoNode;
        return;
    }
    // A kind without an entry in the type table is offered the first row alone.
    const NodeType* type = nodeType(from->Kind);
    const bool town = type && type->links.sewers;
    const bool second = type && type->links.drain;
    if (type && !type->secondOutlet.empty())
        drainButtons[1]->setText(
            QString::fromUtf8(type->secondOutlet.data(), static_cast<qsizetype>(type->secondOutlet.size())));
    // A long outlet name widens the button, and a short one does not make it narrower than 73.
    drainButtons[1]->resize(std::max(73, drainButtons[1]->sizeHint().width()), drainButtons[1]->height());
    // Each row says which line of the node's file it writes: a plant's first row is its bypass
    // (the inflow it does not treat), not its treated water.
    const bool namedFirst = type && !type->firstOutlet.empty();
    drainButtons[0]->setText(namedFirst ? QString::fromUtf8(type->firstOutlet.data(),
                                                             static_cast<qsizetype>(type->firstOutlet.size()))
                                        : QString("Stormwater"));
    drainButtons[0]->setToolTip(
        namedFirst ? QString::fromStdString("Writes " + hm::LineName(hm::nodefile::head::drainTo.index) +
                                            " of the node file: the " + std::string(type->firstOutlet) +
                                            " - the water the node passes on untreated; its treated water above "
                                            "its store goes by the row below, and its users draw the rest by "
                                            "supply links")
                   : QString("Rivers, Creeks or Stormwater  drains"));
    // These are rows 1 to 3: the second outlet, then the two sewers together. Row 0 is always on
    // offer, so a kind with a drain but no sewers gets rows 0 and 1.
    const bool offered[] = {second, town, town};
    for (int row = 1; row < 4; ++row) {
        drainButtons[static_cast<std::size_t>(row)]->setEnabled(offered[row - 1]);
        drainBoxes[static_cast<std::size_t>(row)]->setVisible(offered[row - 1]);
    }
    // Comes after the boxes' visibility is set, since showDrainTicks does not tick a row from 1 to
    // 3 that is not on offer.
    showDrainTicks(*from, t);
    const LayoutPoint a = view.toScreen(from->WorldX, from->WorldY);
    const LayoutPoint b = view.toScreen(target->WorldX, target->WorldY);
    linkLine_ = std::make_pair(LayoutPoint{a.x + 1, a.y + 1}, LayoutPoint{b.x + 1, b.y + 1});
    linkLineWidth_ = 2;
    canvas->update();
    const LayoutPoint at = drainPanelPosition(x, y, paintExtentWidth, paintExtentHeight);
    drainagePanel->setGeometry(at.x, at.y, 145, 150);
    // The place was worked out from the paint extent, which may differ from the panel that really
    // holds the popup, so it is corrected here.
    keepInside(drainagePanel);
    drainagePanel->show();
    drainagePanel->raise();
}

void LayoutEditor::supplyRelease(int x, int y) {
    const LayoutPoint w = view.toWorld(x, y);
    // Each node within the hit radius is tried, not just the one found by canvasReleased. Every
    // node that still has a usable source fills the same panel again, so the last of them decides
    // what it shows.
    for (std::int32_t n : nodesWithin(port_.nodeTable(), port_.nodeCount(), w.x, w.y, display_.hitRadius)) {
        pickedNode = n;
        if (n == linkFromNode) {
            // A node cannot supply itself. Once the source is dropped, the check below skips this
            // node and those after it. The user is told only when help messages are on.
            linkFromNode = kNoNode;
            if (showHelpCheck->isChecked()) hm::showMessage("Same component selected Try Again");
        }
        if (!nodeAt(linkFromNode)) continue;
        showSupplyPanel(linkFromNode, n, x, y);
    }
}

void LayoutEditor::showSupplyPanel(std::int32_t from, std::int32_t to, int x, int y) {
    const LayoutNode* a = nodeAt(from);
    const LayoutNode* b = nodeAt(to);
    if (!a || !b) return;
    const LayoutPoint pa = view.toScreen(a->WorldX, a->WorldY);
    const LayoutPoint pb = view.toScreen(b->WorldX, b->WorldY);
    linkLine_ = std::make_pair(pa, pb);
    linkLineWidth_ = 1;
    canvas->update();
    const auto found = findSourceLink(links(), from, to);
    // The row is remembered for the change and remove buttons, which act later; kNoNode stands for
    // no link.
    selectedSourceLink = found ? static_cast<std::int32_t>(*found) : kNoNode;
    const std::optional<std::string> refusal = supplyLinksRefusal();
    const LayoutPoint at = supplyPanelPosition(x, y, screenWidth, screenHeight);
    // Kept within the canvas panel that holds it.
    const QWidget* holder = supplyPanel->parentWidget();
    // 177 by 109 is the size startAddingLink gives the panel. In a holder 800 wide the left edge
    // goes no further right than 623.
    supplyPanel->move(std::min(at.x, holder->width() - 177), std::min(at.y, holder->height() - 109));
    if (refusal) {
        // The links of a source.txt that was not read are neither shown nor written.
        sourceInfoLabel->setText(qs(*refusal));
        setColour(sourceCoverPanel, QColor(255, 206, 157));
        addLinkButton->hide();
        changeLinkButton->hide();
        removeLinkButton->hide();
    } else if (found) {
        sourceInfoLabel->setText("A Source link exists between these nodes. Change or remove ?");
        setColour(sourceCoverPanel, QColor(183, 255, 183));
        addLinkButton->hide();
        changeLinkButton->show();
        removeLinkButton->show();
    } else {
        setColour(sourceCoverPanel, QColor(255, 215, 215));
        // With no link yet, the kinds of both ends decide whether one may be added. If not, the
        // label gives the reason in place of the question, and none of the three buttons is left.
        const SupplyOffer offer = supplyOffer(a->Kind, b->Kind);
        if (offer == SupplyOffer::Offered) {
            sourceInfoLabel->setText("No source link exists between these nodes. Add one ?");
            addLinkButton->show();
        } else {
            sourceInfoLabel->setText(qs(supplyRefusalText(offer, b->Kind)));
            addLinkButton->hide();
            setColour(sourceCoverPanel, QColor(255, 206, 157));
        }
        changeLinkButton->hide();
        removeLinkButton->hide();
    }
    // The cover asks the question first; startAddingLink and startChangingLink hide it when they
    // bring up the entry of priority and weight.
    sourceCoverPanel->show();
    supplyPanel->show();
    supplyPanel->raise();
}

// Unlike the other two link modes there is no panel to confirm: a valid drag changes the project
// at once.
void LayoutEditor::powerRelease(std::int32_t t) {
    const LayoutNode* from = nodeAt(linkFromNode);
    const LayoutNode* target = nodeAt(t);
    if (!from || from->Kind != kTypePower) {
        hm::showMessage("A power connection must come from a power node");
        linkFromNode = kNoNode;
        return;
    }
    const std::int32_t k = target->Kind;
    const NodeType* type = nodeType(k);
    // An operation node keeps its operation file where a power source would go.
    if (type && !type->takesPower && k != kTypePower) {
        hm::showMessage("No source link allowed to this node");
        linkFromNode = kNoNode;
        return;
    }
    if (k == kTypePower) {
        hm::showMessage("A power connection can not supply a power node");
        linkFromNode = kNoNode;
        return;
    }
    const std::int32_t source = linkFromNode;
    edit([&](NetworkRefs net) { return togglePowerConnection(net, t, source).result; });
    repaint();
}

// --- edits through the project ------------------------------------------------------------

bool LayoutEditor::edit(const std::function<EditResult(NetworkRefs)>& action) {
    if (!(port_.isOpen && port_.isOpen())) return false;
    // The action gets copies of the texts, the links and the count, so a refused edit leaves the
    // project's own as they were. The node table is not copied: what an action changes there takes
    // hold at once.
    hm::TextLines features = port_.features();
    hm::TextLines meta = port_.settings();
    std::vector<SourceLink> table = links();
    std::int32_t count = port_.nodeCount();
    std::string folder = port_.projectFolder();
    // The links before the action, to tell afterwards whether source.txt has to be read again.
    const std::vector<SourceLink> before = table;
    EditResult r;
    try {
        r = action(NetworkRefs{folder, features, port_.nodeTable(), count, table, meta,
                               port_.refusedFiles ? &port_.refusedFiles() : nullptr});
    } catch (const std::exception& e) {
        // An exception is treated as a refusal, so it ends as a message and does not reach the
        // caller.
        r = {false, e.what()};
    }
    // A message is shown only for a failure; the text of a successful result is ignored.
    if (!r.ok) {
        hm::showMessage(r.message);
        return false;
    }
    // source.txt as the edit left it on disk.
    hm::TextLines source = port_.supplyLinks();
    // A source.txt the opening did not read stays unread: no edit wrote it.
    if (!supplyLinksRefusal() && (table != before || source.empty())) {
        hm::TextLines written;
        const std::optional<std::string> refused =
            loadProjectFile(written, projectFilePath(folder, "source.txt"), "source.txt");
        // A file that cannot be opened passes in silence, while other refusals are shown. In both
        // cases the text is made from the link table instead.
        if (refused && !refused->starts_with("Cant open - ")) hm::showMessage(*refused);
        source = refused ? sourceLinkFile(table) : written;
    }
    // The last step, reached only on success: the copies go to the project together, so that the
    // count and the texts change in one call.
    if (port_.adopt) port_.adopt(features, count, source, meta);
    return true;
}

// --- palette and viewing options ------------------------------------------------------------

void LayoutEditor::startAddingNode(std::int32_t kind, std::int32_t storageFlag) {
    // Only arms the next left press on a free spot of the canvas; nothing is added before
    // addTypedNode runs.
    addNodeKind = kind;
    addKindStorageFlag = storageFlag;
    addPending = true;
    componentsRadio->setChecked(true);
    setModes(true, false, false, false, false);
}

// The node editor is left open here, unlike in the link modes, since component view is where a
// press opens a node for editing.
void LayoutEditor::showComponents() {
    supplyPanel->hide();
    setModes(true, false, false, false, false);
    repaint();
}

void LayoutEditor::showDrainagePaths() {
    supplyPanel->hide();
    if (port_.hideNodeEditor) port_.hideNodeEditor();
    setModes(false, true, false, false, false);
    repaint();
}

// The supply panel is left as it is, since it belongs to this mode; the node editor is closed as
// for the other link modes.
void LayoutEditor::showSupplyLinks() {
    if (port_.hideNodeEditor) port_.hideNodeEditor();
    setModes(false, false, true, false, false);
    repaint();
}

void LayoutEditor::showEnergyLinks() {
    supplyPanel->hide();
    if (port_.hideNodeEditor) port_.hideNodeEditor();
    setModes(false, false, false, false, true);
    repaint();
}

// Takes the canvas back to component view. The box itself is not read here but by scene() at the
// next paint.
void LayoutEditor::applyShowAllLinks() {
    if (port_.hideNodeEditor) port_.hideNodeEditor();
    componentsRadio->setChecked(true);
    setModes(true, false, false, false, false);
    repaint();
}

// --- adding a node ----------------------------------------------------------------------------

void LayoutEditor::addTypedNode() {
    // Read first, so that an unreadable number ends the call before a default name or a file is
    // touched.
    const std::optional<std::int32_t> position = typedInt(addPositionEdit);
    if (!position) return;
    const std::string rain = defaultFileName(ss(defaultRainEdit->text()));
    const std::string evap = defaultFileName(ss(defaultEvapEdit->text()));
    // A station file named as the evaporation file is refused before any node takes it.
    if (const std::optional<std::string> refused =
            StationFileAsEvaporation(port_.projectFolder ? port_.projectFolder() : std::string(),
                                     port_.rainFolder ? port_.rainFolder() : std::string(), evap)) {
        hm::showMessage(*refused);
        return;
    }
    defaultRainEdit->setText(qs(rain));
    defaultEvapEdit->setText(qs(evap));
    // The project hears of the default names even if the node itself is then refused.
    if (port_.defaultFilesUsed) port_.defaultFilesUsed(rain, evap);
    AddNodeRequest request;
    request.dataFolder = port_.dataFolder();
    request.kind = addNodeKind;
    request.storageFlag = addKindStorageFlag;
    request.typedName = ss(nodeNameEdit->text());
    // The box shows the name in the form used for files, while the request keeps the text as it
    // was typed.
    if (auto name = nodeNameForFile(request.typedName)) nodeNameEdit->setText(qs(*name));
    request.positionValue = *position;
    request.worldX = addTemplate_.WorldX;
    request.worldY = addTemplate_.WorldY;
    request.screenX = addTemplate_.ScreenX;
    request.screenY = addTemplate_.ScreenY;
    request.defaultRain = rain;
    request.defaultEvap = evap;
    AddResult result;
    const bool done = edit([&](NetworkRefs net) {
        result = addNode(net, request);
        // A duplicate name is returned as a success so that edit shows no message box; the panel
        // itself reports it just below. Edit then goes on to hand over its copies as after any
        // successful action.
        if (result.outcome == AddOutcome::DuplicateName) return EditResult{true, {}};
        return EditResult{result.outcome == AddOutcome::Added, result.message};
    });
    if (done && result.outcome == AddOutcome::DuplicateName) {
        // The panel stays open for another name. It is red until the next placing press gives it
        // its normal colour back.
        addNodeLabel->setText("Duplicate file name");
        setColour(addNodePanel, Qt::red);
        addNodePanel->show();
        return;
    }
    // Any other refusal has already been shown by edit, and the panel stays with what was typed.
    if (!done) return;
    addNodePanel->hide();
    repaint();
}

// The repaint takes away the marker of the node that was not added.
void LayoutEditor::cancelAddNode() {
    addNodePanel->hide();
    repaint();
}

// --- deleting and renumbering -------------------------------------------------------------------

bool LayoutEditor::layoutLocked() const { return lockCheck->isChecked(); }

// One box serves two tasks, told apart by deleteBoxMode: 1 deletes and 2 renumbers, and
// applyDeleteBox acts on it later. While the layout is locked nothing is shown and the result is
// false.
bool LayoutEditor::showDeleteBox(std::int32_t node, bool changeNumber, const QRect& editorFrame, const QRect& screenArea) {
    if (layoutLocked()) return false;
    deleteBoxMode = changeNumber ? 2 : 1;
    deleteBoxTitle->setText(changeNumber ? "Change the node number" : "Delete node");
    changeToLabel->setVisible(changeNumber);
    newNumberEdit->setVisible(changeNumber);
    deletionWarningLabel->setVisible(!changeNumber);
    deleteNodeEdit->setText(QString::number(node));
    editorNode = node;
    // Without an editor frame the box opens where it last stood.
    if (!editorFrame.isEmpty()) {
        // The editor stays in front of this window: the box goes beside its frame, in the
        // part of the canvas panel that lies on the screen.
        const QWidget* holder = deleteBox->parentWidget();
        // Panel, screen and editor frame are compared in global coordinates, and the result is
        // mapped back for the move. A panel reaching from x 900 to 2100 on a screen that ends at
        // 1920 offers 900 to 1920. If it does not touch the screen area at all, the whole panel is
        // used.
        QRect area(holder->mapToGlobal(QPoint(0, 0)), holder->size());
        if (screenArea.isValid() && area.intersects(screenArea)) area = area.intersected(screenArea);
        const LayoutPoint at = uncoveredBoxPosition(
            deleteBox->width(), deleteBox->height(),
            {editorFrame.x(), editorFrame.y(), editorFrame.width(), editorFrame.height()},
            {area.x(), area.y(), area.width(), area.height()});
        deleteBox->move(holder->mapFromGlobal(QPoint(at.x, at.y)));
    }
    deleteBox->show();
    deleteBox->raise();
    if (!changeNumber) componentsRadio->setChecked(true);
    return true;
}

// Deleting takes its number from the box's edit. Renumbering takes the old number from editorNode,
// set when the box opened, and the new one from the edit. An unreadable number changes nothing,
// yet the box closes all the same.
void LayoutEditor::applyDeleteBox() {
    if (deleteBoxMode == 1) {
        deleteBox->hide();
        if (const auto k = typedInt(deleteNodeEdit)) edit([&](NetworkRefs net) { return deleteNode(net, *k); });
    } else if (deleteBoxMode == 2) {
        if (const auto n = typedInt(newNumberEdit))
            edit([&](NetworkRefs net) { return changeNodeNumber(net, editorNode, *n); });
        addNodePanel->hide();
    }
    // The picked node may be gone or carry another number now, and so may the node in the editor,
    // so both are given up whether or not the edit succeeded.
    pickedNode = 0;
    deleteBox->hide();
    if (port_.hideNodeEditor) port_.hideNodeEditor();
    repaint();
}

void LayoutEditor::closeDeleteBox() { deleteBox->hide(); }

// --- the supply panel -----------------------------------------------------------------------------

void LayoutEditor::startAddingLink() {
    sourceCoverPanel->hide();
    // A new link's popup starts from a link's own defaults, never from what the last one typed.
    priorityEdit->setText("1");
    weightEdit->setText("1");
    // New and existing links share this entry panel, and the visible button decides which of the
    // two is written, so just one of them is shown.
    adoptChangesButton->hide();
    addSourceButton->show();
    supplyPanel->resize(177, 109);
    supplyPanel->show();
    supplyToLabel->setText(QString::number(pickedNode));
    supplyFromLabel->setText(QString::number(linkFromNode));
}

namespace {

// A supply link's weight as typed, judged by the weight's domain: 0 or more.
std::optional<float> typedWeight(const QLineEdit* e) {
    const std::optional<float> weight = typedNumber(e, "Weight");
    // Zero is allowed, while -0.5 is refused. A text that is no number has already been reported
    // by typedNumber, so only the range is told here.
    if (weight && static_cast<double>(*weight) < hm::kLeastSupplyWeight) {
        hm::showMessage("\"Weight\" " + ss(e->text()) +
                        " is below 0 - a weight shares a node's draw among its sources - nothing was changed");
        return std::nullopt;
    }
    return weight;
}

// A supply link's priority as typed, judged as the run judges it: 1 to 10.
std::optional<std::int32_t> typedPriority(const QLineEdit* e) {
    const std::optional<std::int32_t> priority = typedInt(e);
    if (priority && !hm::IsSupplyPriority(*priority)) {
        hm::showMessage("\"Priority\" " + hm::SupplyPriorityOutsideText(*priority) + " - nothing was changed");
        return std::nullopt;
    }
    return priority;
}

}  // namespace

void LayoutEditor::addSupplyLink() {
    // Without a source node the panel's buttons do nothing.
    if (!nodeAt(linkFromNode) || !nodeAt(pickedNode)) return;
    // The entries are checked one after the other, so only the first bad one is reported, and the
    // links are touched only when both are good.
    const auto priority = typedPriority(priorityEdit);
    if (!priority) return;
    const auto weight = typedWeight(weightEdit);
    if (!weight) return;
    const SourceLink link{linkFromNode, pickedNode, *priority, *weight};
    // After a refusal the panel stays open with the typed values for another try.
    if (!edit([&](NetworkRefs net) { return addSourceLink(net, link); })) return;
    supplyPanel->hide();
    repaint();
}

void LayoutEditor::startChangingLink() {
    const std::vector<SourceLink> table = links();
    // The index is checked against links read just now, because the table may have shrunk since
    // the panel was filled. The test for a negative number comes first, as the conversion to an
    // unsigned size would turn it into a huge one.
    if (selectedSourceLink < 0 || static_cast<std::size_t>(selectedSourceLink) >= table.size()) return;
    sourceCoverPanel->hide();
    addSourceButton->hide();
    adoptChangesButton->show();
    supplyPanel->show();
    supplyToLabel->setText(QString::number(pickedNode));
    supplyFromLabel->setText(QString::number(linkFromNode));
    const SourceLink& l = table[static_cast<std::size_t>(selectedSourceLink)];
    priorityEdit->setText(qs(hm::formatPrintf("%i", l.priority)));
    // Two decimals, so a weight of 2.5 appears as 2.50.
    weightEdit->setText(qs(hm::formatPrintf("%0.2f", static_cast<double>(l.weight))));
}

void LayoutEditor::changeSupplyLink() {
    if (!nodeAt(linkFromNode) || selectedSourceLink == kNoNode) return;
    const auto priority = typedPriority(priorityEdit);
    if (!priority) return;
    const auto weight = typedWeight(weightEdit);
    if (!weight) return;
    // edit builds its table with links(), as showSupplyPanel did to find this index, so both count
    // the rows alike as long as no other change came between.
    const auto index = static_cast<std::size_t>(selectedSourceLink);
    if (!edit([&](NetworkRefs net) { return changeSourceLink(net, index, *priority, *weight); })) return;
    supplyPanel->hide();
    repaint();
}

void LayoutEditor::removeSupplyLink() {
    if (!nodeAt(linkFromNode) || selectedSourceLink == kNoNode) return;
    const auto index = static_cast<std::size_t>(selectedSourceLink);
    if (!edit([&](NetworkRefs net) { return removeSourceLink(net, index); })) return;
    // The link is gone, so the old index must not stay: a further press of the button would take
    // it for another link.
    selectedSourceLink = kNoNode;
    sourceCoverPanel->hide();
    supplyPanel->hide();
    repaint();
}

// The repaint also takes away the line drawn between the two nodes, which closeSupplyPanel leaves
// standing.
void LayoutEditor::closeSourceCover() {
    supplyPanel->hide();
    repaint();
}

void LayoutEditor::closeSupplyPanel() { supplyPanel->hide(); }

// --- the drainage panel ----------------------------------------------------------------------------

// Each row's tick: whether the node's outlet of that row leads to `to`, as its file holds it.
void LayoutEditor::showDrainTicks(const LayoutNode& from, std::int32_t to) {
    // The order must match the rows of drainBoxes and the values of DrainageClass, since
    // toggleDrainRow turns a row number straight into a class.
    const std::int32_t fields[] = {from.StormwaterTo, from.DrainageTo, from.GreySewerTo, from.BlackSewerTo};
    // isVisibleTo asks whether a box would be seen once the panel is open; isVisible would be
    // false for a panel still hidden, and drainageRelease sets the ticks before it shows the
    // panel. Row 0 is not hidden there and needs no test. With target 7, StormwaterTo 7 and
    // DrainageTo 9, row 0 is ticked and row 1 is not.
    for (std::size_t row = 0; row < drainBoxes.size(); ++row)
        drainBoxes[row]->setChecked((row == 0 || drainBoxes[row]->isVisibleTo(drainagePanel)) && fields[row] == to);
}

// A press on a row writes its outlet at once; the popup stays open, its ticks set afresh from
// the node's file, until Accept or X closes it, so that every outlet pressed is made.
void LayoutEditor::toggleDrainRow(int row, bool) {
    QCheckBox* box = drainBoxes[static_cast<std::size_t>(row)];
    // The state is read from the box itself; the signal's argument is not used.
    const bool ticked = box->isChecked();
    const auto c = static_cast<DrainageClass>(row);
    // Held in locals so that the ticks below are set for the same pair the edit was made for.
    const std::int32_t from = linkFromNode, to = pickedNode;
    const bool written = edit([&](NetworkRefs net) { return toggleDrainageClass(net, from, c, to, ticked); });
    // Done after a refused edit as well, where it puts the tick back to what the node still holds.
    if (const LayoutNode* node = nodeAt(from)) showDrainTicks(*node, to);
    if (written) repaint();
}

void LayoutEditor::closeDrainagePanel() {
    drainagePanel->hide();
    repaint();
}

// --- display commands --------------------------------------------------------------------------------

void LayoutEditor::toggleSupplyLabels() {
    // The labels go with the supply links, so that view is brought up first. Checking the radio
    // does not replace showSupplyLinks, which sets the mode and closes the node editor.
    if (!waterSupplyRadio->isChecked()) {
        waterSupplyRadio->setChecked(true);
        showSupplyLinks();
    }
    supplyLabelsShown = supplyLabelsShown == 0 ? 1 : 0;
    repaint();
}

void LayoutEditor::toggleLinkWidth() {
    // The drain width stands for all three: 1 becomes 2 and any other width becomes 1, so the
    // three agree after the first press.
    const int w = drainLinkWidth == 1 ? 2 : 1;
    drainLinkWidth = supplyLinkWidth = powerLinkWidth = w;
    repaint();
}

void LayoutEditor::toggleNodeNames() {
    nodeNamesShown = !nodeNamesShown;
    repaint();
}

void LayoutEditor::toggleGrid() {
    gridShown = !gridShown;
    repaint();
}

// Goes to a fixed origin, wherever the nodes lie.
void LayoutEditor::recentre() {
    view.originX = 5000;
    view.originY = 5000;
    repaint();
}

void LayoutEditor::readGridSpacing() {
    std::int32_t g = gridSpacing;
    try {
        g = TextToIntWarn(ss(gridSpacingEdit->text()));
    } catch (const hm::ConversionError&) {
        return;  // an emptied edit keeps the spacing
    }
    // Zero and negative numbers become 1, and the box is corrected to match: -4 turns into 1. The
    // text is compared first, so a box that already reads 1 is not written again.
    if (g <= 1) {
        gridSpacing = 1;
        if (gridSpacingEdit->text() != "1") gridSpacingEdit->setText("1");
        return;
    }
    gridSpacing = g;
}

void LayoutEditor::searchNode() {
    const auto n = typedInt(searchNodeEdit);
    if (!n) return;
    const LayoutNode* node = nodeAt(*n);
    if (!node) return;  // no such node: the view stays
    // Puts the origin 600 left of and 300 above the node: a node at (5600, 5300) gives the origin
    // (5000, 5000).
    view.originX = node->WorldX - 600;
    view.originY = node->WorldY - 300;
    repaint();
}

void LayoutEditor::goToOutput() {
    // A false answer from the node editor keeps the user here; where no such function is set, the
    // output window opens at once.
    if (port_.settleNodeEditor && !port_.settleNodeEditor()) return;
    if (port_.showOutputWindow) port_.showOutputWindow();
}

void LayoutEditor::toggleDataVariation() {
    dataVariationPages->move(136, 0);
    // Each opening starts at the first page, whichever was left open before.
    dataVariationPages->setCurrentIndex(0);
    dataVariationPages->setVisible(!dataVariationPages->isVisible());
    if (dataVariationPages->isVisible()) dataVariationPages->raise();
}

// --- output items of a node ------------------------------------------------------------------------

void LayoutEditor::listOutputItems(std::int32_t n, int x, int y) {
    outputItemsNode = n;
    nodeSelectedLabel->setText(QString("Node Selected :- %1").arg(linkFromNode));
    nodeSelectedNumber = linkFromNode;
    // The list's rows, outputItemCodes and outputItemsShownTicks run in parallel, one entry to a
    // row. All are emptied before the node is looked up, so a missing node leaves an empty list
    // and not the last node's items.
    outputItemsList->clear();
    outputItemCodes.clear();
    const LayoutPoint at = outputPanelPosition(x, y, paintExtentWidth, paintExtentHeight);
    outputItemsPanel->move(at.x, at.y);
    keepInside(outputItemsPanel);
    outputItemsPanel->show();
    outputItemsPanel->raise();
    outputItemsGroup = 0;
    outputItemsShownTicks.clear();
    const LayoutNode* node = nodeAt(n);
    if (!node) return;
    const OutputItemList list = ItemListForKind(node->Kind);
    outputItemsGroup = list.group;
    for (int code : list.codes) {
        outputItemCodes.push_back(code);
        auto* item = new QListWidgetItem(qs(OfferedItemText(list.group, code)), outputItemsList);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // A list item shows a tick box only once it has a check state, so the flag alone would not
        // be enough.
        item->setCheckState(Qt::Unchecked);
    }
    // Tick what the preset being edited holds for this node.
    const int preset = port_.selectedPreset ? port_.selectedPreset() : 1;
    // Preset 1 lies on kFirstPresetLine itself and preset 3 two lines further on. The number is
    // checked below, before the line is read.
    const std::size_t line = static_cast<std::size_t>(kFirstPresetLine + preset - 1);
    const hm::TextLines& settings = port_.settings();
    // Sized before the early return, because settleOutputItems looks up a tick for each row.
    outputItemsShownTicks.assign(outputItemCodes.size(), false);
    if (preset < 1 || preset > kPresetCount || line >= settings.size()) return;
    const std::vector<std::string> fields = OutputPresetFields(settings.at(line));
    // The entries start at field 1. A field that is no number is passed over without a message.
    for (std::size_t i = 1; i < fields.size(); ++i) {
        std::int32_t v = 0;
        try {
            v = TextToIntWarn(fields[i]);
        } catch (const hm::ConversionError&) {
            continue;
        }
        // An entry packs node and item into one number, 100 times the node plus the item: 1205 is
        // item 5 of node 12. Entries of other nodes are passed over, and so are items that the
        // list does not offer.
        if (v / 100 != n) continue;
        const int item = v - 100 * (v / 100);
        for (std::size_t j = 0; j < outputItemCodes.size(); ++j) {
            if (outputItemCodes[j] != item) continue;
            outputItemsList->item(static_cast<int>(j))->setCheckState(Qt::Checked);
            outputItemsShownTicks[j] = true;
            break;
        }
    }
}

bool LayoutEditor::settleOutputItems() {
    // isHidden looks at the panel's own state, so an open panel counts as open even while its
    // window is out of sight. A result of true means that the caller may go on.
    if (outputItemsPanel->isHidden()) return true;
    LeftOnFile left{"projectmeta.txt", {}, {}};
    for (int j = 0; j < outputItemsList->count(); ++j) {
        // Only rows that differ from what was first shown are named in the question. A row without
        // a remembered tick counts as shown unticked.
        const bool shown = static_cast<std::size_t>(j) < outputItemsShownTicks.size() &&
                           outputItemsShownTicks[static_cast<std::size_t>(j)];
        if ((outputItemsList->item(j)->checkState() == Qt::Checked) != shown)
            left.choices.push_back(ss(outputItemsList->item(j)->text()));
    }
    if (!left.choices.empty()) {
        const hm::MessageAnswer answer =
            hm::showMessage(TypingLeftQuestion({left}, "on Output Options"), hm::MessageButtons::YesNoCancel);
        // Cancel leaves the panel open and tells the caller to stop. Yes goes through
        // acceptOutputItems, which hides the panel itself. No sets the ticks back to what was
        // shown and then hides it.
        if (answer == hm::MessageAnswer::Cancel) return false;
        if (answer == hm::MessageAnswer::Yes) {
            acceptOutputItems();
            return true;
        }
        for (int j = 0; j < outputItemsList->count(); ++j)
            outputItemsList->item(j)->setCheckState(outputItemsShownTicks[static_cast<std::size_t>(j)] ? Qt::Checked
                                                                                                     : Qt::Unchecked);
    }
    outputItemsPanel->hide();
    return true;
}

void LayoutEditor::acceptOutputItems() {
    // Every offered row is passed on, ticked or not, so that the receiver also learns which ticks
    // were taken away.
    std::vector<std::pair<int, bool>> rows;
    for (std::size_t j = 0; j < outputItemCodes.size(); ++j)
        rows.emplace_back(outputItemCodes[j], outputItemsList->item(static_cast<int>(j))->checkState() == Qt::Checked);
    if (port_.acceptOutputOptions) port_.acceptOutputOptions(outputItemsNode, outputItemsGroup, rows);
    outputItemsPanel->hide();
}

// --- backgrounds ---------------------------------------------------------------------------------------

void LayoutEditor::loadBackgroundPicture(int n) {
    // Emptied first: if neither the file nor the fallback loads, the picture stays null and
    // scene() leaves the background out.
    backgroundPicture = QImage();
    const std::string& file = n == 1 ? display_.background1File : display_.background2File;
    // A file that is missing and one that Qt cannot load end alike, with the fallback picture and
    // the notice.
    if (isFile(file) && backgroundPicture.load(qs(file))) return;
    const std::string fallback = hm::joinPath(port_.programFolder ? port_.programFolder() : "", "nobackground.bmp").string();
    if (isFile(fallback)) backgroundPicture.load(qs(fallback));
    updateRequiredLabel->setText("File does not exist");
    updateRequiredPanel->show();
}

void LayoutEditor::chooseNoBackground() {
    if (backgroundShown()) dropBackground();
}

void LayoutEditor::dropBackground() {
    noBackgroundRadio->setChecked(true);
    backgroundPicture = QImage();
    display_.currentBackground = 0;
    backgroundPanel->hide();
    updateRequiredPanel->hide();
    repaint();
}

void LayoutEditor::chooseBackground(int n) {
    backgroundPicture = QImage();
    display_.currentBackground = n;
    updateRequiredPanel->hide();
    backgroundPanel->show();
    backgroundPanel->raise();
    const bool first = n == 1;
    backgroundXEdit->setText(QString::number(first ? display_.background1OffsetX : display_.background2OffsetX));
    backgroundYEdit->setText(QString::number(first ? display_.background1OffsetY : display_.background2OffsetY));
    backgroundScaleEdit->setText(qs(hm::formatPrintf(
        "%0.2f", static_cast<double>(first ? display_.background1Scale : display_.background2Scale))));
    backgroundFileEdit->setText(qs(first ? display_.background1File : display_.background2File));
    // Has to come after the notice is hidden above, because it may show it again; the other way
    // round a missing file would go unnoticed.
    loadBackgroundPicture(n);
    repaint();
}

// Only fills the box. Neither display_ nor the project's file changes until saveBackgroundSettings
// runs, which is what the notice asks for.
void LayoutEditor::browseBackgroundFile() {
    updateRequiredPanel->hide();
    const QString file = QFileDialog::getOpenFileName(&window_, "Open bitmap file", QString(), "bmp files (*.bmp)");
    if (file.isEmpty()) return;
    backgroundFileEdit->setText(file);
    updateRequiredLabel->setText("Click update to save");
    updateRequiredPanel->show();
}

void LayoutEditor::saveBackgroundSettings() {
    updateRequiredPanel->hide();
    if (!backgroundShown()) {
        repaint();
        return;
    }
    const int n = display_.currentBackground;
    const std::string folder = port_.projectFolder ? port_.projectFolder() : std::string();
    const std::filesystem::path path = projectFilePath(folder, n == 1 ? "imagedata.txt" : "imagedata2.txt");
    hm::TextLines lines;
    if (std::optional<std::string> refused = loadProjectFile(lines, path, path.filename().string())) {
        // A file far too large is named; one that cannot be read is missing.
        if (!refused->starts_with("Cant open - ")) hm::showMessage(*refused);
        updateRequiredLabel->setText("imagedata.txt missing");
        updateRequiredPanel->show();
    } else if (lines.size() <= kBackgroundScaleLine) {
        // The scale's place is an index counted from 0, so the file needs one line more than that
        // number: index 3, say, needs 4 lines.
        hm::showMessage(path.filename().string() + " has " + std::to_string(lines.size()) + " lines, " +
                        std::to_string(kBackgroundScaleLine + 1) + " are needed - " + path.string());
    } else {
        const auto x = typedInt(backgroundXEdit);
        const auto y = typedInt(backgroundYEdit);
        // Both offsets are read before a line is changed, so an unreadable one ends the call with
        // the file and display_ as they were.
        if (!x || !y) return;
        float s = 0.0f;
        try {
            s = TextToFloatPlain(ss(backgroundScaleEdit->text()));
        } catch (const hm::ConversionError&) {
            s = 0.0f;
        }
        // An unreadable scale counts as 0 and is then brought into range like a typed one, so
        // unlike the offsets it does not stop the saving.
        s = clampBackgroundScale(s);
        const std::string file = ss(backgroundFileEdit->text());
        lines.at(kBackgroundPictureLine) = file;
        lines.at(kBackgroundOffsetXLine) = hm::formatPrintf("%i", *x);
        lines.at(kBackgroundOffsetYLine) = hm::formatPrintf("%i", *y);
        lines.at(kBackgroundScaleLine) = hm::formatPrintf("%0.2f", static_cast<double>(s));
        // The file is written first, and display_ follows only when that worked, so the settings
        // in use do not run ahead of the disk.
        if (!lines.save(path)) {
            hm::showMessage("Cant save - " + path.string());
            return;
        }
        (n == 1 ? display_.background1File : display_.background2File) = file;
        (n == 1 ? display_.background1OffsetX : display_.background2OffsetX) = *x;
        (n == 1 ? display_.background1OffsetY : display_.background2OffsetY) = *y;
        (n == 1 ? display_.background1Scale : display_.background2Scale) = s;
    }
    // Also reached after the two refusals above, where display_ is unchanged and its picture is
    // loaded again.
    loadBackgroundPicture(n);
    repaint();
}

// --- the layout picture ----------------------------------------------------------------------------------

std::optional<QImage> LayoutEditor::printLayout(const std::string& savePath) {
    LayoutScene s = scene();
    // A background is chosen but none could be loaded, so the call ends before a file name is
    // asked for.
    if (backgroundShown() && backgroundPicture.isNull()) {
        hm::showMessage("The background picture is empty: no layout picture was made");
        return std::nullopt;
    }
    if (!backgroundShown()) s.background = nullptr;
    // One kind of link at most is chosen, by the radios alone; the show-all box is not asked here,
    // so in component view the choice stays None.
    PictureLinks links = PictureLinks::None;
    if (drainagePathsRadio->isChecked()) links = PictureLinks::Drainage;
    else if (waterSupplyRadio->isChecked()) links = PictureLinks::Supply;
    else if (energyLinksRadio->isChecked()) links = PictureLinks::Energy;
    std::optional<QImage> picture = layoutPicture(s, links);
    if (!picture) {
        hm::showMessage("There is no node and no background to draw: no layout picture was made");
        return std::nullopt;
    }
    // A path from the caller skips the dialog, but the guard below applies to it just as to a
    // chosen one.
    std::string path = savePath;
    const bool open = port_.isOpen && port_.isOpen();
    // An unset function and an empty answer both give an empty path.
    const auto folder = [](const std::function<std::string()>& f) {
        const std::string text = f ? f() : std::string();
        return text.empty() ? std::filesystem::path() : std::filesystem::path(hm::toSlashes(text));
    };
    if (path.empty()) {
        path = ChooseUserFile(&window_, "Save Picture", open ? qs(port_.projectFolder()) : QString(), "*.bmp");
        // Cancelling still returns the picture, and so do the refusals below: an empty result
        // means that no picture was made, not that none was saved.
        if (path.empty()) return picture;
        // A name without an extension, such as plan, becomes plan.bmp.
        if (std::filesystem::path(path).extension().empty()) path += ".bmp";
    }
    // The picture goes through the guard of the files a user names: never over a file a
    // project reads, an existing other file only when the user says so, and written whole.
    const UserFileGuard guard = GuardOfProject(open ? folder(port_.projectFolder) : std::filesystem::path(),
                                               folder(port_.programFolder), folder(port_.rainFolder),
                                               open && port_.features ? port_.features() : hm::TextLines());
    if (!MayWriteUserFile(guard, path, "this picture")) return picture;
    // Encoded in memory before the file is touched, so a picture that cannot be encoded leaves an
    // existing file as it was.
    const std::optional<std::string> bytes = PictureBytes(*picture, "BMP");
    if (!bytes) {
        hm::showMessage("Cant save - " + path);
        return picture;
    }
    WriteUserBytes(path, *bytes);
    return picture;
}

}  // namespace hm::fe
