#pragma once
// The event list that the engine host's ProcessEvents takes, shaped like a VST 2 event list: a count and
// an array of event pointers; a MIDI event has type 1 and up to four MIDI bytes. The instrument adapter
// fills it; only MIDI events are read.

#include <cstdint>

namespace vx {

constexpr int32_t kVstMidiEventType = 1;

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
};

struct VstEvents {
    int32_t numEvents = 0;
    VstEvent** events = nullptr;
};

}  // namespace vx
