#pragma once
// Event records of the instrument interface: a list of event pointers, of which MIDI events (type 1)
// carry up to four MIDI bytes and a sample offset into the next render call.

#include <cstdint>

namespace vst {

constexpr int32_t kVstMidiType = 1;
constexpr int32_t kVstSysExType = 6;

struct VstEvent {
    int32_t type = 0;
    int32_t byteSize = 0;
    int32_t deltaFrames = 0;
    int32_t flags = 0;
};

struct VstMidiEvent : VstEvent {
    int32_t noteLength = 0;
    int32_t noteOffset = 0;
    uint8_t midiData[4] = {};
    int8_t detune = 0;
    uint8_t noteOffVelocity = 0;
};

struct VstEvents {
    int32_t numEvents = 0;
    VstEvent** events = nullptr;
};

// A MIDI event with the given bytes and offset.
inline VstMidiEvent MakeMidiEvent(int status, int data1, int data2, int deltaFrames) {
    VstMidiEvent e;
    e.type = kVstMidiType;
    e.byteSize = int32_t(sizeof(VstMidiEvent));
    e.deltaFrames = deltaFrames;
    e.midiData[0] = uint8_t(status);
    e.midiData[1] = uint8_t(data1);
    e.midiData[2] = uint8_t(data2);
    return e;
}

}  // namespace vst
