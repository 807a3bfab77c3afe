/*
 * Lists and connects JACK MIDI ports on the shared JackClient, with every ref drawn from one
 * EndpointRegistry, all under Impl::mutex. Port changes reach the client's observer, which posts
 * at most one pending rescan to the queue at a time. Each rescan relists the ports and posts the
 * registry's differences as client notifications. Input ports only record which sources they
 * connected. Those sources are wired to the single JACK MIDI input that destinationCreate opens,
 * and midiIn hands what arrives there to that destination's read callback. Teardown goes in a
 * fixed order: notifications, observer, source connections, reader, input.
 */
#include "platform/midi/JackMidiSystem.h"

#include <atomic>
#include <iostream>
#include <map>
#include <mutex>
#include <set>
#include <vector>

#include "platform/foundation/MainQueue.h"
#include "platform/jack/JackClient.h"
#include "platform/midi/EndpointRegistry.h"

namespace vx::midi {

// Installed as the client's MIDI reader only while a virtual destination exists, so midiIn always
// has a readProc.
struct JackMidiSystem::Impl final : JackClient::MidiReader {
    struct Port {
        bool input = true;
        std::set<MidiEndpointRef> sources;
    };

    std::shared_ptr<JackClient> jack;
    MainQueue* queue = nullptr;
    int observer = 0;
    // True while a rescan is posted but not yet run; the observer uses it to post a burst of port
    // events as one rescan.
    std::atomic<bool> rescanPosted{false};

    std::mutex mutex;  // taken before the client's own
    EndpointRegistry endpoints{MidiBackend::Jack};
    ClientNotifications notifications;
    std::set<MidiClientRef> clients;
    std::map<MidiPortRef, Port> ports;
    UnavailableNetworkSession session;
    MidiEndpointRef destination = 0;
    // The destination's read callback: set before the reader is installed, kept until it is removed.
    MidiReadProc readProc = nullptr;
    void* readRefCon = nullptr;

    explicit Impl(MainQueue* q) : queue(q), notifications(q) {}

    // Wraps one incoming message as a one-packet list stamped with hostTime; it runs on JACK's
    // side, not the queue, and takes no lock.
    void midiIn(uint64_t hostTime, const uint8_t* bytes, size_t length) noexcept override {
        const MidiPacket packet{hostTime, std::span<const uint8_t>(bytes, length)};
        readProc(MidiPacketList(&packet, 1), readRefCon);
    }

    // Hands both current MIDI port lists to the registry, which returns the notifications for what
    // was added or removed since its last listing. Caller holds mutex.
    std::vector<MidiNotification> relistLocked() {
        return endpoints.relist(jack->midiPorts(true), jack->midiPorts(false));
    }

    void rescan() {
        std::vector<MidiNotification> notes;
        {
            std::lock_guard<std::mutex> lock(mutex);
            notes = relistLocked();
        }
        // Posted after the lock is released, so no notification is delivered while the mutex is
        // held.
        notifications.post(notes);
    }

