/*
 * Keeps one JACK client per process and rebuilds it when the server goes away and comes back. open
 * creates it under a registry lock and starts a watcher thread; connect opens and activates a
 * server connection, registers the requested ports and hands each JACK callback the Connection,
 * which reaches the JackClient through its owner field. Setters record what was asked for (port
 * names, playback, MIDI sources) under mutex_ so that a reconnection can restore it, and apply it
 * at once while a connection exists. The process callback reads handlers and ports through atomics
 * and brackets each cycle with inCycle_ and cycles_, which waitForCycleEnd polls before a caller
 * unregisters a port or drops a handler. Server loss, port registrations and period changes only
 * set flags under wakeMutex_; the watcher wakes on them or on each tick, reconnects, retries
 * refused connections and tells the observers.
 */
#include "platform/jack/JackClient.h"

#include <jack/jack.h>
#include <jack/midiport.h>
#include <jack/transport.h>
#include <pthread.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <iterator>
#include <ostream>
#include <utility>

#include "platform/foundation/HostTime.h"

namespace vx {
namespace {

// How long the watcher sleeps when nothing wakes it: the pace of reconnect attempts and of retries
// of refused connections.
constexpr auto kRetryInterval = std::chrono::seconds(1);
// waitForCycleEnd gives up after this long, so a stalled process thread cannot hold a setter
// forever.
constexpr auto kCycleWaitLimit = std::chrono::seconds(2);

// The library's own lines (failed attempts while no server runs, socket errors when one dies) would
// repeat what this client says once, in its own words.
void dropJackMessage(const char*) {}

// Called before each jack_client_open, the watcher's reconnect attempts included.
void quietJackLibrary() {
    jack_set_error_function(&dropJackMessage);
    jack_set_info_function(&dropJackMessage);
}

// Only a weak reference: open and current hand out the client while someone holds it, and after
// the last holder lets go the next open creates a new one under its own name.
std::mutex registryMutex;
std::weak_ptr<JackClient> registry;

}  // namespace

// One per opened JACK client. The callbacks receive its address, so it is freed only after
// jack_client_close in closeConnection. Ports are atomics because the process thread reads them
// while setters swap them.
struct JackClient::Connection {
    JackClient* owner = nullptr;
    jack_client_t* client = nullptr;
    // Slots [0, audioCount) hold registered ports; the count is published only after the slots are
    // stored.
    std::atomic<jack_port_t*> audio[kMaxAudioOutputs] = {};
    std::atomic<size_t> audioCount{0};
    std::atomic<jack_port_t*> midiIn{nullptr};
    std::atomic<bool> dead{false};  // this client's server went away
};

// registryMutex is held through connect, which may sleep about 3 s, so two concurrent opens cannot
// create two clients.
std::shared_ptr<JackClient> JackClient::open(const std::string& name, std::string* error, std::ostream* log) {
    std::lock_guard<std::mutex> lock(registryMutex);
    if (auto existing = registry.lock()) return existing;
    std::shared_ptr<JackClient> client(new JackClient(name, log));
    {
        std::lock_guard<std::mutex> state(client->mutex_);
        client->connection_ = client->connect(error);
        // The failed client is destroyed here: no watcher runs yet and it has no connection, so
        // its destructor only closes nothing.
        if (!client->connection_) return nullptr;
    }
    // The watcher keeps a raw pointer; the destructor joins it before the object is gone.
    client->watcher_ = std::thread([c = client.get()] { c->watch(); });
    // Set only on success, so a failed open leaves current() null.
    registry = client;
    return client;
}

std::shared_ptr<JackClient> JackClient::current() {
    std::lock_guard<std::mutex> lock(registryMutex);
    return registry.lock();
}

JackClient::JackClient(std::string name, std::ostream* log) : requestedName_(std::move(name)), log_(log) {}

// stopping_ is set under wakeMutex_ so the watcher's wait predicate cannot miss it. The watcher is
// joined before the connection is taken, so it cannot be reconnecting or retrying while the client
// closes.
JackClient::~JackClient() {
    {
        std::lock_guard<std::mutex> lock(wakeMutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (watcher_.joinable()) watcher_.join();
    std::unique_ptr<Connection> last;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        last = std::move(connection_);
    }
    closeConnection(std::move(last));
}

// ---- Connecting ----

std::unique_ptr<JackClient::Connection> JackClient::connect(std::string* error) {
    quietJackLibrary();
    jack_status_t status{};
    // JackNoStartServer: a missing server is reported, never started.
    jack_client_t* client = jack_client_open(requestedName_.c_str(), JackNoStartServer, &status);
    // A server that is there but answers late (a loaded machine) gets a few more chances; without a
    // server (JackServerFailed) the answer is final at once.
    for (int attempt = 0; client == nullptr && !(status & JackServerFailed) && attempt < 10; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        client = jack_client_open(requestedName_.c_str(), JackNoStartServer, &status);
    }
    if (client == nullptr) {
        if (error) *error = "jack: no server running";
        return nullptr;
    }
    auto c = std::make_unique<Connection>();
    c->owner = this;
    c->client = client;
    // Read per connection, so a new server's rate and period are in place before ServerBack is
    // told.
    sampleRate_.store(jack_get_sample_rate(client), std::memory_order_relaxed);
    bufferFrames_.store(jack_get_buffer_size(client), std::memory_order_relaxed);
    // The callbacks get the Connection, not this: a late callback of a closed or lost client marks
    // only its own Connection, which watch checks through dead.
    jack_set_process_callback(client, &JackClient::processCallback, c.get());
    jack_on_info_shutdown(
        client,
        [](jack_status_t code, const char* reason, void* arg) { shutdownCallback(code, reason, arg); },
        c.get());
    jack_set_port_registration_callback(client, &JackClient::portRegistrationCallback, c.get());
    jack_set_buffer_size_callback(client, &JackClient::bufferSizeCallback, c.get());
    // Active first, then the ports: JACK lists a port at once but refuses to connect it while its
    // client is not active, so anyone who sees one of ours may connect it straight away.
    if (jack_activate(client) != 0) {
        if (error) *error = "jack: cannot activate the client";
        jack_client_close(client);
        return nullptr;
    }
    // registerAudioPorts fills *error when it fails, so a still empty error means the MIDI port
    // failed.
    if (!registerAudioPorts(*c, error) || !registerMidiPort(*c)) {
        if (error && error->empty()) *error = "jack: cannot register the MIDI input " + midiInputPort_;
        jack_client_close(client);
        return nullptr;
    }
    // mutex_ is held here (connect's precondition), as restoreConnections needs.
    restoreConnections(*c);
    return c;
}

bool JackClient::registerAudioPorts(Connection& c, std::string* error) {
    for (size_t k = 0; k < audioNames_.size(); ++k) {
        jack_port_t* port = jack_port_register(c.client, audioNames_[k].c_str(), JACK_DEFAULT_AUDIO_TYPE,
                                               JackPortIsOutput, 0);
        if (port == nullptr) {
            if (error) *error = "jack: cannot register port " + audioNames_[k];
            return false;
        }
        c.audio[k].store(port, std::memory_order_relaxed);
    }
    // Published only after every slot is stored, so a cycle that sees the count sees each port.
    c.audioCount.store(audioNames_.size(), std::memory_order_release);
    return true;
}

bool JackClient::registerMidiPort(Connection& c) {
    // Nothing to do without a requested MIDI input or when its port is already registered; both
    // count as success.
    if (midiInputPort_.empty() || c.midiIn.load(std::memory_order_relaxed) != nullptr) return true;
    jack_port_t* port =
        jack_port_register(c.client, midiInputPort_.c_str(), JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
    c.midiIn.store(port, std::memory_order_release);
    return port != nullptr;
}

namespace {

// EEXIST means already connected, so repeated attempts on a made connection still count as made.
bool made(int result) { return result == 0 || result == EEXIST; }

// True once every output is connected to a physical playback port (as far as there are some).
bool connectToPlayback(jack_client_t* client, const std::atomic<jack_port_t*>* ports, size_t count) {
    const char** targets =
        jack_get_ports(client, nullptr, JACK_DEFAULT_AUDIO_TYPE, JackPortIsPhysical | JackPortIsInput);
    if (targets == nullptr) return true;
    bool all = true;
    // The connect call comes before && all, so each pair is tried even after one fails.
    for (size_t k = 0; k < count && targets[k] != nullptr; ++k)
        all = made(jack_connect(client, jack_port_name(ports[k].load(std::memory_order_relaxed)),
                                targets[k])) &&
              all;
    jack_free(targets);
    return all;
}

// False while the source is not there or the server refuses it (its client not active yet).
bool connectSource(jack_client_t* client, jack_port_t* input, const std::string& source) {
    // A source that is not there yet counts as not made, without asking jack_connect.
    if (input == nullptr || jack_port_by_name(client, source.c_str()) == nullptr) return false;
    return made(jack_connect(client, source.c_str(), jack_port_name(input)));
}

}  // namespace

// A new connection has none of the wanted connections yet, so every wanted one starts pending.
void JackClient::restoreConnections(Connection& c) {
    playbackPending_ = playbackWanted_;
    pendingSources_ = midiSources_;
    retryConnections(c);
}

void JackClient::connectPlayback(Connection& c) {
    // Stays pending while any pair fails; the watcher tries again.
    playbackPending_ = !connectToPlayback(c.client, c.audio, c.audioCount.load(std::memory_order_relaxed));
}

void JackClient::retryConnections(Connection& c) {
    if (playbackPending_) connectPlayback(c);
    jack_port_t* input = c.midiIn.load(std::memory_order_relaxed);
    // Made sources leave the pending set, the rest stay; without a MIDI input port each one stays.
    for (auto it = pendingSources_.begin(); it != pendingSources_.end();)
        it = connectSource(c.client, input, *it) ? pendingSources_.erase(it) : std::next(it);
}

void JackClient::closeConnection(std::unique_ptr<Connection> c) {
    // Only after this returns do the callbacks stop; the Connection itself is freed when c goes
    // out of scope.
    if (c) jack_client_close(c->client);  // also after the server died, to free the client
}

// ---- Watcher ----

void JackClient::watch() {
    // True from a loss until a reconnect succeeds. lost_ stays true meanwhile, so it no longer
    // ends the wait and attempts come once per tick.
    bool retrying = false;
    for (;;) {
        bool portsChanged = false;
        bool bufferSizeChanged = false;
        {
            std::unique_lock<std::mutex> lock(wakeMutex_);
            // The predicate catches flags set before the wait began; a timeout with all of them
            // false is the tick.
            wake_.wait_for(lock, kRetryInterval, [&] {
                return stopping_ || portsChanged_ || bufferSizeChanged_ ||
                       (!retrying && lost_.load(std::memory_order_acquire));
            });
            if (stopping_) return;
            // Taken and cleared under the lock, so a flag set during the work below stays for the
            // next round.
            portsChanged = std::exchange(portsChanged_, false);
            bufferSizeChanged = std::exchange(bufferSizeChanged_, false);
        }
        if (!retrying && lost_.load(std::memory_order_acquire)) {
            std::unique_ptr<Connection> dead;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                // Taken out under mutex_: setters see no connection from here on and only record
                // what they are asked.
                dead = std::move(connection_);
            }
            closeConnection(std::move(dead));
            retrying = true;
            if (log_)
                *log_ << "iVelmorantix: the JACK server went away; running silent until it returns"
                      << std::endl;
            notify(Event::ServerLost);
            continue;
        }
        if (retrying) {
            std::unique_ptr<Connection> fresh;
            bool back = false;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                // Lock order is mutex_ then wakeMutex_. The shutdown callback stores dead before
                // it sets lost_ under wakeMutex_, so either dead is seen here or lost_ becomes
                // true again after this false and the loss is handled on the next round.
                fresh = connect(nullptr);
                // A server that went away again while we connected: its loss stands.
                std::lock_guard<std::mutex> wake(wakeMutex_);
                if (fresh && !fresh->dead.load(std::memory_order_acquire)) {
                    connection_ = std::move(fresh);
                    lost_.store(false, std::memory_order_release);
                    back = true;
                }
            }
            // Null after a successful move; otherwise closes a connection that died while being
            // set up.
            closeConnection(std::move(fresh));
            if (!back) continue;
            retrying = false;
            if (log_)
                *log_ << "iVelmorantix: the JACK server is back; audio and MIDI reconnected" << std::endl;
            notify(Event::ServerBack);
            continue;
        }
        // Connections the server refused are made again once it may take them: a port came, a
        // client became active (its ports are told then), or at the latest on the next tick.
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Only when something is pending; made connections are not touched.
            if (connection_ && (playbackPending_ || !pendingSources_.empty())) retryConnections(*connection_);
        }
        // Told after mutex_ is released, so observers may call the setters.
        if (portsChanged) notify(Event::PortsChanged);
        if (bufferSizeChanged) notify(Event::BufferSizeChanged);
    }
}

