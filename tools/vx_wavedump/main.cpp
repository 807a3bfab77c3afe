// vx_wavedump: prints every wave of every wave source of the wave data (kind, zones, root keys, loop
// points, sample ranges) and checks that every pointer and loop lies inside the memory and that the
// parking samples are zero. Exit status 0 when the data is sound.
//   vx_wavedump [resource folder]

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/tonegen/CVxToneGenerator.h"
#include "engine/tonegen/WaveMemoryInspector.h"

namespace {
const char kUsage[] = "usage: vx_wavedump [resource folder]\n";
}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc > 2) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (argc == 2) CVxToneGenerator::SetResourceFolder(argv[1]);
    CVxToneGenerator generator;  // loads the wave memory for the life of the program
    if (!CVxToneGenerator::HasWaveMemory()) {
        std::fprintf(stderr, "vx_wavedump: no usable wave data\n");
        return 1;
    }
    std::string listing;
    WaveInspection r =
        InspectWaveMemory(CVxToneGenerator::waveMemory(), CVxToneGenerator::waveSources(), &listing);
    std::fputs(listing.c_str(), stdout);
    for (const auto& e : r.errors) std::fprintf(stderr, "error: %s\n", e.c_str());
    std::printf("%d waves, %d zones, %zu errors\n", r.waves, r.zones, r.errors.size());
    return r.errors.empty() ? 0 : 1;
}
