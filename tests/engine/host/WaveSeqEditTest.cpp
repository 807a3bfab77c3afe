// Wave-sequence editing on the edit performance and the wave names.

#include <gtest/gtest.h>

#include <cstring>

#include "tests/support/engine/HostTestSupport.h"

using namespace vx;

namespace {

// A rig whose part 0 plays a single wave (a one-step sequence) on oscillator A and whose part 7 is unused.
struct EditRig : HostRig {
    EditRig() {
        host().SelectPerformance(6, 9);  // the one-oscillator electric piano
        editor.clear();
    }
};

}  // namespace

TEST(WaveSeqEdit, StepParametersNotifyOnlyWhenAsked) {
    EditRig rig;
    CVxHost& host = rig.host();
    EXPECT_TRUE(host.SetStepParamEx(0, 0, 0, int(StepParamId::Level), 80, true));
    EXPECT_EQ(rig.editor.log, (std::vector<Notification>{{PartWaveSeqStepParameterDidChange, {0, 0, 0, 6}}}));
    rig.editor.clear();
    EXPECT_TRUE(host.SetStepParamEx(0, 0, 0, int(StepParamId::Level), 70, false));
    EXPECT_TRUE(rig.editor.log.empty());
    EXPECT_EQ(host.GetStepParam(0, 0, 0, int(StepParamId::Level)), 70);
    // Same value, missing step, refused value, unused part, bad addresses: false, nothing sent.
    EXPECT_FALSE(host.SetStepParam(0, 0, 0, int(StepParamId::Level), 70));
    EXPECT_FALSE(host.SetStepParam(0, 0, 1, int(StepParamId::Level), 50));
    EXPECT_FALSE(host.SetStepParam(0, 0, 0, int(StepParamId::Level), 100));
    EXPECT_FALSE(host.SetStepParam(7, 0, 0, int(StepParamId::Level), 50));
    EXPECT_FALSE(host.SetStepParam(8, 0, 0, int(StepParamId::Level), 50));
    EXPECT_FALSE(host.SetStepParam(0, 4, 0, int(StepParamId::Level), 50));
    EXPECT_FALSE(host.SetStepParam(0, 0, 0, 8, 50));
    EXPECT_TRUE(rig.editor.log.empty());
    EXPECT_EQ(host.GetStepParam(7, 0, 0, 6), 0xFFFF);
    EXPECT_EQ(host.GetStepParam(0, 0, 3, 6), 0xFFFF);
    // Wave number 400 with coarse 5: wave bits 35, coarse byte 77.
    ASSERT_TRUE(host.SetStepParam(0, 0, 0, int(StepParamId::Coarse), 5));
    ASSERT_TRUE(host.SetStepParam(0, 0, 0, int(StepParamId::WaveNumber), 400));
    ConstWaveSeqData seq = host.editPerformance().program(0).osc(0).waveSeq();
    EXPECT_EQ(seq.slot(seq.header().first()).waveWord() & 0x3FF, 35);
    EXPECT_EQ(seq.slot(seq.header().first()).coarseByte(), 77);
    EXPECT_EQ(host.GetStepParam(0, 0, 0, int(StepParamId::WaveNumber)), 400);
    EXPECT_EQ(host.GetStepParam(0, 0, 0, int(StepParamId::Coarse)), 5);
}

