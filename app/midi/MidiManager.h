// MidiManager: the app's one MIDI client. It connects every MIDI source of the system (and the
// network session's when allowed), offers a virtual destination "iVELMORANTIX" of its own, keeps the
// connections in step with the system's hot-plug notifications, and hands every complete message
// with its source's unique id and host time to one MidiInputListener (the engine environment,
// which drops it while MIDI input is disabled). It sends no MIDI.
//
//   MidiManager& m = MidiManager::sharedInstance();   // the system's MIDI, the standard user defaults
//   m.setListener(&environment);
//   m.setIncludeNetworkSession(R5AppGlobal::sharedInstance().networkMIDIEnabled());
//
//   vx::midi::FakeMidiSystem fake;                    // tests and tools: an instance of their own
//   MidiManager manager(fake, defaults);
//
// Locks: listener, inputs and outputs mutexes, nested only as outputs -> inputs and inputs ->
// listener. The listener is called on the receive thread with the listener mutex held: it must only
// queue the message. Records are created and destroyed on the main thread (where the system's
// notifications arrive); destroying a record waits for its read callback to finish.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/midi/MidiInputListener.h"
#include "app/midi/MidiInputPort.h"
#include "app/midi/MidiOutputPort.h"
#include "platform/midi/MidiSystem.h"

namespace vx {
class UserDefaults;
}

class MidiManager {
  public:
    static constexpr const char* kClientName = "iVELMORANTIX";

    // The process's manager on MidiSystem::shared() and the standard user defaults; never destroyed.
    static MidiManager& sharedInstance();

    // Creates the client `clientName` (also the virtual destination's name) and sets up.
    MidiManager(vx::midi::MidiSystem& system, vx::UserDefaults& defaults,
                std::string clientName = kClientName);
    // Disconnects and disposes everything without reporting to the listener (tools and tests).
    ~MidiManager();
    MidiManager(const MidiManager&) = delete;
    MidiManager& operator=(const MidiManager&) = delete;

    void setListener(MidiInputListener* listener);
    void setIncludeNetworkSession(bool include);
    bool includeNetworkSession() const { return includeNetworkSession_.load(std::memory_order_acquire); }

    MidiInputPort* addSource(vx::midi::MidiEndpointRef endpoint);        // null: refused or already known
    MidiOutputPort* addDestination(vx::midi::MidiEndpointRef endpoint);  // null: refused or already known
    bool removeSource(vx::midi::MidiEndpointRef endpoint);
    bool removeDestination(vx::midi::MidiEndpointRef endpoint);

    static void notifyProc(const vx::midi::MidiNotification& notification, void* refCon);
    void handleNotification(const vx::midi::MidiNotification* notification);

    // Receive thread: hands one message to the listener under the listener mutex.
    void dispatch(int32_t sourceUniqueId, uint64_t hostTime, const std::vector<uint8_t>& message);

    // Inspection.
    bool clientCreated() const { return clientCreated_; }
    const std::string& clientName() const { return clientName_; }
    vx::midi::MidiEndpointRef virtualDestinationEndpoint() const;
    int32_t virtualDestinationUniqueId() const;
    size_t inputCount() const;  // the virtual destination's record included
    size_t outputCount() const;
    std::vector<vx::midi::MidiEndpointRef> connectedSources() const;  // endpoints of the source records
    std::vector<vx::midi::MidiEndpointRef> pairedOutputs(vx::midi::MidiEndpointRef source) const;
    vx::midi::MidiSystem& system() const { return system_; }

  private:
    void setUp();
    bool isNetworkEndpoint(vx::midi::MidiEndpointRef endpoint, bool source) const;

    std::mutex listenerMutex_;
    MidiInputListener* listener_ = nullptr;
    bool clientCreated_ = false;
    vx::midi::MidiClientRef client_ = 0;
    mutable std::mutex inputsMutex_;
    std::vector<std::unique_ptr<MidiInputPort>> inputs_;
    mutable std::mutex outputsMutex_;
    std::vector<std::unique_ptr<MidiOutputPort>> outputs_;
    std::atomic<bool> includeNetworkSession_{false};
    MidiInputPort* virtualDestination_ = nullptr;  // in inputs_ too

    vx::midi::MidiSystem& system_;
    vx::UserDefaults& defaults_;
    std::string clientName_;
};
