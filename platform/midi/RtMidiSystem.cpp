#include "platform/midi/RtMidiSystem.h"

#include <jack/jack.h>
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

namespace vx::midi {
namespace {

constexpr const char* kScanClientName = "vx-midi-scan";
constexpr const char* kConnectionClientSuffix = " Input";

// RtMidi reports through this once a callback is set (instead of printing or throwing).
void swallowError(RtMidiError::Type, const std::string&, void*) {}

// Asks quietly: without a server libjack would print several lines for the failed attempt.
bool jackServerRunning() {
    auto* previous = jack_error_callback;
    jack_set_error_function([](const char*) {});
    jack_status_t status{};
    jack_client_t* probe = jack_client_open("vx-midi-probe", JackNoStartServer, &status);
    jack_set_error_function(previous);
    if (!probe) return false;
    jack_client_close(probe);
    return true;
}

struct Receiver {
    MidiReadProc proc = nullptr;
    void* refCon = nullptr;
    CallbackGate gate;
};

void onMessage(double, std::vector<unsigned char>* message, void* user) {
    auto* r = static_cast<Receiver*>(user);
    if (!message || message->empty() || !r) return;
    MidiPacket packet{hostTimeNow(), std::span<const uint8_t>(message->data(), message->size())};
    r->gate.run([&] { r->proc(MidiPacketList(&packet, 1), r->refCon); });
}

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
    std::shared_ptr<Receiver> receiver;  // outlives `in`, whose thread calls into it
    std::unique_ptr<RtMidiIn> in;
    ~Connection() { in.reset(); }  // closes the port and stops RtMidi's thread first
};

}  // namespace

struct RtMidiSystem::Impl {
    struct Entry {
        std::string fullName;
        MidiObjectType type = MidiObjectType::Source;
        MidiEntityRef entity = 0;
        MidiUniqueId uniqueId = 0;
    };
    struct ClientHandle {
        MidiNotifyProc proc = nullptr;
        void* refCon = nullptr;
        std::atomic<bool> alive{true};
    };
    struct Client {
        std::string name;
        std::shared_ptr<ClientHandle> handle;
    };
    struct Port {
        std::string name;
        bool input = true;
        MidiClientRef client = 0;
        std::shared_ptr<Receiver> receiver;
        std::map<MidiEndpointRef, std::unique_ptr<Connection>> connections;
    };
    struct Virtual {
        MidiClientRef client = 0;
        std::unique_ptr<Connection> connection;
    };

    MidiBackend backend = MidiBackend::None;
    RtMidi::Api api = RtMidi::UNSPECIFIED;
    double pollSeconds = 0.25;
    MainQueue* notificationQueue = nullptr;

    std::mutex mutex;
    std::unique_ptr<RtMidiIn> scanIn;    // lists sources
    std::unique_ptr<RtMidiOut> scanOut;  // lists destinations
    UnavailableNetworkSession session;
    MidiObjectRef nextRef = 1;
    std::map<MidiObjectRef, Entry> endpoints;
    std::map<std::pair<MidiObjectType, std::string>, MidiObjectRef> byName;
    std::map<std::string, MidiEntityRef> entities;
    std::vector<MidiEndpointRef> sources, destinations;
    std::map<MidiClientRef, Client> clients;
    std::map<MidiPortRef, Port> ports;
    std::map<MidiEndpointRef, Virtual> virtuals;

    std::thread poller;
    std::condition_variable pollWake;
    bool stopping = false;

    bool usable() const { return scanIn && scanOut; }

    MidiUniqueId freeUniqueId(MidiUniqueId wanted) const {
        for (;;) {
            bool taken = false;
            for (const auto& [ref, e] : endpoints)
                if (e.uniqueId == wanted) taken = true;
            if (!taken) return wanted;
            wanted = wanted == 0x7fffffff ? 1 : wanted + 1;
        }
    }

    MidiEntityRef entityRef(const std::string& name) {
        auto it = entities.find(name);
        if (it == entities.end()) it = entities.emplace(name, nextRef++).first;
        return it->second;
    }