TEST(WaveSeqEdit, InsertAndDeleteSteps) {
    EditRig rig;
    CVxHost& host = rig.host();
    // Append at position 1 (the number of steps); a bank outside 3..17 plays the internal waves.
    ASSERT_TRUE(host.InsertStep(0, 0, 1, 19, 60, 24, 0, 99, 0, 0));
    EXPECT_EQ(rig.editor.log, (std::vector<Notification>{{PartWaveSeqStepSizeDidChange, {0, 0}}}));
    ConstWaveSeqData seq = host.editPerformance().program(0).osc(0).waveSeq();
    EXPECT_EQ(StepListOf(seq).stepCount(), 2);
    EXPECT_EQ(host.GetStepParam(0, 0, 1, int(StepParamId::WaveBank)), 10);
    EXPECT_EQ(host.GetStepParam(0, 0, 1, int(StepParamId::WaveNumber)), 60);
    ASSERT_TRUE(host.InsertStep(0, 0, 0, 16, 40, 12, 0, 99, 0, 0));
    EXPECT_EQ(host.GetStepParam(0, 0, 0, int(StepParamId::WaveBank)), 16);
    EXPECT_FALSE(host.InsertStep(0, 0, 5, 10, 40, 12, 0, 99, 0, 0));  // past the end
    EXPECT_FALSE(host.InsertStep(0, 0, 255, 10, 40, 12, 0, 99, 0, 0));
    EXPECT_FALSE(host.InsertStep(7, 0, 0, 10, 40, 12, 0, 99, 0, 0));  // unused part
    rig.editor.clear();
    EXPECT_TRUE(host.DeleteStep(0, 0, 0));
    EXPECT_EQ(StepListOf(seq).stepCount(), 2);
    // A refused removal still reports, as the pages expect.
    EXPECT_TRUE(host.DeleteStep(0, 0, 9));
    EXPECT_EQ(rig.editor.log.size(), 2u);
    EXPECT_FALSE(host.DeleteStep(7, 0, 0));
    EXPECT_FALSE(host.DeleteStep(0, 4, 0));
    // Emptied, then a step inserted at position 0: it is the first step and the start link.
    while (StepListOf(seq).stepCount() > 0) host.DeleteStep(0, 0, 0);
    EXPECT_EQ(seq.header().totalTime(), 0);
    ASSERT_TRUE(host.InsertStep(0, 0, 0, 10, 50, 18, 0, 99, 0, 0));
    EXPECT_EQ(seq.header().startLink(), seq.header().first());
    EXPECT_EQ(seq.header().totalTime(), 18);
}

TEST(WaveSeqEdit, HeaderParameters) {
    EditRig rig;
    CVxHost& host = rig.host();
    EXPECT_TRUE(host.SetWaveSeqParam(0, 0, int(WaveSeqParamId::ModAmount), -64));
    EXPECT_EQ(rig.editor.log, (std::vector<Notification>{{PartWaveSeqParameterDidChange, {0, 0, 6}}}));
    EXPECT_EQ(host.GetWaveSeqParam(0, 0, 6), -64);
    EXPECT_FALSE(host.SetWaveSeqParam(0, 0, 6, -64));
    EXPECT_FALSE(host.SetWaveSeqParam(0, 0, 7, 1));
    EXPECT_FALSE(host.SetWaveSeqParam(7, 0, 0, 1));
    EXPECT_EQ(host.GetWaveSeqParam(0, 0, 7), 0);
    EXPECT_EQ(host.GetWaveSeqParam(0, 0, 8), 0xFFFF);
    EXPECT_EQ(host.GetWaveSeqParam(7, 0, 0), 0xFFFF);
}

TEST(WaveSeqEdit, WaveNames) {
    CVxHost& host = SharedHost();
    char out[11];
    EXPECT_FALSE(host.GetWaveName(18, 32, out));
    EXPECT_STREQ(out, "--ERROR-- ");
    EXPECT_FALSE(host.GetWaveName(11, 33, out));
    EXPECT_FALSE(host.GetWaveName(21, 0, out));
    EXPECT_EQ(out[0], 0);
    EXPECT_FALSE(host.GetWaveName(0, 0, nullptr));
    ASSERT_TRUE(host.GetWaveName(10, 515, out));
    EXPECT_EQ(std::strlen(out), 10u);
    EXPECT_NE(out[0], ' ');
    ASSERT_TRUE(host.GetWaveName(16, 97, out));
    EXPECT_NE(out[0], ' ');
    // A sequence: '*', its eight name characters (blanks for anything unprintable), a blank.
    ASSERT_TRUE(host.GetWaveName(9, 0, out));
    EXPECT_EQ(out[0], '*');
    EXPECT_EQ(out[9], ' ');
    EXPECT_EQ(out[10], 0);
    EXPECT_EQ(std::string(out + 1, 8).substr(0, host.BankWaveSeq(9, 0).name().size()),
              host.BankWaveSeq(9, 0).name());
    ASSERT_TRUE(host.GetWaveName(20, 31, out));
    EXPECT_STREQ(out, "*Init Wav ");
}
