// The node editor's shared panels driven offscreen: the 12-month value panel in its six
// uses, the water-use distribution view, the distribution set editor and the cost page's
// set buttons, on fixture nodes and the example's 70-line usedistribution.txt.

#include <algorithm>

#include <QCoreApplication>
#include <QFrame>
#include <QEventLoop>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTimer>

#include "tests/support/build_paths.h"
#include "frontend/gui/editor/cost_page.h"
#include "frontend/gui/editor/distribution_editor.h"
#include "frontend/gui/editor/distribution_kinds.h"
#include "frontend/gui/editor/distribution_view.h"
#include "frontend/gui/editor/monthly_value_panel.h"
#include "platform/qt/chart.h"
#include "platform/qt/string_grid.h"
#include "tests/frontend/editor/editor_fixture.h"

namespace hmtest {
namespace {

using namespace hm::fe;

// A node of 45 lines with the kind lines and the monthly lines in the written form.
std::vector<std::string> storeNode(const std::string& keyword, const std::string& type) {
    std::vector<std::string> l(45, "0");
    l[0] = "5";
    l[1] = "2020";
    l[5] = keyword;
    l[6] = keyword == "indust" ? "industry" : "dam";
    l[7] = type;
    l[21] = "2";
    l[24] = "0.70,0.70,0.70,0.70,0.70,0.70,0.70,0.70,0.70,0.70,0.70,0.70";
    l[25] = "100.000,1,1,1,1,1,1,1,1,1,1,1,1";
    l[26] = "50.000,0.50,0.50,0.50,0.50,0.50,0.50,0.50,0.50,0.50,0.50,0.50,0.50";
    l[28] = "0.20,0.20,0.20,0.20,0.20,0.20,0.30,0.30,0.30,0.30,0.30,0.30";
    l[31] = "0.25,2,0,1,800";
    return l;
}

class FrontendSharedPanels : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        for (int q = 0; q < kUnitQuantityCount; ++q) setFactor(q, "1");
        caller_ = new QFrame(nodeEditor->pageHost());
        caller_->setObjectName("CallerPage");
        caller_->resize(289, 313);
        nodeEditor->addPage(caller_);
    }
    void openStore(const std::string& keyword = "reservoir", const std::string& type = "105",
                   const std::map<int, std::string>& changes = {}) {
        std::vector<std::string> l = storeNode(keyword, type);
        for (const auto& [i, t] : changes) l[static_cast<std::size_t>(i)] = t;
        writeLines(project_ / "st_test.txt", l);
        open("st_test.txt", 5);
        nodeEditor->openPanel(*caller_);
    }
    void setMonths(const std::string& text) {
        for (QLineEdit* e : panel()->monthEdits) type(e, text.c_str());
    }
    MonthlyValuePanel* panel() { return nodeEditor->monthlyValuePanel; }
    DistributionView* view() { return nodeEditor->distributionView; }
    DistributionEditor* setEditor() { return nodeEditor->distributionEditor; }
    std::vector<std::string> useFile() const { return lines("usedistribution.txt"); }
    void setUseLine(std::size_t i, const std::string& text) {
        auto u = useFile();
        u[i] = text;
        writeLines(project_ / "usedistribution.txt", u);
    }
    DistributionCaller callerOf(int kind, int returnPage = kReturnDemand) {
        DistributionCaller c;
        c.page = caller_;
        c.returnPage = returnPage;
        c.kind = kind;
        return c;
    }
    QFrame* caller_ = nullptr;
};

// ---------------------------------------------------------------------------------------
// 12-month value panel

