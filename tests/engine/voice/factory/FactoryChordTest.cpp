// Every factory performance plays a one-second chord through the engine host: no NaN or infinity, within
// full scale, and not silent.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/host/CVxHost.h"
#include "engine/tonegen/CVxToneGenerator.h"

namespace {
constexpr int kRate = CVxToneGenerator::kEngineRate;
constexpr int kFactoryBanks = 18;
}  // namespace

TEST(FactoryChord, EveryPerformanceSoundsFiniteWithinFullScale) {
    auto host = std::make_unique<CVxHost>(nullptr, 32);
    ASSERT_TRUE(CVxToneGenerator::HasWaveMemory());
    host->SetBlockSize(32);
    std::vector<float> channels(4 * 32);
    float* outputs[4] = {&channels[0], &channels[32], &channels[64], &channels[96]};
    for (int bank = 0; bank < kFactoryBanks; ++bank) {
        for (int p = 0; p < CVxHost::kPerformancesPerBank; ++p) {
            SCOPED_TRACE(std::to_string(bank) + ":" + std::to_string(p));
            ASSERT_TRUE(host->SelectPerformance(bank, p));
            // Controller 120 with value 0 is the MIDI All Sound Off message, sent before the chord
            // so no voice left from the last performance adds to this one's figures.
            host->ProcessMidiMessage(0xB0, 120, 0, 0, 1);
            for (int key : {48, 60, 64, 67}) host->ProcessMidiMessage(0x90, key, 100, 0, 1);
            double energy = 0.0;
            float peak = 0.0f;
            bool finite = true;
            // One second of engine samples, rendered in 32-frame blocks to match the block size
            // set above.
            for (int t = 0; t < kRate; t += 32) {
                host->ProcessReplacing(nullptr, outputs, 32);
                // Only the first 64 floats are read, that is the first two of the four output
                // channels; channels 2 and 3 are rendered but never checked.
                for (int i = 0; i < 64; ++i) {
                    const float v = channels[size_t(i)];
                    finite = finite && std::isfinite(v);
                    peak = std::fmax(peak, std::fabs(v));
                    // Energy is the plain sum of squares over every checked sample, so the 1e-6
                    // floor is a total over the whole second, not a mean.
                    energy += double(v) * v;
                }
            }
            for (int key : {48, 60, 64, 67}) host->ProcessMidiMessage(0x80, key, 0, 0, 1);
            host->ProcessMidiMessage(0xB0, 120, 0, 0, 1);
            // Eight more blocks after the note-offs and All Sound Off let the stopped voices end
            // before the next performance is selected.
            for (int t = 0; t < 256; t += 32) host->ProcessReplacing(nullptr, outputs, 32);
            EXPECT_TRUE(finite);
            EXPECT_LE(peak, 1.0f);
            EXPECT_GT(energy, 1e-6);
        }
    }
}
