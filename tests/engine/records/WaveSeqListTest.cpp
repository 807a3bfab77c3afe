/*
 * Exercises one oscillator's wave-sequence step list. It covers inserting and removing linked
 * slots, refusals that must leave every byte unchanged, and the header fields derived from the
 * steps (total time, start time, start link, modulation range, crossfade flag). It also covers
 * per-step loop marks and weights, and walks over cyclic or damaged links that must stay bounded.
 * Each fixture test starts from an emptied sequence; loops that call SetUp again give every case a
 * fresh one. The last test walks the larger pool of a hardware bank.
 */
#include <gtest/gtest.h>

#include "WaveSeqFixture.h"

using namespace vx;

using WaveSeqList = WaveSeqFixture;

TEST_F(WaveSeqList, FirstInsertIntoEmptySequenceIsFirstStepAndStartLink) {
    // The header-and-slots overload: position 1 of an empty list takes slot 1, and the total time
    // is that step's duration, 77.
    ASSERT_TRUE(InsertWaveSeqStep(header, seq.slots(), 1, 10, 40, 77, 0, 99, 0, 0));
    EXPECT_EQ(header.first(), 1);
    EXPECT_EQ(header.startLink(), 1);
    EXPECT_EQ(header.totalTime(), 77);
    EXPECT_EQ(header.startTime(), 0);
    WaveSeqStep s = seq.slot(1);
    EXPECT_EQ(s.next(), 0);
    EXPECT_EQ(s.prev(), 0);
    EXPECT_EQ(s.loopMark(), 1) << "loop start and end at 0: the one-step loop links to itself";
    // With modulation source 0 and amount 0, every weight comes out as 127.
    EXPECT_EQ(s.weight(), 127);
    EXPECT_EQ(s.waveNumber(), 40);
    EXPECT_EQ(s.level(), 99);
}

// Insert positions are 1-based: 1 goes before the first step, count+1 appends, 2 goes between the
// first two. Slots are taken in order 1..5, so the walk reads durations 4, 1, 3, 2, 5, totalling
// 15.
TEST_F(WaveSeqList, InsertLinksAtEveryPosition) {
    ASSERT_TRUE(Append(1));                                             // slot 1
    ASSERT_TRUE(Append(2));                                             // slot 2
    ASSERT_TRUE(InsertWaveSeqStep(list(), 2, 10, 32, 3, 0, 99, 0, 0));  // slot 3 between them
    ASSERT_TRUE(InsertWaveSeqStep(list(), 1, 10, 32, 4, 0, 99, 0, 0));  // slot 4 first
    ASSERT_TRUE(InsertWaveSeqStep(list(), 5, 10, 32, 5, 0, 99, 0, 0));  // slot 5 appended
    std::vector<int> durations;
    for (int p = 0; p < count(); ++p) durations.push_back(At(p).duration());
    EXPECT_EQ(durations, (std::vector<int>{4, 1, 3, 2, 5}));
    EXPECT_EQ(header.first(), 4);
    ExpectConsistentLinks();
    EXPECT_EQ(header.totalTime(), 15);
}

// Waves up to 364 are stored as they are. Above that, the low 10 bits hold wave−365 (400→35,
// 500→135), bits 10 and up hold bank−10, and the coarse byte is biased by 72. For example, bank
// 12, coarse 24 gives word (2<<10)|35 and byte 96. Coarse beyond ±24, fine beyond ±99 and level
// outside 0..99 are stored as 0 before the bias, so bank 20 with coarse −25 gives byte 72.
TEST_F(WaveSeqList, InsertFillsTheSlotAndHoldsOutOfRangeValues) {
    struct Case {
        int bank, wave, coarse, fine, level;
        int waveWord, coarseByte, fineByte, levelByte;
    };
    const Case cases[] = {
        {10, 364, -3, 5, 50, 364, -3, 5, 50},
        {10, 365, -3, 5, 50, 0, 69, 5, 50},  // 365 rule: word 0, coarse + 72
        {12, 400, 24, 99, 0, (2 << 10) | 35, 96, 99, 0},
        {3, 40, 25, 100, 100, 40, 0, 0, 0},  // out-of-range coarse, fine, level become 0
        {20, 500, -25, -100, -1, (10 << 10) | 135, 72, 0, 0},
    };
    for (const Case& c : cases) {
        // Empties the sequence again so every case inserts into position 1 of a fresh list.
        SetUp();
        ASSERT_TRUE(InsertWaveSeqStep(list(), 1, c.bank, c.wave, 10, 0, c.level, c.coarse, c.fine));
        WaveSeqStep s = At(0);
        EXPECT_EQ(s.waveWord(), c.waveWord) << c.wave;
        EXPECT_EQ(s.coarseByte(), c.coarseByte) << c.wave;
        EXPECT_EQ(s.fine(), c.fineByte) << c.wave;
        EXPECT_EQ(s.level(), c.levelByte) << c.wave;
        EXPECT_EQ(s.waveNumber(), c.wave);
    }
}

