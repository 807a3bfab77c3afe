// Selection, loading, the masks and the writes into the user banks.

#include <gtest/gtest.h>

#include <cstring>

#include "tests/support/engine/HostTestSupport.h"

using namespace vx;

// Walks all 21 banks of 50 performances, 1,050 selections. For each it checks the notifications in
// order, the settings, the edit sources and the loaded bytes.
TEST(EditBuffer, EveryPerformanceSelectsWithItsNotifications) {
    HostRig rig;
    CVxHost& host = rig.host();
    std::vector<uint8_t> stored(PerformanceData::kSize);
    for (int b = 0; b < 21; ++b) {
        for (int i = 0; i < 50; ++i) {
            rig.editor.clear();
            ASSERT_TRUE(host.SelectPerformance(b, i));
            // A selection sends two mute-status changes before the performance change that carries
            // bank and index.
            ASSERT_EQ(rig.editor.log.size(), 3u) << b << "/" << i;
            EXPECT_EQ(rig.editor.log[0].kind, PartMuteStatusDidChange);
            EXPECT_EQ(rig.editor.log[1].kind, PartMuteStatusDidChange);
            EXPECT_EQ(rig.editor.log[2], (Notification{PerformanceDidChange, {b, i}}));
            EXPECT_EQ(host.settings().currentBank, b);
            EXPECT_EQ(host.settings().currentPerformance, i);
            EXPECT_EQ(host.editSources().performanceBank(), b);
            EXPECT_EQ(host.editSources().performanceIndex(), i);
            // Only the header plus the next 8 * 21 = 168 bytes are compared against this expanded
            // copy.
            host.ExpandStoredPerformance(b, i, stored.data());
            // The loaded record is the stored one, with its derived mix-envelope data.
            ASSERT_EQ(std::memcmp(host.editPerformance().data(), stored.data(),
                                  PerformanceData::kHeadSize + 8 * 21),
                      0);
        }
    }
}

TEST(EditBuffer, RefusedSelectionsAndLoadsChangeNothing) {
    HostRig rig;
    CVxHost& host = rig.host();
    ASSERT_TRUE(host.SelectPerformance(3, 7));
    rig.editor.clear();
    struct Case {
        int bank, index;
    } refused[] = {{3, 50}, {21, 0}, {-1, 0}, {0, -1}};
    // Index 50, bank 21 and negative values are each refused, and the selection stays at 3/7 after
    // every one.
    for (const Case& c : refused) {
        EXPECT_FALSE(host.SelectPerformance(c.bank, c.index));
        EXPECT_EQ(host.settings().currentBank, 3);
        EXPECT_EQ(host.settings().currentPerformance, 7);
    }
    // With the last argument true, a load succeeds only for the current selection, 3/7, so 3/8 and
    // 4/7 are refused.
    EXPECT_FALSE(host.LoadPerformance(3, 8, true));  // not the current selection
    EXPECT_FALSE(host.LoadPerformance(4, 7, true));
    // The refused selections and loads send no notification.
    EXPECT_TRUE(rig.editor.log.empty());
    // With the last argument false, the current selection loads and reports a performance change.
    EXPECT_TRUE(host.LoadPerformance(3, 7, false));
    EXPECT_EQ(rig.editor.log.back(), (Notification{PerformanceDidChange, {3, 7}}));
}

TEST(EditBuffer, SelectionClearsTheMasks) {
    HostRig rig;
    CVxHost& host = rig.host();
    // The masks are set beforehand, so the checks show the selection zeroing them.
    host.SetSoloMask(0b101);
    host.SetCurrentPartOscMask(0b11);
    host.SelectPerformance(5, 1);
    EXPECT_EQ(host.settings().muteMask, 0);
    EXPECT_EQ(host.settings().soloMask, 0);
    EXPECT_EQ(host.settings().oscMask, 0);
    // selectionReserved goes back to -1, not to 0.
    EXPECT_EQ(host.settings().selectionReserved, -1);
    EXPECT_EQ(host.toneGenerator().partMuteMask, 0);
    EXPECT_EQ(host.toneGenerator().oscMuteMask, 0);
}