    MidiEndpointRef endpointFor(MidiObjectType type, const std::string& fullName) {
        auto key = std::make_pair(type, fullName);
        auto it = byName.find(key);
        if (it != byName.end()) return it->second;
        Entry e;
        e.fullName = fullName;
        e.type = type;
        e.entity = entityRef(splitEndpointName(backend, fullName).entity);
        e.uniqueId = freeUniqueId(uniqueIdForName(fullName));
        MidiEndpointRef ref = nextRef++;
        endpoints.emplace(ref, std::move(e));
        byName.emplace(key, ref);
        return ref;
    }

    // The client's own connection ports ("<client> Input...:Input") are not destinations.
    bool isOwnInputPort(const std::string& fullName) const {
        EndpointName n = splitEndpointName(backend, fullName);
        if (n.port != "Input") return false;
        for (const auto& [ref, c] : clients)
            if (n.entity.rfind(c.name + kConnectionClientSuffix, 0) == 0) return true;
        return false;
    }

    void listLocked(std::vector<MidiEndpointRef>& src, std::vector<MidiEndpointRef>& dst) {
        if (!usable()) return;
        for (const auto& name : portNames(*scanIn)) src.push_back(endpointFor(MidiObjectType::Source, name));
        for (const auto& name : portNames(*scanOut))
            if (!isOwnInputPort(name)) dst.push_back(endpointFor(MidiObjectType::Destination, name));
    }

    // Lists the ports and returns the notifications for what changed since the last listing.
    std::vector<MidiNotification> refreshLocked() {
        std::vector<MidiNotification> out;
        std::vector<MidiEndpointRef> src, dst;
        listLocked(src, dst);
        auto diff = [&](const std::vector<MidiEndpointRef>& before, const std::vector<MidiEndpointRef>& after,
                        MidiObjectType type) {
            for (MidiEndpointRef r : after)
                if (std::find(before.begin(), before.end(), r) == before.end())
                    out.push_back({MidiNotificationMessageId::ObjectAdded, endpoints[r].entity,
                                   MidiObjectType::Entity, r, type});
            for (MidiEndpointRef r : before)
                if (std::find(after.begin(), after.end(), r) == after.end())
                    out.push_back({MidiNotificationMessageId::ObjectRemoved, endpoints[r].entity,
                                   MidiObjectType::Entity, r, type});
        };
        diff(sources, src, MidiObjectType::Source);
        diff(destinations, dst, MidiObjectType::Destination);
        if (!out.empty())
            out.push_back({MidiNotificationMessageId::SetupChanged, 0, MidiObjectType::Other, 0,
                           MidiObjectType::Other});
        sources = std::move(src);
        destinations = std::move(dst);
        return out;
    }

    void post(std::vector<MidiNotification> notes) {
        if (notes.empty()) return;
        std::vector<std::shared_ptr<ClientHandle>> handles;
        {
            std::lock_guard<std::mutex> lock(mutex);
            for (auto& [ref, c] : clients) handles.push_back(c.handle);
        }
        for (auto& h : handles)
            for (const auto& n : notes)
                (notificationQueue ? *notificationQueue : MainQueue::main()).async([h, n] {
                    if (h->alive.load(std::memory_order_acquire) && h->proc) h->proc(n, h->refCon);
                });
    }

    std::unique_ptr<Connection> openInput(const std::string& clientName,
                                          const std::shared_ptr<Receiver>& receiver) {
        auto c = std::make_unique<Connection>();
        c->receiver = receiver;
        c->in = makeRt<RtMidiIn>(api, clientName);
        if (!c->in) return nullptr;
        c->in->ignoreTypes(false, false, false);  // SysEx, clock and active sensing all pass
        c->in->setCallback(onMessage, receiver.get());
        return c;
    }

    void pollLoop() {
        std::unique_lock<std::mutex> lock(mutex);
        while (!stopping) {
            pollWake.wait_for(lock, std::chrono::duration<double>(pollSeconds), [&] { return stopping; });
            if (stopping) break;
            auto notes = refreshLocked();
            lock.unlock();
            post(std::move(notes));
            lock.lock();
        }
    }
};

