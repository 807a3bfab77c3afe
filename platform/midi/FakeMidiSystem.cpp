/*
 * An in-memory MIDI system for tests. Endpoints, clients, ports and connections live in maps under
 * one mutex, and all their refs come from one counter. Test hooks add and remove external
 * endpoints, inject packets with send and sendPackets, and force failures through flags.
 * Notifications are queued and reach clients only when deliverNotifications is called. Read
 * callbacks run outside the mutex through a CallbackGate held by each input port or client-made
 * destination, so a dispose can wait out a running callback and block later ones. A built-in
 * network session holds a source and destination pair made at construction.
 */
#include "platform/midi/FakeMidiSystem.h"

#include <algorithm>

#include "platform/midi/CallbackGate.h"

namespace vx::midi {

class FakeMidiSystem::Session final : public MidiNetworkSession {
  public:
    // Stores the enabled flag and connection policy and reports them back. It starts disabled with
    // policy NoOne and always reports itself available.
    Session(MidiEndpointRef source, MidiEndpointRef destination)
        : source_(source), destination_(destination) {}
    bool isAvailable() const override { return true; }
    MidiStatus setEnabled(bool enabled) override {
        enabled_ = enabled;
        return kMidiNoError;
    }
    bool isEnabled() const override { return enabled_; }
    MidiStatus setConnectionPolicy(MidiNetworkConnectionPolicy policy) override {
        policy_ = policy;
        return kMidiNoError;
    }
    MidiNetworkConnectionPolicy connectionPolicy() const override { return policy_; }
    MidiEndpointRef sourceEndpoint() const override { return source_; }
    MidiEndpointRef destinationEndpoint() const override { return destination_; }

  private:
    MidiEndpointRef source_;
    MidiEndpointRef destination_;
    bool enabled_ = false;
    MidiNetworkConnectionPolicy policy_ = MidiNetworkConnectionPolicy::NoOne;
};

FakeMidiSystem::FakeMidiSystem() {
    // notify is false here, so nothing is queued; no client exists yet to receive it anyway.
    MidiEndpointRef src = addEndpoint("Network Session 1", MidiObjectType::Source, "Network", false);
    MidiEndpointRef dst = addEndpoint("Network Session 1", MidiObjectType::Destination, "Network", false);
    session_ = std::make_unique<Session>(src, dst);
}

FakeMidiSystem::~FakeMidiSystem() {
    // Gates are collected under the lock and closed only after the lock is released. close() waits
    // for a running callback, and that callback's gate holder takes mutex_ in sendPackets'
    // connected check, so closing under the lock could block both threads.
    std::vector<std::shared_ptr<CallbackGate>> gates;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto& [ref, p] : ports_)
            if (p.gate) gates.push_back(p.gate);
        for (auto& [ref, e] : endpoints_)
            if (e.gate) gates.push_back(e.gate);
    }
    for (auto& g : gates) g->close();
}

MidiObjectRef FakeMidiSystem::newRef() { return nextRef_++; }

bool FakeMidiSystem::uniqueIdTaken(MidiUniqueId id, MidiObjectRef except) const {
    for (const auto& [ref, e] : endpoints_)
        if (ref != except && e.uniqueId == id) return true;
    return false;
}

MidiUniqueId FakeMidiSystem::newUniqueId() {
    while (uniqueIdTaken(nextUniqueId_, 0) || nextUniqueId_ == 0) ++nextUniqueId_;
    return nextUniqueId_++;
}

void FakeMidiSystem::setNextUniqueId(MidiUniqueId id) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Takes effect at the next allocation; a zero or taken value is skipped then, not here.
    nextUniqueId_ = id;
}

void FakeMidiSystem::queueLocked(const MidiNotification& n) {
    // Caller holds mutex_. Notifications are dropped while no client exists, so a client created
    // later never sees earlier changes.
    if (!clients_.empty()) pending_.push_back(n);
}

