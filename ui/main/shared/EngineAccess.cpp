/*
 * Unpacks the engine's 64-bit packed range: low 32 bits are the minimum, high 32 the maximum, e.g.
 * packed 127 << 32 gives 0..127.
 */
#include "ui/main/shared/EngineAccess.h"

#include "engine/host/CVxHost.h"

namespace vx {

PartParamBounds partParamBounds(int index) {
    const int64_t packed = CVxHost::GetPartParamRange(index);
    return {static_cast<int32_t>(static_cast<uint64_t>(packed) & 0xFFFFFFFFu),
            static_cast<int32_t>(static_cast<uint64_t>(packed) >> 32)};
}

}  // namespace vx