void JackClient::notify(Event event) {
    // Held while observers run: this is how removeObserver returns only once its observer is no
    // longer called, and why an observer that adds or removes one would block on this mutex.
    std::lock_guard<std::mutex> lock(observersMutex_);
    for (auto& [id, observer] : observers_) observer(event);
}

int JackClient::addObserver(Observer observer) {
    std::lock_guard<std::mutex> lock(observersMutex_);
    const int id = nextObserver_++;
    observers_.emplace(id, std::move(observer));
    return id;
}

void JackClient::removeObserver(int id) {
    std::lock_guard<std::mutex> lock(observersMutex_);
    observers_.erase(id);
}

// ---- Audio ----

std::string JackClient::name() const {
    std::lock_guard<std::mutex> lock(mutex_);
    // The server may hand out another name when the requested one is taken; without a connection
    // the requested name is returned.
    return connection_ ? std::string(jack_get_client_name(connection_->client)) : requestedName_;
}

JackClient::Transport JackClient::transport() const noexcept {
    Transport t;
    // Without a server: available, playing and tempo keep their defaults.
    if (!serverRunning()) return t;
    t.available = true;
    t.playing = transportRolling_.load(std::memory_order_relaxed);
    t.tempo = transportTempo_.load(std::memory_order_relaxed);
    return t;
}

