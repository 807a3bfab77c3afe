#pragma once
// HostSettings: the engine host's global settings, in their stored order, with their initial values.

#include <array>
#include <cstdint>

namespace vx {

struct HostSettings {
    int32_t currentBank = 0;         // bank of the selected performance
    int32_t currentPerformance = 0;  // 0..49
    int32_t currentPart = 0;         // 0..7
    int32_t currentOsc = 0;          // 0..3
    int32_t muteMask = 0;            // bit k mutes part k
    int32_t soloMask = 0;            // bit k solos part k
    int32_t oscMask = 0;             // 4-bit oscillator mask of the current part
    int32_t selectionReserved = 0;   // set to -1 by every performance selection
    int32_t joystickXDestination = 0;
    int32_t joystickYDestination = 0;
    float masterVolume = 1.0f;                              // 0..1
    float masterTune = 440.0f;                              // Hz, 420..460
    std::array<int32_t, 4> controllerAssign{1, 2, 16, 17};  // controller numbers below 96
    std::array<int32_t, 2> reservedSwitches{0, 0};  // MIDI 1 and MIDI 2 bipolar flags; set only by restores
    std::array<int32_t, 3> midiFilter{0, 0, 0};     // control change, program change, aftertouch
    int32_t transpose = 0;                          // -24..24
    int32_t globalBendRange = 2;                    // 0..12
    int32_t clockSyncReserved = 1;                  // copied to the tone generator; set only by restores
    std::array<int32_t, 144> userScale{};           // 12 user tunings x 12 notes, entry scale x 12 + note
    int32_t spareReserved = 0;                      // set only by restores
    float outputGain = 2.0f;                        // effect processor output gain

    static constexpr int kUserScaleCount = 12;
    static constexpr int kNotesPerScale = 12;
    int32_t& userScaleEntry(int scale, int note) { return userScale[size_t(scale * kNotesPerScale + note)]; }
    int32_t userScaleEntry(int scale, int note) const {
        return userScale[size_t(scale * kNotesPerScale + note)];
    }
};

}  // namespace vx
