// AppDelegate: the app's start and life cycle. It brings the single objects into being in a fixed order
// at launch, imports the documents handed to the app, and on each life-cycle step keeps or stops the
// audio, saves the backup of the edit state and re-applies the user's settings.
//
//   AppDelegate delegate;                                  // the app's own objects
//   UIApplication& app = UIApplication::sharedApplication();
//   app.setDelegate(&delegate);
//   app.finishLaunching();                                 // the launch, below
//   app.openDocument(path);                                // "syx", "fxb", "vmx": imported in alerts
//   app.enterBackground(); app.terminate();                // backup and library saved, audio stopped
//
// The launch, in this order: the crash log; the theme's tint on navigation bars and segmented controls;
// the backend client (the app opening counted when the app starts in front and "enable_analytics" is on;
// no remote notifications on the desktop); the model (idle-timer flag, engine environment, MIDI manager
// and its listener, audio output with its listener and the user's buffer size); the settings loaders;
// the restored edit state; the window with the main screen; the audio start. A failed audio open leaves
// the app silent, and a user-bank library the restore refused is kept aside: each is said once in an alert
// when the main screen is up. Losing the focus (resigning active: the window lost the focus or was
// minimised) saves what changed without stopping the sound; the background and termination save and
// wait until it is written. Main thread only.
//
// Tests give their own objects (a fresh engine, a fake MIDI system, a null audio output, a headless
// window) through Services, and read the launch's steps, in order, from `trace`.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIWindow.h"

class AppEnvironment;
class IPhoneAudioIO;
class MidiManager;
class R5EditBuffer;
class VMXParse;

namespace vx {
class UserDefaults;
}

class AppDelegate : public UIApplicationDelegate {
  public:
    static constexpr float kSampleRate = 44100.0f;
    static constexpr uint32_t kInitialBufferFrames = 512;

    // Where the delegate finds the app's single objects.
    struct Services {
        vx::UserDefaults* defaults = nullptr;
        std::function<void()> configureCrashReporter;
        // AppEnvironment::createInstance at kSampleRate, then the environment (null when there is none).
        std::function<AppEnvironment*()> createEnvironment;
        std::function<MidiManager*()> midiManager;
        std::function<IPhoneAudioIO*(uint32_t frames, float sampleRate)> audioIO;
        std::function<R5EditBuffer&()> editBuffer;
        std::function<VMXParse&()> backendClient;
        // The window with the bounds of the main screen.
        std::function<std::shared_ptr<UIWindow>()> makeWindow;
        // Each step of the launch and the life cycle as it runs (tests); empty: nothing.
        std::function<void(const std::string& step)> trace;

        // The app's own: the shared instances, the standard user defaults.
        static Services standard(std::function<std::shared_ptr<UIWindow>()> makeWindow);
    };

    explicit AppDelegate(Services services);
    ~AppDelegate() override;

    UIWindow* window() const override { return window_.get(); }
    void setWindow(std::shared_ptr<UIWindow> window) { window_ = std::move(window); }

    bool applicationDidFinishLaunchingWithOptions(UIApplication& application,
                                                  const vx::Dictionary& options) override;
    bool applicationOpenURLOptions(UIApplication& application, const std::filesystem::path& url,
                                   const vx::Dictionary& options) override;
    void applicationWillResignActive(UIApplication& application) override;
    void applicationWillEnterForeground(UIApplication& application) override;
    void applicationDidEnterBackground(UIApplication& application) override;
    void applicationWillTerminate(UIApplication& application) override;

    void setupParse(UIApplication& application, const vx::Dictionary& launchOptions);
    void setupModel();
    void loadSettingBundle();
    void setupView();
    void startAudioIO();

    // The audio output made by setupModel (null before it).
    IPhoneAudioIO* audioIO() const { return audioIO_; }
    // Whether the launch found the audio output failed and says so once the main screen is up.
    bool reportsAudioFailure() const { return audioFailureAlert_ != nullptr; }

  private:
    void trace(const std::string& step) const;
    void showAudioFailure();
    void showRefusedLibrary(const std::filesystem::path& keptAt);
    // Shown on the main screen once it is up (one after the other when there are several).
    void showWhenUp(const std::shared_ptr<class UIAlertController>& alert);

    Services services_;
    std::shared_ptr<UIWindow> window_;
    IPhoneAudioIO* audioIO_ = nullptr;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // pending main-queue work checks it
    std::shared_ptr<class UIAlertController> audioFailureAlert_;
};
