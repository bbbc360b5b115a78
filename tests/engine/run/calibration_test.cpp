// The calibration series: the observed file's head, the day's observed values and the
// comparison lines of acalibrate.csv.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/kinds/catchment_kind.h"
#include "engine/kinds/run_failures.h"
#include "engine/kinds/storage_kind.h"
#include "engine/models/catchment.h"
#include "engine/models/storage.h"
#include "engine/run/calibration.h"
#include "engine/run/daily_input.h"
#include "engine/run/day_loop.h"
#include "platform/core/messages.h"
#include "support/test_support.h"

using namespace hm::engine;
namespace fs = std::filesystem;

namespace {

struct CalibrationRun {
    hmtest::TempDir dir;
    RunContext ctx;
    hm::RecordingMessageSink sink;
    hm::ScopedMessageSink scope{sink};

    CalibrationRun(std::int32_t kind, std::int32_t stepsPerDay, const std::vector<std::string>& observed) {
        fs::create_directories(dir / "proj");
        ctx.ProjectFolder = (dir / "proj").string();
        RunSettings& s = ctx.Settings;
        s.RunDate = Date{1, 1, 1990};
        s.AssessmentMonth = 1;
        s.AssessmentYear = 1990;
        s.RunStartDayNumber = s.AssessmentStartDayNumber = DateToDayNumber(1, 1, 1990);
        s.EndDayNumber = DateToDayNumber(1, 1, 1991);
        s.RunDayLimit = s.EndDayNumber - s.RunStartDayNumber + 5;
        s.StepsPerDay = stepsPerDay;
        s.BadQualityCodes = {9, 8, 8, 8, 8};
        hmtest::writeLines(dir / "proj" / "obs.csv", observed);
        ctx.Calibration = CalibrationSeries{true, 7, kind, (dir / "proj" / "obs.csv").string(), "C:\\obs\\obs.csv"};
        ctx.Features.FileName[7] = "ct_gauge.txt";
        ctx.Files.Setup.open(dir / "proj" / "asetup.csv");
        ctx.StatusText = kStatusCompleted;
    }
    // Set-up, alignment and the reading and comparison of up to `days` days, the day's observed
    // values gathered into the month's as the day loop gathers them; returns the days compared.
    // A refusal ends it as it ends a run: its message said, its text the status.
    int Run(int days) {
        int done = 0;
        try {
            SetUpCalibration(ctx);
            if (!AlignInputs(ctx)) return -1;
            SeriesDayInputs in;
            for (int i = 1; i <= days; ++i) {
                ctx.Day.DayIndex = i;
                if (!in.ReadDay(ctx) || ctx.Day.SequenceFailed) break;
                AddCalibrationDay(ctx.CalibrationValues, ctx.Calibration.ObservedDataKind);
                WriteCalibrationLines(ctx);
                ++done;
            }
            ReportCalibrationFile(ctx);
        } catch (const RunFailure& e) {
            hm::showMessage(e.what());
            ctx.StatusText = e.status();
        }
        ReportMissingObservations(ctx);
        ctx.Files.Calibrate.close();
        ctx.Files.Setup.close();
        return done;
    }
    std::string Calibrate() { return hmtest::readFile(dir / "proj" / "acalibrate.csv"); }
};

std::vector<std::string> SubDaily(const char* head, int days, int records, std::function<std::string(int)> value) {
    std::vector<std::string> l{head};
    for (int d = 1; d <= days; ++d)
        for (int r = 0; r < records; ++r)
            l.push_back(std::to_string(d) + "," + std::to_string(r * 24 / records) + ",1,1990," + value(r));
    return l;
}

// The observed values of a file's lines from line 3 on.
std::vector<std::string> BodyLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0, nl;
    while ((nl = text.find("\r\n", start)) != std::string::npos) {
        lines.push_back(text.substr(start, nl - start));
        start = nl + 2;
    }
    return lines;
}

}  // namespace

