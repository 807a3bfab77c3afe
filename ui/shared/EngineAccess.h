// The one road from a page to the engine: the shared application environment's PageEngine (what pages may
// call on the engine), or nullptr while there is none (pages then leave what they show as it is and write
// nothing), and the MIDI a page plays into the environment's time-stamped queue. Pages, panels and menus
// reach the engine only here; a page's own `host()` or `core()` accessor answers what engineHost() answers.
//
//   if (vx::PageEngine* host = vx::engineHost()) host->SetPartParam(part, PartParamId::Level, 80);
//   vx::sendEngineMidi(0, {uint8_t(0x90 | vx::engineMidiChannel()), 60, 100});   // the next audio slice
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/host/AppEnvironment.h"
#include "app/host/PageEngine.h"

namespace vx {

inline PageEngine* engineHost() {
    AppEnvironment* environment = AppEnvironment::sharedInstance();
    return environment ? environment->pageEngine() : nullptr;
}

// The engine's global MIDI channel 0..15, for the status byte of what a page sends; 0 without an engine.
int engineMidiChannel();

// A MIDI message stamped `hostTime` (0: delivered at the start of the next audio slice); dropped while
// there is no environment.
void sendEngineMidi(uint64_t hostTime, const std::vector<uint8_t>& message);
void sendEngineMidi(uint64_t hostTime, const uint8_t* bytes, size_t size);

// The first and last value of a parameter's range, as the engine's range tables pack them (the first in
// the low 32 bits, the last in the high 32).
struct ParamBounds {
    int minimum = 0;
    int maximum = 0;
    int count() const { return maximum - minimum + 1; }
};
ParamBounds paramBounds(int64_t packedRange);
ParamBounds partParamBounds(int index);

}  // namespace vx
