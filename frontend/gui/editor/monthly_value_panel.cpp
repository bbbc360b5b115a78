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

#include "frontend/gui/editor/box_declarations.h"
#include "frontend/gui/editor/editor_numbers.h"
#include "frontend/gui/editor/store_lines.h"
#include "frontend/gui/editor/editor_context.h"
#include "frontend/core/display_units.h"
#include "frontend/core/number_text.h"
#include "frontend/core/qt_text.h"
#include "platform/core/line_names.h"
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

constexpr std::array<const char*, 12> kMonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The month box's value when its text is a number (blanks around it allowed): an optional
// sign, digits and at most one point, as the line is written.
// A month's value: a number field's text (blanks, sign, one point, an exponent), or nothing.
std::optional<double> monthValue(const std::string& text) { return ReadNumberText(text); }

// The node line of a use, by its name; nullptr for a value that is no use.
const nf::NodeLine* lineOfUse(int use) {
    switch (use) {
        case kPanFactorUse: return &nf::store::evapMonthFactors;
        case kFillLevelUse: return &nf::store::targetVolume;
        case kCropFactorUse: return &nf::industry::cropFactors;
        case kSupplyToUse: return &nf::store::supplyInLimit;
        case kSupplyFromUse: return &nf::store::supplyOutLimit;
        case kExternalSupplyUse: return &nf::external::monthFractions;
        default: return nullptr;
    }
}

// The use a content key of the panel names; nothing for a key that is none.
std::optional<int> useOf(const std::string& content) {
    const std::optional<double> v = ReadNumberText(content);
    if (!v || *v != std::trunc(*v) || !lineOfUse(static_cast<int>(*v))) return std::nullopt;
    return static_cast<int>(*v);
}

// A fill level is a fraction of the store's volume.
constexpr nf::QuantityBound kFillFraction{0.0, 1.0, ""};

// A use's line as its boxes read it. A line of one value stands for every month at 1 (the
// supply limits' one value is their base); a line short of months shows 1 for each it lacks
// (a supply limit from the node short of its base, 100 and every month 1).
std::string widenedLine(int use, const std::string& line) {
    const bool base = monthlyUseHasBase(use);
    const std::vector<std::string> ones(base ? 13 : 12, "1");
    const std::size_t end = line.find_last_not_of(":; \t");
    const std::string_view body = end == std::string::npos ? std::string_view() : std::string_view(line).substr(0, end + 1);
    const std::size_t count = body.empty() ? 0 : SplitFields(body).size();
    const bool standsForAll = use == kSupplyFromUse || use == kExternalSupplyUse ? count < 2
                              : use == kFillLevelUse                            ? count <= 1
                                                                                : count == 0;
    if (standsForAll && !(use == kSupplyToUse && count == 1)) {
        std::vector<std::string> all = ones;
        if (use == kSupplyFromUse) all[0] = "100";
        std::string text;
        for (const std::string& f : all) text += (text.empty() ? "" : ",") + f;
        return text + line.substr(body.size());
    }
    return LineWithFields(line, ones, ',');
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
    allMonthsEdit->installEventFilter(this);
    label("Label50", "Jan      Feb      Mar      Apr       May     June", QRect(15, 72, 270, 16));
    label("Label52", "July     Aug      Sept      Oct      Nov      Dec", QRect(15, 112, 270, 16));
    static const std::array<int, 6> lefts{15, 60, 105, 150, 195, 242};
    for (std::size_t m = 0; m < 12; ++m) {
        const std::string name = "Epan" + std::to_string(m + 1);
        monthEdits[m] = edit(name.c_str(), "0.7", QRect(lefts[m % 6], m < 6 ? 88 : 130, 33, 24));
    }
    applyButton = pageApply(button("BBpanfacsave", "Apply Changes", QRect(176, 156, 100, 22), [this] { applyMonths(); }));
    closeButton = button("BitBtn2", "X", QRect(262, 5, 22, 22), [this] { closePanel(); });
    declareBoxes();
}

