// FakeMidiSystem: a MIDI system in memory for tests, with the same interface and teardown contract
// as the system's own. Tests plug devices in and out, send bytes from any thread and pump the
// client notifications themselves.
//
//   vx::midi::FakeMidiSystem fake;
//   MidiEndpointRef keys = fake.addSource("Keys", "Keyboard");   // entity "Keyboard"
//   fake.deliverNotifications();                                 // "main thread": notify procs run here
//   fake.send(keys, {0x90, 0x3C, 0x64});                          // to every port connected to it
//   fake.sendPackets(keys, {{100, {0x90}}, {200, {0x3C, 0x64}}}); // split over packets, time stamps
//   fake.removeEndpoint(keys);
//
// A working network session is built in (its source and destination are listed like any other);
// failures can be injected for every call the MIDI manager relies on.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/midi/MidiSystem.h"

namespace vx::midi {

class CallbackGate;

struct FakePacket {
    uint64_t timeStamp = 0;
    std::vector<uint8_t> bytes;
};

class FakeMidiSystem final : public MidiSystem {
  public:
    FakeMidiSystem();
    ~FakeMidiSystem() override;

    // --- Test controls -------------------------------------------------------------------------
    // Plugs in an endpoint of `entity` (created on first use; "" = no entity). Queues an object-added
    // and a setup-changed notification. Returns its reference.
    MidiEndpointRef addSource(const std::string& name, const std::string& entity = "");
    MidiEndpointRef addDestination(const std::string& name, const std::string& entity = "");
    // Unplugs an endpoint (not one a client created): disconnects its ports, queues object-removed
    // and setup-changed. False when unknown.
    bool removeEndpoint(MidiEndpointRef endpoint);
    // Queues a notification without any change (a setup-changed rescan, a repeated add).
    void queueNotification(const MidiNotification& notification);
    // Runs the queued notifications on this thread; returns how many ran.
    size_t deliverNotifications();
    size_t pendingNotifications() const;

    // Sends to a source (every port connected to it receives) or to a destination a client created
    // (its read proc receives). Returns how many read procs ran.
    size_t send(MidiEndpointRef endpoint, std::vector<uint8_t> bytes, uint64_t timeStamp = 0);
    size_t sendPackets(MidiEndpointRef endpoint, const std::vector<FakePacket>& packets);

    // Failure injection.
    bool failClientCreate = false;
    bool failInputPortCreate = false;
    bool failOutputPortCreate = false;
    bool failDestinationCreate = false;
    void setUniqueIdReadable(MidiEndpointRef endpoint, bool readable);
    void setEntityLookupFails(MidiEndpointRef endpoint, bool fails);
    void setNextUniqueId(MidiUniqueId id);  // the id given to the next object created

    // Inspection.
    size_t connectionCount(MidiEndpointRef source) const;  // input ports connected to it
    size_t inputPortCount() const;
    size_t outputPortCount() const;
    std::vector<std::string> inputPortNames() const { return portNames(true); }
    std::vector<std::string> outputPortNames() const { return portNames(false); }
    MidiEndpointRef destinationNamed(const std::string& name) const;  // client-created included
    bool isEndpointLive(MidiEndpointRef endpoint) const;

    // --- MidiSystem --------------------------------------------------------------------------------
    MidiBackend backend() const override { return MidiBackend::Fake; }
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

  private:
    struct Endpoint {
        std::string name;
        MidiObjectType type = MidiObjectType::Source;
        MidiEntityRef entity = 0;
        MidiUniqueId uniqueId = 0;
        bool uniqueIdReadable = true;
        bool entityLookupFails = false;
        MidiClientRef owner = 0;  // a client's own virtual destination
        MidiReadProc readProc = nullptr;
        void* refCon = nullptr;
        std::shared_ptr<CallbackGate> gate;
    };
    struct Port {
        std::string name;
        bool input = true;
        MidiReadProc readProc = nullptr;
        void* refCon = nullptr;
        std::vector<MidiEndpointRef> sources;
        std::shared_ptr<CallbackGate> gate;
    };
    struct Client {
        MidiNotifyProc notifyProc = nullptr;
        void* refCon = nullptr;
    };
    class Session;

    std::vector<std::string> portNames(bool input) const;
    MidiObjectRef newRef();                                           // mutex held
    MidiUniqueId newUniqueId();                                       // mutex held
    bool uniqueIdTaken(MidiUniqueId id, MidiObjectRef except) const;  // mutex held
    MidiEndpointRef addEndpoint(const std::string& name, MidiObjectType type, const std::string& entity,
                                bool notify);
    void queueLocked(const MidiNotification& notification);
    std::vector<MidiEndpointRef> listed(MidiObjectType type) const;  // mutex held

    mutable std::mutex mutex_;
    MidiObjectRef nextRef_ = 1;
    MidiUniqueId nextUniqueId_ = 100001;
    std::map<MidiObjectRef, Endpoint> endpoints_;  // ordered by creation: the system's order
    std::map<MidiObjectRef, Port> ports_;
    std::map<MidiObjectRef, Client> clients_;
    std::map<std::string, MidiEntityRef> entities_;
    std::vector<MidiNotification> pending_;
    std::unique_ptr<Session> session_;
};

}  // namespace vx::midi
