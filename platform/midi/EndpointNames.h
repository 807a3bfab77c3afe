// How the system's port names are read: which device (entity) a port belongs to, and a unique id
// derived from the name, stable for as long as the port keeps its name.
//
//   ALSA sequencer (as RtMidi names ports): "Client Name:Port Name 20:0" -> entity "Client Name 20"
//   JACK:                                   "client:port"                 -> entity "client"
#pragma once

#include <cstdint>
#include <string>

#include "platform/midi/MidiSystem.h"

namespace vx::midi {

struct EndpointName {
    std::string entity;  // the client that owns the port
    std::string port;    // the port's own name
};

EndpointName splitEndpointName(MidiBackend backend, const std::string& fullName);

// A positive, non-zero id from the name (FNV-1a); callers resolve collisions.
MidiUniqueId uniqueIdForName(const std::string& fullName);

}  // namespace vx::midi
