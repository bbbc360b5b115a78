#include "engine/models/runoff_rules.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <limits>

namespace hm::engine {
namespace {

// Upper tail of the standard normal distribution at 0.0, 0.1, ... 3.0, to four decimals.
constexpr std::array<float, 31> kNormalUpperTail{
    0.5000f, 0.4602f, 0.4207f, 0.3821f, 0.3446f, 0.3085f, 0.2743f, 0.2420f,
    0.2119f, 0.1841f, 0.1587f, 0.1357f, 0.1151f, 0.0968f, 0.0808f, 0.0668f,
    0.0548f, 0.0446f, 0.0359f, 0.0287f, 0.0228f, 0.0179f, 0.0139f, 0.0107f,
    0.0082f, 0.0062f, 0.0047f, 0.0035f, 0.0026f, 0.0019f, 0.0013f};

// Beyond this many standard deviations no part of the area differs from the median.
constexpr float kLargestDeviation = 3.101f;

// Percolation is raised only by a lower zone deficit ratio of at least this, and by a power
// of it only for an exponent of at least kLeastExponent.
constexpr double kLeastDeficitRatio = 0.0001;
constexpr float kLeastExponent = 0.01f;

double ratio(double a, double b) { return b > 0.0 ? a / b : 0.0; }

}  // namespace

float NormalSaturatedFraction(float wetness, float median, float spread) {
    // Distance from the median in standard deviations. With no spread every part of the
    // area has the median capacity: exactly at it counts as the median (0.5), any other
    // wetness as infinitely far.
    float z = 0.0f;
    if (spread > 0.0f) {
        z = std::fabs(median - wetness) / spread;
    } else if (wetness != median) {
        z = std::numeric_limits<float>::infinity();
    }
    float fraction = 0.0f;
    if (z <= kLargestDeviation) {  // a NaN distance counts as beyond the table
        // Nearest tenth, rounded up from 0.075 past each tenth; 3.1 lies past the table.
        const auto m = static_cast<std::size_t>((z + 0.025f) * 10.0f);
        fraction = m < kNormalUpperTail.size() ? kNormalUpperTail[m] : 0.0f;
    }
    // Wetter than the median: the capacities below the wetness are the larger side.
    if (wetness > median) fraction = 1.0f - fraction;
    return std::min(fraction, 1.0f);
}

float ThroughCanopy(float& store, float& caughtToday, bool dayStarts, float rain, float capacity, float drying,
                    float& dried) {
    const float throughfall = FillDayStore(store, caughtToday, dayStarts, rain, capacity);
    // It never dries by less than nothing.
    const float wet = store;
    store = std::max(store - std::max(drying, 0.0f), 0.0f);
    dried = wet - store;
    return throughfall;
}

float DayFillLimit(const DrainageDay& day, bool dayStarts, float held, float capacity, float caughtToday) {
    const float limit = InterceptionLimit(held, capacity, caughtToday);
    return dayStarts ? limit : std::min(limit, capacity - day.drained);
}

float FillDayStore(float& store, float& caughtToday, bool dayStarts, float rain, float capacity,
                   const DrainageDay* drainage) {
    if (dayStarts) caughtToday = 0.0f;
    // A capacity below 0 would spill more than the store was given.
    capacity = std::max(capacity, 0.0f);
    const float limit = drainage ? DayFillLimit(*drainage, dayStarts, store, capacity, caughtToday)
                                 : InterceptionLimit(store, capacity, caughtToday);
    const float before = store;
    const float wetted = store + rain;
    store = std::max(0.0f, std::min(wetted, limit));
    CountCatch(caughtToday, before, store);
    return std::max(0.0f, wetted - limit);
}

float DayInterceptionDrainage(DrainageDay& day, bool dayStarts, float store, float potential, float exponent) {
    if (dayStarts) {
        day.potential = 0.0f;
        day.drained = 0.0f;
    }
    day.potential += potential;
    if (!(store > 0.0f)) return 0.0f;
    // The store as the day's drainage had left it whole.
    const float whole = store + day.drained;
    const float wanted = std::min(std::max(day.potential, whole - std::pow(whole, exponent)), whole);
    const float drainage = std::clamp(wanted - day.drained, 0.0f, store);
    day.drained += drainage;
    return drainage;
}

float DayWetness(ContributingDay& day, bool dayStarts, float callWetness, float weightedRain) {
    if (dayStarts) {
        day = {callWetness, 0.0f, 0.0f};
    } else {
        day.wetness += weightedRain;
    }
    return day.wetness;
}

float DayContributingShare(ContributingDay& day, bool dayStarts, float fraction, float excess, float soil) {
    // The day's first call splits its own excess as one call a day does.
    if (dayStarts) {
        day.excess = excess;
        day.contributed = fraction * excess;
        return fraction;
    }
    day.excess += excess;
    if (!(excess > 0.0f)) return 0.0f;
    const float wanted = fraction * day.excess - day.contributed;
    const float contributing = std::clamp(wanted, 0.0f, excess + std::max(soil, 0.0f));
    day.contributed += contributing;
    return contributing / excess;
}

float SubDailyInitialLoss(float& store, float& throughfall, float capacity, float ongoing, float carried,
                          std::int32_t calls) {
    if (calls <= 1) return 0.0f;
    capacity = std::max(capacity, 0.0f);
    const float room = capacity - store;
    float filled = 0.0f;
    float beyond = 0.0f;
    if (throughfall >= room) {
        filled = capacity;
        beyond = throughfall - room;
    } else {
        filled = store + throughfall;
    }
    store = std::max(filled * std::clamp(carried, 0.0f, 1.0f), 0.0f);
    const float direct = std::clamp(beyond * ongoing, 0.0f, std::max(throughfall, 0.0f));
    throughfall = std::max(throughfall - direct, 0.0f);
    return direct;
}

double SacramentoPercolationDemand(double fraction, double upperFree, double upperFreeCapacity,
                                   double primaryCapacity, double primaryDrainage, double supplementaryCapacity,
                                   double supplementaryDrainage, double deficitRatio, double increase,
                                   double exponent) {
    double demand = fraction * (supplementaryDrainage * supplementaryCapacity + primaryCapacity * primaryDrainage) *
                    ratio(upperFree, upperFreeCapacity);
    if (deficitRatio >= kLeastDeficitRatio) {
        demand *= exponent >= static_cast<double>(kLeastExponent) ? increase * std::pow(deficitRatio, exponent) + 1.0
                                                                  : increase + 1.0;
    }
    return demand;
}

}  // namespace hm::engine
