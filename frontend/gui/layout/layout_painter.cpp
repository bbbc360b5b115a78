/*
 * Draws the node network through QPainter in two ways: paintLayout paints the canvas layer by
 * layer through the scene's view, and layoutPicture renders a new image in world coordinates
 * shifted to a frame of its own. Both look nodes up by number through node(), whose null result
 * makes a link or node without a table entry drop out. The painter's pen and font are shared state
 * that the helpers leave changed, so code that draws a line sets its pen first. Apart from
 * clearPowerLinksToNonPowerNodes, which rewrites power sources in the table, nothing here changes
 * the network.
 */
#include "frontend/gui/layout/layout_painter.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <array>

#include "frontend/core/node_types.h"

namespace hm::fe {

namespace {

const QColor kGray(128, 128, 128);
const QColor kLime(0, 255, 0);
const QColor kNavy(0, 0, 128);
const QColor kOrange(255, 165, 0);
const QColor kFuchsia(255, 0, 255);
const QColor kMaroon(128, 0, 0);

// Node numbers start at 1 and index the table directly. Null for a number out of range or an empty
// entry lets callers pass raw link fields unchecked: with nodeCount 12, both 0 and 13 give null.
// The test against kNodeTableSize keeps a nodeCount larger than the table from reading past its
// end. The table pointer itself is not tested, so it must be set whenever nodeCount is above 0.
const LayoutNode* node(const LayoutScene& s, std::int32_t n) {
    if (n < 1 || n > s.nodeCount || n >= kNodeTableSize) return nullptr;
    return (*s.table)[static_cast<std::size_t>(n)].get();
}

LayoutPoint screenOf(const LayoutScene& s, const LayoutNode& n) { return s.view.toScreen(n.WorldX, n.WorldY); }

QPoint qp(LayoutPoint p) { return {p.x, p.y}; }

// Installs a fresh pen, so nothing of the previous one survives. drawArrowHead does the opposite
// and edits the pen it finds.
void setPen(QPainter& p, const QColor& colour, int width, Qt::PenStyle style) {
    QPen pen(colour);
    pen.setWidth(width);
    pen.setStyle(style);
    p.setPen(pen);
}

void line(QPainter& p, LayoutPoint a, LayoutPoint b) { p.drawLine(qp(a), qp(b)); }

// Moves a point equally along both axes, so that links of different kinds between the same two
// nodes do not normally hide each other: 3 turns (100, 100) into (103, 103), and -3 turns it into
// (97, 97).
LayoutPoint shifted(LayoutPoint a, int d) { return {a.x + d, a.y + d}; }

// Text on a solid white box whose top-left corner is at `at`.
void boxedText(QPainter& p, LayoutPoint at, const QString& text, const QFont& font) {
    p.setFont(font);
    // The box is measured with the same font that draws the text; with another one the white box
    // would not fit the label.
    const QFontMetrics m(font);
    const QRect box(at.x, at.y, m.horizontalAdvance(text) + 2, m.height());
    p.fillRect(box, Qt::white);
    p.setPen(kNavy);
    p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, text);
}

QString labelOf(const LayoutScene& s, const LayoutNode& n, std::int32_t number) {
    if (s.namesShown) return QString::fromStdString(nodeNameLabel(n.FileName, n.Kind));
    return QString::number(number);
}

// The result points into the scene's icon set, so it is valid only as long as that set is.
const QImage* iconPicture(const LayoutScene& s, int index) {
    // An icon code the set has no picture for draws no icon (the node keeps its label).
    if (!s.icons || index < 0 || static_cast<std::size_t>(index) >= s.icons->pictures.size()) return nullptr;
    const QImage& img = s.icons->pictures[static_cast<std::size_t>(index)];
    return img.isNull() ? nullptr : &img;
}

// The icon with the colour of its bottom-left pixel left undrawn.
QImage transparentCopy(const QImage& src) {
    // The source may have no alpha channel (the drawn icons are RGB32), so it is converted before
    // pixels can be made transparent.
    QImage img = src.convertToFormat(QImage::Format_ARGB32);
    // Held by value: the loop clears this very pixel when it reaches the last row, and the rest of
    // that row must still be compared with the original colour.
    const QRgb key = img.pixel(0, img.height() - 1);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) == key) img.setPixel(x, y, qRgba(0, 0, 0, 0));
    return img;
}