    MidiStatus disconnectLocked(Port& port, MidiEndpointRef source) {
        // A source this port never connected gives kMidiNoConnection and leaves JACK untouched.
        if (!port.sources.erase(source)) return kMidiNoConnection;
        jack->disconnectMidiSource(endpoints.name(source));
        return kMidiNoError;
    }
};

JackMidiSystem::JackMidiSystem(MainQueue* notifications, const std::string& clientName)
    : impl_(std::make_shared<Impl>(notifications)) {
    impl_->jack = JackClient::open(clientName, nullptr, &std::cerr);
    if (!impl_->jack) return;
    // Port changes arrive on the client's watcher thread: one listing at a time is posted to the queue.
    std::weak_ptr<Impl> weak = impl_;
    // The weak pointer means a late event or a queued rescan does nothing once the system is gone.
    impl_->observer = impl_->jack->addObserver([weak](JackClient::Event event) {
        if (event == JackClient::Event::BufferSizeChanged) return;  // no port came or went
        auto impl = weak.lock();
        // exchange returns the old flag: if a rescan is already posted, this event adds nothing.
        if (!impl || impl->rescanPosted.exchange(true)) return;
        (impl->queue ? *impl->queue : MainQueue::main()).async([weak] {
            if (auto i = weak.lock()) {
                // Cleared before rescanning, so an event that arrives during the listing posts a
                // fresh rescan rather than being lost.
                i->rescanPosted = false;
                i->rescan();
            }
        });
    });
    std::lock_guard<std::mutex> lock(impl_->mutex);
    // The first listing only fills the registry; its differences are discarded, so no object-added
    // notifications are posted for ports present at start.
    impl_->relistLocked();
}

JackMidiSystem::~JackMidiSystem() {
    if (!impl_->jack) return;
    // Notifications go first, so nothing reaches a client while the rest is torn down.
    impl_->notifications.removeAll();
    impl_->jack->removeObserver(impl_->observer);
    std::lock_guard<std::mutex> lock(impl_->mutex);
    for (auto& [ref, port] : impl_->ports)
        for (MidiEndpointRef source : port.sources)
            impl_->jack->disconnectMidiSource(impl_->endpoints.name(source));
    impl_->ports.clear();
    if (impl_->destination != 0) {
        // The reader is detached before the input goes, so midiIn cannot run on a removed port.
        impl_->jack->setMidiReader(nullptr);
        impl_->jack->removeMidiInput();
    }
}

MidiBackend JackMidiSystem::backend() const { return impl_->jack ? MidiBackend::Jack : MidiBackend::None; }

void JackMidiSystem::rescan() {
    if (impl_->jack) impl_->rescan();
}

MidiStatus JackMidiSystem::clientCreate(const std::string& name, MidiNotifyProc notifyProc,
                                        void* notifyRefCon, MidiClientRef* outClient) {
    // Argument errors are checked before the server, so an empty name gives kMidiNotPermitted even
    // without JACK.
    if (!outClient || name.empty()) return kMidiNotPermitted;
    if (!impl_->jack) return kMidiInvalidClient;
    std::lock_guard<std::mutex> lock(impl_->mutex);
    // Client refs come from the registry's newRef, as port refs do.
    const MidiClientRef ref = impl_->endpoints.newRef();
    impl_->clients.insert(ref);
    impl_->notifications.add(ref, notifyProc, notifyRefCon);
    *outClient = ref;
    return kMidiNoError;
}

MidiStatus JackMidiSystem::clientDispose(MidiClientRef client) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    // Ports and the destination the client made are left in place.
    if (!impl_->clients.erase(client)) return kMidiInvalidClient;
    impl_->notifications.remove(client);
    return kMidiNoError;
}

size_t JackMidiSystem::numberOfSources() {
    // Only the count relists and posts changes; source(index) reads the last listing, so an index
    // from an earlier count may give 0.
    rescan();
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->endpoints.sources().size();
}

MidiEndpointRef JackMidiSystem::source(size_t index) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    const auto& list = impl_->endpoints.sources();
    return index < list.size() ? list[index] : 0;
}

size_t JackMidiSystem::numberOfDestinations() {
    rescan();
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->endpoints.destinations().size();
}

MidiEndpointRef JackMidiSystem::destination(size_t index) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    const auto& list = impl_->endpoints.destinations();
    return index < list.size() ? list[index] : 0;
}

MidiStatus JackMidiSystem::destinationCreate(MidiClientRef client, const std::string& name,
                                             MidiReadProc readProc, void* refCon,
                                             MidiEndpointRef* outDestination) {
    if (!outDestination || !readProc || name.empty()) return kMidiNotPermitted;
    std::lock_guard<std::mutex> lock(impl_->mutex);
    if (!impl_->clients.count(client)) return kMidiInvalidClient;
    // Only one virtual destination: a second call, or a refused JACK input, gives
    // kMidiNotPermitted. A missing server is already caught by the client check, because
    // clientCreate never records a client without JACK.
    if (impl_->destination != 0 || !impl_->jack->setMidiInput(name)) return kMidiNotPermitted;
    // The callback is stored before the reader is installed, since midiIn calls it unchecked.
    impl_->readProc = readProc;
    impl_->readRefCon = refCon;
    impl_->jack->setMidiReader(impl_.get());
    // Registered under the JACK full name, e.g. client "iVelmorantix" and name "iVELMORANTIX" give
    // "iVelmorantix:iVELMORANTIX".
    impl_->destination =
        impl_->endpoints.endpointFor(MidiObjectType::Destination, impl_->jack->name() + ":" + name);
    impl_->endpoints.markOwn(impl_->destination);
    *outDestination = impl_->destination;
    return kMidiNoError;
}

