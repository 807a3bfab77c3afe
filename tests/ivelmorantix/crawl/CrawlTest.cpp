// The whole program crawled in both layouts: every page reached the way a user reaches it, every control
// touched, whatever it opens crawled and closed again (see Crawler.h).
#include <gtest/gtest.h>

#include <cstdio>

#include "tests/ivelmorantix/crawl/Crawler.h"
#include "tests/ivelmorantix/crawl/ProgramStage.h"

namespace vx::test {
namespace {

void crawl(const DeviceProfile& profile) {
    ProgramStage stage(profile, "crawl");
    Crawler crawler(stage);
    crawler.setVerbose(true);
    crawler.run();
    const CrawlReport& r = crawler.report();
    std::printf("%s: %s\n", profile.name.c_str(), r.summary().c_str());
    for (const std::string& line : r.log) std::printf("  %s\n", line.c_str());
    for (const std::string& line : r.excusedControls) std::printf("  excused: %s\n", line.c_str());
    EXPECT_EQ(r.deadControls, std::vector<std::string>{});
    EXPECT_EQ(r.faults, std::vector<std::string>{});
    EXPECT_EQ(stage.nonFiniteSamples(), 0u);
}

TEST(Crawl, TabletLayout) { crawl(DeviceProfile::tablet()); }
TEST(Crawl, PhoneLayout) { crawl(DeviceProfile::phone()); }

}  // namespace
}  // namespace vx::test
