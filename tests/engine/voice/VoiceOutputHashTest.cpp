// The voices render exactly what they rendered when this table was taken: a worst-case quad patch (four
// oscillators playing crossfading sequences, resonant filter, hard sync, an LFO on pitch) at several note
// counts, so that full and partly filled lane blocks, loops, one-shots, parked slots and hard-sync restarts
// all take part; the four buses and the oscilloscope history hashed bit for bit. A change to the voice
// render that should not change the sound (a faster loop, a new build setting) must leave every row as it
// is; a change meant to alter the sound renews the table.
//
// To renew the table: VX_PRINT_VOICE_OUTPUT_HASHES=1 test_engine_voice --gtest_filter='VoiceOutput.*'

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/records/PerformanceData.h"
#include "engine/tonegen/CVxToneGenerator.h"
#include "tests/support/FloatHash.h"
#include "tests/support/engine/QuadPatch.h"
#include "tests/support/engine/WaveDataCheck.h"

namespace voice_output_hash_test {

struct Case {
    const char* name;
    int voices;  // the voice count set
    int notes;   // quad notes started together (four voices each)
    bool hardSync;
};

constexpr Case kCases[] = {
    {"one full block", 8, 2, true},
    {"four full blocks", 32, 8, true},
    {"partial blocks", 32, 5, true},
    {"no sync, many blocks", 64, 13, false},
};

// Taken from the voice render when the table was made; one row per case: buses, oscilloscope history.
constexpr uint64_t kExpected[][2] = {
    {0x2600ab87688be53full, 0x51c317e8262539f8ull},  // one full block
    {0x22d5acb0e93af23bull, 0x76b2a3394219d3f0ull},  // four full blocks
    {0x3bc032a1ae2b8c63ull, 0x305eff0d6722043aull},  // partial blocks
    {0xe08a84ffaf3d421full, 0x85266a8ef6b20e71ull},  // no sync, many blocks
};
static_assert(sizeof kExpected / sizeof kExpected[0] == sizeof kCases / sizeof kCases[0]);

}  // namespace voice_output_hash_test

TEST(VoiceOutput, EachCaseRendersBitForBitAsBefore) {
    using namespace voice_output_hash_test;
    ASSERT_TRUE(vx::test::waveMemoryLoaded());
    const bool print = std::getenv("VX_PRINT_VOICE_OUTPUT_HASHES") != nullptr;
    int index = 0;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes(vx::PerformanceData::kSize, 0);
        BuildQuadPatch(vx::PerformanceData(bytes.data()), {.hardSync = c.hardSync, .varied = true});
        auto tg = std::make_unique<CVxToneGenerator>();
        tg->SetPerformance(bytes.data());
        tg->SetVoiceCount(c.voices);
        float block[4][32] = {};
        float* buses[4] = {block[0], block[1], block[2], block[3]};
        uint64_t busHash = vx::test::kFloatHashSeed;
        float peak = 0.0f;
        // Notes start in a staggered way and some end early, so lanes fall silent and start mid-block.
        for (int i = 0; i < 700; ++i) {
            if (i < c.notes) tg->PostMidiEvent(0x90, 30 + 7 * i % 60, 60 + 5 * i, i % 32, false);
            if (i == 400)
                for (int n = 0; n < c.notes; n += 2) tg->PostMidiEvent(0x80, 30 + 7 * n % 60, 0, 3, false);
            const int frames = i % 5 == 4 ? 17 : 32;  // a short block now and then
            tg->Render(0, buses, frames);
            for (int b = 0; b < 4; ++b) {
                busHash = vx::test::HashFloats(block[b], size_t(frames), busHash);
                for (int k = 0; k < frames; ++k) peak = std::max(peak, std::fabs(block[b][k]));
            }
        }
        EXPECT_GT(peak, 0.01f) << "the case made no sound";
        const CVxBufferManager& history = *tg->bufferManager();
        uint64_t scopeHash = vx::test::kFloatHashSeed;
        for (int ch = 0; ch < history.channelCount(); ++ch)
            for (int p = 0; p < CVxBufferManager::kPages; ++p)
                scopeHash =
                    vx::test::HashFloats(history.page(ch, p), size_t(history.pageLength()), scopeHash);
        if (print) {
            std::printf("    {0x%016llxull, 0x%016llxull},  // %s\n",
                        static_cast<unsigned long long>(busHash), static_cast<unsigned long long>(scopeHash),
                        c.name);
        } else {
            EXPECT_EQ(busHash, kExpected[index][0]);
            EXPECT_EQ(scopeHash, kExpected[index][1]);
        }
        ++index;
    }
}
