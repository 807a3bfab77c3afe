#pragma once
// A tone generator playing a hand-built performance: part 0 plays one oscillator whose wave source is a
// one-step sequence (or the steps a test writes), amplitude envelope held full, filter open, bus A only.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/tonegen/CVxToneGenerator.h"
#include "tests/support/engine/PlainPerformance.h"
#include "tests/support/engine/WaveDataCheck.h"

class VoiceFixture : public ::testing::Test {
  protected:
    std::vector<uint8_t> bytes = std::vector<uint8_t>(vx::PerformanceData::kSize, 0);
    vx::PerformanceData perf{bytes.data()};
    std::unique_ptr<CVxToneGenerator> tg = std::make_unique<CVxToneGenerator>();
    std::vector<float> bus[4];

    void SetUp() override {
        ASSERT_TRUE(vx::test::waveMemoryLoaded());
        BuildPlainPerformance(perf);
        tg->SetPerformance(bytes.data());
        tg->SetVoiceCount(32);
    }

    vx::OscData Osc(int o) { return perf.program(0).osc(o); }

    void SetUpOsc(int o) { SetUpPlainOsc(Osc(o)); }

    // Writes the steps of oscillator o as links 1..n in order (position i = link i + 1).
    void SetSteps(int o, const std::vector<StepSpec>& steps, int loopStart = 0, int loopEnd = 0,
                  int loopByte = 0) {
        WritePlainSteps(Osc(o).waveSeq(), steps, loopStart, loopEnd, loopByte);
    }

    // The lowest sounding voice of oscillator osc, or -1.
    int SoundingVoice(int osc = 0) const {
        for (int v = 0; v < 32; ++v)
            if (tg->IsLaneSounding(v) && tg->voiceBlock(v / kVoiceLanes)->osc[v % kVoiceLanes] == osc)
                return v;
        return -1;
    }

    void Post(int status, int d1, int d2) { tg->PostMidiEvent(status, d1, d2, 0, false); }

    // Renders n samples, appending every bus.
    void Render(int n) {
        float block[4][32];
        float* buses[4] = {block[0], block[1], block[2], block[3]};
        while (n > 0) {
            const int m = n < 32 ? n : 32;
            tg->Render(0, buses, m);
            for (int b = 0; b < 4; ++b) bus[b].insert(bus[b].end(), block[b], block[b] + m);
            n -= m;
        }
    }

    static double Frequency(const std::vector<float>& x, size_t from) { return MeasuredFrequency(x, from); }
    static double Rms(const std::vector<float>& x, size_t from, size_t to) {
        return MeasuredRms(x, from, to);
    }
};