// Links are stored on the node they leave, so one pass over the nodes finds them. Sewer links run
// from centre to centre, while stormwater and drainage are shifted to stay visible beside them.
void drawDrainage(QPainter& p, const LayoutScene& s) {
    for (std::int32_t n = 1; n <= s.nodeCount; ++n) {
        const LayoutNode* from = node(s, n);
        if (!from) continue;
        LayoutPoint a = screenOf(s, *from);
        const NodeType* type = nodeType(from->Kind);
        // A kind that nodeType does not know draws no sewer links, but its stormwater and drainage
        // links are still drawn below.
        if (type && type->links.sewers) {
            if (const LayoutNode* t = node(s, from->GreySewerTo)) {
                setPen(p, kGray, 1, Qt::SolidLine);
                line(p, a, screenOf(s, *t));
                drawArrowHead(p, a, screenOf(s, *t), 2, 1, 2, 10.0f, 0, 15.0f);
            }
            if (const LayoutNode* t = node(s, from->BlackSewerTo)) {
                setPen(p, Qt::black, s.drainWidth, Qt::SolidLine);
                line(p, a, screenOf(s, *t));
                drawArrowHead(p, a, screenOf(s, *t), 2, 1, 2, 10.0f, 0, 15.0f);
            }
        }
        if (const LayoutNode* t = node(s, from->StormwaterTo)) {
            // The start point is shifted in place and stays shifted for the drainage link: with
            // both links present that one starts 6 pixels off the centre, with drainage alone 3.
            // The end points are computed afresh and are 3 pixels off in both cases.
            a = shifted(a, 3);
            const LayoutPoint b = shifted(screenOf(s, *t), 3);
            setPen(p, Qt::blue, s.drainWidth, Qt::SolidLine);
            line(p, a, b);
            drawArrowHead(p, a, b, 1, 1, 2, 10.0f, 0, 15.0f);
        }
        if (const LayoutNode* t = node(s, from->DrainageTo)) {
            a = shifted(a, 3);
            const LayoutPoint b = shifted(screenOf(s, *t), 3);
            setPen(p, kLime, s.drainWidth, Qt::SolidLine);
            line(p, a, b);
            drawArrowHead(p, a, b, 6, 1, 2, 10.0f, 0, 15.0f);
        }
    }
}

// Supply links come from their own list, not from node fields. They are shifted by -3, to the
// opposite side from stormwater and drainage. The line is dotted, but style code 1 makes the arrow
// head solid.
void drawSupply(QPainter& p, const LayoutScene& s) {
    if (!s.links) return;
    for (const SourceLink& l : *s.links) {
        const LayoutNode* from = node(s, l.from);
        const LayoutNode* to = node(s, l.to);
        if (!from || !to) continue;  // numbers of no node are not drawn
        const LayoutPoint a = shifted(screenOf(s, *from), -3);
        const LayoutPoint b = shifted(screenOf(s, *to), -3);
        setPen(p, Qt::red, s.supplyWidth, Qt::DotLine);
        line(p, b, a);
        drawArrowHead(p, a, b, 3, 1, 2, 10.0f, 0, 15.0f);
    }
}

// Power links are stored on the node that receives them, so the loop runs over targets and looks
// the source up. They have no arrow heads.
void drawPowerLinks(QPainter& p, const LayoutScene& s) {
    for (std::int32_t n = 1; n <= s.nodeCount; ++n) {
        const LayoutNode* to = node(s, n);
        if (!to) continue;
        // A source that is no power node draws nothing.
        if (const LayoutNode* from = node(s, to->PowerFrom); from && from->Kind == kTypePower) {
            setPen(p, kOrange, s.powerWidth, Qt::SolidLine);
            line(p, shifted(screenOf(s, *from), 3), shifted(screenOf(s, *to), 3));
        }
        // Head and tail links are dotted and unshifted, and unlike the power source they are drawn
        // whatever kind of node they name.
        for (std::int32_t h : {to->HydroHead, to->HydroTail}) {
            if (const LayoutNode* from = node(s, h)) {
                setPen(p, kOrange, 1, Qt::DotLine);
                line(p, screenOf(s, *from), screenOf(s, *to));
            }
        }
    }
}

}  // namespace

