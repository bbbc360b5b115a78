// Station, grid, evaporation and observed series files: heads, unit words, first records
// and record lines.

#include <gtest/gtest.h>

#include <cfloat>

#include "engine/input/station_files.h"
#include "platform/core/messages.h"
#include "platform/core/numbers.h"
#include "support/test_support.h"

using namespace hm::engine;

namespace {

// The order is a contract with the engine: these values index ClimateRecord::Values directly, and
// the expected arrays in the head tests list their nine entries in the same order. Moving one name
// would make the tests compare one quantity with another.
enum Q { kRain, kCloud, kEvap, kWind, kTmax, kTmin, kPVin, kWater, kEnergy };

// Parses a head into a fresh station under a message sink, the caller's if one is given, otherwise
// a local one that is dropped. The sink is in force only inside this call, so a caller's sink
// records what the head parsing says and nothing from later record parsing. A refused head fails
// the test here but still returns the station.
ClimateStation Station(const char* head, hm::RecordingMessageSink* sink = nullptr) {
    ClimateStation st;
    // Set before parsing because the messages about a head name the file by it, as in "Rainfall
    // file st.rai: ...".
    st.Name = "st.rai";
    hm::RecordingMessageSink local;
    // Declared after the local sink so that it is destroyed first and never refers to a sink that
    // is gone.
    hm::ScopedMessageSink scope(sink ? *sink : local);
    EXPECT_TRUE(ParseStationHeader(st, head)) << head;
    return st;
}

}  // namespace

// Covers a "#" head, whose keywords map quantities to columns, a "*" head, whose columns go by
// position, and a first line that is already a record. The last kind gets the defaults: daily, one
// rain column, divisor 1.
TEST(StationHead, ThreeHeadKinds) {
    struct Case {
        const char* head;
        bool keyword, headLine;
        int steps, columnCount;
        // For each quantity in the order of Q, the position of its value counted from 0 after the
        // date fields. In "#date Tmax Tmin rain" the word "date" takes no position, so Tmax is 0,
        // Tmin 1 and rain 2.
        std::array<int, 9> columns;
        std::array<bool, 9> present;
        float rainDivisor;
    };
    // The index a quantity has when the head gives it no column.
    constexpr int A = 999;
    // For "*" heads the map is 0, 1, 2 whatever the number of unit fields, so presence has to be
    // read from the flags: "*gauge,hr,inch" keeps all three positions but has rain alone. A unit
    // of "none" in the second place leaves cloud absent while evaporation, third, is present.
    const Case cases[] = {
        {"#rain,daily,mm", true, true, 1, 1, {0, A, A, A, A, A, A, A, A}, {1, 0, 0, 0, 0, 0, 0, 0, 0}, 1.0f},
        {"#date Tmax Tmin rain,day,degC,degC,inch", true, true, 1, 3, {2, A, A, A, 0, 1, A, A, A},
         {1, 0, 0, 0, 1, 1, 0, 0, 0}, 0.03937008f},
        {"#evap rain,hourly,mm,mm", true, true, 24, 2, {1, A, 0, A, A, A, A, A, A}, {1, 0, 1, 0, 0, 0, 0, 0, 0}, 1.0f},
        {"  #rain,DAILY,mm/", true, true, 1, 1, {0, A, A, A, A, A, A, A, A}, {1, 0, 0, 0, 0, 0, 0, 0, 0}, 1.0f},
        // Keywords are found without regard to letter case, as the step and unit words are.
        {"#Rain cloud,daily,mm,fraction", true, true, 1, 2, {0, 1, A, A, A, A, A, A, A}, {1, 1, 0, 0, 0, 0, 0, 0, 0},
         1.0f},
        {"#RAIN EVAP,daily,mm,mm", true, true, 1, 2, {0, A, 1, A, A, A, A, A, A}, {1, 0, 1, 0, 0, 0, 0, 0, 0}, 1.0f},
        {"*gauge,daily,mm,none,mm", false, true, 1, 3, {0, 1, 2, A, A, A, A, A, A}, {1, 0, 1, 0, 0, 0, 0, 0, 0}, 1.0f},
        {"*gauge,hr,inch", false, true, 24, 1, {0, 1, 2, A, A, A, A, A, A}, {1, 0, 0, 0, 0, 0, 0, 0, 0}, 0.03937008f},
        {"1,1,1990,12.5", false, false, 1, 1, {0, A, A, A, A, A, A, A, A}, {1, 0, 0, 0, 0, 0, 0, 0, 0}, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.head);
        ClimateStation st = Station(c.head);
        EXPECT_EQ(st.KeywordColumns, c.keyword);
        EXPECT_EQ(st.HasHeadLine, c.headLine);
        EXPECT_EQ(st.FileSteps, c.steps);
        EXPECT_EQ(st.ColumnCount, c.columnCount);
        for (std::size_t q = 0; q < 9; ++q) EXPECT_EQ(st.Columns[q], c.columns[q]) << q;
        // Gathered into one array in the order of Q, so a single comparison catches a missing flag
        // as well as one set by mistake.
        const std::array<bool, 9> present = {st.HasRain, st.HasCloud, st.HasEvap, st.HasWind, st.HasTmax,
                                             st.HasTmin, st.HasPVin, st.HasWaterDemand, st.HasEnergyDemand};
        EXPECT_EQ(present, c.present);
        EXPECT_FLOAT_EQ(st.RainDivisor, c.rainDivisor);
    }
}

// The step word is required and must be a known one: a missing field, an empty field and a word
// broken by a blank are refused alike. Units are more lenient, since an unknown unit word does not
// refuse the head.
TEST(StationHead, RefusedTimeStepWords) {
    for (const char* head : {"#rain,weekly,mm", "#rain,da ily,mm", "#rain", "*gauge", "*gauge,,mm"}) {
        SCOPED_TRACE(head);
        ClimateStation st;
        EXPECT_FALSE(ParseStationHeader(st, head));
    }
}