TEST(EditBuffer, SoloAndMuteMasks) {
    HostRig rig;
    CVxHost& host = rig.host();
    struct Step {
        bool solo;
        int mask;
        int wantMute;
        int wantSolo;
    } steps[] = {
        {true, 0b00000101, 0b11111010, 0b00000101},
        {false, 0b00000100, 0b00000100, 0b00000001},  // muting a soloed part unsolos it
        {true, 0, 0, 0},
        {true, 0x1FF, 0, 0xFF},  // cut to eight parts
        {false, 0x3FF, 0xFF, 0},
    };
    // Worked steps: soloing parts 0 and 2 (0b101) mutes the other six, 0b11111010. Muting part 2
    // drops it from the solo mask, leaving 0b001. Bits above bit 7 are cut, so 0x1FF solos 0xFF
    // and 0x3FF mutes 0xFF.
    for (const Step& s : steps) {
        rig.editor.clear();
        EXPECT_TRUE(s.solo ? host.SetSoloMask(s.mask) : host.SetMuteMask(s.mask));
        EXPECT_EQ(host.settings().muteMask, s.wantMute);
        EXPECT_EQ(host.settings().soloMask, s.wantSolo);
        EXPECT_EQ(host.toneGenerator().partMuteMask, s.wantMute);
        // Every mask change sends exactly one mute-status notification.
        EXPECT_EQ(Kinds(rig.editor.log), std::vector<int>{PartMuteStatusDidChange});
    }
    rig.editor.clear();
    // Only four bits survive, so 0x1F becomes 0xF. The oscillator mask sends no notification.
    EXPECT_TRUE(host.SetCurrentPartOscMask(0x1F));
    EXPECT_EQ(host.settings().oscMask, 0xF);
    EXPECT_EQ(host.toneGenerator().oscMuteMask, 0xF);
    EXPECT_TRUE(rig.editor.log.empty());
}

TEST(EditBuffer, WritePerformanceRoundTripsInEveryUserBank) {
    HostRig rig;
    CVxHost& host = rig.host();
    std::vector<uint8_t> factoryBefore(PerformanceData::kSize), factoryAfter(PerformanceData::kSize);
    // The factory source is expanded before any write and compared again at the end, so the writes
    // are shown to land only in the user banks.
    host.ExpandStoredPerformance(4, 12, factoryBefore.data());
    struct Case {
        int bank, index;
        std::string name, stored;
    } cases[] = {
        {18, 0, "A Twenty Character N", "A Twenty Charac"},
        {19, 49, "Pad", "Pad"},
        {20, 25, "Bass/Lead Split", "Bass/Lead Split"},
    };
    // A name longer than 15 characters is stored cut to 15, so the 20-character name keeps "A
    // Twenty Charac".
    for (const Case& c : cases) {
        ASSERT_TRUE(host.SelectPerformance(4, 12));
        host.SetSoloMask(1);  // cleared again by the write's selection
        rig.editor.clear();
        ASSERT_TRUE(host.WritePerformance(c.bank, c.index, c.name));
        EXPECT_EQ(rig.editor.log.back(), (Notification{PerformanceDidChange, {c.bank, c.index}}));
        // The write then selects the written slot, which moves currentBank to the user bank.
        EXPECT_EQ(host.settings().currentBank, c.bank);
        EXPECT_EQ(host.PerformanceName(c.bank, c.index), c.stored);
        // Selecting it again gives the written performance, name zero-filled after its characters.
        ASSERT_TRUE(host.SelectPerformance(c.bank, c.index));
        ConstPerformanceData perf = host.editPerformance();
        EXPECT_EQ(perf.name(), c.stored);
        for (size_t i = c.stored.size(); i < 16; ++i) EXPECT_EQ(perf.u8(i), 0);
        // After the 16 name bytes, the next 21 + 168 bytes match the factory source, and so do the
        // first 20 bytes of program 0.
        EXPECT_EQ(std::memcmp(perf.data() + 16, factoryBefore.data() + 16, 21 + 8 * 21), 0);
        EXPECT_EQ(std::memcmp(perf.program(0).data(), factoryBefore.data() + PerformanceData::kPrograms, 20),
                  0);
    }
    host.ExpandStoredPerformance(4, 12, factoryAfter.data());
    EXPECT_EQ(factoryBefore, factoryAfter);
    // Bank 17 is a factory bank and index 50 is past the last performance, so both writes are
    // refused.
    EXPECT_FALSE(host.WritePerformance(17, 0, "x"));
    EXPECT_FALSE(host.WritePerformance(18, 50, "x"));
}

TEST(EditBuffer, WriteProgramStoresAndReloadsThePart) {
    HostRig rig;
    CVxHost& host = rig.host();
    ASSERT_TRUE(host.SelectPerformance(6, 2));
    host.settings().currentPart = 0;
    // The factory program at 6/2 is saved to show that the write leaves it unchanged.
    std::vector<uint8_t> factory(host.BankProgram(6, 2).data(),
                                 host.BankProgram(6, 2).data() + ProgramData::kSize);
    rig.editor.clear();
    // The name is cut to 15 characters. Part 0 is repointed at bank 20, program 34, and
    // PatchDidChange carries part, bank and program in that order.
    ASSERT_TRUE(host.WriteProgram(20, 34, "My Tine Piano Plus"));
    EXPECT_EQ(host.BankProgram(20, 34).name(), "My Tine Piano P");
    EXPECT_EQ(CVxHost::GetPartBank(host.editPerformance().part(0)), 20);
    EXPECT_EQ(host.editPerformance().part(0).program(), 34);
    EXPECT_EQ(std::memcmp(host.editPerformance().program(0).data(), host.BankProgram(20, 34).data(),
                          ProgramData::kSize),
              0);
    EXPECT_EQ(rig.editor.log.back(), (Notification{PatchDidChange, {0, 20, 34}}));
    EXPECT_EQ(std::memcmp(host.BankProgram(6, 2).data(), factory.data(), ProgramData::kSize), 0);
    // Refusals: a factory bank, index 35, a part without a program.
    EXPECT_FALSE(host.WriteProgram(17, 0, "x"));
    // Programs run from 0 to 34, so index 35 is refused.
    EXPECT_FALSE(host.WriteProgram(18, 35, "x"));
    // Part 7 is the case of a part without a program, so the write is refused.
    host.settings().currentPart = 7;
    EXPECT_FALSE(host.WriteProgram(18, 0, "x"));
}