// The heads' unit lines and factors, and the values by the station records' value rule: a
// value in exponent form is its number; a word, "NA", an empty field, a value below 0 and a
// number the reader cannot take ("0.5.1") are missing observations of a good quality code,
// their days counted in no statistic as a bad code's are (observed value -1) and named once for
// the file; a value of a bad code is missing as before, without a word; a value beyond the
// bound of its quantity ends the run at its line. The month holds the good days only.
TEST(CalibrationFile, DailySeriesHeadsValuesAndQualityCodes) {
    struct Case {
        const char* name;
        std::int32_t kind;
        std::vector<std::string> observed;
        std::string expected;
        int goodDays;  // the days the statistics count: observed value not -1
        float monthObserved, monthGood;
        std::vector<std::string> messages{};
        std::string status = kStatusCompleted;
        int compared = -1;  // the days compared; -1: every day of the file
    };
    const std::string missing =
        "obs.csv line 4 (3-1-1990): flow abc is no value of 0 or more and is taken as missing; 4 lines of the file "
        "hold such values, all taken as missing";
    const std::string beyond =
        "obs.csv line 3 (2-1-1990): rate 1e12 Ml is beyond the largest a project can hold (2e+10 kL a day)";
    const Case cases[] = {
        {"flow in megalitres with a bad day", 1, {"*,daily,Ml", "1,1,1990,2.5,1", "2,1,1990,3,9", "3,1,1990,1,2"},
         "7\r\nWater Flow passing\r\nkL/d,kL/d\r\n1,1,1990,0.000,2500.000,1\r\n2,1,1990,0.000,-1,9\r\n"
         "3,1,1990,0.000,1000.000,2\r\n",
         2, 3500.0f, 3500.0f},
        {"salinity in EC", 4, {"#,day,EC", "1,1,1990,600,1", "2,1,1990,300,1", "3,1,1990,0,1"},
         "7\r\nwater salinity\r\nmg/L,mg/L\r\n1,1,1990,0.000,360.000,1\r\n2,1,1990,0.000,180.000,1\r\n"
         "3,1,1990,0.000,0.000,1\r\n",
         3, 0.0f, 0.0f},
        {"salinity in megalitres has no unit line", 4, {"*,daily,Ml", "1,1,1990,1,1", "2,1,1990,1,1", "3,1,1990,1"},
         "7\r\nwater salinity\r\n1,1,1990,0.000,1000.000,1\r\n2,1,1990,0.000,1000.000,1\r\n"
         "3,1,1990,0.000,1000.000,1\r\n",
         3, 1000.0f, 0.0f},
        {"volume held in kilolitres", 2, {"*,daily", "1,1,1990,5,1", "2,1,1990,6,1", "3,1,1990,7,8"},
         "7\r\nWater storage held\r\nkL,kL\r\n1,1,1990,0.000,5.000,1\r\n2,1,1990,0.000,6.000,1\r\n"
         "3,1,1990,0.000,-1,8\r\n",
         2, 6.0f, 0.0f},
        {"values a spreadsheet or a typo writes", 1,
         {"*flow,daily,Ml,code", "1,1,1990,5.000E-01,1", "2,1,1990,1.11E+03,1", "3,1,1990,abc,1", "4,1,1990,NA,1",
          "5,1,1990,,1", "6,1,1990,-7,1", "7,1,1990,-1,9", "8,1,1990,2,1"},
         "7\r\nWater Flow passing\r\nkL/d,kL/d\r\n1,1,1990,0.000,500.000,1\r\n2,1,1990,0.000,1110000.000,1\r\n"
         "3,1,1990,0.000,-1,1\r\n4,1,1990,0.000,-1,1\r\n5,1,1990,0.000,-1,1\r\n6,1,1990,0.000,-1,1\r\n"
         "7,1,1990,0.000,-1,9\r\n8,1,1990,0.000,2000.000,1\r\n",
         3, 1112500.0f, 1112500.0f, {missing}},
        {"a value beyond the bound of a flow", 1, {"*flow,daily,Ml,code", "1,1,1990,0.5,1", "2,1,1990,1e12,1"},
         "7\r\nWater Flow passing\r\nkL/d,kL/d\r\n1,1,1990,0.000,500.000,1\r\n", 1, 500.0f, 500.0f, {beyond},
         beyond, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CalibrationRun r(c.kind, 1, c.observed);
        const int days = static_cast<int>(c.observed.size()) - 1;
        EXPECT_EQ(r.Run(days), c.compared < 0 ? days : c.compared);
        EXPECT_EQ(r.Calibrate(), c.expected);
        const std::vector<std::string> lines = BodyLines(r.Calibrate());
        const auto counted = std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
            // A comparison line: day, month, year, modelled, observed and code.
            return std::count(l.begin(), l.end(), ',') == 5 && l.find(",-1,") == std::string::npos;
        });
        EXPECT_EQ(counted, c.goodDays);
        // The month's values are sums of 32-bit floats of values divided by 0.001.
        EXPECT_NEAR(r.ctx.CalibrationValues.MonthObserved, c.monthObserved, 1e-6 * std::fabs(c.monthObserved) + 1e-3);
        EXPECT_NEAR(r.ctx.CalibrationValues.MonthGood, c.monthGood, 1e-6 * std::fabs(c.monthGood) + 1e-3);
        EXPECT_EQ(r.sink.texts, c.messages);
        EXPECT_EQ(r.ctx.StatusText, c.status);
    }
}

