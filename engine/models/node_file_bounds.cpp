#include "engine/models/node_file_bounds.h"

#include <array>
#include <cstddef>

#include "engine/models/town.h"
#include "platform/core/node_layout.h"

namespace hm::engine {

namespace nf = hm::nodefile;
namespace {

// The lines of each kind of node file whose numbers have a bound of their own (lines from
// 0). Every other number of a node file has the bound of any value.
struct BoundedLine {
    NodeKind Kind;
    std::size_t First;
    std::size_t Last;
    Measure What;
};

constexpr std::array kBoundedLines{
    // Stores (reservoirs, tanks, off-stream and external stores).
    BoundedLine{NodeKind::Store, nf::head::rainFactor, nf::head::rainFactor, Measure::Factor},
    BoundedLine{NodeKind::Store, nf::store::minimumVolume, nf::store::fullVolume, Measure::Volume},
    BoundedLine{NodeKind::Store, nf::costs::costLine, nf::costs::costLine, Measure::Money},
    BoundedLine{NodeKind::Store, nf::store::startVolume, nf::store::startVolume, Measure::Volume},
    BoundedLine{NodeKind::Store, nf::store::startSalinity, nf::store::startSalinity, Measure::Salinity},
    // Wetlands.
    BoundedLine{NodeKind::Wetland, nf::head::rainFactor, nf::head::rainFactor, Measure::Factor},
    BoundedLine{NodeKind::Wetland, nf::wetland::minimumVolume, nf::wetland::capacity, Measure::Volume},
    BoundedLine{NodeKind::Wetland, nf::costs::costLine, nf::costs::costLine, Measure::Money},
    BoundedLine{NodeKind::Wetland, nf::wetland::startVolume, nf::wetland::startVolume, Measure::Volume},
    BoundedLine{NodeKind::Wetland, nf::wetland::startSalinity, nf::wetland::startSalinity, Measure::Salinity},
    // Aquifers.
    BoundedLine{NodeKind::Aquifer, nf::aquifer::floorVolume, nf::aquifer::capacity, Measure::Volume},
    BoundedLine{NodeKind::Aquifer, nf::costs::costLine, nf::costs::costLine, Measure::Money},
    BoundedLine{NodeKind::Aquifer, nf::aquifer::naturalRecharge, nf::aquifer::naturalRecharge, Measure::Flow},
    BoundedLine{NodeKind::Aquifer, nf::aquifer::rechargeSalinity, nf::aquifer::rechargeSalinity, Measure::Salinity},
    BoundedLine{NodeKind::Aquifer, nf::aquifer::startVolume, nf::aquifer::startVolume, Measure::Volume},
    BoundedLine{NodeKind::Aquifer, nf::aquifer::startSalinity, nf::aquifer::startSalinity, Measure::Salinity},
    // Catchments (their area is bounded by their reader, in the units of their layout).
    BoundedLine{NodeKind::Catchment, nf::head::rainFactor, nf::head::rainFactor, Measure::Factor},
    // Industries and demands.
    BoundedLine{NodeKind::Industry, nf::head::rainFactor, nf::head::rainFactor, Measure::Factor},
    BoundedLine{NodeKind::Industry, nf::industry::annualDemand, nf::industry::annualDemand, Measure::Flow},
    BoundedLine{NodeKind::Industry, nf::industry::irrigatedArea, nf::industry::irrigatedArea, Measure::Area},
    // Treatment plants.
    BoundedLine{NodeKind::Treatment, nf::treatment::capacity, nf::treatment::capacity, Measure::Flow},
    BoundedLine{NodeKind::Treatment, nf::treatment::maxIntakeSalinity, nf::treatment::productSalinity,
                Measure::Salinity},
    // Diversions.
    BoundedLine{NodeKind::Diversion, nf::diversion::sumpSize, nf::diversion::sumpSize, Measure::Volume},
    BoundedLine{NodeKind::Diversion, nf::diversion::salinityLimit, nf::diversion::salinityLimit, Measure::Salinity},
    BoundedLine{NodeKind::Diversion, nf::diversion::maxDivertRate, nf::diversion::maxDivertRate, Measure::Flow},
    // Junctions.
    BoundedLine{NodeKind::Junction, nf::head::rainFactor, nf::head::rainFactor, Measure::Factor},
    // Towns: the element lines hold values per dwelling or person, but for the industry's
    // and the pervious area's (whole areas and demands).
    BoundedLine{NodeKind::Town, nf::head::rainFactor, nf::head::rainFactor, Measure::Factor},
    BoundedLine{NodeKind::Town, nf::town::dwellings, nf::town::dwellings, Measure::Dwellings},
    BoundedLine{NodeKind::Town, nf::costs::costLine, nf::costs::costLine, Measure::Money},
    BoundedLine{NodeKind::Town, nf::town::personsPerDwelling, nf::town::personsPerDwelling, Measure::Persons},
    BoundedLine{NodeKind::Town, nf::town::elementLines, nf::town::elementLines + kGarden, Measure::PerDwelling},
    BoundedLine{NodeKind::Town, nf::town::elementLines + kIndustryUse, nf::town::elementLines.last(), Measure::Area},
    BoundedLine{NodeKind::Town, nf::town::houseEnergyLines, nf::town::houseEnergyLines.last(), Measure::Money},
    // Power nodes: the sale price and cost lines, and the energy source lines.
    BoundedLine{NodeKind::Power, nf::power::salePrice, nf::power::salePrice, Measure::Money},
    BoundedLine{NodeKind::Power, nf::power::panelSets, nf::power::panelSets.last(), Measure::Energy},
    BoundedLine{NodeKind::Power, nf::power::panelCosts, nf::power::panelCosts, Measure::Money},
    BoundedLine{NodeKind::Power, nf::power::battery, nf::power::battery, Measure::Energy},
    BoundedLine{NodeKind::Power, nf::power::batteryCosts, nf::power::batteryCosts, Measure::Money},
    BoundedLine{NodeKind::Power, nf::power::wind, nf::power::wind, Measure::Energy},
    BoundedLine{NodeKind::Power, nf::power::windCosts, nf::power::windCosts, Measure::Money},
    BoundedLine{NodeKind::Power, nf::power::hydrogen, nf::power::hydrogen, Measure::Energy},
    BoundedLine{NodeKind::Power, nf::power::hydrogenCosts, nf::power::hydrogenCosts, Measure::Money},
    BoundedLine{NodeKind::Power, nf::power::hydro, nf::power::hydro, Measure::Energy},
    BoundedLine{NodeKind::Power, nf::power::hydroCosts, nf::power::hydroCosts, Measure::Money},
    BoundedLine{NodeKind::Power, nf::power::gas, nf::power::gas, Measure::Energy},
    BoundedLine{NodeKind::Power, nf::power::gasCosts, nf::power::gasCosts, Measure::Money},
    BoundedLine{NodeKind::Power, nf::power::diesel, nf::power::diesel, Measure::Energy},
    BoundedLine{NodeKind::Power, nf::power::dieselCosts, nf::power::dieselCosts, Measure::Money},
    BoundedLine{NodeKind::Power, nf::power::potential, nf::power::potential, Measure::Energy},
    BoundedLine{NodeKind::Power, nf::power::potentialCosts, nf::power::gridCosts, Measure::Money},
};

Measure lineMeasure(NodeKind kind, std::size_t line) {
    for (const BoundedLine& b : kBoundedLines)
        if (b.Kind == kind && line >= b.First && line <= b.Last) return b.What;
    return Measure::AnyValue;
}

}  // namespace

std::optional<std::string> NodeFileValueBeyondBound(NodeKind kind, const std::string& fileName,
                                                    const TextLines& lines) {
    return FileValueBeyondBoundOfLine(fileName, lines, [kind](std::size_t i) { return lineMeasure(kind, i); });
}

}  // namespace hm::engine
