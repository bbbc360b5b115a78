/*
 * Holds a measured table of a town tank's Supply In and writes it out as a Markdown section.
 * TankSweepRows hands out the rows themselves, while TankSweepDocument puts an explanation before
 * them and turns each row into a table line. Both read the same constant array, so the figures in
 * the document and those a caller compares with cannot differ. The columns follow
 * kTankSweepCounts, whose last entry is the reference that the other columns' percentages are
 * taken from. Nothing is computed from a tank model here; new figures come in by replacing rows.
 */
#include "platform/core/town_tank_sweep.h"

#include "platform/core/numbers.h"

namespace hm::town {

namespace {

// As scripts/tank-sweep printed it.
constexpr TankSweepRow kRows[] = {
    {2.0f, 0.2f, 0.0f, 0.0f, {14409.5, 13177.5, 12538.8, 12099.4}},
    {2.0f, 0.2f, 0.0f, 0.02f, {18167.0, 17682.5, 17440.6, 17225.7}},
    {2.0f, 0.2f, 0.1f, 0.0f, {13458.6, 12505.5, 12018.5, 11557.1}},
    {2.0f, 0.2f, 0.1f, 0.02f, {16489.9, 16034.1, 15775.4, 15507.8}},
    {2.0f, 0.2f, 0.5f, 0.0f, {11157.0, 10795.3, 10383.5, 9539.3}},
    {2.0f, 0.2f, 0.5f, 0.02f, {12132.5, 11974.1, 11839.2, 11681.5}},
    {2.0f, 0.2f, 0.9f, 0.0f, {8243.6, 8137.7, 8132.0, 7920.5}},
    {2.0f, 0.2f, 0.9f, 0.02f, {8283.4, 8165.6, 8177.0, 8108.5}},
    {2.0f, 0.2f, 1.0f, 0.0f, {7586.6, 7527.3, 7506.0, 7532.1}},
    {2.0f, 0.2f, 1.0f, 0.02f, {7586.6, 7527.3, 7506.0, 7532.1}},
    {2.0f, 1.0f, 0.0f, 0.0f, {22139.9, 20423.3, 18164.4, 17769.0}},
    {2.0f, 1.0f, 0.0f, 0.02f, {49291.3, 45873.1, 43293.0, 42835.8}},
    {2.0f, 1.0f, 0.1f, 0.0f, {20539.9, 19794.3, 17336.1, 16269.6}},
    {2.0f, 1.0f, 0.1f, 0.02f, {47727.6, 45478.9, 42855.5, 41876.5}},
    {2.0f, 1.0f, 0.5f, 0.0f, {14139.4, 13895.7, 12863.0, 11946.0}},
    {2.0f, 1.0f, 0.5f, 0.02f, {15907.8, 15708.7, 15501.9, 15089.9}},
    {2.0f, 1.0f, 0.9f, 0.0f, {9597.1, 9597.1, 9582.9, 9233.2}},
    {2.0f, 1.0f, 0.9f, 0.02f, {9675.3, 9675.3, 9664.3, 9537.7}},
    {2.0f, 1.0f, 1.0f, 0.0f, {8690.4, 8690.4, 8690.4, 8690.3}},
    {2.0f, 1.0f, 1.0f, 0.02f, {8690.4, 8690.4, 8690.4, 8690.3}},
    {5.0f, 0.2f, 0.0f, 0.0f, {10614.0, 10084.5, 9927.0, 9129.0}},
    {5.0f, 0.2f, 0.0f, 0.02f, {16646.5, 16458.2, 16250.8, 16232.6}},
    {5.0f, 0.2f, 0.1f, 0.0f, {9916.5, 9683.0, 9475.5, 9087.3}},
    {5.0f, 0.2f, 0.1f, 0.02f, {14387.0, 14300.5, 14237.6, 14162.2}},
    {5.0f, 0.2f, 0.5f, 0.0f, {8023.7, 7611.5, 7061.0, 6736.8}},
    {5.0f, 0.2f, 0.5f, 0.02f, {10224.1, 10312.4, 10250.6, 10283.2}},
    {5.0f, 0.2f, 0.9f, 0.0f, {5034.3, 5019.5, 4965.8, 4781.4}},
    {5.0f, 0.2f, 0.9f, 0.02f, {5141.9, 5106.9, 5079.7, 5044.3}},
    {5.0f, 0.2f, 1.0f, 0.0f, {4506.5, 4502.5, 4501.2, 4514.5}},
    {5.0f, 0.2f, 1.0f, 0.02f, {4506.5, 4502.5, 4501.2, 4514.5}},
    {5.0f, 1.0f, 0.0f, 0.0f, {17638.1, 16208.2, 15549.2, 14760.0}},
    {5.0f, 1.0f, 0.0f, 0.02f, {41741.0, 39043.1, 38364.4, 37900.9}},
    {5.0f, 1.0f, 0.1f, 0.0f, {16929.5, 14579.3, 13976.0, 14019.1}},
    {5.0f, 1.0f, 0.1f, 0.02f, {40791.4, 38384.6, 37567.3, 36918.2}},
    {5.0f, 1.0f, 0.5f, 0.0f, {10277.1, 9287.8, 8738.8, 8323.1}},
    {5.0f, 1.0f, 0.5f, 0.02f, {13726.8, 13617.9, 13471.4, 13389.7}},
    {5.0f, 1.0f, 0.9f, 0.0f, {5667.9, 5667.9, 5540.3, 5449.8}},
    {5.0f, 1.0f, 0.9f, 0.02f, {5787.3, 5765.3, 5726.8, 5670.7}},
    {5.0f, 1.0f, 1.0f, 0.0f, {4984.6, 4984.6, 4994.6, 4989.6}},
    {5.0f, 1.0f, 1.0f, 0.02f, {4984.6, 4984.6, 4994.6, 4989.6}},
};

}  // namespace

// The view stays good for the whole run of the program, since it points at a constant array of
// static storage; nothing is copied and the caller owns nothing.
std::span<const TankSweepRow> TankSweepRows() { return kRows; }

std::string TankSweepDocument() {
    // The prose names 24 sub-steps as fixed text, while the table's heads come from
    // kTankSweepCounts, so a change of the reference count needs both changed. The last literal
    // leaves the head line open for the loop below.
    std::string doc =
        "\n## Town tanks at other sub-step counts\n\n"
        "A town tank judges in each sub-step, on the water it holds once the sub-step's uses drew, whether it\n"
        "stands at its capacity (then it spills its whole detention space, above capacity x kept share) or\n"
        "releases at most its release rate (kL an hour, 24 / N hours of it a sub-step); the mains fill it\n"
        "by its fill rate / N a sub-step up to its fill-to share. A day of fewer sub-steps sees more of the\n"
        "day's water at once: it stands full and spills where a day of 24 sub-steps releases at the rate\n"
        "or keeps the water for the day's later uses, and the mains give the uses what it spilled. A tank\n"
        "keeping less than its capacity therefore takes more Supply In at fewer sub-steps; a release rate\n"
        "narrows the difference, as the tank then rarely stands full. The run at 24 sub-steps (the shipped\n"
        "count) is the reference. Measured by scripts/tank-sweep on the example, its town's tank 1 given\n"
        "each row's fields (fill-to share " +
        formatPrintf("%g", static_cast<double>(kTankSweepFillTo)) +
        ", daily records): the town's Supply In, kL a year, and each count's share from the run at 24.\n\n"
        "| capacity | fill rate | kept share | release rate |";
    for (const int n : kTankSweepCounts) doc += " " + std::to_string(n) + " sub-steps |";
    // The rule under the heads needs as many cells as the head line: four for the tank's fields
    // and one for each count, eight with the present four counts.
    doc += "\n|---|---|---|---|";
    for (std::size_t i = 0; i < kTankSweepCounts.size(); ++i) doc += "---|";
    doc += "\n";
    constexpr std::size_t kReference = kTankSweepCounts.size() - 1;
    for (const TankSweepRow& r : kRows) {
        // %g drops the digits a float gains on widening to double, so 0.2f reads 0.2 and not
        // 0.200000003.
        doc += formatPrintf("| %g | %g | %g | %g |", static_cast<double>(r.capacity), static_cast<double>(r.fillRate),
                            static_cast<double>(r.keptShare), static_cast<double>(r.releaseRate));
        for (std::size_t i = 0; i < kTankSweepCounts.size(); ++i) {
            const double ref = r.supplyIn[kReference];
            // The reference prints bare and the others carry a signed difference: in the first row
            // 14409.5 against 12099.4 gives +19.1 %, and a smaller figure such as 10224.1 against
            // 10283.2 gives -0.6 %. A reference of 0 prints +0.0 % instead of dividing by it.
            if (i == kReference)
                doc += formatPrintf(" %.1f |", r.supplyIn[i]);
            else
                doc += formatPrintf(" %.1f (%+.1f %%) |", r.supplyIn[i], ref != 0.0 ? (r.supplyIn[i] / ref - 1.0) * 100.0 : 0.0);
        }
        doc += "\n";
    }
    return doc;
}

}  // namespace hm::town
