// The power node's file: its lines, the sources it turns on, the supply and storage orders,
// the pumped hydro's generating and pumping tables and the climate station.

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/models/costing.h"
#include "engine/input/line_messages.h"
#include "engine/models/node_lines.h"
#include "engine/models/power.h"
#include "engine/models/readers.h"
#include "platform/core/grid_inclusion.h"
#include "platform/core/line_names.h"
#include "platform/core/messages.h"
#include "platform/core/field_judge.h"
#include "platform/core/node_layout.h"
#include "platform/core/node_layouts/power.h"
#include "platform/core/numbers.h"
#include "platform/core/paths.h"
#include "platform/core/text_fields.h"
#include "platform/core/text_lines.h"

namespace hm::engine {

namespace nf = hm::nodefile;
namespace {

// Indexed by source code: ReadPowerNode copies entry i into the kindName of node.sources[i], and
// checkUsable puts that name in its message. The order must therefore stay that of the source
// codes, with "battery" at 6 and "network" at 11, say. A name moved here would label another
// source's messages.
constexpr std::array<const char*, kEnergySourceCount> kKindNames{
    "pvsolar1", "pvsolar2", "pvsolar3", "pvsolar4", "windgen", "hydro",    "battery", "hydrogen",   "dieselgen",
    "natgasgen", "potenergy", "network", "heatsolar", "tidal",  "geothermal", "biofuel", "coalgen", "nuclear"};

// A source line with its cost line and its bit of the source mask.
struct SourceLines {
    // Index into node.sources, passed on to both sourceLine and costLine.
    std::int32_t code;
    std::size_t sourceLine;
    std::size_t costLine;
    // A single bit, tested elsewhere as bit (supply code - 1). The battery's 8 is bit 3, so supply
    // code 4 in the supply order finds it.
    std::int32_t mask;
};

// ReadPowerNode steps through the panel lines by adding the set number to the first one, so the
// layout and the model must agree on how many there are.
static_assert(nf::power::panelSets.count == kPanelSets);
// With the supply order as the last line, the one size check at the start of ReadPowerNode covers
// every line index the layout gives.
static_assert(nf::power::supplyOrder.last() + 1 == nf::power::kLineCount);

// Battery, hydrogen, diesel, gas and potential energy, in reading order.
constexpr std::array<SourceLines, 5> kStoredAndFuelSources{{
    {kBatterySource, nf::power::battery, nf::power::batteryCosts, 8},
    {kHydrogenSource, nf::power::hydrogen, nf::power::hydrogenCosts, 16},
    {kDieselSource, nf::power::diesel, nf::power::dieselCosts, 32},
    {kGasSource, nf::power::gas, nf::power::gasCosts, 64},
    {kPotentialSource, nf::power::potential, nf::power::potentialCosts, 128},
}};

float degreesToRadians(float v) { return v * 3.14159265f / 180.0f; }

// Costs a cost line as it is read, so that its messages come in the order of the file: the
// sale price line (index 30) into the node's sale prices, any other into the costs of
// source `index`, the network line (11) also into the grid's tariff.
// An energy source line: a value that is no number is held at 0 with one message naming the
// file, the line and the item's tag.
bool sourceLine(PowerNode& node, const TextLines& lines, std::size_t lineIndex, std::int32_t code,
                const std::string& fileName) {
    // Lives until the parse returns, so that messages raised meanwhile are led by this file and
    // line.
    const LineMessages messages(fileName, lineIndex);
    return ParseEnergySourceLine(node, lines.at(lineIndex), code, hm::FileLine(fileName, lineIndex));
}

// Reads one cost line into the node and also keeps its raw text with its index in node.costLines.
// Values go through small structs that are filled from the node first and copied back after, so
// whatever the line reader leaves alone keeps its present value.
void costLine(PowerNode& node, std::int32_t index, const TextLines& lines, std::size_t lineIndex,
              const std::string& fileName) {
    const LineMessages messages(fileName, lineIndex);
    const std::string& line = lines.at(lineIndex);
    node.costLines.emplace_back(index, line);
    // Handled before node.sources is indexed, because the sale price index is a marker and no
    // source code.
    if (index == kSalePriceLineIndex) {
        SaleTariff sale{node.energySalePrice, node.saleTransmissionCost, node.saleSolarRebate};
        ReadSaleTariffLine(line, sale);
        node.energySalePrice = sale.Price;
        node.saleTransmissionCost = sale.TransmissionCost;
        node.saleSolarRebate = sale.SolarRebate;
        return;
    }
    EnergySource& s = node.sources[static_cast<std::size_t>(index)];
    EnergySourceCosts costs{s.dailyAssetCost, s.embodiedCharge, s.unitEnergyCost};
    GridTariff grid{s.co2Factor, s.gridPrice, s.gridTransmissionCost, s.gridExportPrice};
    // Only the network line gets a tariff to fill. For any other source the pointer is null and
    // the grid fields are not written back.
    CostEnergySourceLine(line, costs, index == kGridSource ? &grid : nullptr);
    s.dailyAssetCost = costs.DailyAssetCost;
    s.embodiedCharge = costs.EmbodiedCharge;
    s.unitEnergyCost = costs.UnitEnergyCost;
    if (index != kGridSource) return;
    s.co2Factor = grid.Co2Factor;
    s.gridPrice = grid.Price;
    s.gridTransmissionCost = grid.TransmissionCost;
    s.gridExportPrice = grid.ExportPrice;
}

// A source whose efficiencies or fuel energy would divide the sub-step's energy by zero is
// kept out of the balance, with one message naming the item (led by the file and line the
// reader names).
void checkUsable(PowerNode& node, std::int32_t code) {
    EnergySource& s = node.sources[static_cast<std::size_t>(code)];
    // A source that is off needs no efficiencies, so it gets neither a message nor a change.
    if (!s.on) return;
    struct Needed {
        float value;
        const char* what;
        const char* tag;
    };
    // Entries a case does not fill keep a null `what`, which the loop below skips. That lets the
    // battery and the fuel sources list two items and hydrogen three.
    std::array<Needed, 3> needed{};
    switch (code) {
        case kBatterySource:
            needed = {{{s.inEfficiency, "charging efficiency", "ei"}, {s.outEfficiency, "discharging efficiency", "eo"}}};
            break;
        case kHydrogenSource:
            needed = {{{s.inEfficiency, "electrolyser efficiency", "ei"},
                       {s.outEfficiency, "fuel cell efficiency", "eo"},
                       {s.fuelEnergy, "fuel energy", "fe"}}};
            break;
        case kDieselSource:
        case kGasSource:
            needed = {{{s.outEfficiency, "generator efficiency", "eo"}, {s.fuelEnergy, "fuel energy", "fe"}}};
            break;
        // Potential energy arrives here too and is left as it is: it has no item in this check.
        default: return;
    }
    for (const Needed& n : needed) {
        // Written as "not above zero", so a value that is not a number also fails a test it could
        // otherwise slip through.
        if (!n.what || n.value > 0.0f) continue;
        s.usable = false;
        LineMessage("unusable source", "the " + s.kindName + " source of node " + std::to_string(node.nodeNumber) +
                                           " has no " + n.what + " (item " + n.tag +
                                           ") - it neither stores nor supplies energy");
        // The first missing item settles it. A battery without "ei" and "eo" gets one message,
        // about "ei".
        return;
    }
}

// Only the sources of the supply order meet a deficit: an included source left off it
// supplies nothing, and each is named once. The battery off the order still meets a deficit
// below its priority, so it is named only where it has none; the grid off the order still
// sells the battery its charging, and is named as doing so.
void nameSourcesOffTheOrder(const PowerNode& node) {
    for (std::int32_t code = kSupplyHydro; code <= kSupplyGrid; ++code) {
        // Supply code c is bit c - 1 of the source mask, the same rule ReadSupplyOrder uses.
        if (!((node.sourceMask >> (code - 1)) & 1)) continue;
        if (std::find(node.sourceOrder.begin(), node.sourceOrder.end(), code) != node.sourceOrder.end()) continue;
        if (code == kSupplyBattery && BatteryHasPriority(node.sources[kBatterySource])) continue;
        const std::string name = nf::power::SupplyCodeName(code);
        const bool charges = code == kSupplyGrid && BatteryChargesFromGrid(node);
        LineMessage("on no supply order: " + name, "the " + name + " is included but on no supply order - it supplies " +
                                                       (charges ? "only the battery's charging" : "nothing"));
    }
}

}  // namespace

// Empties only the three file names. The sources, period blocks and cost lines are reset by
// ReadPowerNode itself when it starts.
void InitPowerNode(PowerNode& node) {
    node.climateFile.clear();
    node.evapFile.clear();
    node.calibrationFile.clear();
}

// Rebuilds both orders from the line. It needs the finished sourceMask and the battery's `on`
// flag, since codes of sources left out of the mask are dropped; ReadPowerNode therefore calls it
// after all source lines and the grid line.
void ReadSupplyOrder(PowerNode& node, const std::string& line) {
    node.sourceOrder.clear();
    node.storageOrder.clear();
    // The battery leads the storage order whenever it is on, even if the supply order omits it.
    // The loop below never adds it again, so it cannot stand there twice.
    if (node.sources[kBatterySource].on) node.storageOrder.push_back(kSupplyBattery);
    for (const LineField& field : FieldsOfLine(line, TrailingSeparator::ClosesTheLine)) {
        const std::string_view item = field.trimmed();
        // An empty order (written ":") names no source.
        if (item.empty()) continue;
        std::int32_t c = 0;
        try {
            c = StrictWhole(item);
        } catch (const hm::ConversionError& e) {
            // Text that is not a whole number stops the reading with an error naming the supply
            // order line, whereas a code out of range or not included is passed over without a
            // message.
            throw ConversionErrorOnLine(nf::power::supplyOrder, e);
        }
        if (c < 3 || c > 15) continue;
        // Code 4 tests bit 3, value 8, which the battery's line sets. ReadPowerNode sets no bit
        // above 256, so after it codes 10 to 15 drop out here.
        if (!((node.sourceMask >> (c - 1)) & 1)) continue;
        if (std::find(node.sourceOrder.begin(), node.sourceOrder.end(), c) != node.sourceOrder.end()) {
            LineMessage("supply code twice", "supply code " + std::to_string(c) + " stands twice in the supply order of node " +
                                                 std::to_string(node.nodeNumber) + " - it is used once");
            continue;
        }
        node.sourceOrder.push_back(c);
        if (c == kSupplyHydro || c == kSupplyHydrogen || c == kSupplyPotential) node.storageOrder.push_back(c);
    }
}

// Fills two tables: generating flow against power, and pumping power against flow. Entry 0 of each
// stays at zero from the fill. The hydro line must have been parsed and its curve files read
// first, because head, pipe coefficient and curve values are all used here.
void BuildHydroTables(PowerNode& node) {
    EnergySource& s = node.sources[kHydroSource];
    node.hydroGenPower.fill(0.0f);
    node.hydroGenFlow.fill(0.0f);
    node.hydroPumpPower.fill(0.0f);
    node.hydroPumpFlow.fill(0.0f);
    // Hazen-Williams friction. The flow is hourly, hence the division by 3600 to get flow per
    // second, which the coefficient worked out in deriveHydro expects.
    const auto pipeLoss = [&s](float flow) {
        return static_cast<float>(s.pipeLossCoefficient * std::pow(static_cast<double>(flow) / 3600.0, 1.852));
    };
    bool headFails = false;
    // Thirty steps span the rated size: with a rated size of 300 the entries are 10 apart and
    // entry 30 is 300.
    const float step = s.ratedSize / 30.0f;
    float flowAtMax = 0.0f;
    for (std::size_t k = 1; k < kHydroTablePoints; ++k) {
        const float p = step * static_cast<float>(k);
        node.hydroGenPower[k] = p;
        const float v = s.useCurveFile ? SourceCurveValue(s, false, p) : s.outEfficiency;
        const float hn = s.head - v;
        // Guards the divisions by hn below. The entry keeps its power but a flow of zero, and the
        // whole source is ruled out after the loops.
        if (!(hn > 0.0f)) {
            headFails = true;
            continue;
        }
        if (!s.pipeLossOn) {
            node.hydroGenFlow[k] = p * 367.35f / hn;
            continue;
        }
        // Friction depends on the flow and the flow on the head left after friction, so the flow
        // is found by trial. It starts from the flow without friction and is raised for at most
        // five passes.
        float f = p * 367.35f / hn;
        float he = hn;
        for (int i = 0; i < 5; ++i) {
            const float hf = pipeLoss(f);
            he = hn - hf;
            // With no head left the shortfall r is all of p, so the flow keeps growing and the
            // head stays at zero; the check after the loop catches that.
            if (he < 0.0f) he = 0.0f;
            // The factor 0.002722 is about 1 / 367.35, so f * he turns back into power. With p =
            // 100, hn = 100 and a loss of 10, f is 367.35, the power reached about 90 and r about
            // 10.
            const float r = p - 0.002722f * f * he;
            // Ends once the shortfall is under a thousandth of p. A negative r, from a flow raised
            // too far, ends it as well.
            if (0.001f * p > r) break;
            // Raises the flow by 1.1 times the relative shortfall: in the case above by about
            // 40.4, to 407.8. The test on p avoids dividing by zero when the rated size is 0.
            const float increment = p > 0.0f ? 1.1f * r * f / p : 0.0f;
            f = f + increment;
        }
        // The pipeline takes the whole head at this power: the turbine cannot give it.
        if (!(he > 0.0f)) {
            headFails = true;
            continue;
        }
        node.hydroGenFlow[k] = p * 367.35f / he;
        // Ends up as the flow of the highest power the head could serve. It stays 0 when pipe loss
        // is off, where it is not used.
        flowAtMax = f;
    }
    // Here flow is the axis and power the result, the reverse of the generating table; thirty
    // steps span the pumping rate.
    const float step2 = s.inRate / 30.0f;
    for (std::size_t k = 1; k < kHydroTablePoints; ++k) {
        const float q = step2 * static_cast<float>(k);
        node.hydroPumpFlow[k] = q;
        const float v = s.useCurveFile ? SourceCurveValue(s, true, q) : s.outEfficiency;
        float ht = s.head - v;
        // The friction added is that of the generating flow found last above, the same for each
        // pumping entry, rather than that of q.
        if (s.pipeLossOn) ht += pipeLoss(flowAtMax);
        // Pumping power is held at zero or above.
        node.hydroPumpPower[k] = std::max(q * 0.002722f * ht, 0.0f);
    }
    // Reported once, however many entries failed; a single failing entry is enough to make the
    // source unusable.
    if (headFails) {
        s.usable = false;
        LineMessage("hydro head", "the pumped hydro's head (item hd) of node " + std::to_string(node.nodeNumber) +
                                      " does not cover its losses - it neither stores nor supplies energy");
    }
}

float SumEmbodiedCharges(const PowerNode& node) {
    float total = 0.0f;
    // The four panel sets share one cost line, kept under kPvSource0, and ReadPowerNode reads it
    // even with no panel on. The mask bit therefore decides, not the `on` flag of the first set,
    // which may be off while another is on.
    if (node.sourceMask & 1) total += node.sources[kPvSource0].embodiedCharge;
    for (std::int32_t code : {kWindSource, kHydroSource, kBatterySource, kHydrogenSource, kDieselSource, kGasSource,
                              kPotentialSource})
        if (node.sources[static_cast<std::size_t>(code)].on) total += node.sources[static_cast<std::size_t>(code)].embodiedCharge;
    return total;
}

// Resets the node, then reads the lines: head, sale price, factors, sources with their costs, grid
// and supply order. Source lines build the mask that the supply order relies on, and the embodied
// total comes last because it needs the costs and flags. A file with too few lines throws after
// the reset and before any line is read.
void ReadPowerNode(PowerNode& node, const hm::TextLines& lines, const std::string& projectFolder,
                   const std::string& fileName, std::int32_t count, std::int32_t stepsPerDay,
                   StationTables& stations) {
    node.upperStoreNode = 0;
    node.lowerStoreNode = 0;
    for (auto& block : node.periodBlocks) block.fill(0.0f);
    // Each source starts afresh because ParseEnergySourceLine leaves a field alone when its item
    // is missing or near zero. Without this, a second reading would keep values from the one
    // before.
    for (std::size_t i = 0; i < kEnergySourceCount; ++i) {
        node.sources[i] = EnergySource{};
        node.sources[i].kindName = kKindNames[i];
    }
    node.costLines.clear();

    if (lines.size() < nf::power::kLineCount) (void)lines.at(nf::power::kLineCount - 1);  // throws, naming the line

    node.formatYear = StrictLineInteger(lines, nf::head::formatYear);
    node.positionX = StrictLineNumber(lines, nf::head::positionX);
    node.positionY = StrictLineNumber(lines, nf::head::positionY);
    node.elevation = StrictLineNumber(lines, nf::head::elevation);
    // A different kind word gives 0 and the reading goes on.
    node.secondKind = IsKeyword(lines.at(nf::head::kindWord), "power") ? 11 : 0;
    node.iconCode = StrictLineInteger(lines, nf::head::iconCode);
    node.powerIndex = count;
    node.climateFile = lines.at(nf::head::rainFile);
    node.evapFile = lines.at(nf::head::evapFile);
    node.calibrationFile = lines.at(nf::head::calibrationFile);
    node.stationFileFlag = true;

    costLine(node, kSalePriceLineIndex, lines, nf::power::salePrice, fileName);

    // Reused for three lines, of which only the first two or three values are taken.
    std::array<float, 12> v{};
    v = MonthlyValues(lines.at(nf::power::climateFactors));
    node.climateFactor = v[0];
    node.evapFactor = v[1];
    node.observedFactor = v[2];
    v = MonthlyValues(lines.at(nf::power::dataFileFlags));
    node.calibrationFlag = nf::WholeReadingOf(nf::power::dataFileFlagsDomain[0], v[0]);
    node.observedKind = nf::WholeReadingOf(nf::power::dataFileFlagsDomain[1], v[1]);
    node.embodiedTotal = 0.0f;
    v = MonthlyValues(lines.at(nf::power::location));
    node.latitude = degreesToRadians(v[0]);
    node.longitude = degreesToRadians(v[1]);
    // Cleared before the source lines, which only add bits.
    node.sourceMask = 0;

    bool anyPanel = false;
    // The call stands before the `||` so that each of the four lines is parsed. The other way
    // round, the first panel that is on would keep the later ones from being read.
    for (std::int32_t set = 0; set < 4; ++set)
        anyPanel = sourceLine(node, lines, nf::power::panelSets + static_cast<std::size_t>(set), set, fileName) ||
                   anyPanel;
    // One bit stands for all four panel sets.
    if (anyPanel) node.sourceMask |= 1;
    costLine(node, kPvSource0, lines, nf::power::panelCosts, fileName);

    // A wind source that is off skips its curve files and its cost line, and its mask bit stays
    // clear.
    if (sourceLine(node, lines, nf::power::wind, kWindSource, fileName)) {
        EnergySource& wind = node.sources[kWindSource];
        if (wind.useCurveFile) ReadEnergyCurveFiles(node, projectFolder, wind.curveFileName, kWindSource);
        node.sourceMask |= 2;
        costLine(node, kWindSource, lines, nf::power::windCosts, fileName);
    }

    const bool hydroOn = sourceLine(node, lines, nf::power::hydro, kHydroSource, fileName);
    // Comes before BuildHydroTables, which looks its losses up in the curve. Unlike wind, hydro
    // reads its curve files even when it is off.
    if (node.sources[kHydroSource].useCurveFile)
        ReadEnergyCurveFiles(node, projectFolder, node.sources[kHydroSource].curveFileName, kHydroSource);
    if (hydroOn) {
        {
            // The inner block ends this message context before costLine opens one for the cost
            // line.
            const LineMessages messages(fileName, nf::power::hydro);
            BuildHydroTables(node);
        }
        node.sourceMask |= 4;
        costLine(node, kHydroSource, lines, nf::power::hydroCosts, fileName);
    }

    for (const SourceLines& s : kStoredAndFuelSources) {
        if (!sourceLine(node, lines, s.sourceLine, s.code, fileName))
            continue;
        node.sourceMask |= s.mask;
        costLine(node, s.code, lines, s.costLine, fileName);
        // costLine's context has ended by now, so the source's own line is named again for
        // checkUsable.
        const LineMessages messages(fileName, s.sourceLine);
        checkUsable(node, s.code);
    }

    costLine(node, kGridSource, lines, nf::power::gridCosts, fileName);
    // The grid supplies unless its line's "on" item leaves it out (the network unticked on
    // the power page); its tariff is read either way.
    if (GridLineKeepsTheGrid(lines.at(nf::power::gridCosts))) {
        // Bit 8, so supply code 9 in the supply order.
        node.sourceMask |= 256;
        node.sources[kGridSource].on = true;
    }

    {
        const LineMessages messages(fileName, nf::power::supplyOrder);
        ReadSupplyOrder(node, lines.at(nf::power::supplyOrder));
        nameSourcesOffTheOrder(node);
    }

    node.stepsPerDay = stepsPerDay;
    node.climateStation = 0;
    // With the word "none" the node keeps station 0 and registers no file.
    if (node.climateFile != "none") node.climateStation = RegisterClimateStationFile(stations, node.climateFile);
    node.gridCell = 0;
    node.embodiedTotal = SumEmbodiedCharges(node);
}

}  // namespace hm::engine
