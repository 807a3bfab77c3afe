// R5AppGlobal: typed access to the user's global settings in the user defaults.
//
//   auto& g = R5AppGlobal::sharedInstance();     // the standard user defaults, this machine's model
//   if (g.autoLockDisabled()) ...;
//   unsigned frames = g.audioIOBufferSize();     // for the audio output's buffer size
//   R5AppGlobal test(defaults, "iPad2,5");       // tests: own defaults and model code
//
// Each getter asks whether the key exists first, so a stored NO or 0 is told apart from an absent key:
//   "enable_network_midi"  networkMIDIEnabled      absent: YES
//   "disable_auto_lock"    autoLockDisabled        absent: NO
//   "background_audio"     backgroundAudioEnabled  absent: NO
//   "audio_latency"        audioIOBufferSize       frames; absent: by tablet generation (1-3: 512,
//                          4: 256, 5-6: 128, others 256); a phone model has a floor of 256
// Whatever the source, audioIOBufferSize() is brought into the sizes the audio output accepts: a power
// of two from 64 to 2,048 frames (a stored 100 gives 128, 100000 gives 2,048, -5 gives 64).
// Setters write the value and synchronise the user defaults (the Settings screen uses them).
#pragma once

#include <optional>
#include <string>

namespace vx {
class UserDefaults;
}

class R5AppGlobal {
  public:
    static constexpr const char* kNetworkMIDIKey = "enable_network_midi";
    static constexpr const char* kAutoLockKey = "disable_auto_lock";
    static constexpr const char* kBackgroundAudioKey = "background_audio";
    static constexpr const char* kAudioLatencyKey = "audio_latency";
    static constexpr unsigned kMinAudioIOBufferSize = 64;
    static constexpr unsigned kMaxAudioIOBufferSize = 2048;

    static R5AppGlobal& sharedInstance();

    // modelCode: the device model code to decide defaults by (nullopt: this machine's).
    explicit R5AppGlobal(vx::UserDefaults& defaults, std::optional<std::string> modelCode = std::nullopt);

    bool networkMIDIEnabled() const;
    void setNetworkMIDIEnabled(bool enabled);
    bool autoLockDisabled() const;
    void setAutoLockDisabled(bool disabled);
    bool backgroundAudioEnabled() const;
    void setBackgroundAudioEnabled(bool enabled);
    unsigned audioIOBufferSize() const;
    void setAudioIOBufferSize(unsigned frames);

    // The nearest accepted size not below `frames` (64..2,048, a power of two).
    static unsigned acceptedAudioIOBufferSize(long long frames);

  private:
    bool boolSetting(const char* key, bool absent) const;
    void setBoolSetting(const char* key, bool value);

    vx::UserDefaults& defaults_;
    std::optional<std::string> modelCode_;
};
