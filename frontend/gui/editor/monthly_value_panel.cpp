#include "frontend/gui/editor/monthly_value_panel.h"
#include "frontend/gui/editor/value_checks.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "frontend/gui/editor/editor_numbers.h"
#include "frontend/gui/editor/editor_context.h"
#include "frontend/core/display_units.h"
#include "frontend/core/number_text.h"
#include "frontend/core/qt_text.h"
#include "platform/core/messages.h"
#include "platform/core/node_layout.h"
#include "platform/core/node_layouts/external.h"
#include "platform/core/node_layouts/industry.h"
#include "platform/core/node_layouts/store.h"
#include "platform/core/numbers.h"
#include "platform/core/text_fields.h"

namespace nf = hm::nodefile;

// An external store keeps its monthly fractions where other stores keep their supply limits.
static_assert(nf::external::monthFractions == nf::store::supplyOutLimit);

namespace hm::fe {

namespace {

// The base value shown in supply-flow display units; a field with no number at all shows "0".
std::string shownBase(const std::string& field, float factor) {
    try {
        return FormatForDisplay(field, 3, factor);
    } catch (const hm::ConversionError&) {
        return "0";
    }
}

constexpr std::array<const char*, 12> kMonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The month box's value when its text is a number (blanks around it allowed): an optional
// sign, digits and at most one point, as the line is written.
// A month's value: a number field's text (blanks, sign, one point, an exponent), or nothing.
std::optional<double> monthValue(const std::string& text) { return ReadNumberText(text); }

std::string joinMonths(const std::vector<std::size_t>& months) {
    std::string out;
    for (std::size_t m : months) out += (out.empty() ? "" : ", ") + std::string(kMonthNames[m]);
    return out;
}

}  // namespace

int monthlyUseLine(int use) {
    switch (use) {
        case kPanFactorUse:
            return static_cast<int>(nf::store::evapMonthFactors.index);
        case kFillLevelUse:
            return static_cast<int>(nf::store::targetVolume.index);
        case kCropFactorUse:
            return static_cast<int>(nf::industry::cropFactors.index);
        case kSupplyToUse:
            return static_cast<int>(nf::store::supplyInLimit.index);
        case kSupplyFromUse:
            return static_cast<int>(nf::store::supplyOutLimit.index);
        case kExternalSupplyUse:
            return static_cast<int>(nf::external::monthFractions.index);
        default: return -1;
    }
}

bool monthlyUseHasBase(int use) { return use == kSupplyToUse || use == kSupplyFromUse; }

MonthlyValuePanel::MonthlyValuePanel(EditorContext& editor) : EditorPage(editor, "Panelpanfac", 289, 183) {
    setFrameShadow(QFrame::Sunken);
    setStyleSheet("#Panelpanfac { background: white; }");
    titleLabel = label("Lpanfac", "Evaporation Pan Factors", QRect(13, 5, 240, 20));
    titleLabel->setStyleSheet("color: teal; font-weight: bold;");
    baseCaptionLabel = label("Lmaxsupply", "Base maximum supply", QRect(13, 26, 135, 14));
    baseEdit = edit("Emaxsupply", "Emaxsupply", QRect(152, 28, 65, 24));
    baseUnitLabel = label("Lumaxsupply", "kL", QRect(224, 32, 24, 14));
    baseUnitLabel->setStyleSheet("color: teal;");
    perDayLabel = label("Lperday3", "/day", QRect(248, 32, 30, 14));
    perDayLabel->setStyleSheet("color: teal;");
    baseNoteLabel = label("Lmaxsupply2", "from the node", QRect(45, 40, 100, 14));
    noteLabel = label("Lfillunit", "fraction of maximum evaporation", QRect(8, 55, 190, 14));
    noteLabel->setStyleSheet("color: teal;");
    label("Label51", "All", QRect(200, 54, 20, 14));
    allMonthsEdit = edit("Epanall", "1.0", QRect(224, 49, 41, 24));
    allMonthsEdit->setProperty("fieldName", "All");
    allMonthsEdit->installEventFilter(this);
    label("Label50", "Jan      Feb      Mar      Apr       May     June", QRect(15, 72, 270, 16));
    label("Label52", "July     Aug      Sept      Oct      Nov      Dec", QRect(15, 112, 270, 16));
    static const std::array<int, 6> lefts{15, 60, 105, 150, 195, 242};
    for (std::size_t m = 0; m < 12; ++m) {
        const std::string name = "Epan" + std::to_string(m + 1);
        monthEdits[m] = edit(name.c_str(), "0.7", QRect(lefts[m % 6], m < 6 ? 88 : 130, 33, 24));
        // One caption heads six boxes: a message names a box by its month.
        monthEdits[m]->setProperty("fieldName", kMonthNames[m]);
    }
    applyButton = button("BBpanfacsave", "Apply Changes", QRect(176, 156, 100, 22), [this] { applyMonths(); });
    closeButton = button("BitBtn2", "X", QRect(262, 5, 22, 22), [this] { closePanel(); });
}

bool MonthlyValuePanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == allMonthsEdit && event->type() == QEvent::MouseButtonDblClick) {
        copyAllToMonths();
        return true;
    }
    return EditorPage::eventFilter(watched, event);
}

