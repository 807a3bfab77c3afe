/*
 * Implements the MIDI services over RtMidi's ALSA backend. Two scan objects, one input and one
 * output, list the readable and writable ports by name, and an endpoint registry turns each
 * listing into stable references plus added/removed notifications. These are posted to the client
 * queue from a poll thread that starts with the first client, from rescan() and from the count
 * queries. Each connected source and each virtual destination gets its own RtMidi input, whose
 * callback reaches the client's read proc through a shared Receiver. One mutex guards every map
 * and scan; RtMidi inputs and connections are destroyed outside it where the code moves them out
 * first.
 */
#include "platform/midi/RtMidiSystem.h"

#include <rtmidi/RtMidi.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "platform/foundation/HostTime.h"
#include "platform/foundation/MainQueue.h"
#include "platform/midi/CallbackGate.h"
#include "platform/midi/EndpointNames.h"
#include "platform/midi/EndpointRegistry.h"

namespace vx::midi {
namespace {

constexpr const char* kScanClientName = "vx-midi-scan";
constexpr const char* kConnectionClientSuffix = " Input";

// RtMidi reports through this once a callback is set (instead of printing or throwing).
void swallowError(RtMidiError::Type, const std::string&, void*) {}

// Shared by the RtMidi inputs of one input port or virtual destination. RtMidi holds only its raw
// pointer, so each Connection also holds a shared_ptr to keep it alive.
struct Receiver {
    MidiReadProc proc = nullptr;
    void* refCon = nullptr;
    CallbackGate gate;
};

// RtMidi's own delta time is dropped: the packet is stamped with the host time at which the
// callback runs. The span points into RtMidi's message vector, so it is valid only during the read
// proc call. Empty messages never reach the client.
void onMessage(double, std::vector<unsigned char>* message, void* user) {
    auto* r = static_cast<Receiver*>(user);
    if (!message || message->empty() || !r) return;
    MidiPacket packet{hostTimeNow(), std::span<const uint8_t>(message->data(), message->size())};
    r->gate.run([&] { r->proc(MidiPacketList(&packet, 1), r->refCon); });
}

// Returns null when the RtMidi constructor throws, for example when the sequencer cannot be
// opened. Once the error callback is set, later RtMidi errors go to swallowError instead of being
// thrown or printed.
template <typename Rt>
std::unique_ptr<Rt> makeRt(RtMidi::Api api, const std::string& clientName) {
    try {
        auto rt = std::make_unique<Rt>(api, clientName);
        rt->setErrorCallback(swallowError, nullptr);
        return rt;
    } catch (const RtMidiError&) {
        return nullptr;
    }
}

// Ports with empty names are skipped. An error during listing keeps the names gathered so far
// rather than failing the whole listing.
std::vector<std::string> portNames(RtMidi& rt) {
    std::vector<std::string> names;
    try {
        unsigned n = rt.getPortCount();
        for (unsigned i = 0; i < n; ++i) {
            std::string name = rt.getPortName(i);
            if (!name.empty()) names.push_back(std::move(name));
        }
    } catch (const RtMidiError&) {
    }
    return names;
}

// The client's receiving half for one source: an RtMidi input holding the receiver's pointer.
struct Connection {
    // `in` is reset in the destructor body, before any member is destroyed, so RtMidi's thread
    // stops while `receiver` still exists.
    std::shared_ptr<Receiver> receiver;  // outlives `in`, whose thread calls into it
    std::unique_ptr<RtMidiIn> in;
    ~Connection() { in.reset(); }  // closes the port and stops RtMidi's thread first
};

}  // namespace

struct RtMidiSystem::Impl {
    struct Port {
        std::string name;
        bool input = true;
        MidiClientRef client = 0;
        std::shared_ptr<Receiver> receiver;
        // Keyed by source endpoint, so connecting the same source twice makes one RtMidi input.
        std::map<MidiEndpointRef, std::unique_ptr<Connection>> connections;
    };
    struct Virtual {
        MidiClientRef client = 0;
        std::unique_ptr<Connection> connection;
    };

    MidiBackend backend = MidiBackend::None;
    RtMidi::Api api = RtMidi::UNSPECIFIED;
    double pollSeconds = 0.25;

    std::mutex mutex;
    std::unique_ptr<RtMidiIn> scanIn;    // lists sources
    std::unique_ptr<RtMidiOut> scanOut;  // lists destinations
    UnavailableNetworkSession session;
    // The registry is built for ALSA even when the system is unusable; it then only hands out
    // references.
    EndpointRegistry endpoints{MidiBackend::Alsa};
    std::map<MidiClientRef, std::string> clients;  // client names
    ClientNotifications notifications;
    std::map<MidiPortRef, Port> ports;
    std::map<MidiEndpointRef, Virtual> virtuals;

