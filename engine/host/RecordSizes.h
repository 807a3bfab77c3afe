#pragma once
// Short names for the sizes of the three records the host copies, stores and packs.

#include <cstddef>

#include "engine/records/PerformanceData.h"
#include "engine/records/ProgramData.h"
#include "engine/records/WaveSeqData.h"

namespace vx {

constexpr size_t kPerfSize = PerformanceData::kSize;
constexpr size_t kProgSize = ProgramData::kSize;
constexpr size_t kSeqSize = WaveSeqData::kSize;

}  // namespace vx
