// Pages applied unchanged leave the node file and catch.txt byte for byte as they were, for
// every runoff model, an urban node with its own values and with a set, and an inflow node
// per source; and what the pages write drives the engine as it should.

#include <QLineSeries>

#include <fstream>
#include <numeric>
#include <sstream>

#include "tests/support/build_paths.h"
#include "frontend/gui/editor/catch_sets.h"
#include "support/continuity_audit.h"
#include "tests/frontend/editor/editor_fixture.h"

namespace hmtest {
namespace {

using namespace hm::fe;

// Drives the pages through their buttons. Each helper reopens the node file before the next page,
// so a page shows what the previous apply left in the file. The tests run a helper once to let the
// pages write their own form of the text, then again to show that nothing changes.
class FrontendEditorRoundTrip : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        // With a factor of 1 the number shown equals the number stored, so unit conversion cannot
        // alter the text on a round trip.
        for (int q : {kRuralArea, kRainRunoff, kSalinity, kUrbanArea, kDrainageFlow}) setFactor(q, "1");
    }
    // Opens the node first, since the layout button acts on the node the editor holds.
    void layout(const std::string& file, int number = kListedNumber) {
        open(file, number);
        click(nodeEditor->toolButton("TBlayout"));
    }
    // Every page of a rural node opened and applied as it shows.
    void applyRuralPages() {
        open("ct_rural.txt");
        click(nodeEditor->nodePage->acceptButton);
        layout("ct_rural.txt");
        click(nodeEditor->ruralPage->applyButton);
        layout("ct_rural.txt");
        click(nodeEditor->ruralPage->runoffModelButton);
        click(nodeEditor->runoffModelPage->applyButton);
        layout("ct_rural.txt");
        click(nodeEditor->ruralPage->salinityModelButton);
        click(nodeEditor->salinityPage->applyButton);
        // Calibration is reached from the node page's toolbar, so this step opens the node without
        // going on to its layout page.
        open("ct_rural.txt");
        click(nodeEditor->toolButton("TBcalibrate"));
        click(nodeEditor->calibrationPage->applyButton);
    }
    // The same walk as for a rural node, but without a runoff model page; the salinity page is
    // reached from the urban runoff page.
    void applyUrbanPages() {
        open("ur_estate.txt", 12);
        click(nodeEditor->nodePage->acceptButton);
        layout("ur_estate.txt", 12);
        click(nodeEditor->urbanRunoffPage->applyButton);
        layout("ur_estate.txt", 12);
        click(nodeEditor->urbanRunoffPage->salinityModelButton);
        click(nodeEditor->salinityPage->applyButton);
        open("ur_estate.txt", 12);
        click(nodeEditor->toolButton("TBcalibrate"));
        click(nodeEditor->calibrationPage->applyButton);
    }
    // An inflow node is taken through its node, inflow and salinity pages only; there is no
    // calibration step.
    void applyInflowPages() {
        open("ti_creek.txt", 13);
        click(nodeEditor->nodePage->acceptButton);
        layout("ti_creek.txt", 13);
        click(nodeEditor->inflowPage->applyButton);
        layout("ti_creek.txt", 13);
        click(nodeEditor->inflowPage->salinityModelButton);
        click(nodeEditor->salinityPage->applyButton);
    }
    void expectNoMessages() {
        // The streamed `front()` is evaluated only when the check fails, so it is never called on
        // an empty list.
        EXPECT_TRUE(messages_.texts.empty()) << messages_.texts.front();
        // Cleared so that a message reported for one model or source does not fail the next one
        // too.
        messages_.texts.clear();
    }
};

TEST_F(FrontendEditorRoundTrip, RuralNodeForEveryRunoffModel) {
    for (int model = 1; model <= 10; ++model) {
        SCOPED_TRACE(model);
        // The set and the node as the pages write them.
        layout("ct_rural.txt");
        click(nodeEditor->ruralPage->runoffModelButton);
        // Set 1 is the row read back below as line index 1 of catch.txt.
        type(nodeEditor->runoffModelPage->setNumberEdit, "1");
        // Models count from 1 and the check boxes from 0, so model 1 is `modelChecks[0]`.
        click(nodeEditor->runoffModelPage->modelChecks[static_cast<std::size_t>(model - 1)]);
        click(nodeEditor->runoffModelPage->applyButton);
        // This first pass may still reformat numbers. The bytes are saved only after it, and the
        // second pass is the one that must leave them alone.
        applyRuralPages();
        expectNoMessages();
        // Confirms that the chosen model reached the file; otherwise the comparison could pass
        // with the same model on each turn.
        EXPECT_EQ(ReadCatchSetRow(lines("catch.txt")[1]).code, model);
        const std::string node = bytes("ct_rural.txt");
        const std::string sets = bytes("catch.txt");
        applyRuralPages();
        expectNoMessages();
        EXPECT_EQ(bytes("ct_rural.txt"), node);
        EXPECT_EQ(bytes("catch.txt"), sets);
    }
}

