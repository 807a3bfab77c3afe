#pragma once
// The file pages over the real engine with the user's folders in a scratch home of their own: the
// Documents folder, the library and the user defaults are all under it while the fixture lives, and the
// session object reaches this fixture's engine. Helpers tap what a person taps and answer alerts.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/R5EditBuffer.h"
#include "platform/foundation/AppFolders.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/UIAlertController.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UIWindow.h"
#include "tests/support/EnginePage.h"
#include "tests/support/EnvGuard.h"
#include "tests/support/PopoverStage.h"

namespace vx::test {

namespace fs = std::filesystem;

// HOME and the XDG folders in a scratch folder named after the running test.
class ScratchHome {
  public:
    ScratchHome() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        root = fs::path(VX_TEST_OUT_DIR) / "scratch" / (name + "-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        env.set("HOME", root.string());
        env.set("XDG_DATA_HOME", (root / "data").string());
        env.set("XDG_CONFIG_HOME", (root / "config").string());
        env.set("LANGUAGE", "en");
        UserDefaults::standardUserDefaults().reopen();
        documents = AppFolders::documentsDirectory();
    }
    ~ScratchHome() {
        env.reset();
        UserDefaults::standardUserDefaults().reopen();
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    ScratchHome(const ScratchHome&) = delete;
    ScratchHome& operator=(const ScratchHome&) = delete;

    fs::path root, documents;

  private:
    struct Env {
        std::optional<EnvGuard> guard;
        void set(const std::string& n, const std::string& v) {
            if (!guard) guard.emplace();
            guard->set(n, v);
        }
        void reset() { guard.reset(); }
    } env;
};

class FilePagesFixture {
  public:
    explicit FilePagesFixture(const DeviceProfile& profile = DeviceProfile::tablet())
        : page(profile), stage(page) {
        // The shared session object reaches the page's engine through the environment the page installs.
        R5EditBuffer::sharedInstance().initialize();  // as at launch: "New Session"
    }
    // What the pages handed to the session's writer is written while the scratch home is still there.
    ~FilePagesFixture() { R5EditBuffer::sharedInstance().waitForSaves(); }
    FilePagesFixture(const FilePagesFixture&) = delete;
    FilePagesFixture& operator=(const FilePagesFixture&) = delete;

    const fs::path& documents() const { return home.documents; }
    fs::path writeDocument(const std::string& name, const std::vector<uint8_t>& bytes = {1, 2, 3}) {
        const fs::path p = documents() / name;
        std::ofstream(p, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return p;
    }

    UIWindow* window() { return page.host.window(); }
    UIViewController* topmost() { return window()->presentations().topmost(); }
    UIAlertController* alert() { return dynamic_cast<UIAlertController*>(topmost()); }
    size_t waitingAlerts() { return window()->presentations().waitingCount(); }

    // A tap, and the time what it opens or closes takes.
    void tap(UIView* v) {
        page.tap(v);
        stage.settle();
    }
    UITableViewCell* cell(UITableView* table, int section, int row) {
        const NSIndexPath p = NSIndexPath::indexPathForRow(row, section);
        table->scrollToRowAtIndexPath(p, UITableViewScrollPositionMiddle, false);
        page.host.runPending();
        window()->layoutIfNeeded();
        return table->cellForRowAtIndexPath(p).get();
    }
    void tapRow(UITableView* table, int section, int row) { tap(cell(table, section, row)); }

    // Taps the shown alert's button with this title; false when no alert or no such button shows.
    bool answer(const std::string& title) {
        stage.settle();
        UIAlertController* a = alert();
        if (a == nullptr) return false;
        window()->layoutIfNeeded();
        for (const auto& b : a->buttons()) {
            if (b->titleForState(UIControlStateNormal) == title) {
                tap(b.get());
                afterSaves();
                page.host.advance(0.5);
                stage.settle();
                return true;
            }
        }
        return false;
    }
    // The shown alert's title and message ("" when none shows).
    std::string alertTitle() {
        stage.settle();
        return alert() ? alert()->title() : std::string();
    }
    std::string alertMessage() {
        stage.settle();
        return alert() ? alert()->message() : std::string();
    }

    // Types into the first responder as a person would: everything selected and deleted, the keystrokes,
    // then Return.
    void retype(const std::string& text, bool pressReturn = true) {
        page.host.pressKey(UIKeyCode::A, UIKeyModifierControl);
        page.host.pressKey(UIKeyCode::Backspace);
        page.host.typeText(text);
        if (pressReturn) page.host.pressKey(UIKeyCode::Return);
        page.host.runPending();
        afterSaves();
        stage.settle();
    }
    // The time the session's saves take on their own thread: what waits for them has heard the outcome.
    void afterSaves() {
        R5EditBuffer::sharedInstance().waitForSaves();
        page.host.runPending();
    }

    ScratchHome home;
    EnginePage page;
    PopoverStage stage;
};

}  // namespace vx::test
