// SettingsBundleLoader: the user's settings kept outside the engine (the keys the launch reads from the
// user defaults) and what each one acts on. The launch runs every loader, and runs them again on each
// return to the foreground; the settings menu's "More" page runs one at once after storing its key, so a
// change takes effect the way a relaunch would apply it.
//
//   SettingsBundleLoader loader(vx::UserDefaults::standardUserDefaults());
//   loader.loadSettingBundle();                  // network MIDI, knob gesture, auto-lock, analytics
//   loader.loadAudioLatencySetting();            // the audio output's buffer size
//
// Each loader asks whether its key exists before reading it and takes its own default when it does not:
//   "enable_network_midi"  YES   -> includes the network MIDI session
//   "knob_gesture"         0     -> knob gesture mode 1 for any non-zero integer, else 0
//   "disable_auto_lock"    YES   -> the idle timer (screen lock) is disabled while the app is in front
//   "enable_analytics"     YES   -> usage statistics on or off (VMXParse)
//   "audio_latency"        by device (R5AppGlobal) -> the audio output's buffer size in frames
// "background_audio" needs no loader: it is read when the app goes to the background.
//
// What the loaders act on is a set of targets: the knob gesture mode and the usage statistics reach their
// objects directly; the launch installs the MIDI, idle-timer and audio targets once those objects exist
// (a target left empty does nothing). Main thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace vx {

class UserDefaults;

class SettingsBundleLoader {
  public:
    static constexpr const char* kNetworkMidiKey = "enable_network_midi";
    static constexpr const char* kKnobGestureKey = "knob_gesture";
    static constexpr const char* kDisableAutoLockKey = "disable_auto_lock";
    static constexpr const char* kAnalyticsKey = "enable_analytics";
    static constexpr const char* kBackgroundAudioKey = "background_audio";
    static constexpr const char* kAudioLatencyKey = "audio_latency";
    static constexpr const char* kApplicationVersionKey = "application_version";

    struct Targets {
        std::function<void(bool)> setIncludeNetworkSession;  // MidiManager::setIncludeNetworkSession
        std::function<void(int)> setKnobGestureMode;         // VMXRotaryKnob::setKnobGestureMode
        std::function<void(bool)> setIdleTimerDisabled;      // the application's idle-timer flag
        std::function<void(bool)> setAnalyticsEnabled;       // VMXParse::setIsEnabled
        std::function<void(unsigned)> setAudioBufferSize;    // IPhoneAudioIO::setBufferSize
    };

    // The app's own targets, shared by every loader made without targets of its own.
    static Targets& standardTargets();

    explicit SettingsBundleLoader(UserDefaults& defaults);
    SettingsBundleLoader(UserDefaults& defaults, Targets targets);

    void loadNetworkMidiSetting();
    void loadKnobGestureSetting();
    void loadDisableAutoLockSetting();
    void loadAnalyticsSetting();
    void loadAudioLatencySetting();
    // The four launch loaders in order (network MIDI, knob gesture, auto-lock, analytics), then
    // "application_version" is written.
    void loadSettingBundle();
    // Runs the loader of that key; false for a key without one.
    bool loadSetting(const std::string& key);

    // What the loaders read: the stored value, or the loader's default.
    bool networkMidiEnabled() const;
    int knobGestureMode() const;
    bool autoLockDisabled() const;
    bool analyticsEnabled() const;
    bool backgroundAudioEnabled() const;
    unsigned audioBufferSize() const;

    // "<short version> (<build>)", as the launch writes it.
    static std::string applicationVersion();

  private:
    bool boolSetting(const char* key, bool absent) const;
    const Targets& targets() const { return ownTargets_ ? *ownTargets_ : standardTargets(); }

    UserDefaults& defaults_;
    std::optional<Targets> ownTargets_;
};

}  // namespace vx