    std::thread poller;
    std::condition_variable pollWake;
    bool stopping = false;

    explicit Impl(MainQueue* queue) : notifications(queue) {}

    // Both scan objects exist only when the constructor succeeded for ALSA; otherwise every
    // listing is empty and clientCreate fails.
    bool usable() const { return scanIn && scanOut; }

    // The client's own connection ports ("<client> Input...:Input") are not destinations.
    bool isOwnInputPort(const std::string& fullName) const {
        // A name counts as the client's own connection port when its port part is "Input" and its
        // entity part starts with a client name plus " Input". For a client "Synth", the entities
        // "Synth Input" and "Synth Input 2" both match.
        EndpointName n = splitEndpointName(backend, fullName);
        if (n.port != "Input") return false;
        for (const auto& [ref, name] : clients)
            if (n.entity.rfind(name + kConnectionClientSuffix, 0) == 0) return true;
        return false;
    }

    // Lists the ports and returns the notifications for what changed since the last listing.
    std::vector<MidiNotification> refreshLocked() {
        // The caller must hold `mutex`. The registry compares this listing with the previous one
        // and returns the differences as notifications.
        if (!usable()) return {};
        std::vector<std::string> destinations;
        for (auto& name : portNames(*scanOut))
            if (!isOwnInputPort(name)) destinations.push_back(std::move(name));
        return endpoints.relist(portNames(*scanIn), destinations);
    }

    std::unique_ptr<Connection> openInput(const std::string& clientName,
                                          const std::shared_ptr<Receiver>& receiver) {
        auto c = std::make_unique<Connection>();
        c->receiver = receiver;
        c->in = makeRt<RtMidiIn>(api, clientName);
        if (!c->in) return nullptr;
        // All three flags are false, so RtMidi filters none of SysEx, timing or active-sensing
        // messages.
        c->in->ignoreTypes(false, false, false);  // SysEx, clock and active sensing all pass
        c->in->setCallback(onMessage, receiver.get());
        return c;
    }

    void pollLoop() {
        // The lock is held except while posting, so notifications are posted without blocking the
        // other calls. The predicate lets the destructor's notify end the wait at once instead of
        // after a full period.
        std::unique_lock<std::mutex> lock(mutex);
        while (!stopping) {
            pollWake.wait_for(lock, std::chrono::duration<double>(pollSeconds), [&] { return stopping; });
            if (stopping) break;
            auto notes = refreshLocked();
            lock.unlock();
            notifications.post(notes);
            lock.lock();
        }
    }
};

RtMidiSystem::RtMidiSystem(MidiBackend backend, double pollSeconds, MainQueue* notifications)
    : impl_(std::make_unique<Impl>(notifications)) {
    // The poll period is at least 10 ms; 0 or a negative value becomes 0.01 s.
    impl_->pollSeconds = pollSeconds > 0.01 ? pollSeconds : 0.01;
    if (backend != MidiBackend::Alsa) return;
    impl_->api = RtMidi::LINUX_ALSA;
    impl_->scanIn = makeRt<RtMidiIn>(impl_->api, kScanClientName);
    impl_->scanOut = makeRt<RtMidiOut>(impl_->api, kScanClientName);
    // If either scan object fails, both are dropped and `backend` stays None, leaving a system
    // with no endpoints.
    if (!impl_->usable()) {
        impl_->scanIn.reset();
        impl_->scanOut.reset();
        return;
    }
    impl_->backend = backend;
    std::lock_guard<std::mutex> lock(impl_->mutex);
    // This first listing has no client to notify. Its notifications are discarded, and it becomes
    // the baseline that later listings are compared with.
    impl_->refreshLocked();
}

RtMidiSystem::~RtMidiSystem() {
    // Clients are removed first so that a final poll cannot reach them. The poller is then stopped
    // and joined before the RtMidi inputs are closed.
    impl_->notifications.removeAll();
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        impl_->stopping = true;
    }
    impl_->pollWake.notify_all();
    if (impl_->poller.joinable()) impl_->poller.join();
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->ports.clear();  // closes every connection, waiting for RtMidi's threads
    impl_->virtuals.clear();
}

MidiBackend RtMidiSystem::backend() const { return impl_->backend; }

void RtMidiSystem::rescan() {
    std::vector<MidiNotification> notes;
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        notes = impl_->refreshLocked();
    }
    impl_->notifications.post(notes);
}

