#pragma once
// The PV shading panel of the solar panel tab: the four shade entries of the panel set
// shown, each a wedge of compass bearings around the panels with the sun angle the obstacle
// blocks and the share of generation it takes away, drawn on a dial.
//
// A shade text is five whole numbers joined by "-": flag, start bearing, arc, sun angle
// blocked, reduction (1-30-45-20-5). The flag is 1 when the arc is above 0; an entry whose
// flag is 0 is kept but not drawn. Its wedge covers the bearings from start - arc up to
// start, drawn as the triangle of the dial's centre and the two circle points.
//
// The four texts live in Epanshade1-Epanshade4 while a set is shown: the power page fills
// them and writes them with "Save page showing"; this panel never touches the node file.
// "accept  shade" builds the edited entry's text from the value edits, which must be whole
// numbers: start 0-359, arc 0-360, sun angle 0-90, reduction 0-10. The value edits are
// declared as pieces 1-4 of the edited entry's item, so that "Save page showing" also
// writes values typed without an accept (the flag following the arc).
//
// What is typed over one entry stays typed for it: the power page names the panel set shown
// (showSetContent, "mode:set" as its source tabs name it), the entry boxes show that set's
// entries and the value boxes the entry edited ("mode:set:entry"), so that the page's apply
// writes (or refuses by entry and caption) what was typed on every entry of every set.

#include <QColor>
#include "frontend/gui/editor/sub_panel_frame.h"
#include <QPoint>

#include <array>
#include <optional>
#include <string>
#include <string_view>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace hm::fe {

inline constexpr int kShadeEntries = 4;

// The bounds of an entry's four values, pieces 1 to 4 of its text, by the captions of their
// boxes.
struct ShadeBound {
    const char* name;
    int minimum;
    int maximum;
};
inline constexpr std::array<ShadeBound, 4> kShadeBounds{{
    {"start angle of shade", 0, 359},
    {"angle of shade arc", 0, 360},
    {"sun angle blocked", 0, 90},
    {"generation reduction", 0, 10},
}};

// A shade text with its flag (its first piece) set as the arc (its third) gives it: 1 when
// the arc is above 0; a text that cannot be read stays as it is.
std::string ShadeTextFlagged(const std::string& text);

// One shade entry as its text holds it.
struct ShadeEntry {
    int flag = 0;
    int start = 0;
    int arc = 0;
    int sunAngle = 0;
    int reduction = 0;
    bool operator==(const ShadeEntry&) const = default;
};

// The entry of a shade text (fields a text lacks read 0). A text that cannot be read (an
// empty field, a decimal) raises hm::ConversionError.
ShadeEntry ReadShadeText(std::string_view text);
// As ReadShadeText, an unreadable text counting as "0" (not drawn).
ShadeEntry ReadShadeTextOrZero(std::string_view text);

// The value edits' texts of an entry, checked: each a whole number (blanks around it
// allowed) within its bounds. The refusal names the value and its bounds.
struct ShadeValueTexts {
    std::string start, arc, sunAngle, reduction;
};
struct ShadeCheck {
    std::optional<std::string> text;  // the shade text, when every value passes
    std::string refusal;              // otherwise what is wrong
};
ShadeCheck BuildShadeText(const ShadeValueTexts& values);

// The content key of entry `entry` (1-4) of the panel set whose key is `setKey`, and the
// set's key and the entry of such a key (nothing for a key of no entry).
std::string ShadeEntryKey(const std::string& setKey, int entry);
std::string ShadeSetKeyOf(const std::string& entryKey);
std::optional<int> ShadeEntryOf(const std::string& entryKey);

// The dial's wedge of an entry: its triangle in the dial's pixels (centre, circle point of
// the start bearing, circle point of start - arc) and its colours by the reduction; nothing
// for an entry whose flag is 0 or below.
struct DialWedge {
    std::array<QPoint, 3> corners;
    QColor fill;
    QColor outline;
};
std::optional<DialWedge> ShadeDialWedge(const ShadeEntry& entry);
// The dial's circle: centre (50, 50), radius 50.
inline constexpr int kDialRadius = 50;

class ShadeDial;

class ShadePanel : public SubPanelFrame {
    Q_OBJECT
public:
    ShadePanel(EditorContext& editor, QWidget* powerPage);

    // "shading input": shows the panel placed for the screen's density, or hides it.
    void toggleShade();
    // What the power page does when it shows a panel set: the set's four shade texts (an
    // absent one empty), entry 1 selected and loaded into the value edits.
    void loadShadeTexts(const std::array<std::string, kShadeEntries>& texts);
    // The four shade texts as they stand.
    std::array<std::string, kShadeEntries> shadeTexts() const;
    // The entry buttons: entry n (1-4) into the value edits; it becomes the entry edited.
    // An unreadable text shows one message and loads as "0".
    void selectEntry(int n);
    // The panel set the entries belong to now, by the key its page names it with.
    void showSetContent(const std::string& setKey);
    // Entry n (1-4) becomes the one the value boxes edit, its values left as they are.
    void editEntry(int n);
    // "accept  shade": the edited entry's text from the value edits; values outside their
    // bounds show one message and store nothing.
    void acceptShade();
    void closeShade();
    // "see": the dial or the four raw shade texts.
    void toggleDialView();
    // Redraws the dial.
    void repaintDial();

    int entryEdited = 0;  // the entry edited, 1-4; 0 none

    std::array<QRadioButton*, kShadeEntries> shadeEntryRadios{};  // RBshade1 .. RBshade4
    QPushButton* shadeCloseButton = nullptr;
    ShadeDial* shadeDial = nullptr;
    std::array<QLineEdit*, kShadeEntries> panelShadeEdits{};  // Epanshade1 .. Epanshade4
    QLineEdit* shadeStartEdit = nullptr;
    QLineEdit* shadeArcEdit = nullptr;
    QLineEdit* sunAngleEdit = nullptr;
    QLineEdit* shadeReductionEdit = nullptr;
    QPushButton* seeButton = nullptr;  // "see"
    QPushButton* shadeHelpButton = nullptr;
    QPushButton* acceptShadeButton = nullptr;

private:
    void loadEntry(const ShadeEntry& entry);
    std::string setKey_;  // the panel set shown, as its page names it
};

// The paint box of the dial: a dotted circle and the wedges of the panel's four entries.
class ShadeDial : public QWidget {
    Q_OBJECT
public:
    ShadeDial(const ShadePanel& panel, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const ShadePanel& panel_;
};

}  // namespace hm::fe
