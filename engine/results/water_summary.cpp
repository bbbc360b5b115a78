#include "engine/results/water_summary.h"

#include <cmath>
#include <span>
#include <string_view>

#include "engine/kinds/run_context.h"
#include "platform/core/messages.h"
#include "platform/core/numbers.h"

namespace hm::engine {
namespace {

// One column text of one row. A plain text (Format nullptr) is written as it stands. A
// value cell writes Value, or Value / Divisor when Divide is set; a divided cell whose Test
// is not above Threshold (not-a-number included) writes Fallback, or 0 in its Format when
// there is no Fallback. A divisor not above 0 gives 0.
struct Cell {
    const char* Format = nullptr;
    const char* Text = "";
    double Value = 0.0;
    bool Divide = false;
    double Test = 0.0;
    double Threshold = 0.0;
    double Divisor = 1.0;
    const char* Fallback = nullptr;
};

struct Column {
    Cell List;
    Cell File;
};

// The list and file threshold of the catchment columns, and how a kind writes its runoff
// coefficient (column 19).
struct CatchmentRule {
    double FileThreshold = 0.0001;
    const char* ListCoefficient = ",%0.1f";
    double FileCoefficientScale = 1.0;
};
constexpr CatchmentRule kStoreLike{0.0001, ",%0.1f", 1.0};
constexpr CatchmentRule kIndustryRule{0.0001, ",%0.1f", 100.0};
constexpr CatchmentRule kNetworkRule{0.0, ",%0.2f", 1.0};
constexpr CatchmentRule kTownRule{0.0, ",%0.1f", 1.0};

// The twenty columns of a node's rows, zero until a kind fills them.
class Row {
public:
    explicit Row(float years) : years_(static_cast<double>(years)) {
        for (std::size_t c = 0; c < cols_.size(); ++c) zero(c + 1);
    }

    // Column c (1 to 20) as the zero text.
    void zero(std::size_t c) {
        cols_[c - 1] = {Cell{nullptr, ",0"}, Cell{nullptr, c == 20 ? "0\n" : "0,"}};
    }
    // Column c as a run total per year in both rows.
    void perYear(std::size_t c, double total) {
        cols_[c - 1] = {perYearCell(",%0.1f", total), perYearCell("%0.1f,", total)};
    }
    // Only the list row's or the file row's text of column c.
    void listPerYear(std::size_t c, double total) { cols_[c - 1].List = perYearCell(",%0.1f", total); }
    void filePerYear(std::size_t c, double total) { cols_[c - 1].File = perYearCell("%0.1f,", total); }
    void fileText(std::size_t c, const char* text) { cols_[c - 1].File = Cell{nullptr, text}; }
    void listText(std::size_t c, const char* text) { cols_[c - 1].List = Cell{nullptr, text}; }
    // Column c as a ratio of two run totals, computed when the divisor is above 0.0001.
    void ratio(std::size_t c, double numerator, double divisor) {
        cols_[c - 1] = {Cell{",%0.2f", "", numerator, true, divisor, 0.0001, divisor, ",0"},
                        Cell{"%0.2f, ", "", numerator, true, divisor, 0.0001, divisor, "0.00, "}};
    }
    // Columns 17 to 20 from the area draining to the node, the rain on it and the node's
    // drainage outflow (run totals).
    void catchment(double area, double rain, double outflow, const CatchmentRule& rule) {
        const double areaYears = area * years_;
        const double listLimit = 0.0001;
        cols_[16] = {Cell{",%0.1f", "", rain, true, area, listLimit, areaYears, ",0"},
                     Cell{"%0.1f,", "", rain, true, area, rule.FileThreshold, areaYears, "0,"}};
        cols_[17] = {Cell{",%0.1f", "", outflow * 1000.0, true, area, listLimit, areaYears, ",0"},
                     Cell{"%0.1f,", "", outflow * 1000.0, true, area, rule.FileThreshold, areaYears, "0,"}};
        cols_[18] = {Cell{rule.ListCoefficient, "", outflow * 1000.0, true, rain, listLimit, rain, ",0"},
                     Cell{"%0.2f,", "", outflow * 1000.0 * rule.FileCoefficientScale, true, rain, rule.FileThreshold,
                          rain, "0,"}};
        cols_[19] = {Cell{",%0.1f", "", area / 10000.0}, Cell{"%0.2f\n", "", area / 10000.0}};
    }

