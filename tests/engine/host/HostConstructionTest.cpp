// Construction: the 21 banks, the user banks, the pseudo sequences, the templates and the settings.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "tests/support/engine/HostTestSupport.h"

using namespace vx;

namespace {

// The buffer is zero-filled before expansion, so two hosts' records compare in full.
std::vector<uint8_t> Expanded(CVxHost& host, int bank, int index) {
    std::vector<uint8_t> out(PerformanceData::kSize, 0);
    host.ExpandStoredPerformance(bank, index, out.data());
    return out;
}

}  // namespace

// Each bank must hold 32 sequences and programs 0 to 34, with 35 invalid. Every performance needs
// a stored size above zero and a non-empty name of at most 15 characters.
TEST(HostConstruction, HoldsTwentyOneCompleteBanks) {
    CVxHost& host = SharedHost();
    for (int b = 0; b < CVxHost::kBankCount; ++b) {
        SCOPED_TRACE(b);
        EXPECT_EQ(host.BankWaveSeqCount(b), 32);
        EXPECT_TRUE(host.BankProgram(b, 34).valid());
        EXPECT_FALSE(host.BankProgram(b, 35).valid());
        for (int i = 0; i < CVxHost::kPerformancesPerBank; ++i) {
            EXPECT_GT(host.StoredPerformanceSize(b, i), 0u);
            EXPECT_FALSE(host.PerformanceName(b, i).empty());
            EXPECT_LE(host.PerformanceName(b, i).size(), 15u);
        }
    }
    // Compressed: the whole store is far smaller than its 1,050 expanded records.
    size_t total = 0;
    // The stored sizes are summed over all banks and must stay under a quarter of 1,050 expanded
    // records.
    for (int b = 0; b < CVxHost::kBankCount; ++b)
        for (int i = 0; i < 50; ++i) total += host.StoredPerformanceSize(b, i);
    EXPECT_LT(total, size_t(1050) * PerformanceData::kSize / 4);
}

// The first host of a process works the factory banks out, later hosts copy them and share the stored
// performances: every host holds the same banks, and a write into one host's bank stays in that host.
TEST(HostConstruction, EveryHostHoldsTheSameBanksAndKeepsItsWritesToItself) {
    // Both hosts are made without an owner, so neither reports to an editor.
    auto first = std::make_unique<CVxHost>(nullptr, 8);
    auto second = std::make_unique<CVxHost>(nullptr, 8);
    for (int b = 0; b < CVxHost::kBankCount; ++b) {
        SCOPED_TRACE(b);
        for (int i = 0; i < CVxHost::kPerformancesPerBank; ++i) {
            EXPECT_EQ(first->PerformanceName(b, i), second->PerformanceName(b, i));
            EXPECT_TRUE(Expanded(*first, b, i) == Expanded(*second, b, i)) << i;
        }
        for (int p = 0; p < CVxHost::kProgramsPerBank; ++p)
            EXPECT_EQ(std::memcmp(first->BankProgram(b, p).data(), second->BankProgram(b, p).data(),
                                  ProgramData::kSize),
                      0)
                << p;
        ASSERT_EQ(first->BankWaveSeqCount(b), second->BankWaveSeqCount(b));
        for (int w = 0; w < first->BankWaveSeqCount(b); ++w)
            EXPECT_EQ(std::memcmp(first->BankWaveSeq(b, w).data(), second->BankWaveSeq(b, w).data(),
                                  WaveSeqData::kSize),
                      0)
                << w;
    }
    for (int w = 0; w < kPseudoWaveSeqCount; ++w)
        EXPECT_EQ(
            std::memcmp(first->PseudoWaveSeq(w).data(), second->PseudoWaveSeq(w).data(), WaveSeqData::kSize),
            0)
            << w;
    // The too-long sequence flag must also agree between the two hosts.
    EXPECT_EQ(first->tooLongWaveSeqFlag(), second->tooLongWaveSeqFlag());

    // The second host's record 18/3 is taken before the first host writes there.
    const std::vector<uint8_t> before = Expanded(*second, 18, 3);
    ASSERT_TRUE(first->SelectPerformance(4, 12));
    ASSERT_TRUE(first->WritePerformance(18, 3, "Mine"));
    EXPECT_EQ(first->PerformanceName(18, 3), "Mine");
    // The written name and bytes show only in the host that wrote them.
    EXPECT_NE(second->PerformanceName(18, 3), "Mine");
    EXPECT_TRUE(Expanded(*second, 18, 3) == before);
    // A third host, made after the write, starts from the factory banks too.
    CVxHost third(nullptr, 8);
    EXPECT_TRUE(Expanded(third, 18, 3) == before);
}

