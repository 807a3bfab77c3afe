#pragma once
// HardwareWaveSeqBank: the instrument's wave-sequence bank: 32 headers, a shared pool of 501 step entries
// (links 1..500; entry 0 unused) and 32 names of 8 bytes. A step's wave word with bits 14-15 both set names
// a wave of the card this bank belongs to.

#include "engine/records/WaveSeqHeader.h"
#include "engine/records/WaveSeqStep.h"

namespace vx {

template <typename Byte>
class HardwareWaveSeqBankT : public RecordView<Byte> {
  public:
    static constexpr size_t kSize = 8784;
    static constexpr int kSequenceCount = 32;
    static constexpr size_t kHeaders = 0;  // header i at 16i
    static constexpr size_t kPool = 512;   // entry n at 512 + 16n
    static constexpr int kPoolSlotCount = 501;
    static constexpr size_t kNames = 8528;  // name i at 8528 + 8i
    static constexpr size_t kNameSize = 8;

    using RecordView<Byte>::RecordView;
    template <typename Other>
    requires std::is_const_v<Byte> HardwareWaveSeqBankT(const HardwareWaveSeqBankT<Other>& other)
        : RecordView<Byte>(other.data()) {}

    WaveSeqHeaderT<Byte> header(int i) const {
        return WaveSeqHeaderT<Byte>(this->p_ + kHeaders + 16 * size_t(i));
    }
    Byte* pool() const { return this->p_ + kPool; }
    WaveSeqStepT<Byte> poolEntry(int n) const {
        return WaveSeqStepT<Byte>(this->p_ + kPool + 16 * size_t(n));
    }
    Byte* nameBytes(int i) const { return this->p_ + kNames + kNameSize * size_t(i); }
    std::string name(int i) const { return this->text(kNames + kNameSize * size_t(i), kNameSize); }
};

using HardwareWaveSeqBank = HardwareWaveSeqBankT<uint8_t>;
using ConstHardwareWaveSeqBank = HardwareWaveSeqBankT<const uint8_t>;

}  // namespace vx
