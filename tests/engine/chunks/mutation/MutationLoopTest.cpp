// Seeded mutations of valid edit-state chunks, bank chunks of every layout and library files, each
// restored and then used (selected, played, written back, exported): every run ends, the selection stays
// in range, and the sanitizers see no unbounded read or write.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "ChunkFuzzEntries.h"
#include "engine/host/CVxHost.h"
#include "engine/host/StateChunkLayout.h"

namespace L = vx::statechunk;
using namespace vx::chunkfuzz;

namespace {

// Regions of an image that the patches of one input aim at: [begin, end).
struct Region {
    size_t begin, end;
};

// One fuzz input: the mode byte, then patches at offsets inside the regions, with values that are
// extremes or random.
std::vector<uint8_t> MakeInput(std::mt19937& rng, uint8_t mode, const std::vector<Region>& regions) {
    std::vector<uint8_t> input{mode};
    const int patches = 1 + int(rng() % 24);
    static const uint8_t kExtremes[] = {0x00, 0xFF, 0x7F, 0x80, 0x01, 0xFE};
    for (int i = 0; i < patches; ++i) {
        const Region r = regions[rng() % regions.size()];
        const size_t offset = r.begin + rng() % (r.end - r.begin);
        const uint8_t value = rng() % 3 == 0 ? kExtremes[rng() % sizeof kExtremes] : uint8_t(rng());
        input.insert(input.end(), {uint8_t(offset >> 16), uint8_t(offset >> 8), uint8_t(offset), value});
    }
    return input;
}

void ExpectSelectionInRange(CVxHost& host) {
    const vx::HostSettings& s = host.settings();
    EXPECT_TRUE(s.currentBank >= 0 && s.currentBank < CVxHost::kBankCount);
    EXPECT_TRUE(s.currentPerformance >= 0 && s.currentPerformance < 50);
    EXPECT_TRUE(s.currentPart >= 0 && s.currentPart < 8);
    EXPECT_TRUE(s.currentOsc >= 0 && s.currentOsc < 4);
}

TEST(ChunkMutation, EditStateChunks) {
    CVxHost& host = FuzzHost();
    std::mt19937 rng(16001);
    // The settings, the selection bytes, the edit performance's head and parts, effect words and the tail.
    const std::vector<Region> regions = {{16, 1000}, {994, 994 + 37 + 8 * 21}, {994, 71007}, {71007, 71208}};
    for (int i = 0; i < 1200; ++i) {
        const std::vector<uint8_t> input = MakeInput(rng, uint8_t(rng()), regions);
        RunProgramChunk(host, input.data(), input.size());
        ExpectSelectionInRange(host);
        if (HasFailure()) FAIL() << "iteration " << i;
    }
}

TEST(ChunkMutation, BankChunksOfEveryLayout) {
    CVxHost& host = FuzzHost();
    std::mt19937 rng(16002);
    const size_t body = L::kBankBodyShift;
    const std::vector<Region> layouts[4] = {
        // Current: performance heads and parts, programs, wave sequences, the body.
        {{16, 16 + 300},
         {L::kBankPrograms, L::kBankWaveSeqs},
         {L::kBankWaveSeqs, body},
         {body + 16, body + 1000}},
        {{L::kOldSettingsOnlySettings, L::kOldSettingsOnlySize}, {16, L::kOldSettingsOnlySettings}},
        {{L::kOldCompactPrograms, L::kOldWaveSeqBanks},
         {L::kOldCompactProgramsSettings, L::kOldCompactProgramsSize}},
        {{16, L::kOldCompactPrograms},
         {L::kOldCompactPrograms, L::kOldWaveSeqBanks},
         {L::kOldWaveSeqBanks, 467416}},
    };
    const int rounds[4] = {6, 60, 60, 12};
    for (int layout = 0; layout < 4; ++layout) {
        for (int i = 0; i < rounds[layout]; ++i) {
            // Every fourth input of a layout is one byte short and must be refused.
            const uint8_t mode = uint8_t(layout | (i % 4 == 3 ? 4 : 0));
            const std::vector<uint8_t> input = MakeInput(rng, mode, layouts[layout]);
            RunBankChunk(host, input.data(), input.size());
            ExpectSelectionInRange(host);
            if (HasFailure()) FAIL() << "layout " << layout << " iteration " << i;
        }
    }
}

TEST(ChunkMutation, LibraryFiles) {
    CVxHost& host = FuzzHost();
    std::mt19937 rng(16003);
    const std::filesystem::path path =
        std::filesystem::path(VX_TEST_OUT_DIR) / ("mutation-" + std::to_string(::getpid()) + ".cards");
    const std::vector<Region> regions = {
        {16, 16 + 300}, {L::kBankPrograms, L::kBankWaveSeqs}, {L::kBankWaveSeqs, L::kLibraryReserved}};
    for (int i = 0; i < 8; ++i) {
        const std::vector<uint8_t> input = MakeInput(rng, uint8_t(i % 4), regions);
        RunLibraryFile(host, path.string(), input.data(), input.size());
        ExpectSelectionInRange(host);
        if (HasFailure()) FAIL() << "iteration " << i;
    }
    std::filesystem::remove(path);
}

}  // namespace
