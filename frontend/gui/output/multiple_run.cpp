/*
 * Does the text and number work of a multiple run without touching any window.
 * AccumulateRunSummary adds one run's rows to the totals, and AverageRunSummaries divides the
 * totals at the end into unscaled file lines and a grid scaled for display. GatherHourlyEvents
 * picks the highest dated lines of one run and returns them as text. Nothing is kept here between
 * runs: the caller hands the earlier totals and the HourlyCarry back in, in run order. The last
 * functions convert between month masks and the cells of a month grid.
 */
#include "frontend/gui/output/multiple_run.h"

#include <algorithm>
#include <cctype>

#include "frontend/gui/output/output_text.h"
#include "frontend/gui/output/result_file_lines.h"
#include "platform/core/numbers.h"
#include "platform/core/text_fields.h"

namespace hm::fe {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Row i (0-based) of a summary file's rows, or empty when the file lacks it.
std::string_view summaryRow(const hm::TextLines& lines, int i) {
    const std::size_t at = static_cast<std::size_t>(i) + 3;
    return at < lines.size() ? std::string_view(lines.at(at)) : std::string_view();
}

std::string lineOr(const hm::TextLines& lines, std::size_t i) { return i < lines.size() ? lines.at(i) : std::string(); }

// The rows a summary file holds: its count, no more than the rows present.
int presentRows(const hm::TextLines& lines) {
    // Checked before the subtraction below, which is unsigned and would wrap for a file that ends
    // at or before its count line.
    if (lines.size() <= kSummaryCountLine) return 0;
    const int count = SummaryRowCount(lines.at(kSummaryCountLine));
    const int present = static_cast<int>(lines.size() - kSummaryCountLine - 1);
    // A count of 10 over 7 rows gives 7 and a negative count gives 0, so callers can read each row
    // up to the result.
    return std::clamp(count, 0, present);
}

}  // namespace

// The result has at least one field, so callers may take field 0 even of an empty row. Blanks go
// inside names too: "Node 1, 2.5" gives "Node1" and "2.5".
std::vector<std::string> SplitSummaryRow(std::string_view row) {
    std::vector<std::string> fields(1);
    for (char c : row) {
        if (c == ' ' || c == '\r' || c == '\n') continue;
        if (c == ',')
            fields.emplace_back();
        else
            fields.back() += c;
    }
    if (fields.size() > 1 && fields.back().empty()) fields.pop_back();
    return fields;
}

float SummaryNumber(std::string_view field) {
    // The longest decimal number at the start: sign, digits, point, digits, exponent.
    std::size_t length = 0;
    const double v = hm::leadingFloat(field, &length);
    if (length == 0) return 0.0f;
    // The C library also reads "nan", "inf" and hexadecimal forms; a summary value is decimal.
    for (char c : field.substr(0, length))
        if (!(isDigit(c) || c == '.' || c == '+' || c == '-' || c == 'e' || c == 'E')) return 0.0f;
    // Keeps the cast below within the range of a float: "1e39" fits a double but gives 0 here.
    if (!(v > -3.0e38 && v < 3.0e38)) return 0.0f;
    return static_cast<float>(v);
}

int SummaryRowCount(std::string_view line) {
    std::size_t i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    bool negative = false;
    if (i < line.size() && (line[i] == '+' || line[i] == '-')) negative = line[i++] == '-';
    long long n = 0;
    while (i < line.size() && isDigit(line[i]) && n < 100000000) n = n * 10 + (line[i++] - '0');
    return static_cast<int>(negative ? -n : n);
}

