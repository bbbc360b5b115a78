/*
 * Edits the four shade entries of a panel set and draws them on a dial. The entries live as texts
 * in four line edits, which start hidden behind the dial, and the value boxes show one entry at a
 * time. Selecting an entry parses its text into the boxes, and accepting checks the boxes and
 * writes a new text back. The dial keeps no data of its own and reads all four texts whenever it
 * paints, so a change of text needs a repaint to become visible. The free functions convert
 * between text, entry and wedge.
 */
#include "frontend/gui/editor/shade_panel.h"

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>

#include "frontend/gui/editor/editor_context.h"
#include "frontend/gui/editor/numeric_key_check.h"
#include "frontend/gui/editor/page_controls.h"
#include "frontend/gui/editor/range_list.h"
#include "frontend/core/qt_text.h"
#include "platform/core/messages.h"
#include "platform/core/numbers.h"
#include "platform/core/text_fields.h"
#include "platform/qt/handler_guard.h"

namespace hm::fe {

namespace {

// Design values of the panel's place on the power page.
constexpr int kLeft = 65;
constexpr int kDesignTop = 141;
constexpr int kDesignHeight = 250;

// Degrees to radians as the dial has always turned them (single precision).
constexpr float kDegreesToRadians = 0.017453333f;

// A circle point of the dial for bearing b, worked in the quadrant given: every quadrant
// gives the same point up to rounding, and the quadrant decides the rounding.
QPoint circlePoint(int bearing, int quadrant) {
    // The centre lies at (r, r), so the circle touches the left and top edges of the widget.
    // Bearings run clockwise from the top: 0 gives (r, 0) and 90 gives (2r, r), with y growing
    // downwards.
    const float r = static_cast<float>(kDialRadius);
    const float c = static_cast<float>(kDialRadius);
    float x = 0;
    float y = 0;
    if (quadrant == 1) {
        const float t = static_cast<float>(bearing) * kDegreesToRadians;
        x = c + r * std::sin(t);
        y = c - r * std::cos(t);
    } else if (quadrant == 2) {
        const float t = static_cast<float>(bearing - 90) * kDegreesToRadians;
        x = c + r * std::cos(t);
        y = c + r * std::sin(t);
    } else if (quadrant == 3) {
        const float t = static_cast<float>(bearing - 180) * kDegreesToRadians;
        x = c - r * std::sin(t);
        y = c + r * std::cos(t);
    } else {
        const float t = static_cast<float>(360 - bearing) * kDegreesToRadians;
        x = c - r * std::sin(t);
        y = c - r * std::cos(t);
    }
    // The cast cuts off the fraction instead of rounding, so a tiny float error just below a whole
    // number moves the point by a pixel. This is how the choice of quadrant can show.
    return {static_cast<int>(x), static_cast<int>(y)};
}

// The limits 90, 179 and 269 put bearing 90 in quadrant 1, 180 in quadrant 3 and 270 in quadrant
// 4.
int startQuadrant(int start) {
    if (start <= 90) return 1;
    if (start <= 179) return 2;
    if (start <= 269) return 3;
    return 4;
}

// The end bearing takes its quadrant from the half the start lies in.
int endQuadrant(int start, int end) {
    // The end may lie outside the quadrant chosen, and the formulas still hold. Start 200 with end
    // 150 uses quadrant 3 at -30 degrees, and start 30 with end -20 uses quadrant 1 and lands left
    // of the top.
    if (start <= 179) return end <= 90 ? 1 : 2;
    return end < 270 ? 3 : 4;
}

// The north arrow beside the dial: a compass rose with its arrow pointing up, N below.
QPixmap northArrow() {
    QPixmap picture(40, 60);
    // A new pixmap has undefined content, so it must be filled before anything is drawn on it.
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 128, 128), 1));
    p.drawEllipse(QPointF(20, 22), 12, 12);
    p.drawLine(QPointF(20, 34), QPointF(20, 38));
    p.drawLine(QPointF(8, 22), QPointF(32, 22));
    p.setBrush(QColor(0, 128, 128));
    const QPointF arrow[3] = {QPointF(20, 2), QPointF(14, 24), QPointF(26, 24)};
    p.drawPolygon(arrow, 3);
    QFont font("Arial");
    font.setPixelSize(13);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QRect(0, 40, 40, 18), Qt::AlignCenter, "N");
    return picture;
}

}  // namespace

// Lets the ConversionError of an unreadable text through; callers that must not fail use
// ReadShadeTextOrZero.
ShadeEntry ReadShadeText(std::string_view text) {
    RangeValues v{};
    ParseRangeList(text, v);
    return {v[0], v[1], v[2], v[3], v[4]};
}

