// The manager on JACK MIDI: one JACK client of ours carries the audio outputs and the virtual
// destination "iVelmorantix:iVELMORANTIX"; another client's MIDI output port that appears is connected
// to that destination, and one that goes away is disconnected and reported with sourceRemoved.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "MidiTestSupport.h"
#include "platform/audio/JackAudioOutput.h"
#include "platform/foundation/MainQueue.h"
#include "platform/midi/JackMidiSystem.h"
#include "tests/support/JackServer.h"
#include "tests/support/JackTestClients.h"
#include "tests/support/PumpUntil.h"

using namespace vx::midi;

namespace {

std::set<std::string> clientsOf(const std::vector<std::string>& ports) {
    std::set<std::string> clients;
    for (const auto& p : ports) clients.insert(p.substr(0, p.find(':')));
    return clients;
}

TEST(JackMidi, OneClientCarriesTheAudioOutputsAndTheVirtualDestination) {
    JackServer server("midi-one");
    if (!server.running()) GTEST_SKIP() << "jackd cannot start here";
    vx::MainQueue queue;
    vx::MainQueue::Installer installed(queue);
    std::string error;
    vx::AudioOutputSettings settings;
    auto audio = vx::JackAudioOutput::open(settings, &error);
    ASSERT_TRUE(audio) << error;
    JackMidiSystem system;
    ASSERT_EQ(system.backend(), MidiBackend::Jack);
    vx::UserDefaults defaults(freshDefaultsFile("jack-one"));
    MidiManager manager(system, defaults);
    ASSERT_TRUE(manager.clientCreated());

    JackMidiOut probe("vx-test-probe");
    ASSERT_TRUE(probe.ok());
    const auto ports = allJackPorts(probe.client());
    std::set<std::string> ours;
    for (const auto& p : ports)
        if (p.rfind("iVelmorantix:", 0) == 0) ours.insert(p);
    EXPECT_EQ(ours, (std::set<std::string>{"iVelmorantix:out_1", "iVelmorantix:out_2",
                                           "iVelmorantix:iVELMORANTIX"}));
    // No other client of ours: no scanning clients, no client per destination or source.
    EXPECT_EQ(clientsOf(ports), (std::set<std::string>{"system", "iVelmorantix", "vx-test-probe"}));
    EXPECT_EQ(system.endpointName(manager.virtualDestinationEndpoint()), "iVelmorantix:iVELMORANTIX");
    EXPECT_EQ(manager.outputCount(), 0u);  // its own destination is no output record
}

TEST(JackMidi, AppearingSourcesPlayIntoTheDestinationAndLeavingOnesAreReported) {
    JackServer server("midi-unit");
    if (!server.running()) GTEST_SKIP() << "jackd cannot start here";
    vx::MainQueue queue;
    vx::MainQueue::Installer installed(queue);
    JackMidiSystem system;
    ASSERT_EQ(system.backend(), MidiBackend::Jack);
    vx::UserDefaults defaults(freshDefaultsFile("jack"));
    RecordingListener listener;
    MidiManager manager(system, defaults);
    manager.setListener(&listener);
    ASSERT_TRUE(manager.clientCreated());
    ASSERT_NE(manager.virtualDestinationEndpoint(), 0u);
    {
        JackMidiOut player("vx-test-player");
        ASSERT_TRUE(player.ok());
        // The player's output port is hot-plugged as a source: connected to our MIDI input.
        ASSERT_TRUE(pumpUntil(queue, [&] { return manager.connectedSources().size() == 1; }));
        const std::string playerPort = player.portName();
        ASSERT_TRUE(pumpUntil(queue, [&] {
            return jack_port_connected_to(jack_port_by_name(player.client(), playerPort.c_str()),
                                          "iVelmorantix:iVELMORANTIX") != 0;
        }));
        // Without an audio output taking it, the destination's MIDI reaches the listener stamped
        // with host time; every source plays into the one port, so it comes as the destination's.
        for (int attempt = 0; attempt < 100 && listener.count() == 0; ++attempt) {
            player.send({0x90, 0x45, 0x64});
            pumpUntil(
                queue, [&] { return listener.count() > 0; }, 0.1);
        }
        ASSERT_GE(listener.count(), 1u);
        for (const auto& m : listener.messages()) {
            EXPECT_EQ(m.bytes, (std::vector<uint8_t>{0x90, 0x45, 0x64}));
            EXPECT_EQ(m.source, static_cast<uint32_t>(manager.virtualDestinationUniqueId()));
        }
        // A data byte without a status is no message: nothing more arrives for it.
        const size_t before = listener.count();
        player.send({0x45, 0x64});
        player.sentAt();
        player.send({0x80, 0x45, 0x00});
        ASSERT_TRUE(pumpUntil(queue, [&] { return listener.count() > before; }));
        EXPECT_EQ(listener.messages().back().bytes, (std::vector<uint8_t>{0x80, 0x45, 0x00}));
        EXPECT_EQ(listener.count(), before + 1);
        EXPECT_EQ(manager.outputCount(), 0u);
    }
    // The player is gone: its source is disconnected and reported.
    ASSERT_TRUE(pumpUntil(queue, [&] { return manager.connectedSources().empty(); }));
    EXPECT_EQ(listener.removed().size(), 1u);
    EXPECT_EQ(defaults.integerForKey("midi:virtual_input_port_unique_id"),
              manager.virtualDestinationUniqueId());
}

}  // namespace
