// The kit's controls together on one board in both profiles: screens/kit-controls-PROFILE.png.
#include <gtest/gtest.h>

#include "FedFigures.h"
#include "platform/uikit/HeadlessHost.h"
#include "tests/support/Screens.h"
#include "tools/vx_uidemo/kit/KitControlsGallery.h"
#include "tools/vx_uidemo/kit/ScaledBoard.h"
#include "ui/kit/AUCPULoadView.h"
#include "ui/kit/VMXTraveler.h"

namespace vx {
namespace {

// Each instance gets one profile setting as its parameter and builds its own headless host from
// it.
class KitControlsScreen : public ::testing::TestWithParam<const char*> {};

// The AU label follows the average figure and the CPU label the cpu figure, each times 100 with
// one decimal: 0.123 reads "AU:12.3%" and 0.45 reads "CPU:45.0%". The maximum of 0.31 appears in
// neither checked label.
TEST_P(KitControlsScreen, ShowsEveryControlWithItsValues) {
    HeadlessHost host(DeviceProfile::fromSetting(GetParam()));
    auto figures = std::make_shared<FedFigures>();
    figures->average = 0.123;
    figures->maximum = 0.31;
    figures->cpu = 0.45;
    auto board = makeKitControlsGallery(host.window()->bounds(), figures);
    host.window()->addSubview(board);
    host.advance(0.1);  // the load meter refreshes

    auto* meter = findKitView<AUCPULoadView>(board.get());
    // ASSERT stops the test here, because every later line dereferences the meter.
    ASSERT_NE(meter, nullptr);
    EXPECT_EQ(meter->auLabel()->text(), "AU:12.3%");
    EXPECT_EQ(meter->cpuLabel()->text(), "CPU:45.0%");
    auto* traveler = findKitView<VMXTraveler>(board.get());
    ASSERT_NE(traveler, nullptr);
    EXPECT_EQ(traveler->valueLabel()->text(), "C 2 - C 6");
    // The board fills the window's shorter side.
    const CGRect shown = board->subviews().front()->frame();
    const CGSize window = host.window()->bounds().size;
    // The check accepts a match on either axis within half a point, because the profile's window
    // shape decides which side limits the scaled board.
    EXPECT_TRUE(std::abs(shown.size.width - window.width) < 0.5 ||
                std::abs(shown.size.height - window.height) < 0.5);
    EXPECT_TRUE(test::writeScreen(host, "kit-controls"));
}

INSTANTIATE_TEST_SUITE_P(BothProfiles, KitControlsScreen, ::testing::Values("tablet", "phone"));

}  // namespace
}  // namespace vx
