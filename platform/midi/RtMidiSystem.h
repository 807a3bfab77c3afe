// RtMidiSystem: the system's MIDI services on RtMidi's ALSA sequencer (JACK MIDI is JackMidiSystem's).
//
// Sources and destinations are the backend's readable and writable MIDI ports, listed by name; an
// endpoint keeps its reference and unique id for the life of the process while its name stays.
// RtMidi reports no changes, so a thread lists the ports every `pollSeconds` and posts object-added,
// object-removed and setup-changed notifications for the differences to the main queue.
// An input port holds one RtMidi input (a backend client with a port of the input port's name) per
// connected source; the virtual destination is an RtMidi virtual input. Output ports hold nothing:
// nothing is ever sent through them. The client's own input ports and its own virtual destination
// are never listed as foreign destinations.
// Every RtMidi object is made and destroyed under one mutex; read callbacks run on RtMidi's threads
// (one per input), stamped with the host time of arrival.
#pragma once

#include <memory>

#include "platform/midi/MidiSystem.h"

namespace vx {
class MainQueue;
}

namespace vx::midi {

class RtMidiSystem final : public MidiSystem {
  public:
    // backend: Alsa; anything else (or a sequencer that fails to open) gives a system with no
    // endpoints whose clientCreate fails.
    // notifications: the queue the client notifications are posted to (null: MainQueue::main()).
    explicit RtMidiSystem(MidiBackend backend, double pollSeconds = 0.25, MainQueue* notifications = nullptr);
    ~RtMidiSystem() override;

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

    // Lists the ports now and posts notifications for what changed (the poll thread does this too).
    void rescan();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace vx::midi
