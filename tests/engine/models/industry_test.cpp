// Tests of the industry and demand-series node: its node file and cost line, its daily
// demand and sub-step request, its draw through the shared supply draw, its own step,
// release and receive, and its daily roll-up and period totals.

#include "engine/models/industry.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/core/messages.h"
#include "platform/core/numbers.h"
#include "platform/core/text_lines.h"
#include "support/reader_fixture.h"
#include "support/test_support.h"

namespace {

using namespace hm::engine;

// The node is driven by hand through the functions a run would call: read, request, draw, step,
// release, receive and the roll-ups. They work together through the node's fields: a draw leaves
// water in suppliedWater, the next step splits it into use and effluent, and a release empties the
// waiting effluent into an outflow record. Day values build up over the sub-steps until the daily
// roll-up moves them into month and year, and the period roll moves the year into the run. The
// reader tests use a whole node file, the others set just the fields they need.
constexpr float kTol = 1e-4f;

// Lines 0 to 42 of an industry node file, with the given lines replaced.
std::vector<std::string> nodeFile(const std::map<int, std::string>& changes = {}) {
    // 43 lines is the shortest file the reader is shown to accept; the same file with one line
    // removed throws. Lines not named below hold "0".
    std::vector<std::string> lines(43, "0");
    const std::map<int, std::string> base{
        {0, "4"}, {1, "2020"}, {2, "10.5"}, {3, "20"}, {4, "5"}, {5, "Indust"}, {6, ""}, {7, "6"}, {8, "3"},
        {9, "2"}, {10, "none"}, {11, "none"}, {12, "obs.csv"}, {15, "9999"}, {16, "1.5"}, {17, "4,6:"},
        {18, "9"}, {20, "3"}, {21, "1"}, {22, "3650"}, {23, "sp0;wp0.5;wd24;hd1;wf2;sf3;md1:"},
        {24, "0.8,0.8,0.6,0.3,0,0,0,0,0,0.3,0.6,0.8:"}, {26, "2"}, {27, "5"}, {28, "0.2"}, {29, "0.6"},
        {30, "7,50,1.5:"}, {31, "2"}, {33, "40"}, {39, "5000"}, {40, "10"}};
    for (const auto& [line, text] : base) lines[static_cast<std::size_t>(line)] = text;
    // The changes go in after the base values and so replace them. Their line numbers must lie
    // within 0 to 42, as the index is not checked.
    for (const auto& [line, text] : changes) lines[static_cast<std::size_t>(line)] = text;
    return lines;
}

// usedistribution.txt: set 1 of the monthly shares, sets 1 to 3 of the hourly energy
// shares and set 1 of the monthly energy factors.
std::vector<std::string> distributionFile() {
    std::vector<std::string> lines(50, "0,0,0,0,0,0,0,0,0,0,0,0:");
    lines[0] = "0.1,0.1,0.1,0.1,0.1,0.1,0.1,0.1,0.05,0.05,0.05,0.05:";
    lines[20] = "1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0:";
    lines[21] = "0,2,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0:";
    lines[22] = "0,0,3,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0:";
    lines[30] = "2,2,2,2,2,2,2,2,2,2,2,2:";
    return lines;
}

class IndustryReader : public hmtest::ReaderFixture<IndustryNode> {
protected:
    // The reader takes the sets named in a node file from this table in the project folder, so it
    // must exist before a node is read.
    void SetUp() override { hmtest::writeLines(dir / "usedistribution.txt", distributionFile()); }

