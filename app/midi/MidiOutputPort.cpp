/*
 * Wraps one output port made on the client for a destination endpoint; each query answers false
 * when the port was not made, so such a record matches nothing.
 */
#include "app/midi/MidiOutputPort.h"

using namespace vx::midi;

MidiOutputPort::MidiOutputPort(MidiSystem& system, MidiClientRef client, MidiEndpointRef destination)
    : endpoint_(destination), system_(system) {
    portCreated_ = system_.outputPortCreate(client, kPortName, &port_) == kMidiNoError;
}

MidiOutputPort::~MidiOutputPort() {
    if (portCreated_) system_.portDispose(port_);
}

bool MidiOutputPort::isEndpoint(MidiEndpointRef endpoint) const {
    return portCreated_ && endpoint_ == endpoint;
}

bool MidiOutputPort::isSameEntity(MidiEntityRef entity) const {
    if (!portCreated_) return false;
    MidiEntityRef own = 0;
    // A failed lookup leaves own at 0, so the record then matches only an entity of 0.
    if (system_.endpointGetEntity(endpoint_, &own) != kMidiNoError) own = 0;
    return own == entity;
}