// With two steps the valid positions are 1..3 and durations 1..500. 65536+10 is refused even
// though its low 16 bits read 10.
TEST_F(WaveSeqList, InsertRefusalsChangeNothing) {
    ASSERT_TRUE(Append(10));
    ASSERT_TRUE(Append(20));
    const std::vector<uint8_t> before = bytes;
    struct Case {
        int position, duration;
    };
    const Case cases[] = {{0, 10}, {4, 10}, {-1, 10}, {1, 0}, {1, 501}, {1, -5}, {3, 65536 + 10}};
    for (const Case& c : cases) {
        EXPECT_FALSE(InsertWaveSeqStep(list(), c.position, 10, 32, c.duration, 0, 99, 0, 0))
            << c.position << "/" << c.duration;
        EXPECT_EQ(bytes, before);
    }
}

// The list holds at most 127 steps. A 128th is refused both at the end and at the front.
TEST_F(WaveSeqList, FullSequenceRefusesInsertion) {
    for (int i = 0; i < 127; ++i) ASSERT_TRUE(Append(1)) << i;
    EXPECT_EQ(count(), 127);
    const std::vector<uint8_t> before = bytes;
    EXPECT_FALSE(Append(1));
    EXPECT_FALSE(InsertWaveSeqStep(list(), 1, 10, 32, 1, 0, 99, 0, 0));
    EXPECT_EQ(bytes, before);
    ExpectConsistentLinks();
}

// 65×500 = 32500. Adding 268 would reach 0x8000 and is refused, while 267 lands exactly on 0x7FFF,
// after which even 1 more fails.
TEST_F(WaveSeqList, TotalTimeNeverPasses7FFF) {
    for (int i = 0; i < 65; ++i) ASSERT_TRUE(Append(500));
    EXPECT_EQ(header.totalTime(), 32500);
    EXPECT_FALSE(Append(268));
    EXPECT_EQ(header.totalTime(), 32500);
    EXPECT_TRUE(Append(267));
    EXPECT_EQ(header.totalTime(), 0x7FFF);
    EXPECT_FALSE(Append(1));
}

// Two 10-unit steps: the first crossfade of 30 is cut to 20 and the last one to 0. The total stays
// at the 20 of the durations, and the flag shows a crossfade is present.
TEST_F(WaveSeqList, TwoStepsCrossfadeLimits) {
    ASSERT_TRUE(Append(10));
    ASSERT_TRUE(Append(10));
    SetCrossfades({30, 30});
    EXPECT_EQ(Crossfades(), (std::vector<int>{20, 0}));
    EXPECT_EQ(header.totalTime(), 20);
    EXPECT_TRUE(header.crossfadeFlag());
}

// Against a 10-unit successor, the first step's 100 comes down to 20. The last step's 5 survives
// and adds 5/2 = 2 to the durations' 120.
TEST_F(WaveSeqList, CrossfadeLimitedByTheSuccessorAndHalfTheLastCounts) {
    ASSERT_TRUE(Append(100));
    ASSERT_TRUE(Append(10));
    ASSERT_TRUE(Append(10));
    SetCrossfades({100, 0, 5});
    EXPECT_EQ(Crossfades(), (std::vector<int>{20, 0, 5}));
    EXPECT_EQ(header.totalTime(), 122);  // 120 + 5 / 2
    SetCrossfades({0xFFFF, 0, 0});       // a negative value stored unsigned is still limited
    EXPECT_EQ(Crossfades(), (std::vector<int>{20, 0, 0}));
    SetCrossfades({0, 0, 0});
    EXPECT_FALSE(header.crossfadeFlag());
}

