// The output window's parts built one at a time over a shared output state: what one part
// shows follows what the others put into the state and the signals they send, with no other
// part present.

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTest>

#include <cmath>
#include <limits>
#include <memory>

#include "frontend/core/project.h"
#include "frontend/gui/output/output_menus.h"
#include "frontend/gui/output/output_state.h"
#include "frontend/gui/output/result_statistics.h"
#include "frontend/gui/output/result_summaries.h"
#include "platform/qt/chart.h"
#include "platform/qt/string_grid.h"
#include "tests/frontend/frontend_fixture.h"

namespace hmtest {
namespace {

// A monthly table: date, an empty column 1, then two value columns.
hm::fe::ResultTable monthlyTable(const std::vector<std::pair<float, float>>& rows) {
    hm::fe::ResultTable t;
    t.columnCount = 3;
    t.names = {"month", "", "1_a", "2_b"};
    t.unitNames = {"", "", "ML", "ML"};
    t.factorTexts = {"", "", "1", "1"};
    t.factors = {1.0, 1.0, 1.0, 1.0};
    t.means.assign(4, std::nullopt);
    t.meanDecimals.assign(4, 2);
    const float none = std::numeric_limits<float>::quiet_NaN();
    for (std::size_t r = 0; r < rows.size(); ++r) {
        t.dates.push_back(std::to_string(r + 1) + "-1990");
        for (float v : {none, none, rows[r].first, rows[r].second}) {
            t.values.push_back(static_cast<double>(v));
            t.decimals.push_back(2);
        }
    }
    return t;
}

class FrontendOutputParts : public FrontEndTest {
protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        window_ = std::make_unique<QWidget>();
        window_->resize(1000, 700);
        for (QMenu** menu : {&menus_.file, &menus_.previousRun, &menus_.run, &menus_.results, &menus_.summary,
                             &menus_.additional, &menus_.graph, &menus_.spreadsheet})
            *menu = new QMenu(window_.get());
        state_ = std::make_unique<hm::fe::OutputState>(project_, links_);
    }
    void TearDown() override {
        state_.reset();  // the parts are its children
        window_.reset();
        FrontEndTest::TearDown();
    }
    // What the result tables put into the state when they load a monthly table.
    void loadMonthly(const std::vector<std::pair<float, float>>& rows) {
        state_->resultTable()->setTable(monthlyTable(rows));
        state_->tableLoaded = true;
        state_->loadedTimestep = 2;
        state_->dataPoints = static_cast<int>(rows.size());
        state_->traceColumns = {2, 3, 0, 0, 0};
        state_->traceCaptions[0] = "1_a";
        emit state_->tableShown();
    }

