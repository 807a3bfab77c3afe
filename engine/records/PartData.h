#pragma once
// PartData: one of the eight parts of a performance: program bank and number, level, bus, mode, zones,
// tuning, delay and the active flag.

#include "engine/records/RecordView.h"

namespace vx {

constexpr int kProgramsPerBank = 35;  // a program byte of 35 or more (read unsigned) marks an unused part

template <typename Byte>
class PartDataT : public RecordView<Byte> {
  public:
    static constexpr size_t kSize = 21;
    static constexpr size_t kCompactSize = 18;  // bytes 0..17 as the stored forms hold them
    static constexpr size_t kBankByte = 0;
    static constexpr size_t kProgram = 1;  // s8
    static constexpr size_t kLevel = 2;
    static constexpr size_t kBus = 3;   // s8: 0..100 pan A..B, 101 C, 102 C+D, 103 D, 104 all, 105 own mask
    static constexpr size_t kMode = 4;  // bits 0-1 key priority, 2-3 voice mode, 4-5 carried, 6-7 bank kind
    static constexpr size_t kKeyLow = 5;
    static constexpr size_t kKeyHigh = 6;
    static constexpr size_t kVelocityLow = 7;
    static constexpr size_t kVelocityHigh = 8;
    static constexpr size_t kTranspose = 9;  // s8
    static constexpr size_t kDetune = 10;    // s8
    static constexpr size_t kScale = 11;
    static constexpr size_t kRootKey = 12;
    static constexpr size_t kReserved13 = 13;
    static constexpr size_t kReserved14 = 14;     // s8
    static constexpr size_t kSustainSwitch = 15;  // s8: 0 pedal holds, 1 part ignores the pedal
    static constexpr size_t kDelay = 16;          // BE16 0..9999
    static constexpr size_t kActive = 18;
    static constexpr size_t kSpare = 19;  // 2 bytes

    using RecordView<Byte>::RecordView;
    template <typename Other>
    requires std::is_const_v<Byte> PartDataT(const PartDataT<Other>& other)
        : RecordView<Byte>(other.data()) {}

    VX_FIELD_U8(bankByte, setBankByte, kBankByte)
    VX_FIELD_S8(program, setProgram, kProgram)
    VX_FIELD_U8(level, setLevel, kLevel)
    VX_FIELD_S8(bus, setBus, kBus)
    VX_FIELD_U8(mode, setMode, kMode)
    VX_FIELD_U8(keyLow, setKeyLow, kKeyLow)
    VX_FIELD_U8(keyHigh, setKeyHigh, kKeyHigh)
    VX_FIELD_U8(velocityLow, setVelocityLow, kVelocityLow)
    VX_FIELD_U8(velocityHigh, setVelocityHigh, kVelocityHigh)
    VX_FIELD_S8(transpose, setTranspose, kTranspose)
    VX_FIELD_S8(detune, setDetune, kDetune)
    VX_FIELD_U8(scale, setScale, kScale)
    VX_FIELD_U8(rootKey, setRootKey, kRootKey)
    VX_FIELD_U8(reserved13, setReserved13, kReserved13)
    VX_FIELD_S8(reserved14, setReserved14, kReserved14)
    VX_FIELD_S8(sustainSwitch, setSustainSwitch, kSustainSwitch)
    VX_FIELD_BE16(delay, setDelay, kDelay)
    VX_FIELD_U8(active, setActive, kActive)

    // A part is used when its program byte read unsigned is below 35.
    bool isUsed() const { return this->u8(kProgram) < kProgramsPerBank; }

    // Mode byte fields. KeyPriority: 0 "LOW", 1 "HI", 2 "LAST", 3 "---".
    // VoiceMode: 0 "---", 1 "POLYPHONIC", 2 "UNI RETRIG", 3 "UNI LEGATO".
    int keyPriority() const { return mode() & 3; }
    int voiceMode() const { return (mode() >> 2) & 3; }
    int bankKind() const { return (mode() >> 6) & 3; }
    void setKeyPriority(int value) const requires RecordView<Byte>::kWritable {
        setMode((mode() & ~0x03) | (value & 3));
    }
    void setVoiceMode(int value) const requires RecordView<Byte>::kWritable {
        setMode((mode() & ~0x0C) | ((value & 3) << 2));
    }
    void setBankKind(int kind) const requires RecordView<Byte>::kWritable {
        setMode((mode() & 0x3F) | ((kind & 3) << 6));
    }
};

using PartData = PartDataT<uint8_t>;
using ConstPartData = PartDataT<const uint8_t>;

}  // namespace vx