TEST(StationHead, UnitWordsAndDivisors) {
    struct Case {
        const char* word;
        int steps;
        float divisor;
        bool known;
    };
    // The step count scales rates and leaves volumes alone. One cumec over a day is 86400 kL, so
    // its daily divisor is about 1 / 86400 = 0.00001157; at 24 records a day it is 24 times that
    // constant, 0.00027768.
    const Case cases[] = {
        {"mm", 1, 1.0f, true},          {"INCH", 1, 0.03937008f, true},  {"percent", 1, 100.0f, true},
        {"km/h", 1, 0.0417f, true},     {"m/s", 1, 0.0116f, true},       {"mph", 1, 0.0259f, true},
        {"W", 1, 1000.0f, true},        {"ML/day", 1, 0.001f, true},     {"gl/d", 1, 0.000001f, true},
        {"cumecs", 1, 0.00001157f, true}, {"cumecs", 24, 0.00027768f, true}, {"cusecs", 24, 0.0096f, true},
        {"EC", 1, 1.6666666f, true},    {"kg/day", 1, 1000.0f, true},    {"tons", 1, 0.9842f, true},
        {"pounds/d", 1, 2204.623f, true}, {"MWh", 1, 0.001f, true},      {"none", 1, 1.0f, true},
        // A rate per day on a station of 24 records a day gives a 24th at each record; a
        // bare volume is what the record delivers.
        {"ML/d", 24, 0.024f, true},     {"kL/DAY", 24, 24.0f, true},     {"GL/day", 24, 0.000024f, true},
        {"kL", 24, 1.0f, true},         {"ML", 24, 0.001f, true},        {"t/d", 24, 24.0f, true},
        {"furlongs", 1, 1.0f, false},
        // An empty unit field is a column without a unit, as a missing one is; the blanks
        // around a word are no part of it.
        {"", 1, 1.0f, true},            {" mm ", 1, 1.0f, true},         {" ML/d", 24, 0.024f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.word) + " x" + std::to_string(c.steps));
        // Starts as the opposite of what is expected, so a call that leaves the flag untouched
        // fails the check.
        bool known = !c.known;
        EXPECT_FLOAT_EQ(StationUnitDivisor(c.word, c.steps, known), c.divisor);
        EXPECT_EQ(known, c.known);
    }
}

// An unknown unit word divides by one and is kept with its column for the head's judge, which
// refuses it on a column a node reads and names it elsewhere.
TEST(StationHead, UnknownUnitIsKeptForTheJudgeAndDividesByOne) {
    hm::RecordingMessageSink sink;
    ClimateStation st = Station("#rain evap wind,daily,furlongs,percent", &sink);
    EXPECT_FLOAT_EQ(st.RainDivisor, 1.0f);
    EXPECT_FLOAT_EQ(st.EvapDivisor, 100.0f);
    EXPECT_FLOAT_EQ(st.WindDivisor, 1.0f);  // no unit field: "none"
    // Parsing stays silent about the unknown word. The word and its flag on the station are all
    // that a later check has to go by.
    EXPECT_TRUE(sink.texts.empty());
    EXPECT_EQ(st.ColumnUnitWords[kRainColumn], "furlongs");
    EXPECT_FALSE(st.ColumnUnitKnown[kRainColumn]);
    EXPECT_TRUE(st.ColumnUnitKnown[kEvapColumn]);
    EXPECT_EQ(st.HeadLine, "#rain evap wind,daily,furlongs,percent");
}

// One message covers the whole head. It lists the rate words in head order and repeats none:
// "ML/d,ML/d" gives one word, while "ML/day,ML/d" gives two because they are compared as written.
// Plain volumes, cumecs and daily files cause no message.
TEST(StationHead, RatesPerDayOnSeveralRecordsADayAreToldOncePerFile) {
    struct Case {
        const char* head;
        std::size_t messages;
        const char* words;  // the unit words the message names
    };
    const Case cases[] = {
        {"#rain evap waterdemand,hourly,ML/d,mm,kL/day", 1, "ML/d, kL/day"},
        {"#rain waterdemand,hourly,ML/d,ML/d", 1, "ML/d"},
        {"#rain waterdemand,hourly,ML/day,ML/d", 1, "ML/day, ML/d"},
        {"#rain,hourly,kL", 0, ""},
        {"#rain,hourly,cumecs", 0, ""},
        {"#rain,daily,ML/d", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.head);
        hm::RecordingMessageSink sink;
        Station(c.head, &sink);
        // An assertion, not an expectation, because the text at index 0 is read below and must
        // exist.
        ASSERT_EQ(sink.texts.size(), c.messages);
        if (c.messages == 0) continue;
        EXPECT_EQ(sink.texts[0], std::string("Rainfall file st.rai: ") + c.words +
                                     " is a rate per day - each of the file's 24 records a day delivers the rate "
                                     "divided by 24");
    }
}