bool JackClient::startTransport() {
    std::lock_guard<std::mutex> lock(mutex_);
    // mutex_ keeps the watcher from closing the connection during the call.
    if (!connection_ || !serverRunning()) return false;
    jack_transport_start(connection_->client);
    return true;
}

bool JackClient::stopTransport() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!connection_ || !serverRunning()) return false;
    jack_transport_stop(connection_->client);
    return true;
}

bool JackClient::locateTransport(uint32_t frame) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!connection_ || !serverRunning()) return false;
    return jack_transport_locate(connection_->client, frame) == 0;
}

bool JackClient::setAudioOutputs(const std::vector<std::string>& names, std::string* error) {
    if (names.size() > kMaxAudioOutputs) {
        if (error) *error = "jack: too many audio outputs";
        return false;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    // The same list keeps the ports and their connections.
    if (names == audioNames_) return true;
    audioNames_ = names;
    // Only recorded: connect registers audioNames_.
    if (!connection_) return true;  // registered when a server is back
    Connection& c = *connection_;
    // The count drops to zero before waiting, so any cycle after the wait touches no slot; then
    // the old ports go. From {"out_1", "out_2"} to {"L"}: count 2 to 0, wait, unregister both,
    // register L, count 1.
    const size_t old = c.audioCount.exchange(0, std::memory_order_seq_cst);
    waitForCycleEnd();
    for (size_t k = 0; k < old; ++k)
        jack_port_unregister(c.client, c.audio[k].exchange(nullptr, std::memory_order_relaxed));
    if (!registerAudioPorts(c, error)) return false;
    // Only when playback was asked for, since the new ports start unconnected.
    if (playbackWanted_) connectPlayback(c);
    return true;
}

// Returns once no cycle still uses the previous processor, so the caller may destroy it then.
void JackClient::setAudioProcessor(AudioProcessor* processor) { swapHandler(processor_, processor); }

void JackClient::connectAudioToPlayback() {
    std::lock_guard<std::mutex> lock(mutex_);
    playbackWanted_ = true;
    // Pending first, so a pair the server refuses now is retried by the watcher.
    playbackPending_ = true;
    if (connection_) connectPlayback(*connection_);
}

// ---- MIDI ----

bool JackClient::setMidiInput(const std::string& portName) {
    if (portName.empty()) return false;
    std::lock_guard<std::mutex> lock(mutex_);
    // Once set, the name stays: the same name again answers true, another one false.
    if (!midiInputPort_.empty()) return midiInputPort_ == portName;
    midiInputPort_ = portName;
    if (connection_ && !registerMidiPort(*connection_)) {
        // Cleared on failure, so a later call may try again.
        midiInputPort_.clear();
        return false;
    }
    return true;
}

void JackClient::removeMidiInput() {
    std::lock_guard<std::mutex> lock(mutex_);
    midiInputPort_.clear();
    // Sources are forgotten too, so a reconnection restores none of them.
    midiSources_.clear();
    pendingSources_.clear();
    if (!connection_) return;
    // Swapped out before the wait, so the cycle that follows finds no port before it is
    // unregistered.
    jack_port_t* port = connection_->midiIn.exchange(nullptr, std::memory_order_seq_cst);
    waitForCycleEnd();
    if (port != nullptr) jack_port_unregister(connection_->client, port);
}

std::string JackClient::midiInputName() const {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!connection_) return {};
    jack_port_t* port = connection_->midiIn.load(std::memory_order_relaxed);
    return port ? std::string(jack_port_name(port)) : std::string();
}

