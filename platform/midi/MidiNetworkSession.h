// The network MIDI session of a MIDI system. Linux has no such session: the system's own answers
// "not available", is never opened and has no endpoints. The fake system offers a working one so
// that the code above can be tested with a session present.
#pragma once

#include "platform/midi/MidiTypes.h"

namespace vx::midi {

enum class MidiNetworkConnectionPolicy : int32_t { NoOne = 0, HostsInContactList = 1, Anyone = 2 };

class MidiNetworkSession {
  public:
    virtual ~MidiNetworkSession() = default;
    virtual bool isAvailable() const = 0;
    virtual MidiStatus setEnabled(bool enabled) = 0;
    virtual bool isEnabled() const = 0;
    virtual MidiStatus setConnectionPolicy(MidiNetworkConnectionPolicy policy) = 0;
    virtual MidiNetworkConnectionPolicy connectionPolicy() const = 0;
    // The session's source and destination; 0 when there is no session.
    virtual MidiEndpointRef sourceEndpoint() const = 0;
    virtual MidiEndpointRef destinationEndpoint() const = 0;
};

// The Linux stand-in: not available, never enabled, no endpoints.
class UnavailableNetworkSession final : public MidiNetworkSession {
  public:
    bool isAvailable() const override { return false; }
    MidiStatus setEnabled(bool) override { return kMidiNotAvailable; }
    bool isEnabled() const override { return false; }
    MidiStatus setConnectionPolicy(MidiNetworkConnectionPolicy) override { return kMidiNotAvailable; }
    MidiNetworkConnectionPolicy connectionPolicy() const override {
        return MidiNetworkConnectionPolicy::NoOne;
    }
    MidiEndpointRef sourceEndpoint() const override { return 0; }
    MidiEndpointRef destinationEndpoint() const override { return 0; }
};

}  // namespace vx::midi
