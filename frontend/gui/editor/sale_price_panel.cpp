/*
 * Builds one panel that edits either of two node file lines, chosen by the page mode. The
 * constructor makes the edits from a table of rows and declares each as an item of that line; the
 * declarations look up the mode each time they are resolved, so the same boxes serve both lines. A
 * caller sets the mode first, then fills the boxes, then places the panel, because placing it
 * records the texts that the apply later compares with. An apply with nothing changed only hides
 * the panel; otherwise it writes a draft and commits it.
 */
#include "frontend/gui/editor/sale_price_panel.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "frontend/gui/editor/box_declarations.h"
#include "frontend/gui/editor/editor_numbers.h"
#include "frontend/gui/editor/editor_page.h"
#include "frontend/gui/editor/editor_context.h"
#include "frontend/gui/editor/numeric_key_check.h"
#include "frontend/gui/editor/page_controls.h"
#include "frontend/gui/editor/power_tags.h"
#include "frontend/core/qt_text.h"
#include "platform/core/numbers.h"
#include "platform/core/text_fields.h"
#include "platform/qt/handler_guard.h"

namespace hm::fe {

namespace {

// Design values of the panel's place on the power page.
constexpr int kDesignTop = 140;
constexpr int kDesignHeight = 225;
constexpr int kLeft = 25;

namespace nf = hm::nodefile;

}  // namespace

// The -1 for an unknown mode must be tested before the result is used as an index, since cast to
// an unsigned type it becomes a huge number.
int SalePriceLine(int pageMode) {
    if (pageMode == kPowerNodePage) return static_cast<int>(kSalePriceLine);
    if (pageMode == kDomesticPage) return static_cast<int>(kTownReferencePriceLine);
    return -1;
}

// Any mode other than the domestic page gets the sale price wording, even one for which
// SalePriceLine gives -1.
SalePriceCaptions SalePriceCaptionsFor(int pageMode) {
    if (pageMode == kDomesticPage)
        return {"Input the reference price of electricity", "Add a reference price", 60};
    return {"Input the sale price of electricity", "update supply price", 49};
}

void nameHourBoxes(QLineEdit* from, QLineEdit* to, const std::string& window) {
    from->setProperty("fieldName", qs(window + " from hour"));
    to->setProperty("fieldName", qs(window + " to hour"));
}

SalePricePanel::SalePricePanel(EditorContext& editor, QWidget* powerPage)
    : SubPanelFrame(editor, powerPage, "Psaleprice", QRect(kLeft, kDesignTop, 249, kDesignHeight)) {

    salePriceLabel = labelOn(this, "Lsaleprice", SalePriceCaptionsFor(kPowerNodePage).heading, QRect(6, 4, 236, 18));
    salePriceLabel->setStyleSheet("color: teal; font-weight: bold;");
    labelOn(this, "Lsphours", "from - to hour", QRect(176, 24, 72, 14));

    struct Row {
        const char* label;
        const char* unit;
        QLineEdit** price;
        const char* name;
        const char* text;
        const char* tag;
        QLineEdit** from;
        const char* fromName;
        const char* fromText;
        QLineEdit** to;
        const char* toName;
        const char* toText;
        const char* windowTag;
    };
    // Each row points at the member that receives its edit, so the loop below fills the panel's
    // fields. A null from pointer marks a price without an hour window.
    const std::array<Row, 6> rows{{
        {"peak or single price", "$ / kWhr", &salePeakEdit, "Esppeak", "0.38", "tp", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
        {"offpeak price", "$ / kWhr", &saleOffPeakEdit, "Espoffpeak", "0", "to", &saleOffPeakFromEdit, "Esopfrom", "10", &saleOffPeakToEdit, "Esopto", "14", "of"},
        {"shoulder price", "$ / kWhr", &saleShoulderEdit, "Espshoulder", "0", "ts", &saleShoulderFromEdit, "Esspfrom", "1", &saleShoulderToEdit, "Esspto", "5", "sh"},
        {"shoulder 2", "$ / kWhr", &saleShoulder2Edit, "Espshoulder2", "0", "et", &saleShoulder2FromEdit, "Esspfrom2", "11", &saleShoulder2ToEdit, "Esspto2", "13", "ed"},
        {"transmission cost", "$ / day", &saleTransmissionEdit, "Esptransmission", "0", "tm", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
        {"solar rebate", "$ / kWhr", &solarRebateEdit, "Esolarebate", "0.10", "xt", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
    }};
    int top = 40;
    for (const Row& row : rows) {
        labelOn(this, "", row.label, QRect(4, top + 3, 96, 16));
        *row.price = editOn(this, row.name, row.text, QRect(100, top, 40, 22));
        editor_.keyCheck().watch(*row.price, kAmountField);
        declareItem(*row.price, row.label, row.tag).shownWith(3);
        labelOn(this, "", row.unit, QRect(142, top + 3, 46, 16));
        if (row.from) {
            *row.from = editOn(this, row.fromName, row.fromText, QRect(188, top, 26, 22));
            *row.to = editOn(this, row.toName, row.toText, QRect(216, top, 26, 22));
            // The window's one item holds both hours, as from x 100 + to.
            // An hour beyond 0 to 23 is refused by its caption at the apply, never replaced.
            declareItem(*row.from, std::string(row.label) + " from hour", row.windowTag)
                .partOfField(100.0)
                .wholeNumber()
                .within(kHourOfDayBound);
            // Both hours share one number: from 10 to 14 is stored as 10 * 100 + 14 = 1014. The
            // from box owns the hundreds and this box the rest below 100, so the two declarations
            // must keep matching factors.
            declareItem(*row.to, std::string(row.label) + " to hour", row.windowTag)
                .partOfField(1.0, 100.0)
                .wholeNumber()
                .within(kHourOfDayBound);
            for (QLineEdit* hour : {*row.from, *row.to}) editor_.keyCheck().watch(hour, kCountField);
        }
        top += 24;
    }
    // Handed over only after the loop, because declareItem returns its entry before the calls
    // chained on it have set decimals, parts and bounds. Handing it over inside declareItem would
    // pass on an unfinished declaration.
    for (const BoxDeclaration& d : declared_) editor_.declareBox(d);
    declared_.clear();

    salePriceHelpButton = button("BBhelp49", "?", QRect(8, 192, 20, 20), [this] { editor_.ShowHelpTopic(helpTopic); });
    salePriceHelpButton->setStyleSheet("color: fuchsia; font-weight: bold;");
    applySalePriceButton = pageApply(button("BBspsave", "Apply Changes", QRect(130, 190, 110, 24), [this] { applySalePrice(); }));
}

// The reference returned points into a vector that grows, so use it only within the same
// statement: the next call may move the entries.
BoxDeclaration& SalePricePanel::declareItem(QLineEdit* box, const std::string& caption, const char* tag) {
    // The line the panel shows is the page mode's: a power node's sale price or a town's
    // reference price.
    BoxDeclaration d = nodeBox(box, caption, nf::power::salePrice, 0, tag);
    // The field is chosen from the mode at the time of asking, not at construction, and the file
    // content passed in plays no part. In any other mode the box has no field.
    d.forContent([this, tag = std::string(tag)](const std::string&) -> std::optional<BoxField> {
        if (mode_ == kDomesticPage)
            return BoxField{BoxFile::Node, kTownReferencePriceLine, 0, tag, &nf::town::houseEnergyLines};
        if (mode_ == kPowerNodePage) return BoxField{BoxFile::Node, kSalePriceLine, 0, tag, &nf::power::salePrice};
        return std::nullopt;
    });
    // Compared as string_view because tag is a plain pointer, and == on two pointers would compare
    // addresses. These three tags are the hour windows, shown without decimals; the price rows set
    // 3 decimals themselves.
    if (std::string_view(tag) == "of" || std::string_view(tag) == "sh" || std::string_view(tag) == "ed")
        d.wholeNumber().within(kHourOfDayBound).shownWith(0);
    declared_.push_back(std::move(d));
    return declared_.back();
}

void SalePricePanel::showPrices() { editor_.showDeclaredBoxes(*this); }

// Call this before showPrices and applySalePrice, as both work on the line of the current mode. It
// changes the heading and help topic but does not refill the boxes.
void SalePricePanel::setPageMode(int mode) {
    mode_ = mode;
    const SalePriceCaptions captions = SalePriceCaptionsFor(mode);
    salePriceLabel->setText(captions.heading);
    helpTopic = captions.helpTopic;
}

void SalePricePanel::showPlaced() {
    showAt(kLeft, kDesignTop, kDesignHeight);
    // Takes the texts as they stand now, so the boxes must already be filled from the line.
    shown_.remember({salePeakEdit, saleOffPeakEdit, saleShoulderEdit, saleShoulder2Edit, saleTransmissionEdit,
                     solarRebateEdit, saleOffPeakFromEdit, saleOffPeakToEdit, saleShoulderFromEdit, saleShoulderToEdit,
                     saleShoulder2FromEdit, saleShoulder2ToEdit});
}

void SalePricePanel::applySalePrice() {
    const int line = SalePriceLine(mode_);
    // Leaves before the cast below could turn -1 into a line number.
    if (line < 0) return;
    // Prices and hours left as the line showed them: the line stays as it is. A value typed
    // before the panel was shown again stays typed, and counts as changed.
    bool unchanged = true;
    // One edited box is enough to make the whole panel count as changed.
    for (const QLineEdit* e : {salePeakEdit, saleOffPeakEdit, saleShoulderEdit, saleShoulder2Edit, saleTransmissionEdit,
                               solarRebateEdit, saleOffPeakFromEdit, saleOffPeakToEdit, saleShoulderFromEdit,
                               saleShoulderToEdit, saleShoulder2FromEdit, saleShoulder2ToEdit})
        unchanged = unchanged && !editor_.controlEdited(e, !shown_.unchanged());
    // Nothing is drafted or committed here, so the node file is not saved again.
    if (unchanged) {
        hide();
        return;
    }
    editor_.runApply(*this, [this, line] {
        ApplyDraft draft(editor_.nodeFileLines);
        draft.get(static_cast<std::size_t>(line));
        // Each price and hour typed is written into its item; every other item keeps its bytes.
        editor_.writeDeclaredBoxes(*this, draft);
        // A failed commit leaves the panel open with what was typed.
        if (!editor_.commit(draft)) return;
        hide();
    });
}

}  // namespace hm::fe
