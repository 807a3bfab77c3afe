/*
 * Gives each parameter of the part, program-common and oscillator lists its position. One
 * enumerator then indexes both the list's handlers and the same-ordered range table of
 * ParamRanges. Each list ends in Count, its length.
 */
#pragma once
// Indices of the part, program-common and oscillator parameter lists, in the order of their dispatch
// tables (the effect-setup list is EffectSetupParamId of effects/EffectSetup.h; the wave-sequence lists
// are in engine/records/WaveSeqParams.h).

namespace PartParamId {
// Count is 18, one more than PartParamRanges holds. Active, index 17, has no range entry, so
// ParamRangeAt reads it as 0..0.
enum : int {
    Bank, Program, Level, Bus, Mode, KeyZoneLow, KeyZoneHigh, VelocityZoneLow, VelocityZoneHigh, Transpose,
    Detune, Scale, RootKey, PartByte13, PartByte14, SustainSwitch, Delay, Active, Count
};
}  // namespace PartParamId

namespace ProgramParamId {
// Five mix points for X and five for Y, then two source/amount pairs per axis. For example,
// MixPoint0Y is 9 and MixModXSource1 is 16.
enum : int {
    MixRate1, MixRate2, MixRate3, MixRate4,
    MixPoint0X, MixPoint1X, MixPoint2X, MixPoint3X, MixPoint4X,
    MixPoint0Y, MixPoint1Y, MixPoint2Y, MixPoint3Y, MixPoint4Y,
    MixRepeats, MixLoop,
    MixModXSource1, MixModXAmount1, MixModXSource2, MixModXAmount2,
    MixModYSource1, MixModYAmount1, MixModYSource2, MixModYAmount2,
    Structure, HardSync, Count
};
}  // namespace ProgramParamId

namespace OscParamId {
// Worked positions: Env1Time1 is 23, FilterMode 43, BendRange 47 and BusMask 74.
enum : int {
    Semitone, Fine, WaveBank, WaveNumber, PitchSlope,
    Lfo1Rate, Lfo1Amount, Lfo1Delay, Lfo1FadeIn, Lfo1Shape, Lfo1RateModSource, Lfo1RateModAmount,
    Lfo1DepthModSource, Lfo1DepthModAmount,
    Lfo2Rate, Lfo2Amount, Lfo2Delay, Lfo2FadeIn, Lfo2Shape, Lfo2RateModSource, Lfo2RateModAmount,
    Lfo2DepthModSource, Lfo2DepthModAmount,
    Env1Time1, Env1Time2, Env1Time3, Env1Time4, Env1Level0, Env1Level1, Env1Level2, Env1Level3, Env1Level4,
    Env1VelocityAmount,
    AmpTime1, AmpTime2, AmpTime3, AmpTime4, AmpLevel0, AmpLevel1, AmpLevel2, AmpLevel3,
    OscByte42, OscByte43, FilterMode, OscByte44, OscByte45, OscByte46, BendRange,
    PitchModSource1, PitchModAmount1, PitchModSource2, PitchModAmount2,
    FilterKeyTrack, FilterModSource1, FilterModAmount1, FilterModSource2, FilterModAmount2,
    AmpVelocityAmount, AmpAttackVelocity, AmpKeyboardDecay, AmpModSource1, AmpModAmount1, AmpModSource2,
    AmpModAmount2, PanKeyboard, PanVelocity, FilterCutoff, FilterResonance, Env1AttackVelocity,
    Env1KeyboardDecay, PitchRampAmount, PitchRampTime, PitchRampVelocity, Level, BusMask, Count
};
}  // namespace OscParamId

// The asserts pin each list's length, so adding or removing an enumerator fails the build instead
// of shifting every later index against its tables.
static_assert(PartParamId::Count == 18 && ProgramParamId::Count == 26 && OscParamId::Count == 75);