// Parsing a daily record does two things, and both are checked: it returns the date and it writes
// the values, already divided, into the station's day fields.
TEST(ClimateRecordLine, DailyValuesStoredByColumn) {
    struct Case {
        const char* head;
        const char* line;
        int month, year;
        std::vector<std::pair<Q, float>> values;
    };
    // The month rows show that a fractional month is neither cut off nor rounded to the nearest:
    // 6.95 is read as 7 but 6.85 as 6. In the "*g" row the values 5, 6, 7 go to rain, the unused
    // "none" column and evaporation, so cloud stays 0.
    const Case cases[] = {
        {"#date Tmax Tmin rain,day,degC,degC,inch", "3,4,1995,31.5,18.0,0.5", 4, 1995,
         {{kTmax, 31.5f}, {kTmin, 18.0f}, {kRain, 12.7f}}},
        {"#rain evap,daily,mm,mm", "1,7,1999,12.5,3.1", 7, 1999, {{kRain, 12.5f}, {kEvap, 3.1f}}},
        {"#rain evap,daily,mm,mm", "1,7,1999,12.5,3.1/", 7, 1999, {{kRain, 12.5f}, {kEvap, 3.1f}}},
        {"#rain evap,daily,mm,mm", " 1;7;1999;12.5;3.1: ", 7, 1999, {{kRain, 12.5f}, {kEvap, 3.1f}}},
        // A field is read without the blanks at its ends, as people type lists.
        {"#rain evap,daily,mm,mm", "1, 7, 1999, 12.5, 3.1", 7, 1999, {{kRain, 12.5f}, {kEvap, 3.1f}}},
        {"#rain evap,daily,mm,mm", "14,6,1994, 40.6,1.2", 6, 1994, {{kRain, 40.6f}, {kEvap, 1.2f}}},
        {"#rain evap,daily,mm,mm", "1,7,1999,\t12.5 ,3.1 ", 7, 1999, {{kRain, 12.5f}, {kEvap, 3.1f}}},
        {"#waterdemand,daily,ML/day", "1,1,2000,2", 1, 2000, {{kWater, 2000.0f}}},
        {"#rain,daily,mm", "2,6.95,2000,1", 7, 2000, {{kRain, 1.0f}}},
        {"#rain,daily,mm", "2,6.85,2000,1", 6, 2000, {{kRain, 1.0f}}},
        // Without a column map only the first four values can be read.
        {"*g,daily,mm,none,mm", "1,1,2000,5,6,7,8,9,10", 1, 2000, {{kRain, 5.0f}, {kEvap, 7.0f}, {kCloud, 0.0f}}},
        // A short line reads its missing values as 0.
        {"#rain evap,daily,mm,mm", "1,1,2000,4", 1, 2000, {{kRain, 4.0f}, {kEvap, 0.0f}}},
        // Years are held to four digits.
        {"#rain,daily,mm", "1,1,99999999999999999999,4", 1, 9999, {{kRain, 4.0f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.head) + " | " + c.line);
        ClimateStation st = Station(c.head);
        ClimateRecord r = ParseClimateRecord(st, c.line);
        EXPECT_EQ(r.Month, c.month);
        EXPECT_EQ(r.Year, c.year);
        // Only the quantities a case lists are compared, so a case says nothing about the other
        // fields of the station.
        for (auto [q, v] : c.values) {
            switch (q) {
                // A tolerance is used because the inch divisor is rounded and 0.5 / 0.03937008 is
                // not exactly 12.7. The first step holds the whole day's rain at this stage;
                // SpreadDailyRecord is what shares it over the steps.
                case kRain: EXPECT_NEAR(st.RainDay, v, 1e-4); EXPECT_NEAR(st.RainSteps[0], v, 1e-4); break;
                case kEvap: EXPECT_FLOAT_EQ(st.EvapDay, v); EXPECT_FLOAT_EQ(st.EvapSteps[0], v); break;
                case kCloud: EXPECT_FLOAT_EQ(st.CloudDay, v); break;
                case kTmax: EXPECT_FLOAT_EQ(st.Tmax, v); break;
                case kTmin: EXPECT_FLOAT_EQ(st.Tmin, v); break;
                case kWater: EXPECT_FLOAT_EQ(st.WaterDemandDay, v); EXPECT_FLOAT_EQ(st.WaterDemandSteps[0], v); break;
                // Wind, PVin and energy have no branch, so a case that lists one of them needs its
                // own label here to be compared.
                default: break;
            }
        }
    }
}

// With 24 records a day an hour field follows the day, which moves month, year and values one
// place to the right. The day value carries the hour as a fraction: 3 + 14/24 for 14 hours on day
// 3.
TEST(ClimateRecordLine, DatesOfEachLayout) {
    ClimateStation hourly = Station("#rain,hourly,mm");
    ClimateRecord r = ParseClimateRecord(hourly, "3,14,7,1999,2.5");
    EXPECT_FLOAT_EQ(r.DayValue, 3.0f + 14.0f / 24.0f);
    EXPECT_EQ(r.Hour, 14);
    EXPECT_EQ(r.Month, 7);
    EXPECT_EQ(r.Year, 1999);
    EXPECT_FLOAT_EQ(r.Values[kRain], 2.5f);
    EXPECT_FLOAT_EQ(hourly.RainDay, 0.0f);  // sub-daily values are added by the day reading
    ClimateStation daily = Station("#rain,daily,mm");
    // A word in a value field clears the flag and gives 0, but the record is still returned, with
    // no exception.
    EXPECT_FALSE(ParseClimateRecord(daily, "1,1,1990,x").AllNumeric);
    EXPECT_FLOAT_EQ(daily.RainDay, 0.0f);
}

// Number characters the number reader cannot take are read as a word is: a value field held
// at 0 and named at its line as written, a date field of 0 that the day's reading names.
TEST(ClimateRecordLine, NumericTextThatIsNoNumberIsReadAsAWord) {
    // Built only from characters that occur in numbers, so a check of the characters alone would
    // let them pass. A reader that stops at the first bad character would also go wrong, taking
    // 1.2 from "1.2.3".
    for (const char* field : {"-", "1.2.3", "0.5-3", "1-"}) {
        SCOPED_TRACE(field);
        ClimateStation st = Station("#rain,daily,mm");
        const ClimateRecord r = ParseClimateRecord(st, std::string("1,7,1999,") + field);
        EXPECT_FALSE(r.AllNumeric);
        EXPECT_EQ(r.HeldText, std::string("rain ") + field);
        EXPECT_FLOAT_EQ(st.RainDay, 0.0f);
        // The same text in the month field gives month 0, which is no month, so the bad date can
        // be recognised later.
        EXPECT_EQ(ParseClimateRecord(st, std::string("1,") + field + ",1999,5").Month, 0);
    }
    // An empty field is read as a word is: a date field of 0 (which the day's reading refuses),
    // a rain field held at 0 with the word's message.
    struct Empty {
        const char* line;
        std::int32_t month;
        const char* held;
    };
    // The first row shows that a bad date field is not a held value: the month is 0, yet the rain
    // of 5 is kept and nothing is held. A field of blanks is quoted as an empty one, because the
    // blanks are trimmed first.
    for (const Empty& e : {Empty{"1,,1990,5", 0, ""}, Empty{"", 0, "rain \"\""}, Empty{"1,7,1999, ,", 7, "rain \"\""}}) {
        SCOPED_TRACE(e.line);
        ClimateStation st = Station("#rain,daily,mm");
        const ClimateRecord r = ParseClimateRecord(st, e.line);
        EXPECT_EQ(r.Month, e.month);
        EXPECT_EQ(r.HeldText, e.held);
        EXPECT_EQ(r.Held, *e.held != 0);
        EXPECT_FLOAT_EQ(st.RainDay, *e.held ? 0.0f : 5.0f);
    }
    ClimateStation st = Station("#rain,daily,mm");
    // Sixty nines are beyond the range of a float. The value is held at the largest finite float,
    // so no infinity gets into the station.
    ParseClimateRecord(st, "1,1,1990," + std::string(60, '9'));
    EXPECT_FLOAT_EQ(st.RainDay, FLT_MAX);
}

// Rain, evaporation and flows must be numbers of 0 or more. A value that is not becomes 0, and the
// record keeps a quantity word with the text as written, so the user can find it in the file.
TEST(ClimateRecordLine, UnusableRainEvaporationAndFlowValuesAreHeldAtZero) {
    struct Case {
        const char* head;
        const char* line;
        Q q;
        float value;          // the value the record gives the quantity, after its divisor
        const char* held;     // the record's HeldText ("" when nothing was held)
    };
    // A line with several bad values names the first: "-1,x" holds both rain and evaporation but
    // the text is "rain -1". Exponent form counts as a number in the rain, evaporation and flow
    // columns only, so "1e1" as Tmax gives 0 with nothing held. Fields past the last column are
    // ignored.
    const Case cases[] = {
        {"#rain evap,daily,mm,mm", "1,1,1990,-5,2", kRain, 0.0f, "rain -5"},
        {"#rain evap,daily,mm,mm", "1,1,1990,5,-0.5", kEvap, 0.0f, "evaporation -0.5"},
        {"#rain evap,daily,mm,mm", "1,1,1990,nan,2", kRain, 0.0f, "rain nan"},
        {"#rain evap,daily,mm,mm", "1,1,1990,5,NaN", kEvap, 0.0f, "evaporation NaN"},
        {"#rain evap,daily,mm,mm", "1,1,1990,inf,2", kRain, 0.0f, "rain inf"},
        {"#rain evap,daily,mm,mm", "1,1,1990,-inf,2", kRain, 0.0f, "rain -inf"},
        {"#rain evap,daily,mm,mm", "1,1,1990,abc,2", kRain, 0.0f, "rain abc"},
        {"#rain evap,daily,mm,mm", "1,1,1990,0x10,2", kRain, 0.0f, "rain 0x10"},
        {"#rain evap,daily,mm,mm", "1,1,1990,1e,2", kRain, 0.0f, "rain 1e"},
        // An empty field, or one the record does not reach, is held as a word is.
        {"#rain evap,daily,mm,mm", "1,1,1990,5,", kEvap, 0.0f, "evaporation \"\""},
        {"#rain evap,daily,mm,mm", "1,1,1990,5", kEvap, 0.0f, "evaporation \"\""},
        {"#rain evap,daily,mm,mm", "1,1,1990,,2", kRain, 0.0f, "rain \"\""},
        {"#rain evap,daily,mm,mm", "1,1,1990,5,2,,", kEvap, 2.0f, ""},
        // The first held value of the line is named.
        {"#rain evap,daily,mm,mm", "1,1,1990,-1,x", kEvap, 0.0f, "rain -1"},
        // Exponent form is read as its number.
        {"#rain evap,daily,mm,mm", "1,1,1990,1e3,2", kRain, 1000.0f, ""},
        {"#rain evap,daily,mm,mm", "1,1,1990,2.5E-1,2", kRain, 0.25f, ""},
        {"#rain evap,daily,mm,mm", "1,1,1990,5,+4e0", kEvap, 4.0f, ""},
        {"#rain evap,daily,mm,mm", "1,1,1990,-1e1,2", kRain, 0.0f, "rain -1e1"},
        // A flow column, by its unit word, is held as rain is; its value is named as written.
        {"#rain,daily,kL", "1,1,1990,-70", kRain, 0.0f, "flow -70"},
        {"#rain,daily,cumecs", "1,1,1990,-2", kRain, 0.0f, "flow -2"},
        {"#waterdemand,daily,ML/d", "1,1,2000,-2", kWater, 0.0f, "flow -2"},
        {"#waterdemand,daily,ML/d", "1,1,2000,2e0", kWater, 2000.0f, ""},
        // Columns that may be signed, or are neither rain, evaporation nor a flow, are read as
        // before.
        {"#rain Tmax Tmin,daily,mm,degC,degC", "1,1,1990,1,-3,-12", kTmin, -12.0f, ""},
        {"#rain Tmax Tmin,daily,mm,degC,degC", "1,1,1990,1,1e1,-12", kTmax, 0.0f, ""},
        {"#rain cloud,daily,mm,fraction", "1,1,1990,1,-0.5", kCloud, -0.5f, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.head) + " | " + c.line);
        ClimateStation st = Station(c.head);
        const ClimateRecord r = ParseClimateRecord(st, c.line);
        // The flag and the text must agree: a record with nothing held has an empty text.
        EXPECT_EQ(r.Held, *c.held != 0);
        EXPECT_EQ(r.HeldText, c.held);
        // Tmin is the fallback, so a case for a quantity not named in this chain would be compared
        // with Tmin.
        const float value = c.q == kRain   ? st.RainDay
                            : c.q == kEvap  ? st.EvapDay
                            : c.q == kWater ? st.WaterDemandDay
                            : c.q == kCloud ? st.CloudDay
                            : c.q == kTmax  ? st.Tmax
                                            : st.Tmin;
        EXPECT_NEAR(value, c.value, 1e-3f);
    }
}

