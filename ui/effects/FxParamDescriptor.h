#pragma once

#include <array>
#include <string_view>

namespace vx {

// What a control position of the effect parameter editor holds.
enum class FxControlKind : int {
    Knob = 0,
    Switch = 1,        // the footswitch of the flangers
    SourceButton = 2,  // a modulation-source (or vocoder input) button
    Toggle = 3,        // every other on/off switch; shown and handled like Switch
};

// Where the caption of a control position goes.
enum class FxParamLabelState : int {
    Above = 0,     // one line above the control
    TwoLines = 1,  // two lines above the control
    SpanPair = 2,  // one caption over this position and the next (a source button and its amount knob)
    Hidden = 3,    // no caption (the amount knob of such a pair)
};

// The value formatters of the editor's knobs, by their formatterIndex (the editor holds one of each).
enum FxFormatterIndex : int {
    kFxFormatPlain = 0,          // no formatter: the plain number
    kFxFormatDryWet = 1,         // DryWetKnobValueFormatter
    kFxFormatSmallDryWet = 2,    // VMXSmallDryWetFormatter
    kFxFormatReverbTime = 3,     // ReverbTimeKnobValueFormatter
    kFxFormatEarlyRefTime = 4,   // EarlyRefTimeKnobValueFormatter
    kFxFormatModSpeed = 5,       // ModSpeedKnobValueFormatter
    kFxFormatAttackTime = 6,     // AttackTimeKnobValueFormatter
    kFxFormatLowFc = 7,          // LowFcKnobValueFormatter
    kFxFormatHighFc = 8,         // HighFcKnobValueFormatter
    kFxFormatEmphaticPoint = 9,  // EmphaticPointKnobValueFormatter
    kFxFormatDelayFactor = 10,   // VMXDelayFactorFormatter
    kFxFormatX10 = 11,           // VMXX10Formatter
    kFxFormatLfoShape = 12,      // VMXLfoShapeFormatter
    kFxFormatSplitPoint = 13,    // VMXSplitPointFormatter
    kFxFormatRampSpeed = 14,     // VMXRampSpeedFormatter
    kFxFormatCmnRate = 15,       // VMXCmnRateFormatter
    kFxFormatPhaserDryWet = 16,  // VMXPhaserDryWetFormatter
    kFxFormatCommonFreq = 17,    // VMXCommonFreqValueFormatter
};
inline constexpr int kFxFormatterCount = 18;

// One control position of an effect's parameter editor. An empty position has visible false and every other
// field zero or empty. minValue, knobResolution and formatterIndex are read only for knobs.
struct FxParamDescriptor {
    bool visible;
    FxControlKind controlKind;
    int knobIndex;             // the effect knob (0..13): PageEngine::GetEffectKnob / SetEffectKnob
    std::string_view caption;  // upper-case ASCII, at most 16 characters; may hold one line feed
    std::string_view unit;     // "", "ms", "dB", "Hz", "%" or "steps"
    int minValue;
    int knobResolution;  // number of values; the highest is minValue + knobResolution - 1
    int formatterIndex;  // 0..17, the editor's value formatter; 0 shows the plain number
};

// The layout group of an effect type (0..34): effect types with the same controls share one group.
using FxParamGroup = int;

inline constexpr int kFxParamGroupCount = 35;
inline constexpr int kFxParamSlotCount = 12;

using FxParamDescriptorTable =
    std::array<std::array<FxParamDescriptor, kFxParamSlotCount>, kFxParamGroupCount>;
using FxParamLabelStateTable =
    std::array<std::array<FxParamLabelState, kFxParamSlotCount>, kFxParamGroupCount>;

// The phone and the tablet layout: the same controls, in other positions, with three captions that differ.
extern const FxParamDescriptorTable kFxParamDescriptorsPhone;
extern const FxParamDescriptorTable kFxParamDescriptorsPad;
extern const FxParamLabelStateTable kFxParamLabelStatesPhone;
extern const FxParamLabelStateTable kFxParamLabelStatesPad;

// The group of an effect type; types up to 0 give 0, types from 54 up give 34.
FxParamGroup GetFxParamGroup(int fxType);

// A copy of the descriptor at the type's group and slot (0..11) of the tablet layout when isPad, else of the
// phone layout. A slot outside 0..11 gives an empty descriptor.
FxParamDescriptor GetFxParamDescriptor(int fxType, int slot, bool isPad);

// The caption state at the same place, as an int (FxParamLabelState); 0 for a slot outside 0..11.
int GetFxParamLabelState(int fxType, int slot, bool isPad);

}  // namespace vx
