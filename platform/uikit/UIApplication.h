// UIApplication: the app's door to the rest of the desktop: hands web and file addresses to the user's
// programs (a browser, a PDF viewer) through xdg-open.
//
//   auto& app = UIApplication::sharedApplication();
//   if (app.canOpenURL("file:vx_render")) ...              // a program beside ours: installed
//   app.openURL("https://example.org/");                    // false when refused or nothing started
//
// Only http, https and file addresses pass, checked by parseOpenableURL (OpenableURL.h) before any
// program runs; the opener gets the address as one argument, never through a shell.
// canOpenURL: http and https when the opener program is found; a file address when its file exists
// (a relative one, "file:NAME", counts from the folder of the running program); NO for anything else.
// openURL opens what canOpenURL accepts, and nothing else.
//
// Tests replace the opener and the program's folder while an Override lives:
//   auto fake = std::make_shared<RecordingOpener>();
//   UIApplication::Override use(fake, "/tmp/some/folder");
//
// It also carries the app's life cycle. The program's loop drives it; the delegate (not owned) hears
// each step, and each step is posted on the default notification center (no object) after the delegate ran:
//   app.setDelegate(&delegate);
//   app.finishLaunching(options);          // didFinishLaunching, then active (didBecomeActive)
//   app.openDocument("/home/u/a.syx");     // a file named on the command line or dropped on the window
//   app.resignActive();                    // willResignActive: the window lost the focus or was minimised
//   app.becomeActive();                    // didBecomeActive: the window has the focus again
//   app.enterBackground();                 // willResignActive, background, didEnterBackground
//   app.enterForeground();                 // willEnterForeground, then active again
//   app.terminate();                       // willTerminate (from the background, as the desktop closes)
// The idle-timer flag keeps the screen saver off while set (through the window's display connection;
// it takes effect once a window is open).
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/uikit/OpenableURL.h"
#include "platform/uikit/UIApplicationNotifications.h"
#include "platform/uikit/URLOpener.h"

class UIApplication;
class UIWindow;

enum UIApplicationState {
    UIApplicationStateActive = 0,
    UIApplicationStateInactive = 1,
    UIApplicationStateBackground = 2,
};

// Posted once the delegate's launch is over; the other steps' names are in UIApplicationNotifications.h.
inline constexpr const char* UIApplicationDidFinishLaunchingNotification =
    "UIApplicationDidFinishLaunchingNotification";

// The app's answers to its life cycle; every call has an empty default.
class UIApplicationDelegate {
  public:
    virtual ~UIApplicationDelegate() = default;
    virtual bool applicationDidFinishLaunchingWithOptions(UIApplication&, const vx::Dictionary&) {
        return true;
    }
    // A document handed to the app (a file path); YES when taken.
    virtual bool applicationOpenURLOptions(UIApplication&, const std::filesystem::path&,
                                           const vx::Dictionary&) {
        return false;
    }
    virtual void applicationDidBecomeActive(UIApplication&) {}
    virtual void applicationWillResignActive(UIApplication&) {}
    virtual void applicationDidEnterBackground(UIApplication&) {}
    virtual void applicationWillEnterForeground(UIApplication&) {}
    virtual void applicationWillTerminate(UIApplication&) {}
    virtual void applicationDidReceiveMemoryWarning(UIApplication&) {}
    virtual UIWindow* window() const { return nullptr; }
};

class UIApplication {
  public:
    static UIApplication& sharedApplication();

    // ---- Life cycle ----
    UIApplicationDelegate* delegate() const { return delegate_; }
    void setDelegate(UIApplicationDelegate* delegate) { delegate_ = delegate; }
    UIApplicationState applicationState() const { return state_; }
    // Launches in `state` (the background for a launch the user did not ask for): the delegate's
    // didFinishLaunching runs in that state; a launch in front then becomes active.
    bool finishLaunching(const vx::Dictionary& options = {},
                         UIApplicationState state = UIApplicationStateInactive);
    bool openDocument(const std::filesystem::path& path, const vx::Dictionary& options = {});
    void resignActive();     // nothing unless active
    void becomeActive();     // nothing unless inactive in front
    void enterBackground();  // nothing when already in the background
    void enterForeground();  // nothing unless in the background
    void terminate();        // once; enters the background first when in front
    bool terminated() const { return terminated_; }
    // Back to a fresh, not launched application (tests).
    void resetLifeCycle();

    bool idleTimerDisabled() const { return idleTimerDisabled_; }
    void setIdleTimerDisabled(bool disabled);
    // Applies the flag to the display (the window host calls it once its display is open).
    void applyIdleTimer() const;

    bool canOpenURL(const std::string& url) const;
    bool openURL(const std::string& url);

    // Where relative file addresses start: the folder of the running program.
    const std::filesystem::path& programFolder() const { return programFolder_; }

    class Override {
      public:
        Override(std::shared_ptr<URLOpener> opener, std::filesystem::path programFolder);
        ~Override();
        Override(const Override&) = delete;
        Override& operator=(const Override&) = delete;

      private:
        std::shared_ptr<URLOpener> previousOpener_;
        std::filesystem::path previousFolder_;
    };

  private:
    UIApplication();
    // The checked address when it may be opened now.
    std::optional<OpenableURL> openable(const std::string& url) const;

    void post(const char* name);

    std::shared_ptr<URLOpener> opener_;
    std::filesystem::path programFolder_;
    UIApplicationDelegate* delegate_ = nullptr;
    UIApplicationState state_ = UIApplicationStateInactive;
    bool launched_ = false;
    bool terminated_ = false;
    bool idleTimerDisabled_ = false;
};
