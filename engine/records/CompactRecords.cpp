#include "engine/records/CompactPerformance.h"
#include "engine/records/CompactProgram.h"

namespace vx {

// Zeroing the whole record first is what leaves the spare bytes and the embedded programs zero. A
// program byte of 0x85 makes the part inactive.
void ExpandCompactPerformance(ConstCompactPerformance in, PerformanceData out) {
    std::memset(out.data(), 0, PerformanceData::kSize);
    std::memcpy(out.data(), in.data(), PerformanceData::kHeadSize);
    for (int k = 0; k < PerformanceData::kPartCount; ++k) {
        PartData part = out.part(k);
        std::memcpy(part.data(), in.part(k).data(), PartData::kCompactSize);
        part.setActive((part.u8(PartData::kProgram) & 0x80) ? 0 : 1);
    }
}

// The zeroing runs before the copies, so no earlier content of out survives, including the wave
// sequences.
void ExpandCompactProgram(ConstCompactProgram in, ProgramData out) {
    std::memset(out.data(), 0, ProgramData::kSize);
    std::memcpy(out.data(), in.data(), ProgramData::kHeadSize);
    for (int n = 0; n < ProgramData::kOscCount; ++n)
        std::memcpy(out.osc(n).data(), in.oscBlock(n).data(), OscData::kBlockSize);
}

}  // namespace vx
