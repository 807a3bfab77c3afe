// The whole chain at 44,100 Hz (instrument adapter, rate converter, engine with 32 voices, both effect
// slots) renders exactly what it rendered when this table was taken: factory programs with a chord of
// notes, each through a pair of effect types, in slices of several sizes; the four outputs hashed bit for
// bit. A change that should not change the sound (a faster loop, a new build setting) must leave every row
// as it is; a change meant to alter the sound renews the table.
//
// To renew the table: VX_PRINT_CHAIN_OUTPUT_HASHES=1 engine_shell_test --gtest_filter='ChainOutput.*'

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "engine/host/CVxHost.h"
#include "engine/shell/CVXCore.h"
#include "engine/shell/InstrumentSession.h"
#include "tests/support/FloatHash.h"

namespace chain_output_hash_test {

struct Case {
    const char* name;
    int bank, program;
    int fx1, fx2;  // effect types of the two slots
    int slice;     // host frames per render call
    int notes;     // notes of the chord (two-oscillator programs take two voices each)
};

constexpr Case kCases[] = {
    {"chorus into hall, 64 frames", 3, 0, 21, 3, 64, 32},
    {"bank 0, delay and early reflections, 512 frames", 0, 3, 30, 9, 512, 12},
    {"bank 1, flanger and plate, odd slices", 1, 7, 25, 5, 301, 20},
};

// Taken from the chain when the table was made; one row per case.
constexpr uint64_t kExpected[] = {
    0x8883601b612b8967ull,  // chorus into hall, 64 frames
    0xac9adb32a489acb1ull,  // bank 0, delay and early reflections, 512 frames
    0x57e0c46c61da0974ull,  // bank 1, flanger and plate, odd slices
};
static_assert(sizeof kExpected / sizeof kExpected[0] == sizeof kCases / sizeof kCases[0]);

CVXCore& Core() {
    static const std::unique_ptr<CVXCore> core = std::make_unique<CVXCore>(32);
    return *core;
}

}  // namespace chain_output_hash_test

TEST(ChainOutput, EachCaseRendersBitForBitAsBefore) {
    using namespace chain_output_hash_test;
    const bool print = std::getenv("VX_PRINT_CHAIN_OUTPUT_HASHES") != nullptr;
    CVXCore& core = Core();
    int index = 0;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        InstrumentSession session(core, 44100);
        CVXVst& vst = session.vst();
        core.setBank(c.bank);
        core.setProgram(0, c.program);
        core.host()->SetEffectSetupParam(EffectSetupParamId::Fx1Type, c.fx1);
        core.host()->SetEffectSetupParam(EffectSetupParamId::Fx2Type, c.fx2);
        std::vector<vst::VstMidiEvent> notes;
        for (int k = 0; k < c.notes; ++k)
            notes.push_back(vst::MakeMidiEvent(0x90, 36 + k * 2 % 60, 70 + k % 50, k % 7));
        session.sendMidi(std::move(notes));

        std::vector<float> buf(size_t(4 * c.slice));
        float* outs[4] = {&buf[0], &buf[size_t(c.slice)], &buf[size_t(2 * c.slice)],
                          &buf[size_t(3 * c.slice)]};
        uint64_t hash = vx::test::kFloatHashSeed;
        float peak = 0.0f;
        for (int done = 0; done < 22050; done += c.slice) {  // half a second
            vst.processReplacing(nullptr, outs, c.slice);
            hash = vx::test::HashFloats(buf.data(), buf.size(), hash);
            for (float v : buf) peak = std::max(peak, std::fabs(v));
        }
        EXPECT_GT(peak, 0.01f) << "the case made no sound";
        if (print)
            std::printf("    0x%016llxull,  // %s\n", static_cast<unsigned long long>(hash), c.name);
        else
            EXPECT_EQ(hash, kExpected[index]);
        vst.suspend();  // the held notes end here, not in the next case
        ++index;
    }
}
