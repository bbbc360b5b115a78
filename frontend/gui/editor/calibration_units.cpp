/*
 * Turns the class of an observed file's unit word and the choice between two readings into a
 * series kind, 0 when there is none.
 */
#include "frontend/gui/editor/calibration_units.h"

namespace hm::fe {

int observedSeriesKind(ObservedUnitClass cls, bool assumed) {
    switch (cls) {
        case ObservedUnitClass::WaterVolume:
        case ObservedUnitClass::WaterFlow: return assumed ? 1 : 2;
        case ObservedUnitClass::Energy: return assumed ? 6 : 7;
        case ObservedUnitClass::Salinity: return 4;
        case ObservedUnitClass::Depth: return 3;
        case ObservedUnitClass::None: break;
    }
    return 0;
}

}  // namespace hm::fe