RtMidiSystem::RtMidiSystem(MidiBackend backend, double pollSeconds, MainQueue* notifications)
    : impl_(std::make_unique<Impl>()) {
    impl_->pollSeconds = pollSeconds > 0.01 ? pollSeconds : 0.01;
    impl_->notificationQueue = notifications;
    if (backend == MidiBackend::Alsa) {
        impl_->api = RtMidi::LINUX_ALSA;
    } else if (backend == MidiBackend::Jack && jackServerRunning()) {
        impl_->api = RtMidi::UNIX_JACK;
    } else {
        return;
    }
    impl_->scanIn = makeRt<RtMidiIn>(impl_->api, kScanClientName);
    impl_->scanOut = makeRt<RtMidiOut>(impl_->api, kScanClientName);
    if (!impl_->usable()) {
        impl_->scanIn.reset();
        impl_->scanOut.reset();
        return;
    }
    impl_->backend = backend;
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->refreshLocked();
}

RtMidiSystem::~RtMidiSystem() {
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        impl_->stopping = true;
        for (auto& [ref, c] : impl_->clients) c.handle->alive = false;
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
    impl_->post(std::move(notes));
}

MidiStatus RtMidiSystem::clientCreate(const std::string& name, MidiNotifyProc notifyProc, void* notifyRefCon,
                                      MidiClientRef* outClient) {
    if (!outClient || name.empty()) return kMidiNotPermitted;
    std::lock_guard<std::mutex> lock(impl_->mutex);
    if (!impl_->usable()) return kMidiInvalidClient;
    auto handle = std::make_shared<Impl::ClientHandle>();
    handle->proc = notifyProc;
    handle->refCon = notifyRefCon;
    MidiClientRef ref = impl_->nextRef++;
    impl_->clients.emplace(ref, Impl::Client{name, handle});
    if (!impl_->poller.joinable()) impl_->poller = std::thread([this] { impl_->pollLoop(); });
    *outClient = ref;
    return kMidiNoError;
}

MidiStatus RtMidiSystem::clientDispose(MidiClientRef client) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    auto it = impl_->clients.find(client);
    if (it == impl_->clients.end()) return kMidiInvalidClient;
    it->second.handle->alive = false;
    impl_->clients.erase(it);
    return kMidiNoError;
}

size_t RtMidiSystem::numberOfSources() {
    std::vector<MidiNotification> notes;
    size_t n;
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        notes = impl_->refreshLocked();
        n = impl_->sources.size();
    }
    impl_->post(std::move(notes));
    return n;
}

MidiEndpointRef RtMidiSystem::source(size_t index) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return index < impl_->sources.size() ? impl_->sources[index] : 0;
}

size_t RtMidiSystem::numberOfDestinations() {
    std::vector<MidiNotification> notes;
    size_t n;
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        notes = impl_->refreshLocked();
        n = impl_->destinations.size();
    }
    impl_->post(std::move(notes));
    return n;
}

MidiEndpointRef RtMidiSystem::destination(size_t index) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return index < impl_->destinations.size() ? impl_->destinations[index] : 0;
}

