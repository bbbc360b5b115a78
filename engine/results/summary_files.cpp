#include "engine/results/summary_files.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

#include "engine/kinds/run_context.h"
#include "engine/results/result_values.h"
#include "engine/results/water_summary.h"
#include "platform/core/numbers.h"
#include "platform/core/paths.h"

namespace hm::engine {
namespace {

constexpr std::array<const char*, 12> kMonthNames{"January", "February", "March",     "April",   "May",      "June",
                                                   "July",    "August",   "September", "October", "November", "December"};

// A month's count: the block's float 0 truncated; a month never added counts 0.
double monthCount(float count) {
    if (!(count >= 1.0f && count < 2.0e9f)) return 0.0;
    return static_cast<double>(static_cast<std::int32_t>(count));
}

// A value of a month line: the sum over the count, 0 for a month never added (and for a
// value that is not a finite number, which no summary file may hold).
double perMonth(double sum, double count) {
    const double v = count > 0.0 ? sum / count : 0.0;
    return std::isfinite(v) ? v : 0.0;
}

std::string valuesLine(const char* name, const std::vector<double>& values, std::size_t twoDecimalColumn) {
    std::string line = name;
    for (std::size_t k = 0; k < values.size(); ++k)
        line += formatPrintf(k == twoDecimalColumn ? ",%0.2f" : ",%0.1f", values[k]);
    return line;
}

// The block of one node: `columns` turns a month's table entry and count into the line's
// values; `twoDecimalColumn` is written with two decimals (FailDays), or none.
template <std::size_t N, typename Columns>
std::vector<std::string> block(std::int32_t node, const std::string& label, const MonthTable<N>& table,
                               Columns columns, std::size_t twoDecimalColumn) {
    std::vector<std::string> lines;
    lines.push_back(formatPrintf("%i,", node) + label);
    std::vector<double> annual;
    for (std::size_t m = 0; m < 12; ++m) {
        const std::vector<double> values = columns(table[m], monthCount(table[m][0]));
        if (annual.empty()) annual.assign(values.size(), 0.0);
        for (std::size_t k = 0; k < values.size(); ++k) annual[k] += values[k];
        lines.push_back(valuesLine(kMonthNames[m], values, twoDecimalColumn));
    }
    lines.push_back(valuesLine("Annual", annual, twoDecimalColumn));
    return lines;
}

std::string periodLine(const std::string& period, float years) {
    return period + formatPrintf(",over %0.0f yrs", static_cast<double>(years));
}

// Writes the lines into a new temporary file beside target, which stays locked until the
// result is destroyed; nothing when it could not be made or written (it is then removed).
std::optional<LockedTemporary> writeBeside(const std::filesystem::path& target, const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    std::optional<LockedTemporary> made = CreateLockedTemporaryBeside(target);
    if (!made) return std::nullopt;
    bool ok = std::fwrite(text.data(), 1, text.size(), made->file.get()) == text.size();
    ok = ok && std::fflush(made->file.get()) == 0;
    if (std::fclose(made->file.release()) != 0) ok = false;
    if (!ok) {
        std::error_code ec;
        std::filesystem::remove(made->path, ec);
        return std::nullopt;
    }
    return made;
}

}  // namespace

std::string SummaryPeriodText(std::int32_t month, std::int32_t year, std::int32_t endYear) {
    if (month == 1) return formatPrintf("%i-%i", year, endYear);
    return formatPrintf("%i/%i-%i/%i", month, year, month - 1, endYear);
}

std::vector<std::string> ElecSummaryHead(const std::string& period, float years) {
    return {"Hollowmere-e Output", "ElectricalSummary", periodLine(period, years),
            " ,TotalEnergy,EnergyTo,PVdirect,BattEnergy,SolarXport,PVtotal,$Energyto,$PVexport,$Intnenergy,"
            "$Totalenergy,$Paid,$Refprice,$NoRenew",
            "period,kWh,kWh,kWh,kWh,kWh,kWh,$,$,$,$,$,$,$"};
}

std::vector<std::string> PowerSummaryHead(const std::string& period, float years, bool gridCharging) {
    std::string names =
        " ,TotalEnergy,ToStore,Failure,PVSolar,WindEnergy,ImportNrg,BatteryNrg,HydroNrg,HydrogenNrg,$FossilNrg,"
        "$TotalCO2,$TotalCost,LostNrg,FailDays,$Gencost";
    std::string units = "period,kWh,kWh,kWh,kWh,kWh,kWh,kWh,kWh,kWh,kWh,tonnes,$,kWh,days,$";
    if (gridCharging) {
        names += ",GridCharge,$GridCharge";
        units += ",kWh,$";
    }
    return {"Hollowmere-e Output", "PowerSummary", periodLine(period, years), names, units};
}

std::vector<std::string> ElecSummaryBlock(std::int32_t node, const std::string& label, const MonthTable<15>& table) {
    auto columns = [](const std::array<float, 15>& b, double c) {
        auto f = [&b](std::size_t k) { return static_cast<double>(b[k]); };
        return std::vector<double>{perMonth(f(1), c),  perMonth(f(2), c),  perMonth(f(3), c),
                                   perMonth(f(4), c),  perMonth(f(5), c),  perMonth(f(6), c),
                                   perMonth(f(7), c),  perMonth(f(9), c),  perMonth(f(10), c),
                                   perMonth(f(7) + f(10) - f(9), c),       perMonth(f(7) - f(9), c),
                                   perMonth(f(11), c), perMonth(f(8), c)};
    };
    return block(node, label, table, columns, 99);
}

// The table's entries of the battery's grid-charging purchases: energy and cost.
constexpr std::size_t kGridChargeEnergy = 16, kGridChargeCost = 17;

bool ChargesFromGrid(const PowerMonths& table) {
    return std::any_of(table.begin(), table.end(),
                       [](const auto& m) { return m[kGridChargeEnergy] != 0.0f || m[kGridChargeCost] != 0.0f; });
}

std::vector<std::string> PowerSummaryBlock(std::int32_t node, const std::string& label, const PowerMonths& table,
                                           std::int32_t subSteps, bool gridCharging) {
    // $TotalCO2 is held in kg and shown in tonnes; FailDays are the failed sub-steps of the
    // month in days. GridCharge and $GridCharge are the battery's grid-charging purchases,
    // which Failure and $TotalCost hold beside the backup purchases.
    constexpr double kKgPerTonne = 1000.0;
    const double stepsPerDay = static_cast<double>(std::max(subSteps, 1));
    auto columns = [stepsPerDay, gridCharging](const PowerMonths::value_type& b, double c) {
        auto f = [&b](std::size_t k) { return static_cast<double>(b[k]); };
        std::vector<double> line{perMonth(f(1), c),  perMonth(f(2), c),  perMonth(f(3), c),  perMonth(f(5), c),
                                 perMonth(f(6), c),  perMonth(f(7), c),  perMonth(f(8), c),  perMonth(f(9), c),
                                 perMonth(f(10), c), perMonth(f(11), c), perMonth(f(12), kKgPerTonne * c), perMonth(f(13), c),
                                 perMonth(f(15), c), perMonth(f(4), stepsPerDay * c), perMonth(f(14), c)};
        if (gridCharging) {
            line.push_back(perMonth(f(kGridChargeEnergy), c));
            line.push_back(perMonth(f(kGridChargeCost), c));
        }
        return line;
    };
    return block(node, label, table, columns, 13);
}

RunSummaries BuildRunSummaries(RunContext& ctx) {
    const RunSettings& st = ctx.Settings;
    // The period the run covered: a run the data cut short is labelled as a run of the years
    // it assessed is.
    const auto covered = static_cast<std::int32_t>(ctx.YearCount);
    const std::int32_t endYear = covered > 0 ? std::min(st.EndYear, st.AssessmentYear + covered) : st.EndYear;
    const std::string period = SummaryPeriodText(st.AssessmentMonth, st.AssessmentYear, endYear);
    RunSummaries s;
    s.Water = {"Hollowmere-e Output", "TotalSummary", formatPrintf("%i", ctx.FeatureCount),
               "21," + periodLine(period, ctx.YearCount)};
    s.Electricity = ElecSummaryHead(period, ctx.YearCount);
    // The power nodes' tables first: whether any battery bought from the grid decides the
    // file's columns.
    std::vector<std::pair<std::int32_t, PowerMonths>> power;
    for (std::int32_t node = 1; node <= ctx.FeatureCount && node < kMaxNodeNumbers; ++node) {
        const auto n = static_cast<std::size_t>(node);
        const KindResults* results = ResultsOfKind(ctx.Features.Kind[n]);
        if (results && results->PowerSummary)
            if (std::optional<PowerMonths> months = results->PowerSummary(ctx, ctx.Features.KindIndex[n]))
                power.emplace_back(node, *months);
    }
    const bool gridCharging =
        std::any_of(power.begin(), power.end(), [](const auto& p) { return ChargesFromGrid(p.second); });
    s.Power = PowerSummaryHead(period, ctx.YearCount, gridCharging);
    for (const auto& [node, months] : power)
        for (std::string& line : PowerSummaryBlock(node, NodeSummaryLabel(ctx.Features.FileName[static_cast<std::size_t>(node)]),
                                                   months, ctx.Settings.SubSteps, gridCharging))
            s.Power.push_back(std::move(line));
    for (std::int32_t node = 1; node <= ctx.FeatureCount && node < kMaxNodeNumbers; ++node) {
        const auto n = static_cast<std::size_t>(node);
        const std::string label = NodeSummaryLabel(ctx.Features.FileName[n]);
        const KindResults* results = ResultsOfKind(ctx.Features.Kind[n]);
        const std::int32_t index = ctx.Features.KindIndex[n];
        if (results && results->ElectricitySummary) {
            if (const std::optional<ElectricityMonths> months = results->ElectricitySummary(ctx, index))
                for (std::string& line : ElecSummaryBlock(node, label, *months)) s.Electricity.push_back(std::move(line));
        }
        if (std::optional<WaterSummaryRows> rows = WaterSummaryRowsOf(ctx, node, label, ctx.YearCount)) {
            s.Water.push_back(std::move(rows->List));
            s.SummaryRows += rows->File;
        }
    }
    return s;
}

std::string SaveRunSummaries(const std::string& projectFolder, const RunSummaries& summaries) {
    const std::array<std::pair<const char*, const std::vector<std::string>*>, 3> files{{
        {"elecsummary.csv", &summaries.Electricity},
        {"powersummary.csv", &summaries.Power},
        {"asummary_new.csv", &summaries.Water},
    }};
    std::string failed;
    std::error_code ec;
    for (const auto& [name, lines] : files) {
        const std::filesystem::path target = joinPath(projectFolder, name);
        // A folder of the target's name would refuse the rename: nothing is replaced then.
        // The temporary stays locked until its rename is over.
        std::optional<LockedTemporary> temporary = std::filesystem::is_directory(std::filesystem::symlink_status(target, ec))
                                                       ? std::nullopt
                                                       : writeBeside(target, *lines);
        if (temporary) {
            std::filesystem::rename(temporary->path, target, ec);
            if (!ec) continue;
            std::filesystem::remove(temporary->path, ec);
        }
        if (failed.empty()) failed = name;
    }
    return failed;
}

}  // namespace hm::engine