TEST_F(FrontendSharedPanels, EachMonthlyUseWritesItsLineAndReturnsToItsPage) {
    struct Case {
        const char* name;
        std::string keyword;
        void (MonthlyValuePanel::*opener)(QWidget&);
        int use;
        std::size_t line;
        const char* months;  // typed into every month box
        const char* base;    // typed into the base box, or nullptr
        std::string written;
    };
    // Each typed value is written whole into its field; a value as stored leaves its field.
    const std::vector<Case> cases{
        {"pan factors", "reservoir", &MonthlyValuePanel::openPanFactors, 0, 24, "0.756", nullptr,
         "0.756,0.756,0.756,0.756,0.756,0.756,0.756,0.756,0.756,0.756,0.756,0.756"},
        {"fill levels", "reservoir", &MonthlyValuePanel::openFillLevels, 1, 28, "0.5", nullptr,
         "0.5,0.5,0.5,0.5,0.5,0.5,0.5,0.5,0.5,0.5,0.5,0.5"},
        {"crop factors", "indust", &MonthlyValuePanel::openCropFactors, 2, 24, "1", nullptr, "1,1,1,1,1,1,1,1,1,1,1,1"},
        {"supply to", "reservoir", &MonthlyValuePanel::openSupplyTo, 5, 25, "2", "100.5",
         "100.5,2,2,2,2,2,2,2,2,2,2,2,2"},
        {"supply from", "reservoir", &MonthlyValuePanel::openSupplyFrom, 6, 26, "0.5", "50",
         "50.000,0.50,0.50,0.50,0.50,0.50,0.50,0.50,0.50,0.50,0.50,0.50,0.50"},
        // An external node's months are the line's first twelve fields; the rest stays.
        {"external", "external", &MonthlyValuePanel::openSupplyFrom, 7, 26, "0.7", nullptr,
         "0.7,0.7,0.7,0.7,0.7,0.7,0.7,0.7,0.7,0.7,0.7,0.7,0.50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages_.texts.clear();
        openStore(c.keyword, c.keyword == "indust" ? "6" : "105");
        (panel()->*c.opener)(*caller_);
        EXPECT_EQ(panel()->currentUse, c.use);
        EXPECT_TRUE(panel()->isVisible());
        EXPECT_FALSE(caller_->isVisible());
        EXPECT_EQ(panel()->baseEdit->isVisible(), c.use == 5 || c.use == 6);
        setMonths(c.months);
        if (c.base) type(panel()->baseEdit, c.base);
        click(panel()->applyButton);
        EXPECT_EQ(lines("st_test.txt")[c.line], c.written);
        EXPECT_FALSE(panel()->isVisible());
        EXPECT_TRUE(caller_->isVisible());
        EXPECT_GE(nodeEditor->width(), caller_->width() + nodeEditor->metrics.WidthMargin);
        EXPECT_GE(nodeEditor->width(), nodeEditor->pageToolBar->sizeHint().width() + nodeEditor->metrics.WidthMargin);
        EXPECT_TRUE(messages_.texts.empty()) << messages_.texts.front();
    }
}

TEST_F(FrontendSharedPanels, MonthlyPanelReadsItsLinesAndKeepsThemByteForByte) {
    // Opened and applied unchanged, every use leaves the file as it was.
    for (auto opener : {&MonthlyValuePanel::openPanFactors, &MonthlyValuePanel::openFillLevels,
                        &MonthlyValuePanel::openSupplyTo, &MonthlyValuePanel::openSupplyFrom}) {
        openStore();
        const std::string before = bytes("st_test.txt");
        (panel()->*opener)(*caller_);
        click(panel()->applyButton);
        EXPECT_EQ(bytes("st_test.txt"), before) << panel()->currentUse;
    }
    EXPECT_TRUE(messages_.texts.empty());

    // Fill levels: one field sets every month to 1; 2 to 11 fields show 1 for each month
    // they lack, never the texts of an earlier opening.
    openStore("reservoir", "105", {{28, "0.4"}});
    setMonths("0.9");
    panel()->openFillLevels(*caller_);
    EXPECT_EQ(panel()->monthEdits[0]->text(), "1");
    EXPECT_EQ(panel()->monthEdits[11]->text(), "1");
    type(panel()->monthEdits[1], "0.25");
    click(panel()->applyButton);
    EXPECT_EQ(lines("st_test.txt")[28], "1,0.25,1,1,1,1,1,1,1,1,1,1");
    openStore("reservoir", "105", {{28, "0.4,0.5"}});
    setMonths("0.9");
    panel()->openFillLevels(*caller_);
    EXPECT_EQ(panel()->monthEdits[0]->text(), "0.4");
    EXPECT_EQ(panel()->monthEdits[2]->text(), "1");
    // Supply to: a base alone, shown through the supply factor.
    setFactor(kSupplyFlow, "1000");
    nodeEditor->RefreshUnitFactors();
    openStore("reservoir", "105", {{25, "0.005"}});
    panel()->openSupplyTo(*caller_);
    EXPECT_EQ(panel()->baseEdit->text(), "5.000");
    EXPECT_EQ(panel()->monthEdits[3]->text(), "1");
    type(panel()->baseEdit, "5");
    click(panel()->applyButton);
    EXPECT_EQ(lines("st_test.txt")[25], "0.005");
    openStore("reservoir", "105", {{25, "0.005"}});
    panel()->openSupplyTo(*caller_);
    type(panel()->monthEdits[3], "0.5");
    click(panel()->applyButton);
    EXPECT_EQ(lines("st_test.txt")[25], "0.005,1,1,1,0.5,1,1,1,1,1,1,1,1");
    // Supply from: a short line shows 1 for the months it lacks, keeping its end mark when
    // written; fewer than two fields give 100.
    openStore("reservoir", "105", {{26, " 20,0.5,0.6: "}});
    panel()->openSupplyFrom(*caller_);
    EXPECT_EQ(panel()->baseEdit->text(), "20000.000");
    EXPECT_EQ(panel()->monthEdits[1]->text(), "0.6");
    EXPECT_EQ(panel()->monthEdits[2]->text(), "1");
    type(panel()->monthEdits[2], "0.75");
    click(panel()->applyButton);
    EXPECT_EQ(lines("st_test.txt")[26], " 20,0.5,0.6,0.75,1,1,1,1,1,1,1,1,1: ");
    openStore("reservoir", "105", {{26, ""}});
    panel()->openSupplyFrom(*caller_);
    EXPECT_EQ(panel()->baseEdit->text(), "100000.000");  // a base of 100 stored, shown x 1000
    EXPECT_EQ(panel()->monthEdits[5]->text(), "1");
    // "All" copies into every month; text that is no number is refused under "All" and
    // copied nowhere.
    type(panel()->allMonthsEdit, "0.35");
    panel()->copyAllToMonths();
    EXPECT_EQ(panel()->monthEdits[7]->text(), "0.35");
    for (const char* bad : {"0,5", "abc", ""}) {
        messages_.texts.clear();
        type(panel()->allMonthsEdit, bad);
        panel()->copyAllToMonths();
        EXPECT_EQ(messages_.texts,
                  std::vector<std::string>{std::string("\"All\" must be a number, not '") + bad + "' - nothing was copied"});
        for (QLineEdit* month : panel()->monthEdits) EXPECT_EQ(month->text(), "0.35") << bad;
    }
}

TEST_F(FrontendSharedPanels, MonthlyPanelRefusesAnEmptyMonthAndCloseWritesNothing) {
    openStore();
    const std::string before = bytes("st_test.txt");
    panel()->openPanFactors(*caller_);
    type(panel()->monthEdits[0], " ");
    click(panel()->applyButton);
    ASSERT_EQ(messages_.texts.size(), 1u);
    EXPECT_NE(messages_.texts[0].find("nothing was changed"), std::string::npos);
    EXPECT_EQ(bytes("st_test.txt"), before);
    EXPECT_TRUE(panel()->isVisible());
    // "X" after edits writes nothing.
    type(panel()->monthEdits[0], "abc");
    click(panel()->closeButton);
    EXPECT_EQ(bytes("st_test.txt"), before);
    EXPECT_TRUE(caller_->isVisible());
    EXPECT_EQ(panel()->monthEdits[0]->text(), "abc");
    // Months that hold no number: one message naming each of them, and nothing written.
    panel()->openPanFactors(*caller_);
    messages_.texts.clear();
    setMonths("x");
    for (std::size_t m : {0u, 4u}) type(panel()->monthEdits[m], " 0.5 ");
    click(panel()->applyButton);
    EXPECT_EQ(messages_.texts, std::vector<std::string>{"\"Feb\" must be a number, not 'x' - nothing was changed"});
    EXPECT_EQ(bytes("st_test.txt"), before);
    EXPECT_TRUE(panel()->isVisible());
    EXPECT_EQ(panel()->monthEdits[1]->text(), "x");
    messages_.texts.clear();
    for (const char* bad : {"-", ".", "1.2.3", "4-", "abc"}) {
        setMonths("0.5");
        type(panel()->monthEdits[6], bad);
        click(panel()->applyButton);
        EXPECT_EQ(messages_.texts,
                  std::vector<std::string>{std::string("\"Jul\" must be a number, not '") + bad + "' - nothing was changed"})
            << bad;
        EXPECT_EQ(bytes("st_test.txt"), before) << bad;
        messages_.texts.clear();
    }
    click(panel()->closeButton);
    // Fill levels are fractions: one above 1 is refused; 1 itself is taken.
    panel()->openFillLevels(*caller_);
    setMonths("0.5");
    type(panel()->monthEdits[2], "1.5");
    type(panel()->monthEdits[9], "2");
    click(panel()->applyButton);
    EXPECT_EQ(messages_.texts, std::vector<std::string>{
                                   "\"Mar\" (1.5) is beyond the largest a project can hold (1) - nothing was changed"});
    EXPECT_EQ(bytes("st_test.txt"), before);
    // A number field's text: blanks around it and an exponent are numbers too.
    type(panel()->monthEdits[2], "1");
    type(panel()->monthEdits[9], "1.00");
    type(panel()->monthEdits[11], " 2.5e-1 ");
    click(panel()->applyButton);
    EXPECT_EQ(lines("st_test.txt")[28], "0.5,0.5,1,0.5,0.5,0.5,0.5,0.5,0.5,1,0.5,0.25");
    EXPECT_EQ(messages_.texts.size(), 1u);
    // A node file without the line: the opener says so and shows nothing.
    std::vector<std::string> shortNode = storeNode("reservoir", "105");
    shortNode.resize(26);
    writeLines(project_ / "st_short.txt", shortNode);
    open("st_short.txt", 5);
    nodeEditor->openPanel(*caller_);
    messages_.texts.clear();
    panel()->openFillLevels(*caller_);
    EXPECT_EQ(messages_.texts.size(), 1u);
    EXPECT_FALSE(panel()->isVisible());
}

// ---------------------------------------------------------------------------------------
// Distribution kinds and the view

TEST_F(FrontendSharedPanels, DistributionKindTableAndLines) {
    struct Case {
        int kind;
        int count;
        bool percentage;
        int set;
        std::size_t line;
    };
    for (const Case& c : std::vector<Case>{{0, 12, true, 1, 0}, {1, 12, true, 3, 12}, {2, 24, true, 1, 20},
                                           {3, 12, false, 4, 33}, {4, 12, false, 10, 49}, {5, 24, true, 10, 59},
                                           {6, 12, false, 10, 69}}) {
        const DistributionKind* k = distributionKind(c.kind);
        ASSERT_NE(k, nullptr);
        EXPECT_EQ(k->count, c.count);
        EXPECT_EQ(k->percentage, c.percentage);
        EXPECT_EQ(distributionLine(c.kind, c.set), c.line);
        EXPECT_EQ(distributionPeriodNames(c.kind).size(), static_cast<std::size_t>(c.count));
    }
    EXPECT_EQ(distributionKind(7), nullptr);
    EXPECT_EQ(distributionKind(-1), nullptr);
    EXPECT_EQ(distributionPeriodNames(2)[11], "11 - 12 AM");
    EXPECT_EQ(distributionPeriodNames(0)[6], "Jly");
    // Reading: short lines give 0, long lines are cut, an empty field is 0 with the message.
    std::vector<float> v = readDistributionValues("0.1,,0.2", 12);
    EXPECT_FLOAT_EQ(v[0], 0.1f);
    EXPECT_FLOAT_EQ(v[1], 0.0f);
    EXPECT_FLOAT_EQ(v[2], 0.2f);
    EXPECT_FLOAT_EQ(v[11], 0.0f);
    EXPECT_EQ(messages_.texts, std::vector<std::string>{"Null found in list"});
    EXPECT_EQ(readDistributionValues("5;5;5;5;5;5;5;5;5;5;5;5;7;7", 12), std::vector<float>(12, 5.0f));
    EXPECT_EQ(writeDistributionLine(4, std::vector<float>(12, 1.0f)),
              "1.000,1.000,1.000,1.000,1.000,1.000,1.000,1.000,1.000,1.000,1.000,1.000:");
    EXPECT_EQ(writeDistributionLine(2, std::vector<float>(24, 0.0417f)).size(), 24u * 7u);
    // Set numbers: whole numbers 0 to 10 only.
    messages_.texts.clear();
    for (const char* good : {"0", "3", "10", " 7 "}) EXPECT_TRUE(checkSetNumber(good).has_value()) << good;
    for (const char* bad : {"11", "12.0", "-1", "", "2.5", "abc", "99999999999"})
        EXPECT_FALSE(checkSetNumber(bad).has_value()) << bad;
    EXPECT_EQ(messages_.texts.size(), 7u);
    EXPECT_EQ(messages_.texts[0], "Non-numeric or Out of Range entered - Possible Error!!");
    // The project templates hold all seventy sets in the written form.
    for (const auto* folder : {"example", "new"}) {
        hm::TextLines t;
        ASSERT_TRUE(t.load(std::filesystem::path(HM_EXAMPLES) / "data" / folder / "usedistribution.txt"));
        ASSERT_EQ(t.size(), 70u) << folder;
        for (int kind = 0; kind < kDistributionKindCount; ++kind)
            for (int set = 1; set <= 10; ++set) {
                const std::string& line = t.at(distributionLine(kind, set));
                EXPECT_EQ(writeDistributionLine(kind, readDistributionValues(line, distributionKind(kind)->count)), line)
                    << folder << " kind " << kind << " set " << set;
            }
    }
}

TEST_F(FrontendSharedPanels, ViewChartsTheRowOfKindAndSet) {
    setUseLine(2, "0.01,0.02,0.03,0.04,0.05,0.06,0.07,0.08,0.09,0.10,0.11,0.12,0.5,0.5:");
    setUseLine(12, "0.5;0.6;0.7;0.8;0.9;1.0;1.1;1.2;1.3;1.4;1.5;1.6");
    setUseLine(3, "0.1,0.2,0.3,,0.4:");
    openStore();
    view()->open(callerOf(0), "3");
    EXPECT_TRUE(view()->isVisible());
    EXPECT_FALSE(caller_->isVisible());
    EXPECT_FLOAT_EQ(view()->shownValues()[0], 0.01f);
    EXPECT_FLOAT_EQ(view()->shownValues()[11], 0.12f);
    EXPECT_EQ(view()->monthChart->bars(0).size(), 12u);
    EXPECT_EQ(setEditor()->setNumberEdit->text(), "3");
    view()->open(callerOf(1), "3");
    EXPECT_FLOAT_EQ(view()->shownValues()[0], 0.5f);
    EXPECT_EQ(setEditor()->kindEdit->text(), "1");
    type(view()->setNumberEdit, "0");
    EXPECT_FLOAT_EQ(view()->shownValues()[5], 1.0f);
    view()->open(callerOf(0), "0");
    EXPECT_FLOAT_EQ(view()->shownValues()[1], 0.0767f);
    EXPECT_TRUE(messages_.texts.empty());
    // Out of range: the message, and set 0 of the kind.
    for (const char* bad : {"11", "12.0", "-2"}) {
        messages_.texts.clear();
        view()->open(callerOf(1), "4");
        type(view()->setNumberEdit, bad);
        EXPECT_EQ(view()->setNumberEdit->text(), "0") << bad;
        EXPECT_FLOAT_EQ(view()->shownValues()[0], 1.0f) << bad;
        EXPECT_EQ(messages_.texts, std::vector<std::string>{"Non-numeric or Out of Range entered - Possible Error!!"});
    }
    // Typed key by key, text that is no set number stays as typed with no message, and the
    // view keeps the set it shows.
    for (const char* typed : {"9.5", "-0.25", "1e-3"}) {
        messages_.texts.clear();
        view()->open(callerOf(1), "4");
        view()->setNumberEdit->clear();
        QTest::keyClicks(view()->setNumberEdit, typed);
        EXPECT_EQ(view()->setNumberEdit->text().toStdString(), typed);
        EXPECT_TRUE(messages_.texts.empty()) << typed << ": " << messages_.texts.front();
    }
    // An empty field is 0 with "Null found in list"; the missing months are 0.
    messages_.texts.clear();
    type(view()->setNumberEdit, "4");
    view()->open(callerOf(0), "4");
    EXPECT_FLOAT_EQ(view()->shownValues()[3], 0.0f);
    EXPECT_FLOAT_EQ(view()->shownValues()[4], 0.4f);
    EXPECT_FLOAT_EQ(view()->shownValues()[5], 0.0f);
    EXPECT_EQ(messages_.texts, std::vector<std::string>{"Null found in list"});
    // "X" returns to the page it came from.
    click(view()->closeButton);
    EXPECT_FALSE(view()->isVisible());
    EXPECT_TRUE(caller_->isVisible());
    // A missing file: the message; the town page's caller is shown again.
    std::filesystem::remove(project_ / "usedistribution.txt");
    messages_.texts.clear();
    DistributionCaller town = callerOf(1, kReturnTown);
    town.closeWhenFileMissing = true;
    view()->open(town, "2");
    EXPECT_EQ(messages_.texts, std::vector<std::string>{"usedistribution.txt cant be found - Constant proportion substituted"});
    EXPECT_FALSE(view()->isVisible());
    EXPECT_TRUE(caller_->isVisible());
}

TEST_F(FrontendSharedPanels, AcceptHandsTheSetBackByTypeCode) {
    EXPECT_EQ(storeInternalUseLine("0.25,2,0,1,800", "0.50", 3, true), "0.50,3,1,1,800");
    EXPECT_EQ(storeInternalUseLine("0.25;2:", "0.25", 4, false), "0.25,4,0");

    struct Case {
        std::string keyword;
        std::string type;
        std::size_t line;     // the line Accept writes, 0 none
        std::string written;
    };
    for (const Case& c : std::vector<Case>{{"town", "1", 0, ""},
                                           {"indust", "6", 21, "3"},
                                           {"reservoir", "105", 31, "0.25,3,0,1,800"},
                                           {"textdemand", "5", 0, ""}}) {
        SCOPED_TRACE(c.type);
        openStore(c.keyword, c.type);
        const std::string before = bytes("st_test.txt");
        std::string accepted;
        DistributionCaller caller = callerOf(0);
        caller.accepted = [&accepted](const std::string& set) { accepted = set; };
        view()->open(caller, "3");
        click(view()->acceptButton);
        if (c.type == "5") {
            EXPECT_TRUE(view()->isVisible());
            EXPECT_TRUE(accepted.empty());
            EXPECT_EQ(bytes("st_test.txt"), before);
            continue;
        }
        EXPECT_EQ(accepted, "3");
        EXPECT_FALSE(view()->isVisible());
        EXPECT_TRUE(caller_->isVisible());
        if (c.line == 0) {
            EXPECT_EQ(bytes("st_test.txt"), before);
        } else {
            EXPECT_EQ(lines("st_test.txt")[c.line], c.written);
        }
    }
    // A caller's own writer, as the demand page's store tab gives it.
    openStore();
    DistributionCaller caller = callerOf(0);
    caller.writeLines = [](ApplyDraft& d, int set) {
        d.set(31, storeInternalUseLine(d.get(31), "0.50", set, true));
    };
    view()->open(caller, "3");
    click(view()->acceptButton);
    EXPECT_EQ(lines("st_test.txt")[31], "0.50,3,1,1,800");
}

// ---------------------------------------------------------------------------------------
// Distribution set editor

TEST_F(FrontendSharedPanels, SetEditorShowsEachKind) {
    setUseLine(0, "0.0833,0.0833,0.0833,0.0833,0.0833,0.0833,0.0833,0.0833,0.0833,0.0833,0.0833,0.0833:");
    setUseLine(31, "1.1,0.9:");
    openStore();
    struct Case {
        int kind;
        int set;
        int rows;
        const char* firstCell;
        const char* sum;      // Einputsum, or nullptr when hidden
        bool green;
        const char* title;
    };
    for (const Case& c : std::vector<Case>{
             {0, 1, 12, "8.33", "99.96", true, "Monthly water usage distribution"},
             {1, 2, 12, "100.00", "1200.00", false, "Daily water usage demand"},
             {2, 1, 24, "4.17", "100.08", false, "Hourly electrical distribution"},
             {3, 2, 12, "1.100", nullptr, false, "Monthly electrical distribution"},
             {4, 1, 12, "1.000", "1.00", false, "Water sale price variation"},
             {5, 3, 24, "4.17", "100.08", false, "Setting hourly cooling demands"},
             {6, 3, 12, "1.000", nullptr, false, "Monthly multiplying factors"}}) {
        SCOPED_TRACE(c.kind);
        setEditor()->energyUseVariant = 2;
        setEditor()->setReturn(kReturnDemand, caller_);
        setEditor()->openSet(c.kind, c.set);
        ASSERT_TRUE(setEditor()->isVisible());
        EXPECT_EQ(setEditor()->valueTable->rowCount(), c.rows);
        EXPECT_EQ(setEditor()->valueTable->cellText(1, 0), c.firstCell);
        EXPECT_EQ(setEditor()->kindTitleLabel->text().toStdString(), c.title);
        EXPECT_EQ(setEditor()->sumEdit->isVisibleTo(setEditor()), c.sum != nullptr);
        if (c.sum) {
            EXPECT_EQ(setEditor()->sumEdit->text().toStdString(), c.sum);
        }
        EXPECT_EQ(setEditor()->sumInRange(), c.green);
        EXPECT_EQ(setEditor()->valueChart->bars(0).size(), static_cast<std::size_t>(c.rows));
        click(setEditor()->closeButton);
        EXPECT_TRUE(caller_->isVisible());
    }
    // A typed cell moves the sum at once: a month of a usage distribution, and a factor of the
    // sale price table (whose box shows the months' mean).
    setEditor()->openSet(0, 1);
    setEditor()->valueTable->setCellText(1, 0, "8.37");
    EXPECT_EQ(setEditor()->sumEdit->text().toStdString(), "100.00");
    setEditor()->openSet(4, 1);
    setEditor()->valueTable->setCellText(1, 1, "2.000");
    EXPECT_EQ(setEditor()->sumEdit->text().toStdString(), "1.08");
    click(setEditor()->closeButton);
    // Rows past a short line's end show 0.
    setEditor()->openSet(3, 2);
    EXPECT_EQ(setEditor()->valueTable->cellText(1, 2), "0.000");
    EXPECT_EQ(setEditor()->valueTable->cellText(0, 6), "Jly");
    EXPECT_TRUE(messages_.texts.empty());
    // Set 0, and numbers that do not name a set, do not open.
    click(setEditor()->closeButton);
    setEditor()->openSet(0, 0);
    EXPECT_EQ(messages_.texts.back(), "Option 0 is always constant \n It cannot be modified");
    setEditor()->openSet(4, 11);
    setEditor()->openSet(7, 1);
    EXPECT_EQ(messages_.texts.size(), 3u);
    EXPECT_FALSE(setEditor()->isVisible());
}

TEST_F(FrontendSharedPanels, SetEditorApplyChangesExactlyOneLine) {
    openStore();
    const std::vector<std::string> before = useFile();
    view()->open(callerOf(0), "2");
    click(view()->modifyButton);
    ASSERT_TRUE(setEditor()->isVisible());
    EXPECT_EQ(setEditor()->kindEdit->text(), "0");
    EXPECT_EQ(setEditor()->setNumberEdit->text(), "2");
    setEditor()->valueTable->setCellText(1, 0, "10");
    click(setEditor()->applyButton);
    std::vector<std::string> after = useFile();
    ASSERT_EQ(after.size(), 70u);
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (i != 1) {
            EXPECT_EQ(after[i], before[i]) << i;
        }
    }
    EXPECT_EQ(after[1].substr(0, 11), "0.1,0.0767,");  // the value typed, as typed
    EXPECT_EQ(after[1].back(), ':');
    EXPECT_FALSE(setEditor()->isVisible());
    EXPECT_TRUE(caller_->isVisible());  // the demand page the view came from

    // A file without the set's line: Apply is refused and the file stays as it was.
    setEditor()->setReturn(kReturnNone, nullptr);
    setEditor()->openSet(6, 10);
    ASSERT_TRUE(setEditor()->isVisible());
    std::vector<std::string> shortFile = useFile();
    shortFile.resize(50);
    writeLines(project_ / "usedistribution.txt", shortFile);
    messages_.texts.clear();
    // The list the editor read at opening still has the line; a fresh opening does not.
    click(setEditor()->closeButton);
    EXPECT_GE(nodeEditor->width(), nodeEditor->metrics.HomeWidth + nodeEditor->metrics.WidthMargin);
        EXPECT_GE(nodeEditor->width(), nodeEditor->pageToolBar->sizeHint().width() + nodeEditor->metrics.WidthMargin);
    setEditor()->openSet(6, 10);
    EXPECT_FALSE(setEditor()->isVisible());
    ASSERT_EQ(messages_.texts.size(), 1u);
    setEditor()->kindEdit->setText("6");
    setEditor()->setNumberEdit->setText("10");
    const std::string fileBefore = bytes("usedistribution.txt");
    click(setEditor()->applyButton);
    EXPECT_TRUE(bytes("usedistribution.txt") == fileBefore);
    EXPECT_EQ(messages_.texts.size(), 2u);
}