    hm::fe::Project project_;
    RecordedLinks links_;
    std::unique_ptr<QWidget> window_;
    hm::fe::OutputMenus menus_;
    std::unique_ptr<hm::fe::OutputState> state_;
};

TEST_F(FrontendOutputParts, StatisticsAloneWorkOnTheSharedTableAndFollowTheOtherParts) {
    auto* statistics = new hm::fe::ResultStatistics(*state_, *window_, menus_);
    window_->show();
    // Used rows (2,1), (4,3), (6,5): the figures the window's own test works out.
    loadMonthly({{2, 1}, {4, 3}, {6, 5}, {8, 0}});
    QString left, right;
    QObject::connect(state_.get(), &hm::fe::OutputState::axisMaximaShown, state_.get(),
                     [&](const QString& l, const QString& r) { left = l, right = r; });
    emit state_->statisticsAsked();
    EXPECT_EQ(statistics->timestepLabel->text(), "monthly");
    EXPECT_EQ(statistics->samplesEdit->text(), "3");
    EXPECT_EQ(statistics->firstMeanEdit->text(), "4.000");
    EXPECT_EQ(statistics->rSquaredEdit->text(), "1.000");
    EXPECT_EQ(statistics->firstUnitLabel->text(), "ML");
    EXPECT_TRUE(statistics->statisticsTabs->isVisible());
    EXPECT_TRUE(statistics->monthlyBarsPanel->isVisible());
    EXPECT_EQ(statistics->xyChart->points(3).size(), 3u);
    EXPECT_EQ(state_->activeChart, hm::fe::ActiveChart::Xy);
    // The axis panel is told the largest used value of the first set and 100 per cent.
    EXPECT_EQ(left, "6");
    EXPECT_EQ(right, "100");
    // A fit that runs against the data: "R squared" shows r², r beside it keeps its sign.
    loadMonthly({{1, 2}, {2, 3}, {3, 1}});
    emit state_->statisticsAsked();
    EXPECT_EQ(statistics->rSquaredEdit->text(), "0.250");
    EXPECT_EQ(statistics->correlationEdit->text(), "-0.500");
    loadMonthly({{2, 1}, {4, 3}, {6, 5}, {8, 0}});

    // What the other parts announce closes or clears the views.
    struct Step {
        const char* what;
        std::function<void()> announce;
        bool chartsCleared;
    };
    const Step steps[] = {
        {"a table shown", [&] { emit state_->tableShown(); }, false},
        {"the water summary shown", [&] { emit state_->waterSummaryShown(); }, false},
        {"another project opened", [&] { emit state_->resultsCleared(); }, true},
    };
    for (const Step& s : steps) {
        emit state_->statisticsAsked();
        ASSERT_TRUE(statistics->xyChart->isVisible()) << s.what;
        s.announce();
        EXPECT_FALSE(statistics->xyChart->isVisible()) << s.what;
        EXPECT_FALSE(statistics->monthlyBarsPanel->isVisible()) << s.what;
        EXPECT_EQ(statistics->xyChart->points(3).empty(), s.chartsCleared) << s.what;
    }
    // The X column back at 1 (time series) closes the XY chart.
    emit state_->statisticsAsked();
    state_->xColumn = 1;
    emit state_->xColumnChanged();
    EXPECT_FALSE(statistics->xyChart->isVisible());
}

TEST_F(FrontendOutputParts, SummariesAloneShowWhatARunOrAMultipleRunHandsThem) {
    auto* summaries = new hm::fe::ResultSummaries(*state_, *window_, menus_);
    window_->show();
    hm::fe::TextTable water(22, 5);
    water.set(0, 4, "3");
    hm::fe::ElecSummaryPage elec;
    elec.pages = 2;
    elec.used = "102.0";

    struct Case {
        const char* what;
        bool completed;
        bool withTables;
        int waterRows;
        const char* used;
    };
    const Case cases[] = {
        {"a completed run", true, true, 5, "102.0"},
        {"a run that failed: the last completed run's summaries stay", false, true, 5, "102.0"},
        {"a completed run that wrote no summaries", true, false, 0, ""},
    };
    for (const Case& c : cases) {
        // The page of an earlier run is on show first.
        summaries->elecSummary = elec;
        summaries->showCostPage();
        emit state_->runStarting(false);
        EXPECT_EQ(summaries->costPageEdit->text(), "1") << c.what;
        hm::fe::SingleRunResult result;
        result.completed = c.completed;
        if (c.withTables) {
            result.waterSummary = water;
            result.elecSummary = elec;
        }
        emit state_->runEnded(result);
        EXPECT_EQ(summaries->waterSummaryGrid->rowCount(), c.waterRows) << c.what;
        if (c.completed) {
            EXPECT_EQ(summaries->costEdits[0]->text(), c.used) << c.what;
        }
        EXPECT_EQ(summaries->elecSummary.used, c.used) << c.what;
    }

    // A multiple run's averages take the water summary and show it.
    emit state_->multipleRunAveraged(water, true);
    EXPECT_EQ(summaries->waterSummaryGrid->rowCount(), 5);
    EXPECT_EQ(summaries->waterSummaryGrid->cellText(0, 4), "3");
    EXPECT_TRUE(summaries->waterSummaryGrid->isVisible());
    emit state_->tableShown();
    EXPECT_FALSE(summaries->waterSummaryGrid->isVisible());
    // Another project: nothing of these results stays.
    emit state_->resultsCleared();
    EXPECT_EQ(summaries->waterSummaryGrid->rowCount(), 0);
    EXPECT_EQ(summaries->costEdits[0]->text(), "");
}

}  // namespace
}  // namespace hmtest