TEST(CalibrationFile, BadQualityDayAndGoodValue) {
    struct Case {
        const char* record;
        bool bad;
        float good;
    };
    // The bad codes 9, 8 and -9: a code is the whole number nearest its written value.
    const Case cases[] = {{"1,1,1990,4,1", false, 4.0f},      {"1,1,1990,4,9", true, -1.0f},
                          {"1,1,1990,4,8.9995", true, -1.0f}, {"1,1,1990,4,7.4", false, 4.0f},
                          {"1,1,1990,4,-9", true, -1.0f},     {"1,1,1990,4,-8.9999", true, -1.0f},
                          {"1,1,1990,4,-8", false, 4.0f},     {"1,1,1990,4", false, 4.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        CalibrationRun r(1, 1, {"*,daily,kl", c.record});
        r.ctx.Settings.BadQualityCodes = {9, 8, -9, 8, 8};
        EXPECT_EQ(r.Run(1), 1);
        EXPECT_EQ(r.ctx.Day.BadQualityDay, c.bad);
        EXPECT_FLOAT_EQ(r.ctx.CalibrationValues.ObservedGood, c.good);
        // A missing day is missing in every item of the day.
        EXPECT_FLOAT_EQ(r.ctx.CalibrationValues.ObservedDay, c.bad ? -1.0f : 4.0f);
        EXPECT_FLOAT_EQ(r.ctx.CalibrationValues.ObservedPeak, c.bad ? -1.0f : 4.0f / 86400.0f);
    }
}

TEST(CalibrationFile, SubDailySeries) {
    struct Case {
        const char* name;
        std::int32_t kind, stepsPerDay;
        std::vector<std::string> observed;
        std::vector<std::string> lines;  // the comparison lines of day 1 (after the head)
        float observedDay, peak;
    };
    auto hourValue = [](int r) { return std::to_string(r) + ",1"; };
    const Case cases[] = {
        {"hourly flow, 24 steps", 1, 24, SubDaily("*,hourly,kl", 1, 24, hourValue),
         {"1:0,1,1990,0.000,0.000,1", "1:5,1,1990,0.000,5.000,1", "1:23,1,1990,0.000,23.000,1"}, 276.0f,
         23.0f / 3600.0f},
        {"two-hourly flow split over two steps", 1, 24, SubDaily("*,2hr,kl", 1, 12, hourValue),
         {"1:0,1,1990,0.000,0.000,1", "1:2,1,1990,0.000,0.500,1", "1:3,1,1990,0.000,0.500,1",
          "1:23,1,1990,0.000,5.500,1"},
         66.0f, 11.0f / 7200.0f},
        {"hourly flow in a daily run", 1, 1, SubDaily("*,hourly,KL", 1, 24, hourValue),
         {"1,1,1990,0.000,276.000,1"}, 276.0f, 23.0f / 3600.0f},
        {"hourly volume in a daily run: the largest", 2, 1, SubDaily("*,hourly,kl", 1, 24, hourValue),
         {"1,1,1990,0.000,23.000,1"}, 23.0f, 23.0f},
        {"hourly flow with a bad record", 1, 24,
         SubDaily("*,hourly,kl", 1, 24, [](int r) { return r == 3 ? std::string("50,9") : std::string("2,1"); }),
         {"1:0,1,1990,0.000,-1,1", "1:3,1,1990,0.000,-1,1"}, -1.0f, -1.0f},
        // A missing observation marks its day as a bad code does: the whole day is missing.
        {"hourly flow with a missing record", 1, 24,
         SubDaily("*,hourly,kl", 1, 24, [](int r) { return r == 3 ? std::string("NA,1") : std::string("2,1"); }),
         {"1:0,1,1990,0.000,-1,1", "1:3,1,1990,0.000,-1,1"}, -1.0f, -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CalibrationRun r(c.kind, c.stepsPerDay, c.observed);
        EXPECT_EQ(r.Run(1), 1);
        std::vector<std::string> body = BodyLines(r.Calibrate());
        const std::size_t head = c.kind == 1 || c.kind == 2 ? 3 : 2;
        const std::size_t perDay = c.stepsPerDay == 24 ? 24 : 1;
        ASSERT_EQ(body.size(), head + perDay);
        for (const std::string& want : c.lines) {
            const std::string prefix = want.substr(0, want.find(','));
            bool found = false;
            for (std::size_t i = head; i < body.size(); ++i)
                if (body[i].substr(0, body[i].find(',')) == prefix) {
                    EXPECT_EQ(body[i], want);
                    found = true;
                }
            EXPECT_TRUE(found) << want;
        }
        EXPECT_NEAR(r.ctx.CalibrationValues.ObservedDay, c.observedDay, 1e-2);
        EXPECT_NEAR(r.ctx.CalibrationValues.ObservedPeak, c.peak, 1e-6);
    }
}

// The sub-step lines carry the calibration node's own sub-step values: a store's outflow or
// volume, a catchment's outflow; a kind the node keeps no series of repeats the day's
// previous value, which starts at 0.
TEST(CalibrationFile, SubStepLinesCarryTheNodesSubStepValues) {
    struct Case {
        const char* name;
        NodeKind kind;
        std::int32_t observedKind;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"store outflow", StorageKindStore::kKind, 1, {"1:0,1,1990,0.000,", "1:5,1,1990,10.000,", "1:23,1,1990,46.000,"}},
        {"store volume", StorageKindStore::kKind, 2, {"1:0,1,1990,1000.000,", "1:23,1,1990,1023.000,"}},
        {"store salinity", StorageKindStore::kKind, 4, {"1:0,1,1990,0.000,", "1:23,1,1990,0.000,"}},
        {"catchment outflow", CatchmentKindStore::kKind, 1, {"1:1,1,1990,3.000,", "1:23,1,1990,69.000,"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CalibrationRun r(c.observedKind, 24, SubDaily("*,hourly,kl", 1, 24, [](int h) { return std::to_string(h) + ",1"; }));
        r.ctx.FeatureCount = 7;
        r.ctx.Features.Kind[7] = c.kind;
        r.ctx.Features.KindIndex[7] = 0;
        if (c.kind == StorageKindStore::kKind) {
            StorageNode& st = StorageRecords(r.ctx).emplace_back();
            for (std::size_t k = 0; k < 24; ++k) {
                st.subStepOutflows[k] = 2.0f * static_cast<float>(k);
                st.subStepVolumes[k] = 1000.0f + static_cast<float>(k);
            }
        } else {
            CatchmentNode& ct = CatchmentRecords(r.ctx).emplace_back();
            for (std::size_t k = 0; k < 24; ++k) ct.subStepOutflows[k] = 3.0f * static_cast<float>(k);
        }
        EXPECT_EQ(r.Run(1), 1);
        const std::string text = r.Calibrate();
        for (const std::string& want : c.lines) EXPECT_NE(text.find("\r\n" + want), std::string::npos) << want;
    }
}

TEST(CalibrationFile, SequenceProblemsAndTheSeriesEnd) {
    CalibrationRun gap(1, 1, {"*,daily,kl", "1,1,1990,1,1", "3,1,1990,1,1"});
    EXPECT_EQ(gap.Run(3), 1);
    // The record of 3 January stands on editor line 3 of the observed file.
    EXPECT_EQ(gap.ctx.StatusText, "Calibration sequence problem in obs.csv line 3: the record's date 3-1-1990 is not "
                                  "the day that follows the record before (2-1-1990 expected)");
    EXPECT_EQ(gap.sink.texts, std::vector<std::string>{gap.ctx.StatusText});
    EXPECT_EQ(gap.ctx.Colour, StatusColour::WhiteOnRed);

    // A series that ends inside the run period ends the run there, named once; the run is
    // complete as far as it went.
    CalibrationRun ends(1, 1, {"*,daily,kl", "1,1,1990,1,1", "2,1,1990,1,1"});
    EXPECT_EQ(ends.Run(5), 2);
    EXPECT_EQ(ends.ctx.StatusText, kStatusCompleted);
    EXPECT_TRUE(ends.ctx.Day.InputsEndWithoutFault);
    EXPECT_EQ(ends.sink.texts, std::vector<std::string>{"obs.csv ends on 2-1-1990, before the run period's end on "
                                                        "31-12-1990 - the run stops there"});
}

TEST(CalibrationFile, FirstDayTrace) {
    CalibrationRun r(1, 24, SubDaily("*,hourly,kl", 2, 24, [](int) { return std::string("1,1"); }));
    EXPECT_EQ(r.Run(2), 2);
    EXPECT_EQ(hmtest::readFile(r.dir / "proj" / "asetup.csv"),
              "Calibration file- First record\r\ntimestep=24 day=1.958 hour=0 minute=0 month=1 year=1990\r\n");
}

// A head the run cannot compare ends it before the day loop, naming the node's lines 13 and 18
// and the observed file's line 1 with its words as written; a file that cannot be read
// removes the calibration.
TEST(CalibrationFile, FilesThatCannotBeCompared) {
    struct Case {
        const char* name;
        std::vector<std::string> observed;
        bool makeCalibrateFolder;
        std::vector<std::string> messages;
        std::string status;
        int compared = 0;
    };
    const auto refused = [](const std::string& why) {
        return "ct_gauge.txt line 13 names C:\\obs\\obs.csv and line 18 observed kind 1: obs.csv line 1" + why +
               " - the run is refused, nothing written";
    };
    const std::string noHead =
        refused(" is no head line: it begins with * or # and gives the time step and the unit (*gauge,daily,ML/day)");
    const std::string monthly = refused(": a monthly file cannot be compared day by day");
    const std::string bushels =
        refused(" gives the unit 'bushels', which is no unit of observed data (kl, kl/d, Ml, ML/d, Gl, GL/d, mg/l, EC, "
                "grains, m, kwhrs, Mwhrs, Gwhrs, Twhrs)");
    const std::string weekly =
        refused(" gives the time step 'weekly', which is no time step of observed data (daily, 2hour, hourly)");
    const std::string folder = "acalibrate.csv cannot be written - a folder of that name is in the project folder";
    const Case cases[] = {
        {"no head line", {"1,1,1990,1,1"}, false, {noHead}, noHead},
        {"empty file", {}, false, {noHead}, noHead},
        {"monthly series", {"*,monthly,kl", "1,1,1990,1,1"}, false, {monthly}, monthly},
        {"unknown unit", {"*,weekly,bushels", "1,1,1990,1,1"}, false, {bushels}, bushels},
        {"unknown step", {"*,weekly,kl", "1,1,1990,1,1"}, false, {weekly}, weekly},
        {"acalibrate.csv cannot be created", {"*,daily,kl", "1,1,1990,1,1"}, true, {folder}, folder, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CalibrationRun r(1, 1, c.observed);
        if (c.makeCalibrateFolder) fs::create_directories(r.dir / "proj" / "acalibrate.csv");
        EXPECT_EQ(r.Run(1), c.compared);
        EXPECT_EQ(r.sink.texts, c.messages);
        EXPECT_EQ(r.ctx.StatusText, c.status);
        if (!c.makeCalibrateFolder) {
            EXPECT_FALSE(fs::exists(r.dir / "proj" / "acalibrate.csv"));
        }
    }
    // A file that cannot be read removes the calibration, named by the node's line 13.
    CalibrationRun gone(1, 1, {"*,daily,kl", "1,1,1990,1,1"});
    fs::remove(gone.dir / "proj" / "obs.csv");
    EXPECT_EQ(gone.Run(1), 1);
    EXPECT_EQ(gone.sink.texts, std::vector<std::string>{"ct_gauge.txt line 13: Cant read calibration file " +
                                                        gone.ctx.Calibration.Path + " - calibration removed"});
    EXPECT_FALSE(gone.ctx.Calibration.Active);
    EXPECT_EQ(gone.ctx.StatusText, kStatusCompleted);
}
