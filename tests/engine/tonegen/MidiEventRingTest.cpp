// The MIDI ring on its own: entries leave in queue order once due, a full ring drops and counts, and the
// ring keeps working across its wrap.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/tonegen/MidiEventRing.h"

namespace {

MidiQueueEntry Entry(int offset, int data1) {
    MidiQueueEntry e{};
    e.offset = offset;
    e.data1 = uint8_t(data1);
    return e;
}

// The data bytes of the entries taken at each of `samples` samples, as the generator takes them.
std::vector<std::vector<int>> TakeOver(MidiEventRing& ring, int samples) {
    std::vector<std::vector<int>> taken(static_cast<size_t>(samples));
    for (int s = 0; s < samples; ++s) {
        MidiQueueEntry e;
        while (ring.TakeDue(e)) taken[size_t(s)].push_back(e.data1);
        ring.CountDown();
    }
    return taken;
}

TEST(MidiEventRing, EntriesLeaveInQueueOrderWhenTheHeadIsDue) {
    struct Case {
        const char* what;
        std::vector<int> offsets;             // entry i carries data byte i
        std::vector<std::vector<int>> taken;  // per sample
    };
    const Case cases[] = {
        {"in order", {0, 1, 2}, {{0}, {1}, {2}}},
        {"due together", {0, 0, 1}, {{0, 1}, {2}, {}}},
        {"a later head holds back an earlier entry", {2, 0}, {{}, {}, {0, 1}}},
        {"late entries run at once", {-3, 0}, {{0, 1}, {}, {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto ring = std::make_unique<MidiEventRing>();
        for (size_t i = 0; i < c.offsets.size(); ++i) ASSERT_TRUE(ring->Post(Entry(c.offsets[i], int(i))));
        EXPECT_EQ(TakeOver(*ring, 3), c.taken);
        EXPECT_EQ(ring->count(), 0);
    }
}

TEST(MidiEventRing, AFullRingDropsAndCountsAndKeepsWorkingAcrossTheWrap) {
    auto ring = std::make_unique<MidiEventRing>();
    for (int i = 0; i < MidiEventRing::kSize + 10; ++i)
        EXPECT_EQ(ring->Post(Entry(0, i & 0x7F)), i < MidiEventRing::kSize) << i;
    EXPECT_EQ(ring->count(), MidiEventRing::kSize);
    EXPECT_EQ(ring->dropped(), 10u);
    // Half taken, half posted again: the indices wrap.
    MidiQueueEntry e;
    for (int i = 0; i < MidiEventRing::kSize / 2; ++i) ASSERT_TRUE(ring->TakeDue(e));
    for (int i = 0; i < MidiEventRing::kSize / 2; ++i) ASSERT_TRUE(ring->Post(Entry(1, 99)));
    EXPECT_FALSE(ring->Post(Entry(0, 0)));
    EXPECT_EQ(ring->dropped(), 11u);
    int taken = 0;
    while (ring->TakeDue(e)) ++taken;
    EXPECT_EQ(taken, MidiEventRing::kSize / 2) << "the posts that wrapped are a sample away";
    ring->CountDown();
    while (ring->TakeDue(e)) {
        EXPECT_EQ(e.data1, 99);
        ++taken;
    }
    EXPECT_EQ(taken, MidiEventRing::kSize);
}

TEST(MidiEventRing, ClearDropsEverythingQueued) {
    auto ring = std::make_unique<MidiEventRing>();
    for (int i = 0; i < 5; ++i) ring->Post(Entry(i, i));
    ring->Clear();
    EXPECT_EQ(ring->count(), 0);
    MidiQueueEntry e;
    EXPECT_FALSE(ring->TakeDue(e));
    ring->Post(Entry(0, 7));
    ASSERT_TRUE(ring->TakeDue(e));
    EXPECT_EQ(e.data1, 7);
}

}  // namespace