// A value typed into the set editor is written whole in the stored unit, whatever decimals
// the kind shows; a value the file holds is shown read in double at the kind's decimals; a
// text that is no number is refused under its period's name with nothing written.
TEST_F(FrontendSharedPanels, SetEditorWritesEachTypedValueWhole) {
    setUseLine(0, "0.123456789,0.0833,0.0833,0.0833,0.0833,0.0833,0.0833,0.0833,0.0833,0.0833,0.0833,0.0833:");
    openStore();
    struct Case {
        int kind;  // 0 a percentage kind, 3 a factor kind
        int set;
        const char* typed;
        const char* written;  // the first value of the set's line
    };
    for (const Case& c : {Case{0, 1, "12.3456789", "0.123456789"}, Case{0, 1, "7.25", "0.0725"},
                          Case{3, 2, "1.23456789", "1.23456789"}}) {
        SCOPED_TRACE(c.typed);
        setEditor()->kindEdit->setText(QString::number(c.kind));
        setEditor()->setNumberEdit->setText(QString::number(c.set));
        setEditor()->setReturn(kReturnDemand, caller_);
        setEditor()->openSet(c.kind, c.set);
        ASSERT_TRUE(setEditor()->isVisible());
        if (c.kind == 0) {
            EXPECT_EQ(setEditor()->valueTable->cellText(1, 0), "12.35");
        }
        const std::size_t row = distributionLine(c.kind, c.set);
        const std::vector<std::string> before = useFile();
        setEditor()->valueTable->setCellText(1, 0, c.typed);
        messages_.texts.clear();
        click(setEditor()->applyButton);
        EXPECT_TRUE(messages_.texts.empty()) << messages_.texts.front();
        const std::vector<std::string> after = useFile();
        EXPECT_EQ(after[row].substr(0, after[row].find(',')), c.written);
        for (std::size_t i = 0; i < after.size(); ++i)
            if (i != row) {
                EXPECT_EQ(after[i], before[i]) << i;
            }
    }
    setEditor()->openSet(0, 1);
    setEditor()->valueTable->setCellText(1, 1, "8,5");
    const std::string stored = bytes("usedistribution.txt");
    messages_.texts.clear();
    click(setEditor()->applyButton);
    ASSERT_EQ(messages_.texts.size(), 1u);
    EXPECT_EQ(messages_.texts[0], "\"Feb\" must be a number, not '8,5' - nothing was changed");
    EXPECT_EQ(bytes("usedistribution.txt"), stored);
    // A value below 0 is refused by its period's name.
    setEditor()->valueTable->setCellText(1, 1, "-1");
    messages_.texts.clear();
    click(setEditor()->applyButton);
    EXPECT_EQ(messages_.texts, std::vector<std::string>{"\"Feb\" cannot be below 0 (-1) - nothing was changed"});
    EXPECT_EQ(bytes("usedistribution.txt"), stored);

    // A line short of the kind's values is widened before a value is written: the values it
    // holds keep their text, each period it lacked gets 0.
    setUseLine(31, "1.1,0.9:");
    setEditor()->openSet(3, 2);
    setEditor()->valueTable->setCellText(1, 4, "2.5");
    messages_.texts.clear();
    click(setEditor()->applyButton);
    EXPECT_TRUE(messages_.texts.empty()) << (messages_.texts.empty() ? std::string() : messages_.texts.front());
    EXPECT_EQ(useFile()[31], "1.1,0.9,0.000,0.000,2.5,0.000,0.000,0.000,0.000,0.000,0.000,0.000:");
}