// The new run sets the shape: its heads, its row count, its names. Rows are matched by position,
// not by name, so the nodes must keep their order from run to run.
hm::TextLines AccumulateRunSummary(const hm::TextLines* totals, const hm::TextLines& runSummary) {
    const int rows = presentRows(runSummary);
    hm::TextLines out;
    for (std::size_t i = 0; i < 3; ++i) out.add(lineOr(runSummary, i));
    if (!totals) {
        // Copied unchanged, so an "na" of run 1 is still there when later runs test the totals for
        // it.
        for (int i = 0; i < rows; ++i) out.add(std::string(summaryRow(runSummary, i)));
        return out;
    }
    for (int i = 0; i < rows; ++i) {
        const std::vector<std::string> a = SplitSummaryRow(summaryRow(runSummary, i));
        const std::vector<std::string> s = SplitSummaryRow(summaryRow(*totals, i));
        std::string row = a[0];
        const std::size_t values = std::max(a.size(), s.size());
        for (std::size_t k = 1; k < values; ++k) {
            const std::string sk = k < s.size() ? s[k] : std::string();
            if (!sk.empty() && sk[0] == 'n') {
                row += ",na";
                continue;
            }
            const float sum = SummaryNumber(sk) + (k < a.size() ? SummaryNumber(a[k]) : 0.0f);
            // A total of 1.5 and a run value of 2.25 give ", 3.750"; the padding blank is dropped
            // when the row is split for the next run.
            row += hm::formatPrintf(",%6.3f", static_cast<double>(sum));
        }
        out.add(row);
    }
    return out;
}

// The table's order is the rule here: entry k - 1 describes value k of a row, so moving an entry
// puts headings, units and factors on the wrong figures.
SummaryColumn MultipleRunColumn(int k, const OutputUnitFactors& units) {
    // The engine's twenty values per node row, in its order.
    enum class Unit { Quantity, CostPerSupply, Plain, Fraction };
    struct Named {
        const char* heading;
        Unit unit;
        UnitRow quantity;
    };
    static const Named named[] = {
        {"DrainIn", Unit::Quantity, kDrainageFlow},     {"WaterGain", Unit::Quantity, kDrainageFlow},
        {"WaterReuse", Unit::Quantity, kDrainageFlow},  {"SupplyIn", Unit::Quantity, kSupplyFlow},
        {"SupplyReturn", Unit::Quantity, kSupplyFlow},  {"WaterLoss", Unit::Quantity, kSupplyFlow},
        {"SupplyOut", Unit::Quantity, kSupplyFlow},     {"DrainOut", Unit::Quantity, kDrainageFlow},
        {"Divert/Sewer", Unit::Quantity, kDrainageFlow}, {"StoreChange", Unit::Quantity, kDrainageFlow},
        {"RainVolIn", Unit::Quantity, kDrainageFlow},   {"EvapLoss", Unit::Quantity, kDrainageFlow},
        {"CostSupFrom", Unit::CostPerSupply, kCurrency}, {"CostSupTo", Unit::CostPerSupply, kCurrency},
        {"Return/Cost", Unit::Plain, kCurrency},        {"LocalRain", Unit::Quantity, kRainRunoff},
        {"CatchRain", Unit::Quantity, kRainRunoff},     {"CatchRunoff", Unit::Quantity, kRainRunoff},
        {"ROCoeff", Unit::Fraction, kRainRunoff},        {"CatchArea", Unit::Quantity, kRuralArea},
    };
    constexpr int count = static_cast<int>(sizeof named / sizeof named[0]);
    SummaryColumn c;
    if (k < 1 || k > count) return c;
    const Named& n = named[k - 1];
    c.heading = n.heading;
    switch (n.unit) {
    case Unit::CostPerSupply: {
        const UnitFactor& supply = units[kSupplyFlow];
        const UnitFactor& money = units[kCurrency];
        c.unit = money.name + "/" + supply.name;
        // A price per unit moves against the unit's factor: money 1 and supply 0.5 multiply the
        // price by 2. A supply factor of 0 or less gives 1 instead of a division.
        c.factor = supply.factor > 0.0 ? static_cast<float>(money.factor / supply.factor) : 1.0f;
        break;
    }
    case Unit::Plain:
        c.unit = " ";
        c.factor = 1.0f;
        break;
    case Unit::Fraction:  // a runoff coefficient: no unit
        c.unit = " ";
        c.factor = 1.0f;
        break;
    case Unit::Quantity:
        c.unit = units[n.quantity].name;
        c.factor = static_cast<float>(units[n.quantity].factor);
        break;
    }
    return c;
}

