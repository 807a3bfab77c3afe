// The MIDI services: port-name reading, the fake's teardown contract, and the system's own
// services where no MIDI system runs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/midi/BluetoothMidiPanel.h"
#include "platform/midi/EndpointNames.h"
#include "platform/midi/FakeMidiSystem.h"
#include "platform/midi/RtMidiSystem.h"
#include "tests/support/EnvGuard.h"

using namespace vx::midi;

namespace {

// Each case pairs a full port name, as the backend reports it, with the expected entity and port
// parts. The ALSA cases drop the trailing "client:port" pair from the port and append the client
// number to the entity. For example, "USB Keys:USB Keys MIDI 1 24:0" gives entity "USB Keys 24"
// and port "USB Keys MIDI 1", so both ports of client 24 share one entity. The JACK cases split at
// the first colon, and a name with no colon serves as both entity and port.
TEST(EndpointNames, SplitsEntityAndPortPerBackend) {
    struct Case {
        MidiBackend backend;
        const char* full;
        const char* entity;
        const char* port;
    };
    const Case cases[] = {
        {MidiBackend::Alsa, "Midi Through:Midi Through Port-0 14:0", "Midi Through 14",
         "Midi Through Port-0"},
        {MidiBackend::Alsa, "USB Keys:USB Keys MIDI 1 24:0", "USB Keys 24", "USB Keys MIDI 1"},
        {MidiBackend::Alsa, "USB Keys:USB Keys MIDI 2 24:1", "USB Keys 24", "USB Keys MIDI 2"},
        {MidiBackend::Jack, "iVELMORANTIX:iVELMORANTIX", "iVELMORANTIX", "iVELMORANTIX"},
        {MidiBackend::Jack, "a2j:Keys [24] (capture): MIDI 1", "a2j", "Keys [24] (capture): MIDI 1"},
        {MidiBackend::Jack, "lonely", "lonely", "lonely"},
    };
    for (const Case& c : cases) {
        // Failures inside the loop are tagged with the full name, so the failing case can be
        // found.
        SCOPED_TRACE(c.full);
        EndpointName n = splitEndpointName(c.backend, c.full);
        EXPECT_EQ(n.entity, c.entity);
        EXPECT_EQ(n.port, c.port);
    }
}

// The id depends only on the name: equal names give equal ids, one changed character gives another
// id, and even the empty name gets an id above zero.
TEST(EndpointNames, UniqueIdIsPositiveAndFollowsTheName) {
    EXPECT_EQ(uniqueIdForName("a:b"), uniqueIdForName("a:b"));
    EXPECT_NE(uniqueIdForName("a:b"), uniqueIdForName("a:c"));
    for (const char* n : {"", "x", "iVELMORANTIX:iVELMORANTIX"}) EXPECT_GT(uniqueIdForName(n), 0);
}

// This is the port's read procedure. refCon is the atomic counter given at port creation, and each
// call adds the byte count of every packet to it. The 2 ms sleep keeps each call running long
// enough that teardown is likely to land during one.
void countCalls(const MidiPacketList& packets, void* refCon) {
    auto* n = static_cast<std::atomic<int>*>(refCon);
    for (const auto& p : packets) n->fetch_add(static_cast<int>(p.data.size()));
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

// The test runs once tearing down with portDispose and once with portDisconnectSource, because
// both must wait for a running callback and block later ones.
TEST(FakeMidiSystem, DisposeOrDisconnectWaitsForARunningCallbackAndStopsLaterOnes) {
    for (bool dispose : {true, false}) {
        SCOPED_TRACE(dispose ? "portDispose" : "portDisconnectSource");
        FakeMidiSystem fake;
        MidiClientRef client = 0;
        ASSERT_EQ(fake.clientCreate("c", nullptr, nullptr, &client), kMidiNoError);
        MidiEndpointRef src = fake.addSource("Keys");
        // The counter lives on the heap so it can be freed right after teardown; any callback that
        // still ran would then write to freed memory.
        auto calls = std::make_unique<std::atomic<int>>(0);
        MidiPortRef port = 0;
        ASSERT_EQ(fake.inputPortCreate(client, "Input", countCalls, calls.get(), &port), kMidiNoError);
        ASSERT_EQ(fake.portConnectSource(port, src), kMidiNoError);
        std::atomic<bool> stop{false};
        // Sends a one-byte message in a tight loop until stop is set, so callbacks keep arriving
        // before, during and after teardown.
        std::thread sender([&] {
            while (!stop) fake.send(src, {0xF8});
        });
        while (calls->load() < 3) std::this_thread::yield();
        // Teardown starts only after at least three callbacks have counted, so it races with live
        // traffic.
        ASSERT_EQ(dispose ? fake.portDispose(port) : fake.portDisconnectSource(port, src), kMidiNoError);
        const int atTeardown = calls->load();
        calls.reset();  // freed: a later call would touch freed memory (ASan) or race (TSan)
        // Sending goes on for 20 ms after teardown with the counter already gone; under the
        // sanitizers any late callback would show up here.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        stop = true;
        sender.join();
        // The count taken at teardown shows that callbacks did run before it.
        EXPECT_GE(atTeardown, 3);
    }
}

// Two endpoints created on the same entity "Box" get different unique ids yet resolve to one
// entity ref. Giving b the id of a is refused with kMidiIdNotUnique.
TEST(FakeMidiSystem, UniqueIdsAreUniqueAndEntitiesShared) {
    FakeMidiSystem fake;
    MidiEndpointRef a = fake.addSource("A", "Box");
    MidiEndpointRef b = fake.addDestination("B", "Box");
    MidiUniqueId ia = 0, ib = 0;
    ASSERT_EQ(fake.objectGetUniqueId(a, &ia), kMidiNoError);
    ASSERT_EQ(fake.objectGetUniqueId(b, &ib), kMidiNoError);
    EXPECT_NE(ia, ib);
    EXPECT_EQ(fake.objectSetUniqueId(b, ia), kMidiIdNotUnique);
    MidiEntityRef ea = 0, eb = 0;
    ASSERT_EQ(fake.endpointGetEntity(a, &ea), kMidiNoError);
    ASSERT_EQ(fake.endpointGetEntity(b, &eb), kMidiNoError);
    EXPECT_EQ(ea, eb);
}

TEST(RtMidiSystemWithoutServer, HasNoEndpointsAndRefusesAClient) {
    // A JACK server name nobody runs (and no sequencer device asked for).
    EnvGuard env;
    // The server name includes the process id, so it differs between parallel test processes.
    // JACK_NO_START_SERVER keeps JACK from starting a server on demand.
    env.set("JACK_DEFAULT_SERVER", "vx-midi-absent-" + std::to_string(::getpid()));
    env.set("JACK_NO_START_SERVER", "1");
    RtMidiSystem sys(MidiBackend::Jack);
    // When the requested backend can't connect, backend() reports None. There are then no sources
    // or destinations and no client, and the network session is unavailable with a zero source
    // endpoint.
    EXPECT_EQ(sys.backend(), MidiBackend::None);
    EXPECT_EQ(sys.numberOfSources(), 0u);
    EXPECT_EQ(sys.numberOfDestinations(), 0u);
    MidiClientRef client = 0;
    EXPECT_NE(sys.clientCreate("iVELMORANTIX", nullptr, nullptr, &client), kMidiNoError);
    EXPECT_FALSE(sys.defaultNetworkSession().isAvailable());
    EXPECT_EQ(sys.defaultNetworkSession().sourceEndpoint(), 0u);
}

// All static queries report absence, and availabilityText returns the fixed string checked here.
TEST(BluetoothMidiPanel, IsNotAvailable) {
    EXPECT_FALSE(BluetoothMidiPanel::isAvailable());
    EXPECT_FALSE(BluetoothMidiPanel::present());
    EXPECT_EQ(BluetoothMidiPanel::availabilityText(), "not available");
}

}  // namespace
