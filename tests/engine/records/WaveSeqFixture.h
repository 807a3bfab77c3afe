#pragma once
// An oscillator whose wave sequence starts empty, with helpers to build and inspect step lists.

#include <gtest/gtest.h>

#include <vector>

#include "engine/records/WaveSeqParams.h"

class WaveSeqFixture : public testing::Test {
  protected:
    std::vector<uint8_t> bytes = std::vector<uint8_t>(vx::OscData::kSize);
    vx::OscData osc{bytes.data()};
    vx::WaveSeqData seq = osc.waveSeq();
    vx::WaveSeqHeader header = seq.header();

    void SetUp() override { seq.clearEmpty(); }

    vx::StepList list() { return vx::StepListOf(seq); }
    int count() { return list().stepCount(); }
    // Appends a step of wave 32 of bank 10.
    bool Append(int duration, int crossfade = 0) {
        return vx::InsertWaveSeqStep(list(), count() + 1, 10, 32, duration, crossfade, 99, 0, 0);
    }
    vx::WaveSeqStep At(int position) { return list().slot(list().linkAt(position)); }
    // Writes raw crossfades and re-derives the timing, as an edit of several steps at once would.
    void SetCrossfades(std::initializer_list<int> xfs) {
        int p = 0;
        for (int xf : xfs) At(p++).setCrossfade(static_cast<uint32_t>(xf));
        vx::UpdateWaveSeqTiming(list());
    }
    std::vector<int> Crossfades() {
        std::vector<int> out;
        for (int p = 0; p < count(); ++p) out.push_back(At(p).crossfade());
        return out;
    }
    std::vector<int> Weights() {
        std::vector<int> out;
        for (int p = 0; p < count(); ++p) out.push_back(At(p).weight());
        return out;
    }
    std::vector<int> Marks() {
        std::vector<int> out;
        for (int p = 0; p < count(); ++p) out.push_back(At(p).loopMark());
        return out;
    }
    // Each step's prev link names its predecessor in the walk and the last step ends the list.
    void ExpectConsistentLinks() {
        int prev = 0;
        list().forEachStep([&](int, int link) {
            EXPECT_EQ(list().slot(link).prev(), prev) << "slot " << link;
            prev = link;
        });
        if (prev) {
            EXPECT_EQ(list().slot(prev).next(), 0);
        }
    }
};
