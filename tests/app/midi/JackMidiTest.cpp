// The manager on the system's own MIDI services over a JACK dummy server: its virtual destination
// is a JACK MIDI input port "...:iVELMORANTIX", a JACK MIDI output port that appears is connected
// through an input port "Input", and one that goes away is disconnected with sourceRemoved.
#include <gtest/gtest.h>
#include <jack/midiport.h>

#include <atomic>
#include <functional>
#include <set>

#include "JackServer.h"
#include "MidiTestSupport.h"
#include "platform/foundation/MainQueue.h"
#include "platform/midi/RtMidiSystem.h"

using namespace vx::midi;

namespace {

// A JACK client with one MIDI output port that sends queued 3-byte messages.
class JackMidiOut {
  public:
    explicit JackMidiOut(const char* clientName) {
        jack_status_t st{};
        client_ = jack_client_open(clientName, JackNoStartServer, &st);
        if (!client_) return;
        port_ = jack_port_register(client_, "out", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
        jack_set_process_callback(client_, &JackMidiOut::process, this);
        jack_activate(client_);
    }
    ~JackMidiOut() {
        if (client_) {
            jack_deactivate(client_);
            jack_client_close(client_);
        }
    }
    bool ok() const { return client_ && port_; }
    std::string portName() const { return jack_port_name(port_); }
    bool connect(const std::string& to) {
        return jack_connect(client_, jack_port_name(port_), to.c_str()) == 0;
    }
    void send(uint8_t a, uint8_t b, uint8_t c) {
        while (pending_.load(std::memory_order_acquire))
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        msg_[0] = a, msg_[1] = b, msg_[2] = c;
        pending_.store(true, std::memory_order_release);
    }
    jack_client_t* client() const { return client_; }

  private:
    static int process(jack_nframes_t n, void* arg) {
        auto* self = static_cast<JackMidiOut*>(arg);
        void* buf = jack_port_get_buffer(self->port_, n);
        jack_midi_clear_buffer(buf);
        if (self->pending_.load(std::memory_order_acquire)) {
            jack_midi_event_write(buf, 0, self->msg_, 3);
            self->pending_.store(false, std::memory_order_release);
        }
        return 0;
    }
    jack_client_t* client_ = nullptr;
    jack_port_t* port_ = nullptr;
    uint8_t msg_[3] = {};
    std::atomic<bool> pending_{false};
};

bool pumpUntil(vx::MainQueue& queue, const std::function<bool()>& done, double seconds = 10.0) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        if (done()) return true;
        queue.runOnce(0.02);
    }
    return done();
}

std::string portEndingWith(jack_client_t* c, const std::string& suffix) {
    std::string found;
    const char** ports = jack_get_ports(c, nullptr, JACK_DEFAULT_MIDI_TYPE, JackPortIsInput);
    for (size_t i = 0; ports && ports[i]; ++i) {
        std::string n = ports[i];
        if (n.size() > suffix.size() && n.compare(n.size() - suffix.size(), suffix.size(), suffix) == 0)
            found = n;
    }
    if (ports) jack_free(ports);
    return found;
}

TEST(JackMidi, VirtualDestinationAndHotPluggedSource) {
    JackServer server("midi-unit");
    if (!server.running()) GTEST_SKIP() << "jackd cannot start here";
    vx::MainQueue queue;
    vx::MainQueue::Installer installed(queue);
    RtMidiSystem system(MidiBackend::Jack, 0.05);
    ASSERT_EQ(system.backend(), MidiBackend::Jack);
    vx::UserDefaults defaults(freshDefaultsFile("jack"));
    RecordingListener listener;
    MidiManager manager(system, defaults);
    manager.setListener(&listener);
    ASSERT_TRUE(manager.clientCreated());
    ASSERT_NE(manager.virtualDestinationEndpoint(), 0u);
    EXPECT_EQ(manager.outputCount(), 0u);  // its own destination is no output record

    {  // Another program plays into the virtual destination.
        JackMidiOut player("vx-test-player");
        ASSERT_TRUE(player.ok());
        const std::string dest = portEndingWith(player.client(), ":iVELMORANTIX");
        ASSERT_FALSE(dest.empty());
        // The player's output port is hot-plugged as a source too: wait until it is connected.
        ASSERT_TRUE(pumpUntil(queue, [&] { return manager.connectedSources().size() == 1; }));
        ASSERT_TRUE(player.connect(dest));
        // Connections take effect a process cycle or more later: play until both paths delivered.
        std::set<uint32_t> fromIds;
        auto bothPaths = [&] {
            fromIds.clear();
            for (auto& m : listener.messages()) {
                EXPECT_EQ(m.bytes, (std::vector<uint8_t>{0x90, 0x45, 0x64}));
                fromIds.insert(m.source);
            }
            return fromIds.size() == 2;  // through the destination and through "Input"
        };
        for (int attempt = 0; attempt < 50 && !bothPaths(); ++attempt) {
            player.send(0x90, 0x45, 0x64);
            pumpUntil(queue, bothPaths, 0.1);
        }
        ASSERT_EQ(fromIds.size(), 2u) << "received " << listener.count();
        EXPECT_TRUE(fromIds.count(static_cast<uint32_t>(manager.virtualDestinationUniqueId())));
        // Our own connection ports are no destinations.
        EXPECT_EQ(manager.outputCount(), 0u);
    }
    // The player is gone: its source is disconnected and reported.
    ASSERT_TRUE(pumpUntil(queue, [&] { return manager.connectedSources().empty(); }));
    EXPECT_EQ(listener.removed().size(), 1u);
    EXPECT_EQ(defaults.integerForKey("midi:virtual_input_port_unique_id"),
              manager.virtualDestinationUniqueId());
}

}  // namespace
