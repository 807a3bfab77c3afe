// Conversion of hardware wave-sequence banks and appending converted sequences.

#include <gtest/gtest.h>

#include <cstring>

#include "tests/support/engine/HostTestSupport.h"

using namespace vx;

namespace {

// A hardware bank whose sequence 0 has `steps` steps chained through pool entries 1..steps (at most 500),
// each of duration 6 and wave 40 + position; the other sequences are empty.
std::vector<uint8_t> HardwareBank(int steps, const char* name = "LongSeq ") {
    // The bank starts all zero, and it is exactly one hardware bank long.
    std::vector<uint8_t> bytes(HardwareWaveSeqBank::kSize, 0);
    HardwareWaveSeqBank bank(bytes.data());
    // Each pool slot is first marked free, so any entry the chain does not use reads as free.
    for (int n = 0; n < HardwareWaveSeqBank::kPoolSlotCount; ++n) bank.poolEntry(n).clearFree();
    // Entry p links forward to p+1 and back to p-1, and the last entry's next of 0 ends the chain.
    // With 3 steps the chain is 1→2→3→0, and the prev links are 0, 1 and 2.
    for (int p = 1; p <= steps; ++p) {
        WaveSeqStep s = bank.poolEntry(p);
        s.setNext(p < steps ? p + 1 : 0);
        s.setPrev(p - 1);
        s.setWaveWord(40 + (p % 300));
        s.setDuration(6);
        s.setLevel(99);
    }
    // A first link of 0 leaves sequence 0 empty when there are no steps.
    bank.header(0).setFirst(steps > 0 ? 1 : 0);
    // The loop end is a step position, set to 2 whatever the length, so only chains of three or
    // more steps reach it.
    bank.header(0).setLoopEnd(2);
    // Exactly 8 name bytes are copied, so the default name's trailing blank is part of the name.
    std::memcpy(bank.nameBytes(0), name, 8);
    return bytes;
}

// Each Converted holds its own host. The output buffer is prefilled with 0xAB, so bytes the
// conversion writes can be told apart from bytes it leaves alone.
struct Converted {
    std::unique_ptr<CVxHost> host = std::make_unique<CVxHost>(nullptr, 32);
    std::vector<uint8_t> out = std::vector<uint8_t>(ConvertedWaveSeqBank::kSize, 0xAB);
    // Run counts the bank's sequences before converting, expects the conversion to append 32, and
    // returns the first appended one, which is the hardware bank's sequence 0.
    WaveSeqData Run(std::vector<uint8_t> hardware, int bank = 18) {
        const int before = host->BankWaveSeqCount(bank);
        host->ConvertWaveSeqData(hardware.data(), out.data(), bank);
        EXPECT_EQ(host->BankWaveSeqCount(bank), before + 32);
        return host->BankWaveSeq(bank, before);
    }
};

}  // namespace

