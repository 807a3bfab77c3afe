// The judgement of vx_levels and the factory level test on made-up measurements: which sound lies outside
// its window and why, and the library's median against its target.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tools/levels/LevelWindows.h"

namespace {

using vx::levels::LevelWindow;
using vx::levels::SoundLevel;

double FromDb(double db) { return std::pow(10.0, db / 20.0); }

SoundLevel Sound(double peakDb, double rmsDb, bool finite = true) {
    SoundLevel l;
    l.name = "test";
    l.peak = FromDb(peakDb);
    l.rms = FromDb(rmsDb);
    l.finite = finite;
    return l;
}

constexpr LevelWindow kWindow{-7.0, 2.0, -14.0, -2.0, 6.0};

struct FaultCase {
    const char* what;
    SoundLevel sound;
    const char* fault;  // a fragment of the fault, "" for none
};

class SoundFaultTest : public testing::TestWithParam<FaultCase> {};

TEST_P(SoundFaultTest, NamesWhatLiesOutsideTheWindow) {
    const FaultCase& c = GetParam();
    const std::string fault = vx::levels::SoundFault(c.sound, kWindow, -20.0);
    if (std::string(c.fault).empty())
        EXPECT_EQ(fault, "") << c.what;
    else
        EXPECT_NE(fault.find(c.fault), std::string::npos) << c.what << ": " << fault;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SoundFaultTest,
    testing::Values(FaultCase{"in the middle", Sound(-7.0, -20.0), ""},
                    FaultCase{"at the edges", Sound(-13.9, -25.9), ""},
                    FaultCase{"too quiet", Sound(-14.5, -20.0), "below -14"},
                    FaultCase{"too loud", Sound(-1.5, -20.0), "above -2"},
                    FaultCase{"full scale clips", Sound(0.0, -10.0), "clips"},
                    FaultCase{"a NaN", Sound(-7.0, -20.0, false), "not finite"},
                    FaultCase{"thin beside the others", Sound(-7.0, -26.5), "from the median"},
                    FaultCase{"thick beside the others", Sound(-7.0, -13.5), "from the median"}));

TEST(LevelWindows, MedianOutsideItsToleranceIsAFaultOfTheLibrary) {
    // Every sound within the per-sound limits, but the library as a whole too quiet.
    std::vector<SoundLevel> quiet(9, Sound(-12.0, -22.0));
    std::vector<std::string> faults = vx::levels::WindowFaults(quiet, kWindow);
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("median peak -12.0"), std::string::npos) << faults[0];

    std::vector<SoundLevel> fine(9, Sound(-8.5, -22.0));
    EXPECT_TRUE(vx::levels::WindowFaults(fine, kWindow).empty());
}

TEST(LevelWindows, SummaryGivesMedianPercentilesAndCountOutside) {
    std::vector<SoundLevel> levels;
    for (int i = 0; i <= 10; ++i) levels.push_back(Sound(-12.0 + i, -20.0));  // -12 .. -2 dBFS
    levels.push_back(Sound(-30.0, -20.0));
    const vx::levels::LevelSummary s = vx::levels::Summarize(levels, kWindow);
    EXPECT_EQ(s.count, 12);
    EXPECT_NEAR(s.medianPeakDb, -7.5, 0.01);
    EXPECT_NEAR(s.medianRmsDb, -20.0, 0.01);
    EXPECT_LT(s.lowPeakDb, s.medianPeakDb);
    EXPECT_GT(s.highPeakDb, s.medianPeakDb);
    EXPECT_EQ(s.outside, 1);  // the -30 dBFS sound; -2 dBFS is still inside
    EXPECT_NE(vx::levels::SummaryLine(s).find("1 of 12 outside"), std::string::npos);
}

}  // namespace