void JackClient::setMidiReader(MidiReader* reader) { swapHandler(reader_, reader); }

std::vector<std::string> JackClient::midiPorts(bool outputs) const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> names;
    if (!connection_) return names;
    // Skips this client's own ports by the "name:" prefix, e.g. "iVelmorantix:iVELMORANTIX" for a
    // client named iVelmorantix.
    const std::string own = std::string(jack_get_client_name(connection_->client)) + ":";
    const char** ports = jack_get_ports(connection_->client, nullptr, JACK_DEFAULT_MIDI_TYPE,
                                        outputs ? JackPortIsOutput : JackPortIsInput);
    for (size_t i = 0; ports != nullptr && ports[i] != nullptr; ++i)
        if (std::strncmp(ports[i], own.c_str(), own.size()) != 0) names.emplace_back(ports[i]);
    if (ports != nullptr) jack_free(ports);
    return names;
}

bool JackClient::connectMidiSource(const std::string& sourcePort) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (midiInputPort_.empty()) return false;
    // Kept in midiSources_ even when not made now; a repeated port is one entry.
    midiSources_.insert(sourcePort);
    if (!connection_ ||
        !connectSource(connection_->client, connection_->midiIn.load(std::memory_order_relaxed), sourcePort))
        pendingSources_.insert(sourcePort);
    return true;
}