// Used while painting, where an unreadable text should simply leave out its wedge.
ShadeEntry ReadShadeTextOrZero(std::string_view text) {
    try {
        return ReadShadeText(text);
    } catch (const hm::ConversionError&) {
        return {};
    }
}

// Sets the leading flag anew from the arc and keeps everything from the first dash on as it was:
// "0-90-45-30-5" becomes "1-90-45-30-5". A text without a dash is reduced to the flag, and an
// unreadable one comes back unchanged.
std::string ShadeTextFlagged(const std::string& text) {
    try {
        const ShadeEntry entry = ReadShadeText(text);
        const std::size_t dash = text.find('-');
        return (entry.arc > 0 ? "1" : "0") + (dash == std::string::npos ? std::string() : text.substr(dash));
    } catch (const hm::ConversionError&) {
        return text;
    }
}

ShadeCheck BuildShadeText(const ShadeValueTexts& values) {
    // The order of this array must match kShadeBounds, which is read with the same index, and it
    // is also the order in which the numbers are written to the text.
    const std::array<const std::string*, 4> texts{&values.start, &values.arc, &values.sunAngle, &values.reduction};
    std::array<int, 4> numbers{};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const ShadeBound& bound = kShadeBounds[i];
        std::optional<std::int32_t> n = hm::tryStrToInt(hm::TrimBlanks(*texts[i]));
        // The first value that fails ends the check, so the user sees one message at a time and no
        // text is returned.
        if (!n || *n < bound.minimum || *n > bound.maximum) {
            return {std::nullopt, std::string("The ") + bound.name + " must be a whole number from " +
                                      std::to_string(bound.minimum) + " to " + std::to_string(bound.maximum) +
                                      " - the shade was not accepted"};
        }
        numbers[i] = *n;
    }
    // The flag is derived from the arc, never entered. Accepted values of 90, 45, 30 and 5 give
    // "1-90-45-30-5", and an arc of 0 gives a leading 0.
    std::string text = numbers[1] > 0 ? "1" : "0";
    // The dash is the separator, so a bound that admitted negative numbers would make the text
    // ambiguous.
    for (int n : numbers) text += "-" + std::to_string(n);
    return {text, {}};
}

std::string ShadeEntryKey(const std::string& setKey, int entry) { return setKey + "/" + std::to_string(entry); }

// Cuts at the last slash, so a set key may contain slashes itself: "a/b/3" gives "a/b". A key
// without a slash comes back whole, whereas ShadeEntryOf returns nothing for it.
std::string ShadeSetKeyOf(const std::string& entryKey) { return entryKey.substr(0, entryKey.rfind('/')); }

std::optional<int> ShadeEntryOf(const std::string& entryKey) {
    const std::size_t slash = entryKey.rfind('/');
    if (slash == std::string::npos) return std::nullopt;
    return hm::tryStrToInt(entryKey.substr(slash + 1));
}

std::optional<DialWedge> ShadeDialWedge(const ShadeEntry& entry) {
    if (entry.flag <= 0) return std::nullopt;
    const int s = entry.start;
    // The arc runs anticlockwise from the start: start 90 with arc 45 ends at 45. The end may be
    // negative, which circlePoint accepts.
    const int e = s - entry.arc;
    DialWedge w;
    // The wedge is a triangle from the centre to two points of the circle, not a slice with a
    // curved edge, so an arc of 180 shrinks to a line.
    w.corners = {QPoint(kDialRadius, kDialRadius), circlePoint(s, startQuadrant(s)), circlePoint(e, endQuadrant(s, e))};
    const QColor grey(128, 128, 128);
    const int r = entry.reduction;
    // The fill darkens with the reduction in steps of two: up to 1, 2 to 3, 4 to 5, 6 to 7, and
    // black from 8.
    if (r <= 1) {
        w.fill = QColor(192, 220, 192);
        w.outline = grey;
    } else if (r <= 3) {
        w.fill = QColor(192, 192, 192);
        w.outline = grey;
    } else if (r <= 5) {
        w.fill = QColor(160, 160, 164);
        w.outline = grey;
    } else if (r <= 7) {
        w.fill = QColor(128, 128, 128);
        w.outline = grey;
    } else {
        w.fill = Qt::black;
        w.outline = Qt::black;
    }
    return w;
}

// Keeps a reference to the panel, which must therefore outlive the dial; the panel makes the dial
// its own child.
ShadeDial::ShadeDial(const ShadePanel& panel, QWidget* parent) : QWidget(parent), panel_(panel) {
    setObjectName("PBshade");
    // The dial is drawn at a fixed size: never narrower than its circle.
    setMinimumSize(2 * kDialRadius, 2 * kDialRadius);
}