// Each average is used twice, unscaled in the summary line and times the column's factor in the
// grid. Over 3 runs a total of 30 with factor 2 gives ",10.00" in the file and "20.00" in the
// grid.
RunAverages AverageRunSummaries(const hm::TextLines& totals, int runCount, const OutputUnitFactors& units) {
    RunAverages out;
    const int rows = presentRows(totals);
    out.summary.add(lineOr(totals, kSummaryTitleLine));
    out.summary.add(lineOr(totals, kSummarySecondTitleLine));
    out.summary.add(std::to_string(rows));

    std::vector<std::vector<std::string>> split;
    std::size_t values = 20;
    for (int i = 0; i < rows; ++i) {
        split.push_back(SplitSummaryRow(summaryRow(totals, i)));
        values = std::max(values, split.back().size() - 1);
    }
    // Column 0 holds the row number and column 1 the name, so value k sits in column k + 1.
    const int columns = static_cast<int>(values) + 2;
    out.grid.resize(columns, rows + 2);
    std::vector<float> factors(values + 1, 1.0f);
    for (std::size_t k = 1; k <= values; ++k) {
        const SummaryColumn c = MultipleRunColumn(static_cast<int>(k), units);
        factors[k] = c.factor;
        out.grid.set(static_cast<int>(k) + 1, 0, c.heading);
        out.grid.set(static_cast<int>(k) + 1, 1, c.unit);
    }
    const float runs = static_cast<float>(std::max(runCount, 1));
    for (int i = 0; i < rows; ++i) {
        const std::vector<std::string>& f = split[static_cast<std::size_t>(i)];
        std::string row = f[0];
        out.grid.set(0, i + 2, std::to_string(i + 1));
        out.grid.set(1, i + 2, f[0]);
        for (std::size_t k = 1; k < f.size(); ++k) {
            const float average = SummaryNumber(f[k]) / runs;
            row += hm::formatPrintf(",%0.2f", static_cast<double>(average));
            const float shown = average * factors[k];
            // A field that holds no figure (such as "---") shows as written.
            const std::string_view written = TrimBlanks(f[k]);
            out.grid.set(static_cast<int>(k) + 1, i + 2,
                         IsFigureText(written) ? hm::formatPrintf("%0.2f", static_cast<double>(shown)) : std::string(written));
        }
        out.summary.add(row);
    }
    return out;
}

// --- hourly events -------------------------------------------------------------------------

namespace {

// One hourly line split: blanks dropped, a comma or a tab ends a field.
struct HourlyLine {
    std::vector<std::string> fields;
    bool dateEnded = false;  // field 0 was ended by a separator
};

HourlyLine splitHourly(std::string_view line) {
    HourlyLine out;
    out.fields.emplace_back();
    for (char c : line) {
        if (c == ' ' || c == '\r' || c == '\n') continue;
        if (c == ',' || c == '\t') {
            // Only the first separator meets a single field, so this marks field 0 as closed. A
            // line without a separator stays undated whatever it holds.
            if (out.fields.size() == 1) out.dateEnded = true;
            out.fields.emplace_back();
        } else {
            out.fields.back() += c;
        }
    }
    return out;
}

// The numbers of a date field in order (digit runs).
std::vector<int> dateNumbers(std::string_view field) {
    std::vector<int> out;
    int n = -1;
    for (char c : field) {
        if (isDigit(c)) {
            if (n < 0) n = 0;
            if (n < 100000) n = n * 10 + (c - '0');
        } else if (n >= 0) {
            out.push_back(n);
            n = -1;
        }
    }
    // The last run of digits has nothing after it to close it: "5-7-2001" gives 5 and 7 in the
    // loop and 2001 here.
    if (n >= 0) out.push_back(n);
    return out;
}

// A dated line: its first field, ended by a separator, is day-month-year.
bool isDated(const HourlyLine& l) {
    if (!l.dateEnded) return false;
    const std::string& f = l.fields[0];
    std::size_t i = 0;
    for (int part = 0; part < 3; ++part) {
        const std::size_t start = i;
        while (i < f.size() && isDigit(f[i])) ++i;
        if (i == start) return false;
        if (part < 2) {
            if (i >= f.size() || f[i] != '-') return false;
            ++i;
        }
    }
    return true;
}

// The range is tested first because a shift by a negative amount is undefined. Mask 5 lets months
// 1 and 3 through.
bool passesMask(int month, int mask) { return month >= 1 && month <= 12 && (mask >> (month - 1) & 1) != 0; }

}  // namespace

