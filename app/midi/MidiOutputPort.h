// MidiOutputPort: the manager's record of one system destination, with an output port "Output".
// Nothing is ever sent through it; it exists to be paired with the inputs of the same device.
#pragma once

#include <memory>

#include "platform/midi/MidiSystem.h"

class MidiOutputPort {
  public:
    static constexpr const char* kPortName = "Output";

    // Creates the output port; portCreated() tells whether the system made it.
    MidiOutputPort(vx::midi::MidiSystem& system, vx::midi::MidiClientRef client,
                   vx::midi::MidiEndpointRef destination);
    ~MidiOutputPort();  // disposes the port
    MidiOutputPort(const MidiOutputPort&) = delete;
    MidiOutputPort& operator=(const MidiOutputPort&) = delete;

    bool isEndpoint(vx::midi::MidiEndpointRef endpoint) const;  // port created and the same endpoint
    bool isSameEntity(vx::midi::MidiEntityRef entity) const;    // port created and the endpoint's entity

    vx::midi::MidiEndpointRef endpoint() const { return endpoint_; }
    bool portCreated() const { return portCreated_; }

  private:
    vx::midi::MidiEndpointRef endpoint_;
    bool portCreated_ = false;
    vx::midi::MidiPortRef port_ = 0;
    vx::midi::MidiSystem& system_;
};