MidiEndpointRef FakeMidiSystem::addEndpoint(const std::string& name, MidiObjectType type,
                                            const std::string& entity, bool notify) {
    std::lock_guard<std::mutex> lock(mutex_);
    Endpoint e;
    e.name = name;
    e.type = type;
    // An empty entity name leaves entity 0, which endpointGetEntity reports as not found. A named
    // entity is made once and shared by later endpoints that name it.
    if (!entity.empty()) {
        auto it = entities_.find(entity);
        if (it == entities_.end()) it = entities_.emplace(entity, newRef()).first;
        e.entity = it->second;
    }
    e.uniqueId = newUniqueId();
    MidiEndpointRef ref = newRef();
    endpoints_.emplace(ref, std::move(e));
    // Each notifying add queues its own SetupChanged right after its ObjectAdded.
    if (notify) {
        queueLocked({MidiNotificationMessageId::ObjectAdded, endpoints_[ref].entity, MidiObjectType::Entity,
                     ref, type});
        queueLocked(
            {MidiNotificationMessageId::SetupChanged, 0, MidiObjectType::Other, 0, MidiObjectType::Other});
    }
    return ref;
}

MidiEndpointRef FakeMidiSystem::addSource(const std::string& name, const std::string& entity) {
    return addEndpoint(name, MidiObjectType::Source, entity, true);
}

MidiEndpointRef FakeMidiSystem::addDestination(const std::string& name, const std::string& entity) {
    return addEndpoint(name, MidiObjectType::Destination, entity, true);
}

bool FakeMidiSystem::removeEndpoint(MidiEndpointRef endpoint) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = endpoints_.find(endpoint);
    // Only external endpoints (owner 0) are removed here; client-made destinations go through
    // endpointDispose. The endpoint is unhooked from every port first, so later sends from it
    // reach no one.
    if (it == endpoints_.end() || it->second.owner != 0) return false;
    for (auto& [ref, p] : ports_)
        p.sources.erase(std::remove(p.sources.begin(), p.sources.end(), endpoint), p.sources.end());
    // The notification is built before the erase because it reads the entry's entity and type.
    MidiNotification n{MidiNotificationMessageId::ObjectRemoved, it->second.entity, MidiObjectType::Entity,
                       endpoint, it->second.type};
    endpoints_.erase(it);
    queueLocked(n);
    queueLocked(
        {MidiNotificationMessageId::SetupChanged, 0, MidiObjectType::Other, 0, MidiObjectType::Other});
    return true;
}

void FakeMidiSystem::queueNotification(const MidiNotification& notification) {
    std::lock_guard<std::mutex> lock(mutex_);
    queueLocked(notification);
}

// Pops one notification at a time and calls the clients outside the lock. A notify proc may
// therefore call back into the system, and any notifications it queues are delivered by this same
// loop. The result counts notifications handled, including those handled while no client had a
// proc, not calls made.
size_t FakeMidiSystem::deliverNotifications() {
    size_t ran = 0;
    for (;;) {
        MidiNotification n;
        std::vector<Client> clients;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (pending_.empty()) break;
            n = pending_.front();
            // Erasing from the front keeps notifications in first-in, first-out order.
            pending_.erase(pending_.begin());
            for (auto& [ref, c] : clients_) clients.push_back(c);
        }
        for (auto& c : clients)
            if (c.notifyProc) c.notifyProc(n, c.refCon);
        ++ran;
    }
    return ran;
}

size_t FakeMidiSystem::pendingNotifications() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return pending_.size();
}

size_t FakeMidiSystem::send(MidiEndpointRef endpoint, std::vector<uint8_t> bytes, uint64_t timeStamp) {
    return sendPackets(endpoint, {FakePacket{timeStamp, std::move(bytes)}});
}