// A message box as a modal one acts on the window under it: it takes the focus (a cell
// editor that loses it closes) and runs events until it is answered. A message shown while a
// key is being handled by a cell editor would delete that editor under its own key press.
class ModalLikeSink : public hm::MessageSink {
public:
    hm::MessageAnswer show(std::string_view text, hm::MessageButtons) override {
        texts.emplace_back(text);
        QWidget box;
        box.resize(120, 40);
        box.show();
        box.activateWindow();
        box.setFocus();
        QEventLoop loop;
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
        return hm::MessageAnswer::Ok;
    }
    std::vector<std::string> texts;
};

TEST_F(FrontendSharedPanels, SetEditorGridTypesALetterIntoAClosedOrAnOpenCellWithABeep) {
    setUseLine(0, "0.0833,0.0833,0.0833,0.0833,0.0833,0.0833,0.0833,0.0833,0.0833,0.0833,0.0833,0.0833:");
    openStore();
    setEditor()->kindEdit->setText("0");
    setEditor()->setNumberEdit->setText("1");
    setEditor()->setReturn(kReturnDemand, caller_);
    setEditor()->openSet(0, 1);
    ASSERT_TRUE(setEditor()->isVisible());
    hm::StringGrid* grid = setEditor()->valueTable;
    QAbstractItemModel* model = grid->model();
    auto cellEditor = [grid]() -> QLineEdit* {
        for (QLineEdit* e : grid->findChildren<QLineEdit*>())
            if (!e->isHidden()) return e;
        return nullptr;
    };
    ModalLikeSink modal;
    hm::ScopedMessageSink scoped(modal);
    QSignalSpy refused(&nodeEditor->keyCheck(), &NumericKeyCheck::refused);

    // A closed cell: the key opens its editor; the letter beeps and is typed.
    grid->setCurrentIndex(model->index(3, 1));
    QTest::keyClick(grid, Qt::Key_K);
    QPointer<QLineEdit> open = cellEditor();
    ASSERT_TRUE(open);
    EXPECT_EQ(open->text(), "k");
    EXPECT_EQ(open->toolTip(), "Non-numeric input!!");
    EXPECT_EQ(refused.count(), 1);
    // In the open cell a second point beeps and is typed too; the cell shows what was typed.
    open->clear();
    QTest::keyClicks(open, "5.5.");
    ASSERT_TRUE(open);
    EXPECT_EQ(open->text(), "5.5.");
    EXPECT_EQ(open->toolTip(), "Too many decimal points!!");
    EXPECT_EQ(refused.count(), 2);
    QTest::keyClick(open, Qt::Key_Backspace);
    QTest::keyClick(open, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(grid->cell(1, 3), "5.5");
    EXPECT_TRUE(modal.texts.empty()) << modal.texts.front();

    // A letter as the first key of the last cell, then Esc: the cell stays as it was.
    grid->setCurrentIndex(model->index(11, 1));
    QTest::keyClick(grid, Qt::Key_X, Qt::ShiftModifier);
    ASSERT_TRUE(cellEditor());
    QTest::keyClick(cellEditor(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(grid->cell(1, 11), "8.33");
    for (int row = 0; row < 12; ++row) EXPECT_FALSE(grid->cell(0, row).isEmpty()) << row;

    // The file gets the typed value in the set's line and nothing else changes.
    std::vector<std::string> want = useFile();
    want[0] = "0.0833,0.0833,0.0833,0.055,0.0833,0.0833,0.0833,0.0833,0.0833,0.0833,0.0833,0.0833:";
    click(setEditor()->applyButton);
    EXPECT_TRUE(modal.texts.empty()) << modal.texts.front();
    EXPECT_EQ(useFile(), want);
    EXPECT_FALSE(setEditor()->isVisible());
}

TEST_F(FrontendSharedPanels, SetEditorGridTakesTypedValuesAndApplyWritesThem) {
    setUseLine(0, "0.0833,0.0833,0.0833,0.0833,0.0833,0.0833,0.0833,0.0833,0.0833,0.0833,0.0833,0.0833:");
    openStore();
    setEditor()->kindEdit->setText("0");
    setEditor()->setNumberEdit->setText("1");
    setEditor()->setReturn(kReturnDemand, caller_);
    setEditor()->openSet(0, 1);
    ASSERT_TRUE(setEditor()->isVisible());
    hm::StringGrid* grid = setEditor()->valueTable;
    QAbstractItemModel* model = grid->model();
    auto cellEditor = [grid]() -> QLineEdit* {  // the open one: closed editors are hidden
        for (QLineEdit* e : grid->findChildren<QLineEdit*>())
            if (!e->isHidden()) return e;
        return nullptr;
    };
    auto commit = [&](const char* text) {
        QLineEdit* e = cellEditor();
        ASSERT_TRUE(e);
        e->selectAll();
        QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Return);
        QCoreApplication::processEvents();  // the view commits and closes the editor queued
    };
    // Typing starts an edit whose first key is the typed one.
    EXPECT_EQ(grid->currentIndex(), model->index(0, 1));
    QTest::keyClick(grid, Qt::Key_1);
    QLineEdit* first = cellEditor();
    ASSERT_TRUE(first);
    QTest::keyClicks(first, "0");
    QTest::keyClick(first, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(grid->cell(1, 0), "10");
    // A double-click and F2 open the cell as it stands.
    const QModelIndex second = model->index(1, 1);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(second).center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(second).center());
    commit("7.5");
    EXPECT_EQ(grid->cell(1, 1), "7.5");
    grid->setCurrentIndex(model->index(2, 1));
    QTest::keyClick(grid, Qt::Key_F2);
    commit("12");
    EXPECT_EQ(grid->cell(1, 2), "12");
    EXPECT_TRUE(messages_.texts.empty()) << messages_.texts.front();
    // A letter opens the cell and is typed, with a beep, as in the page's number edits; Esc
    // drops the edit.
    grid->setCurrentIndex(model->index(3, 1));
    QTest::keyClick(grid, Qt::Key_X);
    EXPECT_TRUE(messages_.texts.empty()) << messages_.texts.front();
    QLineEdit* bad = cellEditor();
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->text(), "x");
    QTest::keyClick(bad, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(grid->cell(1, 3), "8.33");
    // The period names stay as they are.
    EXPECT_FALSE(model->flags(model->index(0, 0)).testFlag(Qt::ItemIsEditable));
    EXPECT_TRUE(model->flags(model->index(0, 1)).testFlag(Qt::ItemIsEditable));

    click(setEditor()->applyButton);
    EXPECT_EQ(useFile()[0], "0.1,0.075,0.12,0.0833,0.0833,0.0833,0.0833,0.0833,0.0833,0.0833,0.0833,0.0833:");
    EXPECT_FALSE(setEditor()->isVisible());
    EXPECT_TRUE(caller_->isVisible());
}

// ---------------------------------------------------------------------------------------
// The cost page's set buttons

TEST_F(FrontendSharedPanels, CostPageOpenersTakeTheirSetAndKind) {
    openStore();
    CostPage* cost = nodeEditor->costPage;
    click(nodeEditor->toolButton("TBcost"));
    ASSERT_TRUE(cost->isVisible());
    type(cost->heatingWinterSetEdit, "4");
    cost->openHeatingWinterSet();
    EXPECT_TRUE(setEditor()->isVisible());
    EXPECT_TRUE(cost->isVisible());  // the editor lies over the cost page
    EXPECT_EQ(setEditor()->energyUseVariant, 1);
    EXPECT_EQ(setEditor()->kindEdit->text(), "5");
    EXPECT_EQ(setEditor()->setNumberEdit->text(), "4");
    EXPECT_EQ(setEditor()->returnTo, kReturnCost);
    EXPECT_EQ(setEditor()->kindTitleLabel->text(), "Setting hourly heating demands");
    EXPECT_EQ(setEditor()->valueTable->rowCount(), 24);
    click(setEditor()->closeButton);
    EXPECT_EQ(nodeEditor->height(), cost->height() + nodeEditor->metrics.HeightMargin);

    // The electricity buttons take the day group last pressed into.
    type(cost->shoulderSet1Edit, "2");
    type(cost->shoulderSet2Edit, "3");
    QTest::mouseClick(cost->summerSet2Edit, Qt::LeftButton);
    cost->openElectricityShoulderSet();
    EXPECT_EQ(setEditor()->setNumberEdit->text(), "3");
    QTest::mouseClick(cost->monthlySet1Edit, Qt::LeftButton);
    cost->openElectricityShoulderSet();
    EXPECT_EQ(setEditor()->setNumberEdit->text(), "2");
    EXPECT_TRUE(messages_.texts.empty());

    // Set 0: the row's message; out of range: refused; bounds while typing.
    type(cost->salePriceSetEdit, "0");
    cost->openSalePriceSet();
    type(cost->infrastructureDailySetEdit, "0");
    cost->openInfrastructureDailySet();
    EXPECT_EQ(messages_.texts, (std::vector<std::string>{
                                   "Option 0 is always constant \n It cannot be modified",
                                   "Option 0 is always a constant distribution \n It cannot be modified"}));
    // A set beyond 0-10 stays as typed (the apply refuses it by its caption).
    type(cost->salePriceSetEdit, "12");
    EXPECT_EQ(cost->salePriceSetEdit->text(), "12");
    type(cost->salePriceSetEdit, "1x");
    setEditor()->hide();
    cost->openSalePriceSet();
    EXPECT_EQ(messages_.texts.back(), "Non-numeric or Out of Range entered - Possible Error!!");
    EXPECT_FALSE(setEditor()->isVisible());
    for (QLineEdit* set : {cost->coolingDailySetEdit, cost->coolingMonthlySetEdit})
        for (const char* typed : {"12", "-1"}) {
            type(set, typed);
            EXPECT_EQ(set->text().toStdString(), typed);
        }
    // Opening a node takes the first day group again.
    cost->electricityDistributions.fill(1);
    open("st_test.txt", 5);
    EXPECT_EQ(cost->electricityDistributions, (std::array<int, 4>{0, 0, 0, 0}));
}

}  // namespace
}  // namespace hmtest