// Durations 10, 8, 10, 20 sum to 48. With loop direction 0 and 3 repeats, the last crossfade of 30
// is cut to 12 and the total is 48+12/2. With direction 1 or 0 repeats it stays 30 and the total
// is 48+15.
TEST_F(WaveSeqList, LoopEndCrossfadeLimitedOnlyForForwardLoops) {
    struct Case {
        int direction, repeats, lastCrossfade, total;
    };
    const Case cases[] = {{0, 3, 12, 54}, {1, 3, 30, 63}, {0, 0, 30, 63}};
    for (const Case& c : cases) {
        SetUp();
        // Loop start and end are step positions, set before the steps exist and kept by Append.
        header.setLoopStart(1);
        header.setLoopEnd(3);
        header.setLoopRepeats(c.repeats);
        header.setLoopDirection(c.direction);
        for (int d : {10, 8, 10, 20}) ASSERT_TRUE(Append(d));
        SetCrossfades({0, 4, 0, 30});
        EXPECT_EQ(Crossfades(), (std::vector<int>{0, 4, 0, c.lastCrossfade}))
            << c.direction << "/" << c.repeats;
        EXPECT_EQ(header.totalTime(), c.total);
    }
}

// Durations 5, 7, 9 total 21. Start step 2 gives start time 5+7 = 12, and a start step past the
// last gives 0. The range matches 21×amount/127 truncated toward zero: 127→21, 64→10, −100→−16.
TEST_F(WaveSeqList, StartTimeAndModulationRange) {
    for (int d : {5, 7, 9}) ASSERT_TRUE(Append(d));
    struct Case {
        int startStep, amount, startTime, range;
    };
    const Case cases[] = {{2, -100, 12, -16}, {0, 127, 0, 21}, {1, 0, 5, 0}, {3, 64, 0, 10}};
    for (const Case& c : cases) {
        header.setStartStep(c.startStep);
        header.setModAmount(c.amount);
        // Rebuilding the marks also re-derives the start link from the new start step before the
        // timing is recomputed.
        RebuildWaveSeqLoopMarks(list());
        ASSERT_TRUE(UpdateWaveSeqTiming(list()));
        EXPECT_EQ(header.startTime(), c.startTime) << c.startStep;
        EXPECT_EQ(header.modRange(), c.range) << c.amount;
    }
}

// On an empty list both updates return false and zero header bytes 4..15 (loop start, loop end,
// start step and the derived timing). Bytes 6, 8 and 9, which hold direction/repeats, source and
// amount, are left alone.
TEST_F(WaveSeqList, EmptySequenceTimingClearsHeader) {
    header.setLoopStart(3);
    header.setLoopEnd(4);
    header.setStartStep(2);
    header.setTotalTime(99);
    header.setStartTime(9);
    header.setModRange(9);
    EXPECT_FALSE(UpdateWaveSeqTiming(list()));
    EXPECT_FALSE(UpdateWaveSeqStepWeights(list()));
    for (int b = 4; b < 16; ++b)
        if (b != 6 && b != 8 && b != 9) {
            EXPECT_EQ(seq.data()[b], 0) << b;
        }
}

// The loop-start step gets kLoopMarkStart, and the loop-end step's mark is the slot link of the
// loop-start step: slot 2 for position 1, or its own slot 3 in a one-step loop. The start link is
// the slot at the start step.
TEST_F(WaveSeqList, LoopMarksAndStartLink) {
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(Append(10));  // slots 1..4 at positions 0..3
    constexpr int N = kLoopMarkNone, S = kLoopMarkStart;
    struct Case {
        int loopStart, loopEnd, startStep;
        std::vector<int> marks;
        int startLink;
    };
    const Case cases[] = {
        {1, 3, 2, {N, S, N, 2}, 3},
        {2, 2, 0, {N, N, 3, N}, 1},  // one-step loop links to itself
        {3, 1, 3, {N, 0, N, S}, 4},  // loop end before the loop start gets 0
        {0, 3, 1, {S, N, N, 1}, 2},
        {9, 9, 10, {N, N, N, N}, 0},  // positions past the end: no marks, no start link
    };
    for (const Case& c : cases) {
        header.setLoopStart(c.loopStart);
        header.setLoopEnd(c.loopEnd);
        header.setStartStep(c.startStep);
        RebuildWaveSeqLoopMarks(list());
        EXPECT_EQ(Marks(), c.marks) << c.loopStart << ".." << c.loopEnd;
        EXPECT_EQ(header.startLink(), c.startLink);
    }
}