std::optional<QColor> arrowColour(int code) {
    switch (code) {
        case 1: return QColor(Qt::blue);
        case 2: return QColor(Qt::black);
        case 3: return QColor(Qt::red);
        case 4: return kFuchsia;
        case 5: return QColor(0, 255, 255);
        case 6: return kLime;
        case 7: return kMaroon;
        default: return std::nullopt;
    }
}

void drawArrowHead(QPainter& p, LayoutPoint from, LayoutPoint to, int colourCode, int styleCode, int width,
                   float length, int placement, float halfAngleDegrees) {
    // Starts from the painter's current pen, so a colour or style code outside the known ones
    // keeps what the caller set. The edited pen stays on the painter afterwards, which is why
    // callers set theirs again before the next line.
    QPen pen = p.pen();
    pen.setWidth(width);
    if (auto c = arrowColour(colourCode)) pen.setColor(*c);
    switch (styleCode) {
        case 1: pen.setStyle(Qt::SolidLine); break;
        case 2: pen.setStyle(Qt::DashLine); break;
        case 3: pen.setStyle(Qt::DotLine); break;
        case 4: pen.setStyle(Qt::DashDotLine); break;
        case 5: pen.setStyle(Qt::DashDotDotLine); break;
        default: break;
    }
    p.setPen(pen);
    const ArrowHeadStrokes h = arrowHeadStrokes(from, to, length, placement, halfAngleDegrees);
    line(p, h.tip, h.end1);
    line(p, h.tip, h.end2);
}

// A picture's place in the list is its icon index, the one iconPicture looks up, so reordering or
// removing an entry changes the icons of existing nodes. Set 1 gives lighter squares, and any
// other set gives circles.
LayoutIcons LayoutIcons::drawn(int set) {
    // Kind colours by icon index; a letter names the kind.
    static const std::array<std::pair<QColor, const char*>, 22> kinds{{
        {QColor(200, 120, 60), "U"},  {QColor(220, 80, 60), "T"},  {QColor(150, 90, 170), "I"},
        {QColor(120, 120, 200), "D"}, {QColor(70, 160, 70), "C"},  {QColor(110, 110, 110), "R"},
        {QColor(60, 130, 200), "F"},  {QColor(30, 90, 200), "S"},  {QColor(140, 100, 50), "A"},
        {QColor(80, 170, 220), "K"},  {QColor(160, 160, 160), "?"}, {QColor(20, 60, 160), "E"},
        {QColor(100, 180, 180), "r"}, {QColor(120, 80, 40), "W"},  {QColor(60, 160, 120), "M"},
        {QColor(200, 200, 60), "O"},  {QColor(90, 140, 220), "V"}, {QColor(40, 120, 220), "P"},
        {QColor(140, 120, 80), "G"},  {QColor(160, 160, 160), "?"}, {QColor(240, 180, 0), "E"},
        {QColor(120, 80, 40), "W"},
    }};
    LayoutIcons icons;
    for (const auto& [colour, letter] : kinds) {
        QImage img(32, 32, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(colour.darker(), 2));
        p.setBrush(set == 1 ? colour.lighter(140) : colour);
        if (set == 1) p.drawRect(4, 4, 24, 24);
        else p.drawEllipse(3, 3, 26, 26);
        QFont f("Arial");
        f.setPixelSize(16);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, letter);
        // The painter has to be finished with the image before the image is copied into the set.
        p.end();
        icons.pictures.push_back(img);
    }
    // This one has an alpha channel, so that only the diamond covers what lies beneath it.
    icons.marker = QImage(32, 32, QImage::Format_ARGB32);
    icons.marker.fill(Qt::transparent);
    QPainter m(&icons.marker);
    m.setBrush(QColor(255, 140, 0));
    m.setPen(Qt::NoPen);
    m.drawPolygon(QPolygon({QPoint(4, 16), QPoint(16, 4), QPoint(28, 16), QPoint(16, 28)}));
    return icons;
}

// Label positions are worked out from the node centres, not from the shifted ends that drawSupply
// uses. It sets its own font and pen, so it can be called with or without the rest of the canvas.
void paintSupplyLabels(QPainter& p, const LayoutScene& s) {
    if (!s.links) return;
    QFont font("Arial");
    font.setPointSize(8);
    for (const SourceLink& l : *s.links) {
        const LayoutNode* from = node(s, l.from);
        const LayoutNode* to = node(s, l.to);
        if (!from || !to) continue;
        const LayoutPoint at = supplyLabelPosition(screenOf(s, *from), screenOf(s, *to));
        boxedText(p, at, QString::fromStdString(supplyLabelText(l.priority, l.weight)), font);
    }
}