    const std::array<Column, 20>& columns() const { return cols_; }

private:
    Cell perYearCell(const char* format, double total) const {
        return Cell{format, "", total, true, years_, 0.0, years_, nullptr};
    }

    double years_;
    std::array<Column, 20> cols_{};
};

// A kind's row: its kind text and head format, or nothing when the node has no row.
struct RowHead {
    const char* ListKind = "";
    const char* FileHead = "";
};

double run(const PeriodTotal& t) { return static_cast<double>(t.Run); }

template <typename Record>
const Record* recordAt(const std::vector<Record>& table, std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= table.size()) return nullptr;
    return &table[static_cast<std::size_t>(index)];
}

// Stores, aquifers, wetlands and treatment plants share the cost columns.
void costColumns(Row& r, const PeriodTotal& trueCost, const PeriodTotal& recovered, const PeriodTotal& suppliedOut) {
    r.ratio(13, run(trueCost), run(suppliedOut));
    r.ratio(14, run(recovered), run(suppliedOut));
    r.ratio(15, run(recovered), run(trueCost));
}

std::optional<RowHead> storeRow(const RunContext& ctx, std::int32_t index, Row& r) {
    const StorageNode* s = recordAt(ctx.Nodes.Stores, index);
    if (!s) return std::nullopt;
    RowHead head;
    switch (s->StorageType) {
        case 0: head = {"  Reservoir", "-Reservoir,"}; break;
        case 1: head = {"  Tank", "-Tank,"}; break;
        case 2: head = {"  Offstream", "-OffstrmStore,"}; break;
        case 6: head = {"  External", "-External,"}; break;
        case 14: head = {"  StreamStore", "-Streamstore,"}; break;
        default: return std::nullopt;
    }
    const bool external = s->StorageType == 6;
    r.perYear(1, run(s->inflow));
    r.perYear(2, run(s->rainGain));
    r.perYear(3, run(s->inflowKept));
    r.perYear(4, run(s->supplyIn));
    r.perYear(5, run(s->supplyOut));
    if (!external) {
        r.perYear(6, run(s->scheduledRelease));
        r.perYear(7, run(s->losses));
        r.perYear(8, static_cast<double>(s->volume) - static_cast<double>(s->warmUpVolume));
    } else {
        r.filePerYear(8, 0.0);
    }
    r.perYear(9, run(s->outflow));
    r.perYear(11, run(s->seepage));
    r.listPerYear(12, run(s->losses));
    r.filePerYear(12, run(s->losses) - run(s->seepage));
    costColumns(r, s->costOfWater, s->recoveredCost, s->supplyOut);
    r.perYear(16, run(s->rainDepth));
    r.catchment(static_cast<double>(s->contributingArea), run(s->contributingRain), run(s->outflow), kStoreLike);
    return head;
}

std::optional<RowHead> aquiferRow(const RunContext& ctx, std::int32_t index, Row& r) {
    const AquiferNode* a = recordAt(ctx.Nodes.Aquifers, index);
    if (!a) return std::nullopt;
    r.perYear(1, run(a->inflowTotal));
    r.perYear(4, run(a->supplyReceived));
    r.perYear(5, run(a->supplyGiven));
    r.perYear(7, run(a->loss));
    r.perYear(8, static_cast<double>(a->volume) - static_cast<double>(a->initialVolume));
    r.perYear(9, run(a->release));
    r.perYear(10, run(a->recharge));
    costColumns(r, a->cost, a->revenue, a->supplyGiven);
    return RowHead{"  Aquifer", "-Aquifer,"};
}

std::optional<RowHead> wetlandRow(const RunContext& ctx, std::int32_t index, Row& r) {
    const WetlandNode* w = recordAt(ctx.Nodes.Wetlands, index);
    if (!w) return std::nullopt;
    r.perYear(1, run(w->inflow));
    r.perYear(2, run(w->rainGain));
    r.perYear(4, run(w->supplyIn));
    r.perYear(5, run(w->supplyOut));
    r.perYear(7, run(w->evaporationLoss));
    r.perYear(8, static_cast<double>(w->volume) - static_cast<double>(w->warmUpVolume));
    r.perYear(9, run(w->outflow));
    r.perYear(10, 0.0);  // a wetland diverts nothing
    r.perYear(11, run(w->seepage));
    r.listPerYear(12, run(w->evaporationLoss));
    r.filePerYear(12, run(w->evaporationLoss) - run(w->seepage));
    costColumns(r, w->costOfWater, w->supplyIncome, w->supplyOut);
    r.perYear(16, run(w->rainDepth));
    return RowHead{"  Wetland", "-Wetland,"};
}

std::optional<RowHead> treatmentRow(const RunContext& ctx, std::int32_t index, Row& r) {
    const TreatmentNode* t = recordAt(ctx.Nodes.Treatments, index);
    if (!t) return std::nullopt;
    r.perYear(1, run(t->received));
    r.perYear(4, run(t->intakeDay));
    r.perYear(5, run(t->supplyOut));
    r.perYear(8, static_cast<double>(t->storedVolume) - static_cast<double>(t->storedAtStart));
    r.perYear(9, run(t->drainOut));
    costColumns(r, t->waterCost, t->revenue, t->supplyOut);
    return RowHead{"  Treatment", "-Treatment,"};
}

std::optional<RowHead> catchmentRow(const RunContext& ctx, std::int32_t index, Row& r) {
    const CatchmentNode* c = recordAt(ctx.Nodes.Catchments, index);
    if (!c) return std::nullopt;
    RowHead head;
    switch (c->OutputSubtype) {
        case 7: head = {"  RuralCatch", "-RuralCatch,"}; break;
        case 8: head = {"  UrbanCatch", "-UrbanCatch,"}; break;
        case 9: head = {"  FileInput", "-FileInput,"}; break;
        default: return std::nullopt;
    }
    r.perYear(1, run(c->inflowReceived));
    r.perYear(2, run(c->totalOutflow));
    r.perYear(8, static_cast<double>(c->groundStoreReport) + static_cast<double>(c->soilStoreReport) -
                     static_cast<double>(c->warmUpVolume));
    r.perYear(9, run(c->quickFlowOut));
    r.perYear(10, run(c->modelTotal1));
    r.perYear(16, run(c->rain));
    r.catchment(static_cast<double>(c->firstStepContributingArea), run(c->rainVolume), run(c->quickFlowOut),
                kNetworkRule);
    return head;
}

std::optional<RowHead> industryRow(const RunContext& ctx, std::int32_t index, Row& r) {
    const IndustryNode* n = recordAt(ctx.Nodes.Industries, index);
    if (!n) return std::nullopt;
    const bool demandSeries = n->subtype == kDemandSeriesSubtype;
    if (!demandSeries && n->subtype != kIndustrySubtype) return std::nullopt;
    r.perYear(1, run(n->received));
    r.perYear(4, run(n->supplyDay));
    // The water the node consumed is its use; it loses none besides.
    r.perYear(6, run(n->consumed));
    r.perYear(9, run(n->drainOut));
    r.ratio(13, run(n->waterCost), run(n->supplyDay));
    r.perYear(16, run(n->rain));
    if (demandSeries) r.fileText(16, "0,");
    r.catchment(static_cast<double>(n->dayCarriedArea), run(n->carriedRainTotal), run(n->drainOut), kIndustryRule);
    return demandSeries ? RowHead{"  TextDem", "-TextDem,"} : RowHead{"  Industry", "-Industry,"};
}

std::optional<RowHead> diversionRow(const RunContext& ctx, std::int32_t index, Row& r) {
    const DiversionNode* d = recordAt(ctx.Nodes.Diversions, index);
    if (!d) return std::nullopt;
    r.perYear(1, run(d->inflow));
    r.perYear(3, run(d->diverted));
    r.fileText(7, "---,");
    r.perYear(8, static_cast<double>(d->sumpContent) - static_cast<double>(d->warmUpVolume));
    r.perYear(9, run(d->passedOn));
    r.perYear(10, run(d->diverted));
    r.catchment(static_cast<double>(d->contributingAreaOfDay), run(d->contributingRainTotal), run(d->passedOn),
                kNetworkRule);
    return RowHead{"  DiversionWeir", "-DiversionWeir,"};
}

std::optional<RowHead> junctionRow(const RunContext& ctx, std::int32_t index, Row& r) {
    const JunctionNode* j = recordAt(ctx.Nodes.Junctions, index);
    if (!j) return std::nullopt;
    r.perYear(1, run(j->inflow));
    r.filePerYear(7, run(j->loss));
    r.perYear(8, static_cast<double>(JunctionWarmUpVolume(*j)) - static_cast<double>(j->initialGroundStore));
    r.perYear(9, run(j->outflow));
    r.catchment(static_cast<double>(j->lastContributingArea), run(j->contributingRainTotal), run(j->outflow),
                kNetworkRule);
    return RowHead{"  FlowModification", "-FlowModification,"};
}

std::optional<RowHead> townRow(const RunContext& ctx, std::int32_t index, Row& r) {
    const TownNode* u = recordAt(ctx.Nodes.Towns, index);
    if (!u) return std::nullopt;
    r.perYear(1, run(u->inflowReceived));
    r.perYear(2, run(u->runoff));
    r.perYear(4, run(u->supplyTo));
    r.perYear(6, run(u->internalSupply));
    r.perYear(7, run(u->losses));
    r.perYear(8, static_cast<double>(TownTankVolume(*u)) - static_cast<double>(u->warmUpVolume));
    r.perYear(9, run(u->drainOut));
    r.perYear(10, run(u->greyDrain) + run(u->blackDrain) + run(u->roofDrain));
    r.perYear(16, run(u->rain));
    r.catchment(static_cast<double>(u->rfroTotalArea), run(u->rfroRain), run(u->drainOut), kTownRule);
    return RowHead{"  City", "-City,"};
}

// A power node holds no water: every column is the zero text, the file row's column 13
// that of a ratio.
std::optional<RowHead> powerRow(const RunContext&, std::int32_t, Row& r) {
    r.fileText(13, "0.00, ");
    return RowHead{"  Power", "-Power,"};
}

struct SummaryKind {
    NodeKind Kind;
    std::optional<RowHead> (*Fill)(const RunContext& ctx, std::int32_t index, Row& row);
};

constexpr std::array<SummaryKind, 10> kSummaryKinds{{
    {NodeKind::Store, storeRow},
    {NodeKind::Aquifer, aquiferRow},
    {NodeKind::Wetland, wetlandRow},
    {NodeKind::Catchment, catchmentRow},
    {NodeKind::Industry, industryRow},
    {NodeKind::Treatment, treatmentRow},
    {NodeKind::Diversion, diversionRow},
    {NodeKind::Junction, junctionRow},
    {NodeKind::Town, townRow},
    {NodeKind::Power, powerRow},
}};

std::string render(const Cell& c, std::int32_t node, bool& reported) {
    if (!c.Format) return c.Text;
    double v = c.Value;
    if (c.Divide) {
        if (!(c.Test > c.Threshold)) {
            if (c.Fallback) return c.Fallback;
            v = 0.0;
        } else {
            v = c.Divisor > 0.0 ? c.Value / c.Divisor : 0.0;
        }
    }
    if (!std::isfinite(v)) {
        if (!reported) {
            reported = true;
            showMessage(formatPrintf("Node %i: a water summary value is not a finite number and is written as 0",
                                     node));
        }
        v = 0.0;
    }
    return formatPrintf(c.Format, v);
}

}  // namespace