// Top-N takes two passes: the first fills slots with values and step numbers, the second walks the
// lines again to write the chosen ones in file order. Annual needs only the first pass, writing
// each year as the next begins.
std::string GatherHourlyEvents(const std::vector<std::string>& hourlyLines, const HourlyEventSettings& settings,
                               int run, HourlyCarry& carry) {
    std::string out;
    std::size_t first = 0;
    while (first < hourlyLines.size() && !isDated(splitHourly(hourlyLines[first]))) ++first;
    if (run == 1) {
        std::string names;
        if (first > 0) {
            std::size_t at = first - 1;
            const std::string& last = hourlyLines[at];
            // Blanks are dropped before the test, so an indented unit line is still recognised; a
            // lone head line is kept as the names.
            if (at > 0 && splitHourly(last).fields[0].rfind("units", 0) == 0) --at;
            names = hourlyLines[at];
        }
        out += "  ," + names + "\n\n";
    }

    const int n = std::min(settings.count, 10);
    struct Slot {
        float value = 0.0f;
        // 0 marks an unused slot. Steps count from 1, so it matches no line when the events are
        // written.
        std::size_t step = 0;
    };
    std::vector<Slot> topSlots(static_cast<std::size_t>(std::max(n, 0)));
    // Starts past the gap, so the first dated line can open an event.
    int sinceEvent = settings.gap + 1;
    std::size_t lastSlot = 0;
    int month = 0, year = 0;
    bool haveYear = false;
    int previousYear = 0;
    std::string saved;
    float annualMax = 0.0f;

    std::size_t step = 0;
    for (std::size_t i = first; i < hourlyLines.size(); ++i) {
        const std::string& text = hourlyLines[i];
        const HourlyLine l = splitHourly(text);
        ++step;
        if (l.dateEnded) {
            const std::vector<int> numbers = dateNumbers(l.fields[0]);
            if (numbers.size() >= 3) {
                month = numbers[1];
                year = numbers[2];
            }
        }
        for (std::size_t c = 0; c < 3; ++c)
            if (c + 2 < l.fields.size()) carry.columns[c] = SummaryNumber(l.fields[c + 2]);
        // Read from the carried columns, so a line without the field repeats the last value seen,
        // even one from the run before.
        if (settings.valueField >= 2 && settings.valueField <= 4)
            carry.value = carry.columns[static_cast<std::size_t>(settings.valueField - 2)];
        const float value = carry.value;
        const bool passes = passesMask(month, settings.monthMask);

        if (settings.mode == HourlyEventSettings::Mode::TopN) {
            if (topSlots.empty()) continue;
            // With an event at step 10 and a gap of 2, lower values at steps 11 and 12 bring the
            // counter to 2, and step 13 may open a new event. The counter then stands still until
            // one opens.
            if (sinceEvent >= settings.gap) {
                if (!passes) continue;
                // The smallest kept event gives way: with 5, 3 and 8 kept, a 4 replaces the 3.
                // Unused slots hold 0, so they fill first and only values above 0 count.
                std::size_t j = 0;
                for (std::size_t s = 1; s < topSlots.size(); ++s)
                    if (topSlots[s].value < topSlots[j].value) j = s;
                if (value > topSlots[j].value) {
                    topSlots[j] = {value, step};
                    sinceEvent = 0;
                    lastSlot = j;
                }
            } else if (value > topSlots[lastSlot].value && passes) {
                // Still the same event: its slot moves to the higher line and the gap is counted
                // afresh from there, so one long peak takes one slot.
                topSlots[lastSlot] = {value, step};
                sinceEvent = 0;
            } else {
                ++sinceEvent;
            }
        } else if (settings.mode == HourlyEventSettings::Mode::Annual) {
            // A new year first closes the year before; the new year's lines then compete
            // among themselves.
            if (!haveYear) {
                previousYear = year;
                haveYear = true;
            } else if (year != previousYear) {
                // saved is empty when no line of that year passed the month mask with a value
                // above 0; such a year writes nothing.
                if (!saved.empty()) out += std::to_string(run) + "," + saved + "\n";
                saved.clear();
                annualMax = 0.0f;
                previousYear = year;
            }
            if (passes && value > annualMax) {
                annualMax = value;
                saved = text;
            }
        }
    }

    if (settings.mode == HourlyEventSettings::Mode::TopN) {
        std::size_t s = 0;
        for (std::size_t i = first; i < hourlyLines.size(); ++i) {
            ++s;
            // s repeats the step count of the first pass, so both passes must start at the same
            // line and count each line after it.
            const bool event = std::any_of(topSlots.begin(), topSlots.end(), [s](const Slot& slot) { return slot.step == s; });
            if (event) out += std::to_string(run) + "," + hourlyLines[i] + "\n\n";
        }
    } else if (settings.mode == HourlyEventSettings::Mode::Annual && !saved.empty()) {
        // No later line closes the last year, so it is written here.
        out += std::to_string(run) + "," + saved + "\n";
    }
    return out;
}

