// The manager against the fake system: set-up, hot-plug, pairing, the network session, the
// virtual destination's unique id across runs, and failures of the system's calls.
#include <gtest/gtest.h>

#include <algorithm>

#include "MidiTestSupport.h"

using namespace vx::midi;
using Bytes = std::vector<uint8_t>;

namespace {

bool contains(const std::vector<MidiEndpointRef>& v, MidiEndpointRef r) {
    return std::find(v.begin(), v.end(), r) != v.end();
}

class MidiManagerTest : public ::testing::Test {
  protected:
    void start() {
        manager = std::make_unique<MidiManager>(fake, *defaults);
        manager->setListener(&listener);
        // The system announces the new virtual destination back to its client: no record for it.
        fake.deliverNotifications();
        EXPECT_EQ(fake.outputPortCount(), manager->outputCount());
    }
    FakeMidiSystem fake;
    std::unique_ptr<vx::UserDefaults> defaults = std::make_unique<vx::UserDefaults>(
        freshDefaultsFile(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::unique_ptr<MidiManager> manager;
    RecordingListener listener;
};

TEST_F(MidiManagerTest, SetUpConnectsEverySourceButTheNetworkSessionAndMakesItsOwnDestination) {
    MidiEndpointRef keys = fake.addSource("Keys", "Keyboard");
    MidiEndpointRef pads = fake.addSource("Pads", "Pads");
    MidiEndpointRef synth = fake.addDestination("Synth In", "Keyboard");
    start();
    ASSERT_TRUE(manager->clientCreated());
    auto sources = manager->connectedSources();
    EXPECT_EQ(sources, (std::vector<MidiEndpointRef>{keys, pads}));
    EXPECT_EQ(fake.connectionCount(fake.defaultNetworkSession().sourceEndpoint()), 0u);
    EXPECT_EQ(fake.inputPortNames(), (std::vector<std::string>{"Input", "Input"}));
    // The virtual destination is listed by the system, but gets no output record; the network
    // session's destination neither.
    EXPECT_EQ(fake.destinationNamed("iVELMORANTIX"), manager->virtualDestinationEndpoint());
    EXPECT_EQ(manager->outputCount(), 1u);
    EXPECT_EQ(fake.outputPortNames(), (std::vector<std::string>{"Output"}));
    // The keyboard's input is paired with its own output, the pads' with none.
    EXPECT_EQ(manager->pairedOutputs(keys), (std::vector<MidiEndpointRef>{synth}));
    EXPECT_TRUE(manager->pairedOutputs(pads).empty());
    // The session is opened to anyone where the system has one.
    EXPECT_TRUE(fake.defaultNetworkSession().isEnabled());
    EXPECT_EQ(fake.defaultNetworkSession().connectionPolicy(), MidiNetworkConnectionPolicy::Anyone);

    fake.send(keys, {0x90, 0x3C, 0x64});
    fake.send(pads, {0x99, 0x24, 0x7F});
    auto got = listener.messages();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].source, uniqueIdOf(fake, keys));
    EXPECT_EQ(got[1].source, uniqueIdOf(fake, pads));
    EXPECT_EQ(fake.outputPortCount(), 1u);  // nothing else was made to send through
}

TEST_F(MidiManagerTest, HotPlugConnectsOnceAndDisconnectsWithSourceRemoved) {
    start();
    MidiEndpointRef keys = fake.addSource("Keys", "Keyboard");
    // Announced twice: object added, then setup changed (and once more by hand).
    fake.queueNotification(
        {MidiNotificationMessageId::ObjectAdded, 0, MidiObjectType::Entity, keys, MidiObjectType::Source});
    EXPECT_EQ(fake.deliverNotifications(), 3u);
    EXPECT_EQ(fake.connectionCount(keys), 1u);
    EXPECT_TRUE(contains(manager->connectedSources(), keys));
    fake.send(keys, {0xB0, 0x01, 0x40});
    ASSERT_EQ(listener.messages().size(), 1u);

    const uint32_t keysId = uniqueIdOf(fake, keys);
    fake.removeEndpoint(keys);
    fake.deliverNotifications();
    EXPECT_FALSE(contains(manager->connectedSources(), keys));
    EXPECT_EQ(listener.removed(), (std::vector<uint32_t>{keysId}));
    EXPECT_EQ(fake.inputPortCount(), 0u);  // its port was disposed
    EXPECT_EQ(fake.send(keys, {0x90, 0x3C, 0x64}), 0u);
    EXPECT_EQ(listener.messages().size(), 1u);

    // Plugged in again: a new connection.
    MidiEndpointRef again = fake.addSource("Keys", "Keyboard");
    fake.deliverNotifications();
    EXPECT_EQ(fake.connectionCount(again), 1u);
}

TEST_F(MidiManagerTest, HotPlugOfDestinationsPairsAndUnpairs) {
    MidiEndpointRef keys = fake.addSource("Keys", "Keyboard");
    start();
    MidiEndpointRef synth = fake.addDestination("Synth In", "Keyboard");
    MidiEndpointRef other = fake.addDestination("Other", "Elsewhere");
    fake.deliverNotifications();
    EXPECT_EQ(manager->outputCount(), 2u);
    EXPECT_EQ(manager->pairedOutputs(keys), (std::vector<MidiEndpointRef>{synth}));
    // A rescan does not add them again.
    fake.queueNotification({});
    fake.deliverNotifications();
    EXPECT_EQ(manager->outputCount(), 2u);
    EXPECT_EQ(manager->pairedOutputs(keys).size(), 1u);

    fake.removeEndpoint(synth);
    fake.deliverNotifications();
    EXPECT_EQ(manager->outputCount(), 1u);
    EXPECT_TRUE(manager->pairedOutputs(keys).empty());
    EXPECT_FALSE(manager->removeDestination(synth));
    EXPECT_TRUE(manager->removeDestination(other));
    EXPECT_EQ(fake.outputPortCount(), 0u);
}

TEST_F(MidiManagerTest, NetworkSessionFollowsTheSetting) {
    start();
    MidiNetworkSession& session = fake.defaultNetworkSession();
    const MidiEndpointRef netSrc = session.sourceEndpoint();
    // Rescans leave it out while the setting is off.
    fake.queueNotification({});
    fake.deliverNotifications();
    EXPECT_FALSE(contains(manager->connectedSources(), netSrc));
    EXPECT_EQ(manager->addSource(netSrc), nullptr);

    manager->setIncludeNetworkSession(true);
    EXPECT_TRUE(contains(manager->connectedSources(), netSrc));
    EXPECT_EQ(manager->outputCount(), 1u);
    fake.send(netSrc, {0x90, 0x40, 0x40});
    EXPECT_EQ(listener.messages().size(), 1u);

    manager->setIncludeNetworkSession(true);  // unchanged: nothing
    EXPECT_EQ(fake.connectionCount(netSrc), 1u);

    manager->setIncludeNetworkSession(false);
    EXPECT_FALSE(contains(manager->connectedSources(), netSrc));
    EXPECT_EQ(manager->outputCount(), 0u);
    EXPECT_EQ(listener.removed(), (std::vector<uint32_t>{uniqueIdOf(fake, netSrc)}));
}

TEST_F(MidiManagerTest, WithoutANetworkSessionTheSwitchChangesNothing) {
    // The system's own services on Linux: no session, never opened, no endpoints.
    UnavailableNetworkSession none;
    EXPECT_FALSE(none.isAvailable());
    EXPECT_EQ(none.setEnabled(true), kMidiNotAvailable);
    EXPECT_FALSE(none.isEnabled());
    EXPECT_EQ(none.sourceEndpoint(), 0u);
    start();
    const size_t inputs = manager->inputCount();
    // Endpoint 0 (what a missing session gives) is never connected nor matched on removal, so
    // the virtual destination's record cannot be taken for it.
    EXPECT_EQ(manager->addSource(0), nullptr);
    EXPECT_EQ(manager->addDestination(0), nullptr);
    EXPECT_FALSE(manager->removeSource(0));
    EXPECT_EQ(manager->inputCount(), inputs);
}

TEST(MidiManagerUniqueId, VirtualDestinationKeepsItsUniqueIdAcrossRuns) {
    const auto file = freshDefaultsFile("unique-id-runs");
    int32_t firstId = 0;
    {  // First run: the system gives an id, and it is stored.
        FakeMidiSystem fake;
        fake.setNextUniqueId(424242);
        vx::UserDefaults defaults(file);
        MidiManager manager(fake, defaults);
        firstId = manager.virtualDestinationUniqueId();
        EXPECT_EQ(firstId, 424242);
        EXPECT_EQ(defaults.integerForKey("midi:virtual_input_port_unique_id"), 424242);
    }
    {  // Next run: another id would be given, but the stored one is set again.
        FakeMidiSystem fake;
        fake.setNextUniqueId(777);
        vx::UserDefaults defaults(file);  // read from disk: a restart
        MidiManager manager(fake, defaults);
        EXPECT_EQ(manager.virtualDestinationUniqueId(), firstId);
        EXPECT_EQ(uniqueIdOf(fake, manager.virtualDestinationEndpoint()), static_cast<uint32_t>(firstId));
    }
    {  // The id is taken by a device now: the system refuses it, and the new id is stored.
        FakeMidiSystem fake;
        fake.setNextUniqueId(firstId);
        MidiEndpointRef thief = fake.addSource("Thief", "");
        ASSERT_EQ(uniqueIdOf(fake, thief), static_cast<uint32_t>(firstId));
        fake.setNextUniqueId(9000);
        vx::UserDefaults defaults(file);
        MidiManager manager(fake, defaults);
        EXPECT_EQ(manager.virtualDestinationUniqueId(), 9000);
        vx::UserDefaults reread(file);
        EXPECT_EQ(reread.integerForKey("midi:virtual_input_port_unique_id"), 9000);
    }
}

TEST(MidiManagerUniqueId, StoredValueThatIsNoUniqueIdIsReplaced) {
    const auto file = freshDefaultsFile("unique-id-bad");
    for (vx::Value bad :
         {vx::Value(int64_t(1) << 40), vx::Value(std::string("abc")), vx::Value(int64_t(0))}) {
        vx::UserDefaults defaults(file);
        defaults.setObject(bad, "midi:virtual_input_port_unique_id");
        FakeMidiSystem fake;
        fake.setNextUniqueId(5555);
        MidiManager manager(fake, defaults);
        EXPECT_EQ(manager.virtualDestinationUniqueId(), 5555);
        EXPECT_EQ(defaults.integerForKey("midi:virtual_input_port_unique_id"), 5555);
    }
}

TEST_F(MidiManagerTest, FailedClientLeavesAManagerWithoutInputs) {
    fake.addSource("Keys", "Keyboard");
    fake.failClientCreate = true;
    start();
    EXPECT_FALSE(manager->clientCreated());
    EXPECT_EQ(manager->inputCount(), 0u);
    EXPECT_EQ(manager->outputCount(), 0u);
    EXPECT_EQ(fake.inputPortCount(), 0u);
}

TEST_F(MidiManagerTest, FailedCallsAreAbsorbed) {
    MidiEndpointRef keys = fake.addSource("Keys", "Keyboard");
    MidiEndpointRef synth = fake.addDestination("Synth In", "Keyboard");
    fake.setUniqueIdReadable(keys, false);
    fake.setEntityLookupFails(keys, true);
    fake.failDestinationCreate = true;
    fake.failOutputPortCreate = true;
    start();
    // No destination of its own, but its record stays; the source is connected with id 0; the
    // output record whose port failed is not kept, also not after rescans.
    EXPECT_EQ(manager->virtualDestinationEndpoint(), 0u);
    EXPECT_EQ(manager->inputCount(), 2u);
    EXPECT_EQ(manager->outputCount(), 0u);
    for (int i = 0; i < 3; ++i) fake.queueNotification({});
    fake.deliverNotifications();
    EXPECT_EQ(manager->outputCount(), 0u);
    fake.send(keys, {0x90, 0x3C, 0x64});
    ASSERT_EQ(listener.messages().size(), 1u);
    EXPECT_EQ(listener.messages()[0].source, 0u);

    // Output ports work again: the destination is added, but the entity of the source cannot be
    // found, so nothing is paired.
    fake.failOutputPortCreate = false;
    fake.queueNotification({});
    fake.deliverNotifications();
    EXPECT_EQ(manager->outputCount(), 1u);
    EXPECT_TRUE(manager->pairedOutputs(keys).empty());
    (void)synth;

    // A source whose input port cannot be made: a record that never receives.
    fake.failInputPortCreate = true;
    MidiEndpointRef pads = fake.addSource("Pads", "Pads");
    fake.deliverNotifications();
    EXPECT_TRUE(contains(manager->connectedSources(), pads));
    EXPECT_EQ(fake.send(pads, {0x90, 0x3C, 0x64}), 0u);
}

}  // namespace
