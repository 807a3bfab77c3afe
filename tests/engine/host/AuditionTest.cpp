// Wave audition and pointing oscillators at wave sources.

#include <gtest/gtest.h>

#include <cstring>

#include "tests/support/engine/HostTestSupport.h"

using namespace vx;

// Each pair of cases sets the last wave a bank admits beside the first one it refuses, so moving
// any bank's limit by one fails a case. Bank 18 and negative numbers are refused outright.
TEST(Audition, AdmissibleBanksAndWaves) {
    HostRig rig;
    CVxHost& host = rig.host();
    struct Case {
        int bank, wave;
        bool ok;
    } cases[] = {
        {0, 0, true},    {0, 31, true},   {0, 32, false}, {2, 31, true},   {3, 515, true}, {10, 516, false},
        {11, 32, true},  {11, 33, false}, {12, 79, true}, {12, 80, false}, {13, 97, true}, {14, 47, true},
        {14, 48, false}, {15, 130, true}, {16, 97, true}, {16, 98, false}, {17, 31, true}, {17, 32, false},
        {18, 0, false},  {5, -1, false},  {-1, 0, false},
    };
    for (const Case& c : cases) {
        // Both numbers are folded into one trace value, so bank 12 wave 79 shows as 12079.
        SCOPED_TRACE(c.bank * 1000 + c.wave);
        EXPECT_EQ(host.BeginWaveAudition(c.bank, c.wave), c.ok);
        // Only a begun audition is ended, so every case starts from an unauditioned edit
        // performance.
        if (c.ok) host.EndAudition();
    }
    // A wave that BeginWaveAudition refuses also makes the note call answer 0, here for a note-on
    // with velocity 100.
    EXPECT_EQ(host.AuditionWave(18, 32, 60, 100), 0);
    EXPECT_EQ(host.AuditionWave(10, -1, 60, 100), 0);
}

TEST(Audition, SingleWavePlaysOnOscillatorA) {
    HostRig rig;
    CVxHost& host = rig.host();
    ASSERT_TRUE(host.BeginWaveAudition(10, 500));
    ConstPerformanceData perf = host.editPerformance();
    ConstProgramData program = perf.program(0);
    // Wave 500 is held in two fields, 396 and 104, which add up to the requested 500. The bank
    // still reads back as 10.
    EXPECT_EQ(program.osc(0).waveNumberField(), 396);
    EXPECT_EQ(program.osc(0).waveNumberExtension(), 104);
    EXPECT_EQ(CVxHost::GetOscWaveBank(program, 0), 10);
    // The audition plays through part 0, which is active and set to bank 0, while oscillator A
    // carries the wave.
    EXPECT_EQ(perf.part(0).active(), 1);
    EXPECT_EQ(CVxHost::GetPartBank(perf.part(0)), 0);
    ConstWaveSeqData seq = program.osc(0).waveSeq();
    ConstWaveSeqStep step = seq.slot(seq.header().first());
    EXPECT_EQ(step.waveNumber(), 500);
    EXPECT_EQ(step.waveBank(), 10);

    // A second audition replaces the first without an end in between, so the edit performance is
    // read again rather than through the old view.
    ASSERT_TRUE(host.BeginWaveAudition(15, 100));
    ConstWaveSeqData card = host.editPerformance().program(0).osc(0).waveSeq();
    EXPECT_EQ(card.slot(card.header().first()).waveBank(), 15);
    EXPECT_EQ(card.slot(card.header().first()).waveNumber(), 100);
    EXPECT_EQ(CVxHost::GetOscWaveBank(host.editPerformance().program(0), 0), 15);
}

TEST(Audition, WaveSequencePlaysWhole) {
    HostRig rig;
    CVxHost& host = rig.host();
    for (int bank : {3, 9, 17}) {
        ASSERT_TRUE(host.BeginWaveAudition(bank, 5));
        ConstProgramData program = host.editPerformance().program(0);
        EXPECT_EQ(CVxHost::GetOscWaveBank(program, 0), bank);
        EXPECT_EQ(CVxHost::GetOscWaveNumber(program.osc(0)), 5);
        // The oscillator holds the whole sequence, not a wave number below 32 written into one step.
        EXPECT_EQ(std::memcmp(program.osc(0).waveSeq().data(), host.BankWaveSeq(bank, 5).data(),
                              WaveSeqData::kSize),
                  0);
        // More than one step shows the bank's own sequence was copied, not a one-step sequence
        // built around the number.
        EXPECT_GT(StepListOf(program.osc(0).waveSeq()).stepCount(), 1);
    }
}