TEST(HostConstruction, EndsWithBankZeroPerformanceZeroAndInitialSettings) {
    CVxHost& host = SharedHost();
    const HostSettings& s = host.settings();
    EXPECT_EQ(s.currentBank, 0);
    EXPECT_EQ(s.currentPerformance, 0);
    EXPECT_EQ(s.selectionReserved, -1);
    EXPECT_EQ(s.globalBendRange, 2);
    EXPECT_FLOAT_EQ(s.masterVolume, 1.0f);
    EXPECT_FLOAT_EQ(s.outputGain, 2.0f);
    // A fresh host reports 44100 Hz and a block size of 1024.
    EXPECT_EQ(host.GetSampleRate(), 44100.0f);
    EXPECT_EQ(host.blockSize(), 1024);
    EXPECT_EQ(host.waveSeqTimeSignature(), 0x41);
    EXPECT_EQ(host.editPerformance().name(), host.PerformanceName(0, 0));
    EXPECT_EQ(host.editSources().performanceBank(), 0);
    // The tone generator reads the edit performance's own buffer, which is checked by pointer
    // equality.
    EXPECT_EQ(host.toneGenerator().performance(), host.editPerformance().data());
}

TEST(HostConstruction, ReportsInitialSettingsInOrder) {
    // The core creates its host before an editor exists; a host given an owner with an editor reports.
    HostRig rig;
    // The editor is attached to the core before the second host is made, so that host's
    // constructor reports into it.
    RecordingEditor editor;
    rig.core->setEditor(&editor);
    auto second = std::make_unique<CVxHost>(rig.core.get(), 32);
    // The six initial reports come in this order: master volume, current part, current oscillator,
    // two mute changes, then performance 0/0.
    EXPECT_EQ(Kinds(editor.log),
              (std::vector<int>{MasterVolumeDidChange, CurrentPartDidChange, CurrentOscDidChange,
                                PartMuteStatusDidChange, PartMuteStatusDidChange, PerformanceDidChange}));
    EXPECT_EQ(editor.log.back().args, (std::vector<int>{0, 0}));
}

TEST(HostConstruction, BanksZeroAndOneShareTheirSequences) {
    CVxHost& host = SharedHost();
    bool bank2Differs = false;
    for (int i = 0; i < 32; ++i) {
        // Banks 0 and 1 match in all 32 sequences.
        EXPECT_EQ(
            std::memcmp(host.BankWaveSeq(0, i).data(), host.BankWaveSeq(1, i).data(), WaveSeqData::kSize), 0);
        // Bank 2 has to differ in at least one sequence, so the match above is not the same for
        // every pair of banks.
        bank2Differs |= std::memcmp(host.BankWaveSeq(0, i).data(), host.BankWaveSeq(2, i).data(),
                                    WaveSeqData::kSize) != 0;
    }
    EXPECT_TRUE(bank2Differs);
}