// With five steps, start step 2 and amount −64, weights before the start fall as 127×(2−p)/2 (127,
// 63). The start step gets 0, and later steps rise as 127×(p−2)/3 (42, 84). Source 3 from step 0
// gives 127×p/5; source 2 with the start past the end gives 127×(5−p)/5.
TEST_F(WaveSeqList, StepWeights) {
    struct Case {
        int source, amount, steps, startStep;
        std::vector<int> weights;
    };
    const Case cases[] = {
        {0, -64, 5, 2, {127, 63, 0, 42, 84}},    {1, 0, 3, 1, {127, 127, 127}},
        {3, 64, 5, 0, {0, 25, 50, 76, 101}},     {0, 1, 4, 1, {127, 0, 127, 127}},
        {0, -128, 3, 1, {127, 0, 127}},           // -128 keeps its sign: negative results become 127
        {2, 64, 3, 5, {127, 101, 76}},            // start step past the end: every step is before it
        {0x82, -64, 5, 2, {127, 63, 0, 42, 84}},  // the crossfade flag is not part of the source
    };
    for (const Case& c : cases) {
        SetUp();
        for (int i = 0; i < c.steps; ++i) ASSERT_TRUE(Append(10));
        header.setModSourceByte(c.source);
        header.setModAmount(c.amount);
        header.setStartStep(c.startStep);
        ASSERT_TRUE(UpdateWaveSeqStepWeights(list()));
        EXPECT_EQ(Weights(), c.weights) << c.source << "/" << c.amount << "/" << c.startStep;
    }
}

// For sources 4, 5, 0x40 and 0x7F the hand-set weights of 9 stay, though the update still reports
// true.
TEST_F(WaveSeqList, WeightsUntouchedForOtherSources) {
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Append(10));
    for (int p = 0; p < 3; ++p) At(p).setWeight(9);
    for (int source : {4, 5, 0x40, 0x7F}) {
        header.setModSourceByte(source);
        header.setModAmount(50);
        EXPECT_TRUE(UpdateWaveSeqStepWeights(list()));
        EXPECT_EQ(Weights(), (std::vector<int>{9, 9, 9})) << source;
    }
}

