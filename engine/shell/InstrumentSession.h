// InstrumentSession: an instrument connected to a core for the length of a render, started at a host rate
// as a host starts it (suspended, the rate set, resumed), and disconnected again at the end so that the
// core outlives it cleanly. For the hosts that are not the app: the command-line render, tests, benchmarks.
//
//   InstrumentSession session(core, 44100);
//   session.sendMidi({vst::MakeMidiEvent(0x90, 60, 100, 0)});
//   session.vst().processReplacing(nullptr, outputs, frames);
#pragma once

#include <vector>

#include "engine/shell/CVXVst.h"
#include "platform/vst/VstEvents.h"

class CVXCore;

class InstrumentSession {
  public:
    InstrumentSession(CVXCore& core, int rate);
    ~InstrumentSession();
    InstrumentSession(const InstrumentSession&) = delete;
    InstrumentSession& operator=(const InstrumentSession&) = delete;

    CVXVst& vst() { return vst_; }
    // Hands the events to the instrument in one call, as a host does before a slice (their delta frames
    // place them in it).
    void sendMidi(std::vector<vst::VstMidiEvent> events);

  private:
    CVXCore& core_;
    CVXVst vst_;
};
