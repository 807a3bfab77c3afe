#pragma once
// WaveSeqHeader: the 16-byte head of a wave sequence. Positions (loop start, loop end, start step) are
// edited; the start link, the crossfade flag, the modulation range and the times are derived from them.

#include "engine/records/RecordView.h"

namespace vx {

template <typename Byte>
class WaveSeqHeaderT : public RecordView<Byte> {
  public:
    static constexpr size_t kSize = 16;
    static constexpr size_t kFirst = 0;       // BE16 link of the first step; 0 = empty
    static constexpr size_t kStartLink = 2;   // BE16 link of the step at the start position (derived)
    static constexpr size_t kLoopStart = 4;   // u8 position
    static constexpr size_t kLoopEnd = 5;     // u8 position
    static constexpr size_t kLoop = 6;        // bit 7 direction (1 = back and forth), bits 0-6 repeats
    static constexpr size_t kStartStep = 7;   // u8 position
    static constexpr size_t kModSource = 8;   // bits 0-6 modulation source, bit 7 crossfade flag (derived)
    static constexpr size_t kModAmount = 9;   // s8
    static constexpr size_t kModRange = 10;   // BE16 signed (derived)
    static constexpr size_t kStartTime = 12;  // BE16 (derived)
    static constexpr size_t kTotalTime = 14;  // BE16, at most 0x7FFF (derived)

    using RecordView<Byte>::RecordView;
    template <typename Other>
    requires std::is_const_v<Byte> WaveSeqHeaderT(const WaveSeqHeaderT<Other>& other)
        : RecordView<Byte>(other.data()) {}

    VX_FIELD_BE16(first, setFirst, kFirst)
    VX_FIELD_BE16(startLink, setStartLink, kStartLink)
    VX_FIELD_U8(loopStart, setLoopStart, kLoopStart)
    VX_FIELD_U8(loopEnd, setLoopEnd, kLoopEnd)
    VX_FIELD_U8(loopByte, setLoopByte, kLoop)
    VX_FIELD_U8(startStep, setStartStep, kStartStep)
    VX_FIELD_U8(modSourceByte, setModSourceByte, kModSource)
    VX_FIELD_S8(modAmount, setModAmount, kModAmount)
    VX_FIELD_SBE16(modRange, setModRange, kModRange)
    VX_FIELD_BE16(startTime, setStartTime, kStartTime)
    VX_FIELD_BE16(totalTime, setTotalTime, kTotalTime)

    bool isEmpty() const { return first() == 0; }
    // Loop direction: 0 "FOR" (forward), 1 "B/F" (back and forth).
    int loopDirection() const { return loopByte() >> 7; }
    int loopRepeats() const { return loopByte() & 0x7F; }
    int modSource() const { return modSourceByte() & 0x7F; }
    bool crossfadeFlag() const { return (modSourceByte() & 0x80) != 0; }

    void setLoopDirection(int value) const requires RecordView<Byte>::kWritable {
        setLoopByte((loopByte() & 0x7F) | (value != 0 ? 0x80 : 0));
    }
    void setLoopRepeats(int value) const requires RecordView<Byte>::kWritable {
        setLoopByte((loopByte() & 0x80) | (value & 0x7F));
    }
    void setModSource(int value) const requires RecordView<Byte>::kWritable {
        setModSourceByte((modSourceByte() & 0x80) | (value & 0x7F));
    }
    void setCrossfadeFlag(bool on) const requires RecordView<Byte>::kWritable {
        setModSourceByte((modSourceByte() & 0x7F) | (on ? 0x80 : 0));
    }
};

using WaveSeqHeader = WaveSeqHeaderT<uint8_t>;
using ConstWaveSeqHeader = WaveSeqHeaderT<const uint8_t>;

}  // namespace vx
