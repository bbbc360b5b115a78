// The output item table: column names and unit codes by item and node kind.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/kinds/node_kinds.h"
#include "engine/kinds/records_of_each_kind.h"
#include "engine/results/output_items.h"
#include "engine/results/result_values.h"

using namespace hm::engine;

namespace {

constexpr std::int32_t kStoreK = 0, kAquiferK = 1, kWetlandK = 2, kCatchmentK = 3, kIndustryK = 5,
                       kTreatmentK = 6, kDiversionK = 7, kJunctionK = 9, kTownK = 10, kPowerK = 13;

// The codes of the kinds in the kind table, and the codes no kind takes: those between them
// and the two past the ends of the codes a table indexed by kind holds.
std::vector<std::int32_t> kindCodesInUse() {
    std::vector<std::int32_t> codes;
    for (const NodeKindRow* row : NodeKindRows()) codes.push_back(KindCode(row->Kind));
    std::sort(codes.begin(), codes.end());
    return codes;
}

std::vector<std::int32_t> freeKindCodes() {
    const std::vector<std::int32_t> used = kindCodesInUse();
    std::vector<std::int32_t> free{-1, kMaxNodeKindCode + 1};
    for (std::int32_t code = 0; code <= kMaxNodeKindCode; ++code)
        if (!std::binary_search(used.begin(), used.end(), code)) free.push_back(code);
    return free;
}

std::string headText(std::int32_t code, std::int32_t kind) {
    auto h = LookUpItemHead(code, kind);
    if (!h) return "-";
    return std::string(h->Name) + "," + UnitText(h->Unit);
}

}  // namespace

