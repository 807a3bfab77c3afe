/*
 * Gives the core plain functions for the engine host's settings, tone generator and effects, each
 * a direct read or write.
 */
#include "engine/shell/CoreHostCalls.h"

#include <algorithm>
#include <cstring>

#include "engine/host/CVxHost.h"

namespace core_host {

float MasterVolume(const CVxHost& host) { return host.settings().masterVolume; }

void SetJoystick(CVxHost& host, int axis, int position) {
    // An axis of 0 is X, and any other value is Y.
    host.toneGenerator().SetJoystickValue(axis == 0, position);
}

int JoystickPosition(CVxHost& host, int axis) {
    const auto& c = host.toneGenerator().controllers();
    // The stored controller byte is read as signed 8-bit, so 200 comes back as -56.
    return int(int8_t(axis == 0 ? c.joystickX : c.joystickY));
}

bool PerformanceName(const CVxHost& host, int bank, int index, char out[16]) {
    if (bank < 0 || bank >= CVxHost::kBankCount || index < 0 || index >= CVxHost::kPerformancesPerBank) return false;
    const std::string& name = host.PerformanceName(bank, index);
    // For a name like "Pad", the output is "Pad", then 12 spaces, then the terminator. Longer
    // names are cut at 15.
    std::memset(out, ' ', 15);
    std::memcpy(out, name.data(), std::min<size_t>(name.size(), 15));
    out[15] = '\0';
    return true;
}

void ResetOutputGain(CVxHost& host) {
    host.settings().outputGain = 2.0f;
    host.effects().SetOutputGain(0, 2.0f);
}

// A stored polyphony of 0 or less falls back to the host's voice count.
int Polyphony(const CVxHost& host) { return host.polyphony > 0 ? host.polyphony : host.voiceCount(); }

void SetPolyphony(CVxHost& host, int voices) {
    host.polyphony = voices;
    // The tone generator only records this as its requested count, which it applies at the start
    // of its next render call.
    host.toneGenerator().SetPolyphony(voices);
}

void Suspend(CVxHost& host) { host.toneGenerator().Suspend(); }

void Resume(CVxHost& host) {
    host.toneGenerator().Resume();
    // The effects are reset as well, so no tail from before the suspend remains.
    host.effects().Reset();
}

}  // namespace core_host
