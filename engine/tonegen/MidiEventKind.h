#pragma once
// The kinds of entry in the tone generator's MIDI queue and the controller state they drive.

#include <cstdint>

enum class MidiEventKind : int {
    Note = 0,                    // d1 key, d2 velocity (0 = note off)
    PolyAftertouch = 1,          // d1 key, d2 pressure
    ModWheel = 2,                // controller 1
    FootPedal = 3,               // controller 4
    BendRange = 4,               // data entry with RPN 0/0
    Volume = 5,                  // controller 7
    Pan = 6,                     // controller 10
    FootSwitch = 7,              // controller 12
    BankSelect = 8,              // controller 32
    Sustain = 9,                 // controller 64
    AllSoundOff = 10,            // controller 120
    ResetAllControllers = 11,    // controller 121
    AllNotesOff = 12,            // controllers 123..127
    AssignableController1 = 13,  // the controller assigned to MIDI 1
    AssignableController2 = 14,  // the controller assigned to MIDI 2
    JoystickXController = 15,
    JoystickYController = 16,
    ProgramChange = 17,
    ChannelAftertouch = 18,
    PitchBend = 19,      // bend value -8192..8191 in place of the data bytes
    Clock = 20,          // 0xF8
    NrpnDataEntry = 21,  // d1 NRPN MSB 0..5, d2 NRPN LSB 0..7, d3 value
};

// Effect modulation sources the MIDI input and the notes feed.
enum NoteFxSource : int {
    kFxWheel = 1,
    kFxAftertouch = 2,
    kFxVelocity = 3,
    kFxKeyboard = 4,
    kFxKeyDown = 6,
    kFxFootSwitch = 7,
    kFxFootSwitchToggle = 8,
    kFxPedal = 9,
    kFxMidi1 = 10,
    kFxMidi2 = 11,
    kFxWheelPlusAftertouch = 12,
    kFxJoystickX = 13,
    kFxJoystickY = 14,
};

// Controller and parameter-number state (values after a controller reset as initialisers; MIDI 1 and
// MIDI 2 keep their values across resets).
struct MidiControllerState {
    uint8_t modWheel = 0;
    uint8_t footPedal = 0;
    uint8_t volume = 100;
    uint8_t pan = 64;
    uint8_t footSwitch = 0;
    uint8_t joystickX = 64;
    uint8_t joystickY = 64;
    uint8_t sustain = 0;  // 0 or 127
    int8_t midi1 = 0;
    int8_t midi2 = 0;
    uint8_t bankSelect = 0;
    uint8_t program = 0;
    int pitchBend = 0;  // -128..128, 128 = a full bend range up
    uint8_t channelAftertouch = 0;
    uint8_t polyAftertouch[128] = {};
    int parameterMode = -1;  // 0 RPN selected, 1 NRPN selected, -1 none
    uint8_t rpnLsb = 127;
    uint8_t rpnMsb = 127;
    uint8_t nrpnLsb = 127;
    uint8_t nrpnMsb = 127;
    int nrpnValues[6][8] = {};  // [MSB][LSB]
};

// The held-note summary: count, the newest key, lowest (128 when none) and highest (-1 when none).
struct HeldNoteSummary {
    int count = 0;
    int lastKey = -1;
    int lowestKey = 128;
    int highestKey = -1;
};

// Destination slots of a joystick axis (at most two).
struct JoystickTargets {
    int count = 0;
    int slot[2] = {0, 0};
};