MidiStatus RtMidiSystem::clientCreate(const std::string& name, MidiNotifyProc notifyProc, void* notifyRefCon,
                                      MidiClientRef* outClient) {
    if (!outClient || name.empty()) return kMidiNotPermitted;
    std::lock_guard<std::mutex> lock(impl_->mutex);
    if (!impl_->usable()) return kMidiInvalidClient;
    // Client references come from the same counter as endpoint and port references, so no two
    // objects share a number.
    MidiClientRef ref = impl_->endpoints.newRef();
    impl_->clients.emplace(ref, name);
    impl_->notifications.add(ref, notifyProc, notifyRefCon);
    // The poll thread starts with the first client and runs until the destructor. Later clients
    // reuse it.
    if (!impl_->poller.joinable()) impl_->poller = std::thread([this] { impl_->pollLoop(); });
    *outClient = ref;
    return kMidiNoError;
}

MidiStatus RtMidiSystem::clientDispose(MidiClientRef client) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    if (!impl_->clients.erase(client)) return kMidiInvalidClient;
    impl_->notifications.remove(client);
    return kMidiNoError;
}

size_t RtMidiSystem::numberOfSources() {
    // Relisting before counting makes the count current. source(index) does not relist, so indices
    // match this count until the next relisting.
    rescan();
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->endpoints.sources().size();
}

MidiEndpointRef RtMidiSystem::source(size_t index) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    const auto& list = impl_->endpoints.sources();
    // An index out of range gives 0, the "none" reference.
    return index < list.size() ? list[index] : 0;
}

size_t RtMidiSystem::numberOfDestinations() {
    rescan();
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->endpoints.destinations().size();
}

MidiEndpointRef RtMidiSystem::destination(size_t index) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    const auto& list = impl_->endpoints.destinations();
    return index < list.size() ? list[index] : 0;
}

MidiStatus RtMidiSystem::destinationCreate(MidiClientRef client, const std::string& name,
                                           MidiReadProc readProc, void* refCon,
                                           MidiEndpointRef* outDestination) {
    if (!outDestination || !readProc || name.empty()) return kMidiNotPermitted;
    std::lock_guard<std::mutex> lock(impl_->mutex);
    auto c = impl_->clients.find(client);
    if (c == impl_->clients.end()) return kMidiInvalidClient;
    // The port names taken before and after the virtual port opens are compared to find the name
    // the backend gave it.
    std::set<std::string> before;
    for (const auto& n : portNames(*impl_->scanOut)) before.insert(n);

    auto receiver = std::make_shared<Receiver>();
    receiver->proc = readProc;
    receiver->refCon = refCon;
    auto conn = impl_->openInput(c->second, receiver);
    if (!conn) return kMidiNotPermitted;
    try {
        // The virtual port is opened on an RtMidi input, so it appears in the writable-port
        // listing, that is, among destinations.
        conn->in->openVirtualPort(name);
    } catch (const RtMidiError&) {
        return kMidiNotPermitted;
    }
    // Find the port the backend made, so that listings name it with this reference.
    std::string listed = c->second + ":" + name;
    for (const auto& n : portNames(*impl_->scanOut))
        if (!before.count(n) && splitEndpointName(impl_->backend, n).port == name) listed = n;
    // The registry resolves the listed name to its reference. markOwn is given that reference so
    // that listings can recognise it.
    const MidiEndpointRef ref = impl_->endpoints.endpointFor(MidiObjectType::Destination, listed);
    impl_->endpoints.markOwn(ref);
    impl_->virtuals.emplace(ref, Impl::Virtual{client, std::move(conn)});
    *outDestination = ref;
    return kMidiNoError;
}

MidiStatus RtMidiSystem::endpointDispose(MidiEndpointRef endpoint) {
    std::unique_ptr<Connection> conn;
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        auto it = impl_->virtuals.find(endpoint);
        if (it == impl_->virtuals.end()) return kMidiUnknownEndpoint;
        conn = std::move(it->second.connection);
        impl_->virtuals.erase(it);
    }
    // The receiver is copied before the connection is destroyed, so it outlives RtMidi's thread.
    // Its gate is closed only after the input is gone. Destroying the connection happens outside
    // the mutex.
    std::shared_ptr<Receiver> receiver = conn->receiver;
    conn.reset();
    receiver->gate.close();
    return kMidiNoError;
}

MidiStatus RtMidiSystem::inputPortCreate(MidiClientRef client, const std::string& portName,
                                         MidiReadProc readProc, void* refCon, MidiPortRef* outPort) {
    if (!outPort || !readProc) return kMidiNotPermitted;
    std::lock_guard<std::mutex> lock(impl_->mutex);
    if (!impl_->clients.count(client)) return kMidiInvalidClient;
    Impl::Port p;
    p.name = portName;
    p.client = client;
    // Only input ports get a receiver; every connection made later through this port shares it.
    p.receiver = std::make_shared<Receiver>();
    p.receiver->proc = readProc;
    p.receiver->refCon = refCon;
    MidiPortRef ref = impl_->endpoints.newRef();
    impl_->ports.emplace(ref, std::move(p));
    *outPort = ref;
    return kMidiNoError;
}