TEST(HostConstruction, UserBankSequencesPlayInternalWave32) {
    CVxHost& host = SharedHost();
    // Sequence 7 of each user bank, 18 to 20, is checked.
    for (int b = 18; b <= 20; ++b) {
        WaveSeqData seq = host.BankWaveSeq(b, 7);
        ConstStepList list = StepListOf(ConstWaveSeqData(seq));
        ASSERT_EQ(list.stepCount(), 1);
        WaveSeqStep step = seq.slot(seq.header().first());
        EXPECT_EQ(step.waveBank(), 10);  // not the user bank's own (silent) code
        EXPECT_EQ(step.waveNumber(), 32);
        EXPECT_EQ(step.duration(), 500);
        // The single step's duration of 500 is the whole total time.
        EXPECT_EQ(seq.header().totalTime(), 500);
        EXPECT_EQ(seq.header().startTime(), 0);
        EXPECT_EQ(seq.header().loopRepeats(), 127);
        // The loop mark points at the step itself.
        EXPECT_EQ(step.loopMark(), seq.header().first());  // loop start and end at once: links to itself
        EXPECT_EQ(std::memcmp(seq.data() + WaveSeqData::kName, "Init WaveSe", 11), 0);
    }
}

TEST(HostConstruction, UserBankProgramsAreTheElectricPianoTemplate) {
    CVxHost& host = SharedHost();
    ConstProgramData ep = host.BankProgram(6, 9);
    // Every program of the three user banks is byte-equal to program 6/9.
    for (int b = 18; b <= 20; ++b)
        for (int p = 0; p < 35; ++p)
            ASSERT_EQ(std::memcmp(host.BankProgram(b, p).data(), ep.data(), ProgramData::kSize), 0);
    // One oscillator on one wave: oscillator A holds a one-step sequence of an internal wave.
    EXPECT_EQ(ep.structure(), kStructureSingle);
    EXPECT_NE(ep.name().find("EPiano"), std::string::npos);
    EXPECT_EQ(CVxHost::GetOscWaveBank(ep, 0), 10);
    EXPECT_GE(CVxHost::GetOscWaveNumber(ep.osc(0)), 32);
    EXPECT_EQ(StepListOf(ep.osc(0).waveSeq()).stepCount(), 1);
    // Slot 1 is read directly, not through the header's first link.
    EXPECT_EQ(ep.osc(0).waveSeq().slot(1).duration(), 500);
}

TEST(HostConstruction, UserBankPerformancesStartFromTheInitRecord) {
    CVxHost& host = SharedHost();
    // Record 3 of user bank 19.
    std::vector<uint8_t> bytes = Expanded(host, 19, 3);
    ConstPerformanceData perf(bytes.data());
    // The 16 name bytes are "Init Program" followed by four zero bytes.
    EXPECT_EQ(std::memcmp(bytes.data(), "Init Program\0\0\0\0", 16), 0);
    EXPECT_EQ(perf.effectSetup()[0], 2);
    EXPECT_EQ(perf.effectSetup()[1], 2);
    // Part 0 names bank 18 even though the record sits in bank 19.
    EXPECT_EQ(CVxHost::GetPartBank(perf.part(0)), 18);
    EXPECT_EQ(perf.part(0).active(), 1);
    EXPECT_EQ(perf.part(0).bus(), 104);
    // Part 1 holds program byte 0xFF and is inactive.
    EXPECT_EQ(perf.part(1).u8(PartData::kProgram), 0xFF);
    EXPECT_EQ(perf.part(1).active(), 0);
    EXPECT_EQ(std::memcmp(perf.program(0).data(), host.BankProgram(18, 0).data(), ProgramData::kSize), 0);
}

TEST(HostConstruction, PseudoSequencesHoldOneStepOfTheirWave) {
    CVxHost& host = SharedHost();
    struct Case {
        int group, wave;
    } cases[] = {{10, 32}, {10, 515}, {11, 32}, {12, 79}, {15, 130}, {16, 97}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group * 1000 + c.wave);
        WaveSeqData seq = host.PseudoWaveSeq(PseudoWaveSeqIndex(c.group, c.wave));
        ASSERT_EQ(StepListOf(seq).stepCount(), 1);
        WaveSeqStep step = seq.slot(seq.header().first());
        EXPECT_EQ(step.waveBank(), c.group);
        EXPECT_EQ(step.waveNumber(), c.wave);
        // The 11-byte name from GetWaveName must match the sequence's name field in full.
        char name[11];
        ASSERT_TRUE(host.GetWaveName(c.group, c.wave, name));
        EXPECT_EQ(std::memcmp(seq.data() + WaveSeqData::kName, name, 11), 0);
    }
}