size_t FakeMidiSystem::sendPackets(MidiEndpointRef endpoint, const std::vector<FakePacket>& packets) {
    struct Target {
        MidiReadProc proc;
        void* refCon;
        std::shared_ptr<CallbackGate> gate;
        MidiPortRef port;  // 0: a client's destination
    };
    // Targets are gathered under the lock and called outside it. For a source they are every input
    // port connected to it; for a destination, its own read proc. An unknown endpoint returns 0.
    std::vector<Target> targets;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = endpoints_.find(endpoint);
        if (it == endpoints_.end()) return 0;
        if (it->second.type == MidiObjectType::Source) {
            for (auto& [ref, p] : ports_)
                if (p.input && std::find(p.sources.begin(), p.sources.end(), endpoint) != p.sources.end())
                    targets.push_back({p.readProc, p.refCon, p.gate, ref});
        } else if (it->second.readProc) {
            targets.push_back({it->second.readProc, it->second.refCon, it->second.gate, 0});
        }
    }
    std::vector<MidiPacket> list;
    list.reserve(packets.size());
    // The spans view the bytes held in packets, which outlive the whole call, so no bytes are
    // copied and every target sees the same list.
    for (const auto& p : packets) list.push_back(MidiPacket{p.timeStamp, std::span<const uint8_t>(p.bytes)});
    size_t ran = 0;
    // Still connected once inside the gate? A disconnect made since the targets were collected has
    // then already passed the gate, and its caller may be freeing what refCon points at.
    auto connected = [&](const Target& t) {
        // A destination has no connection to lose; disposing it closes its gate instead.
        if (t.port == 0) return true;
        std::lock_guard<std::mutex> lock(mutex_);
        auto p = ports_.find(t.port);
        return p != ports_.end() && std::find(p->second.sources.begin(), p->second.sources.end(), endpoint) !=
                                        p->second.sources.end();
    };
    for (auto& t : targets) {
        bool delivered = false;
        t.gate->run([&] {
            if (!connected(t)) return;
            t.proc(MidiPacketList(list), t.refCon);
            delivered = true;
        });
        // ran counts only the calls that happened. For example, two connected ports where one is
        // disconnected meanwhile gives 1.
        ran += delivered;
    }
    return ran;
}

void FakeMidiSystem::setUniqueIdReadable(MidiEndpointRef endpoint, bool readable) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = endpoints_.find(endpoint);
    if (it != endpoints_.end()) it->second.uniqueIdReadable = readable;
}

void FakeMidiSystem::setEntityLookupFails(MidiEndpointRef endpoint, bool fails) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = endpoints_.find(endpoint);
    if (it != endpoints_.end()) it->second.entityLookupFails = fails;
}

size_t FakeMidiSystem::connectionCount(MidiEndpointRef source) const {
    std::lock_guard<std::mutex> lock(mutex_);
    size_t n = 0;
    // Counts across all ports, so a source connected to two ports gives 2. A port holds each
    // source at most once.
    for (const auto& [ref, p] : ports_) n += std::count(p.sources.begin(), p.sources.end(), source);
    return n;
}

size_t FakeMidiSystem::inputPortCount() const { return inputPortNames().size(); }
size_t FakeMidiSystem::outputPortCount() const { return outputPortNames().size(); }

// Lists created ports, not endpoints: the names given to inputPortCreate or outputPortCreate.
std::vector<std::string> FakeMidiSystem::portNames(bool input) const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> names;
    for (const auto& [ref, p] : ports_)
        if (p.input == input) names.push_back(p.name);
    return names;
}

// Returns 0 when no destination has the name.
MidiEndpointRef FakeMidiSystem::destinationNamed(const std::string& name) const {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& [ref, e] : endpoints_)
        if (e.type == MidiObjectType::Destination && e.name == name) return ref;
    return 0;
}

bool FakeMidiSystem::isEndpointLive(MidiEndpointRef endpoint) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return endpoints_.count(endpoint) != 0;
}

MidiStatus FakeMidiSystem::clientCreate(const std::string&, MidiNotifyProc notifyProc, void* notifyRefCon,
                                        MidiClientRef* outClient) {
    // A null out pointer is refused before the lock and the test failure flag is checked under it.
    // A null notify proc is allowed, and deliverNotifications then skips that client.
    if (!outClient) return kMidiNotPermitted;
    std::lock_guard<std::mutex> lock(mutex_);
    if (failClientCreate) return kMidiInvalidClient;
    MidiClientRef ref = newRef();
    clients_.emplace(ref, Client{notifyProc, notifyRefCon});
    *outClient = ref;
    return kMidiNoError;
}

MidiStatus FakeMidiSystem::clientDispose(MidiClientRef client) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Only forgets the client; its ports and destinations stay in place.
    return clients_.erase(client) ? kMidiNoError : kMidiInvalidClient;
}

// Caller holds mutex_. The list is rebuilt on every call, so an index can point at a different
// endpoint after any add or remove.
std::vector<MidiEndpointRef> FakeMidiSystem::listed(MidiObjectType type) const {
    std::vector<MidiEndpointRef> refs;
    for (const auto& [ref, e] : endpoints_)
        if (e.type == type) refs.push_back(ref);
    return refs;
}

