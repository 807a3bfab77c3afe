// The Bluetooth MIDI pairing panel. Linux pairs Bluetooth MIDI devices in the desktop's own
// Bluetooth settings (they then appear as ordinary ALSA sequencer ports), so this stand-in shows
// nothing and answers "not available".
#pragma once

#include <string>

namespace vx::midi {

class BluetoothMidiPanel {
  public:
    static constexpr const char* kNotAvailableText = "not available";
    static bool isAvailable() { return false; }
    // Would show the panel; here it shows nothing and returns false.
    static bool present() { return false; }
    static std::string availabilityText() { return kNotAvailableText; }
};

}  // namespace vx::midi