// The bounds for rain and evaporation apply to columns measured as a depth. A column whose unit is
// a volume or a flow has a far larger bound, as 50000 kL is an ordinary flow but no possible depth
// of rain.
TEST(ClimateRecordLine, BoundsFollowTheColumnsUnitWord) {
    struct Case {
        const char* head;
        bool flowSeries;  // only text inflows name the station
        const char* line;
        const char* refusal;  // the start of the refusal after "st.rai line 0 (1-1-1990): " ("" for none)
    };
    // The bound is tested after the divisor is applied, and the message shows the divided value:
    // 200 inches is refused as 200 / 0.03937008 = 5080, and 1e7 GL as 1e7 / 0.000001 = 1e13. An
    // input of 1e999 has been held at the largest float, hence 3.40282e+38.
    const Case cases[] = {
        {"#rain,daily,mm", false, "1,1,1990,6000", "rain 6000 is beyond"},
        {"#rain,daily,mm", true, "1,1,1990,6000", "rain 6000 is beyond"},
        {"#rain,daily,inch", false, "1,1,1990,200", "rain 5080 is beyond"},
        {"#rain,daily,kL", false, "1,1,1990,6000", ""},
        {"#rain,daily,kL", true, "1,1,1990,50000", ""},
        {"#rain,daily,ML/day", false, "1,1,1990,50", ""},
        {"#rain,daily,cumecs", true, "1,1,1990,50", ""},
        {"#rain,daily,cusecs", true, "1,1,1990,50", ""},
        {"#rain,daily,GL", false, "1,1,1990,1e7", "rate 1e+13 is beyond"},
        // Without a unit word the rain column of a text inflow's series is a flow.
        {"1,1,1990,1", true, "1,1,1990,50000", ""},
        {"1,1,1990,1", false, "1,1,1990,50000", "rain 50000 is beyond"},
        {"#rain,daily,none", true, "1,1,1990,50000", ""},
        // A negative value of any size is held at 0, never refused as beyond the bound.
        {"#rain,daily,mm", true, "1,1,1990,-6000", ""},
        {"#rain,daily,mm", false, "1,1,1990,-1e999", ""},
        {"#rain,daily,mm", false, "1,1,1990,1e999", "rain 3.40282e+38 is beyond"},
        {"#rain evap,daily,mm,kL", false, "1,1,1990,1,2000", ""},
        {"#rain evap,daily,mm,mm", false, "1,1,1990,1,2000", "evaporation 2000 is beyond"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.head) + (c.flowSeries ? " (flow)" : "") + " | " + c.line);
        ClimateStation st = Station(c.head);
        // Set after the head is parsed and before the record is, as it decides how a rain column
        // without a unit is judged: 50000 passes in a flow series and is refused as rain
        // otherwise.
        st.FlowSeries = c.flowSeries;
        SeriesFile file;
        file.open("st.rai");
        const ClimateRecord r = ParseClimateRecord(st, c.line);
        const std::optional<std::string> refusal = RecordValueBeyondBound(st, r, file);
        if (!*c.refusal) {
            EXPECT_FALSE(refusal) << *refusal;
            continue;
        }
        ASSERT_TRUE(refusal);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. The rest of the message, after "is beyond", is left open.
        EXPECT_EQ(refusal->rfind(std::string("st.rai line 0 (1-1-1990): ") + c.refusal, 0), 0u) << *refusal;
    }
}

