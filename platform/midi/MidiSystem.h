// MidiSystem: the MIDI services the app's MIDI manager talks to — a client with notifications,
// the system's sources and destinations, input ports connected to sources, a virtual destination
// of the client's own, output ports, unique ids and entities, and the network session.
//
//   vx::midi::MidiSystem& sys = vx::midi::MidiSystem::shared();   // JACK or the ALSA sequencer
//   MidiClientRef client = 0;
//   sys.clientCreate("iVELMORANTIX", notify, this, &client);
//   for (size_t i = 0; i < sys.numberOfSources(); ++i) use(sys.source(i));
//   sys.inputPortCreate(client, "Input", readProc, record, &port);
//   sys.portConnectSource(port, source);
//
// Threads: read callbacks run on the system's receive thread(s); notifications are posted to the
// main queue (MainQueue::main()). Every call may be made from any thread.
// Teardown contract: once portDispose, portDisconnectSource or endpointDispose has returned, the
// read callback of that port (or destination) is not running and is never called again, so the
// caller may free whatever its refCon points at. (Called from inside that very callback, they do
// not wait, and the callback's remaining work must not touch freed state.)
//
// Tests install a FakeMidiSystem (FakeMidiSystem.h) for a scope with MidiSystem::Installer.
#pragma once

#include <memory>
#include <string>

#include "platform/midi/MidiNetworkSession.h"
#include "platform/midi/MidiTypes.h"

namespace vx {
class MainQueue;
}

namespace vx::midi {

enum class MidiBackend { Alsa, Jack, Fake, None };

const char* midiBackendName(MidiBackend backend);

class MidiSystem {
  public:
    virtual ~MidiSystem() = default;

    // The installed system, else the process's own on RtMidi (created on first use).
    static MidiSystem& shared();

    class Installer {
      public:
        explicit Installer(MidiSystem& system);
        ~Installer();
        Installer(const Installer&) = delete;
        Installer& operator=(const Installer&) = delete;

      private:
        MidiSystem* previous_;
    };

    virtual MidiBackend backend() const = 0;

    virtual MidiStatus clientCreate(const std::string& name, MidiNotifyProc notifyProc, void* notifyRefCon,
                                    MidiClientRef* outClient) = 0;
    virtual MidiStatus clientDispose(MidiClientRef client) = 0;

    virtual size_t numberOfSources() = 0;
    virtual MidiEndpointRef source(size_t index) = 0;  // 0 when out of range
    virtual size_t numberOfDestinations() = 0;
    virtual MidiEndpointRef destination(size_t index) = 0;

    // A destination owned by the client that other programs can send to.
    virtual MidiStatus destinationCreate(MidiClientRef client, const std::string& name, MidiReadProc readProc,
                                         void* refCon, MidiEndpointRef* outDestination) = 0;
    virtual MidiStatus endpointDispose(MidiEndpointRef endpoint) = 0;

    virtual MidiStatus inputPortCreate(MidiClientRef client, const std::string& portName,
                                       MidiReadProc readProc, void* refCon, MidiPortRef* outPort) = 0;
    virtual MidiStatus outputPortCreate(MidiClientRef client, const std::string& portName,
                                        MidiPortRef* outPort) = 0;
    virtual MidiStatus portConnectSource(MidiPortRef port, MidiEndpointRef source) = 0;
    virtual MidiStatus portDisconnectSource(MidiPortRef port, MidiEndpointRef source) = 0;
    virtual MidiStatus portDispose(MidiPortRef port) = 0;

    virtual MidiStatus endpointGetEntity(MidiEndpointRef endpoint, MidiEntityRef* outEntity) = 0;
    virtual MidiStatus objectGetUniqueId(MidiObjectRef object, MidiUniqueId* outId) = 0;
    // kMidiIdNotUnique when another object already has `id`.
    virtual MidiStatus objectSetUniqueId(MidiObjectRef object, MidiUniqueId id) = 0;
    virtual std::string endpointName(MidiEndpointRef endpoint) = 0;  // "" when unknown

    virtual MidiNetworkSession& defaultNetworkSession() = 0;
};

// The system's own MIDI services: JACK MIDI on the process's JACK client (JackMidiSystem.h) or the
// ALSA sequencer through RtMidi (RtMidiSystem.h). JACK comes first when `preferred` is Jack, when
// the audio output already runs on JACK (its client is open) or when there is no sequencer
// (/dev/snd/seq); `preferred` Alsa asks for the sequencer first. Never null: without either it
// answers with no endpoints and refuses to create a client. Client notifications go to
// `notifications` (null: the main queue).
std::unique_ptr<MidiSystem> openSystemMidi(MainQueue* notifications = nullptr,
                                           MidiBackend preferred = MidiBackend::None);

}  // namespace vx::midi
