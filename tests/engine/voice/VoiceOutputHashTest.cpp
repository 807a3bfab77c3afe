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
#include <cstring>
#include <memory>
#include <vector>

#include "engine/records/PerformanceData.h"
#include "engine/records/ProgramStructure.h"
#include "engine/tonegen/CVxToneGenerator.h"
#include "tests/support/engine/PlainPerformance.h"

namespace voice_output_hash_test {

uint64_t HashFloats(const float* x, size_t n, uint64_t h) {
    for (size_t i = 0; i < n; ++i) {
        uint32_t bits;
        std::memcpy(&bits, &x[i], sizeof bits);
        for (int b = 0; b < 4; ++b) {
            h ^= (bits >> (8 * b)) & 0xFF;
            h *= 1099511628211ull;
        }
    }
    return h;
}

// The quad patch: every oscillator a four-step crossfading sequence whose waves alternate between a
// single-cycle wave and a sampled one, the filter resonant, hard sync on, LFO 1 on pitch.
void BuildQuadPatch(vx::PerformanceData perf, bool hardSync) {
    SetUpOnePart(perf, 50);
    vx::ProgramData prog = perf.program(0);
    prog.setStructure(int8_t(vx::kStructureQuad));
    prog.setHardSync(hardSync ? 1 : 0);
    for (int o = 0; o < 4; ++o) {
        vx::OscData osc = prog.osc(o);
        osc.setPitchSlope(50);
        osc.setLevel(99);
        for (int i = 0; i < 4; ++i) osc.setU8(size_t(38 + i), 99);
        osc.setU8(37, 20);
        osc.setFilterCutoff(60 + 5 * o);
        osc.setFilterResonanceByte(0x80 | 80);  // resonance mode
        osc.setU8(6, 60);                       // LFO 1 rate
        osc.setU8(7, 99);                       // LFO 1 amount
        osc.setU8(48, kModLfo1);                // pitch source 1: LFO 1
        osc.setU8(49, 20);
        vx::WaveSeqData seq = osc.waveSeq();
        seq.clearEmpty();
        vx::WaveSeqHeader h = seq.header();
        h.setFirst(1);
        h.setStartLink(1);
        for (int s = 1; s <= 4; ++s) {
            vx::WaveSeqStep st = seq.slot(s);
            st.setNext(uint32_t(s < 4 ? s + 1 : 0));
            st.setPrev(uint32_t(s - 1));
            st.setLoopMark(0xFFFF);
            // Even steps: a single-cycle wave; odd steps: a sampled wave of kind 3 or 4.
            st.setWaveWord(s % 2 == 0 ? uint32_t(40 + s + o)
                                      : uint32_t((3 + s / 2 % 2) << 10 | (32 + 5 * s + o)));
            st.setCrossfade(6 + o);
            st.setDuration(3 + s);
            st.setU8(vx::WaveSeqStep::kLevel, 99);
        }
    }
}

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
    ASSERT_TRUE(CVxToneGenerator::HasWaveMemory() || CVxToneGenerator::LoadWaveRom());
    const bool print = std::getenv("VX_PRINT_VOICE_OUTPUT_HASHES") != nullptr;
    int index = 0;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes(vx::PerformanceData::kSize, 0);
        BuildQuadPatch(vx::PerformanceData(bytes.data()), c.hardSync);
        auto tg = std::make_unique<CVxToneGenerator>();
        tg->SetPerformance(bytes.data());
        tg->SetVoiceCount(c.voices);
        float block[4][32] = {};
        float* buses[4] = {block[0], block[1], block[2], block[3]};
        uint64_t busHash = 1469598103934665603ull;
        float peak = 0.0f;
        // Notes start in a staggered way and some end early, so lanes fall silent and start mid-block.
        for (int i = 0; i < 700; ++i) {
            if (i < c.notes) tg->PostMidiEvent(0x90, 30 + 7 * i % 60, 60 + 5 * i, i % 32, false);
            if (i == 400)
                for (int n = 0; n < c.notes; n += 2) tg->PostMidiEvent(0x80, 30 + 7 * n % 60, 0, 3, false);
            const int frames = i % 5 == 4 ? 17 : 32;  // a short block now and then
            tg->Render(0, buses, frames);
            for (int b = 0; b < 4; ++b) {
                busHash = HashFloats(block[b], size_t(frames), busHash);
                for (int k = 0; k < frames; ++k) peak = std::max(peak, std::fabs(block[b][k]));
            }
        }
        EXPECT_GT(peak, 0.01f) << "the case made no sound";
        const CVxBufferManager& history = *tg->bufferManager();
        uint64_t scopeHash = 1469598103934665603ull;
        for (int ch = 0; ch < history.channelCount(); ++ch)
            for (int p = 0; p < CVxBufferManager::kPages; ++p)
                scopeHash = HashFloats(history.page(ch, p), size_t(history.pageLength()), scopeHash);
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
