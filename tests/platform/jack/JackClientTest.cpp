// The process's JACK client on a dummy server: MIDI reaches the audio processor with its frame in
// the period before that period renders (or the MIDI reader when the processor declines it); a lost
// server is reported once and the same ports and connections come back with a new server.
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <sstream>
#include <thread>

#include "platform/jack/JackClient.h"
#include "tests/support/JackServer.h"
#include "tests/support/JackTestClients.h"

namespace {

using vx::JackClient;

bool waitFor(const std::function<bool()>& done, double seconds = 20.0) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Records the MIDI it is given (fixed room, no allocation) and renders 0.25 on every output.
struct RecordingProcessor : JackClient::AudioProcessor, JackClient::MidiReader {
    struct Seen {
        uint32_t frame = 0;
        uint8_t bytes[4] = {};
        size_t length = 0;
        uint64_t renderedCycle = 0;  // cycles rendered before the message came
    };
    static constexpr size_t kRoom = 64;
    Seen seen[kRoom];
    std::atomic<size_t> count{0};
    std::atomic<size_t> readerCount{0};
    std::atomic<uint64_t> cycles{0};
    std::atomic<bool> takeMidi{true};

    bool midiIn(uint32_t frame, const uint8_t* bytes, size_t length) noexcept override {
        if (!takeMidi.load()) return false;
        const size_t i = count.load();
        if (i < kRoom) {
            seen[i].frame = frame;
            seen[i].length = length;
            std::memcpy(seen[i].bytes, bytes, std::min<size_t>(length, 4));
            seen[i].renderedCycle = cycles.load();
            count.store(i + 1);
        }
        return true;
    }
    void midiIn(uint64_t, const uint8_t*, size_t) noexcept override { readerCount.fetch_add(1); }
    void render(float* const* outputs, size_t channels, uint32_t frames) noexcept override {
        for (size_t c = 0; c < channels; ++c)
            for (uint32_t k = 0; k < frames; ++k) outputs[c][k] = 0.25f;
        cycles.fetch_add(1);
    }
};

TEST(JackClient, MidiComesWithItsFrameBeforeItsPeriodRendersAndOnlyWholeMessagesPass) {
    JackServer server("jack-midi");
    if (!server.running()) GTEST_SKIP() << "jackd cannot start here";
    std::string error;
    auto client = JackClient::open(JackClient::kDefaultName, &error);
    ASSERT_TRUE(client) << error;
    EXPECT_EQ(JackClient::current(), client);
    RecordingProcessor processor;
    ASSERT_TRUE(client->setAudioOutputs({"out_1", "out_2"}, &error)) << error;
    ASSERT_TRUE(client->setMidiInput("iVELMORANTIX"));
    EXPECT_FALSE(client->setMidiInput("another"));  // one MIDI input
    client->setAudioProcessor(&processor);
    client->setMidiReader(&processor);
    EXPECT_EQ(client->midiInputName(), "iVelmorantix:iVELMORANTIX");

    JackMidiOut player("vx-test-player");
    ASSERT_TRUE(player.ok());
    ASSERT_TRUE(waitFor([&] {
        for (const auto& p : client->midiPorts(true))
            if (p == player.portName()) return true;
        return false;
    }));
    EXPECT_TRUE(client->midiPorts(false).empty());  // our own input is no foreign destination
    ASSERT_TRUE(client->connectMidiSource(player.portName()));
    ASSERT_TRUE(waitFor([&] { return client->isMidiSourceConnected(player.portName()); }));

    // Not messages the input takes: a data byte first, a short note, a time-code quarter frame,
    // an unterminated SysEx. Then a note at frame 100 of its period.
    for (auto bytes : {std::vector<uint8_t>{0x3C, 0x64}, {0x90, 0x3C}, {0xF1, 0x20}, {0xF0, 0x7D, 0x01}}) {
        player.send(bytes, 5);
        player.sentAt();
    }
    const uint64_t renderedBefore = processor.cycles.load();
    player.send({0x90, 0x3C, 0x64}, 100);
    player.sentAt();
    ASSERT_TRUE(waitFor([&] { return processor.count.load() >= 1; }));
    EXPECT_EQ(processor.count.load(), 1u);
    const auto& note = processor.seen[0];
    EXPECT_EQ(note.frame, 100u);
    ASSERT_EQ(note.length, 3u);
    EXPECT_EQ(note.bytes[0], 0x90);
    EXPECT_EQ(note.bytes[2], 0x64);
    EXPECT_GE(note.renderedCycle, renderedBefore);
    EXPECT_EQ(processor.readerCount.load(), 0u);

    // Declined by the processor: the MIDI reader gets it.
    processor.takeMidi = false;
    player.send({0xB0, 0x07, 0x40}, 0);
    player.sentAt();
    EXPECT_TRUE(waitFor([&] { return processor.readerCount.load() == 1; }));

    client->setAudioProcessor(nullptr);
    client->setMidiReader(nullptr);
}

TEST(JackClient, ALostServerIsReportedOnceAndPortsAndConnectionsComeBackWithTheNextOne) {
    JackServer server("jack-restart");
    if (!server.running()) GTEST_SKIP() << "jackd cannot start here";
    std::ostringstream log;
    std::string error;
    auto client = JackClient::open(JackClient::kDefaultName, &error, &log);
    ASSERT_TRUE(client) << error;
    RecordingProcessor processor;
    ASSERT_TRUE(client->setAudioOutputs({"out_1", "out_2"}));
    ASSERT_TRUE(client->setMidiInput("iVELMORANTIX"));
    client->setAudioProcessor(&processor);
    client->connectAudioToPlayback();
    std::atomic<int> lost{0}, back{0};
    const int observer = client->addObserver([&](JackClient::Event e) {
        if (e == JackClient::Event::ServerLost) lost.fetch_add(1);
        if (e == JackClient::Event::ServerBack) back.fetch_add(1);
    });
    ASSERT_TRUE(waitFor([&] { return processor.cycles.load() > 2; }));

    server.kill();
    ASSERT_TRUE(waitFor([&] { return lost.load() == 1; }));
    EXPECT_FALSE(client->serverRunning());
    EXPECT_FALSE(client->transport().available);
    EXPECT_TRUE(client->midiPorts(true).empty());
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));  // a few attempts while none runs
    EXPECT_EQ(back.load(), 0);

    ASSERT_TRUE(server.start());
    const auto restarted = std::chrono::steady_clock::now();
    ASSERT_TRUE(waitFor([&] { return back.load() == 1; }));
    // Attempts come once a second, so the client is back within about a second of the server.
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - restarted).count(), 3.0);
    EXPECT_TRUE(client->serverRunning());
    const uint64_t cycles = processor.cycles.load();
    EXPECT_TRUE(waitFor([&] { return processor.cycles.load() > cycles + 2; }));

    JackMidiOut probe("vx-test-probe");
    ASSERT_TRUE(probe.ok());
    const auto ports = allJackPorts(probe.client());
    for (const char* p : {"iVelmorantix:out_1", "iVelmorantix:out_2", "iVelmorantix:iVELMORANTIX"})
        EXPECT_NE(std::find(ports.begin(), ports.end(), p), ports.end()) << p;
    EXPECT_TRUE(
        jack_port_connected_to(jack_port_by_name(probe.client(), "iVelmorantix:out_1"), "system:playback_1"));
    // MIDI plays again.
    ASSERT_TRUE(probe.connect("iVelmorantix:iVELMORANTIX"));
    ASSERT_TRUE(waitFor([&] {
        probe.send({0x90, 0x40, 0x50}, 0);
        probe.sentAt();
        return processor.count.load() > 0;
    }));

    client->removeObserver(observer);
    client->setAudioProcessor(nullptr);
    const std::string text = log.str();
    auto occurrences = [&](const std::string& what) {
        size_t n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(occurrences("\n"), 2u) << text;  // one line for the loss, one for the return
    EXPECT_EQ(occurrences("the JACK server went away"), 1u) << text;
    EXPECT_EQ(occurrences("the JACK server is back"), 1u) << text;
}

