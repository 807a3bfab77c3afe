#pragma once
// The step of a wave sequence that a link byte points at (bit 7 of a link is not part of the slot number),
// and the step duration that holds the step until the note ends.

#include <cstdint>

#include "engine/records/WaveSeqData.h"
#include "engine/records/WaveSeqParams.h"

namespace vx {

constexpr int kGateDuration = kMaxStepDuration;

inline WaveSeqStepT<const uint8_t> LinkedStep(const uint8_t* seq, int link) {
    return ConstWaveSeqData(seq).slot(link & 127);
}

}  // namespace vx
