// The calibration series: the observed file's head, the day's observed values and the
// comparison lines of acalibrate.csv.

#include <gtest/gtest.h>

#include "engine/kinds/catchment_kind.h"
#include "engine/kinds/storage_kind.h"
#include "engine/models/catchment.h"
#include "engine/models/storage.h"
#include "engine/run/calibration.h"
#include "engine/run/daily_input.h"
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
        ctx.Calibration = CalibrationSeries{true, 7, kind, (dir / "proj" / "obs.csv").string()};
        ctx.Features.FileName[7] = "ct_gauge.txt";
        ctx.Files.Setup.open(dir / "proj" / "asetup.csv");
        ctx.StatusText = kStatusCompleted;
    }
    // Set-up, alignment and the reading and comparison of up to `days` days; returns the
    // days compared.
    int Run(int days) {
        SetUpCalibration(ctx);
        if (!AlignInputs(ctx)) return -1;
        SeriesDayInputs in;
        int done = 0;
        for (int i = 1; i <= days; ++i) {
            ctx.Day.DayIndex = i;
            if (!in.ReadDay(ctx) || ctx.Day.SequenceFailed) break;
            WriteCalibrationLines(ctx);
            ++done;
        }
        ReportCalibrationFile(ctx);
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

TEST(CalibrationFile, DailySeriesHeadsValuesAndQualityCodes) {
    struct Case {
        const char* name;
        std::int32_t kind;
        std::vector<std::string> observed;
        std::string expected;
    };
    const Case cases[] = {
        {"flow in megalitres with a bad day", 1, {"*,daily,Ml", "1,1,1990,2.5,1", "2,1,1990,3,9", "3,1,1990,1,2"},
         "7\r\nWater Flow passing\r\nkL/d,kL/d\r\n1,1,1990,0.000,2500.000,1\r\n2,1,1990,0.000,-1,9\r\n"
         "3,1,1990,0.000,1000.000,2\r\n"},
        {"salinity in EC", 4, {"#,day,EC", "1,1,1990,600,1", "2,1,1990,300,1", "3,1,1990,0,1"},
         "7\r\nwater salinity\r\nmg/L,mg/L\r\n1,1,1990,0.000,360.000,1\r\n2,1,1990,0.000,180.000,1\r\n"
         "3,1,1990,0.000,0.000,1\r\n"},
        {"salinity in megalitres has no unit line", 4, {"*,daily,Ml", "1,1,1990,1,1", "2,1,1990,1,1", "3,1,1990,1"},
         "7\r\nwater salinity\r\n1,1,1990,0.000,1000.000,1\r\n2,1,1990,0.000,1000.000,1\r\n"
         "3,1,1990,0.000,1000.000,1\r\n"},
        {"volume held in kilolitres", 2, {"*,daily", "1,1,1990,5,1", "2,1,1990,6,1", "3,1,1990,7,8"},
         "7\r\nWater storage held\r\nkL,kL\r\n1,1,1990,0.000,5.000,1\r\n2,1,1990,0.000,6.000,1\r\n"
         "3,1,1990,0.000,-1,8\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CalibrationRun r(c.kind, 1, c.observed);
        EXPECT_EQ(r.Run(3), 3);
        EXPECT_EQ(r.Calibrate(), c.expected);
        EXPECT_TRUE(r.sink.texts.empty());
        EXPECT_EQ(r.ctx.StatusText, kStatusCompleted);
    }
}

TEST(CalibrationFile, BadQualityDayAndGoodValue) {
    struct Case {
        const char* record;
        bool bad;
        float good;
    };
    const Case cases[] = {{"1,1,1990,4,1", false, 4.0f}, {"1,1,1990,4,9", true, -1.0f},
                          {"1,1,1990,4,8.9995", true, -1.0f}, {"1,1,1990,4,7.5", false, 4.0f},
                          {"1,1,1990,4", false, 4.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        CalibrationRun r(1, 1, {"*,daily,kl", c.record});
        EXPECT_EQ(r.Run(1), 1);
        EXPECT_EQ(r.ctx.Day.BadQualityDay, c.bad);
        EXPECT_FLOAT_EQ(r.ctx.CalibrationValues.ObservedGood, c.good);
        EXPECT_FLOAT_EQ(r.ctx.CalibrationValues.ObservedDay, 4.0f);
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
         {"1:0,1,1990,0.000,-1,1", "1:3,1,1990,0.000,-1,1"}, 46.0f, 2.0f / 3600.0f},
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

TEST(CalibrationFile, FilesThatCannotBeCompared) {
    struct Case {
        const char* name;
        std::vector<std::string> observed;
        bool makeCalibrateFolder;
        std::vector<std::string> messages;
        bool stillActive;
        std::string status;
    };
    const Case cases[] = {
        // A calibration removed is named by its node's line 13 and the observed file.
        {"no head line", {"1,1,1990,1,1"}, false,
         {"ct_gauge.txt line 13: No head line in calibration file OBS - calibration removed"}, false, kStatusCompleted},
        {"empty file", {}, false, {"ct_gauge.txt line 13: Cant read calibration file OBS - calibration removed"}, false,
         kStatusCompleted},
        {"monthly series", {"*,monthly,kl", "1,1,1990,1,1"}, false,
         {"ct_gauge.txt line 13: OBS line 1: a monthly file cannot be compared day by day - calibration removed"},
         false, kStatusCompleted},
        {"unknown words", {"*,weekly,bushels", "1,1,1990,1,1"}, false,
         {"Unknown timestep provided in header - default daily assumed",
          "Unknown unit provided in calibration header - default kl/day assumed"},
         true, kStatusCompleted},
        {"acalibrate.csv cannot be created", {"*,daily,kl", "1,1,1990,1,1"}, true,
         {"acalibrate.csv cannot be written - a folder of that name is in the project folder"}, true,
         "acalibrate.csv cannot be written - a folder of that name is in the project folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CalibrationRun r(1, 1, c.observed);
        if (c.makeCalibrateFolder) fs::create_directories(r.dir / "proj" / "acalibrate.csv");
        EXPECT_EQ(r.Run(1), 1);
        std::vector<std::string> expected;
        for (std::string m : c.messages) {
            if (auto at = m.find("OBS"); at != std::string::npos) m.replace(at, 3, r.ctx.Calibration.Path);
            expected.push_back(m);
        }
        EXPECT_EQ(r.sink.texts, expected);
        EXPECT_EQ(r.ctx.Calibration.Active, c.stillActive);
        EXPECT_EQ(r.ctx.StatusText, c.status);
        if (!c.stillActive) {
            EXPECT_FALSE(fs::exists(r.dir / "proj" / "acalibrate.csv"));
        }
    }
}
