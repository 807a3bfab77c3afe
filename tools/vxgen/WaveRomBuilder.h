#pragma once
// Builds the wave memory from the wave catalogue: synthesises every wave, lays out the eight wave
// sources (families at their fixed places, multisample zones in the free space of each source's
// region), writes directory, zone and sample tables, scrambles the result and emits the generated
// tables of sources 5..7 and the wave names as C++ source.

#include <cstdint>
#include <string>
#include <vector>

namespace vxgen {

struct WaveRomReport {
    int waves = 0;
    int zones = 0;
    double scale[8] = {1, 1, 1, 1, 1, 1, 1, 1};  // length scale each source needed to fit
    uint32_t usedSamples[8] = {};
    uint32_t freeSamples[8] = {};
};

// Builds the unscrambled wave memory (7,077,888 samples) and the generated source text.
bool BuildWaveRom(std::vector<int16_t>& memory, std::string& generatedSource, WaveRomReport& report,
                  std::string& error);

// Writes `data` to `path` atomically (temporary file in the same folder, flush, rename).
bool WriteFileAtomically(const std::string& path, const void* data, size_t size, std::string& error);

}  // namespace vxgen
