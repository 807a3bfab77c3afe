#pragma once
// WaveSeqData: one wave sequence as an oscillator carries it: header, 128 step slots (slot 0 never linked,
// so at most 127 steps) and an 11-byte name of which 8 characters are shown.

#include "engine/records/WaveSeqHeader.h"
#include "engine/records/WaveSeqStep.h"

namespace vx {

template <typename Byte>
class WaveSeqDataT : public RecordView<Byte> {
  public:
    static constexpr size_t kSize = 2075;
    static constexpr size_t kHeader = 0;
    static constexpr size_t kSlots = 16;  // slot s at 16 + 16s
    static constexpr int kSlotCount = 128;
    static constexpr int kMaxSteps = 127;
    static constexpr size_t kName = 2064;
    static constexpr size_t kNameSize = 11;
    static constexpr size_t kNameShown = 8;
    static constexpr size_t kNameWritable = 10;  // writes copy at most 10 characters

    using RecordView<Byte>::RecordView;
    template <typename Other>
    requires std::is_const_v<Byte> WaveSeqDataT(const WaveSeqDataT<Other>& other)
        : RecordView<Byte>(other.data()) {}

    WaveSeqHeaderT<Byte> header() const { return WaveSeqHeaderT<Byte>(this->p_ + kHeader); }
    Byte* slots() const { return this->p_ + kSlots; }
    // Slot 0..127; slot s is named by link s.
    WaveSeqStepT<Byte> slot(int s) const { return WaveSeqStepT<Byte>(this->p_ + kSlots + 16 * size_t(s)); }

    std::string name() const { return this->text(kName, kNameSize); }
    // The part of the name that is shown (8 characters).
    std::string shownName() const { return this->text(kName, kNameShown); }
    void setName(std::string_view value) const requires RecordView<Byte>::kWritable {
        this->setText(kName, kNameSize, value, kNameWritable);
    }

    // An empty sequence: header zeroed, every slot free, name zeroed.
    void clearEmpty() const requires RecordView<Byte>::kWritable {
        std::memset(this->p_, 0, kSize);
        for (int s = 0; s < kSlotCount; ++s) slot(s).clearFree();
    }
};

using WaveSeqData = WaveSeqDataT<uint8_t>;
using ConstWaveSeqData = WaveSeqDataT<const uint8_t>;

}  // namespace vx
