// The application's life cycle: which delegate calls and notifications each step makes, in which order,
// in which state, and which steps are refused (twice, out of order, after termination).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/UIApplication.h"

namespace {

// Records each delegate call together with the application state at the moment of the call, so
// tests check both order and state.
class RecordingDelegate : public UIApplicationDelegate {
  public:
    bool applicationDidFinishLaunchingWithOptions(UIApplication& app,
                                                  const vx::Dictionary& options) override {
        calls.push_back("didFinishLaunching " + std::to_string(app.applicationState()) +
                        (options.contains("key") ? " with options" : ""));
        // Returning true accepts the launch, which finishLaunching then reports.
        return true;
    }
    bool applicationOpenURLOptions(UIApplication&, const std::filesystem::path& url,
                                   const vx::Dictionary&) override {
        calls.push_back("openURL " + url.string());
        return true;
    }
    void applicationDidBecomeActive(UIApplication& app) override { record("didBecomeActive", app); }
    void applicationWillResignActive(UIApplication& app) override { record("willResignActive", app); }
    void applicationDidEnterBackground(UIApplication& app) override { record("didEnterBackground", app); }
    void applicationWillEnterForeground(UIApplication& app) override { record("willEnterForeground", app); }
    void applicationWillTerminate(UIApplication& app) override { record("willTerminate", app); }

    void record(const std::string& call, UIApplication& app) {
        calls.push_back(call + " " + std::to_string(app.applicationState()));
    }
    std::vector<std::string> calls;
};

// The delegate's calls and the application's notifications, on a fresh application.
class LifeCycle : public testing::Test {
  protected:
    LifeCycle() {
        // sharedApplication is one object shared by every test, so its life cycle is reset before
        // each test and again in the destructor, keeping state from leaking between tests.
        app.resetLifeCycle();
        app.setDelegate(&delegate);
        // Observes all six life-cycle notifications and records their names in posting order; the
        // tokens are kept for the whole life of the fixture.
        for (const char* name :
             {UIApplicationDidFinishLaunchingNotification, UIApplicationDidBecomeActiveNotification,
              UIApplicationWillResignActiveNotification, UIApplicationDidEnterBackgroundNotification,
              UIApplicationWillEnterForegroundNotification, UIApplicationWillTerminateNotification})
            tokens.push_back(vx::NotificationCenter::defaultCenter().addObserver(
                name, nullptr, [this](const vx::Notification& n) { posted.push_back(n.name); }));
    }
    ~LifeCycle() override { app.resetLifeCycle(); }

    UIApplication& app = UIApplication::sharedApplication();
    RecordingDelegate delegate;
    std::vector<vx::ObserverToken> tokens;
    std::vector<std::string> posted;
};

// The state constants are ints so that in() produces the same text as record's std::to_string.
constexpr int kActive = UIApplicationStateActive, kInactive = UIApplicationStateInactive,
              kBackground = UIApplicationStateBackground;
// Builds the same "call state" string that record writes.
std::string in(const char* call, int state) { return std::string(call) + " " + std::to_string(state); }

}  // namespace

TEST_F(LifeCycle, AWholeSessionCallsTheDelegateInOrderAndPostsAfterEachCall) {
    EXPECT_TRUE(app.finishLaunching({{"key", 1}}));
    EXPECT_TRUE(app.openDocument("/tmp/a.syx"));
    app.enterBackground();
    app.enterForeground();
    // Terminating from the active state first resigns and enters the background, and only then
    // calls willTerminate.
    app.terminate();
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{
                                  "didFinishLaunching 1 with options", in("didBecomeActive", kActive),
                                  "openURL /tmp/a.syx", in("willResignActive", kActive),
                                  in("didEnterBackground", kBackground), in("willEnterForeground", kInactive),
                                  in("didBecomeActive", kActive), in("willResignActive", kActive),
                                  in("didEnterBackground", kBackground), in("willTerminate", kBackground)}));
    // openURL posts no notification, so this list has one entry fewer than the delegate's calls.
    EXPECT_EQ(posted,
              (std::vector<std::string>{
                  UIApplicationDidFinishLaunchingNotification, UIApplicationDidBecomeActiveNotification,
                  UIApplicationWillResignActiveNotification, UIApplicationDidEnterBackgroundNotification,
                  UIApplicationWillEnterForegroundNotification, UIApplicationDidBecomeActiveNotification,
                  UIApplicationWillResignActiveNotification, UIApplicationDidEnterBackgroundNotification,
                  UIApplicationWillTerminateNotification}));
    EXPECT_TRUE(app.terminated());
}

TEST_F(LifeCycle, StepsOutOfTurnDoNothing) {
    // Before launch, moving to the background and terminating make no delegate calls.
    app.enterBackground();  // not launched
    app.terminate();
    EXPECT_TRUE(delegate.calls.empty());

    // A launch into the background calls didFinishLaunching but never didBecomeActive.
    app.finishLaunching({}, UIApplicationStateBackground);  // the system's launch: stays in the background
    EXPECT_EQ(app.applicationState(), UIApplicationStateBackground);
    // A second launch is refused and reports false.
    EXPECT_FALSE(app.finishLaunching());  // once
    app.enterBackground();                // already there
    app.terminate();
    // Of these steps only the first terminate reaches the delegate.
    app.terminate();        // once
    app.enterForeground();  // after termination
    EXPECT_EQ(delegate.calls,
              (std::vector<std::string>{"didFinishLaunching 2", in("willTerminate", kBackground)}));
}

TEST_F(LifeCycle, WithoutADelegateDocumentsAreRefused) {
    app.setDelegate(nullptr);
    // Without a delegate, launch still succeeds and the application becomes active.
    EXPECT_TRUE(app.finishLaunching());
    // With no delegate to accept a document, openDocument returns false.
    EXPECT_FALSE(app.openDocument("/tmp/a.syx"));
    EXPECT_EQ(app.applicationState(), UIApplicationStateActive);
}

TEST_F(LifeCycle, TheIdleTimerFlagIsKeptWithoutADisplay) {
    // The flag reads back as set even though no display exists.
    app.setIdleTimerDisabled(true);  // no window open: stored, applied once the display opens
    EXPECT_TRUE(app.idleTimerDisabled());
    app.setIdleTimerDisabled(false);
    EXPECT_FALSE(app.idleTimerDisabled());
}