size_t FakeMidiSystem::numberOfSources() {
    std::lock_guard<std::mutex> lock(mutex_);
    return listed(MidiObjectType::Source).size();
}

MidiEndpointRef FakeMidiSystem::source(size_t index) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto refs = listed(MidiObjectType::Source);
    return index < refs.size() ? refs[index] : 0;
}

size_t FakeMidiSystem::numberOfDestinations() {
    std::lock_guard<std::mutex> lock(mutex_);
    return listed(MidiObjectType::Destination).size();
}

MidiEndpointRef FakeMidiSystem::destination(size_t index) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto refs = listed(MidiObjectType::Destination);
    return index < refs.size() ? refs[index] : 0;
}

MidiStatus FakeMidiSystem::destinationCreate(MidiClientRef client, const std::string& name,
                                             MidiReadProc readProc, void* refCon,
                                             MidiEndpointRef* outDestination) {
    // Unlike an external endpoint, a client destination needs a read proc. It records its client
    // as owner, so only endpointDispose can remove it, and it gets a gate of its own.
    if (!outDestination || !readProc) return kMidiNotPermitted;
    std::lock_guard<std::mutex> lock(mutex_);
    if (!clients_.count(client)) return kMidiInvalidClient;
    if (failDestinationCreate) return kMidiNotPermitted;
    Endpoint e;
    e.name = name;
    e.type = MidiObjectType::Destination;
    e.uniqueId = newUniqueId();
    e.owner = client;
    e.readProc = readProc;
    e.refCon = refCon;
    e.gate = std::make_shared<CallbackGate>();
    MidiEndpointRef ref = newRef();
    endpoints_.emplace(ref, std::move(e));
    // Queued with entity 0 and no following SetupChanged, unlike addEndpoint.
    queueLocked({MidiNotificationMessageId::ObjectAdded, 0, MidiObjectType::Entity, ref,
                 MidiObjectType::Destination});
    *outDestination = ref;
    return kMidiNoError;
}

MidiStatus FakeMidiSystem::endpointDispose(MidiEndpointRef endpoint) {
    std::shared_ptr<CallbackGate> gate;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = endpoints_.find(endpoint);
        // Only client-made destinations (owner set) can be disposed here; external endpoints
        // answer kMidiUnknownEndpoint.
        if (it == endpoints_.end() || it->second.owner == 0) return kMidiUnknownEndpoint;
        gate = it->second.gate;
        queueLocked({MidiNotificationMessageId::ObjectRemoved, 0, MidiObjectType::Entity, endpoint,
                     MidiObjectType::Destination});
        endpoints_.erase(it);
    }
    // The entry is gone before the gate closes, so a later send finds nothing. close then waits
    // for a callback already inside the gate, except when called from that callback's own thread.
    if (gate) gate->close();
    return kMidiNoError;
}

MidiStatus FakeMidiSystem::inputPortCreate(MidiClientRef client, const std::string& portName,
                                           MidiReadProc readProc, void* refCon, MidiPortRef* outPort) {
    if (!outPort || !readProc) return kMidiNotPermitted;
    std::lock_guard<std::mutex> lock(mutex_);
    if (!clients_.count(client)) return kMidiInvalidClient;
    if (failInputPortCreate) return kMidiInvalidPort;
    Port p;
    p.name = portName;
    p.readProc = readProc;
    p.refCon = refCon;
    // Input ports get a gate. Output ports have none, which portDispose allows for by checking for
    // null.
    p.gate = std::make_shared<CallbackGate>();
    MidiPortRef ref = newRef();
    ports_.emplace(ref, std::move(p));
    *outPort = ref;
    return kMidiNoError;
}

MidiStatus FakeMidiSystem::outputPortCreate(MidiClientRef client, const std::string& portName,
                                            MidiPortRef* outPort) {
    if (!outPort) return kMidiNotPermitted;
    std::lock_guard<std::mutex> lock(mutex_);
    if (!clients_.count(client)) return kMidiInvalidClient;
    if (failOutputPortCreate) return kMidiInvalidPort;
    Port p;
    p.name = portName;
    // An output port never receives: portConnectSource refuses it and sendPackets skips it.
    p.input = false;
    MidiPortRef ref = newRef();
    ports_.emplace(ref, std::move(p));
    *outPort = ref;
    return kMidiNoError;
}

