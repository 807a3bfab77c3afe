#pragma once
// The settings menu in its popover over the real engine, with the user defaults in a scratch folder and
// the usage statistics on an in-memory service, and the ways a person works it: taps on rows and switches,
// typing into the master-tune field, drags of the sliders.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <unistd.h>

#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/UISwitch.h"
#include "platform/uikit/UITextField.h"
#include "tests/support/EnginePage.h"
#include "tests/support/EnvGuard.h"
#include "tests/support/PopoverStage.h"
#include "tests/ui/extras/ScopedUsageService.h"
#include "ui/extras/settings/VMXSettingsMenuViewController.h"
#include "ui/kit/VMXRotaryKnob.h"

namespace vx {

// The standard user defaults in a scratch folder of their own while it lives.
class ScopedUserDefaults {
  public:
    ScopedUserDefaults() {
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        env_.emplace();
        env_->set("XDG_CONFIG_HOME", folder_.string());
        UserDefaults::standardUserDefaults().reopen();
    }
    ~ScopedUserDefaults() {
        env_.reset();
        UserDefaults::standardUserDefaults().reopen();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    ScopedUserDefaults(const ScopedUserDefaults&) = delete;
    ScopedUserDefaults& operator=(const ScopedUserDefaults&) = delete;

  private:
    std::filesystem::path folder_ =
        std::filesystem::path(VX_TEST_OUT_DIR) / "scratch" / ("defaults-" + std::to_string(::getpid()));
    std::optional<EnvGuard> env_;
};

class SettingsFixture {
  public:
    explicit SettingsFixture(const DeviceProfile& profile = DeviceProfile::tablet())
        : page(profile), stage(page) {
        menu->setPreferredContentSize({350, 650});
    }
    ~SettingsFixture() { VMXRotaryKnob::setKnobGestureMode(0); }
    SettingsFixture(const SettingsFixture&) = delete;
    SettingsFixture& operator=(const SettingsFixture&) = delete;

    void open() { navigation = stage.presentInNavigation(menu); }

    UITableView* table() { return menu->tableView(); }
    // The cell of a row, scrolled into view.
    UITableViewCell* cell(int section, int row) {
        const NSIndexPath p = NSIndexPath::indexPathForRow(row, section);
        table()->scrollToRowAtIndexPath(p, UITableViewScrollPositionMiddle, false);
        page.host.runPending();
        page.host.window()->layoutIfNeeded();
        return table()->cellForRowAtIndexPath(p).get();
    }
    std::string detail(int section, int row) { return cell(section, row)->detailTextLabel()->text(); }
    template <class View>
    View* accessory(int section, int row) {
        return dynamic_cast<View*>(cell(section, row)->accessoryView().get());
    }
    // A tap, and the time what it opens or closes takes.
    void tap(UIView* v) {
        page.tap(v);
        stage.settle();
    }
    void tapRow(int section, int row) { tap(cell(section, row)); }

    // Types into the master-tune field as a person would: a tap, everything selected and deleted, the
    // keystrokes, then Return unless told otherwise.
    UITextField* masterTune() { return accessory<UITextField>(2, 0); }
    void typeMasterTune(const std::string& text, bool pressReturn = true) {
        UITextField* field = masterTune();
        page.host.tap(test::centreInWindow(field));
        page.host.pressKey(UIKeyCode::A, UIKeyModifierControl);
        page.host.pressKey(UIKeyCode::Backspace);
        page.host.typeText(text);
        if (pressReturn) page.host.pressKey(UIKeyCode::Return);
        page.host.runPending();
    }

    ScopedUserDefaults defaults;
    ScopedUsageService usage;
    test::EnginePage page;
    test::PopoverStage stage;
    std::shared_ptr<VMXSettingsMenuViewController> menu = std::make_shared<VMXSettingsMenuViewController>();
    std::shared_ptr<UINavigationController> navigation;
};

}  // namespace vx
