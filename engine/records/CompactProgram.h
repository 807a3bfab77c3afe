#pragma once
// CompactProgram: the instrument's 426-byte program: ProgramData bytes 0..89, then four 84-byte
// oscillator blocks (the first 84 bytes of OscData A..D).

#include "engine/records/ProgramData.h"

namespace vx {

template <typename Byte>
class CompactProgramT : public RecordView<Byte> {
  public:
    static constexpr size_t kSize = 426;
    static constexpr size_t kOsc = 90;  // oscillator block n at 90 + 84n
    static constexpr size_t kOscSize = OscData::kBlockSize;

    using RecordView<Byte>::RecordView;
    template <typename Other>
    requires std::is_const_v<Byte> CompactProgramT(const CompactProgramT<Other>& other)
        : RecordView<Byte>(other.data()) {}

    std::string name() const { return this->text(0, ProgramData::kNameSize); }
    // Program head fields (bytes 0..89) read through a ProgramData view; only those bytes exist here.
    ProgramDataT<Byte> head() const { return ProgramDataT<Byte>(this->p_); }
    // Oscillator block n as an OscData view: only its first 84 bytes exist in the compact form.
    OscDataT<Byte> oscBlock(int n) const { return OscDataT<Byte>(this->p_ + kOsc + kOscSize * size_t(n)); }
};

using CompactProgram = CompactProgramT<uint8_t>;
using ConstCompactProgram = CompactProgramT<const uint8_t>;

// Expands a compact program: bytes 0..89, each oscillator's 84-byte block; the embedded wave sequences
// are zeroed.
void ExpandCompactProgram(ConstCompactProgram in, ProgramData out);

}  // namespace vx
