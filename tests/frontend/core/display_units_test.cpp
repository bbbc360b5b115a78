// Line 5 of projectmeta.txt and the unit tables, without a window.

#include <gtest/gtest.h>

#include <set>

#include "frontend/core/display_units.h"

namespace {

using namespace hm::fe;

// A field is two characters wide: the first two give kHouseTanks, the next two kTankWetland and
// the last two kCostPerVolume. So "-1", "-3" and "99" in the fourth case read as -1, -3 and 99,
// and a lone sign, as in "- ", reads as 0.
TEST(FrontendDisplayUnits, LineFiveFieldsReadAsTheirIndexes) {
    struct Case {
        const char* line;
        int first;   // house tanks
        int second;  // tank, wetland
        int last;    // cost per volume
    };
    const Case cases[] = {
        {"0000000000000000000000000000000000", 0, 0, 0},
        {"0101000000000000000000000000000003", 1, 1, 3},
        {" 11 000000000000000000000000000009", 1, 1, 9},
        {"-1-3000000000000000000000000000099", -1, -3, 99},
        {"x101000000000000000000000000000004", 0, 1, 4},  // no number: index 0
        {"3x3 000000000000000000000000000002", 3, 3, 2},  // digits up to the letter or blank
        {"+2- 000000000000000000000000000007", 2, 0, 7},
        {"0102", 1, 2, 0},                                  // past the end: index 0
        {"", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        UnitIndexes idx = parseUnitLine(c.line);
        EXPECT_EQ(idx[kHouseTanks], c.first);
        EXPECT_EQ(idx[kTankWetland], c.second);
        EXPECT_EQ(idx[kCostPerVolume], c.last);
    }
}

// Formatting pads to two characters with a zero, so 5 comes back as "05", while -9 and 99 already
// fill the width. Seventeen such fields make the 34 characters.
TEST(FrontendDisplayUnits, LineFiveRoundTripsThirtyFourCharacters) {
    for (const char* line : {"0000000000000000000000000000000000", "0102050100010100000304050607080910",
                             "-1020501000101000003040506-9080999"}) {
        std::string out = formatUnitLine(parseUnitLine(line));
        EXPECT_EQ(out, line);
        EXPECT_EQ(out.size(), 34u);
    }
}

// The index goes up by one and falls back to 0 once it reaches the number of positions: 1 of 2
// gives 0, and so does 9 of 6, which was already out of range. From -3 the step gives -2, still
// negative, so no texts are written.
TEST(FrontendDisplayUnits, StepWrapsAtTheEndAndWritesNothingBelowZero) {
    struct Case {
        int old, positions, index;
        bool writes;
    };
    const Case cases[] = {{0, 2, 1, true}, {1, 2, 0, true},  {9, 6, 0, true},
                          {-1, 4, 0, true}, {-3, 4, -2, false}, {3, 3, 0, true}};
    for (const Case& c : cases) {
        StepResult r = stepUnitIndex(c.old, c.positions);
        EXPECT_EQ(r.index, c.index) << c.old;
        EXPECT_EQ(r.writeTexts, c.writes) << c.old;
    }
}

TEST(FrontendDisplayUnits, TablesAreConsistent) {
    std::set<int> slots;
    for (int q = 0; q < kUnitQuantityCount; ++q) {
        const UnitQuantity& uq = unitQuantities()[static_cast<std::size_t>(q)];
        slots.insert(uq.slot);
        // The buttons step through the list, except currency, which leaves out the euro.
        EXPECT_EQ(uq.steps.size(), uq.units.size() - (q == kCurrency ? 1 : 0)) << uq.caption;
    }
    // The set drops repeats, so 17 distinct slots running from 0 to 16 mean that no slot in the
    // range is left out.
    EXPECT_EQ(slots.size(), 17u);
    EXPECT_EQ(*slots.begin(), 0);
    EXPECT_EQ(*slots.rbegin(), 16);
    // Factors the node editor receives.
    EXPECT_FLOAT_EQ(unitFactorValue(kCurrency, {"US $", "US$", "7"}), 1.0f);
    EXPECT_FLOAT_EQ(unitFactorValue(kDams, unitQuantities()[kDams].units[5]), 0.00022f);
    EXPECT_FLOAT_EQ(unitFactorValue(kStoreArea, unitQuantities()[kStoreArea].units[0]), 0.0001f);
}

}  // namespace
