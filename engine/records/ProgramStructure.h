#pragma once
// Which oscillators a program structure uses: 0 single (A), 1 dual (A and C), 2 quad (A..D).

#include "engine/records/PerformanceData.h"

namespace vx {

// True when the structure uses oscillator osc (0..3); any structure other than 0..2 uses none.
constexpr bool StructureAdmitsOsc(int structure, int osc) {
    if (osc < 0 || osc > 3) return false;
    switch (structure) {
        case kStructureSingle:
            return osc == 0;
        case kStructureDual:
            return osc == 0 || osc == 2;
        case kStructureQuad:
            return true;
        default:
            return false;
    }
}

// The oscillator-active rule on a performance: part 0..7, the part used (program byte read unsigned below
// 35) and its program's structure admitting the oscillator.
bool IsOscActive(ConstPerformanceData performance, int part, int osc);

}  // namespace vx
