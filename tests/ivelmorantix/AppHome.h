// AppHome: the program's folders (data, config and the defaults file) in a place of the test's own under
// the build folder, emptied first, with the environment put back when it dies; and the few moves every
// whole-program test makes on a launched HeadlessApp.
//
//   AppHome home("write-flow");                          // <out>/write-flow/<test name>
//   HeadlessApp app(home.defaultsFile(), HeadlessApp::Options{DeviceProfile::tablet()});
//   app.launch();
//   vx::test::settle(app);
//   vx::test::tapCentre(app, vx::test::mainScreen(app)->headerViewController()->writeButton());
//   vx::test::choosePage(app, vx::ScreenPageWaves);      // the header's PAGE menu, the page's row
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "ivelmorantix/HeadlessApp.h"
#include "tests/support/EnvGuard.h"
#include "tests/ui/main/screen/PageMenuChoice.h"
#include "ui/main/screen/VMXMainViewController.h"

namespace vx::test {

class AppHome {
  public:
    // A folder of the caller's choosing; what an earlier home left there stays when asked (the program
    // started again on its own files).
    struct Folder {
        std::filesystem::path dir;
        bool keepFiles = false;
    };

    // In <out>/<area>/<the running test's name>, or <out>/<area>/<leaf> when a test keeps several homes.
    explicit AppHome(const std::string& area, const std::string& leaf = {})
        : AppHome(
              Folder{std::filesystem::path(VX_TEST_OUT_DIR) / area /
                     (leaf.empty() ? testing::UnitTest::GetInstance()->current_test_info()->name() : leaf)}) {
    }
    explicit AppHome(Folder folder) : dir_(std::move(folder.dir)) {
        if (!folder.keepFiles) std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        env.set("XDG_DATA_HOME", (dir_ / "data").string());
        env.set("XDG_CONFIG_HOME", (dir_ / "config").string());
    }

    const std::filesystem::path& dir() const { return dir_; }
    std::filesystem::path defaultsFile() const { return dir_ / "defaults.json"; }

    EnvGuard env;  // more variables for the test's own (LANGUAGE, ...) are put back with these

  private:
    std::filesystem::path dir_;
};

// The main view controller the launch built and made the window's root.
inline VMXMainViewController* mainScreen(HeadlessApp& app) {
    return dynamic_cast<VMXMainViewController*>(app.delegate().window()->rootViewController());
}

// `seconds` of frames on the fake clock, then the window laid out.
inline void settle(HeadlessApp& app, double seconds = 1.0) {
    app.host().advance(seconds);
    app.host().window()->layoutIfNeeded();
}

// A finger on the middle of `view`, then `seconds` of frames.
inline void tapCentre(HeadlessApp& app, UIView* view, double seconds = 1.0) {
    app.host().window()->layoutIfNeeded();
    const CGRect b = view->bounds();
    app.host().tap(view->convertPointToView({CGRectGetMidX(b), CGRectGetMidY(b)}, nullptr));
    settle(app, seconds);
}

// A page chosen from the header's PAGE menu, as a person chooses it (PageMenuChoice.h).
inline bool choosePage(HeadlessApp& app, int page) {
    VMXMainViewController* main = mainScreen(app);
    return main != nullptr &&
           choosePageFromMenu(
               *main->headerViewController(), app.host().window(),
               [&app](UIView* v) { tapCentre(app, v, 0.5); }, [&app] { settle(app, 0.5); }, page);
}

}  // namespace vx::test