std::string NodeSummaryLabel(const std::string& featuresLine) {
    const std::size_t p = featuresLine.find(".t");
    return p == std::string::npos ? std::string() : featuresLine.substr(0, p + 1);
}

std::optional<WaterSummaryRows> WaterSummaryRowsOf(RunContext& ctx, std::int32_t node, const std::string& label,
                                                   float years) {
    if (node < 1 || node > ctx.FeatureCount || node >= kMaxNodeNumbers) return std::nullopt;
    const auto n = static_cast<std::size_t>(node);
    const NodeKind kind = ctx.Features.Kind[n];
    for (const SummaryKind& k : kSummaryKinds) {
        if (k.Kind != kind) continue;
        Row row(years);
        const std::optional<RowHead> head = k.Fill(ctx, ctx.Features.KindIndex[n], row);
        if (!head) return std::nullopt;
        WaterSummaryRows out{label + head->ListKind, label + head->FileHead};
        bool reported = false;
        for (const Column& c : row.columns()) {
            out.List += render(c.List, node, reported);
            out.File += render(c.File, node, reported);
        }
        // A summary value written as 0 because it was no finite number ends the run with
        // the same error status as such a result value (item -1 stands for the summary).
        if (reported) ctx.NoteNonFinite(node, -1);
        return out;
    }
    return std::nullopt;
}

}  // namespace hm::engine
