// The MIDI queue under a flood and from several threads, and the main-thread entry points under the
// core's lock.

#include <atomic>
#include <thread>

#include "NoteTestFixture.h"

TEST_F(NoteFixture, FloodBeforeOneDispatchKeepsTheQueueIntact) {
    for (int i = 0; i < 5000; ++i) Post(0xE0, i & 0x7F, (i >> 7) & 0x7F);
    EXPECT_EQ(tg->midiQueueCount(), CVxToneGenerator::kMidiQueueSize);
    EXPECT_EQ(tg->midiDroppedCount(), 5000u - 1024u);
    Run(1);
    EXPECT_EQ(tg->midiQueueCount(), 0);
    // The last entry executed is the 1,024th posted: the first posts are kept, the rest dropped.
    EXPECT_EQ(tg->controllers().pitchBend, (1023 - 8192) >> 6);
    // The queue still works after wrapping.
    for (int round = 0; round < 3; ++round) {
        Post(0xB0, 10, round, 2);
        Post(0xB0, 7, round, 1);
        Run(3);
        EXPECT_EQ(tg->controllers().pan, round);
        EXPECT_EQ(tg->controllers().volume, round);
        EXPECT_EQ(tg->midiQueueCount(), 0);
    }
}

TEST_F(NoteFixture, PostsFromTwoThreadsNeverOverfill) {
    std::atomic<bool> go{false};
    auto poster = [&](int channel) {
        while (!go.load()) {
        }
        for (int i = 0; i < 2500; ++i) tg->PostMidiEvent(0xB0 | channel, 10, i & 0x7F, 0, false);
    };
    std::thread a(poster, 0), b(poster, 1);
    go = true;
    a.join();
    b.join();
    EXPECT_EQ(tg->midiQueueCount(), 1024);
    EXPECT_EQ(tg->midiDroppedCount(), 5000u - 1024u);
    Run(1);
    EXPECT_EQ(tg->midiQueueCount(), 0);
}

TEST_F(NoteFixture, MainThreadVoiceCallsRunUnderTheCoreLock) {
    CVxPfwCriticalSection section;
    tg->SetCoreLock(&section);
    EXPECT_TRUE(WaitsForTheLock(section, [&] { tg->AuditionNote(60, 100, false); }));
    EXPECT_TRUE(WaitsForTheLock(section, [&] { tg->AllSoundOff(); }));
    EXPECT_TRUE(WaitsForTheLock(section, [&] { tg->SetVoiceCount(16); }));
    // The render thread already holding the section (recursive) calls through without waiting.
    section.Lock();
    Post(0xB0, 120, 0);
    Run(1);
    tg->AllSoundOff();
    section.Unlock();
    tg->SetCoreLock(nullptr);
}