// The station gathers the held values over the file, and the message is made once from that tally.
// It names the first held line and counts the lines.
TEST(ClimateRecordLine, HeldValuesAreCountedWithTheFirstNamed) {
    ClimateStation st = Station("#rain,daily,mm");
    SeriesFile file;
    file.open("st.rai");
    // Before anything is held there is no message at all, not one with a count of 0.
    EXPECT_FALSE(HeldValuesMessage(st));
    // Two of the four lines are held, "-2" and "x". The value 1e1 is a valid 10 and must not be
    // counted.
    for (const char* line : {"1,1,1990,1", "2,1,1990,-2", "3,1,1990,x", "4,1,1990,1e1"})
        NoteHeldValues(st, ParseClimateRecord(st, line), file);
    EXPECT_EQ(HeldValuesMessage(st), "st.rai line 0 (2-1-1990): rain -2 is no value of 0 or more and is held at 0; "
                                     "2 lines of the file hold such values, all held at 0");
}

// Marks of missing records (-9999, -99) and small negative values are held at 0 alike, in
// the rain, evaporation and flow columns, with the one message of the file naming the first.
TEST(ClimateRecordLine, NegativeValuesOfAnySizeAreHeldWithOneMessage) {
    // The evaporation head puts two bad values on each line and still expects a count of 4, which
    // fixes that lines are counted and not values.
    for (const char* head : {"#rain,daily,mm", "#rain evap,daily,mm,mm", "#rain,daily,kL"}) {
        SCOPED_TRACE(head);
        ClimateStation st = Station(head);
        SeriesFile file;
        file.open("st.rai");
        const bool evap = std::string(head).find("evap") != std::string::npos;
        for (const char* value : {"-9999", "-99", "-0.5", "-1e30"}) {
            const std::string line = std::string("1,1,1990,") + value + (evap ? std::string(",") + value : "");
            const ClimateRecord r = ParseClimateRecord(st, line);
            EXPECT_EQ(r.Values[kRain], 0.0f) << value;
            if (evap) {
                EXPECT_EQ(r.Values[kEvap], 0.0f) << value;
            }
            // Holding comes before the bound: -9999 has already become 0 when it is tested, so a
            // mark for a missing record never stops the run as an impossible value.
            EXPECT_FALSE(RecordValueBeyondBound(st, r, file)) << value;
            NoteHeldValues(st, r, file);
        }
        // A kL column is a flow by its unit, so the message calls the same column "flow" and not
        // "rain".
        const std::string word = std::string(head).find("kL") != std::string::npos ? "flow" : "rain";
        EXPECT_EQ(HeldValuesMessage(st), "st.rai line 0 (1-1-1990): " + word +
                                             " -9999 is no value of 0 or more and is held at 0; 4 lines of the file "
                                             "hold such values, all held at 0");
    }
}

TEST(SeriesFileLines, ALineFarAboveTheLimitIsRefusedWithoutBeingReadWhole) {
    hmtest::TempDir dir;
    const std::filesystem::path path = dir / "long.rai";
    // The second line is left without a line end, so the zero bytes added by the resize below all
    // belong to it.
    hmtest::writeFile(path, "#rain,daily,mm\n1,1,1990,");
    // A sparse gigabyte of one line.
    std::filesystem::resize_file(path, std::uintmax_t{1} << 30);
    SeriesFile file;
    ASSERT_TRUE(file.open(path));
    std::string line;
    ASSERT_TRUE(file.readLine(line));
    EXPECT_EQ(line, "#rain,daily,mm");
    // Taken after the head line is read, so the difference covers the refused line alone.
    const std::uintmax_t before = hmtest::bytesReadByThisProcess();
    try {
        file.readLine(line);
        ADD_FAILURE() << "no refusal";
    } catch (const hm::FileError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "long.rai line 2 is far longer than any valid line (at most 65536 characters) - the file is not read on");
    }
    // The limit and a read buffer, never the gigabyte.
    EXPECT_LT(hmtest::bytesReadByThisProcess() - before, std::uintmax_t{4} << 20);
    // After the refusal the file counts as ended. A caller that catches the error and reads again
    // gets no part of the long line.
    EXPECT_FALSE(file.readLine(line));
}

// The first part checks which of the day's steps a record falls on, the second the totals built
// from a whole day of records. The day needs its calls in order: begin, one add per record, then
// end.
TEST(SubDailyRecords, SlotsAndDayTotals) {
    struct Case {
        int r, fileSteps, stepsPerDay, first, last;
    };
    // Slots run from first up to but not including last, at r * steps / fileSteps rounded down.
    // Record 3 of 12 on 24 steps covers 3*24/12 = 6 up to 4*24/12 = 8. Record 5 of 24 on one step
    // would give 0 to 0, so a range is kept at least one slot wide.
    const Case cases[] = {{5, 24, 24, 5, 6}, {5, 24, 1, 0, 1},  {23, 24, 12, 11, 12},
                          {3, 12, 24, 6, 8}, {0, 1, 24, 0, 24}, {2, 12, 18, 3, 4}};
    for (const Case& c : cases) {
        SlotRange s = SlotsOfRecord(c.r, c.fileSteps, c.stepsPerDay);
        EXPECT_EQ(s.First, c.first) << c.r << "/" << c.fileSteps << "/" << c.stepsPerDay;
        EXPECT_EQ(s.Last, c.last) << c.r << "/" << c.fileSteps << "/" << c.stepsPerDay;
    }
    for (int stepsPerDay : {24, 1}) {
        SCOPED_TRACE(stepsPerDay);
        ClimateStation st = Station("#rain cloud Tmax Tmin,hourly,inch,percent,C,C");
        BeginSubDailyDay(st);
        for (int h = 0; h < 24; ++h) {
            // Filled by hand with values in the file's units. The 1 inch comes out as 25.4 mm, so
            // on this path the divisors are applied after the record is parsed.
            ClimateRecord r;
            r.Values[kRain] = h == 6 ? 1.0f : 0.0f;
            r.Values[kCloud] = h < 12 ? 100.0f : 0.0f;
            r.Values[kTmax] = r.Values[kTmin] = static_cast<float>(10 + h);
            AddSubDailyRecord(st, r, h, 24, stepsPerDay);
        }
        EndSubDailyDay(st, 24, stepsPerDay);
        EXPECT_NEAR(st.RainDay, 25.4f, 1e-3);
        // The rain of hour 6 lands in step 6 of 24, or in step 0 when the day is a single step.
        EXPECT_NEAR(st.RainSteps[stepsPerDay == 24 ? 6 : 0], 25.4f, 1e-3);
        // Rain is summed but cloud is averaged: twelve hours at 100 percent and twelve at 0 give
        // 0.5 for the day. With one step a day that step has the average too.
        EXPECT_FLOAT_EQ(st.CloudDay, 0.5f);
        EXPECT_FLOAT_EQ(st.CloudSteps[0], stepsPerDay == 24 ? 1.0f : 0.5f);
        // The day's extremes over the 24 records, whose temperatures run from 10 to 10 + 23 = 33.
        EXPECT_FLOAT_EQ(st.Tmax, 33.0f);
        EXPECT_FLOAT_EQ(st.Tmin, 10.0f);
    }
}