void MonthlyValuePanel::declareBoxes() {
    // Each use (the panel's content) shows and writes its own line: the base in field 0 of a
    // supply limit, the months after it, or from field 0.
    auto field = [](std::size_t shift) {
        return [shift](const std::string& content) -> std::optional<BoxField> {
            const std::optional<int> use = useOf(content);
            if (!use || (shift == 0 && !monthlyUseHasBase(*use))) return std::nullopt;
            const nf::NodeLine* line = lineOfUse(*use);
            const std::size_t f = shift == 0 ? 0 : shift - (monthlyUseHasBase(*use) ? 0 : 1);
            std::optional<nf::QuantityBound> bound;
            if (*use == kFillLevelUse) bound = kFillFraction;
            return BoxField{BoxFile::Node, line->index, f, {}, line, bound};
        };
    };
    auto named = [](const std::string& content) {
        const std::optional<int> use = useOf(content);
        return use ? std::string(lineOfUse(*use)->name) : content;
    };
    // The use of a line: a supply limit from an external node is its monthly fractions.
    auto widened = [this](const BoxField& where, const std::string& line) {
        const bool external = editor_.nodeFileLines.size() > nf::head::keyword &&
                              editor_.nodeFileLines.at(nf::head::keyword) == "external";
        for (int use : {kPanFactorUse, kFillLevelUse, kSupplyToUse, external ? kExternalSupplyUse : kSupplyFromUse})
            if (lineOfUse(use)->index == where.line) return widenedLine(use, line);
        return line;
    };
    editor_.declareBox(nodeBox(baseEdit, "Base maximum supply", nf::store::supplyInLimit)
                           .inUnit(editor_, kConsupply)
                           .shownWith(3)
                           .forContent(field(0), named)
                           .widenedBy(widened)
                           .shownWhen([this] { return monthlyUseHasBase(currentUse); }));
    for (std::size_t m = 0; m < 12; ++m)
        editor_.declareBox(nodeBox(monthEdits[m], kMonthNames[m], nf::store::evapMonthFactors)
                               .forContent(field(m + 1), named)
                               .widenedBy(widened));
    // "All" is copied into the months on a double click: it writes no field of its own.
    editor_.declareBox(nodeBox(allMonthsEdit, "All", nf::store::evapMonthFactors)
                           .shownWhen([] { return false; })
                           .writtenWhen([] { return false; }));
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
    editor_.showDeclaredBoxes(*this);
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

// Each opener shows its use's line in the boxes (MonthlyValuePanel::declareBoxes): a node
// file without the line gives a message and leaves the panel shut.
bool MonthlyValuePanel::openUse(int use, QWidget& from) {
    const nf::NodeLine* line = lineOfUse(use);
    if (line->index >= editor_.nodeFileLines.size()) {
        hm::showMessage("The node file has no " + hm::LineName(line->index));
        return false;
    }
    setUse(use);
    showOver(from);
    return true;
}

void MonthlyValuePanel::openPanFactors(QWidget& from) { openUse(kPanFactorUse, from); }

void MonthlyValuePanel::openCropFactors(QWidget& from) { openUse(kCropFactorUse, from); }

void MonthlyValuePanel::openFillLevels(QWidget& from) { openUse(kFillLevelUse, from); }

void MonthlyValuePanel::openSupplyTo(QWidget& from) { openUse(kSupplyToUse, from); }

void MonthlyValuePanel::openSupplyFrom(QWidget& from) {
    const hm::TextLines& lines = editor_.nodeFileLines;
    const bool external = lines.size() > nf::head::keyword && lines.at(nf::head::keyword) == "external";
    openUse(external ? kExternalSupplyUse : kSupplyFromUse, from);
}

void MonthlyValuePanel::applyMonths() {
    editor_.runApply(*this, [this] {
        const int line = monthlyUseLine(currentUse);
        if (line < 0) throw ApplyRefused("The panel has no line to write - nothing was changed");
        ApplyDraft draft(editor_.nodeFileLines);
        draft.get(static_cast<std::size_t>(line));
        editor_.writeDeclaredBoxes(*this, draft);
        if (!editor_.commit(draft)) return;
        returnToPage();
    });
}

void MonthlyValuePanel::closePanel() { returnToPage(); }

}  // namespace hm::fe
