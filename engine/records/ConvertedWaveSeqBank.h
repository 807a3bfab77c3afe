#pragma once
// ConvertedWaveSeqBank: 32 sequences in the engine's converted form: 32 headers, 32 step areas of 256
// slots (step p of a sequence, counted from 1, in slot p) and 32 names of 8 bytes.

#include "engine/records/WaveSeqHeader.h"
#include "engine/records/WaveSeqStep.h"

namespace vx {

template <typename Byte>
class ConvertedWaveSeqBankT : public RecordView<Byte> {
  public:
    static constexpr size_t kSize = 131840;
    static constexpr int kSequenceCount = 32;
    static constexpr size_t kHeaders = 0;      // header i at 16i
    static constexpr size_t kStepAreas = 512;  // sequence i at 512 + 4096i
    static constexpr size_t kStepAreaSize = 4096;
    static constexpr int kAreaSlotCount = 256;
    static constexpr size_t kNames = 131584;  // name i at 131584 + 8i
    static constexpr size_t kNameSize = 8;

    using RecordView<Byte>::RecordView;
    template <typename Other>
    requires std::is_const_v<Byte> ConvertedWaveSeqBankT(const ConvertedWaveSeqBankT<Other>& other)
        : RecordView<Byte>(other.data()) {}

    WaveSeqHeaderT<Byte> header(int i) const {
        return WaveSeqHeaderT<Byte>(this->p_ + kHeaders + 16 * size_t(i));
    }
    Byte* stepArea(int i) const { return this->p_ + kStepAreas + kStepAreaSize * size_t(i); }
    WaveSeqStepT<Byte> slot(int i, int s) const { return WaveSeqStepT<Byte>(stepArea(i) + 16 * size_t(s)); }
    Byte* nameBytes(int i) const { return this->p_ + kNames + kNameSize * size_t(i); }
    std::string name(int i) const { return this->text(kNames + kNameSize * size_t(i), kNameSize); }
};

using ConvertedWaveSeqBank = ConvertedWaveSeqBankT<uint8_t>;
using ConstConvertedWaveSeqBank = ConvertedWaveSeqBankT<const uint8_t>;

}  // namespace vx
