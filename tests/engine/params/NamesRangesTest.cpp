// Display names, published ranges and the effect catalogue.

#include "ParamsTestSupport.h"
#include "engine/host/ParamRanges.h"

using namespace vx;

// Names come back as 15 characters padded with spaces plus a terminator, filling the 16-byte
// buffer. Bytes outside printable ASCII, here 0x7F and 0xC3, become spaces. A failed lookup given
// a buffer leaves an empty string in it, and a null buffer makes the call return false.
TEST_F(ParamsTest, DisplayNamesAreFifteenPrintableCharacters) {
    char out[16];
    ASSERT_TRUE(host.WritePerformance(18, 0, "AB"));
    ASSERT_TRUE(host.GetPerformanceName(18, 0, out));
    EXPECT_STREQ(out, "AB             ");
    host.editPerformance().setName(
        "A\x7F"
        "B\xC3"
        "C");
    ASSERT_TRUE(host.GetEditPerformanceName(out));
    EXPECT_STREQ(out, "A B C          ");
    // Setting out[0] to 'x' before each failing call shows that the failure itself writes the
    // terminator.
    out[0] = 'x';
    EXPECT_FALSE(host.GetPerformanceName(21, 0, out));
    EXPECT_EQ(out[0], 0);
    out[0] = 'x';
    EXPECT_FALSE(host.GetProgramName(0, 35, out));
    EXPECT_EQ(out[0], 0);
    EXPECT_FALSE(host.GetPerformanceName(0, 0, nullptr));
    ASSERT_TRUE(host.GetProgramName(3, 0, out));
    EXPECT_EQ(std::strlen(out), 15u);
    ASSERT_TRUE(host.GetPartProgramName(0, out));
    EXPECT_EQ(std::strlen(out), 15u);
    // Part 8 is refused, while part 0 succeeds above.
    EXPECT_FALSE(host.GetPartProgramName(8, out));
}

// The stored name field is filled with 'Q' and has no terminator, yet the getter returns only ten
// characters, terminated.
TEST_F(ParamsTest, WaveSeqNameIsCutToTenCharacters) {
    WaveSeqData seq = host.editPerformance().program(0).osc(1).waveSeq();
    std::memset(seq.data() + WaveSeqData::kName, 'Q', WaveSeqData::kNameSize);  // no terminator stored
    char out[16];
    ASSERT_TRUE(host.GetOscWaveSeqName(0, 1, out));
    EXPECT_STREQ(out, "QQQQQQQQQQ");
    EXPECT_FALSE(host.GetOscWaveSeqName(0, 4, out));
}

// A range packs into an int64 with the minimum in the low 32 bits and the maximum in the high 32
// bits; part parameter 9 unpacks to -24 and 24. A result of 0 means the list has no range for that
// index.
TEST(ParamRanges, PublishedAsMinLowMaxHigh) {
    const int64_t r = CVxHost::GetPartParamRange(9);
    EXPECT_EQ(int32_t(uint32_t(uint64_t(r))), -24);
    EXPECT_EQ(int32_t(uint64_t(r) >> 32), 24);
    EXPECT_EQ(CVxHost::GetPartParamRange(16), PackParamRange({0, 9999}));
    EXPECT_EQ(CVxHost::GetPartParamRange(17), 0);  // Active has no entry
    EXPECT_EQ(CVxHost::GetProgramParamRange(17), PackParamRange({-127, 127}));
    EXPECT_EQ(CVxHost::GetOscParamRange(71), PackParamRange({0, 100}));
    EXPECT_EQ(CVxHost::GetOscParamRange(74), PackParamRange({-127, 127}));
    EXPECT_EQ(CVxHost::GetOscParamRange(47), PackParamRange({0, 13}));
    EXPECT_EQ(CVxHost::GetEffectSetupParamRange(8), PackParamRange({-15, 15}));
    EXPECT_EQ(CVxHost::GetStepParamRange(5), PackParamRange({0, 998}));
    EXPECT_EQ(CVxHost::GetStepParamRange(8), 0);
    EXPECT_EQ(CVxHost::GetUserBankHeaderSize(), 16);
}

// Counts depend on the effect slot, 0 or 1: category 14 holds 6 fx1 types and 4 fx2 types.
// Categories past 14, such as 20 and 99, answer as category 14 does. Effect 56 lies past the 56
// fx1 types (0 to 55) and has an empty name.
TEST(EffectCatalogue, CategoriesCountsAndNames) {
    EXPECT_EQ(CVxHost::GetEffectCategoryCount(), 15);
    EXPECT_EQ(CVxHost::GetEffectCountInCategory(14, 1), 4);
    EXPECT_EQ(CVxHost::GetEffectCountInCategory(14, 0), 6);
    EXPECT_EQ(CVxHost::GetEffectCountInCategory(20, 0), 6);
    int fx1 = 0, fx2 = 0;
    for (int c = 0; c < 15; ++c) {
        fx1 += CVxHost::GetEffectCountInCategory(c, 0);
        fx2 += CVxHost::GetEffectCountInCategory(c, 1);
    }
    EXPECT_EQ(fx1, 56);
    EXPECT_EQ(fx2, 54);
    EXPECT_EQ(CVxHost::GetEffectCategoryName(11), "Effect Combination");
    EXPECT_EQ(CVxHost::GetEffectCategoryName(99), "Vocoder");
    EXPECT_EQ(CVxHost::GetEffectName(0), "No Effect");
    EXPECT_EQ(CVxHost::GetEffectName(48), "Modulatable Pitch Shifter");
    EXPECT_EQ(CVxHost::GetEffectName(56), "");
}

// A part whose program is -1 has zero steps, and so does the out-of-range part 9.
TEST_F(ParamsTest, StepCountOfAPartWithoutAProgramIsZero) {
    EXPECT_GE(host.GetStepCount(0, 0), 0);
    host.SetPartParam(0, PartParamId::Program, -1);
    EXPECT_EQ(host.GetStepCount(0, 0), 0);
    EXPECT_EQ(host.GetStepCount(9, 0), 0);
}