TEST(EditBuffer, WriteWaveSeqStoresAndPointsTheOscillator) {
    HostRig rig;
    CVxHost& host = rig.host();
    ASSERT_TRUE(host.SelectPerformance(9, 0));  // a drum loop on oscillator A
    host.settings().currentPart = 0;
    host.settings().currentOsc = 0;
    // The oscillator's sequence bytes are kept to compare with what lands in the bank.
    std::vector<uint8_t> seq(host.editPerformance().program(0).osc(0).waveSeq().data(),
                             host.editPerformance().program(0).osc(0).waveSeq().data() + WaveSeqData::kSize);
    rig.editor.clear();
    ASSERT_TRUE(host.WriteWaveSeq(19, 31, "Loop With A Long Name"));
    WaveSeqData stored = host.BankWaveSeq(19, 31);
    // The bytes before the name field match the source. The name field holds the first ten
    // characters, "Loop With ", followed by a zero byte.
    EXPECT_EQ(std::memcmp(stored.data(), seq.data(), WaveSeqData::kName), 0);
    EXPECT_EQ(std::memcmp(stored.data() + WaveSeqData::kName, "Loop With \0", 11), 0);
    ConstProgramData program = host.editPerformance().program(0);
    // Oscillator A is repointed at 19/31 and holds exactly the stored bytes.
    EXPECT_EQ(CVxHost::GetOscWaveBank(program, 0), 19);
    EXPECT_EQ(CVxHost::GetOscWaveNumber(program.osc(0)), 31);
    EXPECT_EQ(std::memcmp(program.osc(0).waveSeq().data(), stored.data(), WaveSeqData::kSize), 0);
    EXPECT_EQ(rig.editor.log.back().kind, WaveDidChange);
    // Index 32 is past sequences 0 to 31, and bank 16 is not a user bank, so both writes are
    // refused.
    EXPECT_FALSE(host.WriteWaveSeq(19, 32, "x"));
    EXPECT_FALSE(host.WriteWaveSeq(16, 0, "x"));
    // A part that is not in use has no sequence to write: refused, the bank unchanged.
    host.settings().currentPart = 5;
    std::vector<uint8_t> before(stored.data(), stored.data() + WaveSeqData::kSize);
    EXPECT_FALSE(host.WriteWaveSeq(19, 31, "Empty"));
    EXPECT_EQ(std::memcmp(stored.data(), before.data(), WaveSeqData::kSize), 0);
}

TEST(EditBuffer, LoadProgramIntoPartAndResetEditPerformance) {
    HostRig rig;
    CVxHost& host = rig.host();
    rig.editor.clear();
    EXPECT_FALSE(host.LoadProgramIntoPart(8, 0, 0));
    EXPECT_FALSE(host.LoadProgramIntoPart(0, 21, 0));
    // Part 8, bank 21 and program 35 are each one past their range.
    EXPECT_FALSE(host.LoadProgramIntoPart(0, 0, 35));
    EXPECT_TRUE(rig.editor.log.empty());
    EXPECT_TRUE(host.LoadProgramIntoPart(3, 7, 4));
    EXPECT_EQ(rig.editor.log.back(), (Notification{PatchDidChange, {3, 7, 4}}));
    // The arguments are part, bank, program: part 3 receives program 4 of bank 7.
    EXPECT_EQ(host.editPerformance().program(3).name(), host.BankProgram(7, 4).name());

    host.SelectPerformance(2, 2);
    rig.editor.clear();
    host.ResetEditPerformance();
    // The reset name is "Init Program" padded with spaces to 15 characters.
    EXPECT_EQ(host.editPerformance().name(), "Init Program   ");
    EXPECT_EQ(host.effectSetup().Routing, 1);
    EXPECT_EQ(host.effectSetup().MixC, 11);
    // The reset sends exactly one performance change, which carries the unchanged selection 2/2.
    EXPECT_EQ(rig.editor.log, (std::vector<Notification>{{PerformanceDidChange, {2, 2}}}));
}
