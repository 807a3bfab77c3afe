#pragma once
// WaveSeqStep: one 16-byte step slot of a wave sequence, linked to its neighbours by 1-based slot numbers.

#include "engine/records/RecordView.h"

namespace vx {

constexpr uint16_t kStepLinkNone = 0;        // next = 0: last step; prev = 0: first step
constexpr uint16_t kStepFree = 0xFFFF;       // next = 0xFFFF: the slot is free
constexpr uint16_t kLoopMarkNone = 0xFFFF;   // loop mark: not part of the loop's ends
constexpr uint16_t kLoopMarkStart = 0xFFFE;  // loop mark: this step starts the loop
constexpr int kCoarseHighWaveBias = 72;      // coarse byte bias of a step whose wave number is above 364
constexpr int kStepWaveSplit = 365;          // first wave number stored with the coarse bias

template <typename Byte>
class WaveSeqStepT : public RecordView<Byte> {
  public:
    static constexpr size_t kSize = 16;
    static constexpr size_t kNext = 0;        // BE16 link of the next step
    static constexpr size_t kPrev = 2;        // BE16 link of the previous step
    static constexpr size_t kLoopMark = 4;    // BE16 loop mark
    static constexpr size_t kWaveWord = 6;    // BE16: bits 10-13 wave-bank code, bits 0-9 wave number
    static constexpr size_t kCoarse = 8;      // s8, + 72 when the wave number is above 364
    static constexpr size_t kFine = 9;        // s8 -99..99
    static constexpr size_t kCrossfade = 10;  // BE16 0..998, half duration units
    static constexpr size_t kDuration = 12;   // BE16 1..500 (500 = gate)
    static constexpr size_t kLevel = 14;      // u8 0..99
    static constexpr size_t kWeight = 15;     // u8 modulation weight 0..127 (derived)

    using RecordView<Byte>::RecordView;
    template <typename Other>
    requires std::is_const_v<Byte> WaveSeqStepT(const WaveSeqStepT<Other>& other)
        : RecordView<Byte>(other.data()) {}

    VX_FIELD_BE16(next, setNext, kNext)
    VX_FIELD_BE16(prev, setPrev, kPrev)
    VX_FIELD_BE16(loopMark, setLoopMark, kLoopMark)
    VX_FIELD_BE16(waveWord, setWaveWord, kWaveWord)
    VX_FIELD_S8(coarseByte, setCoarseByte, kCoarse)
    VX_FIELD_S8(fine, setFine, kFine)
    VX_FIELD_BE16(crossfade, setCrossfade, kCrossfade)
    VX_FIELD_BE16(duration, setDuration, kDuration)
    VX_FIELD_U8(level, setLevel, kLevel)
    VX_FIELD_U8(weight, setWeight, kWeight)

    bool isFree() const { return next() == kStepFree; }

    // Wave word bits 10-13: 0 names wave group 10 (banks 0..10); code c names bank c + 10.
    int waveBankCode() const { return (waveWord() >> 10) & 0xF; }
    int waveBank() const { return waveBankCode() + 10; }
    // The wave number with the 365 rule: a coarse byte above 24 marks a number above 364.
    bool hasHighWave() const { return coarseByte() > 24; }
    int waveNumber() const { return (waveWord() & 0x3FF) + (hasHighWave() ? kStepWaveSplit : 0); }
    int coarse() const { return hasHighWave() ? coarseByte() - kCoarseHighWaveBias : coarseByte(); }

    // Frees the slot: next 0xFFFF, the other bytes 0.
    void clearFree() const requires RecordView<Byte>::kWritable {
        std::memset(this->p_, 0, kSize);
        setNext(kStepFree);
    }
};

using WaveSeqStep = WaveSeqStepT<uint8_t>;
using ConstWaveSeqStep = WaveSeqStepT<const uint8_t>;

// Wave-word bank code of a bank: 0 for banks up to 10, else (bank + 6) mod 16.
constexpr int StepWaveBankCode(int bank) { return bank <= 10 ? 0 : (bank + 6) % 16; }
// Wave-word bits 0-9 of a wave number: w up to 364, else (w - 365) mod 1024.
constexpr int StepWaveBits(int wave) {
    return wave < kStepWaveSplit ? (wave & 0x3FF) : ((wave - kStepWaveSplit) & 0x3FF);
}

}  // namespace vx
