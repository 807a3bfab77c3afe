// HeadlessApp: the whole app launched with no screen, no sound card and no MIDI hardware, for the launch
// tests and the start-up benchmark: a fresh engine environment (installed as the shared one while it
// lives), a fake MIDI system, the silent audio output (or one of the caller's), the user defaults and
// editor state in a file of the caller's, a session object over them (installed as the shared one while it
// lives, so the pages reach the session the delegate saves), an in-memory backend and a headless window on
// the fake clock.
// The app's files go where $XDG_DATA_HOME points: set it to a folder of the test's own first.
//
//   HeadlessApp app(dir / "defaults.json");
//   app.launch();                                  // the delegate's whole launch, traced
//   app.trace();                                   // {"configureCrashReporter", "tintAppearance", ...}
//   app.host().renderToPNG("main.png");
//   app.application().enterBackground();           // backup saved
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/R5EditBuffer.h"
#include "app/R5EditState.h"
#include "app/audio/IPhoneAudioIO.h"
#include "app/backend/VMXParse.h"
#include "app/host/AppEnvironment.h"
#include "app/midi/MidiManager.h"
#include "ivelmorantix/AppDelegate.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/midi/FakeMidiSystem.h"
#include "platform/services/InMemoryBackendTransport.h"
#include "platform/uikit/HeadlessHost.h"

class HeadlessApp {
  public:
    struct Options {
        DeviceProfile profile = DeviceProfile::tablet();
        // The audio output to use (the caller keeps it alive); null: the silent output of our own.
        IPhoneAudioIO* audioIO = nullptr;
    };

    explicit HeadlessApp(const std::filesystem::path& defaultsFile);
    HeadlessApp(const std::filesystem::path& defaultsFile, Options options);
    ~HeadlessApp();
    HeadlessApp(const HeadlessApp&) = delete;
    HeadlessApp& operator=(const HeadlessApp&) = delete;

    // UIApplication's launch with this delegate, in `state` (background: launched by the system).
    bool launch(UIApplicationState state = UIApplicationStateInactive);

    UIApplication& application() { return UIApplication::sharedApplication(); }
    AppDelegate& delegate() { return *delegate_; }
    HeadlessHost& host() { return host_; }
    AppEnvironment& environment() { return environment_; }
    vx::midi::FakeMidiSystem& midiSystem() { return midiSystem_; }
    MidiManager& midiManager() { return *midiManager_; }
    IPhoneAudioIO& audioIO() { return *audioIO_; }
    vx::UserDefaults& defaults() { return defaults_; }
    R5EditBuffer& editBuffer() { return *editBuffer_; }
    VMXParse& backendClient() { return *parse_; }
    vx::InMemoryBackendTransport& backend() { return *backend_; }
    int crashReporterConfigurations() const { return crashReporterConfigurations_; }

    const std::vector<std::string>& trace() const { return trace_; }
    void clearTrace() { trace_.clear(); }

  private:
    HeadlessHost host_;
    vx::UserDefaults defaults_;
    R5EditState editState_;
    AppEnvironment environment_;
    AppEnvironment::SharedInstanceOverride environmentOverride_;
    std::unique_ptr<R5EditBuffer> editBuffer_;
    std::unique_ptr<R5EditBuffer::SharedInstanceOverride> editBufferOverride_;
    vx::midi::FakeMidiSystem midiSystem_;
    std::unique_ptr<MidiManager> midiManager_;
    std::unique_ptr<IPhoneAudioIO> ownAudioIO_;
    IPhoneAudioIO* audioIO_ = nullptr;
    std::shared_ptr<vx::InMemoryBackendTransport> backend_;
    std::unique_ptr<VMXParse> parse_;
    std::unique_ptr<VMXParse::SharedInstanceOverride> parseOverride_;
    std::unique_ptr<AppDelegate> delegate_;
    std::vector<std::string> trace_;
    int crashReporterConfigurations_ = 0;
};
