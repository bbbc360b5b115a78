// The sub-step property table's rows of stores that a day's supply empties.

#include "sub_step_property.h"

#include <string_view>

#include "platform/core/node_layout.h"
#include "platform/core/node_layouts/aquifer.h"
#include "platform/core/node_layouts/industry.h"
#include "platform/core/node_layouts/rural.h"
#include "platform/core/node_layouts/store.h"
#include "platform/core/node_layouts/treatment.h"
#include "platform/core/node_layouts/urban.h"
#include "platform/core/node_layouts/wetland.h"

namespace hmtest::substep {

namespace nf = hm::nodefile;

// A store of 50,000 kL (the example's reservoir, or a tank of 2,000 kL), empty at the start,
// below 8 ha of the example's catchment, whose weekly storms of 60 mm bring about a day's draw, and
// above the example's north junction; the example's industry draws 2,000 kL a day from it. The
// draw empties the store within the day after a storm, while the day's evaporation and
// seepage, worked out from the day's first volume, still have parts to take: each part leaves
// the volume, and is booked, only as far as the store holds it. The junction below shows the
// catchment's area and depths that the store hands on, at every count.
PropertyRow emptiedBySupplyRow(const std::string& name, PropertyNode store) {
    PropertyNode catchment = exampleCatchment("2");
    catchment.lines[nf::rural::areaHa] = "8";
    store.lines[nf::head::drainTo] = "3";
    PropertyRow r = kindRow(name,
                            {catchment, std::move(store),
                             {"jn_north.txt", exampleNode("jn_north.txt"), {{nf::head::drainTo, kNoNode}}},
                             {"in_works.txt",
                              exampleNode("in_works.txt"),
                              {{nf::head::drainTo, kNoNode},
                               {nf::head::powerNode, kNoNode},
                               {nf::industry::annualDemand, "730000"}}}},
                            {"2,4,1,1"});
    r.project.rain = [] { return stormsEvery(7, "60.0"); };
    r.counts = hmtest::kSanitizedBuild ? std::vector<int>{1, 24} : std::vector<int>{1, 2, 6, 12, 24};
    return r;
}

// A day of one sub-step takes the day's evaporation and seepage from the day's first volume
// before the supply phase draws; more sub-steps take them in parts through the day, and the
// draw that empties the store within the day leaves the later parts nothing to take. The
// store then loses less and supplies more: the day's resolution, measured as the furthest
// share from the run of one sub-step (at 24 sub-steps) of the store's losses and supply and of
// the industry's intake, use and outflow. (Before each part was booked as taken, the day's
// losses were booked whole at the first sub-step and the row did not close.) The reservoir is
// run with its evaporation and with each seepage model (with and without evaporation), under
// 4, 8 and 32 ha of the catchment, whose storm day brings less than, about and more than a
// day's draw; with 24 records a day, the day's water in the first, its every sub-step takes
// the losses of its own hour. The wetland in the same place works out its day's evaporation and
// seepage from the day's first volume and takes them whole at the day's first sub-step, before
// the supply draws, as a day of one sub-step does: with daily records its supply stands the
// same at every count; with several records a day its every sub-step is a climate step and
// takes its hour's losses, as the reservoir's do.
const std::string kLossesInParts =
    "the day's losses leave in parts through the day and the supply empties the store within it";
struct EmptiedStoreSize {
    const char* store;        // rs_main.txt or wt_marsh.txt
    const char* seepageLine;  // the model and its parameters
    bool evaporates;
    const char* areaHa;  // of the catchment above, or "N houses" of an urban one
    bool hourly;         // 24 records a day at 24 sub-steps, the day's water in the first
    double supplyOut, losses, seepage, evaporation, waterUse;
};
constexpr const char* kNoSeepage = "0,0,0,0,0:";
constexpr EmptiedStoreSize kEmptiedStoreSizes[] = {
    {"rs_main.txt", kNoSeepage, true, "8", false, 0.0389, -0.6375, 0.0, -0.6375, 0.0367},
    {"rs_main.txt", "1,500,0,0,0:", true, "8", false, 0.039, -0.638, -0.6258, -0.6381, 0.0368},
    {"rs_main.txt", "2,100,1,1,0:", true, "8", false, 0.0389, -0.6375, -0.6216, -0.6375, 0.0367},
    {"rs_main.txt", "3,500,0,0,0:", true, "8", false, 0.0424, -0.6435, -0.6435, 0.0, 0.0402},
    {"rs_main.txt", kNoSeepage, true, "4", false, 0.0, 0.0, 0.0, 0.0, -0.002},
    {"rs_main.txt", kNoSeepage, true, "32", false, 0.0, 0.0, 0.0, 0.0, 0.0},
    {"rs_main.txt", "1,500,0,0,0:", false, "4", false, 0.0, 0.0, 0.0, 0.0, -0.002},
    {"rs_main.txt", "1,500,0,0,0:", false, "8", false, 0.0003, -0.5111, -0.5111, 0.0, -0.0021},
    {"rs_main.txt", "1,500,0,0,0:", false, "32", false, 0.0, 0.0391, 0.0391, 0.0, 0.0},
    {"rs_main.txt", "2,100,1,1,0:", false, "4", false, 0.0, 0.0, 0.0, 0.0, -0.002},
    {"rs_main.txt", "2,100,1,1,0:", false, "8", false, 0.0, -0.5135, -0.5135, 0.0, -0.0024},
    {"rs_main.txt", "2,100,1,1,0:", false, "32", false, 0.0, 0.0406, 0.0406, 0.0, 0.0},
    {"rs_main.txt", "3,500,0,0,0:", false, "4", false, 0.0, 0.0, 0.0, 0.0, -0.002},
    {"rs_main.txt", "3,500,0,0,0:", false, "8", false, 0.0424, -0.6435, -0.6435, 0.0, 0.0402},
    {"rs_main.txt", "3,500,0,0,0:", false, "32", false, 0.0258, -0.0211, -0.0211, 0.0, 0.0242},
    {"rs_main.txt", "3,500,0,0,0:", false, "2", false, 0.0, 0.0, 0.0, 0.0, -0.002},
    {"rs_main.txt", "3,500,0,0,0:", false, "16", false, 0.0318, -0.0696, -0.0696, 0.0, 0.0293},
    {"rs_main.txt", "3,500,0,0,0:", false, "300 houses", false, 0.8333, -0.1432, -0.1432, 0.0, 0.8333},
    {"rs_main.txt", kNoSeepage, true, "8", true, 0.0, 0.0, 0.0, 0.0, -0.0034},
    {"rs_main.txt", "3,500,0,0,0:", false, "4", true, -0.2272, 1.4906, 1.4906, 0.0, -0.2272},
    {"rs_main.txt", "3,500,0,0,0:", false, "8", true, 0.1993, -0.1527, -0.1527, 0.0, 0.1993},
    {"rs_main.txt", "3,500,0,0,0:", false, "32", true, 1.3155, -0.1597, -0.1597, 0.0, 1.3158},
    {"rs_main.txt", "3,500,0,0,0:", false, "300 houses", true, 1.0501, -0.1804, -0.1804, 0.0, 1.0505},
    {"wt_marsh.txt", "3,500,0,0,0:", false, "8", false, 0.0, 0.0, 0.0, 0.0, -0.0021},
    {"wt_marsh.txt", "3,500,0,0,0:", false, "300 houses", false, 0.0, 0.0, 0.0, 0.0, 0.0},
    {"wt_marsh.txt", "3,500,0,0,0:", false, "8", true, 0.1993, -0.1527, -0.1527, 0.0, 0.1993},
    {"wt_marsh.txt", "3,500,0,0,0:", false, "32", true, 1.3155, -0.1597, -0.1597, 0.0, 1.3158},
    {"wt_marsh.txt", "3,500,0,0,0:", false, "300 houses", true, 1.0501, -0.1804, -0.1804, 0.0, 1.0505},
};

// A store below an urban catchment of so many houses, its runoff unrouted, rather than so many
// hectares of the example's rural one.
bool urbanAbove(const EmptiedStoreSize& size) { return std::string_view(size.areaHa).ends_with(" houses"); }

std::string emptiedStoreName(const EmptiedStoreSize& size) {
    const bool reservoir = std::string_view(size.store) == "rs_main.txt";
    std::string name = reservoir ? "reservoir emptied within a day by its supply" : "wetland of seepage emptied within a day by its supply";
    if (std::string_view(size.seepageLine) != kNoSeepage) name += std::string(", seeping by model ") + size.seepageLine[0];
    if (!size.evaporates) name += ", no evaporation";
    if (urbanAbove(size)) name += std::string(", below an urban catchment of ") + size.areaHa;
    else if (std::string_view(size.areaHa) != "8") name += std::string(", below ") + size.areaHa + " ha";
    if (size.hourly) name += ", 24 records a day";
    return name;
}

PropertyRow emptiedStoreRow(const EmptiedStoreSize& size) {
    const bool reservoir = std::string_view(size.store) == "rs_main.txt";
    const std::string noEvaporation = "0,0,0,0,0,0,0,0,0,0,0,0:";
    PropertyNode store{size.store, exampleNode(size.store), {}};
    if (reservoir) {
        store.lines = {{nf::store::minimumVolume, "0"},
                       {nf::store::fullVolume, "50000"},
                       {nf::store::startVolume, "0"},
                       {nf::store::seepageLine, size.seepageLine}};
        if (!size.evaporates) store.lines[nf::store::evapMonthFactors] = noEvaporation;
    } else {
        store.lines = {{nf::wetland::minimumVolume, "0"},
                       {nf::wetland::startVolume, "0"},
                       {nf::wetland::supplyOutLimit, "5000,1,1,1,1,1,1,1,1,1,1,1,1:"},
                       {nf::wetland::seepageLine, size.seepageLine}};
        if (!size.evaporates) store.lines[nf::wetland::evapMonthFactors] = noEvaporation;
    }
    PropertyRow r = emptiedBySupplyRow(emptiedStoreName(size), std::move(store));
    if (urbanAbove(size)) {
        const std::string area = size.areaHa;
        r.project.nodes.front() = {"ct_urban.txt",
                                   kTemplates / "urb_base.txt",
                                   {{nf::head::rainFile, "example.rai"},
                                    {nf::head::drainTo, "2"},
                                    {nf::catchment::routing, "0,0,0,0,0:"},
                                    {nf::urban::houses, area.substr(0, area.find(' '))}}};
    } else {
        r.project.nodes.front().lines[nf::rural::areaHa] = size.areaHa;
    }
    if (size.hourly) {
        r.project.burst = true;
        r.counts = {1, 24};
    }
    const std::string file = size.store;
    r.held = {{file, Col::supplyOut, size.supplyOut, kLossesInParts},
              {file, Col::lossReuse, size.losses, kLossesInParts},
              {file, Col::seepageLoss, size.seepage, kLossesInParts},
              {file, Col::evapLoss, size.evaporation, kLossesInParts},
              {"in_works.txt", Col::supplyIn, size.supplyOut, kLossesInParts},
              {"in_works.txt", Col::waterUse, size.waterUse, kLossesInParts},
              {"in_works.txt", Col::nodeOutflow, size.waterUse, kLossesInParts}};
    return r;
}

std::vector<PropertyRow> emptiedBySupplyRows() {
    std::vector<PropertyRow> rows;
    for (const EmptiedStoreSize& size : kEmptiedStoreSizes) rows.push_back(emptiedStoreRow(size));
    // Below 32 ha its seepage by model 1, taken in parts, leaves a storm day more room: the
    // days it keeps more of its inflow than it spills keep less (DrainExtract).
    for (PropertyRow& r : rows)
        if (r.name == "reservoir emptied within a day by its supply, seeping by model 1, no evaporation, below 32 ha")
            r.held.push_back({"rs_main.txt", Col::drainExtract, -0.0176, kLossesInParts});
    // A tank smaller than a storm day's inflow, below 25 ha of the catchment without routing (a
    // storm day's runoff, about 14,000 kL, reaches it that day) and supplying up to 5,000 kL a
    // day: a day of one sub-step takes the day's inflow at once, spills what stands above the
    // full volume in the routing and then lets the supply phase draw a day's 2,000 kL; more
    // sub-steps let the draw meet the water as it comes through the day, so the tank keeps
    // more of the storm for the day's users and the day after. The phase order stands (spill
    // in the routing, then the supply); this is the day's resolution, measured as the furthest
    // share from the run of one sub-step (at 24 sub-steps): the tank's Supply Out (and the
    // inflow it keeps) +106 %, its scheduled release (Water Use) from 63 to 20,882 kL a year,
    // its outflow and the junction's -17 %, the industry's intake, use and outflow +86 %.
    const std::string kStormAbovePump =
        "a store smaller than a storm day's inflow supplies more at finer counts, where the draw meets the "
        "water as it comes";
    PropertyRow tank = emptiedBySupplyRow("tank of 2,000 kL emptied within a day by its supply",
                                          {"tan_base.txt",
                                           kTemplates / "tan_base.txt",
                                           {{nf::store::startVolume, "0"},
                                            {nf::store::supplyOutLimit, "5000,1,1,1,1,1,1,1,1,1,1,1,1:"}}});
    tank.project.nodes.front().lines[nf::catchment::routing] = "0,0,0,0,0:";
    tank.project.nodes.front().lines[nf::rural::areaHa] = "25";
    // An aquifer with no floor and no recharge from the stream, empty at the start, drawn by the
    // industry: it holds no water to give but the trace a nearly empty aquifer keeps, which it
    // does not offer (offered, each call booked it as given again: 2.7 kL a year at 1 sub-step,
    // 64 at 24).
    rows.push_back(emptiedBySupplyRow("aquifer holding only its trace, drawn by its supply",
                                      {"aq_bore.txt",
                                       exampleNode("aq_bore.txt"),
                                       {{nf::aquifer::startVolume, "0"}, {nf::aquifer::floorVolume, "0"}}}));
    tank.held = {{"tan_base.txt", Col::drainExtract, 1.0626, kStormAbovePump},
                 {"tan_base.txt", Col::supplyOut, 1.0626, kStormAbovePump},
                 {"tan_base.txt", Col::waterUse, 330.4635, kStormAbovePump},
                 {"tan_base.txt", Col::nodeOutflow, -0.1715, kStormAbovePump},
                 {"tan_base.txt", Col::catchRunoff, -0.1714, kStormAbovePump},
                 {"jn_north.txt", Col::nodeInflow, -0.1715, kStormAbovePump},
                 {"jn_north.txt", Col::nodeOutflow, -0.1715, kStormAbovePump},
                 {"jn_north.txt", Col::catchRunoff, -0.1714, kStormAbovePump},
                 {"in_works.txt", Col::supplyIn, 0.863, kStormAbovePump},
                 {"in_works.txt", Col::waterUse, 0.863, kStormAbovePump},
                 {"in_works.txt", Col::nodeOutflow, 0.863, kStormAbovePump}};
    rows.push_back(std::move(tank));
    return rows;
}


// ---- A plant's day ----

// An urban catchment of 100 houses without routing drains into a plant (the template's: 400 kL
// a day, 0.8 of its intake kept, store fraction 1) that the example's industry draws on at a
// steady rate; storms of 25 mm every `every`th day, no rain between. With daily records, with
// 24 records a day the day's water in the first and in the last: a storm that comes after the
// users drew the plant's store down earlier in the day finds the room they freed, and the
// plant supplies what it supplies with daily records (before the day's room gave back what
// the users drew, it supplied up to 19 % less with the storm in the last hour).
struct PlantDraw {
    int every;
    int perDay;
};
constexpr PlantDraw kPlantDraws[] = {{2, 200}, {2, 300}, {3, 200}, {5, 100}};

std::vector<PropertyRow> plantFedLateRows() {
    std::vector<PropertyRow> rows;
    for (const PlantDraw& d : kPlantDraws)
        for (const int records : {1, 2, 3}) {
            PropertyRow r = kindRow(
                "plant fed an urban catchment's storms every " + std::to_string(d.every) + " days, drawn " +
                    std::to_string(d.perDay) + " kL a day" +
                    (records == 1 ? "" : records == 2 ? ", a day's water in its first record" : ", a day's water in its last record"),
                {{"ct_urban.txt",
                  kTemplates / "urb_base.txt",
                  {{nf::head::rainFile, "example.rai"},
                   {nf::head::drainTo, "2"},
                   {nf::catchment::routing, "0,0,0,0,0:"},
                   {nf::urban::houses, "100"}}},
                 {"tp_plant.txt",
                  kTemplates / "stw_base.txt",
                  {{nf::treatment::powerNode, kNoNode},
                   {nf::treatment::bypassNode, kNoNode},
                   {nf::treatment::overflowNode, kNoNode},
                   {nf::treatment::storeFraction, "1"}}},
                 {"in_works.txt",
                  exampleNode("in_works.txt"),
                  {{nf::head::drainTo, kNoNode},
                   {nf::head::powerNode, kNoNode},
                   {nf::industry::annualDemand, std::to_string(d.perDay * 365)},
                   {nf::industry::irrigatedArea, "0"}}}},
                {"2,3,1,1"});
            const int every = d.every;
            r.project.rain = [every] { return stormsEvery(every, "25.0"); };
            r.project.burst = records > 1;
            r.project.late = records == 3;
            r.counts = hmtest::kSanitizedBuild ? std::vector<int>{1, 24} : std::vector<int>{1, 2, 6, 12, 24};
            rows.push_back(std::move(r));
        }
    return rows;
}

// What the users drew from a plant's store in a day's earlier sub-steps gives its room back to
// the day, which a day of one sub-step, whose users draw after its intake, does not have: a
// plant its day's room limits takes in more of a wet day's water at more sub-steps. Its users
// draw more where the plant was short of product (Supply Out), or its store, full, overflows
// more of it (Divert/Sewer, with Node Outflow, the water not taken in, the less). Measured as
// the furthest share from the run of one sub-step, by row.
const std::string kPlantDayFreedRoom =
    "what the users drew in the day's earlier sub-steps gives the plant's day room back, which a day of one "
    "sub-step does not have";
struct FreedRoomSize {
    const char* row;
    const char* file;
    Col column;
    double measured;
};
const std::vector<FreedRoomSize> kFreedRoomSizes{
    {"desalination plant recovering half its intake", "tp_works.txt", Col::divertSewer, 0.0859},
    {"desalination plant recovering half its intake", "tp_works.txt", Col::nodeOutflow, -0.11},
    {"treatment plant of store fraction 0.8 fed 1,000 kL a day", "tp_works.txt", Col::divertSewer, 0.5609},
    {"treatment plant of store fraction 0.8 fed 1,000 kL a day", "tp_works.txt", Col::nodeOutflow, -0.168},
    {"treatment plant of store fraction 0.8 fed the example's catchment", "tp_works.txt", Col::divertSewer, 0.3937},
    {"treatment plant of store fraction 0.8 fed the example's catchment", "tp_works.txt", Col::nodeOutflow, -0.0095},
    {"treatment plant's users at store fraction 1 fed the example's catchment unrouted", "tp_works.txt", Col::supplyOut, 0.1105},
    {"treatment plant's users at store fraction 1 fed the example's catchment unrouted", "tk_town.txt", Col::supplyIn, 0.1105},
    {"treatment plant's users at store fraction 1 fed the example's catchment unrouted", "tk_town.txt", Col::supplyOut, 0.113},
    {"treatment plant's users at store fraction 1 fed the example's catchment unrouted", "tk_town.txt", Col::waterUse, 0.113},
    {"treatment plant's users at store fraction 1 fed the example's catchment unrouted behind a reservoir", "tp_works.txt", Col::supplyOut, 0.1092},
    {"treatment plant's users at store fraction 1 fed the example's catchment unrouted behind a reservoir", "tk_town.txt", Col::supplyIn, 0.1068},
    {"treatment plant's users at store fraction 1 fed the example's catchment unrouted behind a reservoir", "tk_town.txt", Col::supplyOut, 0.1092},
    {"treatment plant's users at store fraction 1 fed the example's catchment unrouted behind a reservoir", "tk_town.txt", Col::waterUse, 0.1092},
    {"the shipped example", "tp_works.txt", Col::supplyOut, 0.0711},
    {"the shipped example", "tp_works.txt", Col::costToSupply, -0.0612},
    {"the shipped example", "tp_works.txt", Col::nodeOutflow, -0.0115},
};

void holdFreedRoom(std::vector<PropertyRow>& rows) {
    for (PropertyRow& r : rows)
        for (const FreedRoomSize& size : kFreedRoomSizes)
            if (r.name == size.row) {
                std::erase_if(r.held, [&](const PropertyRow::Held& h) { return h.file == size.file && h.column == size.column; });
                r.held.push_back({size.file, size.column, size.measured, kPlantDayFreedRoom});
            }
}

}  // namespace hmtest::substep
