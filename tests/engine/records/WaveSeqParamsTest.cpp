/*
 * Tests the indexed parameter interface of a wave sequence. Header values are set and read by
 * WaveSeqParamId and land in fixed header bytes, and each change re-derives start link, start
 * time, modulation range, weights and loop marks. Step values are set and read by position and
 * StepParamId; out-of-range values are refused without touching the bytes. Writing an unchanged
 * value returns false.
 */
#include <gtest/gtest.h>

#include "WaveSeqFixture.h"

using namespace vx;

using WaveSeqParams = WaveSeqFixture;

// The cases run in order on one sequence. Loop start keeps the low 8 bits (300→44), and direction
// lives in bit 0x80 of byte 6 beside the 7-bit repeats (200→72). The source drops the 0x80 bit,
// and the amount reads back signed (200→−56).
TEST_F(WaveSeqParams, HeaderSettersAndGetters) {
    for (int d : {10, 10, 10}) ASSERT_TRUE(Append(d));
    struct Case {
        WaveSeqParamId id;
        int value, reads;
        size_t byte;
        int byteValue;
    };
    const Case cases[] = {
        {WaveSeqParamId::LoopStart, 300, 44, 4, 44},  // low 8 bits
        {WaveSeqParamId::LoopEnd, 2, 2, 5, 2},
        {WaveSeqParamId::LoopDirection, 5, 1, 6, 0x80},
        {WaveSeqParamId::LoopRepeats, 200, 72, 6, 0x80 | 72},  // direction bit kept
        {WaveSeqParamId::LoopDirection, 0, 0, 6, 72},
        {WaveSeqParamId::StartStep, 2, 2, 7, 2},
        {WaveSeqParamId::ModSource, 0x85, 5, 8, 5},
        {WaveSeqParamId::ModAmount, 200, -56, 9, 200},
    };
    for (const Case& c : cases) {
        const int index = static_cast<int>(c.id);
        EXPECT_TRUE(SetWaveSeqParam(seq, index, c.value)) << index;
        EXPECT_EQ(GetWaveSeqParam(seq, index), c.reads) << index;
        EXPECT_EQ(seq.data()[c.byte], c.byteValue) << index;
    }
}

// Index 7 reads 0 but cannot be written, while index 8 and negatives read kNoParamValue.
TEST_F(WaveSeqParams, HeaderParameterEdgesAndRebuild) {
    for (int d : {5, 7, 9}) ASSERT_TRUE(Append(d));
    EXPECT_FALSE(SetWaveSeqParam(seq, 1, 0)) << "the value is already there";
    EXPECT_FALSE(SetWaveSeqParam(seq, 7, 1));
    EXPECT_FALSE(SetWaveSeqParam(seq, -1, 1));
    EXPECT_EQ(GetWaveSeqParam(seq, 7), 0);
    EXPECT_EQ(GetWaveSeqParam(seq, 8), kNoParamValue);
    EXPECT_EQ(GetWaveSeqParam(seq, -1), kNoParamValue);

    // The derived fields follow each change.
    ASSERT_TRUE(SetWaveSeqParam(seq, static_cast<int>(WaveSeqParamId::StartStep), 2));
    // Start step 2 names slot 3 and starts after 5+7 = 12 units.
    EXPECT_EQ(header.startLink(), 3);
    EXPECT_EQ(header.startTime(), 12);
    ASSERT_TRUE(SetWaveSeqParam(seq, static_cast<int>(WaveSeqParamId::ModAmount), -127));
    // Amount −127 over a total of 21 gives −21, and with start step 2 the weights fall as
    // 64×(2−p)/2.
    EXPECT_EQ(header.modRange(), -21);
    EXPECT_EQ(Weights(), (std::vector<int>{64, 32, 0}));  // g = 8191 / 127 = 64
    ASSERT_TRUE(SetWaveSeqParam(seq, static_cast<int>(WaveSeqParamId::LoopEnd), 1));
    // With loop start 0, loop end 1 gives position 1 the mark 1, the slot of the loop-start step.
    EXPECT_EQ(Marks(), (std::vector<int>{kLoopMarkStart, 1, kLoopMarkNone}));
}

