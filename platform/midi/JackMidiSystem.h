// JackMidiSystem: the system's MIDI services on JACK, on the process's one JACK client (JackClient.h)
// that the audio output shares; no client is opened to scan or to receive.
//
// Sources are the other clients' MIDI output ports and destinations their MIDI input ports, listed
// by name. The client's port-registration callback and the server's loss and return make it list
// them again on the notification queue and post object-added, object-removed and setup-changed for
// the differences (everything goes while the server is away, and comes back with it).
// The virtual destination is the client's one MIDI input port: with the audio on JACK,
// "iVelmorantix:iVELMORANTIX". Connecting an input port to a source connects that source to the
// MIDI input, so every source plays into the one port and an input port's own read callback is never
// called; a source the server will not connect yet (its client listed but not yet active) is
// connected by the client as soon as it can be. What arrives there goes, in the process callback, to the
// audio output where it takes MIDI (sample-accurate: JackAudioOutput), else to the destination's read
// callback stamped with the host time of its frame. Output ports hold nothing: nothing is ever sent.
//
//   vx::midi::JackMidiSystem jack;                  // on the client the audio output opened, if any
//   if (jack.backend() == vx::midi::MidiBackend::Jack) use(jack);
#pragma once

#include <memory>
#include <string>

#include "platform/midi/MidiSystem.h"

namespace vx {
class MainQueue;
}

namespace vx::midi {

class JackMidiSystem final : public MidiSystem {
  public:
    // On the process's JACK client, opened as `clientName` when none is open yet. Without a server:
    // backend() None, no endpoints, and clientCreate fails.
    explicit JackMidiSystem(MainQueue* notifications = nullptr,
                            const std::string& clientName = "iVelmorantix");
    ~JackMidiSystem() override;

    MidiBackend backend() const override;
    MidiStatus clientCreate(const std::string& name, MidiNotifyProc notifyProc, void* notifyRefCon,
                            MidiClientRef* outClient) override;
    MidiStatus clientDispose(MidiClientRef client) override;
    size_t numberOfSources() override;
    MidiEndpointRef source(size_t index) override;
    size_t numberOfDestinations() override;
    MidiEndpointRef destination(size_t index) override;
    MidiStatus destinationCreate(MidiClientRef client, const std::string& name, MidiReadProc readProc,
                                 void* refCon, MidiEndpointRef* outDestination) override;
    MidiStatus endpointDispose(MidiEndpointRef endpoint) override;
    MidiStatus inputPortCreate(MidiClientRef client, const std::string& portName, MidiReadProc readProc,
                               void* refCon, MidiPortRef* outPort) override;
    MidiStatus outputPortCreate(MidiClientRef client, const std::string& portName,
                                MidiPortRef* outPort) override;
    MidiStatus portConnectSource(MidiPortRef port, MidiEndpointRef source) override;
    MidiStatus portDisconnectSource(MidiPortRef port, MidiEndpointRef source) override;
    MidiStatus portDispose(MidiPortRef port) override;
    MidiStatus endpointGetEntity(MidiEndpointRef endpoint, MidiEntityRef* outEntity) override;
    MidiStatus objectGetUniqueId(MidiObjectRef object, MidiUniqueId* outId) override;
    MidiStatus objectSetUniqueId(MidiObjectRef object, MidiUniqueId id) override;
    std::string endpointName(MidiEndpointRef endpoint) override;
    MidiNetworkSession& defaultNetworkSession() override;

    // Lists the ports now and posts notifications for what changed.
    void rescan();

  private:
    struct Impl;
    std::shared_ptr<Impl> impl_;  // shared with the rescans posted to the queue
};

}  // namespace vx::midi