TEST(SubDailyRecords, ADailyRecordIsSharedOverTheDaysSteps) {
    for (int stepsPerDay : {1, 4, 24}) {
        SCOPED_TRACE(stepsPerDay);
        ClimateStation st = Station("#rain evap cloud waterdemand Tmax,daily,mm,mm,fraction,kL,C");
        ParseClimateRecord(st, "1,1,1990,24,4.8,0.6,240,30");
        // Must follow the parsing, since it divides the day values that ParseClimateRecord has
        // just put into the station.
        SpreadDailyRecord(st, stepsPerDay);
        const auto n = static_cast<float>(stepsPerDay);
        float rain = 0.0f, evap = 0.0f, demand = 0.0f;
        for (int s = 0; s < stepsPerDay; ++s) {
            const auto k = static_cast<std::size_t>(s);
            EXPECT_FLOAT_EQ(st.RainSteps[k], 24.0f / n);
            EXPECT_FLOAT_EQ(st.CloudSteps[k], 0.6f / n);
            rain += st.RainSteps[k];
            evap += st.EvapSteps[k];
            demand += st.WaterDemandSteps[k];
        }
        // The day's water is the record's, whatever the steps; the day values stay.
        EXPECT_FLOAT_EQ(rain, 24.0f);
        // Compared with a tolerance, as adding 24 rounded shares of 4.8 need not give 4.8 exactly.
        EXPECT_NEAR(evap, 4.8f, 1e-5);
        EXPECT_FLOAT_EQ(demand, 240.0f);
        EXPECT_FLOAT_EQ(st.RainDay, 24.0f);
        EXPECT_FLOAT_EQ(st.CloudDay, 0.6f);
        EXPECT_FLOAT_EQ(st.Tmax, 30.0f);
    }
}

