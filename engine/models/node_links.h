#pragma once
// What every node record keeps of its links to other nodes, to stations and to files: the
// record of each kind derives from NodeLinks, so the driver reads a node's links the same
// way whatever its kind (the kind row's Links accessor), and the models keep using the
// fields by their own names. A kind leaves the links it does not have at their defaults.

#include <cstdint>
#include <string>

#include "engine/models/outflow.h"

namespace hm::engine {

struct NodeLinks {
    // The node's number: its line in features.txt, set when its record is made
    // (AddNodeRecord). Line 1 of the node file only names a difference (set-up).
    std::int32_t nodeNumber = 0;
    // The main downstream link: where the node drains; kNoNode (9000 or more) for none. A
    // kind with further downstream links keeps them in fields of its own, and its row names
    // them all in order (RecordDownstream).
    std::int32_t drainTo = kNoNode;
    // Supplied nodes: the wish for the node's place in the supply order (0 none) and the
    // count of supply links into it, which the driver sets from source.txt.
    std::int32_t supplyOrder = 0;
    std::int32_t supplyLinkCount = 0;
    // Climate and evaporation stations: entries in the run's station tables (0 none). A
    // node whose rain comes from a station file (stationRain) has its climate station
    // moved past the grid cells once they are known; else it reads grid cell gridCell.
    bool stationRain = true;
    std::int32_t climateStation = 0;
    std::int32_t gridCell = 0;
    std::int32_t evapStation = 0;
    // Calibration: the observed-data file and what it observes (an ObservedKind value).
    std::string calibrationFile;
    std::int32_t observedKind = 0;
    // Powered nodes: the power node the node's energy is charged to, and whether the node
    // file names one.
    bool hasPowerLink = false;
    std::int32_t powerNode = kNoNode;
};

}  // namespace hm::engine
