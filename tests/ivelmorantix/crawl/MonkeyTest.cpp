// The seeded monkey in both layouts (see Monkey.h), then the program's backup launched again. A few
// thousand actions here; a longer run from the command line:
//   test_crawl --gtest_filter='Monkey.*' --count 100000 --seed 42 [--check-every N]
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/uikit/LiveControllers.h"
#include "platform/uikit/UIApplication.h"
#include "tests/ivelmorantix/crawl/Monkey.h"
#include "tests/ivelmorantix/crawl/ProgramStage.h"
#include "tests/ivelmorantix/crawl/ScreenCloser.h"

namespace vx::test {
namespace {

constexpr uint64_t kActions = 1500;
constexpr uint64_t kSeed = 58;
// Actions between two proofs of the kept frame (every action draws a frame).
constexpr uint64_t kCheckEvery = 10;

// --count N and --seed S from the command line (GoogleTest leaves options of ours alone).
uint64_t option(const char* name, uint64_t otherwise) {
    const std::vector<std::string> args = testing::internal::GetArgvs();
    for (size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == name) return std::strtoull(args[i + 1].c_str(), nullptr, 10);
    return otherwise;
}

// Where two edit states first differ, for a person ("" when they do not).
std::string firstDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    if (a.size() != b.size()) return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size());
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return "byte " + std::to_string(i) + ": " + std::to_string(a[i]) + " and " + std::to_string(b[i]);
    return "";
}

void monkey(const DeviceProfile& profile) {
    const uint64_t seed = option("--seed", kSeed), count = option("--count", kActions),
                   checkEvery = option("--check-every", kCheckEvery);
    // Folders of the seed's own: runs of other seeds may go on beside this one.
    const std::string folders = "monkey-" + std::to_string(seed);
    auto stage = std::make_unique<ProgramStage>(profile, folders);
    {
        LiveControllers::Tracking tracking;
        Monkey m(*stage, seed, checkEvery);
        EXPECT_TRUE(m.run(count)) << m.failure();
        std::printf("%s: %llu actions, seed %llu\n", profile.name.c_str(), (unsigned long long)m.actions(),
                    (unsigned long long)seed);
    }
    // What the program saves on the way to the background is what a new launch finds.
    EXPECT_TRUE(ScreenCloser(*stage).closeAll());
    UIApplication::sharedApplication().enterBackground();
    const std::vector<uint8_t> saved = stage->editState();
    stage.reset();
    ProgramStage again(profile, folders, true);
    EXPECT_EQ(firstDifference(again.editState(), saved), "");
}

TEST(Monkey, TabletLayout) { monkey(DeviceProfile::tablet()); }
TEST(Monkey, PhoneLayout) { monkey(DeviceProfile::phone()); }

}  // namespace
}  // namespace vx::test
