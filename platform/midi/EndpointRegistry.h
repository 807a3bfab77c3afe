// The endpoints of a MIDI system that knows ports by name (RtMidi's ALSA sequencer, JACK): each name
// keeps its reference, entity and unique id for the life of the system, and a new listing of the
// ports gives the notifications for what changed since the last one. Also the clients' notification
// callbacks, posted to a queue and dropped once their client is disposed.
//
//   EndpointRegistry endpoints(MidiBackend::Jack);
//   auto notes = endpoints.relist(sourceNames, destinationNames);   // owner's lock held
//   notifications.post(notes);                                      // owner's lock released
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/midi/MidiSystem.h"

namespace vx {
class MainQueue;
}

namespace vx::midi {

// Not locked: its owner locks around every call.
class EndpointRegistry {
  public:
    struct Entry {
        std::string fullName;
        MidiObjectType type = MidiObjectType::Source;
        MidiEntityRef entity = 0;
        MidiUniqueId uniqueId = 0;
        bool own = false;  // the system's own (a virtual destination): its unique id may be set
    };

    explicit EndpointRegistry(MidiBackend backend) : backend_(backend) {}

    MidiObjectRef newRef() { return nextRef_++; }
    // The endpoint of this name, made on first sight.
    MidiEndpointRef endpointFor(MidiObjectType type, const std::string& fullName);
    void markOwn(MidiEndpointRef endpoint);
    // Takes a new listing; answers object-added and object-removed notifications for the differences,
    // then one setup-changed when there were any.
    std::vector<MidiNotification> relist(const std::vector<std::string>& sourceNames,
                                         const std::vector<std::string>& destinationNames);

    const std::vector<MidiEndpointRef>& sources() const { return sources_; }
    const std::vector<MidiEndpointRef>& destinations() const { return destinations_; }
    const Entry* find(MidiEndpointRef endpoint) const;

    MidiStatus entity(MidiEndpointRef endpoint, MidiEntityRef* outEntity) const;
    MidiStatus uniqueId(MidiObjectRef object, MidiUniqueId* outId) const;
    // Only an endpoint of the system's own takes an id; kMidiIdNotUnique when another has it.
    MidiStatus setUniqueId(MidiObjectRef object, MidiUniqueId id);
    std::string name(MidiEndpointRef endpoint) const;  // "" when unknown

  private:
    MidiUniqueId freeUniqueId(MidiUniqueId wanted) const;
    MidiEntityRef entityRef(const std::string& name);

    MidiBackend backend_;
    MidiObjectRef nextRef_ = 1;
    std::map<MidiObjectRef, Entry> endpoints_;
    std::map<std::pair<MidiObjectType, std::string>, MidiObjectRef> byName_;
    std::map<std::string, MidiEntityRef> entities_;
    std::vector<MidiEndpointRef> sources_, destinations_;
};

// The clients' notification callbacks. Thread-safe; callbacks run on the queue.
class ClientNotifications {
  public:
    explicit ClientNotifications(MainQueue* queue) : queue_(queue) {}  // null: MainQueue::main()
    ~ClientNotifications() { removeAll(); }

    void add(MidiClientRef client, MidiNotifyProc proc, void* refCon);
    bool remove(MidiClientRef client);  // false when unknown
    void removeAll();
    void post(const std::vector<MidiNotification>& notes);

  private:
    struct Handle;
    MainQueue* queue_;
    std::mutex mutex_;
    std::map<MidiClientRef, std::shared_ptr<Handle>> handles_;
};

}  // namespace vx::midi