void ShadeDial::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QPen dotted(QColor(128, 128, 128), 1, Qt::DotLine);
    p.setPen(dotted);
    p.setBrush(Qt::NoBrush);
    // An outline one pixel wide reaches one pixel beyond the rectangle's size, so 1 is taken off
    // to keep it inside the widget.
    p.drawEllipse(QRect(0, 0, 2 * kDialRadius - 1, 2 * kDialRadius - 1));
    // Wedges are opaque and drawn in entry order, so where two overlap the later entry covers the
    // earlier one.
    for (const std::string& text : panel_.shadeTexts()) {
        const std::optional<DialWedge> wedge = ShadeDialWedge(ReadShadeTextOrZero(text));
        if (!wedge) continue;
        p.setPen(QPen(wedge->outline, 1, Qt::SolidLine));
        p.setBrush(wedge->fill);
        p.drawPolygon(wedge->corners.data(), 3);
    }
}

ShadePanel::ShadePanel(EditorContext& editor, QWidget* powerPage)
    : SubPanelFrame(editor, powerPage, "Pshade", QRect(25, 140, 209, 249)) {

    QLabel* heading = labelOn(this, "Lshade", "Shade", QRect(11, 7, 40, 16));
    heading->setStyleSheet("color: teal; font-weight: bold;");
    static constexpr std::array<const char*, kShadeEntries> radioNames{"RBshade1", "RBshade2", "RBshade3", "RBshade4"};
    static constexpr std::array<int, kShadeEntries> radioLefts{56, 80, 112, 144};
    for (std::size_t i = 0; i < shadeEntryRadios.size(); ++i) {
        shadeEntryRadios[i] = radioOn(this, radioNames[i], QString::number(i + 1), QRect(radioLefts[i], 8, 33, 17));
        const int n = static_cast<int>(i) + 1;
        // Bound to clicked, which setChecked does not emit. selectEntry can therefore tick the
        // radio itself without being called again.
        connectGuarded(shadeEntryRadios[i], &QRadioButton::clicked, this, [this, n] { selectEntry(n); });
        // An entry radio chooses the entry the value boxes show: no choice of its own.
        editor_.selectsContent(*shadeEntryRadios[i]);
    }
    shadeEntryRadios[0]->setChecked(true);
    shadeCloseButton = button("BBshadeclose", "X", QRect(184, 8, 18, 18), [this] { closeShade(); });

    // The dial asks for the texts only when it paints, so it can be created before the text boxes
    // exist.
    shadeDial = new ShadeDial(*this, this);
    shadeDial->setGeometry(48, 26, 105, 100);
    static constexpr std::array<const char*, kShadeEntries> textNames{"Epanshade1", "Epanshade2", "Epanshade3",
                                                                      "Epanshade4"};
    for (std::size_t i = 0; i < panelShadeEdits.size(); ++i) {
        // These boxes cover the same area as the dial, which is why toggleDialView shows either
        // them or the dial.
        panelShadeEdits[i] = editOn(this, textNames[i], "0", QRect(8, 27 + 24 * static_cast<int>(i), 105, 22));
        panelShadeEdits[i]->hide();
    }
    auto* arrow = new QLabel(this);
    arrow->setObjectName("Inorth");
    arrow->setGeometry(160, 40, 40, 60);
    arrow->setPixmap(northArrow());

    QFont arial("Arial");
    arial.setPixelSize(13);
    struct Value {
        const char* label;
        int labelTop;
        // Points at the panel's own member, so the loop below can both create each box and store
        // it there.
        QLineEdit** edit;
        const char* name;
        int top;
    };
    const std::array<Value, 4> values{{
        {"start angle of shade", 132, &shadeStartEdit, "Estartshade", 123},
        {"angle of shade arc", 155, &shadeArcEdit, "Eshadearc", 147},
        {"sun angle blocked", 179, &sunAngleEdit, "Esunblock", 171},
        {"generation reduction", 203, &shadeReductionEdit, "Eshadereduce", 195},
    }};
    for (const Value& v : values) {
        QLabel* l = labelOn(this, "", v.label, QRect(14, v.labelTop - 2, 120, 16));
        l->setFont(arial);
        *v.edit = editOn(this, v.name, "0", QRect(136, v.top, 41, 24));
        (*v.edit)->setFont(arial);
        editor_.keyCheck().watch(*v.edit);
    }

    seeButton = button("Button5", "see", QRect(8, 224, 33, 17), [this] { toggleDialView(); });
    shadeHelpButton = button("BBhelp48", "?", QRect(93, 222, 20, 20), [this] { editor_.ShowHelpTopic(48); });
    shadeHelpButton->setStyleSheet("color: fuchsia; font-weight: bold;");
    acceptShadeButton = button("BBsaveshade", "accept  shade", QRect(120, 224, 80, 17), [this] { acceptShade(); });
}

