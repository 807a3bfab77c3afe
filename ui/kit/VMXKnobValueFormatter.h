// Value formatters: turn a control's integer into the text of its value label.
//
//   auto f = std::make_shared<vx::KeyKnobValueFormatter>();
//   f->getValueDisplay(60);              // "C 4"
//   knob->set_formatter(f);
//
// Table formatters clamp the value to their table (or show "" where stated) and never fail. The effect
// editor keeps one of each of its formatters in an array indexed by the kind its parameter tables carry
// (makeEffectFormatter). The wave-step formatter lives in VMXWaveStepFormatter.h.
#pragma once

#include <memory>
#include <string>

namespace vx {

class VMXKnobValueFormatter {
  public:
    virtual ~VMXKnobValueFormatter() = default;
    virtual std::string getValueDisplay(int value) const;  // "%d"
};

using VMXKnobValueFormatterRef = std::shared_ptr<VMXKnobValueFormatter>;

// The note name of a value (index = value mod 12), two characters: "C ", "C#", ...
const char* noteNameOf(int value);

#define VX_FORMATTER(Name)                                     \
    class Name : public VMXKnobValueFormatter {                \
      public:                                                  \
        std::string getValueDisplay(int value) const override; \
    };

VX_FORMATTER(KeyKnobValueFormatter)            // note name and octave; "" below 0
VX_FORMATTER(RootKeyKnobValueFormatter)        // note name; "" below 0
VX_FORMATTER(PanKnobValueFormatter)            // L50 .. C .. R77
VX_FORMATTER(ComplexPanKnobValueFormatter)     // as the pan formatter, centred on 51
VX_FORMATTER(DryWetKnobValueFormatter)         // DRY, 99/ 1 .. 1/99, WET
VX_FORMATTER(VMXSmallDryWetFormatter)          // DRY, 9/1 .. 1/9, WET
VX_FORMATTER(ReverbTimeKnobValueFormatter)     // seconds, 0.2 up
VX_FORMATTER(EarlyRefTimeKnobValueFormatter)   // milliseconds, 100 up
VX_FORMATTER(ModSpeedKnobValueFormatter)       // rate table
VX_FORMATTER(AttackTimeKnobValueFormatter)     // 1 step up to 10, then 2 steps
VX_FORMATTER(LowFcKnobValueFormatter)          // 250, 500, 1000; "" outside
VX_FORMATTER(HighFcKnobValueFormatter)         // 1000, 2000, 4000; "" outside
VX_FORMATTER(EmphaticPointKnobValueFormatter)  // value + 1
VX_FORMATTER(VMXDelayFactorFormatter)          // delay ratio table
VX_FORMATTER(VMXX10Formatter)                  // value x 10
VX_FORMATTER(VMXRampSpeedFormatter)            // MANUAL at 0
VX_FORMATTER(VMXCmnRateFormatter)              // rate table
VX_FORMATTER(VMXPhaserDryWetFormatter)         // -WET .. DRY .. WET over -10..10
VX_FORMATTER(MasterTuneKnobValueFormatter)     // value / 100, two decimals
VX_FORMATTER(TempoTimesKnobValueFormatter)     // 16 - value
VX_FORMATTER(VMXFxBusValueFormatter)           // BUS-A, A:nn/B:nn, BUS-B, ...; "" outside
VX_FORMATTER(VMXMillisecValueFormatter)        // "n ms"
VX_FORMATTER(VMXSlopeValueFormatter)           // value x 0.02, two decimals
VX_FORMATTER(VMXBendRangeFormatter)            // GLOBAL, OFF, 1 .. 12
VX_FORMATTER(VMXEffectMixFormatter)            // OFF, L, 9/1 .. 1/9, R
VX_FORMATTER(VMXEffectDryWetFormatter)         // OFF, DRY, 9/1 .. 1/9, WET
VX_FORMATTER(VMXWaveSeqSnapFormatter)          // ---, 1/1 .. 1/16D
VX_FORMATTER(VMXWaveSeqRepeatsFormatter)       // OFF, 1 .. 126, INF
VX_FORMATTER(VMXWaveSeqDurationFormatter)      // 1/32 .. 1/1
VX_FORMATTER(VMXUserScaleFormatter)            // User 1 .. User 12
VX_FORMATTER(VMXTempoFormatter)                // hundredths of a BPM: "120.50 BPM"
VX_FORMATTER(VMXMorphRepeatsFormatter)         // 1 .. 126, INF

#undef VX_FORMATTER

// The LFO shape names, TRI+10 .. TRI-10 then SIN-10 .. SIN+10, at value - offset().
class VMXLfoShapeFormatter : public VMXKnobValueFormatter {
  public:
    std::string getValueDisplay(int value) const override;
    int offset() const { return -21; }
};

// The frequency table (20 Hz .. 15 kHz, 30 entries) at value + offset, clamped to the table.
class VMXCommonFreqValueFormatter : public VMXKnobValueFormatter {
  public:
    std::string getValueDisplay(int value) const override;
    virtual int offset() const { return offset_; }
    void setOffset(int offset) { offset_ = offset; }

  private:
    int offset_ = 0;
};

// The frequency table from 160 Hz: the offset is always 9, and a negative value counts as 0.
class VMXSplitPointFormatter : public VMXCommonFreqValueFormatter {
  public:
    std::string getValueDisplay(int value) const override;
    int offset() const override { return 9; }
};

// "%d" of value + indexOffset (a 0-based index shown 1-based).
class VMXDisplayIndexFormatter : public VMXKnobValueFormatter {
  public:
    std::string getValueDisplay(int value) const override;
    int indexOffset() const { return indexOffset_; }
    void setIndexOffset(int offset) { indexOffset_ = offset; }

  private:
    int indexOffset_ = 0;
};

// The value text of a control: the formatter's text when there is one, else "%+d" for a control whose
// minimum is negative and "%d" otherwise.
std::string valueDisplayText(const VMXKnobValueFormatter* formatter, int value, int minValue);

// Kinds 1..17 of the effect parameter tables (0 and unknown kinds: nullptr).
VMXKnobValueFormatterRef makeEffectFormatter(int kind);
inline constexpr int kEffectFormatterKindCount = 18;

}  // namespace vx
