// vxgen: generates the instrument's data from the recipes in content/.
//   vxgen waves <resource folder> <generated source file>
//     writes the scrambled wave memory "vxdatex" into the resource folder, and the generated tables
//     of wave sources 5..7 with the wave names as one C++ source file.

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/tonegen/WaveKeystream.h"
#include "engine/tonegen/WaveMemoryLayout.h"
#include "tools/vxgen/WaveRomBuilder.h"

namespace {

int Usage(FILE* out, int status) {
    std::fprintf(out, "usage: vxgen waves <resource folder> <generated source file>\n");
    return status;
}

int Waves(const std::string& resourceDir, const std::string& sourceFile) {
    auto t0 = std::chrono::steady_clock::now();
    std::vector<int16_t> memory;
    std::string generated, error;
    vxgen::WaveRomReport report;
    if (!vxgen::BuildWaveRom(memory, generated, report, error)) {
        std::fprintf(stderr, "vxgen: %s\n", error.c_str());
        return 1;
    }
    // Little-endian bytes, then scrambled with the keystream.
    std::vector<uint8_t> bytes(vxwave::kWaveMemoryBytes);
    for (size_t i = 0; i < memory.size(); ++i) {
        uint16_t v = uint16_t(memory[i]);
        bytes[2 * i] = uint8_t(v);
        bytes[2 * i + 1] = uint8_t(v >> 8);
    }
    vxwave::ApplyKeystream(bytes.data(), bytes.size());
    if (!vxgen::WriteFileAtomically(resourceDir + "/vxdatex", bytes.data(), bytes.size(), error) ||
        !vxgen::WriteFileAtomically(sourceFile, generated.data(), generated.size(), error)) {
        std::fprintf(stderr, "vxgen: %s\n", error.c_str());
        return 1;
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("vxgen: %d waves, %d multisample zones, %.1f s\n", report.waves, report.zones, seconds);
    for (int s = 0; s < vxwave::kWaveSourceCount; ++s)
        std::printf("  source %d: %u samples used, %u free, length scale %.2f\n", s, report.usedSamples[s],
                    report.freeSamples[s], report.scale[s]);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0))
        return Usage(stdout, 0);
    if (argc >= 2 && std::strcmp(argv[1], "waves") == 0) {
        if (argc != 4) return Usage(stderr, 2);
        return Waves(argv[2], argv[3]);
    }
    return Usage(stderr, 2);
}
