// What the pages' face of the engine does of its own: the mute and solo masks read from the engine's
// settings, the oscilloscope pages copied with zeros where the engine keeps none, and the lock it holds
// for a page's paired writes. (Every other call hands its arguments and answer through unchanged.)
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "app/host/PageEngine.h"
#include "engine/host/CVxHost.h"
#include "engine/shell/CVXCore.h"
#include "engine/tonegen/CVxBufferManager.h"
#include "tests/support/EnginePage.h"

namespace {

TEST(PageEngine, ReadsTheMuteAndSoloMasksTheEngineKeeps) {
    vx::test::EnginePage page;
    vx::PageEngine& engine = *page.environment().pageEngine();
    struct Case {
        const char* what;
        int solo, mute;  // written in this order; -1 writes nothing
        int expectedMute, expectedSolo;
    };
    const Case cases[] = {
        {"solo two parts mutes the other six", 0b00000101, -1, 0b11111010, 0b00000101},
        {"muting a soloed part takes it out of the solo", 0b00000101, 0b00000100, 0b00000100, 0b00000001},
        {"no solo, no mute", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine.SetSoloMask(c.solo);
        if (c.mute >= 0) engine.SetMuteMask(c.mute);
        EXPECT_EQ(engine.GetMuteMask(), c.expectedMute);
        EXPECT_EQ(engine.GetSoloMask(), c.expectedSolo);
        EXPECT_EQ(engine.GetMuteMask(), page.engine()->settings().muteMask);
    }
}

TEST(PageEngine, CopiesTheOscilloscopePagesWithZerosWhereTheEngineKeepsNone) {
    vx::test::EnginePage page;
    page.send({0x90, 60, 110});
    page.render(8);
    const CVxBufferManager& buffers = *page.engine()->toneGenerator().bufferManager();
    const int channels = buffers.channelCount();
    const int length = buffers.pageLength();
    int sounding = 0;  // channels the note reached
    for (int c = 0; c < channels; ++c)
        sounding +=
            std::any_of(buffers.page(c, 0), buffers.page(c, 0) + length, [](float s) { return s != 0; });
    ASSERT_GT(sounding, 0);

    vx::PageEngine& engine = *page.environment().pageEngine();
    // One channel more than the engine keeps: it reads as zeros.
    std::vector<float> out(size_t(channels + 1) * size_t(length), 7.0f);
    ASSERT_TRUE(engine.CopyOscilloscopePages(out.data(), channels + 1, length));
    for (int c = 0; c < channels; ++c)
        ASSERT_EQ(std::vector<float>(out.begin() + c * length, out.begin() + (c + 1) * length),
                  std::vector<float>(buffers.page(c, 0), buffers.page(c, 0) + length))
            << "channel " << c;
    EXPECT_EQ(std::vector<float>(out.end() - length, out.end()), std::vector<float>(size_t(length), 0.0f));

    // Longer than a page: nothing of the engine's, zeros throughout.
    std::vector<float> longer(size_t(length + 1), 7.0f);
    ASSERT_TRUE(engine.CopyOscilloscopePages(longer.data(), 1, length + 1));
    EXPECT_EQ(longer, std::vector<float>(size_t(length + 1), 0.0f));
}

TEST(PageEngine, ItsLockKeepsTheRenderThreadOutUntilItEnds) {
    vx::test::EnginePage page;
    CVxPfwCriticalSection& section = page.core()->criticalSection();
    auto otherThreadGetsIn = [&section] {
        std::atomic<bool> got{false};
        std::thread([&] {
            got = section.TryLock();
            if (got) section.Unlock();
        }).join();
        return got.load();
    };
    {
        vx::PageEngineLock lock(*page.environment().pageEngine());
        EXPECT_FALSE(otherThreadGetsIn());
    }
    EXPECT_TRUE(otherThreadGetsIn());
}

}  // namespace
