// What the main screen's tests share: the main screen shown on the real engine in a device profile (taps
// and waits as every page test has them; a wait lets the animations finish), a held press, requests as the
// other screens send them, a page chosen from the header's PAGE menu, and the smallest phone's profile.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "tests/support/EnvGuard.h"
#include "tests/support/PageFixture.h"
#include "tests/ui/main/screen/PageMenuChoice.h"
#include "ui/main/screen/VMXHeaderViewController.h"
#include "ui/main/screen/VMXMainViewController.h"
#include "ui/shared/NavigationRequests.h"

namespace vx::test {

// A phone up to 480 pt wide: letter-boxed, the smallest page scale.
inline DeviceProfile smallestPhone() {
    DeviceProfile p = DeviceProfile::phone();
    p.name = "smallest-phone";
    p.size = {480, 320};
    return p;
}

// A view's frame in window coordinates.
inline CGRect windowFrame(UIView* view) { return view->convertRectToView(view->bounds(), nullptr); }

// The session object whose play scale the keyboards take keeps its folders in the test's own home; a base
// of its own so that the home is set before the engine page exists and restored after it is gone.
struct MainScreenHome {
    MainScreenHome() {
        home.set("XDG_DATA_HOME", VX_TEST_OUT_DIR "/main-screen-home/data");
        home.set("XDG_CONFIG_HOME", VX_TEST_OUT_DIR "/main-screen-home/config");
    }
    EnvGuard home;
};

struct MainScreen : MainScreenHome, PageFixture {
    explicit MainScreen(const DeviceProfile& profile = DeviceProfile::tablet()) : PageFixture(profile, 1.0) {
        main = std::make_shared<VMXMainViewController>();
        page.show(main);
        settle();
    }
    // A press held for `seconds` on the view's centre.
    void press(UIView* view, double seconds) {
        page.host.window()->layoutIfNeeded();
        const CGPoint at = centreInWindow(view);
        const double t = page.host.now();
        page.host.inject({t, UITouchPhaseBegan, 1, at.x, at.y});
        page.host.advance(seconds);
        page.host.inject({t + seconds, UITouchPhaseEnded, 1, at.x, at.y});
        page.host.runPending();
    }
    void request(int pageNumber, std::optional<int> type = std::nullopt) {
        requestScreenPage(pageNumber, type);
        page.host.runPending();
    }
    // The page chosen from the header's PAGE menu (PageMenuChoice.h).
    bool choosePage(int pageNumber) {
        return choosePageFromMenu(
            *header(), page.host.window(), [this](UIView* v) { tap(v); }, [this] { settle(); }, pageNumber);
    }
    VMXHeaderViewController* header() const { return main->headerViewController(); }
    UIViewController* current() const { return main->currentPageViewController(); }

    std::shared_ptr<VMXMainViewController> main;
};

}  // namespace vx::test