// Each case starts from two 100-unit steps at level 99. Bank 3 reads back as 10, while 17 and 20
// read as written. Accepted ranges are coarse ±24, fine ±99, duration 1..500 and level 0..99. A
// refused write leaves the previous value readable.
TEST_F(WaveSeqParams, StepSettersAcceptOrRefuse) {
    struct Case {
        StepParamId id;
        int value;
        bool accepted;
        int reads;  // what the getter answers afterwards
    };
    const Case cases[] = {
        {StepParamId::WaveBank, 11, true, 11},     {StepParamId::WaveBank, 3, true, 10},
        {StepParamId::WaveBank, 17, true, 17},     {StepParamId::WaveBank, 20, true, 20},
        {StepParamId::WaveNumber, 515, true, 515}, {StepParamId::WaveNumber, 0, true, 0},
        {StepParamId::Coarse, 24, true, 24},       {StepParamId::Coarse, -24, true, -24},
        {StepParamId::Coarse, 25, false, 0},       {StepParamId::Coarse, -25, false, 0},
        {StepParamId::Fine, -99, true, -99},       {StepParamId::Fine, 100, false, 0},
        {StepParamId::Duration, 500, true, 500},   {StepParamId::Duration, 1, true, 1},
        {StepParamId::Duration, 0, false, 100},    {StepParamId::Duration, 501, false, 100},
        {StepParamId::Duration, -1, false, 100},   {StepParamId::Crossfade, 40, true, 40},
        {StepParamId::Level, 0, true, 0},          {StepParamId::Level, 100, false, 99},
        {StepParamId::Level, -1, false, 99},
    };
    for (const Case& c : cases) {
        SetUp();
        ASSERT_TRUE(Append(100));
        ASSERT_TRUE(Append(100));
        const int index = static_cast<int>(c.id);
        const std::vector<uint8_t> before = bytes;
        EXPECT_EQ(SetStepParam(seq, 0, index, c.value), c.accepted) << index << " = " << c.value;
        EXPECT_EQ(GetStepParam(seq, 0, index), c.reads) << index << " = " << c.value;
        if (!c.accepted) {
            EXPECT_EQ(bytes, before);
        }
    }
}

// Wave 400 stores 35 in the word, with coarse 5 biased to 77, and both getters still answer 400
// and 5. Setting coarse −7 gives 65. Returning to 364 removes the bias, and 365 restores it with a
// word of 0.
TEST_F(WaveSeqParams, WaveNumberMovesTheCoarseBias) {
    ASSERT_TRUE(InsertWaveSeqStep(list(), 1, 10, 100, 10, 0, 99, 5, 0));
    const int wave = static_cast<int>(StepParamId::WaveNumber),
              coarse = static_cast<int>(StepParamId::Coarse);
    ASSERT_TRUE(SetStepParam(seq, 0, wave, 400));
    EXPECT_EQ(At(0).waveWord() & 0x3FF, 35);
    EXPECT_EQ(At(0).coarseByte(), 77);
    EXPECT_EQ(GetStepParam(seq, 0, wave), 400);
    EXPECT_EQ(GetStepParam(seq, 0, coarse), 5);
    ASSERT_TRUE(SetStepParam(seq, 0, coarse, -7));
    EXPECT_EQ(At(0).coarseByte(), 65);
    ASSERT_TRUE(SetStepParam(seq, 0, wave, 364));
    EXPECT_EQ(At(0).waveWord() & 0x3FF, 364);
    EXPECT_EQ(At(0).coarseByte(), -7);
    ASSERT_TRUE(SetStepParam(seq, 0, wave, 365));
    EXPECT_EQ(At(0).waveWord() & 0x3FF, 0);
    EXPECT_EQ(At(0).coarseByte(), 65);
}