void clearPowerLinksToNonPowerNodes(NodeTableEntries& table, std::int32_t nodeCount) {
    // Capped at the last table index, so a nodeCount beyond the table cannot lead outside it.
    const std::int32_t count = std::min<std::int32_t>(nodeCount, kNodeTableSize - 1);
    for (std::int32_t n = 1; n <= count; ++n) {
        LayoutNode* to = table[static_cast<std::size_t>(n)].get();
        // Values outside 1 to 9997 are left as they are, so an entry that already means no source
        // is not rewritten.
        if (!to || to->PowerFrom < 1 || to->PowerFrom > 9997) continue;
        // The comparison with count comes before the table is indexed. With 5 nodes, a source of 7
        // gives null without a lookup, and the link is then cleared just like one that names a
        // node of another kind.
        const LayoutNode* from = to->PowerFrom <= count ? table[static_cast<std::size_t>(to->PowerFrom)].get() : nullptr;
        if (!from || from->Kind != kTypePower) to->PowerFrom = kNoNode;
    }
}

// The order of the layers matters: later ones cover earlier ones. Nodes come last because links
// run to the node centres, and the icons and labels must lie on top of the line ends.
void paintLayout(QPainter& p, const LayoutScene& s) {
    if (s.background && !s.background->isNull()) {
        // Picks the part of the picture that the view shows and stretches it over the canvas; an
        // empty result draws no background.
        if (auto r = backgroundSourceRect(s.backgroundX, s.backgroundY, s.backgroundScale, s.view, s.canvasWidth,
                                          s.canvasHeight))
            p.drawImage(QRect(0, 0, s.canvasWidth, s.canvasHeight), *s.background,
                        QRect(r->left, r->top, r->width, r->height));
    }
    if (s.gridShown) {
        setPen(p, kGray, 1, Qt::DotLine);
        // The grid gets no view, so it stays in place on the canvas when the view changes.
        for (const LayoutLine& l : gridLines(s.extentWidth, s.extentHeight, s.gridSpacing)) line(p, l.a, l.b);
    }
    if (s.drainLinks) drawDrainage(p, s);
    if (s.supplyLinks) {
        drawSupply(p, s);
        if (s.supplyLabels) paintSupplyLabels(p, s);
    }
    if (s.powerLinks) drawPowerLinks(p, s);

    const int a = s.iconHalfSize;
    QFont font("Arial");
    font.setPointSize(a > 9 ? 9 : 8);
    for (std::int32_t n = 1; n <= s.nodeCount; ++n) {
        const LayoutNode* nd = node(s, n);
        if (!nd) continue;
        const LayoutPoint c = screenOf(s, *nd);
        if (const QImage* icon = iconPicture(s, nd->IconIndex)) {
            // The icon is centred on the node: with a half size of 16 and a centre of (100, 80) it
            // fills 32 by 32 pixels from (84, 64). The label box then starts at (82, 60) and
            // overlaps the icon's upper left corner.
            const QRect square(c.x - a, c.y - a, 2 * a, 2 * a);
            p.drawImage(square, s.transparentIcons ? transparentCopy(*icon) : *icon);
        }
        // The lowest bit of the options decides. The marker touches the icon's right edge and
        // keeps its 32 by 32 size whatever the icon size is.
        if ((nd->DiversionOptions & 1) && s.icons && !s.icons->marker.isNull())
            p.drawImage(QRect(c.x + a, c.y - a, 32, 32), s.icons->marker);
        boxedText(p, {c.x - a - 2, c.y - a - 4}, labelOf(s, *nd, n), font);
    }
}

