#pragma once
// ProgramData: a program: name, mix envelope and vector block, structure, oscillator bank kinds and four
// oscillators A..D.

#include "engine/records/OscData.h"

namespace vx {

// ProgramData byte 86.
enum ProgramStructure : int { kStructureSingle = 0, kStructureDual = 1, kStructureQuad = 2 };

template <typename Byte>
class ProgramDataT : public RecordView<Byte> {
  public:
    static constexpr size_t kSize = 8726;
    static constexpr size_t kName = 0;
    static constexpr size_t kNameSize = 16;
    static constexpr size_t kNameWritable = 15;
    static constexpr size_t kMixTimes = 16;      // 4 x u8 t1..t4, indices into RateTimeTable
    static constexpr size_t kDerivedTimes = 20;  // 7 x BE16: T(t1) T(t2) T(t3) T(t3) T(t2) T(t1) T(t4)
    static constexpr size_t kSlopesX = 34;       // 4 x BE32 signed
    static constexpr size_t kSlopesY = 50;       // 4 x BE32 signed
    static constexpr size_t kMixX = 66;          // 5 x u8 X positions of mix points 0..4
    static constexpr size_t kMixY = 71;          // 5 x u8 Y positions
    static constexpr size_t kMixRepeats = 76;
    static constexpr size_t kMixLoop = 77;    // MixLoopMode 0..6
    static constexpr size_t kMixMod = 78;     // 8 x s8: X src1, X amt1, X src2, X amt2, Y src1, ...
    static constexpr size_t kStructure = 86;  // s8 ProgramStructure
    static constexpr size_t kHardSync = 87;
    static constexpr size_t kOscBankKinds = 88;  // bit n low kind bit, bit n+4 high kind bit of osc n
    static constexpr size_t kReserved89 = 89;
    static constexpr size_t kOsc = 90;       // oscillator n at 90 + 2159n
    static constexpr size_t kHeadSize = 90;  // bytes shared with CompactProgram
    static constexpr int kOscCount = 4;
    static constexpr int kMixPointCount = 5;
    static constexpr int kMixSegmentCount = 4;
    static constexpr int kDerivedTimeCount = 7;

    using RecordView<Byte>::RecordView;
    template <typename Other>
    requires std::is_const_v<Byte> ProgramDataT(const ProgramDataT<Other>& other)
        : RecordView<Byte>(other.data()) {}

    std::string name() const { return this->text(kName, kNameSize); }
    void setName(std::string_view value) const requires RecordView<Byte>::kWritable {
        this->setText(kName, kNameSize, value, kNameWritable);
    }

    uint8_t mixTime(int n) const { return this->u8(kMixTimes + n); }  // n 0..3 = t1..t4
    void setMixTime(int n, int value) const requires RecordView<Byte>::kWritable {
        this->setU8(kMixTimes + n, value);
    }
    uint16_t derivedTime(int i) const { return this->be16(kDerivedTimes + 2 * i); }    // i 0..6
    int32_t slopeX(int segment) const { return this->sbe32(kSlopesX + 4 * segment); }  // segment 0..3
    int32_t slopeY(int segment) const { return this->sbe32(kSlopesY + 4 * segment); }
    void setDerivedTime(int i, uint32_t value) const requires RecordView<Byte>::kWritable {
        this->setBe16(kDerivedTimes + 2 * i, value);
    }
    void setSlopeX(int segment, int32_t value) const requires RecordView<Byte>::kWritable {
        this->setBe32(kSlopesX + 4 * segment, static_cast<uint32_t>(value));
    }
    void setSlopeY(int segment, int32_t value) const requires RecordView<Byte>::kWritable {
        this->setBe32(kSlopesY + 4 * segment, static_cast<uint32_t>(value));
    }
    uint8_t mixX(int point) const { return this->u8(kMixX + point); }  // point 0..4
    uint8_t mixY(int point) const { return this->u8(kMixY + point); }
    void setMixX(int point, int value) const requires RecordView<Byte>::kWritable {
        this->setU8(kMixX + point, value);
    }
    void setMixY(int point, int value) const requires RecordView<Byte>::kWritable {
        this->setU8(kMixY + point, value);
    }
    int8_t mixMod(int i) const { return this->s8(kMixMod + i); }  // i 0..7
    void setMixMod(int i, int value) const requires RecordView<Byte>::kWritable {
        this->setU8(kMixMod + i, value);
    }
    VX_FIELD_U8(mixRepeats, setMixRepeats, kMixRepeats)
    VX_FIELD_U8(mixLoop, setMixLoop, kMixLoop)
    VX_FIELD_S8(structure, setStructure, kStructure)
    VX_FIELD_U8(hardSync, setHardSync, kHardSync)
    VX_FIELD_U8(oscBankKinds, setOscBankKinds, kOscBankKinds)
    VX_FIELD_U8(reserved89, setReserved89, kReserved89)

    // BankCode kind 0..3 of oscillator n: 2 x bit(n + 4) + bit(n) of byte 88.
    int oscBankKind(int n) const {
        int kinds = oscBankKinds();
        return (((kinds >> (n + 4)) & 1) << 1) | ((kinds >> n) & 1);
    }
    void setOscBankKind(int n, int kind) const requires RecordView<Byte>::kWritable {
        int kinds = oscBankKinds() & ~((1 << n) | (1 << (n + 4)));
        kinds |= (kind & 1) << n;
        kinds |= ((kind >> 1) & 1) << (n + 4);
        setOscBankKinds(kinds);
    }

    // Oscillator 0..3 (A..D).
    OscDataT<Byte> osc(int n) const {
        return OscDataT<Byte>(this->p_ + kOsc + OscDataT<Byte>::kSize * size_t(n));
    }
};

using ProgramData = ProgramDataT<uint8_t>;
using ConstProgramData = ProgramDataT<const uint8_t>;

}  // namespace vx
