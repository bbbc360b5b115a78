// The PV shading panel: shade texts, value bounds, the reduction check and the dial's wedges
// by tables of cases, and the real panel with its dial driven offscreen; the four sub-panels
// opened and hidden through the power page's buttons.

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>

#include <optional>

#include "frontend/gui/editor/power_sub_panels.h"
#include "frontend/gui/editor/shade_panel.h"
#include "platform/core/numbers.h"
#include "tests/frontend/editor/editor_fixture.h"

namespace hmtest {
namespace {

using namespace hm::fe;

// Reading is lenient and building is strict. A letter or a missing field reads as 0, while a value
// typed into the panel is turned into text only when all four are whole numbers within their
// bounds.
TEST(ShadeTexts, ReadBuildAndReductionCheck) {
    struct Read {
        const char* text;
        // The fields in order are the drawn flag, start angle, arc, sun angle blocked and
        // generation reduction. Texts past the fifth field are dropped, so "1-30-45-20-5-7-8"
        // gives the same entry as "1-30-45-20-5".
        ShadeEntry entry;
    };
    const std::vector<Read> reads{
        {"1-30-45-20-5", {1, 30, 45, 20, 5}},
        {"0", {0, 0, 0, 0, 0}},                  // the design text: the flag alone
        {"1-30", {1, 30, 0, 0, 0}},              // missing fields read 0
        {"1-3a-45-0-0", {1, 0, 45, 0, 0}},       // a letter reads 0
        {"1-30-45-20-5-7-8", {1, 30, 45, 20, 5}},
        {"1;30:45-20-5", {1, 30, 45, 20, 5}},
        {"0-10-0-5-2", {0, 10, 0, 5, 2}},
    };
    for (const Read& r : reads) EXPECT_EQ(ReadShadeText(r.text), r.entry) << r.text;
    // An empty text, an empty field and a decimal all throw. In "1--30-45-0-0" the doubled hyphen
    // makes an empty second field, not a start of -30. The OrZero form turns the same failures
    // into the all-zero entry.
    for (const char* bad : {"", "1--30-45-0-0", "1-2.5-3"}) {
        EXPECT_THROW(ReadShadeText(bad), hm::ConversionError) << bad;
        EXPECT_EQ(ReadShadeTextOrZero(bad), ShadeEntry{}) << bad;
    }

    struct Build {
        ShadeValueTexts values;
        std::optional<std::string> text;
    };
    // The cases sit on both sides of each bound: start 0 to 359, arc 0 to 360, sun angle 0 to 90,
    // reduction 0 to 10. The leading flag is not typed but follows from the arc: 45 gives 1, 0
    // gives 0. Blanks and a plus sign are dropped from the written text.
    const std::vector<Build> builds{
        {{"30", "45", "20", "5"}, "1-30-45-20-5"},
        {{" 30 ", "+45", "20", "5"}, "1-30-45-20-5"},
        {{"0", "0", "0", "0"}, "0-0-0-0-0"},     // an arc of 0 keeps its values, not drawn
        {{"359", "360", "90", "10"}, "1-359-360-90-10"},
        {{"360", "45", "20", "5"}, std::nullopt},
        {{"-1", "45", "20", "5"}, std::nullopt},  // "1--1-…" could never be read back
        {{"30", "361", "20", "5"}, std::nullopt},
        {{"30", "45", "91", "5"}, std::nullopt},
        {{"30", "45", "20", "11"}, std::nullopt},
        {{"30", "2.5", "20", "5"}, std::nullopt},
        {{"30", "", "20", "5"}, std::nullopt},
        {{"30", "45", "20", "x"}, std::nullopt},
    };
    for (const Build& b : builds) {
        const ShadeCheck check = BuildShadeText(b.values);
        EXPECT_EQ(check.text, b.text) << b.values.start << "/" << b.values.arc << "/" << b.values.sunAngle << "/"
                                      << b.values.reduction;
        // A text that was accepted must be readable again when its entry is next chosen; a refusal
        // must carry words to show the user.
        if (check.text) {
            EXPECT_NO_THROW(ReadShadeText(*check.text));
        } else {
            EXPECT_FALSE(check.refusal.empty());
        }
    }
    const ShadeCheck sun = BuildShadeText({"30", "45", "91", "5"});
    EXPECT_EQ(sun.refusal, "The sun angle blocked must be a whole number from 0 to 90 - the shade was not accepted");
}

// The fill darkens with the reduction: 0 and 1 are green, 2 and 3 light grey, 4 and 5 a darker
// grey, 7 darker still, 8 and 10 black. Only the black wedges lose the grey outline. The sun angle
// changes neither shape nor colour.
TEST(ShadeDial, WedgeCornersAndFills) {
    const QColor grey(128, 128, 128);
    struct Case {
        ShadeEntry entry;
        std::array<QPoint, 3> corners;
        QColor fill;
        QColor outline;
    };
    // The corners are the centre (50,50), the rim point at the start angle and the rim point at
    // start minus arc, with 0 at the top and 90 at the right. Coordinates are cut, not rounded:
    // start 45 gives x = 50 + 50 sin 45 = 85.36, so 85, and y = 50 - 35.36 = 14.64, so 14. With an
    // arc of 45 the wedge ends at angle 0, (50,0).
    const std::vector<Case> cases{
        {{1, 45, 45, 0, 0}, {QPoint(50, 50), QPoint(85, 14), QPoint(50, 0)}, QColor(192, 220, 192), grey},
        {{1, 0, 90, 30, 1}, {QPoint(50, 50), QPoint(50, 0), QPoint(0, 50)}, QColor(192, 220, 192), grey},
        {{1, 90, 180, 0, 2}, {QPoint(50, 50), QPoint(100, 50), QPoint(0, 50)}, QColor(192, 192, 192), grey},
        {{1, 0, 270, 0, 3}, {QPoint(50, 50), QPoint(50, 0), QPoint(100, 49)}, QColor(192, 192, 192), grey},
        {{1, 135, 60, 0, 4}, {QPoint(50, 50), QPoint(85, 85), QPoint(98, 37)}, QColor(160, 160, 164), grey},
        {{1, 200, 30, 0, 5}, {QPoint(50, 50), QPoint(32, 96), QPoint(58, 99)}, QColor(160, 160, 164), grey},
        {{1, 300, 20, 0, 7}, {QPoint(50, 50), QPoint(6, 25), QPoint(0, 41)}, QColor(128, 128, 128), grey},
        {{1, 10, 40, 90, 8}, {QPoint(50, 50), QPoint(58, 0), QPoint(24, 6)}, Qt::black, Qt::black},
        {{1, 270, 45, 0, 10}, {QPoint(50, 50), QPoint(0, 50), QPoint(14, 85)}, Qt::black, Qt::black},
    };
    for (const Case& c : cases) {
        const std::optional<DialWedge> w = ShadeDialWedge(c.entry);
        // Must stop the test here, since the wedge is dereferenced next.
        ASSERT_TRUE(w) << c.entry.start << "/" << c.entry.arc;
        EXPECT_EQ(w->corners, c.corners) << c.entry.start << "/" << c.entry.arc;
        EXPECT_EQ(w->fill, c.fill) << c.entry.reduction;
        EXPECT_EQ(w->outline, c.outline) << c.entry.reduction;
    }
    // The flag alone decides: a start and an arc of 45 still give no wedge while it is 0.
    EXPECT_FALSE(ShadeDialWedge({0, 45, 45, 0, 0}));
    EXPECT_FALSE(ShadeDialWedge({}));
}

class FrontendShadePanel : public EditorTest {
protected:
    FrontendShadePanel() { pagesAlone_ = true; }
    void SetUp() override {
        EditorTest::SetUp();
        // The supply order panel reads its line from the open node file, so a node has to be open
        // before any test shows that panel.
        open("elc_grid.txt");
        powerPage_ = new QWidget(context->pageHost());
        powerPage_->setObjectName("Ppower");
        powerPage_->resize(285, 585);
        panels_ = std::make_unique<PowerSubPanels>(*context, powerPage_);
        powerPage_->show();
        shade_ = panels_->shadePanel;
    }
    // Paints the dial as it stands at the call. An image taken earlier does not follow later
    // changes, so each new drawing needs a fresh call.
    QImage dial() { return shade_->shadeDial->grab().toImage(); }