MidiStatus FakeMidiSystem::portConnectSource(MidiPortRef port, MidiEndpointRef source) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto p = ports_.find(port);
    if (p == ports_.end() || !p->second.input) return kMidiInvalidPort;
    auto e = endpoints_.find(source);
    if (e == endpoints_.end() || e->second.type != MidiObjectType::Source) return kMidiUnknownEndpoint;
    auto& srcs = p->second.sources;
    // Connecting an already connected source succeeds without adding it twice.
    if (std::find(srcs.begin(), srcs.end(), source) == srcs.end()) srcs.push_back(source);
    return kMidiNoError;
}

MidiStatus FakeMidiSystem::portDisconnectSource(MidiPortRef port, MidiEndpointRef source) {
    std::shared_ptr<CallbackGate> gate;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto p = ports_.find(port);
        if (p == ports_.end() || !p->second.input) return kMidiInvalidPort;
        auto& srcs = p->second.sources;
        auto it = std::find(srcs.begin(), srcs.end(), source);
        // kMidiNoConnection means this port was not connected to that source.
        if (it == srcs.end()) return kMidiNoConnection;
        srcs.erase(it);
        // One gate per port: wait for a running callback, then let later sends through again.
        gate = p->second.gate;
    }
    // A callback already running for this source may still be in progress: wait for it by taking
    // the gate once (closing it would also stop the port's other sources). Later sends find the
    // source gone when they enter the gate.
    gate->run([] {});
    return kMidiNoError;
}

MidiStatus FakeMidiSystem::portDispose(MidiPortRef port) {
    std::shared_ptr<CallbackGate> gate;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto p = ports_.find(port);
        if (p == ports_.end()) return kMidiInvalidPort;
        gate = p->second.gate;
        // The port is erased before its gate closes, so sends that collect targets afterwards skip
        // it. Sends already holding it are stopped at the gate or waited out.
        ports_.erase(p);
    }
    if (gate) gate->close();
    return kMidiNoError;
}

MidiStatus FakeMidiSystem::endpointGetEntity(MidiEndpointRef endpoint, MidiEntityRef* outEntity) {
    if (!outEntity) return kMidiNotPermitted;
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = endpoints_.find(endpoint);
    // Fails when the endpoint is unknown, has no entity, or a test has set entityLookupFails.
    if (it == endpoints_.end() || it->second.entityLookupFails || it->second.entity == 0)
        return kMidiObjectNotFound;
    *outEntity = it->second.entity;
    return kMidiNoError;
}

MidiStatus FakeMidiSystem::objectGetUniqueId(MidiObjectRef object, MidiUniqueId* outId) {
    if (!outId) return kMidiNotPermitted;
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = endpoints_.find(object);
    // When a test sets uniqueIdReadable to false, reading the id fails as if the object were
    // unknown.
    if (it == endpoints_.end() || !it->second.uniqueIdReadable) return kMidiObjectNotFound;
    *outId = it->second.uniqueId;
    return kMidiNoError;
}

MidiStatus FakeMidiSystem::objectSetUniqueId(MidiObjectRef object, MidiUniqueId id) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = endpoints_.find(object);
    if (it == endpoints_.end()) return kMidiObjectNotFound;
    // Any endpoint, external or client-made, may take a new id here. Zero, and any id held by
    // another endpoint, are refused; re-setting the endpoint's own id succeeds.
    if (id == 0 || uniqueIdTaken(id, object)) return kMidiIdNotUnique;
    it->second.uniqueId = id;
    return kMidiNoError;
}

std::string FakeMidiSystem::endpointName(MidiEndpointRef endpoint) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = endpoints_.find(endpoint);
    // Returns "" for an unknown or removed endpoint.
    return it == endpoints_.end() ? std::string() : it->second.name;
}

// The same session object serves the system's whole life. Its endpoints have no owner, so
// endpointDispose refuses them.
MidiNetworkSession& FakeMidiSystem::defaultNetworkSession() { return *session_; }

}  // namespace vx::midi