MidiStatus JackMidiSystem::endpointDispose(MidiEndpointRef endpoint) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    // Only the client's own destination can be disposed; a ref of 0 is refused even when no
    // destination exists.
    if (endpoint == 0 || endpoint != impl_->destination) return kMidiUnknownEndpoint;
    impl_->jack->setMidiReader(nullptr);  // returns once the process thread has left it
    impl_->jack->removeMidiInput();
    impl_->destination = 0;
    for (auto& [ref, port] : impl_->ports) port.sources.clear();  // they played into the input
    return kMidiNoError;
}

MidiStatus JackMidiSystem::inputPortCreate(MidiClientRef client, const std::string&, MidiReadProc readProc,
                                           void*, MidiPortRef* outPort) {
    // The read callback is required but not kept, and the name and refCon are ignored: input is
    // delivered only through the destination's callback.
    if (!outPort || !readProc) return kMidiNotPermitted;
    std::lock_guard<std::mutex> lock(impl_->mutex);
    if (!impl_->clients.count(client)) return kMidiInvalidClient;
    const MidiPortRef ref = impl_->endpoints.newRef();
    impl_->ports.emplace(ref, Impl::Port{true, {}});
    *outPort = ref;
    return kMidiNoError;
}

MidiStatus JackMidiSystem::outputPortCreate(MidiClientRef client, const std::string&, MidiPortRef* outPort) {
    if (!outPort) return kMidiNotPermitted;
    std::lock_guard<std::mutex> lock(impl_->mutex);
    if (!impl_->clients.count(client)) return kMidiInvalidClient;
    const MidiPortRef ref = impl_->endpoints.newRef();
    // An output port is only a ref that portDispose accepts; it never sends.
    impl_->ports.emplace(ref, Impl::Port{false, {}});
    *outPort = ref;
    return kMidiNoError;
}

MidiStatus JackMidiSystem::portConnectSource(MidiPortRef port, MidiEndpointRef source) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    auto p = impl_->ports.find(port);
    if (p == impl_->ports.end() || !p->second.input) return kMidiInvalidPort;
    const EndpointRegistry::Entry* e = impl_->endpoints.find(source);
    if (!e || e->type != MidiObjectType::Source) return kMidiUnknownEndpoint;
    // Connecting twice succeeds without a second JACK connection.
    if (p->second.sources.count(source)) return kMidiNoError;
    // On a refused connection the source is not recorded, so a later call retries.
    if (!impl_->jack->connectMidiSource(e->fullName)) return kMidiNotPermitted;
    p->second.sources.insert(source);
    return kMidiNoError;
}

MidiStatus JackMidiSystem::portDisconnectSource(MidiPortRef port, MidiEndpointRef source) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    auto p = impl_->ports.find(port);
    if (p == impl_->ports.end() || !p->second.input) return kMidiInvalidPort;
    return impl_->disconnectLocked(p->second, source);
}

MidiStatus JackMidiSystem::portDispose(MidiPortRef port) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    auto p = impl_->ports.find(port);
    if (p == impl_->ports.end()) return kMidiInvalidPort;
    while (!p->second.sources.empty()) impl_->disconnectLocked(p->second, *p->second.sources.begin());
    impl_->ports.erase(p);
    return kMidiNoError;
}

MidiStatus JackMidiSystem::endpointGetEntity(MidiEndpointRef endpoint, MidiEntityRef* outEntity) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->endpoints.entity(endpoint, outEntity);
}

MidiStatus JackMidiSystem::objectGetUniqueId(MidiObjectRef object, MidiUniqueId* outId) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->endpoints.uniqueId(object, outId);
}

MidiStatus JackMidiSystem::objectSetUniqueId(MidiObjectRef object, MidiUniqueId id) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->endpoints.setUniqueId(object, id);
}

std::string JackMidiSystem::endpointName(MidiEndpointRef endpoint) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->endpoints.name(endpoint);
}

// Always the unavailable session: there is no network MIDI here.
MidiNetworkSession& JackMidiSystem::defaultNetworkSession() { return impl_->session; }

}  // namespace vx::midi
