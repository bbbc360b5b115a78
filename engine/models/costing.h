#pragma once
// Costing read from the node files at set-up, beyond the common node cost line of
// node_costs.h: the town's cost line with its house energy demands, the town houses' energy
// lines (panel sets, battery, their cost lines and the houses' electricity prices), and a
// power node's energy cost lines (one per energy source, the grid's network line and the
// node's sale price line). Everything here runs once per node while it is read; nothing of
// it runs in the time loop.

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/models/step_clock.h"

namespace hm::engine {

struct TownNode;

// ---- Tariffs ----

// The hours 0-23 of an hour window w = from * 100 + to: from = to names none, from < to the
// hours from to to, from > to the hours from to 23 and 0 to to; a from or to of 24 or more
// is taken as 23.
std::array<bool, kHoursPerDay> WindowHours(double window);

// A price table by hour: every hour at the single price, then, unless both the off-peak and
// the shoulder price are below 0.00001, the off-peak window at its price, the shoulder
// window at its price and (withSecondShoulder) the second shoulder window at its price, each
// only when its price is above 0.00001 and a later window overwriting an earlier one.
struct TariffItems {
    double Single = 0.0, OffPeak = 0.0, OffPeakWindow = 0.0, Shoulder = 0.0, ShoulderWindow = 0.0,
           SecondShoulder = 0.0, SecondShoulderWindow = 0.0;
};
std::array<float, kHoursPerDay> HourlyPrices(const TariffItems& t, bool withSecondShoulder);

// ---- Town ----

// The slot of a town cost code: the 22 common codes in slots 0-21, the house codes hg, wg,
// sg, du, mg, dh, dc, ev, hm, cm, tv, wh, wc, we, dr, vm in slots 22-37 (letter case not
// counting); any other code shows "House - Incorrect or Missing cost Identifier (" code ")"
// and gives 38.
std::size_t HouseCostCodeSlot(std::string_view code);

// Reads the town's cost line (line 23): the asset costs per dwelling annualised for all
// dwellings, the sale price, operating cost and pumping energy per kL, the houses' base,
// heating, cooling and vehicle-charging energy per day for all dwellings, and the numbers
// of their pattern sets. The caller loads the patterns of the sets afterwards.
void AnnualiseTownCosts(TownNode& node, std::string_view line);

// The slot 0-45 of a house energy code (letter case not counting; 45 for any other code,
// without a message: the line's reader names it).
std::size_t HouseEnergyCostCodeSlot(std::string_view code);

// The house energy lines (61 to 68) by line kind: 0-3 panel sets 1-4, 4 the battery, 5 the
// panel sets' cost line (booked on set 1), 6 the battery's cost line, 7 the houses'
// electricity price line. Amounts per dwelling are scaled by the town's dwellings. Returns
// 1 when the line's "on" value is above 0.5, else 0. A panel line's shade texts are read as
// whole numbers: one that is not throws hm::ConversionError.
std::int32_t AnnualiseHouseEnergyCosts(TownNode& node, std::string_view line, std::int32_t lineKind);

// ---- Power node ----

// The slot 0-24 of an energy cost code (letter case not counting); any other code shows
// "Incorrect or Missing Identifier" and the code quoted and gives 24.
std::size_t EnergyCostCodeSlot(std::string_view code);

// What an energy source's cost line gives.
struct EnergySourceCosts {
    float DailyAssetCost = 0.0f;  // annualised capital and replacements plus maintenance, per day
    float EmbodiedCharge = 0.0f;  // kg CO2 a day: embodied tonnes * 1000 / (life of the capital * 365.25)
    float UnitEnergyCost = 0.0f;  // per kWh supplied
};

// What the network line gives beyond its costs.
struct GridTariff {
    float Co2Factor = 0.0f;  // kg CO2 per kWh; kept when the line gives none
    std::array<float, kHoursPerDay> Price{};
    float TransmissionCost = 0.0f;  // per day
    float ExportPrice = 0.0f;       // per kWh exported; kept when the line gives none
};

// What the sale price line gives.
struct SaleTariff {
    std::array<float, kHoursPerDay> Price{};
    float TransmissionCost = 0.0f;  // per day
    float SolarRebate = 0.0f;       // per kWh
};

// Costs an energy source's cost line; with grid, the line is the network line and its
// tariff items fill the grid's tariff too. A line of fewer than 3 characters changes nothing.
void CostEnergySourceLine(std::string_view line, EnergySourceCosts& costs, GridTariff* grid);

// Reads the sale price line. A line of fewer than 3 characters clears the prices and the
// transmission cost and keeps the rebate.
void ReadSaleTariffLine(std::string_view line, SaleTariff& sale);

}  // namespace hm::engine