TEST(OutputItems, NamesAndUnitsByKind) {
    struct Case {
        std::int32_t code, kind;
        const char* expected;  // name,unit or "-" for no column
    };
    const Case cases[] = {
        {1, kJunctionK, "NodeRain,05"},
        {5, kTownK, "SewageOut,11"},
        {5, kStoreK, "VolDivert,11"},
        {5, kJunctionK, "VolDivert,11"},
        {12, kStoreK, "Store,03"},
        {12, kAquiferK, "Store,04"},
        {12, kWetlandK, "Store,02"},
        {12, kJunctionK, "Store,03"},
        {12, kTownK, "TankVol,01"},
        {12, kCatchmentK, "-"},
        {12, kIndustryK, "-"},
        {12, kTreatmentK, "Store,03"},  // named as the first kind with the column
        {12, kDiversionK, "Store,03"},
        {12, kPowerK, "-"},
        {20, kTownK, "DrainRoof,11"},
        {20, kWetlandK, "Seepage,03"},
        {28, kIndustryK, "DemdNotMet,12"},
        {28, kTownK, "Tot_Demand,12"},
        {28, kJunctionK, "RecovCost pkL,24"},
        {32, kCatchmentK, "notused,11"},
        {45, kStoreK, "Seep_depth,05"},
        {45, kCatchmentK, "Soil_Store,05"},
        {47, kTownK, "ExtSupDrink,12"},
        {47, kStoreK, "-"},
        {49, kPowerK, "-"},
        {50, kAquiferK, "Sal(0),12"},
        {51, kAquiferK, "Sal(1),10"},
        {59, kAquiferK, "Sal(9),10"},
        {50, kWetlandK, "Qc(0),18"},
        {51, kWetlandK, "Qc(1),18"},
        {55, kWetlandK, "Vol(0),02"},
        {59, kWetlandK, "Vol(4),02"},
        {57, kTownK, "VolTank1,01"},
        {50, kJunctionK, "-"},
        {55, kCatchmentK, "-"},
        {60, kAquiferK, "-"},
        {64, kJunctionK, "-"},
        {68, kPowerK, "PanelOut,20"},
        {68, kTownK, "-"},
        {70, kPowerK, "EnergyFrm,20"},
        {70, kJunctionK, "EnergyTo,20"},
        {72, kIndustryK, "CO2_Ref,21"},
        {72, kTownK, "BattEnergy,20"},
        {72, kPowerK, "Recovered,22"},
        {72, kStoreK, "$recover pkl,23"},
        {74, kTreatmentK, "EnergyCost,22"},
        {75, kIndustryK, "EnergyCost,17"},
        {77, kTownK, "IntnEnergy,17"},
        {80, kTownK, "IntnEnergy,22"},
        {80, kStoreK, "BattSupply,20"},
        {83, kPowerK, "Hydro Cost,22"},
        {86, kJunctionK, "CO2_Out,21"},
        {88, kPowerK, "BkupSupply,20"},
        {88, kIndustryK, "-"},
        {92, kPowerK, "PV+WindEnergy $,17"},
        {98, kTownK, "-"},
        {98, kPowerK, "HydroStore,20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "item " << c.code << " kind " << c.kind);
        EXPECT_EQ(headText(c.code, c.kind), c.expected);
    }
}

TEST(OutputItems, CodesWithoutAnyColumn) {
    for (std::int32_t code : {0, 65, 66, 67, 99, -1, 100})
        for (std::int32_t kind : kindCodesInUse()) {
            SCOPED_TRACE(testing::Message() << "item " << code << " kind " << kind);
            EXPECT_FALSE(LookUpItemHead(code, kind).has_value());
        }
    // Kind codes that belong to no node get no column, even for an every-kind item.
    const std::vector<std::int32_t> free = freeKindCodes();
    for (std::int32_t kind : free) EXPECT_FALSE(LookUpItemHead(2, kind).has_value()) << "kind " << kind;
    // Free are the code below 0, the codes kept unused and the code the next new kind takes.
    std::vector<std::int32_t> kept{-1, kindCodesInUse().back() + 1};
    kept.insert(kept.end(), kUnusedKindCodes.begin(), kUnusedKindCodes.end());
    for (std::int32_t kind : kept) {
        const NodeKindRow* taker = NodeKindRowOf(NodeKind{kind});
        EXPECT_NE(std::find(free.begin(), free.end(), kind), free.end())
            << "kind code " << kind << " is taken by " << (taker ? taker->Name : "no row");
    }
}

// A new kind takes the code above the highest in use; the codes kept unused stay free, and
// no other code below the highest is left without a kind.
TEST(OutputItems, KindCodesRunUpWithoutGaps) {
    const std::vector<std::int32_t> used = kindCodesInUse();
    ASSERT_FALSE(used.empty());
    for (const NodeKindRow* row : NodeKindRows()) {
        const std::int32_t code = KindCode(row->Kind);
        EXPECT_TRUE(code >= 0 && code <= kMaxNodeKindCode) << row->Name << " has code " << code;
        EXPECT_EQ(std::count(kUnusedKindCodes.begin(), kUnusedKindCodes.end(), code), 0)
            << row->Name << " takes code " << code << ", which stays unused; take " << used.back() + 1;
        EXPECT_EQ(std::count(used.begin(), used.end(), code), 1) << row->Name << " shares code " << code;
    }
    for (std::int32_t code = 0; code < used.back(); ++code) {
        const bool kept = std::count(kUnusedKindCodes.begin(), kUnusedKindCodes.end(), code) == 1;
        const bool taken = std::binary_search(used.begin(), used.end(), code);
        EXPECT_TRUE(kept || taken) << "kind code " << code << " is left free below the highest in use ("
                                   << used.back() << ") and is none of the codes kept unused";
    }
}

TEST(OutputItems, ObservedDataUnitByObservedKind) {
    struct Case {
        std::int32_t observedKind, unit;
    };
    // A flow and a volume take the kind's units (here 21 and 22); the others their own.
    const Case cases[] = {
        {1, 21}, {2, 22}, {3, 14}, {4, 10}, {5, 4}, {6, 20}, {7, 20}, {0, kUnknownUnit}, {8, kUnknownUnit},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ObservedDataUnit(c.observedKind, 21, 22), c.unit) << "observed kind " << c.observedKind;
}

// Every value a built kind writes, in the result lines or the hourly line, stands under a
// column head of its own kind (a kind that writes an item needs a head for it).
TEST(OutputItems, EveryValueOfABuiltKindHasAHead) {
    std::map<NodeKind, const NodeLinks*> records;
    const std::unique_ptr<RunContext> ctx = hmtest::OneRecordOfEachKind(&records);
    for (const NodeKindRow* row : NodeKindRows()) {
        // Every kind in the table is built: its values are checked here.
        ASSERT_NE(row->Create, nullptr) << row->Name << " is not built";
        ASSERT_EQ(records.count(row->Kind), 1u) << row->Name << " made no record";
        SCOPED_TRACE(std::string(row->Name));
        ctx->Features.Kind[1] = row->Kind;
        for (std::int32_t item = 1; item <= 98; ++item) {
            const bool value = SeriesCell(*ctx, 1, item) || SeriesHourlyValue(*ctx, 1, item);
            if (value) {
                EXPECT_TRUE(LookUpItemHead(item, KindCode(row->Kind)).has_value()) << "item " << item;
            }
        }
        // A kind's own heads are in item order, one per item, each of a code the files know.
        std::int32_t last = 0;
        for (const KindItemHead& own : row->Results.ItemHeads) {
            EXPECT_GT(own.Code, last);
            EXPECT_LE(own.Code, 98);
            EXPECT_FALSE(own.Head.Name.empty());
            last = own.Code;
        }
    }
}

TEST(OutputItems, UnitTexts) {
    EXPECT_EQ(UnitText(5), "05");
    EXPECT_EQ(UnitText(24), "24");
}