    QWidget* powerPage_ = nullptr;
    std::unique_ptr<PowerSubPanels> panels_;
    ShadePanel* shade_ = nullptr;
};

TEST_F(FrontendShadePanel, EntriesLoadAcceptAndDraw) {
    panels_->toggleShade();
    ASSERT_FALSE(shade_->isHidden());
    shade_->loadShadeTexts({"1-45-45-20-0", "0", "", "1--30-45-0-0"});
    // Loading selects the first entry and fills the value boxes from its text. Entries are
    // numbered from 1, while the radios and text edits are indexed from 0.
    EXPECT_EQ(shade_->entryEdited, 1);
    EXPECT_TRUE(shade_->shadeEntryRadios[0]->isChecked());
    EXPECT_EQ(shade_->shadeStartEdit->text(), "45");
    EXPECT_EQ(shade_->shadeArcEdit->text(), "45");
    EXPECT_EQ(shade_->sunAngleEdit->text(), "20");
    EXPECT_EQ(shade_->shadeReductionEdit->text(), "0");
    // The unreadable fourth text is not reported on loading, only once its entry is chosen.
    EXPECT_TRUE(messages_.texts.empty());

    // The dial: a green wedge in the north-east, nothing elsewhere.
    QImage picture = dial();
    // This pixel lies 10 right of and 30 above the centre, at about 18 degrees, inside the wedge
    // from 45 back to 0. The next one lies at 225 degrees, outside it.
    EXPECT_EQ(picture.pixelColor(60, 20), QColor(192, 220, 192));
    EXPECT_NE(picture.pixelColor(30, 70), QColor(192, 220, 192));

    shade_->shadeEntryRadios[2]->click();  // an empty text is no shade
    EXPECT_EQ(shade_->entryEdited, 3);
    EXPECT_EQ(shade_->shadeStartEdit->text(), "0");
    EXPECT_TRUE(messages_.texts.empty());
    shade_->shadeEntryRadios[3]->click();  // one that cannot be read: one message, counts as 0
    EXPECT_EQ(shade_->entryEdited, 4);
    EXPECT_EQ(messages_.texts.size(), 1u);
    EXPECT_EQ(shade_->shadeArcEdit->text(), "0");

    // Values out of bounds are refused with one message and store nothing.
    messages_.texts.clear();
    type(shade_->shadeStartEdit, "200");
    type(shade_->shadeArcEdit, "30");
    // The one value out of bounds, so the refusal is due to it alone; with 40 in its place the
    // same other three are accepted.
    type(shade_->sunAngleEdit, "95");
    type(shade_->shadeReductionEdit, "9");
    click(shade_->acceptShadeButton);
    EXPECT_EQ(messages_.texts.size(), 1u);
    EXPECT_EQ(shade_->panelShadeEdits[3]->text(), "1--30-45-0-0");
    type(shade_->sunAngleEdit, "40");
    click(shade_->acceptShadeButton);
    EXPECT_EQ(shade_->panelShadeEdits[3]->text(), "1-200-30-40-9");
    picture = dial();
    // 4 left of and 31 below the centre is about 187 degrees, within the wedge from 200 back to
    // 170; a reduction of 9 fills it black.
    EXPECT_EQ(picture.pixelColor(46, 81), QColor(Qt::black));  // inside the southern wedge
    // The first entry's wedge is still drawn beside the fourth's.
    EXPECT_EQ(picture.pixelColor(60, 20), QColor(192, 220, 192));

    // Reselecting drops what was not accepted.
    type(shade_->shadeStartEdit, "10");
    shade_->shadeEntryRadios[3]->click();
    EXPECT_EQ(shade_->shadeStartEdit->text(), "200");
    // The third text is still empty: choosing an entry shows zeros in the boxes but does not
    // rewrite its stored text.
    EXPECT_EQ(shade_->shadeTexts(),
              (std::array<std::string, 4>{"1-45-45-20-0", "0", "", "1-200-30-40-9"}));

    // Text beyond the bound or no whole number stays as typed, key by key, in every box;
    // the accept names the box by its caption and stores nothing.
    messages_.texts.clear();
    const std::pair<QLineEdit*, const char*> boxes[] = {{shade_->shadeStartEdit, "start angle of shade"},
                                                        {shade_->shadeArcEdit, "angle of shade arc"},
                                                        {shade_->sunAngleEdit, "sun angle blocked"},
                                                        {shade_->shadeReductionEdit, "generation reduction"}};
    for (const auto& [box, caption] : boxes) {
        // 835 is a whole number above even the largest bound, 360, so it is refused in all four
        // boxes; the others are no whole numbers.
        for (const char* typed : {"9.5", "-0.25", "1e-3", "q", "835"}) {
            SCOPED_TRACE(std::string(caption) + " " + typed);
            const QString kept = box->text();
            box->clear();
            QTest::keyClicks(box, typed);
            EXPECT_EQ(box->text().toStdString(), typed);
            click(shade_->acceptShadeButton);
            ASSERT_EQ(messages_.texts.size(), 1u);
            EXPECT_EQ(messages_.texts[0].rfind(std::string("The ") + caption + " must be", 0), 0u) << messages_.texts[0];
            EXPECT_EQ(shade_->panelShadeEdits[3]->text(), "1-200-30-40-9");
            messages_.texts.clear();
            // Puts the accepted value back, so that the next refusal can only concern the box then
            // being tested.
            box->setText(kept);
        }
    }

    // No entry edited: "accept  shade" stores nothing.
    shade_->entryEdited = 0;
    // The boxes now hold 5, 30, 40 and 9, all within bounds, so only the missing entry keeps them
    // from being stored.
    type(shade_->shadeStartEdit, "5");
    click(shade_->acceptShadeButton);
    EXPECT_EQ(shade_->panelShadeEdits[3]->text(), "1-200-30-40-9");
}

TEST_F(FrontendShadePanel, SeeSwapsTheDialForTheTextsAndThePanelToggles) {
    panels_->toggleShade();
    click(shade_->seeButton);
    for (QLineEdit* e : shade_->panelShadeEdits) EXPECT_FALSE(e->isHidden());
    EXPECT_TRUE(shade_->shadeDial->isHidden());
    click(shade_->seeButton);
    for (QLineEdit* e : shade_->panelShadeEdits) EXPECT_TRUE(e->isHidden());
    EXPECT_FALSE(shade_->shadeDial->isHidden());

    // Placed in design units whatever the density (the window's fitter scales it once).
    context->metrics.DpiScale = 1.5f;
    // Hides the panel first, so that the next toggle opens it again and places it under the
    // changed density.
    panels_->toggleShade();
    EXPECT_TRUE(shade_->isHidden());
    panels_->toggleShade();
    EXPECT_EQ(shade_->geometry(), QRect(65, 141, 209, 250));
    context->metrics.DpiScale = 1.25f;
    click(shade_->shadeCloseButton);
    panels_->toggleShade();
    EXPECT_EQ(shade_->geometry(), QRect(65, 141, 209, 250));
}

TEST_F(FrontendShadePanel, OpenersHideTheOtherPanels) {
    // The flags stand for supply order, sale price, shading and grid timing, in that order.
    auto shown = [this] {
        return std::vector<bool>{!panels_->supplyOrderPanel->isHidden(), !panels_->salePricePanel->isHidden(),
                                 !panels_->shadePanel->isHidden(), !panels_->gridTimingPanel->isHidden()};
    };
    panels_->toggleShade();
    panels_->toggleSalePrice();
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false, false}));
    panels_->toggleShade();  // the shading button touches only its own panel
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, true, false}));
    panels_->toggleGridTiming();
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false, true}));
    panels_->toggleGridTiming();  // a second press hides it
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false, false}));
    panels_->toggleSalePrice();
    panels_->showSupplyOrder();
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false, false}));
    // The first press replaces the supply order with the sale price and the second hides that; the
    // supply order does not come back.
    panels_->toggleSalePrice();
    panels_->toggleSalePrice();
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false, false}));
    panels_->showSupplyOrder();
    panels_->hideAll();
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false, false}));
}

}  // namespace
}  // namespace hmtest