TEST(HostConstruction, CardProgramsNameTheirOwnCard) {
    CVxHost& host = SharedHost();
    // The factory card programs name their card as bank byte 3, kind 0; construction relinks them.
    for (int b = 11; b <= 16; ++b) {
        ConstProgramData p = host.BankProgram(b, 0);
        EXPECT_EQ(CVxHost::GetOscWaveBank(p, 0), b);
    }
    // Kind 1 with bank byte 3 is bank 5 and stays so.
    HostRig rig;
    ProgramData p = rig.host().BankProgram(12, 1);
    p.osc(1).setWaveBankByte(3);
    // Bank byte 3 with kind 1 reads as bank 5, and relinking leaves it there.
    p.setOscBankKind(1, 1);
    rig.host().RelinkCardBankPrograms();
    EXPECT_EQ(CVxHost::GetOscWaveBank(p, 1), 5);
}

TEST(HostConstruction, UnusedFactoryPartsAreInactiveWithoutProgram) {
    CVxHost& host = SharedHost();
    // Performance 0/0 uses one part, so parts 1 to 7 are checked.
    std::vector<uint8_t> bytes = Expanded(host, 0, 0);  // a single-part performance
    ConstPerformanceData perf(bytes.data());
    for (int k = 1; k < 8; ++k) {
        // Each unused part has a program byte of 0x80 or above, is inactive, and has an all-zero
        // program record.
        EXPECT_GE(perf.part(k).u8(PartData::kProgram), 0x80);
        EXPECT_EQ(perf.part(k).active(), 0);
        const uint8_t* program = perf.program(k).data();
        EXPECT_TRUE(std::all_of(program, program + ProgramData::kSize, [](uint8_t b) { return b == 0; }));
    }
}

TEST(HostConstruction, RandomSeedIsInjectable) {
    auto host = std::make_unique<CVxHost>(nullptr, 32, [] { return 4242u; });
    const int afterHost = std::rand();
    std::srand(4242u);
    // This holds only if construction seeds with 4242 and draws no number afterwards: the first
    // rand after the host equals the first rand after srand(4242).
    EXPECT_EQ(afterHost, std::rand());
}

TEST(HostConstruction, TempoFollowIsOnAndRunsAtTheFixedTempoUntilATempoIsSet) {
    CVXCore core(32);  // no tempo set yet
    CVxToneGenerator& tg = core.host()->toneGenerator();
    ASSERT_EQ(tg.tempoFollow, 1);
    // Counts the ticks over a number of samples, preparing the clock once before stepping it
    // sample by sample.
    auto ticksIn = [&](int samples) {
        const uint64_t before = tg.tempoClock().tickCount();
        tg.PrepareClock();
        for (int i = 0; i < samples; ++i) tg.StepClock();
        return tg.tempoClock().tickCount() - before;
    };
    // Following a tempo nobody has set: the fixed clock of 104.17 BPM, one tick every 750 samples.
    EXPECT_EQ(core.host()->GetTempo(), 0.0);
    // 30000 samples at one tick per 750 samples give 40 ticks, with a tolerance of 1.
    EXPECT_NEAR(double(ticksIn(30000)), 40.0, 1.0);
    // The hosts set 104.5 BPM: about 54 ticks in a second.
    core.host()->SetTempo(kHostTempo);
    EXPECT_EQ(core.host()->GetTempo(), kHostTempo);
    // The test expects kHostTempo * 24 / 60 ticks in 31250 samples, within 2.
    EXPECT_NEAR(double(ticksIn(31250)), kHostTempo * 24 / 60, 2.0);
    // Follow off: the fixed clock of 104.17 BPM, one tick every 750 samples.
    tg.tempoFollow = 0;
    // 7500 / 750 gives 10 ticks, within 1.
    EXPECT_NEAR(double(ticksIn(7500)), 10.0, 1.0);
}