    IndustryNode read(const std::vector<std::string>& lines, const char* name = "in_a.txt") {
        return readNodeFile(name, lines, [&](IndustryNode& n, const auto& loaded,
                                             const auto& folder, const auto& file) {
            // Initialising comes before reading, since a demand series skips some lines and the
            // fields behind them must already hold their defaults.
            InitIndustryNode(n);
            // The 2 and the 24 come back as kindIndex and stepsPerDay. The station list belongs to
            // the fixture, so two reads in one test share it.
            ReadIndustryNode(n, loaded, folder, file, 2, 24, stations);
        });
    }
};

TEST_F(IndustryReader, ReadsAnIndustryFile) {
    const IndustryNode n = read(nodeFile());
    EXPECT_EQ(n.nodeNumber, 0);  // its features.txt line, set with its record; line 1 is not read for it
    EXPECT_EQ(n.kindIndex, 2);
    EXPECT_EQ(n.stepsPerDay, 24);
    EXPECT_EQ(n.subtype, kIndustrySubtype);
    EXPECT_EQ(n.typeCode, 6);
    EXPECT_EQ(n.calibrationFile, "obs.csv");
    EXPECT_EQ(n.calibrationCode, 4);
    EXPECT_EQ(n.observedKind, 6);
    EXPECT_EQ(n.drainTo, 9);
    EXPECT_FLOAT_EQ(n.rainMultiplier, 1.5f);
    EXPECT_EQ(n.demandModel, 3);
    EXPECT_FLOAT_EQ(n.annualDemand, 3650.0f);
    EXPECT_FLOAT_EQ(n.cropFactors[2], 0.6f);
    EXPECT_FLOAT_EQ(n.irrigatedArea, 2.0f);
    EXPECT_EQ(n.supplyOrder, 5);
    EXPECT_FLOAT_EQ(n.soilEvapFactor, 0.2f);
    EXPECT_FLOAT_EQ(n.soilCapacity, 40.0f);
    EXPECT_FLOAT_EQ(n.returnFraction, 0.6f);
    // Line 30: the first value is not used.
    EXPECT_FLOAT_EQ(n.effluentSalinityAdded, 50.0f);
    EXPECT_FLOAT_EQ(n.effluentSalinityFactor, 1.5f);
    EXPECT_FLOAT_EQ(n.effluentQuality, 2.0f);
    EXPECT_FLOAT_EQ(n.maxSupplySalinity, 5000.0f);
    EXPECT_FLOAT_EQ(n.maxSupplyQuality, 10.0f);
    // Set 1 of the monthly shares.
    EXPECT_FLOAT_EQ(n.monthlyDemandFractions[0], 0.1f);
    EXPECT_FLOAT_EQ(n.monthlyDemandFractions[11], 0.05f);
    // The cost line: energy per kL, the day's energy and the four pattern sets.
    EXPECT_FLOAT_EQ(n.costs.EnergyPerKl, 0.5f);
    EXPECT_FLOAT_EQ(n.costs.DailyEnergy, 24.0f);
    EXPECT_EQ(n.costs.DailyEnergySet, 1);
    EXPECT_EQ(n.costs.WinterDailyEnergySet, 2);
    EXPECT_EQ(n.costs.SummerDailyEnergySet, 3);
    EXPECT_EQ(n.costs.MonthlyEnergySet, 1);
    // Sets 1, 2 and 3 have their values at hours 0, 1 and 2, so these three checks show that no
    // pattern was filled from another's set.
    EXPECT_FLOAT_EQ(n.dailyEnergyPattern[0], 1.0f);
    EXPECT_FLOAT_EQ(n.winterDailyEnergyPattern[1], 2.0f);
    EXPECT_FLOAT_EQ(n.summerDailyEnergyPattern[2], 3.0f);
    EXPECT_FLOAT_EQ(n.monthlyEnergyFactors[5], 2.0f);
    EXPECT_EQ(n.climateStation, 0);
    EXPECT_EQ(n.evapStation, 0);
}

TEST_F(IndustryReader, DefaultsWithoutSets) {
    // Set 0 and a cost line without entries fall back to even shares: 31/365 is 0.0849 for
    // January, 28/365 is 0.0767 for February and 1/24 is 0.0417 for an hour.
    const IndustryNode n = read(nodeFile({{21, "0"}, {23, "n"}}));
    EXPECT_FLOAT_EQ(n.monthlyDemandFractions[0], 0.0849f);
    EXPECT_FLOAT_EQ(n.monthlyDemandFractions[1], 0.0767f);
    EXPECT_FLOAT_EQ(n.dailyEnergyPattern[23], 0.0417f);
    EXPECT_FLOAT_EQ(n.summerDailyEnergyPattern[0], 0.0417f);
    EXPECT_FLOAT_EQ(n.monthlyEnergyFactors[0], 1.0f);
    EXPECT_FLOAT_EQ(n.costs.EnergyPerKl, 0.0f);
}

TEST_F(IndustryReader, ADemandSeriesReadsOnlyItsLines) {
    const IndustryNode n = read(nodeFile({{5, "textdemand"}, {7, "5"}}));
    EXPECT_EQ(n.subtype, kDemandSeriesSubtype);
    // The base file still holds model 3 and 3650 on its lines, so the zeros show that these lines
    // were passed over for this subtype. The supply order and return fraction below come from
    // lines that both subtypes read.
    EXPECT_EQ(n.demandModel, 0);
    EXPECT_FLOAT_EQ(n.annualDemand, 0.0f);
    EXPECT_FLOAT_EQ(n.cropFactors[0], 0.0f);
    EXPECT_FLOAT_EQ(n.soilCapacity, 0.0f);
    EXPECT_EQ(n.supplyOrder, 5);
    EXPECT_FLOAT_EQ(n.returnFraction, 0.6f);
    // Its monthly energy factors are always 1, whatever set the cost line names.
    EXPECT_EQ(n.costs.MonthlyEnergySet, 1);
    EXPECT_FLOAT_EQ(n.monthlyEnergyFactors[5], 1.0f);
}

TEST_F(IndustryReader, PowerLinkIsOnFrom1To9998) {
    // The cases sit on both edges of the range: 9999 means no link, just as 0 and negative numbers
    // do.
    const std::pair<const char*, bool> cases[] = {{"0", false},  {"1", true},     {"9998", true},
                                                  {"9999", false}, {"-3", false}};
    for (const auto& [text, on] : cases) {
        const IndustryNode n = read(nodeFile({{15, text}}));
        EXPECT_EQ(n.hasPowerLink, on) << text;
    }
}

// The fraction splits the water drawn into effluent and use. Above 1 it would release more than
// was drawn and make the use negative; below 0 it would make the effluent negative.
TEST_F(IndustryReader, ReturnFractionIsHeldWithin0And1) {
    const std::pair<const char*, float> cases[] = {{"1.5", 1.0f}, {"-0.2", 0.0f}, {"1", 1.0f}, {"0.25", 0.25f}};
    for (const auto& [text, expected] : cases) EXPECT_FLOAT_EQ(read(nodeFile({{29, text}})).returnFraction, expected);
}

TEST_F(IndustryReader, RefusesAShortFileAndABadDownstreamLine) {
    std::vector<std::string> shortFile = nodeFile();
    shortFile.pop_back();
    EXPECT_THROW(read(shortFile), hm::FileError);
    // A downstream line that is no number throws; it is not read as 0, which would send the
    // effluent to node 0.
    EXPECT_THROW(read(nodeFile({{18, "x"}})), hm::ConversionError);
    IndustryNode n;
    std::int32_t count = 0;
    std::int32_t steps = 1;
    // This goes straight to the reader with no lines loaded, so the length check has to come
    // before any line is used.
    EXPECT_THROW(ReadIndustryNode(n, hm::TextLines{}, dir.path().string(), "empty.txt", count, steps, stations),
                 hm::FileError);
}

TEST_F(IndustryReader, TwoNodesShareOneStation) {
    hmtest::writeLines(dir / "works.rai", {"#rain,daily"});
    const IndustryNode a = read(nodeFile({{10, "works.rai"}}), "in_a.txt");
    // The second read finds the station that the first one added and reuses its index. Valid
    // indexes start above 0, as 0 means no station.
    const IndustryNode b = read(nodeFile({{10, "works.rai"}}), "in_b.txt");
    EXPECT_GT(a.climateStation, 0);
    EXPECT_EQ(a.climateStation, b.climateStation);
}

// An "indust" node of one model with plain round numbers.
IndustryNode industry(std::int32_t model) {
    IndustryNode n;
    n.subtype = kIndustrySubtype;
    n.demandModel = model;
    n.annualDemand = 3650.0f;
    n.monthlyDemandFractions.fill(0.1f);
    // Only January and February have a crop, so month 3 exercises the bare-soil path. The crop
    // factor 0.5 is larger than the soil's 0.2, which makes it visible which of them dried the
    // soil.
    n.cropFactors = {0.5f, 0.5f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    n.irrigatedArea = 2.0f;
    n.soilEvapFactor = 0.2f;
    n.soilCapacity = 40.0f;
    n.rainMultiplier = 1.0f;
    n.monthlyEnergyFactors.fill(1.0f);
    return n;
}

TEST(IndustryDemand, DayDemandByModel) {
    struct Case {
        const char* name;
        std::int32_t model;
        std::int32_t month;
        float soil, rain, evap;
        float demand, soilAfter;
    };
    // Crop cases work in millimetres: the need is evaporation times crop factor, and 1 mm on 1 ha
    // is 10 kL. In the deficit case 6 * 0.5 needs 3, the soil gives 1, and 2 mm on 2 ha makes 40.
    // A store below 0 adds nothing to the need: from -2 the demand is 3 * 2 * 10 = 60 and the
    // store ends at 0. In the capped case 38 + 10 is cut to 40 before the 2 mm are taken off.
    const Case cases[] = {
        {"annual, January", 1, 1, 0, 0, 0, 3650.0f * 0.1f / 31.0f, 0},
        {"annual, February has 28 days", 1, 2, 0, 0, 0, 3650.0f * 0.1f / 28.0f, 0},
        // The soil holds more than the crop needs: no demand, the soil dries by the larger factor.
        {"crop met by the soil", 2, 1, 10, 5, 4, 0, 15 - 4 * 0.5f},
        // Rain beyond the capacity is lost.
        {"crop, soil capped", 2, 1, 38, 10, 4, 0, 40 - 4 * 0.5f},
        {"crop deficit", 2, 1, 1, 0, 6, (3 - 1) * 2 * 10.0f, 0},
        {"crop on a dry soil", 2, 1, -2, 0, 6, 6 * 0.5f * 2 * 10.0f, 0},
        // No crop this month: the soil dries by its own factor and may go below 0.
        {"no crop", 2, 3, 0.5f, 0, 5, 0, 0.5f - 5 * 0.2f},
        {"both", 3, 1, 1, 0, 6, 40 + 3650.0f * 0.1f / 31.0f, 0},
        {"model 0 asks nothing", 0, 1, 1, 0, 6, 0, 1},
        {"model 4 asks nothing", 4, 1, 1, 0, 6, 0, 1},
    };
    const ClimateStation station;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IndustryNode n = industry(c.model);
        n.soilStore = c.soil;
        // Rain and evaporation arrive as arguments, so an empty station is enough for this
        // subtype. With one sub-step a day the request equals the day's demand.
        RequestIndustrySupply(n, StepClock{.SubStep = 0, .SubSteps = 1, .Month = c.month}, station, c.rain, c.evap);
        EXPECT_NEAR(n.dayDemand, c.demand, kTol);
        EXPECT_NEAR(n.supplyRequest, c.demand, kTol);
        EXPECT_NEAR(n.demand.Day, c.demand, kTol);
        EXPECT_NEAR(n.soilStore, c.soilAfter, kTol);
    }
}

TEST(IndustryDemand, ATinyDayDemandIsNone) {
    IndustryNode n = industry(1);
    // The formula is run backwards to make January ask 0.000003 a day. The exact comparison with 0
    // below shows that such a demand is dropped, not just small.
    n.annualDemand = 0.000003f * 31.0f / 0.1f;
    RequestIndustrySupply(n, StepClock{.SubStep = 0, .SubSteps = 1, .Month = 1}, ClimateStation{}, 0, 0);
    EXPECT_EQ(n.dayDemand, 0.0f);
}

TEST(IndustryDemand, SubStepsShareTheDayAndTheDemandIsCountedOnce) {
    IndustryNode n = industry(1);
    // A tenth of 7440 is 744 for January, which is 24 a day over 31 days and so 1 for each of 24
    // sub-steps.
    n.annualDemand = 31.0f * 24.0f * 10.0f;  // 24 a day in January
    float total = 0.0f;
    for (std::int32_t s = 0; s < 24; ++s) {
        RequestIndustrySupply(n, StepClock{.SubStep = s, .SubSteps = 24, .Month = 1}, ClimateStation{}, 0, 0);
        EXPECT_NEAR(n.supplyRequest, 1.0f, kTol);
        total += n.supplyRequest;
    }
    EXPECT_NEAR(total, 24.0f, 1e-3f);
    // If the whole day's demand were added at every sub-step, this would be 576 instead of 24.
    EXPECT_NEAR(n.demand.Day, 24.0f, 1e-3f);
}

TEST(IndustryDemand, OwnEnergyFollowsTheSeasonsPattern) {
    IndustryNode n = industry(1);
    n.hasPowerLink = true;
    n.costs.DailyEnergy = 10.0f;
    // Index 3 is April, because the factors count from 0 while the clock's month counts from 1.
    n.monthlyEnergyFactors[3] = 2.0f;
    n.dailyEnergyPattern.fill(0.1f);
    n.winterDailyEnergyPattern.fill(0.2f);
    n.summerDailyEnergyPattern.fill(0.3f);
    // The energy is the day's 10 times the month's factor times the hour's share. January and
    // December use the summer pattern (10 * 0.3 = 3) and July the winter one (10 * 0.2 = 2). April
    // uses the plain pattern but has factor 2 (10 * 2 * 0.1 = 2), while October has factor 1 and
    // gives 1.
    const std::pair<std::int32_t, float> cases[] = {{1, 3.0f}, {12, 3.0f}, {7, 2.0f}, {4, 2.0f}, {10, 1.0f}};
    for (const auto& [month, expected] : cases) {
        RequestIndustrySupply(n, StepClock{.SubStep = 5, .SubSteps = 24, .Month = month}, ClimateStation{}, 0, 0);
        // The same node serves all months, so the request must replace stepEnergy; adding to it
        // would fail from the second month on.
        EXPECT_NEAR(n.stepEnergy, expected, kTol) << "month " << month;
    }
    // One step a day: the whole day's energy.
    RequestIndustrySupply(n, StepClock{.SubStep = 0, .SubSteps = 1, .Month = 4}, ClimateStation{}, 0, 0);
    // The hourly shares are not used at one step a day: 10 * 2 is 20, while their sum of 2.4 would
    // have made it 48.
    EXPECT_NEAR(n.stepEnergy, 20.0f, kTol);
    // Four steps a day: each takes the shares of its six hours, so the day gets its whole
    // energy (the pattern's 24 shares of 0.1 make 2.4 days' worth in April).
    float day = 0.0f;
    for (std::int32_t step = 0; step < 4; ++step) {
        RequestIndustrySupply(n, StepClock{.SubStep = step, .SubSteps = 4, .Month = 4}, ClimateStation{}, 0, 0);
        // Six hours at a share of 0.1 give 0.6 of 20, which is 12.
        EXPECT_NEAR(n.stepEnergy, 12.0f, kTol) << step;
        day += n.stepEnergy;
    }
    EXPECT_NEAR(day, 48.0f, kTol);
    // Without a power node nothing is set.
    n.hasPowerLink = false;
    // It is cleared first because the call above left a value, so a 0 afterwards means that the
    // request did not write to it.
    n.stepEnergy = 0.0f;
    RequestIndustrySupply(n, StepClock{.SubStep = 0, .SubSteps = 1, .Month = 4}, ClimateStation{}, 0, 0);
    EXPECT_EQ(n.stepEnergy, 0.0f);
}

TEST(IndustryDemand, DemandSeriesFromItsStation) {
    ClimateStation daily;
    daily.FileSteps = 1;
    daily.HasWaterDemand = true;
    daily.WaterDemandDay = 48.0f;
    ClimateStation hourly;
    hourly.FileSteps = 24;
    hourly.HasWaterDemand = true;
    hourly.WaterDemandSteps[3] = 6.0f;
    hourly.HasEnergyDemand = true;
    hourly.EnergyDemandSteps[3] = 4.0f;
    ClimateStation noColumn;
    // The value is set but the HasWaterDemand flag is not. The expected 0 shows that the flag
    // decides, not the value.
    noColumn.FileSteps = 1;
    noColumn.WaterDemandDay = 48.0f;
    struct Case {
        const char* name;
        const ClimateStation* station;
        std::int32_t subSteps;
        float request, energy;
    };
    // The station's demand is scaled by the node's rainMultiplier of 0.5. A daily 48 becomes 24,
    // or 1 in each of 24 sub-steps, while an hourly station gives the value of its own slot: 6
    // becomes 3 at hour 3.
    const Case cases[] = {{"daily station, one step", &daily, 1, 24.0f, 0},
                          {"daily station, 24 steps", &daily, 24, 1.0f, 0},
                          {"hourly station", &hourly, 24, 3.0f, 2.0f},
                          {"no waterdemand column", &noColumn, 24, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IndustryNode n;
        n.subtype = kDemandSeriesSubtype;
        n.rainMultiplier = 0.5f;
        n.monthlyEnergyFactors.fill(1.0f);
        RequestIndustrySupply(n, StepClock{.SubStep = 3, .SubSteps = c.subSteps, .Month = 5}, *c.station, 0, 0);
        EXPECT_NEAR(n.supplyRequest, c.request, kTol);
        // After one call the day holds just this sub-step's request. A series adds its demand step
        // by step, where an industry has the whole day's demand counted once.
        EXPECT_NEAR(n.demand.Day, c.request, kTol);
        EXPECT_NEAR(n.stepEnergy, c.energy, kTol);
    }
}

TEST(IndustryDemand, DemandSeriesOfSeveralRecordsADayAtAnyNumberOfSubSteps) {
    // An hourly station held in a run of four records a day (projectmeta.txt line 8 = 4), as
    // four slots (hours 0-5, 6-11, 12-17, 18-23) of water and energy demand: a day of any
    // number of sub-steps asks the day's whole demand, each sub-step the slots' demand of the
    // hours it covers.
    ClimateStation station;
    station.FileSteps = 24;
    station.HasWaterDemand = true;
    station.HasEnergyDemand = true;
    // The day's totals are 96 of water and 24 of energy, which the 0.5 multiplier below halves to
    // 48 and 12.
    const std::array<float, 4> water{12.0f, 18.0f, 24.0f, 42.0f};
    const std::array<float, 4> energy{6.0f, 6.0f, 3.0f, 9.0f};
    for (std::size_t r = 0; r < 4; ++r) {
        station.WaterDemandSteps[r] = water[r];
        station.EnergyDemandSteps[r] = energy[r];
    }
    // DataSteps tells the request that the station's arrays hold four slots a day, although
    // FileSteps still says 24.
    auto clock = [](std::int32_t subStep, std::int32_t subSteps) {
        return StepClock{.SubStep = subStep, .SubSteps = subSteps, .Month = 5, .DataSteps = 4};
    };
    // With 3, 8 and 13 sub-steps some hours groups do not line up with the six-hour records, and
    // 13 does not even divide the day evenly. The day's total must hold all the same.
    for (std::int32_t subSteps : {1, 2, 3, 4, 8, 12, 13, 24}) {
        SCOPED_TRACE(std::to_string(subSteps) + " sub-steps");
        IndustryNode n;
        n.subtype = kDemandSeriesSubtype;
        n.rainMultiplier = 0.5f;
        float dayEnergy = 0.0f;
        for (std::int32_t s = 0; s < subSteps; ++s) {
            RequestIndustrySupply(n, clock(s, subSteps), station, 0, 0);
            dayEnergy += n.stepEnergy;
        }
        EXPECT_NEAR(n.demand.Day, 0.5f * 96.0f, 1e-3f);
        EXPECT_NEAR(dayEnergy, 0.5f * 24.0f, 1e-3f);
    }
    struct Case {
        std::int32_t subStep, subSteps;
        float request, energy;
    };
    // Worked cases: sub-step 1 of 2 covers the last two records, (24 + 42) * 0.5 = 33. Hour 7 is
    // one of the six hours in the second record, 18 / 6 * 0.5 = 1.5. Sub-step 2 of 3 starts at
    // hour 16 and takes two of the third record's six hours plus the whole fourth, (8 + 42) * 0.5
    // = 25.
    const Case cases[] = {
        {0, 1, 48.0f, 12.0f},               // the whole day
        {1, 2, 33.0f, 6.0f},                // the afternoon's two records
        {2, 4, 12.0f, 1.5f},                // a sub-step of one record
        {7, 24, 1.5f, 0.5f},                // hour 7: a sixth of the second record
        {2, 3, 0.5f * (24.0f / 3.0f + 42.0f), 0.5f * (1.0f + 9.0f)},  // hours 16-23
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("sub-step " + std::to_string(c.subStep) + " of " + std::to_string(c.subSteps));
        IndustryNode n;
        n.subtype = kDemandSeriesSubtype;
        n.rainMultiplier = 0.5f;
        RequestIndustrySupply(n, clock(c.subStep, c.subSteps), station, 0, 0);
        EXPECT_NEAR(n.supplyRequest, c.request, kTol);
        EXPECT_NEAR(n.stepEnergy, c.energy, kTol);
    }
}

TEST(IndustryDemand, DemandSeriesDailyEnergyWithAPowerNode) {
    ClimateStation daily;
    daily.FileSteps = 1;
    daily.HasEnergyDemand = true;
    daily.EnergyDemandDay = 10.0f;
    IndustryNode n;
    n.subtype = kDemandSeriesSubtype;
    n.hasPowerLink = true;
    n.rainMultiplier = 2.0f;
    n.monthlyEnergyFactors.fill(1.0f);
    n.dailyEnergyPattern.fill(0.05f);
    // A daily energy value is spread over the hours by the node's pattern: 10 * 2 * 0.05 is 1.
    // April uses the plain pattern, so the winter and summer ones can stay unset.
    RequestIndustrySupply(n, StepClock{.SubStep = 7, .SubSteps = 24, .Month = 4}, daily, 0, 0);
    EXPECT_NEAR(n.stepEnergy, 1.0f, kTol);
}

// A link of the supplied node 4 at the given priority with up to three sources.
SupplyLink link(std::int32_t priority, std::vector<float> available, std::vector<float> salinity,
                std::vector<float> weight, std::vector<float> price) {
    SupplyLink l;
    l.SuppliedNode = 4;
    l.Priority = priority;
    // The number of sources is taken from the first list; the other three are indexed up to the
    // same count and must be at least as long.
    l.SourceCount = static_cast<std::int32_t>(available.size());
    for (std::size_t i = 0; i < available.size(); ++i) {
        // Numbers do not repeat across links of different priority: the first source is 11 at
        // priority 1 and 21 at priority 2. Two links never appear to draw on the same source.
        l.SourceNode[i] = priority * 10 + static_cast<std::int32_t>(i) + 1;  // a source of its own
        l.Available[i] = available[i];
        l.SourceSalinity[i] = salinity[i];
        l.SourceWeight[i] = weight[i];
        l.SourcePrice[i] = price[i];
    }
    return l;
}

TEST(IndustryDraw, SharesByWeightAndRecordsTheTakes) {
    IndustryNode n;
    n.supplyRequest = 8.0f;
    n.maxSupplySalinity = 1000.0f;
    n.maxSupplyQuality = 10.0f;
    n.costs.EnergyPerKl = 0.5f;
    // Weights 1 and 3 split the request of 8 into 2 and 6. From that follow the mixed salinity,
    // 3200 / 8 = 400, the pumping energy, 8 * 0.5 = 4, and the cost, 2 * 2 + 6 * 1 = 10.
    std::vector<SupplyLink> links{link(1, {100, 100}, {100, 500}, {1, 3}, {2, 1})};
    // The 4 is the number of the drawing node and matches SuppliedNode in the links.
    DrawIndustrySupply(n, links, 4);
    EXPECT_NEAR(links[0].Taken[0], 2.0f, kTol);
    EXPECT_NEAR(links[0].Taken[1], 6.0f, kTol);
    EXPECT_TRUE(links[0].Used);
    EXPECT_NEAR(n.supplyDay.Day, 8.0f, kTol);
    EXPECT_NEAR(n.supplyDaySalinity.Day, (2 * 100 + 6 * 500) / 8.0f, 0.01f);
    // The same water is recorded twice for different uses: supplyDay is the day's total, while
    // suppliedWater waits for the node's next step.
    EXPECT_NEAR(n.suppliedWater, 8.0f, kTol);
    EXPECT_NEAR(n.suppliedWaterSalinity, 400.0f, 0.01f);
    EXPECT_NEAR(n.supplyRunning, 8.0f, kTol);
    EXPECT_NEAR(n.stepEnergy, 4.0f, kTol);
    EXPECT_NEAR(n.waterCost.Day, 2 * 2 + 6 * 1.0f, kTol);
    // The request itself is left as it was.
    EXPECT_FLOAT_EQ(n.supplyRequest, 8.0f);
}

TEST(IndustryDraw, LimitsAndPriorities) {
    struct Case {
        const char* name;
        float request;
        std::vector<SupplyLink> links;
        float supplied;
    };
    // In the first case priority 1 gives its 4 and priority 2 the missing 6. In the salinity case
    // the two weights are equal, but the source at 1000.5 drops out and the one at exactly 1000
    // supplies the full 10.
    const Case cases[] = {
        // Priority 1 cannot meet the request: it gives all, priority 2 the rest.
        {"take all, then the next priority", 10.0f,
         {link(1, {4}, {100}, {1}, {0}), link(2, {50}, {100}, {1}, {0})}, 10.0f},
        // A source saltier than the limit gives nothing; one at the limit does.
        {"salinity limit", 10.0f, {link(1, {50, 50}, {1000.5f, 1000}, {1, 1}, {0, 0})}, 10.0f},
        {"only salty water", 10.0f, {link(1, {50}, {2000}, {1}, {0})}, 0.0f},
        {"priority 11 is never drawn from", 10.0f, {link(11, {50}, {100}, {1}, {0})}, 0.0f},
        {"too small a request", 0.000005f, {link(1, {50}, {100}, {1}, {0})}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IndustryNode n;
        n.supplyRequest = c.request;
        n.maxSupplySalinity = 1000.0f;
        n.maxSupplyQuality = 10.0f;
        // The draw writes its takes into the links, so it works on a copy and the case table stays
        // constant.
        std::vector<SupplyLink> links = c.links;
        DrawIndustrySupply(n, links, 4);
        float taken = 0.0f;
        for (const SupplyLink& l : links)
            for (float t : l.Taken) taken += t;
        EXPECT_NEAR(n.supplyDay.Day, c.supplied, kTol);
        // What the sources lose is what the node received.
        EXPECT_NEAR(taken, n.supplyDay.Day, kTol);
    }
}

// The station's day of 4 records reaches the node whole at 1, 2, 4 and 12 sub-steps: a
// sub-step takes the records of the hours it covers.
TEST(IndustryStep, TheDaysRainAtEverySubStepCount) {
    // The four records cover six hours each and add up to 10. With 12 sub-steps of two hours each
    // takes a third of a record; with one sub-step the whole day is taken at once.
    for (const std::int32_t subSteps : {1, 2, 4, 12}) {
        SCOPED_TRACE(subSteps);
        IndustryNode n;
        n.rainMultiplier = 1.0f;
        ClimateStation station;
        station.RainSteps = {1.0f, 2.0f, 3.0f, 4.0f};
        for (std::int32_t k = 0; k < subSteps; ++k)
            StepIndustryNode(n, StepClock{.SubStep = k, .SubSteps = subSteps, .Month = 5, .DataSteps = 4}, station);
        EXPECT_NEAR(n.rain.Day, 10.0f, kTol);
    }
}

TEST(IndustryStep, UsesTheWaterDrawnAndMakesEffluent) {
    IndustryNode n;
    n.returnFraction = 0.6f;
    n.effluentSalinityFactor = 1.5f;
    n.effluentSalinityAdded = 50.0f;
    n.effluentQuality = 2.0f;
    n.rainMultiplier = 2.0f;
    // The step is tested without a draw by setting what a draw would leave behind: 10 of water at
    // salinity 100.
    n.suppliedWater = 10.0f;
    n.suppliedWaterSalinity = 100.0f;
    ClimateStation station;
    station.RainSteps[3] = 1.5f;
    StepIndustryNode(n, StepClock{.SubStep = 3}, station);
    // The multiplier of 2 applies to the node's rain, 1.5 * 2 = 3, while stationStepRain keeps the
    // station's own figure.
    EXPECT_NEAR(n.rain.Day, 3.0f, kTol);
    EXPECT_NEAR(n.stationStepRain, 1.5f, kTol);
    // The return fraction sends 0.6 of the 10 on as effluent and the other 4 counts as consumed.
    // The effluent's salinity is the supply's times the factor plus the added amount: 100 * 1.5 +
    // 50 = 200.
    EXPECT_NEAR(n.stepEffluent, 6.0f, kTol);
    EXPECT_NEAR(n.consumed.Day, 4.0f, kTol);
    EXPECT_NEAR(n.stepEffluentSalinity, 200.0f, kTol);
    EXPECT_NEAR(n.stepEffluentQuality, 2.0f, kTol);
    EXPECT_NEAR(n.effluent.Day, 6.0f, kTol);
    EXPECT_NEAR(n.effluentSalinity.Day, 200.0f, kTol);
    // The step must empty this field, or the next one would use the same water again.
    EXPECT_EQ(n.suppliedWater, 0.0f);
    // A grid cell's rain is taken as it stands.
    OutflowRecord released;
    ReleaseIndustryOutflow(n, StepClock{.SubStep = 3}, released);
    EXPECT_NEAR(released.Amount[0], 6.0f, kTol);
    station.IsGridCell = true;
    StepIndustryNode(n, StepClock{.SubStep = 3}, station);
    // The day had 3 and gains 1.5 without the multiplier.
    EXPECT_NEAR(n.rain.Day, 4.5f, kTol);
    // Nothing drawn: no effluent.
    EXPECT_EQ(n.stepEffluent, 0.0f);
    EXPECT_EQ(n.stepEffluentSalinity, 0.0f);
    // Water that arrived after the release waits for the next one, whatever the own step
    // adds to it.
    n.stepEffluent = 2.0f;
    n.stepEffluentSalinity = 500.0f;
    n.suppliedWater = 10.0f;
    StepIndustryNode(n, StepClock{.SubStep = 3}, station);
    EXPECT_NEAR(n.stepEffluent, 8.0f, kTol);
    EXPECT_NEAR(n.stepEffluentSalinity, (2.0f * 500.0f + 6.0f * 200.0f) / 8.0f, 1e-3f);
}

TEST(IndustryRouting, ReceivedWaterLeavesWithTheEffluent) {
    IndustryNode n;
    n.drainTo = 7;
    n.stepsPerDay = 24;
    n.stepEffluent = 6.0f;
    n.stepEffluentSalinity = 200.0f;
    n.stepEffluentQuality = 2.0f;
    OutflowRecord up;
    // The incoming 4 is mixed by volume with the 6 already waiting: salinity (6 * 200 + 4 * 300) /
    // 10 = 240 and quality (6 * 2 + 4 * 4) / 10 = 2.8.
    up.Amount[1] = 4.0f;
    up.Salinity[1] = 300.0f;
    up.Quality[1] = 4.0f;
    // Places 2 and 3 are the area and rain carried down the network. The node keeps them until its
    // release and writes them back to the same two places.
    up.NetworkTotal = {20.0f, 1.0f, 500.0f, 60.0f};
    ReceiveIndustryInflow(n, StepClock{.SubStep = 0}, 1, up);
    EXPECT_NEAR(n.stepEffluent, 10.0f, kTol);
    EXPECT_NEAR(n.stepEffluentSalinity, 240.0f, kTol);
    EXPECT_NEAR(n.stepEffluentQuality, 2.8f, kTol);
    EXPECT_NEAR(n.received.Day, 4.0f, kTol);
    EXPECT_NEAR(n.hourReceived, 4.0f, kTol);
    EXPECT_NEAR(n.carriedArea, 500.0f, kTol);
    EXPECT_NEAR(n.carriedRain, 60.0f, kTol);
    // A slot outside the record is refused.
    ReceiveIndustryInflow(n, StepClock{.SubStep = 0}, 4, up);
    ReceiveIndustryInflow(n, StepClock{.SubStep = 0}, -1, up);
    // The record has slots 0 to 3. The unchanged 10 shows that neither 4 nor -1 added water or
    // read outside the arrays.
    EXPECT_NEAR(n.stepEffluent, 10.0f, kTol);

    OutflowRecord out;
    ReleaseIndustryOutflow(n, StepClock{.SubStep = 0, .BadQualityDay = false}, out);
    EXPECT_EQ(out.Count, 1);
    EXPECT_EQ(out.Destination[0], 7);
    EXPECT_NEAR(out.Amount[0], 10.0f, kTol);
    EXPECT_NEAR(out.Salinity[0], 240.0f, kTol);
    EXPECT_NEAR(out.NetworkTotal[2], 500.0f, kTol);
    EXPECT_NEAR(out.NetworkTotal[3], 60.0f, kTol);
    EXPECT_NEAR(n.drainOut.Day, 10.0f, kTol);
    EXPECT_NEAR(n.drainOutSalinity.Day, 240.0f, kTol);
    EXPECT_NEAR(n.hourDrainOut, 10.0f, kTol);
    // The release adds to the comparison's month itself; the daily roll-up leaves that month
    // alone.
    EXPECT_NEAR(n.comparisonDrain.Month, 10.0f, kTol);
    EXPECT_NEAR(n.dayCarriedArea, 500.0f, kTol);
    // A release empties what was waiting, so a second one cannot send the same water or area
    // again.
    EXPECT_EQ(n.stepEffluent, 0.0f);
    EXPECT_EQ(n.carriedArea, 0.0f);

    // Nothing waiting: the record still names the destination, with nothing in it.
    ReleaseIndustryOutflow(n, StepClock{.SubStep = 1, .BadQualityDay = false}, out);
    EXPECT_EQ(out.Destination[0], 7);
    EXPECT_EQ(out.Amount[0], 0.0f);
    EXPECT_EQ(out.Salinity[0], 0.0f);
}

TEST(IndustryRouting, AnExcludedDayKeepsItsReleasesOutOfTheComparison) {
    IndustryNode n;
    n.stepEffluent = 5.0f;
    OutflowRecord out;
    ReleaseIndustryOutflow(n, StepClock{.SubStep = 0, .BadQualityDay = true}, out);
    // A Day of -1 marks the excluded day and is not an amount. The month stays at 0, while the
    // water itself still leaves the node and counts in drainOut.
    EXPECT_EQ(n.comparisonDrain.Day, -1.0f);
    EXPECT_EQ(n.comparisonDrain.Month, 0.0f);
    EXPECT_NEAR(n.drainOut.Day, 5.0f, kTol);
    EXPECT_NEAR(out.Amount[0], 5.0f, kTol);
}

TEST(IndustryTotals, DailyRollUpAndPeriodRoll) {
    IndustryNode n;
    // In these braces Day is the second value, Month the third and Year the fourth, so the period
    // starts with 30 already supplied and this day adds 10.
    n.supplyDay = {0, 10.0f, 30.0f, 30.0f, 0};
    n.supplyDaySalinity = {0, 100.0f, 200.0f, 200.0f, 0};
    n.waterCost.Day = 5.0f;
    n.drainOut = {0, 4.0f, 0, 0, 0};
    n.drainOutSalinity.Day = 300.0f;
    n.rain.Day = 2.0f;
    n.received.Day = 1.0f;
    n.consumed.Day = 6.0f;
    n.demand.Day = 12.0f;
    n.energy.Day = 3.0f;
    n.co2.Day = 1.5f;
    n.comparisonDrain = {0, -1.0f, 7.0f, 7.0f, 0};
    n.hourDrainOut = n.hourReceived = n.supplyRunning = 1.0f;
    RollUpIndustryDay(n);
    EXPECT_NEAR(n.supplyDay.Month, 40.0f, kTol);
    // The monthly salinity is a mean weighted by the supply: 30 at 200 and 10 at 100 give 175.
    EXPECT_NEAR(n.supplyDaySalinity.Month, (30 * 200 + 10 * 100) / 40.0f, 0.01f);
    EXPECT_NEAR(n.waterCost.Month, 5.0f, kTol);
    EXPECT_NEAR(n.drainOut.Year, 4.0f, kTol);
    EXPECT_NEAR(n.drainOutSalinity.Year, 300.0f, kTol);
    EXPECT_NEAR(n.rain.Month, 2.0f, kTol);
    EXPECT_NEAR(n.consumed.Year, 6.0f, kTol);
    EXPECT_NEAR(n.demand.Month, 12.0f, kTol);
    EXPECT_NEAR(n.energy.Month, 3.0f, kTol);
    EXPECT_NEAR(n.co2.Year, 1.5f, kTol);
    // The comparison's month was kept by the releases themselves.
    EXPECT_NEAR(n.comparisonDrain.Month, 7.0f, kTol);
    // These must start the next day at 0, since the sub-steps add to them. The running supply and
    // the hourly sums are cleared along with the day values.
    for (float v : {n.supplyDay.Day, n.waterCost.Day, n.drainOut.Day, n.comparisonDrain.Day, n.energy.Day,
                    n.hourDrainOut, n.hourReceived, n.supplyRunning})
        EXPECT_EQ(v, 0.0f);

    // A day without supply or energy still adds its costs (the water cost carries the
    // electricity charge) and leaves the mean salinity alone.
    n.waterCost.Day = 9.0f;
    n.refEnergyCost.Day = 2.0f;
    n.energyCost.Day = 1.0f;
    // The first roll-up set the day's supply to 0, so this salinity has no water behind it and
    // must not shift the mean of 175.
    n.supplyDaySalinity.Day = 999.0f;
    RollUpIndustryDay(n);
    EXPECT_NEAR(n.waterCost.Month, 14.0f, kTol);
    EXPECT_NEAR(n.waterCost.Year, 14.0f, kTol);
    EXPECT_NEAR(n.refEnergyCost.Month, 2.0f, kTol);
    EXPECT_NEAR(n.energyCost.Year, 1.0f, kTol);
    EXPECT_NEAR(n.supplyDaySalinity.Month, 175.0f, 0.01f);

    // The second argument says whether the year ends too, the third whether the year counts
    // towards the run. Here only the month closes, so the year keeps its 40.
    RollIndustryPeriodTotals(n, false, true);
    EXPECT_EQ(n.supplyDay.Month, 0.0f);
    EXPECT_NEAR(n.supplyDay.Year, 40.0f, kTol);
    // Now the year ends: its 40 moves into Run and Year returns to 0.
    RollIndustryPeriodTotals(n, true, true);
    EXPECT_NEAR(n.supplyDay.Run, 40.0f, kTol);
    EXPECT_NEAR(n.demand.Run, 12.0f, kTol);
    EXPECT_EQ(n.supplyDay.Year, 0.0f);
    // The use keeps a run total (the water summary's water use); the comparison none.
    EXPECT_NEAR(n.consumed.Run, 6.0f, kTol);
    EXPECT_EQ(n.comparisonDrain.Run, 0.0f);
    EXPECT_EQ(n.consumed.Year, 0.0f);
    // In the warm-up the year is dropped.
    n.rain.Year = 8.0f;
    // The year ends but does not count. Run keeps the 2 from the earlier roll and does not become
    // 10.
    RollIndustryPeriodTotals(n, true, false);
    EXPECT_EQ(n.rain.Run, 2.0f);
}

TEST(IndustryBalance, WaterDrawnIsUsedOrReleased) {
    IndustryNode n = industry(1);
    // This makes 24 a day in January, 1 for each sub-step, which the return fraction splits into
    // 0.25 effluent and 0.75 use.
    n.annualDemand = 31.0f * 24.0f * 10.0f;
    n.returnFraction = 0.25f;
    n.maxSupplySalinity = 1000.0f;
    n.maxSupplyQuality = 10.0f;
    n.drainTo = 9999;
    std::vector<SupplyLink> links{link(1, {1000}, {100}, {1}, {0})};
    OutflowRecord out;
    float released = 0.0f;
    for (std::int32_t s = 0; s < 24; ++s) {
        // The step and release come before the request and draw, so water drawn in one sub-step is
        // used in the next. The first pass therefore has nothing to work with.
        StepIndustryNode(n, StepClock{.SubStep = s}, ClimateStation{});
        ReleaseIndustryOutflow(n, StepClock{.SubStep = s, .BadQualityDay = false}, out);
        released += out.Amount[0];
        RequestIndustrySupply(n, StepClock{.SubStep = s, .SubSteps = 24, .Month = 1}, ClimateStation{}, 0, 0);
        // The source is refilled before each draw so that it cannot limit the supply.
        links[0].Available[0] = 1000.0f;
        DrawIndustrySupply(n, links, 4);
    }
    // The last draw of the loop is still in suppliedWater. Without this extra step and release the
    // balance would be short by 1.
    StepIndustryNode(n, StepClock{.SubStep = 0}, ClimateStation{});
    ReleaseIndustryOutflow(n, StepClock{.SubStep = 0, .BadQualityDay = false}, out);
    released += out.Amount[0];
    EXPECT_NEAR(n.supplyDay.Day, 24.0f, 1e-3f);
    // Every unit drawn must end up as use or effluent: 18 consumed and 6 released make 24.
    EXPECT_NEAR(released + n.consumed.Day, n.supplyDay.Day, 1e-3f);
    EXPECT_NEAR(released, 6.0f, 1e-3f);
}

}  // namespace
