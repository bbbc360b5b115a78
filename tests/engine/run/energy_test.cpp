// The driver's energy charging: which nodes are energy users, what each kind charges and
// credits to its power node, how its energy is booked at the power node's price and CO2 per
// kWh afterwards, and the pumped hydro's water moved between its stores.

#include "engine/kinds/industry_kind.h"
#include "engine/kinds/node_kinds.h"
#include "engine/kinds/power_kind.h"
#include "engine/kinds/storage_kind.h"
#include "engine/kinds/town_kind.h"
#include "engine/kinds/treatment_kind.h"
#include "engine/run/energy.h"
#include "platform/core/messages.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace hm::engine {
namespace {

// Checks the energy driver on small projects held in memory, with no files. A test builds a
// Project whose node 1 is the power node, appends users with add, has BuildEnergyUserList fill the
// context's user list, then runs ChargeEnergy for one sub-step and reads the day totals back from
// the records. The list is built after the last user is added, since it is drawn from the nodes
// present at that moment. The pumped water itself is tested directly on two stores without a
// project.
struct Quiet {
    RecordingMessageSink sink;
    Quiet() { setMessageSink(&sink); }
    // The sink is a member of this object, so it is unregistered here before it is destroyed;
    // otherwise the message code would hold a dangling pointer.
    ~Quiet() { setMessageSink(nullptr); }
};

// A project of a power node (node 1, grid only, price 0.3 all day, transmission cost 2 a
// day, solar rebate 0.05, grid CO2 0.8 and grid price 0.2) and the users added to it.
struct Project {
    RunContext ctx;
    Project() {
        PowerNode p;
        p.nodeNumber = 1;
        p.sourceMask = 256;
        p.sources[kGridSource].on = true;
        p.sources[kGridSource].co2Factor = 0.8f;
        p.sources[kGridSource].gridPrice.fill(0.2f);
        // Differs from the sale transmission cost of 2 so that a reference cost cannot be mistaken
        // for the cost actually paid.
        p.sources[kGridSource].gridTransmissionCost = 1.5f;
        p.sourceOrder = {kSupplyGrid};
        p.energySalePrice.fill(0.3f);
        p.saleTransmissionCost = 2.0f;
        p.saleSolarRebate = 0.05f;
        // Added first, so it becomes node 1, the number that the users below name as their power
        // node.
        add(PowerKindStore::kKind, PowerRecords(ctx), p);
    }
    // Appends a record and registers it as the next node. Node numbers start at 1 because the
    // count is raised before it is used as an index, while KindIndex is the position from 0 within
    // the kind's own table: the first store added is node 2 with index 0. The kind and the table
    // must belong together, and a further record of the same kind may move the earlier ones in
    // memory.
    template <typename Record>
    std::int32_t add(NodeKind kind, std::vector<Record>& table, const Record& r) {
        table.push_back(r);
        ctx.FeatureCount += 1;
        ctx.Features.Kind[static_cast<std::size_t>(ctx.FeatureCount)] = kind;
        ctx.Features.KindIndex[static_cast<std::size_t>(ctx.FeatureCount)] = static_cast<std::int32_t>(table.size() - 1);
        return ctx.FeatureCount;
    }
    PowerNode& power() { return PowerRecords(ctx)[0]; }
};

// Sub-steps count from 0 and there are 24 of them, so the index is the hour: 12 is noon, and 0 is
// the one at which the day's transmission cost falls.
StepClock clockAt(std::int32_t subStep) {
    StepClock c;
    c.SubStep = subStep;
    c.SubSteps = 24;
    c.Month = 5;
    return c;
}

// A positive step energy is drawn from the power node; a negative one is fed into it.
StorageNode store(std::int32_t powerNode, float stepEnergy) {
    StorageNode s;
    s.powerNode = powerNode;
    s.stepEnergy = stepEnergy;
    return s;
}

TEST(EnergyUsers, ListTakesLinksToPowerNodesOnly) {
    Quiet q;
    Project p;
    const std::int32_t a = p.add(StorageKindStore::kKind, StorageRecords(p.ctx), store(1, 0.0f));
    p.add(StorageKindStore::kKind, StorageRecords(p.ctx), store(9998, 0.0f));  // "has a power node", not listed
    p.add(StorageKindStore::kKind, StorageRecords(p.ctx), store(0, 0.0f));
    // This is node 5, and the node 2 it names is the first store added above.
    const std::int32_t wrong = p.add(StorageKindStore::kKind, StorageRecords(p.ctx), store(2, 0.0f));  // node 2 is a store
    IndustryNode in;
    in.powerNode = 1;
    const std::int32_t b = p.add(IndustryKindStore::kKind, IndustryRecords(p.ctx), in);
    BuildEnergyUserList(p.ctx);
    // The users stand in node order, here 2 and 6.
    EXPECT_EQ(p.ctx.EnergyUsers, (std::vector<std::int32_t>{a, b}));
    // The links 9998 and 0 are passed over silently; only the link to an existing node of another
    // kind is reported.
    ASSERT_EQ(q.sink.texts.size(), 1u);
    EXPECT_NE(q.sink.texts[0].find("line 16: node " + std::to_string(wrong) + " names node 2"), std::string::npos)
        << q.sink.texts[0];
}

TEST(EnergyUsers, ChargesCreditsAndBookings) {
    Project p;
    const std::int32_t s = p.add(StorageKindStore::kKind, StorageRecords(p.ctx), store(1, 4.0f));
    const std::int32_t fed = p.add(StorageKindStore::kKind, StorageRecords(p.ctx), store(1, -3.0f));
    IndustryNode in;
    in.powerNode = 1;
    in.stepEnergy = 6.0f;
    const std::int32_t i = p.add(IndustryKindStore::kKind, IndustryRecords(p.ctx), in);
    TreatmentNode t;
    t.powerNode = 1;
    t.treatmentEnergy = 2.0f;
    const std::int32_t tr = p.add(TreatmentKindStore::kKind, TreatmentRecords(p.ctx), t);
    BuildEnergyUserList(p.ctx);
    // Any sub-step but 0 keeps the transmission cost out, so the costs below are energy times
    // price alone: 4 kWh at 0.3 is 1.2.
    ChargeEnergy(p.ctx, clockAt(5));

    PowerNode& pw = p.power();
    // Demand 4 + 6 + 2, credit 3: the grid buys 9 at CO2 0.8, so 0.6 a kWh supplied.
    EXPECT_FLOAT_EQ(pw.imported.Day, 3.0f);
    // The 3 kWh credited is used before the grid, leaving 12 - 3 = 9 to buy; their CO2 of 7.2 is
    // spread over all 12 supplied.
    EXPECT_FLOAT_EQ(pw.gridBought.Day, 9.0f);
    EXPECT_FLOAT_EQ(pw.energySupplied.Day, 12.0f);
    EXPECT_FLOAT_EQ(pw.stepGeneration, 0.0f);  // read and cleared by the driver
    const StorageNode& st = StorageRecords(p.ctx)[0];
    // Cleared once booked, so the next sub-step does not charge the same energy again.
    EXPECT_FLOAT_EQ(st.stepEnergy, 0.0f);
    EXPECT_FLOAT_EQ(st.energyUsed.Day, 4.0f);
    EXPECT_NEAR(st.energyCost.Day, 1.2f, 1e-6f);
    EXPECT_NEAR(st.costOfWater.Day, 1.2f, 1e-6f);
    EXPECT_NEAR(st.co2Produced.Day, 4.0f * 0.6f, 1e-5f);
    // Energy fed in is credited, not booked as drawn.
    EXPECT_FLOAT_EQ(StorageRecords(p.ctx)[1].energyUsed.Day, 0.0f);
    const IndustryNode& ind = IndustryRecords(p.ctx)[0];
    EXPECT_FLOAT_EQ(ind.energy.Day, 6.0f);
    EXPECT_NEAR(ind.energyCost.Day, 1.8f, 1e-6f);
    EXPECT_NEAR(ind.waterCost.Day, 1.8f, 1e-6f);
    // The reference values use the grid's own price and CO2 and ignore the energy fed in: 6 kWh
    // cost 1.2 here against the 1.8 paid.
    EXPECT_NEAR(ind.refEnergyCost.Day, 6.0f * 0.2f, 1e-6f);
    EXPECT_NEAR(ind.refCo2.Day, 6.0f * 0.8f, 1e-6f);
    const TreatmentNode& tp = TreatmentRecords(p.ctx)[0];
    EXPECT_FLOAT_EQ(tp.treatmentEnergy, 0.0f);
    EXPECT_FLOAT_EQ(tp.energy.Day, 2.0f);
    // The 3 kWh fed in do not reduce this sum; it counts only the energy drawn.
    EXPECT_NEAR(pw.userEnergyCost.Day, (4.0f + 6.0f + 2.0f) * 0.3f, 1e-5f);
    (void)s, (void)fed, (void)i, (void)tr;
}

TEST(EnergyUsers, TransmissionCostAtTheDaysFirstSubStep) {
    struct Case {
        const char* what;
        float storeEnergy, industryEnergy;
        float storeCost, industryCost, industryRef;
    };
    // A store pays the day's transmission cost whatever its energy; an industry only with
    // energy drawn (its reference cost takes the grid's transmission cost always).
    const std::vector<Case> cases{{"no energy", 0.0f, 0.0f, 2.0f, 0.0f, 1.5f},
                                  {"energy", 1.0f, 1.0f, 2.3f, 2.3f, 1.7f}};
    // With 1 kWh drawn, both users pay 2 + 0.3 = 2.3, and the industry's reference is 1.5 + 0.2 =
    // 1.7.
    for (const Case& c : cases) {
        Project p;
        p.add(StorageKindStore::kKind, StorageRecords(p.ctx), store(1, c.storeEnergy));
        IndustryNode in;
        in.powerNode = 1;
        in.stepEnergy = c.industryEnergy;
        p.add(IndustryKindStore::kKind, IndustryRecords(p.ctx), in);
        BuildEnergyUserList(p.ctx);
        ChargeEnergy(p.ctx, clockAt(0));
        EXPECT_NEAR(StorageRecords(p.ctx)[0].energyCost.Day, c.storeCost, 1e-5f) << c.what;
        EXPECT_NEAR(IndustryRecords(p.ctx)[0].energyCost.Day, c.industryCost, 1e-5f) << c.what;
        EXPECT_NEAR(IndustryRecords(p.ctx)[0].refEnergyCost.Day, c.industryRef, 1e-5f) << c.what;
    }
}

TEST(EnergyUsers, TownsBuyTheirShortfallAndExportTheirSurplus) {
    struct Case {
        const char* what;
        float demand;
        float panelArea;
        std::int32_t subStep;
    };
    // Panels of 100 m2 at 20 % on a north-facing roof at 35 south give about 15 kWh at noon
    // on day 100; none at night.
    for (const Case& c : std::vector<Case>{{"night", 10.0f, 100.0f, 2}, {"noon surplus", 2.0f, 100.0f, 12},
                                           {"noon shortfall", 40.0f, 100.0f, 12}}) {
        Project p;
        TownNode u;
        u.powerNode = 1;
        u.latitude = -35.0f * 3.14159265f / 180.0f;
        u.stepEnergyDemand = c.demand;
        u.energySources[0].on = true;
        u.energySources[0].ratedSize = c.panelArea;
        u.energySources[0].outEfficiency = 0.2f;
        u.energySources[0].outRate = 1000.0f;
        // The normal has length 1000: 573.58 is 1000 sin 35 and 819.15 is 1000 cos 35, with up as
        // negative z.
        u.panelNormal[0] = {0.0f, 573.58f, -819.15f};  // facing north, tilted 35
        u.energySources[0].inverterShare = 4;
        p.add(TownKindStore::kKind, TownRecords(p.ctx), u);
        p.ctx.Day.DayOfYear = 100;
        BuildEnergyUserList(p.ctx);
        ChargeEnergy(p.ctx, clockAt(c.subStep));
        const TownNode& t = TownRecords(p.ctx)[0];
        const PowerNode& pw = p.power();
        // The expected values are worked out from the panel output the run reports, so the test
        // checks the balance without fixing an exact solar yield.
        const float pv = t.pvTotal.Day;
        EXPECT_EQ(pv > 5.0f, c.subStep != 2) << c.what << " " << pv;
        // At most one of the two is above zero. With about 15 kWh from the panels, a demand of 2
        // exports 13 and a demand of 40 buys 25.
        const float bought = std::max(c.demand - pv, 0.0f);
        const float exported = std::max(pv - c.demand, 0.0f);
        EXPECT_NEAR(t.energyTo.Day, bought, 1e-4f) << c.what;
        EXPECT_NEAR(t.solarExport.Day, exported, 1e-4f) << c.what;
        EXPECT_NEAR(pw.imported.Day, exported, 1e-4f) << c.what;
        // The power node meets the purchase from the export first, then the grid.
        EXPECT_NEAR(pw.energySupplied.Day, bought, 1e-4f) << c.what;
        // The whole demand is valued at the sale price, including the part the town's own panels
        // meet.
        EXPECT_NEAR(t.demandCost.Day, c.demand * 0.3f, 1e-4f) << c.what;
        if (exported > 0.0f) {
            EXPECT_NEAR(t.pvExportValue.Day, exported * 0.05f, 1e-5f) << c.what;
            // An export turns into a negative water cost: 13 kWh at the rebate of 0.05 lowers it
            // by 0.65.
            EXPECT_NEAR(t.waterCost.Day, -exported * 0.05f, 1e-5f) << c.what;
        } else {
            EXPECT_NEAR(t.energyCost.Day, bought * 0.3f, 1e-4f) << c.what;
        }
        EXPECT_FLOAT_EQ(t.stepEnergyDemand, 0.0f) << c.what;
    }
}

TEST(EnergyUsers, CreditIsClearedEachSubStepAndSummedOverUsers) {
    Project p;
    p.add(StorageKindStore::kKind, StorageRecords(p.ctx), store(1, -3.0f));
    p.add(StorageKindStore::kKind, StorageRecords(p.ctx), store(1, -2.0f));
    BuildEnergyUserList(p.ctx);
    // Both calls fall in the same day and the day total is not reset between them, so a credit
    // left standing would raise it from 5 to 10.
    ChargeEnergy(p.ctx, clockAt(5));
    EXPECT_FLOAT_EQ(p.power().imported.Day, 5.0f);
    // The stores fed nothing more: the credit does not carry over.
    ChargeEnergy(p.ctx, clockAt(6));
    EXPECT_FLOAT_EQ(p.power().imported.Day, 5.0f);
}

TEST(PumpedWater, MovesBetweenTheStoresWithTheirSalinity) {
    struct Case {
        float moved;
        float upper, lower, lowerSalinity, upperSalinity;
    };
    // A positive amount runs from the upper store to the lower, a negative one is pumped back up.
    // Only the receiving store's salinity changes, weighted by volume: 9,200,000 / 32,000 = 287.5
    // in the first row and about 133.3 in the second. The last amount is too small to alter a
    // float of 10000.
    const std::vector<Case> cases{
        {2000.0f, 8000.0f, 32000.0f, (30000.0f * 300.0f + 2000.0f * 100.0f) / 32000.0f, 100.0f},
        {-2000.0f, 12000.0f, 28000.0f, 300.0f, (10000.0f * 100.0f + 2000.0f * 300.0f) / 12000.0f},
        {0.00001f, 10000.0f, 30000.0f, 300.0f, 100.0f},
    };
    for (const Case& c : cases) {
        StorageNode up, down;
        up.volume = 10000.0f;
        up.salinity = 100.0f;
        down.volume = 30000.0f;
        down.salinity = 300.0f;
        MovePumpedWater(c.moved, up, down);
        EXPECT_FLOAT_EQ(up.volume, c.upper) << c.moved;
        EXPECT_FLOAT_EQ(down.volume, c.lower) << c.moved;
        EXPECT_NEAR(down.salinity, c.lowerSalinity, 1e-3f) << c.moved;
        EXPECT_NEAR(up.salinity, c.upperSalinity, 1e-3f) << c.moved;
    }
}

TEST(PumpedWater, AHydroWhoseStoresAreNotStoresIsSwitchedOff) {
    Project p;
    // Stays valid through the adds below, because they go into the tables of other kinds.
    PowerNode& pw = p.power();
    EnergySource& h = pw.sources[kHydroSource];
    h.on = true;
    h.upperStoreNode = 2;
    // Node 3 will be the industry added below, while node 2 is a real store, so one wrong end is
    // enough to switch the hydro off.
    h.lowerStoreNode = 3;
    pw.sourceMask |= 4;
    p.add(StorageKindStore::kKind, StorageRecords(p.ctx), store(9999, 0.0f));
    IndustryNode in;
    in.powerNode = 9999;
    p.add(IndustryKindStore::kKind, IndustryRecords(p.ctx), in);
    BuildEnergyUserList(p.ctx);
    // Neither added node names power node 1, so the hydro's stores are checked even when the power
    // node has no users.
    ChargeEnergy(p.ctx, clockAt(3));
    EXPECT_FALSE(p.power().sources[kHydroSource].on);
}

}  // namespace
}  // namespace hm::engine
