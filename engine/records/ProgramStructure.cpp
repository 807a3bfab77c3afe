/*
 * Decides whether an oscillator is active by rejecting a null view, a bad part or an unused part,
 * then asking the program's structure.
 */
#include "engine/records/ProgramStructure.h"

namespace vx {

bool IsOscActive(ConstPerformanceData performance, int part, int osc) {
    // These checks keep part(part) and program(part) from reading outside the eight parts or
    // through a null pointer.
    if (!performance || part < 0 || part >= PerformanceData::kPartCount) return false;
    if (!performance.part(part).isUsed()) return false;
    return StructureAdmitsOsc(performance.program(part).structure(), osc);
}

}  // namespace vx
