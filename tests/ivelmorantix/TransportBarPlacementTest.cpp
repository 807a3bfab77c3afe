// The transport bar on the main screen the program builds, with a host transport there from the launch:
// inside the header bar at its right end, covering none of the screen's controls, on the tablet, the phone
// and the smallest phone, with its picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "ivelmorantix/HeadlessApp.h"
#include "platform/uikit/UIControl.h"
#include "tests/support/EnvGuard.h"
#include "tests/support/Screens.h"
#include "tests/ui/shared/FakeHostOutput.h"
#include "ui/main/screen/VMXHeaderViewController.h"
#include "ui/main/screen/VMXMainViewController.h"
#include "ui/shared/VMXIAATransportView.h"

namespace fs = std::filesystem;

namespace {

CGRect inWindow(UIView* view) { return view->convertRectToView(view->bounds(), nullptr); }

bool shows(UIView* view) {
    for (UIView* v = view; v != nullptr; v = v->superview())
        if (v->isHidden() || v->alpha() <= 0) return false;
    return true;
}

// Every control on screen outside `skip`.
void forEachShownControl(UIView* root, UIView* skip, const std::function<void(UIControl*)>& visit) {
    if (root == skip || !shows(root)) return;
    if (auto* control = dynamic_cast<UIControl*>(root)) visit(control);
    for (const auto& sub : root->subviews()) forEachShownControl(sub.get(), skip, visit);
}

// A phone up to 480 pt wide: the smallest page scale, where the bar gives way to INC.
DeviceProfile smallestPhone() {
    DeviceProfile p = DeviceProfile::phone();
    p.name = "smallest-phone";
    p.size = {480, 320};
    return p;
}

TEST(TransportBarPlacement, SitsInTheHeaderBarAndCoversNoControlInEachLayout) {
    for (const DeviceProfile& profile : {DeviceProfile::tablet(), DeviceProfile::phone(), smallestPhone()}) {
        SCOPED_TRACE(profile.name);
        const fs::path dir = fs::path(VX_TEST_OUT_DIR) / "transport-bar" / profile.name;
        fs::remove_all(dir);
        EnvGuard env;
        env.set("XDG_DATA_HOME", (dir / "data").string());
        env.set("XDG_CONFIG_HOME", (dir / "config").string());
        IPhoneAudioIO io(512, 44100.0f, vx::AudioBackend::Automatic, [](const vx::AudioOutputSettings&) {
            auto out = std::make_unique<FakeHostOutput>();
            out->transport.available = true;  // a JACK transport: no record mode
            return out;
        });
        HeadlessApp app(dir / "defaults.json", HeadlessApp::Options{profile, &io});
        ASSERT_TRUE(app.launch());
        app.host().advance(1.0);
        app.host().window()->layoutIfNeeded();

        auto* main = dynamic_cast<vx::VMXMainViewController*>(app.delegate().window()->rootViewController());
        ASSERT_NE(main, nullptr);
        vx::VMXHeaderViewController* header = main->headerViewController();
        auto* bar = dynamic_cast<VMXIAATransportView*>(header->iaaTransportView());
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->shownButtons(),
                  (std::vector<std::shared_ptr<UIButton>>{bar->rewindButton(), bar->playButton()}));

        const CGRect barFrame = inWindow(bar);
        const CGRect headerFrame = inWindow(header->view());
        EXPECT_GT(barFrame.size.width, 0);
        EXPECT_LE(CGRectGetMaxX(barFrame), CGRectGetMaxX(headerFrame));
        EXPECT_GT(CGRectGetMinX(barFrame), CGRectGetMidX(headerFrame)) << "at the bar's right end";
        // Inside the header's height (a point of rounding either way).
        EXPECT_GE(CGRectGetMinY(barFrame), CGRectGetMinY(headerFrame) - 1);
        EXPECT_LE(CGRectGetMaxY(barFrame), CGRectGetMaxY(headerFrame) + 1);
        int controls = 0;
        forEachShownControl(app.host().window(), bar, [&](UIControl* control) {
            ++controls;
            const CGRect f = inWindow(control);
            EXPECT_FALSE(CGRectIntersectsRect(CGRectInset(f, 0.5, 0.5), barFrame))
                << "covers a control at " << f.origin.x << ", " << f.origin.y << " (" << f.size.width << " x "
                << f.size.height << ")";
        });
        EXPECT_GT(controls, 20);
        // Its buttons take touches: the bar lies above everything under it.
        const CGRect play = inWindow(bar->playButton().get());
        EXPECT_EQ(app.host().window()->hitTest({CGRectGetMidX(play), CGRectGetMidY(play)}, nullptr),
                  bar->playButton().get());
        EXPECT_TRUE(vx::test::writeScreen(app.host(), "main-screen-with-host"));
    }
}

}  // namespace