TEST(WaveSeqConversion, LongSequencesAreCutAt127) {
    struct Case {
        int steps;
        int kept;
        bool reported;
    } cases[] = {{127, 127, false}, {128, 127, false}, {129, 127, true}, {3, 3, false}, {0, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        Converted conv;
        WaveSeqData seq = conv.Run(HardwareBank(c.steps));
        ConstStepList list = StepListOf(ConstWaveSeqData(seq));
        EXPECT_EQ(list.stepCount(), c.kept);
        EXPECT_EQ(conv.host->tooLongWaveSeqFlag(), c.reported ? 1 : 0);
        // The name record is compared over 11 bytes: the 8 name characters followed by zeros, or
        // all zeros when nothing was reported.
        EXPECT_EQ(std::memcmp(conv.host->tooLongWaveSeqNames()[0],
                              c.reported ? "LongSeq \0\0" : "\0\0\0\0\0\0\0\0\0\0", 11),
                  0);
        // With no steps kept, the header's first link is 0 and no slots are checked.
        if (c.kept == 0) {
            EXPECT_EQ(seq.header().first(), 0);
            continue;
        }
        // In order, slot p holds step p; the last kept step ends the list.
        EXPECT_EQ(seq.header().first(), 1);
        // Slot p must hold step p: next is p+1 (0 on the last kept step), prev is p-1, and the
        // wave is 40 + p%300, as HardwareBank wrote it.
        for (int p = 1; p <= c.kept; ++p) {
            EXPECT_EQ(seq.slot(p).next(), p < c.kept ? p + 1 : 0);
            EXPECT_EQ(seq.slot(p).prev(), p - 1);
            EXPECT_EQ(seq.slot(p).waveNumber(), 40 + (p % 300));
        }
        // The list starts at slot 1, so slot 0 stays free.
        EXPECT_TRUE(seq.slot(0).isFree());
        // The slot just past the last kept step is checked only below 127, where it still lies
        // inside the 127 numbered slots.
        if (c.kept < 127) {
            EXPECT_TRUE(seq.slot(c.kept + 1).isFree());
        }
        // Loop marks by position: loop start 0 (slot 1), loop end 2 (slot 3) links back to slot 1.
        if (c.kept >= 3) {
            // Slot 3 holds 1, the slot that loop start occupies.
            EXPECT_EQ(seq.slot(1).loopMark(), kLoopMarkStart);
            EXPECT_EQ(seq.slot(3).loopMark(), 1);
        }
        // Converted area: slots 128..255 zero.
        ConvertedWaveSeqBank out(conv.out.data());
        // The output buffer was prefilled with 0xAB, so a next of 0 in slot 200 shows that the
        // conversion wrote that area.
        EXPECT_EQ(out.slot(0, 200).next(), 0);
    }
}

TEST(WaveSeqConversion, DamagedBanksConvertBounded) {
    // Cyclic links, a link outside the pool and a first link outside 1..500.
    std::vector<uint8_t> cyclic = HardwareBank(5);
    HardwareWaveSeqBank c(cyclic.data());
    // Entry 5 now links back to 2, so the walk runs 1,2,3,4,5,2,3,… and never reaches a 0.
    c.poolEntry(5).setNext(2);
    std::vector<uint8_t> outside = HardwareBank(4);
    HardwareWaveSeqBank o(outside.data());
    // A next of 900 lies outside the pool, so the walk stops after entry 2 and keeps 2 steps.
    o.poolEntry(2).setNext(900);
    std::vector<uint8_t> badFirst = HardwareBank(4);
    HardwareWaveSeqBank f(badFirst.data());
    // Sequence 0's first link of 501 and sequence 1's first link of 0xFFFF both fall outside
    // 1..500.
    f.header(0).setFirst(501);
    f.header(1).setFirst(0xFFFF);

    // One converter serves all three runs. Each Run appends 32 more sequences and returns the
    // sequence at the old count, so each result is that run's own sequence 0.
    Converted conv;
    WaveSeqData seq = conv.Run(cyclic);
    EXPECT_EQ(StepListOf(seq).stepCount(), 127);  // the cycle walked to the bound, cut to a record
    EXPECT_EQ(conv.host->tooLongWaveSeqFlag(), 1);
    // The cut leaves step 127 as the end of the list.
    EXPECT_EQ(seq.slot(127).next(), 0);
    WaveSeqData two = conv.Run(outside);
    EXPECT_EQ(StepListOf(two).stepCount(), 2);
    WaveSeqData none = conv.Run(badFirst);
    EXPECT_EQ(none.header().first(), 0);
    EXPECT_EQ(StepListOf(none).stepCount(), 0);
}

TEST(WaveSeqConversion, CardWavesTakeTheBanksCode) {
    std::vector<uint8_t> hw = HardwareBank(2);
    HardwareWaveSeqBank bank(hw.data());
    // The wave word 0xC000|40 is expected to take a code derived from the target bank. For bank 13
    // that is (13+6)%16 = 3, giving 3*1024+40 = 3112, and waveBank reads back 13.
    bank.poolEntry(1).setWaveWord(0xC000 | 40);
    bank.poolEntry(2).setWaveWord((3 << 10) | 41);  // an explicit code is kept
    Converted conv;
    WaveSeqData seq = conv.Run(hw, 13);
    EXPECT_EQ(seq.slot(1).waveWord(), ((13 + 6) % 16) * 1024 + 40);
    EXPECT_EQ(seq.slot(1).waveBank(), 13);
    EXPECT_EQ(seq.slot(2).waveWord(), (3 << 10) | 41);
}

// Positions map to slots as position+1, so start step 2 becomes start link 3. Four steps of 6
// ticks give a total time of 24. The two steps before position 2 give a start time of 12.
TEST(WaveSeqConversion, HeaderKeepsPositionsAndRecomputesTimes) {
    std::vector<uint8_t> hw = HardwareBank(4);
    HardwareWaveSeqBank bank(hw.data());
    bank.header(0).setStartStep(2);
    bank.header(0).setTotalTime(7);  // stale: recomputed
    Converted conv;
    WaveSeqData seq = conv.Run(hw);
    EXPECT_EQ(seq.header().startLink(), 3);
    EXPECT_EQ(seq.header().startStep(), 2);
    EXPECT_EQ(seq.header().loopEnd(), 2);
    EXPECT_EQ(seq.header().totalTime(), 24);
    EXPECT_EQ(seq.header().startTime(), 12);
    // The converted name is 8 characters followed by zeros, compared over 11 bytes.
    EXPECT_EQ(std::memcmp(seq.data() + WaveSeqData::kName, "LongSeq \0\0\0", 11), 0);
}

TEST(WaveSeqConversion, AppendingCutsLongConvertedSequences) {
    std::vector<uint8_t> bytes(ConvertedWaveSeqBank::kSize, 0);
    ConvertedWaveSeqBank bank(bytes.data());
    // Every slot of all 32 sequences is first marked free.
    for (int i = 0; i < 32; ++i)
        for (int s = 0; s < 256; ++s) bank.slot(i, s).clearFree();
    const int steps = 200;
    // Sequence 4 is given 200 chained steps of duration 3, longer than the 127 a record keeps.
    for (int p = 1; p <= steps; ++p) {
        WaveSeqStep s = bank.slot(4, p);
        s.setNext(p < steps ? p + 1 : 0);
        s.setPrev(p - 1);
        s.setWaveWord(33);
        s.setDuration(3);
    }
    bank.header(4).setFirst(1);
    std::memcpy(bank.nameBytes(4), "TooLong!", 8);
    auto host = std::make_unique<CVxHost>(nullptr, 32);
    std::vector<uint8_t> list;
    // AppendWaveSeqBank fills the empty vector with one record per sequence, 32 in all.
    host->AppendWaveSeqBank(bytes.data(), list);
    ASSERT_EQ(list.size(), 32 * WaveSeqData::kSize);
    WaveSeqData seq(list.data() + 4 * WaveSeqData::kSize);
    EXPECT_EQ(StepListOf(seq).stepCount(), 127);
    EXPECT_EQ(seq.slot(127).next(), 0);
    // The total time is recomputed from the kept steps: 127 × 3 = 381, not 200 × 3.
    EXPECT_EQ(seq.header().totalTime(), 127 * 3);
    EXPECT_EQ(host->tooLongWaveSeqFlag(), 1);
    // Too-long names are indexed by sequence number, so this one is at index 4.
    EXPECT_EQ(std::memcmp(host->tooLongWaveSeqNames()[4], "TooLong!\0\0\0", 11), 0);
}