std::optional<QImage> layoutPicture(const LayoutScene& s, PictureLinks links) {
    std::optional<PictureFrame> frame;
    const bool withBackground = s.background != nullptr;
    // A background decides the frame by itself, even if nodes lie outside it; without one the
    // frame is fitted around the nodes.
    if (withBackground)
        frame = backgroundPictureFrame(s.background->width(), s.background->height(), s.backgroundScale,
                                       s.backgroundX, s.backgroundY);
    else
        frame = nodePictureFrame(*s.table, s.nodeCount);
    if (!frame) return std::nullopt;

    QImage img(frame->width, frame->height, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    if (withBackground) p.drawImage(QRect(0, 0, frame->width, frame->height), *s.background);
    // World position less the frame's shift: a WorldX of 250 with a shiftX of 50 lands at 200. The
    // scene's view is not used, so the picture does not depend on how the canvas is zoomed or
    // moved.
    auto at = [&](const LayoutNode& n) { return LayoutPoint{n.WorldX - frame->shiftX, n.WorldY - frame->shiftY}; };

    if (links == PictureLinks::Drainage) {
        for (std::int32_t n = 1; n <= s.nodeCount; ++n) {
            const LayoutNode* from = node(s, n);
            if (!from) continue;
            struct Row {
                std::int32_t target;
                QColor colour;
                Qt::PenStyle style;
                int headColour;
                float halfAngle;
            };
            // The links this node may draw, chosen by its kind. Rows whose target is no node are
            // skipped in the loop below, so absent links need no test here.
            std::vector<Row> rows;
            const NodeType* type = nodeType(from->Kind);
            // An unknown kind still shows its stormwater link.
            const PictureDrainage drainage = type ? type->pictureDrainage : PictureDrainage::StormOnly;
            if (drainage == PictureDrainage::TownOutlets) {
                rows = {{from->StormwaterTo, Qt::black, Qt::SolidLine, 2, 10.0f},
                        {from->DrainageTo, Qt::black, Qt::SolidLine, 2, 10.0f},
                        {from->GreySewerTo, Qt::blue, Qt::SolidLine, 1, 10.0f},
                        {from->BlackSewerTo, Qt::blue, Qt::SolidLine, 1, 10.0f}};
            } else if (drainage == PictureDrainage::StormAndDivert) {
                rows = {{from->StormwaterTo, Qt::blue, Qt::SolidLine, 1, 10.0f},
                        {from->DrainageTo, kFuchsia, Qt::DotLine, 4, 15.0f}};
            } else {
                rows = {{from->StormwaterTo, Qt::blue, Qt::SolidLine, 1, 15.0f}};
            }
            for (const Row& r : rows) {
                const LayoutNode* to = node(s, r.target);
                if (!to) continue;
                setPen(p, r.colour, 3, r.style);
                line(p, at(*from), at(*to));
                drawArrowHead(p, at(*from), at(*to), r.headColour, 1, 2, 10.0f, 0, r.halfAngle);
            }
        }
    } else if (links == PictureLinks::Supply && s.links) {
        for (const SourceLink& l : *s.links) {
            const LayoutNode* from = node(s, l.from);
            const LayoutNode* to = node(s, l.to);
            if (!from || !to) continue;
            setPen(p, Qt::red, 1, Qt::DotLine);
            line(p, at(*to), at(*from));
            drawArrowHead(p, at(*from), at(*to), 3, 1, 2, 10.0f, 0, 15.0f);
        }
    } else if (links == PictureLinks::Energy) {
        for (std::int32_t n = 1; n <= s.nodeCount; ++n) {
            const LayoutNode* to = node(s, n);
            // Any existing node named as the source is drawn here; drawPowerLinks also requires it
            // to be a power node.
            const LayoutNode* from = to ? node(s, to->PowerFrom) : nullptr;
            if (!from) continue;
            setPen(p, kMaroon, s.drainWidth, Qt::SolidLine);
            line(p, shifted(at(*from), 3), shifted(at(*to), 3));
            drawArrowHead(p, shifted(at(*from), 3), shifted(at(*to), 3), 6, 1, 2, 10.0f, 0, 15.0f);
        }
    }

    const int a = s.iconHalfSize;
    QFont font("Arial");
    font.setPointSize(10);
    font.setBold(true);
    for (std::int32_t n = 1; n <= s.nodeCount; ++n) {
        const LayoutNode* nd = node(s, n);
        if (!nd) continue;
        const LayoutPoint c = at(*nd);
        // The icon follows from the node's kind, not from the IconIndex that the canvas uses. A
        // kind without a glyph gets its label alone.
        const std::optional<std::int32_t> glyph = pictureIcon(nd->Kind);
        if (const QImage* icon = glyph ? iconPicture(s, *glyph) : nullptr)
            p.drawImage(QRect(c.x - a, c.y - a, 2 * a, 2 * a), *icon);
        boxedText(p, {c.x - a - 2, c.y - a - 4}, labelOf(s, *nd, n), font);
    }
    p.end();
    return img;
}

}  // namespace hm::fe
