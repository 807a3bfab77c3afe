// The page test rig: a fresh real engine per fixture, answered as the shared environment while it lives,
// whose notifications arrive on the headless host's queue and whose MIDI sounds when slices are rendered.
#include <gtest/gtest.h>

#include <vector>

#include "app/host/HostNotifications.h"
#include "platform/foundation/NotificationCenter.h"
#include "tests/support/EnginePage.h"

TEST(EnginePage, IsTheSharedEnvironmentOnlyWhileItLives) {
    AppEnvironment* before = AppEnvironment::sharedInstance();
    {
        vx::test::EnginePage page;
        EXPECT_EQ(AppEnvironment::sharedInstance(), &page.environment());
        ASSERT_NE(page.engine(), nullptr);
        {
            vx::test::EnginePage nested(DeviceProfile::phone());
            EXPECT_EQ(AppEnvironment::sharedInstance(), &nested.environment());
        }
        EXPECT_EQ(AppEnvironment::sharedInstance(), &page.environment());
    }
    EXPECT_EQ(AppEnvironment::sharedInstance(), before);
}

TEST(EnginePage, ANoteSentSoundsAndItsNotificationReachesTheHostsQueue) {
    vx::test::EnginePage page;
    std::vector<int> notes;
    auto token = vx::NotificationCenter::defaultCenter().addObserver(
        VMXHostEventMIDI, nullptr,
        [&](const vx::Notification& n) { notes.push_back(n.userInfo.getInt(VMXHostEventMIDIData1)); });
    page.render(2);
    EXPECT_LT(page.peak(), 1e-4f);
    page.send({0x90, 69, 100});
    page.render(20);
    EXPECT_GT(page.peak(), 1e-3f);
    EXPECT_EQ(notes, std::vector<int>{69});
}