MidiStatus RtMidiSystem::destinationCreate(MidiClientRef client, const std::string& name,
                                           MidiReadProc readProc, void* refCon,
                                           MidiEndpointRef* outDestination) {
    if (!outDestination || !readProc || name.empty()) return kMidiNotPermitted;
    std::lock_guard<std::mutex> lock(impl_->mutex);
    auto c = impl_->clients.find(client);
    if (c == impl_->clients.end()) return kMidiInvalidClient;
    std::set<std::string> before;
    for (const auto& n : portNames(*impl_->scanOut)) before.insert(n);

    auto receiver = std::make_shared<Receiver>();
    receiver->proc = readProc;
    receiver->refCon = refCon;
    auto conn = impl_->openInput(c->second.name, receiver);
    if (!conn) return kMidiNotPermitted;
    try {
        conn->in->openVirtualPort(name);
    } catch (const RtMidiError&) {
        return kMidiNotPermitted;
    }
    // Find the port the backend made, so that listings name it with this reference.
    std::string listed;
    for (const auto& n : portNames(*impl_->scanOut))
        if (!before.count(n) && splitEndpointName(impl_->backend, n).port == name) listed = n;
    MidiEndpointRef ref;
    if (!listed.empty()) {
        ref = impl_->endpointFor(MidiObjectType::Destination, listed);
    } else {
        ref = impl_->nextRef++;
        Impl::Entry e;
        e.fullName = c->second.name + ":" + name;
        e.type = MidiObjectType::Destination;
        e.uniqueId = impl_->freeUniqueId(uniqueIdForName(e.fullName));
        impl_->endpoints.emplace(ref, std::move(e));
    }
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
    p.receiver = std::make_shared<Receiver>();
    p.receiver->proc = readProc;
    p.receiver->refCon = refCon;
    MidiPortRef ref = impl_->nextRef++;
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
    p.input = false;
    p.client = client;
    MidiPortRef ref = impl_->nextRef++;
    impl_->ports.emplace(ref, std::move(p));
    *outPort = ref;
    return kMidiNoError;
}

MidiStatus RtMidiSystem::portConnectSource(MidiPortRef port, MidiEndpointRef source) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    auto p = impl_->ports.find(port);
    if (p == impl_->ports.end() || !p->second.input) return kMidiInvalidPort;
    auto e = impl_->endpoints.find(source);
    if (e == impl_->endpoints.end() || e->second.type != MidiObjectType::Source) return kMidiUnknownEndpoint;
    if (p->second.connections.count(source)) return kMidiNoError;
    auto& clientName = impl_->clients.at(p->second.client).name;
    auto conn = impl_->openInput(clientName + kConnectionClientSuffix, p->second.receiver);
    if (!conn) return kMidiNotPermitted;
    auto names = portNames(*conn->in);
    auto at = std::find(names.begin(), names.end(), e->second.fullName);
    if (at == names.end()) return kMidiUnknownEndpoint;
    try {
        conn->in->openPort(static_cast<unsigned>(at - names.begin()), p->second.name);
    } catch (const RtMidiError&) {
        return kMidiNotPermitted;
    }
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
    p.connections.clear();
    if (p.receiver) p.receiver->gate.close();
    return kMidiNoError;
}

MidiStatus RtMidiSystem::endpointGetEntity(MidiEndpointRef endpoint, MidiEntityRef* outEntity) {
    if (!outEntity) return kMidiNotPermitted;
    std::lock_guard<std::mutex> lock(impl_->mutex);
    auto it = impl_->endpoints.find(endpoint);
    if (it == impl_->endpoints.end() || it->second.entity == 0) return kMidiObjectNotFound;
    *outEntity = it->second.entity;
    return kMidiNoError;
}

MidiStatus RtMidiSystem::objectGetUniqueId(MidiObjectRef object, MidiUniqueId* outId) {
    if (!outId) return kMidiNotPermitted;
    std::lock_guard<std::mutex> lock(impl_->mutex);
    auto it = impl_->endpoints.find(object);
    if (it == impl_->endpoints.end()) return kMidiObjectNotFound;
    *outId = it->second.uniqueId;
    return kMidiNoError;
}

MidiStatus RtMidiSystem::objectSetUniqueId(MidiObjectRef object, MidiUniqueId id) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    auto it = impl_->endpoints.find(object);
    if (it == impl_->endpoints.end()) return kMidiObjectNotFound;
    if (!impl_->virtuals.count(object)) return kMidiNotPermitted;  // only the client's own
    for (const auto& [ref, e] : impl_->endpoints)
        if (ref != object && e.uniqueId == id) return kMidiIdNotUnique;
    if (id == 0) return kMidiIdNotUnique;
    it->second.uniqueId = id;
    return kMidiNoError;
}

std::string RtMidiSystem::endpointName(MidiEndpointRef endpoint) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    auto it = impl_->endpoints.find(endpoint);
    return it == impl_->endpoints.end() ? std::string() : it->second.fullName;
}

MidiNetworkSession& RtMidiSystem::defaultNetworkSession() { return impl_->session; }

}  // namespace vx::midi
