// The manager delivering to the engine environment: while MIDI input is switched off (the inter-app
// router's switch) nothing from the system's MIDI reaches the engine's queue.
#include <gtest/gtest.h>

#include "MidiTestSupport.h"
#include "app/host/AppEnvironment.h"
#include "app/host/VstiWrapper.h"
#include "platform/foundation/MainQueue.h"
#include "platform/vst/AudioEffect.h"

using namespace vx::midi;

namespace {

TEST(MidiInputEnabled, DisabledInputDeliversNothingToTheEngine) {
    vx::MainQueue queue;
    vx::MainQueue::Installer installed(queue);
    AppEnvironment env(44100.0f, std::make_unique<VstiWrapper>(44100.0f, nullptr));
    VstiWrapper& wrapper = *env.wrapper();
    FakeMidiSystem fake;
    MidiEndpointRef keys = fake.addSource("Keys", "Keyboard");
    vx::UserDefaults defaults(freshDefaultsFile("input-enabled"));
    MidiManager manager(fake, defaults);
    manager.setListener(&env);

    fake.send(keys, {0x90, 0x3C, 0x64});
    fake.send(manager.virtualDestinationEndpoint(), {0x90, 0x3E, 0x64});
    EXPECT_EQ(wrapper.timeQueueSize(), 2u);

    env.setMidiInputEnabled(false);  // queues All Sound Off once
    EXPECT_EQ(wrapper.timeQueueSize(), 3u);
    fake.send(keys, {0x80, 0x3C, 0x00, 0xF8});
    fake.send(manager.virtualDestinationEndpoint(), {0xF0, 0x7D, 0x01, 0xF7});
    EXPECT_EQ(wrapper.timeQueueSize(), 3u);
    env.sendMidi(0, {0x90, 0x40, 0x64});  // the pages still play
    EXPECT_EQ(wrapper.timeQueueSize(), 4u);

    env.setMidiInputEnabled(true);
    const size_t before = wrapper.timeQueueSize();
    fake.send(keys, {0x80, 0x3C, 0x00});
    EXPECT_EQ(wrapper.timeQueueSize(), before + 1);
}

}  // namespace