TEST_F(FrontendEditorRoundTrip, UrbanNodeOwnValuesAndASet) {
    applyUrbanPages();
    expectNoMessages();
    std::string node = bytes("ur_estate.txt");
    applyUrbanPages();
    expectNoMessages();
    EXPECT_EQ(bytes("ur_estate.txt"), node);

    layout("ur_estate.txt", 12);
    // Moves the node from its own values to the first set. The node file then names the set on
    // line index 21, and catch.txt joins the comparison.
    click(nodeEditor->urbanRunoffPage->setChecks[0]);
    type(nodeEditor->urbanRunoffPage->roofAreaEdit, "180");
    click(nodeEditor->urbanRunoffPage->applyButton);
    // The change of set and roof area is followed by a settling pass before the new bytes are
    // saved.
    applyUrbanPages();
    expectNoMessages();
    EXPECT_EQ(lines("ur_estate.txt")[21], "1");
    node = bytes("ur_estate.txt");
    const std::string sets = bytes("catch.txt");
    applyUrbanPages();
    expectNoMessages();
    EXPECT_EQ(bytes("ur_estate.txt"), node);
    EXPECT_EQ(bytes("catch.txt"), sets);
}

TEST_F(FrontendEditorRoundTrip, InflowNodePerSource) {
    // The index is both the place in `boxes` and the last digit of the stored code:
    // `constantInflowCheck`, at index 4, is stored as 104.
    for (int source = 0; source < 5; ++source) {
        SCOPED_TRACE(source);
        layout("ti_creek.txt", 13);
        InflowPage* page = nodeEditor->inflowPage;
        QCheckBox* boxes[] = {page->flowOnlyCheck, page->flowAndSalinityCheck, page->flowSalinityRainCheck,
                              page->salinityModelCheck, page->constantInflowCheck};
        click(boxes[source]);
        // Taken after the box is ticked and before the apply, so a refused apply is compared with
        // the file just before it.
        const std::string shown = bytes("ti_creek.txt");
        click(page->applyButton);
        if (boxes[source] == page->flowSalinityRainCheck) {
            // Its code, 102, is no source the run takes: refused by its caption, nothing written.
            ASSERT_EQ(messages_.texts.size(), 1u);
            EXPECT_NE(messages_.texts.front().find("Flow salinity and rain read from file"), std::string::npos)
                << messages_.texts.front();
            messages_.texts.clear();
            EXPECT_EQ(bytes("ti_creek.txt"), shown);
            // The file does not hold this source's code, so the round trip and the check of line
            // index 20 are skipped.
            continue;
        }
        applyInflowPages();
        expectNoMessages();
        EXPECT_EQ(lines("ti_creek.txt")[20], std::to_string(100 + source));
        const std::string node = bytes("ti_creek.txt");
        applyInflowPages();
        expectNoMessages();
        EXPECT_EQ(bytes("ti_creek.txt"), node);
    }
}

// The engine on the project as it stands; the column of a result file summed over its rows.
class FrontendEditorEngine : public FrontendEditorRoundTrip {
protected:
    // Each call runs the engine afresh on the project's current files, so calls before and after
    // an edit can be compared. A failed run or audit is recorded, but the sum is still returned.
    double annualTotal(const std::string& column) {
        const std::filesystem::path run = dir_.path() / "run";
        std::filesystem::create_directories(run);
        // The lines are the run folder, the data folder twice and the project's name, in that
        // order.
        writeLines(run / "program_init.txt", {run.string(), data_.string(), data_.string(), "example"});
        // The offscreen platform lets the engine run without a display.
        ProcessResult result = runProgram(HM_ENGINE_PATH, run, {"QT_QPA_PLATFORM=offscreen"}, 120);
        EXPECT_FALSE(result.timedOut);
        EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
        const AuditReport audit = auditProjectCopy(HM_ENGINE_PATH, project_);
        EXPECT_TRUE(audit.failures.empty()) << audit.failureText();
        std::istringstream in(readFile(project_ / "aannual.csv"));
        std::string line;
        std::vector<std::string> names;
        double total = 0;
        int row = 0;
        // Stays `npos` until the column is found; a name that never appears adds nothing and fails
        // the check at the end.
        std::size_t at = std::string::npos;
        while (std::getline(in, line)) {
            // Without this, the last name in a row ending in CRLF would carry a carriage return
            // and never match `column`.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            ++row;
            std::vector<std::string> fields;
            std::stringstream cut(line);
            for (std::string f; std::getline(cut, f, ',');) fields.push_back(f);
            // Row 4 holds the column names and the figures start at row 6, so the column is known
            // before anything is added.
            if (row == 4) {
                for (std::size_t i = 0; i < fields.size(); ++i)
                    if (fields[i] == column) at = i;
            }
            if (row >= 6 && at != std::string::npos && at < fields.size()) total += std::stod(fields[at]);
        }
        EXPECT_NE(at, std::string::npos) << column;
        return total;
    }
};

TEST_F(FrontendEditorEngine, DoublingTheRuralAreaDoublesItsRunoff) {
    const double before = annualTotal("4_DrainOut");
    // `before` is the divisor below, so a project without runoff must stop the test here.
    ASSERT_GT(before, 0);
    layout("ct_rural.txt");
    RuralPage* page = nodeEditor->ruralPage;
    const double area = std::stod(page->areaEdit->text().toStdString());
    // Fixed notation with one decimal keeps a large area from being typed in exponent form.
    type(page->areaEdit, QString::number(2 * area, 'f', 1).toStdString().c_str());
    click(page->applyButton);
    expectNoMessages();
    const double after = annualTotal("4_DrainOut");
    // Only the area changed between the two runs, so the total should double, within 0.002 of the
    // ratio.
    EXPECT_NEAR(after / before, 2.0, 2e-3);
}

}  // namespace
}  // namespace hmtest
