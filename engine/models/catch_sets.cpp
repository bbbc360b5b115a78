#include "engine/models/catch_sets.h"

#include "engine/models/readers.h"
#include "platform/core/messages.h"
#include "platform/core/numbers.h"

namespace hm::engine {
namespace {

// The capacity-like parameters of each model (stores, losses and rates in mm, from 0): below
// 0 they take a store below 0, and the model's arithmetic then makes runoff out of nothing.
struct CapacityParameter {
    std::int32_t Model;
    std::size_t Index;  // from 0 (P1 is 0)
    const char* What;
};
constexpr CapacityParameter kCapacityParameters[] = {
    {1, 0, "median soil moisture"},     {1, 1, "interception capacity"},   {1, 2, "spread of the store capacities"},
    {2, 0, "soil moisture capacity"},   {2, 1, "interception capacity"},   {2, 2, "maximum infiltration loss"},
    {2, 7, "maximum evapotranspiration"}, {3, 0, "capacity of store 1"},   {3, 1, "capacity of store 2"},
    {3, 2, "capacity of store 3"},      {3, 9, "canopy capacity"},         {3, 11, "initial loss capacity"},
    {4, 0, "soil moisture capacity"},   {4, 1, "interception capacity"},   {4, 4, "maximum infiltration"},
    {4, 9, "depression store capacity"}, {5, 0, "surface store capacity"}, {5, 1, "daily infiltration"},
    {5, 6, "maximum evapotranspiration"}, {6, 0, "soil field capacity"},   {6, 1, "initial loss"},
    {7, 3, "initial loss level 1"},     {7, 4, "initial loss level 2"},    {7, 5, "initial loss level 3"},
    {8, 0, "median soil moisture"},     {8, 1, "interception capacity"},   {9, 0, "lower zone tension capacity"},
    {9, 1, "upper zone free capacity"}, {9, 4, "upper zone tension capacity"},
    {9, 7, "lower zone primary free capacity"}, {9, 10, "lower zone supplementary free capacity"},
    {10, 0, "median wetness index"},    {10, 1, "interception capacity"},  {10, 2, "spread of the wetness index"},
};

// The parameters that share water out (a fraction of a store, an area or an excess): beyond
// 0 to 1 they hand on more than there is or take a store below 0. Hydlog's groundwater
// exponent is held to 0 to 10: beyond it a store of some hundred mm discharges whole at once,
// and a larger one overflows the double range; a negative power discharges the whole store
// once it is nearly empty.
constexpr const char* kShareWhy = "a share beyond them makes or loses water";
struct ShareParameter {
    std::int32_t Model;
    std::size_t Index;  // from 0 (P1 is 0)
    const char* What;
    const char* Why;
    float High = 1.0f;
};
constexpr ShareParameter kShareParameters[] = {
    {1, 3, "share of the ground store discharged per step", kShareWhy},
    {1, 6, "share of the recharge lost", "a share beyond them takes the ground store below 0"},
    {1, 8, "share of the excess that recharges groundwater", "a share beyond them takes the surface runoff below 0"},
    {1, 10, "share of the routing store kept per step", kShareWhy},
    {2, 4, "groundwater recession share per day", kShareWhy},
    {2, 5, "interflow coefficient", kShareWhy},
    {2, 6, "recharge coefficient", kShareWhy},
    {3, 3, "area share of store 1", "a share beyond them makes or loses water in the stores"},
    {3, 4, "area share of store 2", "a share beyond them makes or loses water in the stores"},
    {3, 7, "baseflow index", "an index beyond them takes the surface excess below 0"},
    {3, 8, "share of the groundwater store kept per day", kShareWhy},
    {3, 10, "area share of store 3", "a share beyond them makes or loses water in the stores"},
    {3, 12, "ongoing runoff share", kShareWhy},
    {4, 3, "groundwater exponent", "the discharge overflows or empties the store at once", 10.0f},
    {5, 2, "baseflow share", kShareWhy},
    {5, 3, "non-draining share of the surface store", kShareWhy},
    {5, 4, "groundwater depletion share", kShareWhy},
    {7, 6, "area share 1", kShareWhy},
    {7, 7, "area share 2", kShareWhy},
    {7, 8, "area share 3", kShareWhy},
    {7, 12, "share of the runoff that recharges groundwater", kShareWhy},
    {7, 13, "share of the groundwater store discharged per step", kShareWhy},
    {8, 3, "share of the recharge to groundwater store 1", kShareWhy},
    {8, 5, "share of groundwater store 1 discharged per day", kShareWhy},
    {8, 6, "share of groundwater store 2 discharged per day", kShareWhy},
    {8, 8, "share of the interception store kept per step", kShareWhy},
    {8, 9, "share of the excess that recharges groundwater", kShareWhy},
    {8, 10, "share of the recharge lost", kShareWhy},
    {9, 2, "upper zone free water drainage per day (UZK)", kShareWhy},
    {9, 5, "percolation share to the free stores (PFREE)", kShareWhy},
    {9, 8, "supplementary drainage per day (LZSK)", kShareWhy},
    {9, 9, "permanent impervious share (PCTIM)", kShareWhy},
    {9, 11, "primary drainage per day (LZPK)", kShareWhy},
    {9, 12, "variable impervious share (ADIMP)", kShareWhy},
    {9, 13, "lower zone reserve share (RSERV)", kShareWhy},
    {10, 3, "share of the recharge to groundwater store 1", kShareWhy},
    {10, 5, "share of groundwater store 1 discharged per call", kShareWhy},
    {10, 6, "share of groundwater store 2 discharged per call", kShareWhy},
    {10, 8, "share of the interception store kept per call", kShareWhy},
    {10, 9, "share of the excess that recharges groundwater", kShareWhy},
    {10, 10, "share of the recharge lost", kShareWhy},
};

// The urban runoff sets 1 to 5 stand on catch.txt lines 16 to 20; a set named on another
// line is still read as the node asks.
const std::string& setLine(const TextLines& lines, std::int64_t index) {
    if (index < 0 || static_cast<std::uint64_t>(index) >= lines.size())
        throw hm::FileError("catch.txt has no parameter set " + std::to_string(index));
    return lines.at(static_cast<std::size_t>(index));
}

}  // namespace

void HoldCatchSetParameters(std::int32_t modelType, std::array<float, 15>& parameters, std::size_t line) {
    for (const CapacityParameter& c : kCapacityParameters) {
        float& p = parameters[c.Index];
        if (c.Model != modelType || p >= 0.0f) continue;
        hm::showMessage(hm::formatPrintf("catch.txt line %zu: parameter %zu (%s) is %g - it cannot be below 0 and is "
                                         "held at 0",
                                         line, c.Index + 1, c.What, static_cast<double>(p)));
        p = 0.0f;
    }
    for (const ShareParameter& s : kShareParameters) {
        float& p = parameters[s.Index];
        if (s.Model != modelType || (p >= 0.0f && p <= s.High)) continue;
        const float held = p > s.High ? s.High : 0.0f;
        hm::showMessage(hm::formatPrintf("catch.txt line %zu: parameter %zu (%s) is %g, outside 0 to %g - %s; "
                                         "it is held at %g",
                                         line, s.Index + 1, s.What, static_cast<double>(p),
                                         static_cast<double>(s.High), s.Why, static_cast<double>(held)));
        p = held;
    }
}

const CatchSet& CatchSetReader::set(std::int64_t line, CatchSetLayout layout) {
    const std::string& text = setLine(*lines_, line);
    const auto key = std::make_pair(static_cast<std::size_t>(line), layout);
    if (const auto found = read_.find(key); found != read_.end()) return found->second;
    CatchSet s;
    {
        // A field that is no number is named by catch.txt's line and field, once.
        const NumberFiles scope({{"catch.txt", lines_, true}});
        float lead = 1.0f;
        s.Name = ParseNumberList(text, s.Parameters, lead);
        s.ModelType = HeldWhole(static_cast<double>(lead) + 0.5);
    }
    if (layout == CatchSetLayout::ModelParameters) HoldCatchSetParameters(s.ModelType, s.Parameters, key.first);
    return read_.emplace(key, std::move(s)).first->second;
}

}  // namespace hm::engine
