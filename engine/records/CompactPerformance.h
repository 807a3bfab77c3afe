#pragma once
// CompactPerformance: the instrument's 181-byte performance as the factory tables and SysEx dumps hold it:
// name and packed effect setup, then eight 18-byte parts (PartData bytes 0..17).

#include "engine/records/PerformanceData.h"

namespace vx {

template <typename Byte>
class CompactPerformanceT : public RecordView<Byte> {
  public:
    static constexpr size_t kSize = 181;
    static constexpr size_t kParts = 37;  // part k at 37 + 18k
    static constexpr size_t kPartSize = PartData::kCompactSize;

    using RecordView<Byte>::RecordView;
    template <typename Other>
    requires std::is_const_v<Byte> CompactPerformanceT(const CompactPerformanceT<Other>& other)
        : RecordView<Byte>(other.data()) {}

    std::string name() const { return this->text(0, PerformanceData::kNameSize); }
    // Part k as a PartData view: only bytes 0..17 exist in the compact form.
    PartDataT<Byte> part(int k) const { return PartDataT<Byte>(this->p_ + kParts + kPartSize * size_t(k)); }
};

using CompactPerformance = CompactPerformanceT<uint8_t>;
using ConstCompactPerformance = CompactPerformanceT<const uint8_t>;

// Expands a compact performance: name and effect bytes, each part's 18 bytes with active = 1 (0 when the
// program byte has bit 7 set) and spare bytes 0; the embedded programs are zeroed.
void ExpandCompactPerformance(ConstCompactPerformance in, PerformanceData out);

}  // namespace vx
