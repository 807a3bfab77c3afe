// Every factory performance plays a four-note chord and every program one note through the engine host and
// its effects: no NaN or infinity, nothing clipped, nothing silent, and the library's levels inside the
// windows where they belong (vx_levels prints the same figures sound by sound). The 900 chords are played
// once, here: every check of a performance's chord reads that one measurement.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/host/CVxHost.h"
#include "tests/support/engine/WaveDataCheck.h"
#include "tools/levels/LevelWindows.h"
#include "tools/levels/SoundLevels.h"

namespace {

constexpr int kFactoryBanks = 18;
// A chord whose peak stays below a thousandth of full scale is silent to the ear; one that reaches 0.999
// has no headroom left.
constexpr double kAudiblePeak = 0.001;
constexpr double kHighestPeak = 0.999;

std::string Faults(const std::vector<std::string>& faults) {
    std::string text;
    for (const std::string& f : faults) text += f + "\n";
    return text;
}

}  // namespace

TEST(FactoryLevels, EveryPerformanceIsFiniteUnclippedAndWithinItsWindowOnAChord) {
    auto host = std::make_unique<CVxHost>(nullptr, 32);
    ASSERT_TRUE(vx::test::waveMemoryLoaded());
    std::vector<vx::levels::SoundLevel> levels;
    for (int bank = 0; bank < kFactoryBanks; ++bank)
        for (int p = 0; p < CVxHost::kPerformancesPerBank; ++p)
            levels.push_back(vx::levels::MeasurePerformance(*host, bank, p));
    for (const vx::levels::SoundLevel& l : levels) {
        SCOPED_TRACE(std::to_string(l.bank) + ":" + std::to_string(l.index) + " " + l.name);
        EXPECT_TRUE(l.finite);
        EXPECT_GT(l.peak, kAudiblePeak);
        EXPECT_LT(l.peak, kHighestPeak);
        EXPECT_GT(l.rms, 1e-4);
    }
    const std::vector<std::string> faults = vx::levels::WindowFaults(levels, vx::levels::kPerformanceWindow);
    EXPECT_TRUE(faults.empty()) << Faults(faults);
}

TEST(FactoryLevels, EveryProgramIsWithinItsWindowOnOneNote) {
    auto host = std::make_unique<CVxHost>(nullptr, 32);
    ASSERT_TRUE(vx::test::waveMemoryLoaded());
    std::vector<vx::levels::SoundLevel> levels;
    for (int bank = 0; bank < kFactoryBanks; ++bank)
        for (int p = 0; p < CVxHost::kProgramsPerBank; ++p)
            levels.push_back(vx::levels::MeasureProgram(*host, bank, p));
    const std::vector<std::string> faults = vx::levels::WindowFaults(levels, vx::levels::kProgramWindow);
    EXPECT_TRUE(faults.empty()) << Faults(faults);
}