void JackClient::disconnectMidiSource(const std::string& sourcePort) {
    std::lock_guard<std::mutex> lock(mutex_);
    midiSources_.erase(sourcePort);
    pendingSources_.erase(sourcePort);
    if (!connection_) return;
    jack_port_t* input = connection_->midiIn.load(std::memory_order_relaxed);
    // Disconnects only a source still known to the server.
    if (input != nullptr && jack_port_by_name(connection_->client, sourcePort.c_str()) != nullptr)
        jack_disconnect(connection_->client, sourcePort.c_str(), jack_port_name(input));
}

bool JackClient::isMidiSourceConnected(const std::string& sourcePort) const {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!connection_) return false;
    jack_port_t* input = connection_->midiIn.load(std::memory_order_relaxed);
    // The server's actual state, not what was asked for.
    return input != nullptr && jack_port_connected_to(input, sourcePort.c_str()) != 0;
}

// ---- Process thread ----

void JackClient::waitForCycleEnd() const {
    // Pairs with the fence in processCallback: either this load sees the cycle, or that cycle sees
    // what the caller stored before calling.
    std::atomic_thread_fence(std::memory_order_seq_cst);
    // No cycle in progress: a later one will load what the caller stored.
    if (!inCycle_.load(std::memory_order_seq_cst)) return;
    const uint64_t cycle = cycles_.load(std::memory_order_acquire);
    const auto limit = std::chrono::steady_clock::now() + kCycleWaitLimit;
    // Ends when the cycle ends, when cycles_ moves on (a newer cycle began after the caller's
    // store) or at the limit. It polls because the process thread takes no lock to signal.
    while (inCycle_.load(std::memory_order_seq_cst) && cycles_.load(std::memory_order_acquire) == cycle &&
           std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::microseconds(50));
}