void MonthlyValuePanel::copyAllToMonths() {
    // Text that is no number is refused here, under its own box, not copied into twelve.
    const std::string all = editText(allMonthsEdit);
    if (!monthValue(all)) {
        hm::showMessage("\"" + fieldName(allMonthsEdit) + "\" must be a number, not '" + all + "' - nothing was copied");
        return;
    }
    for (QLineEdit* e : monthEdits) e->setText(allMonthsEdit->text());
}

void MonthlyValuePanel::setUse(int use) {
    currentUse = use;
    struct Texts {
        const char* title;
        const char* note;
        const char* instruction;  // nullptr: Lmaxsupply hidden
    };
    Texts t{};
    switch (use) {
        case kPanFactorUse: t = {"Open Water Pan Factors", "doubleclick on all to set all", "Set monthly pan factors"}; break;
        case kFillLevelUse:
            t = {"Maintaining minimum volume", "Input fraction less or equal to 1",
                 "Set fraction of maximum volume to maintain "};
            break;
        case kCropFactorUse: t = {"Crop Usage Factors", "Soil evapotranspiration factors", nullptr}; break;
        case kSupplyToUse:
            t = {"Limit Supply TO the Node", "Set monthly fraction of base value", "Base maximum supply to "};
            break;
        case kSupplyFromUse:
            t = {"Limit Supply FROM the Node", "Set monthly fraction of base value", "Base maximum supply"};
            break;
        default: t = {"Set fraction of maximum supply", "monthly fractions of maximum", nullptr}; break;
    }
    titleLabel->setText(t.title);
    noteLabel->setText(t.note);
    noteLabel->show();
    baseCaptionLabel->setVisible(t.instruction != nullptr);
    if (t.instruction) baseCaptionLabel->setText(t.instruction);
    const bool base = monthlyUseHasBase(use);
    for (QWidget* w : std::initializer_list<QWidget*>{baseEdit, baseUnitLabel, perDayLabel, baseNoteLabel})
        w->setVisible(base);
    if (base) baseUnitLabel->setText(qs(editor_.unitName(kSupplyFlow)));
}

void MonthlyValuePanel::showOver(QWidget& from) {
    // The months the opener read from the line are what an apply compares them with; each
    // use keeps what was typed over it.
    editor_.contentShown(*this, std::to_string(currentUse));
    editor_.panelRefilled(*this);
    from_ = &from;
    from.hide();
    move(0, editor_.metrics.PanelTop);
    raise();
    show();
    editor_.sizeToPanel(*this);
}

void MonthlyValuePanel::returnToPage() {
    hide();
    if (!from_) {
        editor_.goHome();
        return;
    }
    editor_.sizeToPanel(*from_);
    from_->move(0, editor_.metrics.PanelTop);
    from_->show();
}

// The twelve-value openers (pan and crop factors): the fields fill the months in order; a
// month without a field keeps its text.
void MonthlyValuePanel::openPanFactors(QWidget& from) {
    const std::size_t line = nf::store::evapMonthFactors;
    if (line >= editor_.nodeFileLines.size()) {
        hm::showMessage("The node file has no line 24");
        return;
    }
    setUse(kPanFactorUse);
    const std::vector<std::string> fields = SplitFields(editor_.nodeFileLines.at(line));
    for (std::size_t m = 0; m < 12 && m < fields.size(); ++m) monthEdits[m]->setText(qs(fields[m]));
    showOver(from);
}

void MonthlyValuePanel::openCropFactors(QWidget& from) {
    const std::size_t line = nf::industry::cropFactors;
    if (line >= editor_.nodeFileLines.size()) {
        hm::showMessage("The node file has no line 24");
        return;
    }
    setUse(kCropFactorUse);
    const std::vector<std::string> fields = SplitFields(editor_.nodeFileLines.at(line));
    for (std::size_t m = 0; m < 12 && m < fields.size(); ++m) monthEdits[m]->setText(qs(fields[m]));
    showOver(from);
}