MidiStatus RtMidiSystem::outputPortCreate(MidiClientRef client, const std::string& portName,
                                          MidiPortRef* outPort) {
    if (!outPort) return kMidiNotPermitted;
    std::lock_guard<std::mutex> lock(impl_->mutex);
    if (!impl_->clients.count(client)) return kMidiInvalidClient;
    Impl::Port p;
    p.name = portName;
    // Output ports keep only their name and client: no RtMidi object is made for them.
    p.input = false;
    p.client = client;
    MidiPortRef ref = impl_->endpoints.newRef();
    impl_->ports.emplace(ref, std::move(p));
    *outPort = ref;
    return kMidiNoError;
}

MidiStatus RtMidiSystem::portConnectSource(MidiPortRef port, MidiEndpointRef source) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    auto p = impl_->ports.find(port);
    if (p == impl_->ports.end() || !p->second.input) return kMidiInvalidPort;
    const EndpointRegistry::Entry* e = impl_->endpoints.find(source);
    if (!e || e->type != MidiObjectType::Source) return kMidiUnknownEndpoint;
    // Connecting a source that is already connected succeeds without opening a second input.
    if (p->second.connections.count(source)) return kMidiNoError;
    const std::string& clientName = impl_->clients.at(p->second.client);
    auto conn = impl_->openInput(clientName + kConnectionClientSuffix, p->second.receiver);
    if (!conn) return kMidiNotPermitted;
    // Port indices belong to each RtMidi object, so the source's full name is looked up in this
    // new input's own listing. The index found there is the one passed to openPort. The new
    // backend client is named "<client> Input", and its port takes the input port's name.
    auto names = portNames(*conn->in);
    auto at = std::find(names.begin(), names.end(), e->fullName);
    if (at == names.end()) return kMidiUnknownEndpoint;
    try {
        conn->in->openPort(static_cast<unsigned>(at - names.begin()), p->second.name);
    } catch (const RtMidiError&) {
        return kMidiNotPermitted;
    }
    // On any failure the unused connection is destroyed when `conn` leaves scope, closing its
    // input.
    if (!conn->in->isPortOpen()) return kMidiNotPermitted;
    p->second.connections.emplace(source, std::move(conn));
    return kMidiNoError;
}

MidiStatus RtMidiSystem::portDisconnectSource(MidiPortRef port, MidiEndpointRef source) {
    std::unique_ptr<Connection> conn;
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        auto p = impl_->ports.find(port);
        if (p == impl_->ports.end() || !p->second.input) return kMidiInvalidPort;
        auto c = p->second.connections.find(source);
        if (c == p->second.connections.end()) return kMidiNoConnection;
        // The connection is moved out under the lock but destroyed after it is released.
        // Destroying it waits for RtMidi's thread, which must not happen while the mutex is held.
        conn = std::move(c->second);
        p->second.connections.erase(c);
    }
    conn.reset();  // RtMidi's thread for this source has stopped when this returns
    return kMidiNoError;
}

MidiStatus RtMidiSystem::portDispose(MidiPortRef port) {
    Impl::Port p;
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        auto it = impl_->ports.find(port);
        if (it == impl_->ports.end()) return kMidiInvalidPort;
        p = std::move(it->second);
        impl_->ports.erase(it);
    }
    // The connections close before the gate, so no RtMidi thread is still delivering when it
    // closes. Output ports have no receiver.
    p.connections.clear();
    if (p.receiver) p.receiver->gate.close();
    return kMidiNoError;
}

MidiStatus RtMidiSystem::endpointGetEntity(MidiEndpointRef endpoint, MidiEntityRef* outEntity) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->endpoints.entity(endpoint, outEntity);
}

MidiStatus RtMidiSystem::objectGetUniqueId(MidiObjectRef object, MidiUniqueId* outId) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->endpoints.uniqueId(object, outId);
}

MidiStatus RtMidiSystem::objectSetUniqueId(MidiObjectRef object, MidiUniqueId id) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->endpoints.setUniqueId(object, id);
}

std::string RtMidiSystem::endpointName(MidiEndpointRef endpoint) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->endpoints.name(endpoint);
}

// Network sessions have no counterpart here; the session object reports that.
MidiNetworkSession& RtMidiSystem::defaultNetworkSession() { return impl_->session; }

}  // namespace vx::midi
