#pragma once
// OscData: one oscillator of a program: the instrument's 84-byte oscillator block, then the copy of the
// oscillator's wave sequence. Its bank kind bits live in the program (ProgramData byte 88).

#include "engine/records/WaveSeqData.h"

namespace vx {

constexpr int kOscWaveFieldMax = 396;  // the wave number field holds at most 396; the rest is the extension

template <typename Byte>
class OscDataT : public RecordView<Byte> {
  public:
    static constexpr size_t kSize = 2159;
    static constexpr size_t kBlockSize = 84;  // the instrument's oscillator block

    static constexpr size_t kSemitone = 0;      // s8
    static constexpr size_t kFine = 1;          // s8
    static constexpr size_t kWaveBankByte = 2;  // BankCode byte
    static constexpr size_t kWaveNumber = 3;    // BE16, at most 396
    static constexpr size_t kPitchSlope = 5;    // s8
    static constexpr size_t kLfo1 = 6;          // 9 bytes, see kLfo* below
    static constexpr size_t kLfo2 = 15;
    static constexpr size_t kEnv1Times = 24;   // 4 times
    static constexpr size_t kEnv1Levels = 28;  // 5 levels
    static constexpr size_t kEnv1Velocity = 33;
    static constexpr size_t kAmpEnvTimes = 34;      // 4 times
    static constexpr size_t kAmpEnvLevels = 38;     // 4 levels
    static constexpr size_t kFurtherSettings = 42;  // 5 further settings of the instrument's format
    static constexpr size_t kBendRange = 47;        // s8
    static constexpr size_t kPitchMod = 48;         // source 1, amount 1, source 2, amount 2
    static constexpr size_t kFilterKeyTrack = 52;
    static constexpr size_t kFilterMod = 53;  // source 1, amount 1, source 2, amount 2
    static constexpr size_t kAmpVelocity = 57;
    static constexpr size_t kAmpAttackVelocity = 58;
    static constexpr size_t kAmpKeyDecay = 59;
    static constexpr size_t kAmpMod = 60;  // source 1, amount 1, source 2, amount 2
    static constexpr size_t kPanKeyboard = 64;
    static constexpr size_t kPanVelocity = 65;
    static constexpr size_t kFilterCutoff = 66;     // 0..99
    static constexpr size_t kFilterResonance = 67;  // bit 7 mode (1 resonance, 0 exciter), bits 0-6 amount
    static constexpr size_t kEnv1AttackVelocity = 68;
    static constexpr size_t kEnv1KeyDecay = 69;
    static constexpr size_t kPitchRampAmount = 70;
    static constexpr size_t kPitchRampTime = 71;
    static constexpr size_t kPitchRampVelocity = 72;
    static constexpr size_t kLevel = 73;              // 0..99
    static constexpr size_t kLfo1FadeIncrement = 74;  // BE32 (derived)
    static constexpr size_t kLfo2FadeIncrement = 78;  // BE32 (derived)
    static constexpr size_t kBusMask = 82;            // bits 0..3 = buses A..D
    static constexpr size_t kWaveNumberExt = 83;
    static constexpr size_t kWaveSeq = 84;  // WaveSeqData

    // Offsets inside an LFO group (kLfo1 or kLfo2).
    static constexpr size_t kLfoRate = 0, kLfoAmount = 1, kLfoDelay = 2, kLfoFadeIn = 3, kLfoShape = 4,
                            kLfoRateModSource = 5, kLfoRateModAmount = 6, kLfoDepthModSource = 7,
                            kLfoDepthModAmount = 8;
    static constexpr size_t lfoOffset(int lfo) { return lfo == 0 ? kLfo1 : kLfo2; }

    using RecordView<Byte>::RecordView;
    template <typename Other>
    requires std::is_const_v<Byte> OscDataT(const OscDataT<Other>& other) : RecordView<Byte>(other.data()) {}

    VX_FIELD_S8(semitone, setSemitone, kSemitone)
    VX_FIELD_S8(fine, setFine, kFine)
    VX_FIELD_U8(waveBankByte, setWaveBankByte, kWaveBankByte)
    VX_FIELD_BE16(waveNumberField, setWaveNumberField, kWaveNumber)
    VX_FIELD_U8(waveNumberExtension, setWaveNumberExtension, kWaveNumberExt)
    VX_FIELD_S8(pitchSlope, setPitchSlope, kPitchSlope)
    VX_FIELD_S8(bendRange, setBendRange, kBendRange)
    VX_FIELD_U8(filterCutoff, setFilterCutoff, kFilterCutoff)
    VX_FIELD_U8(filterResonanceByte, setFilterResonanceByte, kFilterResonance)
    VX_FIELD_U8(level, setLevel, kLevel)
    VX_FIELD_U8(busMask, setBusMask, kBusMask)

    uint32_t lfoFadeIncrement(int lfo) const {
        return this->be32(lfo == 0 ? kLfo1FadeIncrement : kLfo2FadeIncrement);
    }
    void setLfoFadeIncrement(int lfo, uint32_t value) const requires RecordView<Byte>::kWritable {
        this->setBe32(lfo == 0 ? kLfo1FadeIncrement : kLfo2FadeIncrement, value);
    }

    // The oscillator's wave index: min(field, 396) + extension. 0..31 name a wave sequence of the bank,
    // 32 and above a single wave of the bank's wave group.
    int waveIndex() const {
        int field = waveNumberField();
        return (field < kOscWaveFieldMax ? field : kOscWaveFieldMax) + waveNumberExtension();
    }
    // Indices up to 396 go into the field with extension 0; above 396 the field holds 396 and the
    // extension the rest (cut to 0..651, the most the two fields can hold).
    void setWaveIndex(int index) const requires RecordView<Byte>::kWritable {
        index = std::clamp(index, 0, kOscWaveFieldMax + 255);
        setWaveNumberField(static_cast<uint32_t>(std::min(index, kOscWaveFieldMax)));
        setWaveNumberExtension(index > kOscWaveFieldMax ? index - kOscWaveFieldMax : 0);
    }

    WaveSeqDataT<Byte> waveSeq() const { return WaveSeqDataT<Byte>(this->p_ + kWaveSeq); }
};

using OscData = OscDataT<uint8_t>;
using ConstOscData = OscDataT<const uint8_t>;

}  // namespace vx