// Fill levels: one field (a single level, or an empty line) sets every month to 1; twelve or
// more give the months; any other count leaves the boxes as they were.
void MonthlyValuePanel::openFillLevels(QWidget& from) {
    if (nf::store::targetVolume >= editor_.nodeFileLines.size()) {
        hm::showMessage("The node file has no line 28");
        return;
    }
    setUse(kFillLevelUse);
    const std::vector<std::string> fields = SplitFields(editor_.nodeFileLines.at(nf::store::targetVolume));
    if (fields.size() == 1)
        for (QLineEdit* e : monthEdits) e->setText("1");
    else if (fields.size() >= 12)
        for (std::size_t m = 0; m < 12; ++m) monthEdits[m]->setText(qs(fields[m]));
    showOver(from);
}

// Supply to the node: one field is the base alone (every month 1); thirteen or more give the
// base and the months; any other count leaves the boxes as they were.
void MonthlyValuePanel::openSupplyTo(QWidget& from) {
    if (nf::store::supplyInLimit >= editor_.nodeFileLines.size()) {
        hm::showMessage("The node file has no line 25");
        return;
    }
    setUse(kSupplyToUse);
    const float factor = editor_.unitFactors[kConsupply];
    const std::vector<std::string> fields = SplitFields(editor_.nodeFileLines.at(nf::store::supplyInLimit));
    if (fields.size() == 1) {
        baseEdit->setText(qs(shownBase(fields[0], factor)));
        for (QLineEdit* e : monthEdits) e->setText("1");
    } else if (fields.size() >= 13) {
        baseEdit->setText(qs(shownBase(fields[0], factor)));
        for (std::size_t m = 0; m < 12; ++m) monthEdits[m]->setText(qs(fields[m + 1]));
    }
    showOver(from);
}

// Supply from the node: the trimmed line 26 in 13 slots (base, then the months); fewer than
// two fields put up a base of 100 and every month 1. An "external" node has no base: its
// months are the first twelve fields. A month without a field is emptied.
void MonthlyValuePanel::openSupplyFrom(QWidget& from) {
    const hm::TextLines& lines = editor_.nodeFileLines;
    if (nf::store::supplyOutLimit >= lines.size()) {
        hm::showMessage("The node file has no line 26");
        return;
    }
    std::string text = lines.at(nf::store::supplyOutLimit);
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= 32) text.erase(text.begin());
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= 32) text.pop_back();
    std::vector<std::string> fields = SplitFields(text);
    const bool fromLine = fields.size() >= 2;
    if (fields.size() > 13) fields.resize(13);
    auto field = [&fields](std::size_t i) { return i < fields.size() ? fields[i] : std::string(); };
    if (!fromLine) {
        baseEdit->setText("100");
        for (QLineEdit* e : monthEdits) e->setText("1");
    }
    if (lines.at(nf::head::keyword) == "external") {
        setUse(kExternalSupplyUse);
        if (fromLine)
            for (std::size_t m = 0; m < 12; ++m) monthEdits[m]->setText(qs(field(m)));
    } else {
        setUse(kSupplyFromUse);
        if (fromLine) {
            baseEdit->setText(qs(shownBase(field(0), editor_.unitFactors[kConsupply])));
            for (std::size_t m = 0; m < 12; ++m) monthEdits[m]->setText(qs(field(m + 1)));
        }
    }
    showOver(from);
}

void MonthlyValuePanel::applyMonths() {
    editor_.runApply(*this, [this] {
        const int line = monthlyUseLine(currentUse);
        if (line < 0) throw ApplyRefused("The panel has no line to write - nothing was changed");
        // Every month is checked before anything is written; one message names them all.
        std::vector<std::size_t> notNumbers;
        for (std::size_t m = 0; m < 12; ++m)
            if (!monthValue(editText(monthEdits[m]))) notNumbers.push_back(m);
        // A fill level is a fraction of the store.
        const std::vector<std::size_t> aboveOne =
            currentUse == kFillLevelUse ? editedAbove(editor_, monthEdits, 1.0) : std::vector<std::size_t>{};
        if (!notNumbers.empty())
            throw ApplyRefused("Not a number in " + joinMonths(notNumbers) + " - nothing was changed");
        if (!aboveOne.empty())
            throw ApplyRefused("Fraction above 1 in " + joinMonths(aboveOne) +
                               " - Input fraction less or equal to 1 - nothing was changed");
        ApplyDraft draft(editor_.nodeFileLines);
        draft.get(static_cast<std::size_t>(line));
        std::string text;
        for (std::size_t m = 0; m < 12; ++m) {
            if (m > 0) text += ",";
            text += RoundNumberText(fieldNumberText(monthEdits[m]), 2, 1.0f);
        }
        if (monthlyUseHasBase(currentUse))
            text = FormatForStore(fieldAmountText(baseEdit), 3, editor_.unitFactors[kConsupply]) + "," + text;
        draft.set(static_cast<std::size_t>(line), text);
        if (!editor_.commit(draft)) return;
        returnToPage();
    });
}

void MonthlyValuePanel::closePanel() { returnToPage(); }

}  // namespace hm::fe
