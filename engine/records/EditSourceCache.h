#pragma once
// EditSourceCache: the sources from which the edit performance was last loaded: 82 signed 32-bit entries,
// -2 when unset.

#include <array>
#include <cstddef>
#include <cstdint>

namespace vx {

struct EditSourceCache {
    static constexpr int kEntryCount = 82;
    static constexpr size_t kByteSize = 328;
    static constexpr int32_t kUnset = -2;
    // Entry indices.
    static constexpr int kPerformanceBank = 0;
    static constexpr int kPerformanceIndex = 1;
    static constexpr int kPartBanks = 2;        // 8 entries
    static constexpr int kPartPrograms = 10;    // 8 entries
    static constexpr int kOscWaveBanks = 18;    // 32 entries, part k oscillator n at 4k + n
    static constexpr int kOscWaveIndices = 50;  // 32 entries, same order

    std::array<int32_t, kEntryCount> entries{};

    EditSourceCache() { Reset(); }
    void Reset() { entries.fill(kUnset); }

    int32_t& performanceBank() { return entries[kPerformanceBank]; }
    int32_t& performanceIndex() { return entries[kPerformanceIndex]; }
    int32_t& partBank(int part) { return entries[kPartBanks + part]; }
    int32_t& partProgram(int part) { return entries[kPartPrograms + part]; }
    int32_t& oscWaveBank(int part, int osc) { return entries[kOscWaveBanks + 4 * part + osc]; }
    int32_t& oscWaveIndex(int part, int osc) { return entries[kOscWaveIndices + 4 * part + osc]; }
    int32_t performanceBank() const { return entries[kPerformanceBank]; }
    int32_t performanceIndex() const { return entries[kPerformanceIndex]; }
    int32_t partBank(int part) const { return entries[kPartBanks + part]; }
    int32_t partProgram(int part) const { return entries[kPartPrograms + part]; }
    int32_t oscWaveBank(int part, int osc) const { return entries[kOscWaveBanks + 4 * part + osc]; }
    int32_t oscWaveIndex(int part, int osc) const { return entries[kOscWaveIndices + 4 * part + osc]; }

    // The 328-byte stored image: the entries in order, each little-endian like the other settings words of
    // the state chunks.
    void WriteTo(uint8_t* out) const;
    void ReadFrom(const uint8_t* in);
};

}  // namespace vx
