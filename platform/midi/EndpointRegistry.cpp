/*
 * Gives each port name, per direction, one reference, entity and unique id for the registry's
 * life, and diffs each new port listing against the last to produce added and removed
 * notifications. Entities and endpoints draw their refs from the same counter, so the two never
 * share a value. ClientNotifications keeps one shared handle per client. post snapshots the
 * handles under its lock and queues one task per client and notification. Each task checks the
 * handle's alive flag before calling, so tasks of a removed client do nothing.
 */
#include "platform/midi/EndpointRegistry.h"

#include <algorithm>
#include <atomic>

#include "platform/foundation/MainQueue.h"
#include "platform/midi/EndpointNames.h"

namespace vx::midi {

MidiEntityRef EndpointRegistry::entityRef(const std::string& name) {
    auto it = entities_.find(name);
    // An entity ref is made the first time its name is seen and is then shared by every endpoint
    // whose name splits to that entity.
    if (it == entities_.end()) it = entities_.emplace(name, nextRef_++).first;
    return it->second;
}

MidiUniqueId EndpointRegistry::freeUniqueId(MidiUniqueId wanted) const {
    for (;;) {
        const bool taken = std::any_of(endpoints_.begin(), endpoints_.end(),
                                       [&](const auto& e) { return e.second.uniqueId == wanted; });
        if (!taken) return wanted;
        // A taken id steps to the next one, wrapping from 0x7fffffff to 1 so the result stays
        // non-zero. For example, two names hashing to 5 get 5 and 6, in the order they were first
        // seen.
        wanted = wanted == 0x7fffffff ? 1 : wanted + 1;
    }
}

MidiEndpointRef EndpointRegistry::endpointFor(MidiObjectType type, const std::string& fullName) {
    const auto key = std::make_pair(type, fullName);
    // The key is the direction plus the name, so a source and a destination with the same name are
    // separate endpoints with their own refs and ids.
    if (auto it = byName_.find(key); it != byName_.end()) return it->second;
    Entry e;
    e.fullName = fullName;
    e.type = type;
    e.entity = entityRef(splitEndpointName(backend_, fullName).entity);
    e.uniqueId = freeUniqueId(uniqueIdForName(fullName));
    const MidiEndpointRef ref = nextRef_++;
    endpoints_.emplace(ref, std::move(e));
    byName_.emplace(key, ref);
    return ref;
}

void EndpointRegistry::markOwn(MidiEndpointRef endpoint) {
    if (auto it = endpoints_.find(endpoint); it != endpoints_.end()) it->second.own = true;
}

std::vector<MidiNotification> EndpointRegistry::relist(const std::vector<std::string>& sourceNames,
                                                       const std::vector<std::string>& destinationNames) {
    std::vector<MidiEndpointRef> src, dst;
    // Every listed name is registered before diffing, so a port that vanishes and later returns
    // gets its old ref back rather than a new one.
    for (const auto& n : sourceNames) src.push_back(endpointFor(MidiObjectType::Source, n));
    for (const auto& n : destinationNames) dst.push_back(endpointFor(MidiObjectType::Destination, n));
    std::vector<MidiNotification> out;
    auto diff = [&](const std::vector<MidiEndpointRef>& before, const std::vector<MidiEndpointRef>& after,
                    MidiObjectType type) {
        auto note = [&](MidiNotificationMessageId id, MidiEndpointRef r) {
            // endpoints_[r] always finds an entry, since every ref in either list came from
            // endpointFor. Each notification names the entity as parent and the endpoint as child.
            out.push_back({id, endpoints_[r].entity, MidiObjectType::Entity, r, type});
        };
        for (MidiEndpointRef r : after)
            if (std::find(before.begin(), before.end(), r) == before.end())
                note(MidiNotificationMessageId::ObjectAdded, r);
        for (MidiEndpointRef r : before)
            if (std::find(after.begin(), after.end(), r) == after.end())
                note(MidiNotificationMessageId::ObjectRemoved, r);
    };
    // Notifications come out as source additions, source removals, destination additions, then
    // destination removals. Within each group they follow the listing order.
    diff(sources_, src, MidiObjectType::Source);
    diff(destinations_, dst, MidiObjectType::Destination);
    // An unchanged listing returns an empty vector. Otherwise a single SetupChanged closes the
    // batch.
    if (!out.empty())
        out.push_back(
            {MidiNotificationMessageId::SetupChanged, 0, MidiObjectType::Other, 0, MidiObjectType::Other});
    sources_ = std::move(src);
    destinations_ = std::move(dst);
    return out;
}

const EndpointRegistry::Entry* EndpointRegistry::find(MidiEndpointRef endpoint) const {
    auto it = endpoints_.find(endpoint);
    return it == endpoints_.end() ? nullptr : &it->second;
}

MidiStatus EndpointRegistry::entity(MidiEndpointRef endpoint, MidiEntityRef* outEntity) const {
    if (!outEntity) return kMidiNotPermitted;
    const Entry* e = find(endpoint);
    // An entity of 0 is treated as not found.
    if (!e || e->entity == 0) return kMidiObjectNotFound;
    *outEntity = e->entity;
    return kMidiNoError;
}

MidiStatus EndpointRegistry::uniqueId(MidiObjectRef object, MidiUniqueId* outId) const {
    if (!outId) return kMidiNotPermitted;
    const Entry* e = find(object);
    if (!e) return kMidiObjectNotFound;
    *outId = e->uniqueId;
    return kMidiNoError;
}

MidiStatus EndpointRegistry::setUniqueId(MidiObjectRef object, MidiUniqueId id) {
    auto it = endpoints_.find(object);
    if (it == endpoints_.end()) return kMidiObjectNotFound;
    // Only endpoints marked by markOwn accept a new id. Zero, and any id held by another endpoint,
    // are refused, so ids stay unique and non-zero. Re-setting an endpoint's current id succeeds.
    if (!it->second.own) return kMidiNotPermitted;
    if (id == 0) return kMidiIdNotUnique;
    for (const auto& [ref, e] : endpoints_)
        if (ref != object && e.uniqueId == id) return kMidiIdNotUnique;
    it->second.uniqueId = id;
    return kMidiNoError;
}

std::string EndpointRegistry::name(MidiEndpointRef endpoint) const {
    const Entry* e = find(endpoint);
    return e ? e->fullName : std::string();
}

// ---- Client notifications ----

struct ClientNotifications::Handle {
    // The handle is shared by the map and by every queued task, so a task can still read it after
    // remove() drops the map's copy. alive tells the task whether its client still exists.
    MidiNotifyProc proc = nullptr;
    void* refCon = nullptr;
    std::atomic<bool> alive{true};
};

void ClientNotifications::add(MidiClientRef client, MidiNotifyProc proc, void* refCon) {
    auto handle = std::make_shared<Handle>();
    handle->proc = proc;
    handle->refCon = refCon;
    std::lock_guard<std::mutex> lock(mutex_);
    handles_[client] = std::move(handle);
}

bool ClientNotifications::remove(MidiClientRef client) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = handles_.find(client);
    if (it == handles_.end()) return false;
    // alive is cleared before the erase, so tasks already queued for this client skip their call.
    it->second->alive = false;
    handles_.erase(it);
    return true;
}

void ClientNotifications::removeAll() {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& [client, handle] : handles_) handle->alive = false;
    handles_.clear();
}

void ClientNotifications::post(const std::vector<MidiNotification>& notes) {
    if (notes.empty()) return;
    // The handles are copied out so that queueing happens with the lock released.
    std::vector<std::shared_ptr<Handle>> handles;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto& [client, handle] : handles_) handles.push_back(handle);
    }
    MainQueue& queue = queue_ ? *queue_ : MainQueue::main();
    for (auto& h : handles)
        for (const auto& n : notes)
            queue.async([h, n] {
                // alive is checked when the task runs, not when it is posted, so a client removed
                // in between is skipped.
                if (h->alive.load(std::memory_order_acquire) && h->proc) h->proc(n, h->refCon);
            });
}

}  // namespace vx::midi