// Finds where in its day a file starts. The records left include the first one itself: a start at
// hour 5 of an hourly file leaves 24 - 5 = 19, and 5:30 in a half-hourly file is record 11,
// leaving 48 - 11 = 37. A daily file gives 0.
TEST(FirstRecordLine, DatesAndRecordsLeft) {
    struct Case {
        const char* line;
        int steps;
        bool failed;
        int day, hour, minute, month, year, left;
    };
    // Failure means too few fields for the layout, not bad ones: "a,b,c" has its three fields and
    // gives a date of zeros, while "1,5,1" fails at 24 records a day because that layout needs the
    // hour as well.
    const Case cases[] = {
        {"1,5,1,1990", 24, false, 1, 5, 0, 1, 1990, 19},
        {"1,0,1,1990", 24, false, 1, 0, 0, 1, 1990, 24},
        {"1,6,1,1990", 12, false, 1, 6, 0, 1, 1990, 9},
        {"1,5,30,1,1990", 48, false, 1, 5, 30, 1, 1990, 37},
        {"15,3,1990,2.5", 1, false, 15, 0, 0, 3, 1990, 0},
        {"a,b,c", 1, false, 0, 0, 0, 0, 0, 0},
        {"15,,1990", 1, false, 15, 0, 0, 0, 1990, 0},  // an empty field as a word
        {"1,1", 1, true, 0, 0, 0, 0, 0, 0},
        {"1,5,1", 24, true, 0, 0, 0, 0, 0, 0},
        {"   ", 1, true, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        hm::RecordingMessageSink sink;
        hm::ScopedMessageSink scope(sink);
        FirstRecord r = ReadFirstRecord(true, c.line, c.steps);
        EXPECT_EQ(r.Failed, c.failed);
        if (c.failed) {
            // The caller tells it, naming the file and the node that names it.
            EXPECT_TRUE(sink.texts.empty());
            continue;
        }
        EXPECT_TRUE(sink.texts.empty());
        EXPECT_EQ(r.Day, c.day);
        EXPECT_EQ(r.Hour, c.hour);
        EXPECT_EQ(r.Minute, c.minute);
        EXPECT_EQ(r.Month, c.month);
        EXPECT_EQ(r.Year, c.year);
        EXPECT_EQ(r.StepsLeft, c.left);
    }
    hm::RecordingMessageSink sink;
    hm::ScopedMessageSink scope(sink);
    // The first argument says whether a line could be read. An empty file is a state of its own,
    // with its own message, and is not counted as a failed line.
    FirstRecord none = ReadFirstRecord(false, "", 1);
    EXPECT_TRUE(none.NoData);
    EXPECT_FALSE(none.Failed);
    EXPECT_EQ(sink.texts, std::vector<std::string>{"No data in the rainfall file"});
}

// Each monthly total is spread evenly over the days of its month, with February at 28 days: 90 /
// 28 in the second place. The last line, " 62 ", shows that blanks are trimmed and gives 62 / 31 =
// 2.
TEST(EvaporationFile, MonthlyTotalsAndDailyRates) {
    hmtest::TempDir dir;
    hmtest::writeLines(dir / "good.evp", {"100", "90", "80", "70", "60", "50", "40", "50", "60", "70", "80", " 62 "});
    EvapStation e;
    LoadEvapStation(dir / "good.evp", e);
    EXPECT_FLOAT_EQ(e.MonthlyEvap[0], 100.0f);
    EXPECT_FLOAT_EQ(e.DailyEvap[0], 100.0f / 31.0f);
    EXPECT_FLOAT_EQ(e.DailyEvap[1], 90.0f / 28.0f);
    EXPECT_FLOAT_EQ(e.DailyEvap[11], 2.0f);

    struct Bad {
        const char* name;
        std::vector<std::string> lines;
        const char* says;
    };
    const Bad bad[] = {
        {"short.evp", {"1", "2", "3"}, "fewer than 12"},
        {"text.evp", {"1", "2", "3", "x", "5", "6", "7", "8", "9", "10", "11", "12"}, "line 4: 'x' is not a number"},
    };
    for (const Bad& b : bad) {
        hmtest::writeLines(dir / b.name, b.lines);
        try {
            LoadEvapStation(dir / b.name, e);
            ADD_FAILURE() << b.name;
        } catch (const std::runtime_error& ex) {
            // Both the file name and the reason must be in the message, as the text is all the
            // user has to find the bad file.
            EXPECT_NE(std::string(ex.what()).find(b.name), std::string::npos) << ex.what();
            EXPECT_NE(std::string(ex.what()).find(b.says), std::string::npos) << ex.what();
        }
    }
}

TEST(GridHeadLine, StepsDivisorAndCells) {
    struct Case {
        const char* head;
        bool valid;
        int steps;
        float divisor;
        std::vector<std::string> cells;
    };
    // Step and unit words are taken more leniently than in a station head: "weekly" and "feet"
    // fall back to one step a day and a divisor of 1 with the head still valid. "2HR" gives 24 / 2
    // = 12 steps, and a comma at the end adds no empty cell. The "*" is required.
    const Case cases[] = {
        {"*grid,daily,inch,12E34N,13E34N", true, 1, 0.03937008f, {"12E34N", "13E34N"}},
        {"*grid,2HR,mm,1E1N", true, 12, 1.0f, {"1E1N"}},
        {"*grid,hourly,MM,1E1N,", true, 24, 1.0f, {"1E1N"}},
        {"*grid,weekly,feet", true, 1, 1.0f, {}},
        {"grid,daily,mm,1E1N", false, 1, 1.0f, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.head);
        GridHead g = ParseGridHead(c.head);
        EXPECT_EQ(g.Valid, c.valid);
        // The other members are not compared for a refused head, so the values in that row's
        // remaining columns carry no meaning.
        if (!c.valid) continue;
        EXPECT_EQ(g.Steps, c.steps);
        EXPECT_FLOAT_EQ(g.RainDivisor, c.divisor);
        EXPECT_EQ(g.Cells, c.cells);
    }
}

// The layouts by records a day, and the value read by the station records' value rule: a
// value in exponent form is its number; a word, "NA", "nan", an empty field, a record that
// ends before its value and a negative value are no number of 0 or more, quoted as written.
TEST(ObservedRecordLine, LayoutsAndMissingFields) {
    struct Case {
        const char* line;
        // Records a day, which selects the layout: 24 adds an hour field after the day and 48 an
        // hour and a minute. A value of 0, which a monthly head gives, uses the same layout as 1.
        int t;
        float day;
        int month, year;
        float value, quality;
        const char* noValue = nullptr;  // the value as written when it is missing
    };
    // Unlike a station record, a negative number is kept in the value while also being quoted as
    // missing, so -7 gives both -7 and "-7". A word gives 0. A quality field that is absent is
    // read as 1.
    const Case cases[] = {
        {"3,14,7,1999,0.25,2", 24, 3.0f + 14.0f / 24.0f, 7, 1999, 0.25f, 2.0f},
        {"3,14,30,7,1999,5", 48, 3.0f + (14.0f + 0.5f) / 24.0f, 7, 1999, 5.0f, 1.0f},
        {"3,7,1999,5,3", 1, 3.0f, 7, 1999, 5.0f, 3.0f},
        {"3,7,1999,5,3", 0, 3.0f, 7, 1999, 5.0f, 3.0f},
        {"3,7,1999", 1, 3.0f, 7, 1999, 0.0f, 1.0f, "\"\""},
        {"3,7,1999,5.000E-01,1", 1, 3.0f, 7, 1999, 0.5f, 1.0f},
        {"3,7,1999,1.11E+03,1", 1, 3.0f, 7, 1999, 1110.0f, 1.0f},
        {"3,14,7,1999,5e-1,4", 24, 3.0f + 14.0f / 24.0f, 7, 1999, 0.5f, 4.0f},
        {"3,7,1999,1e12,1", 1, 3.0f, 7, 1999, 1e12f, 1.0f},
        {"3,7,1999,abc,1", 1, 3.0f, 7, 1999, 0.0f, 1.0f, "abc"},
        {"3,7,1999, NA ,1", 1, 3.0f, 7, 1999, 0.0f, 1.0f, "NA"},
        {"3,7,1999,nan,1", 1, 3.0f, 7, 1999, 0.0f, 1.0f, "nan"},
        {"3,7,1999,0.500x,1", 1, 3.0f, 7, 1999, 0.0f, 1.0f, "0.500x"},
        {"3,7,1999,0.5.1,1", 1, 3.0f, 7, 1999, 0.0f, 1.0f, "0.5.1"},
        {"3,7,1999,1-,1", 1, 3.0f, 7, 1999, 0.0f, 1.0f, "1-"},
        {"3,7,1999,0.5-3,1", 1, 3.0f, 7, 1999, 0.0f, 1.0f, "0.5-3"},
        {"3,7,1999,,1", 1, 3.0f, 7, 1999, 0.0f, 1.0f, "\"\""},
        {"3,7,1999,-7,1", 1, 3.0f, 7, 1999, -7.0f, 1.0f, "-7"},
        {"3,7,1999,-1,9", 1, 3.0f, 7, 1999, -1.0f, 9.0f, "-1"},
        {"3,7,1999,-2.5E-1,1", 1, 3.0f, 7, 1999, -0.25f, 1.0f, "-2.5E-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ObservedRecord r = ParseObservedRecord(c.line, c.t);
        EXPECT_FLOAT_EQ(r.DayValue, c.day);
        EXPECT_EQ(r.Month, c.month);
        EXPECT_EQ(r.Year, c.year);
        EXPECT_FLOAT_EQ(r.Value, c.value);
        EXPECT_FLOAT_EQ(r.Quality, c.quality);
        // An empty optional means the value is usable. Callers need it to tell a measured 0 from a
        // missing value, which may also be stored as 0.
        EXPECT_EQ(r.NoValue, c.noValue ? std::optional<std::string>(c.noValue) : std::nullopt);
    }
}

// The same unit word can lead to different unit lines, as the kind of series decides what a bare
// volume means: "Ml" gives kL/d for kind 1 and no unit line for kind 4. "ML/day" states its own
// rate and gives kL/d even for kind 4.
TEST(ObservedHeadLine, WordsFactorsAndUnitLines) {
    struct Case {
        const char* head;
        int kind;
        bool isHead;
        int timestep;
        bool stepKnown;
        float factor;
        bool unitKnown;
        const char* unitLine;
    };
    // A monthly step is known and given as 0, while an unknown step word falls back to 1 with its
    // flag cleared. An unknown unit likewise gets a factor of 1, a cleared flag and an empty unit
    // line. Semicolons and blanks around the fields are accepted.
    const Case cases[] = {
        {"*,daily,Ml", 1, true, 1, true, 0.001f, true, "kL/d,kL/d"},
        {"*,daily,Ml", 4, true, 1, true, 0.001f, true, ""},
        {"*,day,kl", 2, true, 1, true, 1.0f, true, "kL,kL"},
        {"*,daily", 2, true, 1, true, 1.0f, true, "kL,kL"},
        {" # flow ; HOURLY ; ML/day ; code", 4, true, 24, true, 0.001f, true, "kL/d,kL/d"},
        {"*,2hr,EC", 4, true, 12, true, 1.6666666f, true, "mg/L,mg/L"},
        {"*,daily,grains", 4, true, 1, true, 0.05882353f, true, "mg/L,mg/L"},
        {"*,daily,metres", 3, true, 1, true, 1.0f, true, "metre,metre"},
        {"*,daily,MWh", 6, true, 1, true, 0.001f, true, "kwhr,kwhr"},
        {"*,mth,kl", 1, true, 0, true, 1.0f, true, "kL/d,kL/d"},
        {"*,fortnightly,kl", 1, true, 1, false, 1.0f, true, "kL/d,kL/d"},
        {"*,daily,bushels", 1, true, 1, true, 1.0f, false, ""},
        {"1,1,1990,5,1", 1, false, 1, true, 1.0f, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.head) + " kind " + std::to_string(c.kind));
        ObservedHead h = ParseObservedHead(c.head, c.kind);
        EXPECT_EQ(h.IsHeadLine, c.isHead);
        if (!c.isHead) continue;
        EXPECT_EQ(h.Timestep, c.timestep);
        EXPECT_EQ(h.TimestepKnown, c.stepKnown);
        EXPECT_FLOAT_EQ(h.Factor, c.factor);
        EXPECT_EQ(h.UnitKnown, c.unitKnown);
        EXPECT_EQ(h.UnitLine, c.unitLine);
    }
}

// Registration returns a place counted from 1, which leaves 0 free to mean no station. Both tables
// are filled to their limit of 34 first, so the calls after the loop meet full tables.
TEST(StationRegistration, TablesRefuseOneMoreThanTheirLimit) {
    StationTables t;
    for (int i = 1; i <= 34; ++i) {
        EXPECT_EQ(RegisterEvapStation(t, "e" + std::to_string(i) + ".evp"), i);
        EXPECT_EQ(RegisterClimateStationFile(t, "r" + std::to_string(i) + ".rai"), i);
    }
    // A known name is looked up before the limit is tested, so it still gets its old place in a
    // full table. "none" takes no place at all.
    EXPECT_EQ(RegisterClimateStationFile(t, "r7.rai"), 7);
    EXPECT_EQ(RegisterClimateStationFile(t, "none"), 0);
    try {
        RegisterEvapStation(t, "one-more.evp");
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Too many evaporation stations - maximum of 34");
    }
    // Differs from a registered name by letter case alone. The refusal shows that names are
    // compared exactly, since a match would have returned 7.
    EXPECT_THROW(RegisterClimateStationFile(t, "R7.rai"), std::runtime_error);
    // A refused registration must leave the counts as they were.
    EXPECT_EQ(t.EvapStationCount, 34);
    EXPECT_EQ(t.ClimateStationCount, 34);
}

TEST(StationRegistration, FirstNamerAndWhetherRainIsRead) {
    StationTables t;
    // The namer has to be set before registering, because the table copies its details from here
    // when a station is first named.
    t.CurrentNamer = StationNamer{3, "ti_a.txt", true, "textinflow"};
    EXPECT_EQ(RegisterClimateStationFile(t, "flow.rai"), 1);
    EXPECT_EQ(RegisterClimateStationFile(t, "both.rai"), 2);
    t.CurrentNamer = StationNamer{5, "ti_b.txt", true, "textinflow"};
    // Naming a file a second time returns its old place and keeps the first namer, so node 3 is
    // still expected below and not node 5.
    EXPECT_EQ(RegisterClimateStationFile(t, "flow.rai"), 1);
    t.CurrentNamer = StationNamer{6, "ct_a.txt", false, "rural"};
    // Named first by a text inflow and now by a rural node. The namer stays the first, but the
    // file is now marked as read for rain, so it no longer counts as a pure flow series.
    EXPECT_EQ(RegisterClimateStationFile(t, "both.rai"), 2);
    EXPECT_EQ(RegisterClimateStationFile(t, "rain.rai"), 3);
    EXPECT_EQ(t.ClimateStationNamers[1].Node, 3);
    EXPECT_EQ(t.ClimateStationNamers[2].File, "ti_a.txt");
    EXPECT_EQ(t.ClimateStationNamers[3].Node, 6);
    EXPECT_FALSE(t.ClimateStationRainNamed[1]);  // only text inflows: a flow series
    EXPECT_TRUE(t.ClimateStationRainNamed[2]);
    EXPECT_TRUE(t.ClimateStationRainNamed[3]);
}

// Blank lines after the last line that holds anything end the file, as an editor or a
// spreadsheet often leaves them (with the lone line ends a file saved in other line ends
// leaves); a blank line before another line is read as a line, and every line keeps its
// number.
TEST(SeriesFileLines, BlankLinesAtTheEndEndTheFile) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<std::string> lines;  // as read, to the end
    };
    const Case cases[] = {
        {"no blank line", "#rain,daily,mm\n1,1,1990,1\n", {"#rain,daily,mm", "1,1,1990,1"}},
        {"an empty line at the end", "#rain,daily,mm\n1,1,1990,1\n\n", {"#rain,daily,mm", "1,1,1990,1"}},
        {"blank lines at the end", "#rain,daily,mm\r\n1,1,1990,1\r\n \r\n\t\r\n\r\n", {"#rain,daily,mm", "1,1,1990,1"}},
        {"an end of file mark", "#rain,daily,mm\r\n1,1,1990,1\r\n\x1a", {"#rain,daily,mm", "1,1,1990,1"}},
        {"blank lines inside", "#rain,daily,mm\n1,1,1990,1\n \n\n2,1,1990,1\n\n",
         {"#rain,daily,mm", "1,1,1990,1", " ", "", "2,1,1990,1"}},
        {"only blank lines", "\n \n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hmtest::TempDir dir;
        hmtest::writeFile(dir / "s.rai", c.text);
        SeriesFile file;
        ASSERT_TRUE(file.open(dir / "s.rai"));
        // The second pass shows that rewinding also resets the line numbers and the end reached
        // over trailing blank lines.
        for (int pass = 0; pass < 2; ++pass) {
            std::vector<std::string> read;
            std::string line;
            while (file.readLine(line)) {
                read.push_back(line);
                // Inner blank lines are returned and counted, so the number of lines read so far
                // equals the line's number in the file.
                EXPECT_EQ(file.lineName(), "s.rai line " + std::to_string(read.size()));
            }
            EXPECT_EQ(read, c.lines);
            // Asking again after the end must keep giving false and not bring up the blank lines
            // that were passed over.
            EXPECT_FALSE(file.readLine(line));
            // Read again from the first line, the same.
            ASSERT_TRUE(file.rewind());
        }
    }
    // A line too long after blank lines is named by its own line.
    hmtest::TempDir dir;
    hmtest::writeFile(dir / "s.rai", "#rain,daily,mm\n\n\n" + std::string(70000, '1') + "\n");
    SeriesFile file;
    ASSERT_TRUE(file.open(dir / "s.rai"));
    std::string line;
    ASSERT_TRUE(file.readLine(line));
    try {
        file.readLine(line);
        ADD_FAILURE() << "no refusal";
    } catch (const hm::FileError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "s.rai line 4 is far longer than any valid line (at most 65536 characters) - the file is not read on");
    }
}
