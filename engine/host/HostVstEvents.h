#pragma once
// The event list that the engine host's ProcessEvents takes: the instrument interface's own records (a
// count and an array of event pointers; a MIDI event has type 1 and up to four MIDI bytes), under the names
// the engine host has always used. Only MIDI events are read.

#include <cstdint>

#include "platform/vst/VstEvents.h"

namespace vx {

constexpr int32_t kVstMidiEventType = vst::kVstMidiType;
using VstEvent = vst::VstEvent;
using VstMidiEvent = vst::VstMidiEvent;
using VstEvents = vst::VstEvents;

}  // namespace vx