// Fields are counted as in splitHourly, so entry k names the column whose values
// GatherHourlyEvents reads from field k + 2.
std::array<std::optional<std::string>, 3> HourlyColumnNames(std::string_view firstLine) {
    std::array<std::optional<std::string>, 3> out;
    std::vector<std::string> fields(1);
    for (char c : firstLine) {
        if (c == '\r' || c == '\n') break;
        if (c == ',' || c == '\t')
            fields.emplace_back();
        else
            fields.back() += c;
    }
    // A field counts once a separator or the line's end closes it; the line's end closes
    // the last one.
    for (std::size_t k = 2; k <= 4; ++k)
        if (k < fields.size()) out[k - 2] = fields[k];
    return out;
}

std::array<bool, 13> MonthCells(int mask) {
    std::array<bool, 13> cells{};
    // 4095 has all twelve month bits set and shows as the single "All" cell with the month cells
    // off. Mask 5 instead turns on cells 1 and 3.
    if (mask == 4095) {
        cells[0] = true;
        return cells;
    }
    for (int m = 1; m <= 12; ++m) cells[static_cast<std::size_t>(m)] = (mask >> (m - 1) & 1) != 0;
    return cells;
}

int MonthMaskAfterClick(const std::array<bool, 13>& cells, int column, std::array<bool, 13>& after) {
    after = cells;
    if (column == 0) {
        after.fill(false);
        after[0] = true;
    } else if (column >= 1 && column <= 12) {
        // Leaving "All" starts from no months: a click on cell 7 gives that month alone, mask 64.
        // A second click there gives mask 0, which no line passes.
        after[0] = false;
        after[static_cast<std::size_t>(column)] = !after[static_cast<std::size_t>(column)];
    }
    int mask = after[0] ? 4095 : 0;
    for (int m = 1; m <= 12; ++m)
        if (after[static_cast<std::size_t>(m)]) mask |= 1 << (m - 1);
    return mask;
}

}  // namespace hm::fe