TEST(Audition, EndRestoresTheEditPerformance) {
    HostRig rig;
    CVxHost& host = rig.host();
    host.SelectPerformance(7, 3);
    std::vector<uint8_t> before(host.editPerformance().data(),
                                host.editPerformance().data() + PerformanceData::kSize);
    const EffectSetup fx = host.effectSetup();
    ASSERT_TRUE(host.BeginWaveAudition(12, 40));
    // The audition has to change the buffer, or the restore checks below would prove nothing.
    EXPECT_NE(std::memcmp(host.editPerformance().data(), before.data(), PerformanceData::kSize), 0);
    // With the log cleared, the last check shows that ending the audition sends no notification.
    rig.editor.clear();
    EXPECT_TRUE(host.EndAudition());
    EXPECT_EQ(std::memcmp(host.editPerformance().data(), before.data(), PerformanceData::kSize), 0);
    // The effect setup is compared byte for byte, so ending an audition restores the effects too.
    EXPECT_EQ(std::memcmp(&host.effectSetup(), &fx, sizeof fx), 0);
    EXPECT_TRUE(rig.editor.log.empty());
    // Two auditions in a row, then one end: the edit performance comes back, not the first audition.
    ASSERT_TRUE(host.BeginWaveAudition(12, 40));
    ASSERT_TRUE(host.BeginWaveAudition(3, 100));
    EXPECT_TRUE(host.EndAudition());
    EXPECT_EQ(std::memcmp(host.editPerformance().data(), before.data(), PerformanceData::kSize), 0);
    // An end (or a release) without an audition leaves the edit performance alone.
    EXPECT_TRUE(host.EndAudition());
    EXPECT_EQ(host.AuditionWave(10, 40, 60, 0), 1);  // the note release's answer
    EXPECT_EQ(std::memcmp(host.editPerformance().data(), before.data(), PerformanceData::kSize), 0);
    // A performance selected during an audition stays when the audition ends.
    ASSERT_TRUE(host.BeginWaveAudition(12, 40));
    ASSERT_TRUE(host.SelectPerformance(8, 8));
    host.EndAudition();
    // A selection made during the audition replaces the saved edit performance, so the end keeps
    // 8/8 rather than going back to 7/3.
    EXPECT_EQ(host.editPerformance().name(), host.PerformanceName(8, 8));
}

TEST(Audition, OscillatorWaveBankLimitsTheIndex) {
    HostRig rig;
    CVxHost& host = rig.host();
    ProgramData program = host.editPerformance().program(0);
    // Index 500 lies inside bank 10, so switching to that bank keeps it.
    program.osc(0).setWaveIndex(500);
    host.SetOscWaveBank(program, 0, 10);
    EXPECT_EQ(CVxHost::GetOscWaveNumber(program.osc(0)), 500);
    // Bank 16 admits waves only up to 97, so index 500 is cut to 97 with a zero second field. The
    // sequence is rebuilt as that wave's one-step pseudo sequence.
    host.SetOscWaveBank(program, 0, 16);
    EXPECT_EQ(CVxHost::GetOscWaveBank(program, 0), 16);
    EXPECT_EQ(program.osc(0).waveNumberField(), 97);
    EXPECT_EQ(program.osc(0).waveNumberExtension(), 0);
    EXPECT_EQ(std::memcmp(program.osc(0).waveSeq().data(),
                          host.PseudoWaveSeq(PseudoWaveSeqIndex(16, 97)).data(), WaveSeqData::kSize),
              0);
    // A bank without waves switches to the internal waves for a single wave.
    host.SetOscWaveBank(program, 0, 1);
    EXPECT_EQ(CVxHost::GetOscWaveNumber(program.osc(0)), 31);
    // Picking wave 100 while the oscillator sits on a bank without waves moves it to bank 10.
    host.SetOscWaveNumber(program, 0, 100);
    EXPECT_EQ(CVxHost::GetOscWaveBank(program, 0), 10);
    EXPECT_EQ(std::memcmp(program.osc(0).waveSeq().data(), host.PseudoWaveSeq(68).data(), WaveSeqData::kSize),
              0);
    // A card wave above the card's range changes nothing.
    host.SetOscWaveBank(program, 0, 11);
    host.SetOscWaveNumber(program, 0, 33);
    // Wave 33 lies past bank 11's last wave, 32, so the number stays at 32.
    EXPECT_EQ(CVxHost::GetOscWaveNumber(program.osc(0)), 32);
}