void ShadePanel::toggleShade() {
    // isHidden asks about this panel alone; isVisible would also be false whenever the power page
    // around it is not shown.
    if (isHidden())
        showAt(kLeft, kDesignTop, kDesignHeight);
    else
        hide();
}

void ShadePanel::loadShadeTexts(const std::array<std::string, kShadeEntries>& texts) {
    for (std::size_t i = 0; i < panelShadeEdits.size(); ++i) panelShadeEdits[i]->setText(qs(texts[i]));
    // Fills the value boxes from entry 1 and repaints the dial. Values typed but not accepted are
    // overwritten.
    selectEntry(1);
}

std::array<std::string, kShadeEntries> ShadePanel::shadeTexts() const {
    std::array<std::string, kShadeEntries> texts;
    for (std::size_t i = 0; i < panelShadeEdits.size(); ++i) texts[i] = bytes(panelShadeEdits[i]->text());
    return texts;
}

// The key must be stored first, because editEntry builds the keys of the value boxes from it. The
// text boxes belong to the set, the value boxes to one entry of it.
void ShadePanel::showSetContent(const std::string& setKey) {
    setKey_ = setKey;
    for (QLineEdit* e : panelShadeEdits) editor_.contentShown(*e, setKey_);
    editEntry(entryEdited);
}

// Changes only which entry the value boxes stand for, and so where acceptShade writes. It does not
// load the entry's values; selectEntry does that beforehand.
void ShadePanel::editEntry(int n) {
    entryEdited = n;
    for (QLineEdit* e : {shadeStartEdit, shadeArcEdit, sunAngleEdit, shadeReductionEdit})
        editor_.contentShown(*e, ShadeEntryKey(setKey_, n));
}

// The flag has no box, since BuildShadeText works it out again from the arc.
void ShadePanel::loadEntry(const ShadeEntry& entry) {
    shadeStartEdit->setText(QString::number(entry.start));
    shadeArcEdit->setText(QString::number(entry.arc));
    sunAngleEdit->setText(QString::number(entry.sunAngle));
    shadeReductionEdit->setText(QString::number(entry.reduction));
}

void ShadePanel::selectEntry(int n) {
    if (n < 1 || n > kShadeEntries) return;
    const std::string text = bytes(panelShadeEdits[static_cast<std::size_t>(n - 1)]->text());
    ShadeEntry entry;
    try {
        // An absent entry (empty text) is no shade.
        if (!hm::TrimBlanks(text).empty()) entry = ReadShadeText(text);
    } catch (const hm::ConversionError&) {
        // Only the value boxes fall back to 0. The unreadable text stays in its own box until a
        // shade is accepted for this entry.
        hm::showMessage("Shade entry " + std::to_string(n) + " (" + text + ") cannot be read - it counts as 0");
        entry = {};
    }
    loadEntry(entry);
    editEntry(n);
    shadeEntryRadios[static_cast<std::size_t>(n - 1)]->setChecked(true);
    repaintDial();
}

void ShadePanel::acceptShade() {
    // With no valid entry being edited nothing is stored, and the dial is just repainted.
    if (entryEdited >= 1 && entryEdited <= kShadeEntries) {
        const ShadeCheck check = BuildShadeText(
            {bytes(shadeStartEdit->text()), bytes(shadeArcEdit->text()), bytes(sunAngleEdit->text()), bytes(shadeReductionEdit->text())});
        // On refusal the entry's text stays as it was and the typed values remain in the boxes to
        // be corrected.
        if (!check.text) {
            hm::showMessage(check.refusal);
            return;
        }
        // Stores the shade in the entry's text box only; shadeTexts hands it on from there.
        panelShadeEdits[static_cast<std::size_t>(entryEdited - 1)]->setText(qs(*check.text));
    }
    repaintDial();
}

void ShadePanel::closeShade() { hide(); }

void ShadePanel::toggleDialView() {
    // The first text box stands for all four, as they are shown and hidden together.
    const bool showTexts = panelShadeEdits[0]->isHidden();
    for (QLineEdit* e : panelShadeEdits) e->setVisible(showTexts);
    shadeDial->setVisible(!showTexts);
    // The texts may have changed while the dial was hidden.
    if (!showTexts) repaintDial();
}

// update() only schedules a paint, so several calls in a row lead to a single redraw once control
// returns to the event loop.
void ShadePanel::repaintDial() { shadeDial->update(); }

}  // namespace hm::fe
