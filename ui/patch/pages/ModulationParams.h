// ModulationParams: an oscillator's modulation generators as the ENV, LFO and MOD pages edit them —
// envelope 1's points and its own three amounts, the parameter behind each control position of an LFO
// section, and the LFO shape byte (the shape 0..4 in bits 0 to 6, the sync switch in bit 7).
//
//   showEnvelope(view, kEnvelope1Params, osc, animated);               // EnvelopePoints.h
//   writeOscParam(osc, lfoParam(whichLfo, LfoControlRate), knob->value());
//   const int byte = lfoShapeByte(shape, syncOn);                      // a shape touched: 0x82 = SAW + sync
//   const int byte2 = lfoSyncByte(stored, syncOn);                     // the sync switch touched
//   toggle->setIsOn(lfoShapeOf(byte) == shape);                        // -1 (none) outside 0..4
//
// Bytes are 0..255: a byte written again unchanged is no change for the engine.
#pragma once

#include <array>

#include "engine/host/ParamIds.h"
#include "ui/patch/shared/EnvelopePoints.h"

namespace vx {

// Envelope 1: the level of each point, the time of points 1 to 4 (START keeps none).
inline constexpr EnvelopeParamMap kEnvelope1Params{{{OscParamId::Env1Level0, -1},
                                                    {OscParamId::Env1Level1, OscParamId::Env1Time1},
                                                    {OscParamId::Env1Level2, OscParamId::Env1Time2},
                                                    {OscParamId::Env1Level3, OscParamId::Env1Time3},
                                                    {OscParamId::Env1Level4, OscParamId::Env1Time4}}};
// Envelope 1's own velocity amount, attack-time velocity and keyboard amount on the decay and release.
inline constexpr std::array<int, 3> kEnvelope1AmountParams{
    OscParamId::Env1VelocityAmount, OscParamId::Env1AttackVelocity, OscParamId::Env1KeyboardDecay};

// The control positions of an LFO section, the columns of the LFO index table.
enum LfoControlPosition : int {
    LfoControlRate = 0,
    LfoControlDelay = 1,
    LfoControlAmount = 2,
    LfoControlShape = 3,  // the shape selectors and the sync switch
    LfoControlFadeIn = 4,
    LfoControlDepthModSource = 5,
    LfoControlRateModSource = 6,
    LfoControlDepthModAmount = 7,
    LfoControlRateModAmount = 8,
};
inline constexpr int kLfoControlPositionCount = 9;
inline constexpr int kLfoCount = 2;
using LfoIndexRow = std::array<int, kLfoControlPositionCount>;

// The OscParamId each position edits, for LFO 1 (row 0) and LFO 2 (row 1); both rows share their ranges.
inline constexpr std::array<LfoIndexRow, kLfoCount> kLfoIndexes{{
    {OscParamId::Lfo1Rate, OscParamId::Lfo1Delay, OscParamId::Lfo1Amount, OscParamId::Lfo1Shape,
     OscParamId::Lfo1FadeIn, OscParamId::Lfo1DepthModSource, OscParamId::Lfo1RateModSource,
     OscParamId::Lfo1DepthModAmount, OscParamId::Lfo1RateModAmount},
    {OscParamId::Lfo2Rate, OscParamId::Lfo2Delay, OscParamId::Lfo2Amount, OscParamId::Lfo2Shape,
     OscParamId::Lfo2FadeIn, OscParamId::Lfo2DepthModSource, OscParamId::Lfo2RateModSource,
     OscParamId::Lfo2DepthModAmount, OscParamId::Lfo2RateModAmount},
}};

// The parameter of a position for LFO `lfo` (any value but 1 means LFO 1); -1 for a position outside.
constexpr int lfoParam(int lfo, int position) {
    if (position < 0 || position >= kLfoControlPositionCount) return -1;
    return kLfoIndexes[lfo == 1 ? 1 : 0][size_t(position)];
}

inline constexpr int kLfoShapeCount = 5;  // TRI, SQU, SAW, RAMP, RAND
inline constexpr int kLfoSyncBit = 0x80;
inline constexpr int kLfoShapeMask = 0x7F;

// The byte for a touched shape, keeping the sync switch's state.
constexpr int lfoShapeByte(int shape, bool sync) {
    return (shape & kLfoShapeMask) | (sync ? kLfoSyncBit : 0);
}
// The byte for the sync switch's new state, keeping the stored shape bits.
constexpr int lfoSyncByte(int stored, bool sync) {
    return (stored & kLfoShapeMask) | (sync ? kLfoSyncBit : 0);
}
// The shape a byte names, -1 when its bits 0 to 6 name none.
constexpr int lfoShapeOf(int byte) {
    const int shape = byte & kLfoShapeMask;
    return shape < kLfoShapeCount ? shape : -1;
}
constexpr bool lfoSyncOf(int byte) { return (byte & kLfoSyncBit) != 0; }

}  // namespace vx