// A script or patchbay that polls for the client's ports after a server restart connects each one the
// moment it sees it. JACK lists the ports of a client that is not active yet but refuses to connect
// them, so every port must appear only once the client is active, as it does on the first open.
TEST(JackClient, AfterARestartEachPortCanBeConnectedTheMomentItIsSeen) {
    JackServer server("jack-seen");
    if (!server.running()) GTEST_SKIP() << "jackd cannot start here";
    std::string error;
    auto client = JackClient::open(JackClient::kDefaultName, &error);
    ASSERT_TRUE(client) << error;
    ASSERT_TRUE(client->setAudioOutputs({"out_1", "out_2"}, &error)) << error;
    ASSERT_TRUE(client->setMidiInput("iVELMORANTIX"));
    client->connectAudioToPlayback();
    std::atomic<int> lost{0}, back{0};
    const int observer = client->addObserver([&](JackClient::Event e) {
        if (e == JackClient::Event::ServerLost) lost.fetch_add(1);
        if (e == JackClient::Event::ServerBack) back.fetch_add(1);
    });
    server.kill();
    // Told once the dead server's client is closed. The probes below live in this process and share
    // libjack's state with that client: opening one before it is closed crashes inside libjack.
    ASSERT_TRUE(waitFor([&] { return lost.load() == 1; }));
    ASSERT_TRUE(server.start());

    // Opened on the new server before the client's next attempt (once a second) in all but rare
    // cases; when the client came back first, the ports are simply there already.
    jack_status_t status{};
    jack_client_t* probe = jack_client_open("vx-test-seen", JackNoStartServer, &status);
    ASSERT_NE(probe, nullptr);
    jack_port_t* ins[2] = {jack_port_register(probe, "in_1", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0),
                           jack_port_register(probe, "in_2", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0)};
    jack_port_t* keys = jack_port_register(probe, "keys", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
    ASSERT_TRUE(ins[0] && ins[1] && keys);
    ASSERT_EQ(jack_activate(probe), 0);
    struct Link {
        std::string from, to;
        bool made = false;
    };
    Link links[] = {{"iVelmorantix:out_1", jack_port_name(ins[0])},
                    {"iVelmorantix:out_2", jack_port_name(ins[1])},
                    {jack_port_name(keys), "iVelmorantix:iVELMORANTIX"}};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    size_t made = 0;
    while (made < std::size(links) && std::chrono::steady_clock::now() < deadline) {
        for (Link& link : links) {
            const std::string& ours = link.from.rfind("iVelmorantix:", 0) == 0 ? link.from : link.to;
            if (link.made || jack_port_by_name(probe, ours.c_str()) == nullptr) continue;
            const int result = jack_connect(probe, link.from.c_str(), link.to.c_str());
            EXPECT_TRUE(result == 0 || result == EEXIST)
                << link.from << " -> " << link.to << " refused (" << result << ") as soon as it was seen";
            link.made = true;
            ++made;
        }
        std::this_thread::yield();
    }
    EXPECT_EQ(made, std::size(links));
    EXPECT_TRUE(waitFor([&] { return back.load() == 1; }));
    for (const Link& link : links)
        EXPECT_TRUE(jack_port_connected_to(jack_port_by_name(probe, link.from.c_str()), link.to.c_str()))
            << link.from << " -> " << link.to;
    jack_deactivate(probe);
    jack_client_close(probe);
    client->removeObserver(observer);
}

// A MIDI source is often seen before its client is active (JACK lists its ports at once), and the
// server refuses to connect it until then: the connection is kept and made once it can be, unless it
// was dropped meanwhile.
TEST(JackClient, AMidiSourceRefusedBeforeItsClientIsActiveIsConnectedOnceItIs) {
    JackServer server("jack-early-source");
    if (!server.running()) GTEST_SKIP() << "jackd cannot start here";
    std::string error;
    auto client = JackClient::open(JackClient::kDefaultName, &error);
    ASSERT_TRUE(client) << error;
    ASSERT_TRUE(client->setMidiInput("iVELMORANTIX"));

    // A source as players are: its ports registered first, then a process callback (it writes no
    // events), then activated.
    jack_status_t status{};
    jack_client_t* source = jack_client_open("vx-test-early", JackNoStartServer, &status);
    ASSERT_NE(source, nullptr);
    std::vector<jack_port_t*> outs;
    for (const char* name : {"kept", "dropped", "marker"}) {
        outs.push_back(jack_port_register(source, name, JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0));
        ASSERT_NE(outs.back(), nullptr);
    }
    jack_set_process_callback(
        source,
        [](jack_nframes_t frames, void* ports) {
            for (jack_port_t* port : *static_cast<std::vector<jack_port_t*>*>(ports))
                jack_midi_clear_buffer(jack_port_get_buffer(port, frames));
            return 0;
        },
        &outs);
    const std::string kept = "vx-test-early:kept", dropped = "vx-test-early:dropped",
                      marker = "vx-test-early:marker";
    ASSERT_TRUE(waitFor([&] {
        const auto ports = client->midiPorts(true);
        return std::find(ports.begin(), ports.end(), kept) != ports.end();
    }));
    EXPECT_TRUE(client->connectMidiSource(kept));  // kept, though the server refuses it for now
    EXPECT_TRUE(client->connectMidiSource(dropped));
    EXPECT_FALSE(client->isMidiSourceConnected(kept));
    client->disconnectMidiSource(dropped);
    ASSERT_EQ(jack_activate(source), 0);
    EXPECT_TRUE(waitFor([&] { return client->isMidiSourceConnected(kept); }));

    // Made after every attempt so far (connections show from the next cycle on, in the order made):
    // once it shows, a connection made for the dropped source would show too.
    ASSERT_TRUE(client->connectMidiSource(marker));
    ASSERT_TRUE(waitFor([&] { return client->isMidiSourceConnected(marker); }));
    EXPECT_FALSE(client->isMidiSourceConnected(dropped));
    jack_deactivate(source);
    jack_client_close(source);
}

TEST(JackClient, WithoutAServerNothingOpens) {
    // A server name nobody runs.
    ::setenv("JACK_DEFAULT_SERVER", ("vx-jack-absent-" + std::to_string(::getpid())).c_str(), 1);
    ::setenv("JACK_NO_START_SERVER", "1", 1);
    std::string error;
    EXPECT_FALSE(JackClient::open(JackClient::kDefaultName, &error));
    EXPECT_EQ(error, "jack: no server running");
    EXPECT_FALSE(JackClient::current());
}

TEST(JackMidiMessages, OnlyWholeMessagesOfTheAcceptedKinds) {
    struct Case {
        std::vector<uint8_t> bytes;
        bool accepted;
    };
    const Case cases[] = {
        {{0x90, 0x3C, 0x64}, true},
        {{0xC3, 0x05}, true},
        {{0xD0, 0x40}, true},
        {{0xE0, 0x00, 0x40}, true},
        {{0xF2, 0x01, 0x02}, true},
        {{0xF8}, true},
        {{0xF6}, true},
        {{0xF0, 0x7D, 0x10, 0xF7}, true},
        {{}, false},
        {{0x3C, 0x64}, false},
        {{0x90, 0x3C}, false},
        {{0x90, 0x3C, 0x64, 0x3E}, false},
        {{0x90, 0x3C, 0x94}, false},
        {{0xC3, 0x05, 0x06}, false},
        {{0xF1, 0x20}, false},
        {{0xF3, 0x05}, false},
        {{0xF4}, false},
        {{0xF7}, false},
        {{0xF0, 0x01, 0x02}, false},
        {{0xF0, 0x01, 0x90, 0xF7}, false},
        {{0xF8, 0x01}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.bytes));
        EXPECT_EQ(vx::isAcceptedMidiMessage(c.bytes.data(), c.bytes.size()), c.accepted);
    }
}

}  // namespace