void JackClient::swapHandler(std::atomic<void*>& slot, void* handler) {
    slot.store(handler, std::memory_order_seq_cst);
    waitForCycleEnd();
}

void JackClient::publishCycle(Connection& c, uint32_t) noexcept {
    jack_position_t position{};
    const jack_transport_state_t state = jack_transport_query(c.client, &position);
    transportRolling_.store(state == JackTransportRolling, std::memory_order_relaxed);
    // Tempo only when the position carries bar and beat data with a positive rate; otherwise 0.
    const bool tempo = (position.valid & JackPositionBBT) != 0 && position.beats_per_minute > 0.0;
    transportTempo_.store(tempo ? position.beats_per_minute : 0.0, std::memory_order_relaxed);
    // Latency is read only with at least one output; it keeps its last value otherwise.
    if (c.audioCount.load(std::memory_order_acquire) > 0) {
        jack_latency_range_t range{};
        jack_port_get_latency_range(c.audio[0].load(std::memory_order_relaxed), JackPlaybackLatency, &range);
        latencyFrames_.store(range.max, std::memory_order_relaxed);
    }
}

// The JACK library cancels its threads asynchronously when a client deactivates or closes. No
// cancellation may land inside the work below (it would unwind through code that cannot be unwound,
// or leave a cycle or a lock half done): each callback holds it off and lets a pending one take effect
// as it returns, with nothing of its own left to undo.
int JackClient::processCallback(uint32_t frames, void* arg) {
    int cancelState = 0;
    pthread_setcancelstate(PTHREAD_CANCEL_DISABLE, &cancelState);
    auto& c = *static_cast<Connection*>(arg);
    JackClient& self = *c.owner;
    // Marked before the handlers and ports are loaded, so a setter that then sees inCycle_ false
    // knows this cycle read its new values.
    self.inCycle_.store(true, std::memory_order_seq_cst);
    std::atomic_thread_fence(std::memory_order_seq_cst);
    auto* processor = static_cast<AudioProcessor*>(self.processor_.load(std::memory_order_seq_cst));
    auto* reader = static_cast<MidiReader*>(self.reader_.load(std::memory_order_seq_cst));
    self.publishCycle(c, frames);

    jack_port_t* midiIn = c.midiIn.load(std::memory_order_seq_cst);
    if (midiIn != nullptr && (processor != nullptr || reader != nullptr)) {
        void* buffer = jack_port_get_buffer(midiIn, frames);
        const uint64_t cycleStart = hostTimeNow();
        // At 48000 Hz a frame is about 20833 ns: an event at frame 96 is stamped this reading of
        // the host clock plus 2000000 ns.
        const double nanosPerFrame = 1e9 / self.sampleRate();
        const uint32_t count = jack_midi_get_event_count(buffer);
        for (uint32_t i = 0; i < count; ++i) {
            jack_midi_event_t event;
            // Events that cannot be read or fall outside this period are dropped.
            if (jack_midi_event_get(&event, buffer, i) != 0 || event.time >= frames) continue;
            if (!isAcceptedMidiMessage(event.buffer, event.size)) continue;
            // The processor sees each message first; true means it took it and the reader does not
            // get it.
            if (processor != nullptr && processor->midiIn(event.time, event.buffer, event.size)) continue;
            if (reader != nullptr)
                reader->midiIn(cycleStart + static_cast<uint64_t>(event.time * nanosPerFrame), event.buffer,
                               event.size);
        }
    }

    const size_t channels = c.audioCount.load(std::memory_order_seq_cst);
    // On the stack: the cycle allocates nothing.
    float* outputs[kMaxAudioOutputs];
    for (size_t k = 0; k < channels; ++k)
        outputs[k] =
            static_cast<float*>(jack_port_get_buffer(c.audio[k].load(std::memory_order_relaxed), frames));
    if (processor != nullptr && channels > 0) {
        processor->render(outputs, channels, frames);
    } else {
        // No processor: the outputs play silence.
        for (size_t k = 0; k < channels; ++k) std::memset(outputs[k], 0, sizeof(float) * frames);
    }
    // Counted before inCycle_ is cleared; waitForCycleEnd stops on either.
    self.cycles_.fetch_add(1, std::memory_order_acq_rel);
    self.inCycle_.store(false, std::memory_order_seq_cst);
    pthread_setcancelstate(cancelState, nullptr);
    return 0;
}

