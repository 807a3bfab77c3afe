#pragma once
// PerformanceData: a performance: name, packed effect setup, eight parts and the program each part plays.

#include "engine/records/PartData.h"
#include "engine/records/ProgramData.h"

namespace vx {

template <typename Byte>
class PerformanceDataT : public RecordView<Byte> {
  public:
    static constexpr size_t kSize = 70013;
    static constexpr size_t kName = 0;
    static constexpr size_t kNameSize = 16;
    static constexpr size_t kNameWritable = 15;
    static constexpr size_t kEffectSetup = 16;  // PackedEffectSetup
    static constexpr size_t kEffectSetupSize = 21;
    static constexpr size_t kParts = 37;      // part k at 37 + 21k
    static constexpr size_t kPrograms = 205;  // program of part k at 205 + 8726k
    static constexpr size_t kHeadSize = 37;   // bytes shared with CompactPerformance
    static constexpr int kPartCount = 8;

    using RecordView<Byte>::RecordView;
    template <typename Other>
    requires std::is_const_v<Byte> PerformanceDataT(const PerformanceDataT<Other>& other)
        : RecordView<Byte>(other.data()) {}

    std::string name() const { return this->text(kName, kNameSize); }
    void setName(std::string_view value) const requires RecordView<Byte>::kWritable {
        this->setText(kName, kNameSize, value, kNameWritable);
    }

    Byte* effectSetup() const { return this->p_ + kEffectSetup; }
    PartDataT<Byte> part(int k) const {
        return PartDataT<Byte>(this->p_ + kParts + PartDataT<Byte>::kSize * size_t(k));
    }
    ProgramDataT<Byte> program(int k) const {
        return ProgramDataT<Byte>(this->p_ + kPrograms + ProgramDataT<Byte>::kSize * size_t(k));
    }
};

using PerformanceData = PerformanceDataT<uint8_t>;
using ConstPerformanceData = PerformanceDataT<const uint8_t>;

}  // namespace vx
