/*
 * Connects an instrument adapter to a core for the session's lifetime, starting it suspended, then
 * setting the rate, then resuming. On destruction, it detaches the adapter and its listener from
 * the core.
 */
#include "engine/shell/InstrumentSession.h"

#include "engine/shell/CVXCore.h"

// The adapter gets no host callback and uses this core.
InstrumentSession::InstrumentSession(CVXCore& core, int rate) : core_(core), vst_(nullptr, &core) {
    core_.setInstrument(&vst_);
    SuspendPlugin(&vst_);
    vst_.setSampleRate(float(rate));
    vst_.resume();
}

InstrumentSession::~InstrumentSession() {
    core_.setInstrument(nullptr);
    core_.removeListener(&vst_);
}

void InstrumentSession::sendMidi(std::vector<vst::VstMidiEvent> events) {
    // An empty list sends nothing.
    if (events.empty()) return;
    std::vector<vst::VstEvent*> list;
    // The pointers refer to the by-value events argument, which lives until this call returns.
    for (vst::VstMidiEvent& e : events) list.push_back(&e);
    vst::VstEvents block;
    block.numEvents = int32_t(list.size());
    block.events = list.data();
    vst_.processEvents(&block);
}