void JackClient::wakeWatcher(bool lost, bool portsChanged, bool bufferSizeChanged) {
    int cancelState = 0;
    pthread_setcancelstate(PTHREAD_CANCEL_DISABLE, &cancelState);
    {
        // Set under wakeMutex_ so the watcher's wait cannot check the predicate between the store
        // and the notify and miss it.
        std::lock_guard<std::mutex> lock(wakeMutex_);
        if (lost) lost_.store(true, std::memory_order_release);
        if (portsChanged) portsChanged_ = true;
        if (bufferSizeChanged) bufferSizeChanged_ = true;
    }
    wake_.notify_all();
    pthread_setcancelstate(cancelState, nullptr);
}

void JackClient::shutdownCallback(int, const char*, void* arg) {
    auto* c = static_cast<Connection*>(arg);
    // Stored before lost_ is set, the order the watcher's reconnect check relies on.
    c->dead.store(true, std::memory_order_release);
    c->owner->wakeWatcher(true, false);
}

void JackClient::portRegistrationCallback(uint32_t, int, void* arg) {
    // Any port registered or unregistered anywhere in the graph wakes the watcher.
    static_cast<Connection*>(arg)->owner->wakeWatcher(false, true);
}

// Also called once as the client activates, with the period it already knows: only a new one is told.
int JackClient::bufferSizeCallback(uint32_t frames, void* arg) {
    JackClient& self = *static_cast<Connection*>(arg)->owner;
    // With 256 stored, the 256 told on activation changes nothing; a later 512 is stored and told.
    if (self.bufferFrames_.exchange(frames, std::memory_order_relaxed) != frames)
        self.wakeWatcher(false, false, true);
    return 0;
}

// ---- Messages ----

bool isAcceptedMidiMessage(const uint8_t* bytes, size_t length) noexcept {
    // A first byte below 0x80 is data, so running status is not accepted.
    if (bytes == nullptr || length == 0 || bytes[0] < 0x80) return false;
    const uint8_t status = bytes[0];
    auto dataOnly = [&](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i)
            if (bytes[i] >= 0x80) return false;
        return true;
    };
    // F0 7E F7 passes, and so does F0 F7; F0 90 F7 fails on the status byte inside.
    if (status == 0xF0) return length >= 2 && bytes[length - 1] == 0xF7 && dataOnly(1, length - 1);
    size_t expected = 0;
    switch (status) {
        case 0xF2:
            expected = 3;
            break;
        case 0xF6:
        case 0xF8:
        case 0xFA:
        case 0xFB:
        case 0xFC:
        case 0xFE:
        case 0xFF:
            expected = 1;
            break;
        default:
            if (status >= 0xF0) return false;
            // 0xC3 and 0xD0 mask to 0xC0 and take two bytes; 0x90 masks to 0x80 and takes three.
            expected = (status & 0xE0) == 0xC0 ? 2 : 3;  // program change, channel pressure: one data byte
            break;
    }
    // Each byte after the status must be a data byte, and the length must match exactly.
    return length == expected && dataOnly(1, length);
}

}  // namespace vx