// Removal shifts later loop and start positions down by one. A loop position at the removed step
// moves to the previous one, and 0 stays 0. The total is recomputed from the remaining durations.
TEST_F(WaveSeqList, RemoveUnlinksFreesAndShiftsPositions) {
    struct Case {
        int loopStart, loopEnd, startStep, position;
        int expectStart, expectEnd, expectStartStep;
        std::vector<int> durations;
    };
    const Case cases[] = {
        {2, 3, 1, 2, 1, 2, 1, {1, 2, 4}},  // deleting the loop start moves it to the previous position
        {0, 3, 0, 0, 0, 2, 0, {2, 3, 4}},  // positions at 0 stay 0
        {1, 1, 3, 3, 1, 1, 2, {1, 2, 3}},
        {1, 2, 0, 3, 1, 2, 0, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SetUp();
        for (int d : {1, 2, 3, 4}) ASSERT_TRUE(Append(d));
        header.setLoopStart(c.loopStart);
        header.setLoopEnd(c.loopEnd);
        header.setStartStep(c.startStep);
        const int removed = list().linkAt(c.position);
        ASSERT_TRUE(RemoveWaveSeqStep(osc, c.position));
        EXPECT_EQ(header.loopStart(), c.expectStart);
        EXPECT_EQ(header.loopEnd(), c.expectEnd);
        EXPECT_EQ(header.startStep(), c.expectStartStep);
        std::vector<int> durations;
        for (int p = 0; p < count(); ++p) durations.push_back(At(p).duration());
        EXPECT_EQ(durations, c.durations) << c.position;
        ExpectConsistentLinks();
        WaveSeqStep freed = seq.slot(removed);
        EXPECT_EQ(freed.next(), kStepFree);
        // A freed slot is marked kStepFree in its next link and zeroed from byte 2 on.
        for (size_t b = 2; b < WaveSeqStep::kSize; ++b) EXPECT_EQ(freed.data()[b], 0);
        int sum = 0;
        for (int d : c.durations) sum += d;
        EXPECT_EQ(header.totalTime(), sum);
    }
}

// Position 0 of an empty list and any position at or past the count, or negative, are refused.
TEST_F(WaveSeqList, RemoveRefusalsChangeNothing) {
    EXPECT_FALSE(RemoveWaveSeqStep(osc, 0));
    for (int d : {1, 2, 3}) ASSERT_TRUE(Append(d));
    const std::vector<uint8_t> before = bytes;
    for (int p : {3, 4, 255, 1000, -1}) EXPECT_FALSE(RemoveWaveSeqStep(osc, p)) << p;
    EXPECT_EQ(bytes, before);
}

// Removing position 1 frees slot 2, and the next append takes slot 2 rather than the unused slot
// 4.
TEST_F(WaveSeqList, FreedSlotIsReusedFirst) {
    for (int d : {1, 2, 3}) ASSERT_TRUE(Append(d));
    ASSERT_TRUE(RemoveWaveSeqStep(seq, 1));  // frees slot 2
    ASSERT_TRUE(Append(9));
    EXPECT_EQ(list().linkAt(2), 2);
}

// Walks stop after 127 steps on a cycle, after one step on a link past slot 127, and at once on a
// first link outside the array. The routines below are called on each damaged list only to show
// they finish; only the missing-step read and the total's ceiling are checked.
TEST_F(WaveSeqList, CyclicAndStrayLinksAreWalkedBounded) {
    struct Case {
        int first;
        std::vector<std::pair<int, int>> nexts;  // slot, next
        int steps;
    };
    const Case cases[] = {
        {1, {{1, 2}, {2, 1}}, 127},                   // two-step cycle: stops after 127 steps
        {1, {{1, 1}}, 127},                           // self link
        {1, {{1, 300}}, 1},                           // link outside the slot array ends the walk
        {1, {{1, 128}}, 1},         {0xFFFF, {}, 0},  // a first link outside the array: empty
        {5, {{5, 0}}, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        header.setFirst(c.first);
        for (auto [slot, next] : c.nexts) {
            seq.slot(slot).setNext(next);
            seq.slot(slot).setDuration(7);
        }
        EXPECT_EQ(count(), c.steps) << c.first;
        // Every routine terminates and stays inside the record (the sanitizers watch the bytes).
        RebuildWaveSeqLoopMarks(list());
        UpdateWaveSeqTiming(list());
        UpdateWaveSeqStepWeights(list());
        EXPECT_EQ(GetStepParam(seq, 200, 4), kNoParamValue);
        SetStepParam(seq, 126, 6, 50);
        InsertWaveSeqStep(list(), 2, 10, 32, 1, 0, 99, 0, 0);
        RemoveWaveSeqStep(osc, 1);
        EXPECT_LE(header.totalTime(), 0x7FFF);
    }
}

// Slot 2 is reached by links but its own next field still reads free. The append must not reuse
// it, so it takes slot 3 and links it after slot 2.
TEST_F(WaveSeqList, InsertSkipsSlotsThatAreLinkedButMarkedFree) {
    header.setFirst(1);
    seq.slot(1).setNext(2);
    seq.slot(1).setDuration(5);
    seq.slot(2).setPrev(1);
    seq.slot(2).setDuration(5);  // slot 2 still has next 0xFFFF: a damaged last step
    ASSERT_EQ(count(), 2);
    ASSERT_TRUE(Append(3));
    EXPECT_EQ(list().linkAt(2), 3);
    EXPECT_EQ(seq.slot(2).next(), 3);
}

// A hardware bank's pool is walked past 127 entries, up to 500, and a 3-entry cycle stops at 500.
// With every duration 1 the total equals the step count. A first link of 501 lies outside the pool
// and yields no steps.
TEST(HardwareWaveSeqPool, LongSequencesAreWalkedWholeAndCyclesBounded) {
    std::vector<uint8_t> bytes(HardwareWaveSeqBank::kSize);
    HardwareWaveSeqBank bank(bytes.data());
    struct Case {
        int length;
        bool cyclic;
        int steps;
    };
    const Case cases[] = {{200, false, 200}, {500, false, 500}, {3, true, 500}, {129, false, 129}};
    for (const Case& c : cases) {
        std::fill(bytes.begin(), bytes.end(), 0);
        bank.header(4).setFirst(1);
        for (int n = 1; n <= c.length; ++n) {
            bank.poolEntry(n).setNext(n < c.length ? n + 1 : (c.cyclic ? 1 : 0));
            bank.poolEntry(n).setDuration(1);
        }
        StepList list = StepListOf(bank, 4);
        EXPECT_EQ(list.stepCount(), c.steps) << c.length;
        UpdateWaveSeqTiming(list);
        UpdateWaveSeqStepWeights(list);
        EXPECT_EQ(bank.header(4).totalTime(), c.steps);
    }
    bank.header(0).setFirst(501);  // outside the pool
    EXPECT_EQ(StepListOf(bank, 0).stepCount(), 0);
}