// The bank write keeps the number 35 in the low 10 bits, sets bank−10 = 2 above them, and clears
// the top bits.
TEST_F(WaveSeqParams, WaveBankKeepsTheNumberAndClearsTheCardMarker) {
    ASSERT_TRUE(Append(10));
    At(0).setWaveWord(0xC000 | 35);
    ASSERT_TRUE(SetStepParam(seq, 0, static_cast<int>(StepParamId::WaveBank), 12));
    EXPECT_EQ(At(0).waveWord(), (2 << 10) | 35);
}

// 65×500+267 = 0x7FFF. Raising the last step to 268 would reach 0x8000 and is refused, while 266
// lowers the total to 0x7FFE.
TEST_F(WaveSeqParams, DurationRefusedWhenTheTotalWouldReach8000) {
    for (int i = 0; i < 65; ++i) ASSERT_TRUE(Append(500));
    ASSERT_TRUE(Append(267));
    ASSERT_EQ(header.totalTime(), 0x7FFF);
    const int duration = static_cast<int>(StepParamId::Duration);
    EXPECT_FALSE(SetStepParam(seq, 65, duration, 268));
    EXPECT_EQ(header.totalTime(), 0x7FFF);
    EXPECT_TRUE(SetStepParam(seq, 65, duration, 266));
    EXPECT_EQ(header.totalTime(), 0x7FFE);
    EXPECT_FALSE(SetStepParam(seq, 0, duration, 500)) << "unchanged";
}

// The write succeeds but the value is then limited to 20 by the two 10-unit steps. −1 is limited
// the same way.
TEST_F(WaveSeqParams, CrossfadeIsLimitedAfterTheWrite) {
    ASSERT_TRUE(Append(10));
    ASSERT_TRUE(Append(10));
    ASSERT_TRUE(SetStepParam(seq, 0, static_cast<int>(StepParamId::Crossfade), 998));
    EXPECT_EQ(GetStepParam(seq, 0, static_cast<int>(StepParamId::Crossfade)), 20);
    EXPECT_TRUE(header.crossfadeFlag());
    ASSERT_TRUE(SetStepParam(seq, 0, static_cast<int>(StepParamId::Crossfade), -1));
    EXPECT_EQ(GetStepParam(seq, 0, static_cast<int>(StepParamId::Crossfade)), 20);
}

// Under source 0 the written weight is replaced by the recomputed 127 though the setter reports
// true. Under source 9 the written 50 stays.
TEST_F(WaveSeqParams, ModWeightIsRecomputedForKeyboardAndVelocitySources) {
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Append(10));
    const int weight = static_cast<int>(StepParamId::ModWeight);
    EXPECT_TRUE(SetStepParam(seq, 1, weight, 50));
    EXPECT_EQ(GetStepParam(seq, 1, weight), 127) << "source 0, amount 0: every weight is 127";
    header.setModSource(9);
    EXPECT_TRUE(SetStepParam(seq, 1, weight, 50));
    EXPECT_EQ(GetStepParam(seq, 1, weight), 50);
}

// With one step only position 0 exists. Index 6 reads the 99 that Append stored, so writing 99
// again changes nothing and returns false.
TEST_F(WaveSeqParams, MissingStepsAndIndices) {
    EXPECT_FALSE(SetStepParam(seq, 0, 6, 5)) << "empty list";
    EXPECT_EQ(GetStepParam(seq, 0, 6), kNoParamValue);
    ASSERT_TRUE(Append(10));
    EXPECT_FALSE(SetStepParam(seq, 1, 6, 5));
    EXPECT_FALSE(SetStepParam(seq, -1, 6, 5));
    EXPECT_FALSE(SetStepParam(seq, 0, 8, 5));
    EXPECT_FALSE(SetStepParam(seq, 0, 6, 99)) << "unchanged";
    EXPECT_EQ(GetStepParam(seq, 1, 6), kNoParamValue);
    EXPECT_EQ(GetStepParam(seq, 0, 8), kNoParamValue);
    EXPECT_EQ(GetStepParam(seq, 0, -1), kNoParamValue);
    EXPECT_EQ(GetStepParam(seq, 0, 6), 99);
}
