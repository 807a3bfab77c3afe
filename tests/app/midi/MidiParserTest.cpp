// The manager's parser, fed through a source of the fake system: packets in, messages out.
#include <gtest/gtest.h>

#include "MidiTestSupport.h"
#include "platform/foundation/HostTime.h"

using namespace vx::midi;
using Bytes = std::vector<uint8_t>;

namespace {

// One message the listener should get: the time it is stamped with and its complete bytes.
struct Expected {
    uint64_t time;
    Bytes bytes;
};

// The name serves both as the trace label and as the source's name; each packet pairs a time stamp
// with its bytes.
struct ParseCase {
    const char* name;
    std::vector<FakePacket> packets;
    std::vector<Expected> expected;
};

class MidiParserTest : public ::testing::Test {
  protected:
    // Keys is added before the manager exists, so it is connected at set-up without any
    // notification being delivered.
    void SetUp() override {
        keys = fake.addSource("Keys", "Keyboard");
        defaults = std::make_unique<vx::UserDefaults>(freshDefaultsFile("parser"));
        manager = std::make_unique<MidiManager>(fake, *defaults);
        manager->setListener(&listener);
    }
    FakeMidiSystem fake;
    MidiEndpointRef keys = 0;
    std::unique_ptr<vx::UserDefaults> defaults;
    std::unique_ptr<MidiManager> manager;
    RecordingListener listener;
};

// A message carries the time of the packet holding its status byte. In
// StatusByteEndsOnePacketDataStartsTheNext, 0x90 arrives at 100 and its data at 200, yet the note
// is stamped 100. Real-time bytes are delivered at once with their own packet's time. In
// RealTimeInsideANoteKeepsTheNoteAssembling, 0xF8 at 10 and 0xFE at 20 come before the note that
// started at 10.
const std::vector<ParseCase> kCases = {
    {"RunningStatusAcrossPackets",
     {{10, {0x90, 0x3C, 0x64}}, {20, {0x3E, 0x64}}},
     {{10, {0x90, 0x3C, 0x64}}, {20, {0x90, 0x3E, 0x64}}}},
    {"RunningStatusInOnePacket",
     {{10, {0x80, 0x3C, 0x00, 0x3E, 0x00, 0x40, 0x00}}},
     {{10, {0x80, 0x3C, 0x00}}, {10, {0x80, 0x3E, 0x00}}, {10, {0x80, 0x40, 0x00}}}},
    {"RunningStatusOfOneDataByteMessages",
     {{10, {0xC0, 0x05, 0x06}}, {20, {0xD1, 0x40, 0x41}}},
     {{10, {0xC0, 0x05}}, {10, {0xC0, 0x06}}, {20, {0xD1, 0x40}}, {20, {0xD1, 0x41}}}},
    {"StatusByteEndsOnePacketDataStartsTheNext",
     {{100, {0x90}}, {200, {0x3C, 0x64}}},
     {{100, {0x90, 0x3C, 0x64}}}},
    {"ClockInsideSysExDeliveredAtOnce",
     {{10, {0xF0, 0x7D, 0x10, 0xF8, 0x4C, 0xF7}}},
     {{10, {0xF8}}, {10, {0xF0, 0x7D, 0x10, 0x4C, 0xF7}}}},
    {"RealTimeInsideANoteKeepsTheNoteAssembling",
     {{10, {0x90, 0xF8, 0x3C}}, {20, {0xFE, 0x64}}},
     {{10, {0xF8}}, {20, {0xFE}}, {10, {0x90, 0x3C, 0x64}}}},
    {"RealTimeLeavesRunningStatusAlone",
     {{10, {0x90, 0x3C, 0x64, 0xF8, 0x3E, 0x64}}},
     {{10, {0x90, 0x3C, 0x64}}, {10, {0xF8}}, {10, {0x90, 0x3E, 0x64}}}},
    {"SysExSplitOverPacketsKeepsTheFirstTime",
     {{10, {0xF0, 0x01}}, {20, {0x02, 0x03}}, {30, {0x04, 0xF7}}},
     {{10, {0xF0, 0x01, 0x02, 0x03, 0x04, 0xF7}}}},
    {"UnterminatedSysExAbandonedByANote",
     {{10, {0xF0, 0x01, 0x02, 0x90, 0x3C, 0x64}}},
     {{10, {0x90, 0x3C, 0x64}}}},
    {"SysExCancelsRunningStatus",
     {{10, {0x90, 0x3C, 0x64, 0xF0, 0x01, 0xF7, 0x3E, 0x64}}},
     {{10, {0x90, 0x3C, 0x64}}, {10, {0xF0, 0x01, 0xF7}}}},
    {"StrayEndOfSysExWhileAControlChangeWaits", {{10, {0xB0, 0x07, 0xF7, 0x64}}}, {{10, {0xB0, 0x07, 0x64}}}},
    {"SongPosition", {{10, {0xF2, 0x01, 0x02}}}, {{10, {0xF2, 0x01, 0x02}}}},
    {"SongPositionIsNoRunningStatus", {{10, {0xF2, 0x01, 0x02, 0x03, 0x04}}}, {{10, {0xF2, 0x01, 0x02}}}},
    {"TimeCodeQuarterFrameAndSongSelectDropped", {{10, {0xF1, 0x20, 0xF3, 0x05}}}, {}},
    {"UndefinedStatusAbandonsANoteAndRunningStatus",
     {{10, {0x90, 0x3C, 0x64, 0x90, 0x3C, 0xF4, 0x64, 0x3E, 0x64}}},
     {{10, {0x90, 0x3C, 0x64}}}},
    {"TuneRequestIsOneByte", {{10, {0xF6}}}, {{10, {0xF6}}}},
    {"StrayDataBytesWithoutStatus", {{10, {0x3C, 0x64, 0xF7}}}, {}},
    {"NewStatusRestartsAnUnfinishedMessage",
     {{10, {0x90, 0x3C, 0xB0, 0x07, 0x64}}},
     {{10, {0xB0, 0x07, 0x64}}}},
};

TEST_F(MidiParserTest, Table) {
    for (const ParseCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh stream: a new source.
        MidiEndpointRef src = fake.addSource(c.name, "");
        // The manager connects the new source on this notification; clearing afterwards drops
        // anything left from the previous case.
        fake.deliverNotifications();
        listener.clear();
        // Messages are checked right after this call returns, so the fake delivers them before it
        // returns.
        fake.sendPackets(src, c.packets);
        auto got = listener.messages();
        ASSERT_EQ(got.size(), c.expected.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].bytes, c.expected[i].bytes) << "message " << i;
            EXPECT_EQ(got[i].time, c.expected[i].time) << "message " << i;
            EXPECT_EQ(got[i].source, uniqueIdOf(fake, src));
        }
        // Removing the source discards any half-parsed state along with its record, so no case
        // sees another case's leftovers.
        fake.removeEndpoint(src);
        fake.deliverNotifications();
    }
}

// A packet stamped 0 is given the host time read inside the callback, which must lie between the
// two readings taken around the send.
TEST_F(MidiParserTest, PacketWithTimeStampZeroCarriesTheCallbacksHostTime) {
    const uint64_t before = vx::hostTimeNow();
    fake.sendPackets(keys, {{0, {0x90, 0x3C, 0x64}}, {0, {0xF8}}});
    const uint64_t after = vx::hostTimeNow();
    auto got = listener.messages();
    ASSERT_EQ(got.size(), 2u);
    for (auto& m : got) {
        EXPECT_GE(m.time, before);
        EXPECT_LE(m.time, after);
    }
    EXPECT_EQ(got[0].time, got[1].time);  // the clock is read once per callback
}

// Returns length bytes in total, counting the opening 0xF0 and the closing 0xF7, with 0x55 filler
// between; it needs length of at least 2.
Bytes sysexOfLength(size_t length) {
    Bytes b(length, 0x55);
    b.front() = 0xF0;
    b.back() = 0xF7;
    return b;
}

TEST_F(MidiParserTest, SysExUpToTheCapIsDeliveredLongerIsDroppedWhole) {
    // The cap counts the whole message, 0xF0 and 0xF7 included: 262144 bytes, which is 256 KiB.
    const size_t cap = MidiInputPort::kMaxSysExBytes;
    ASSERT_EQ(cap, 262144u);
    // Exactly the cap, split over 1 KiB packets: delivered whole, with the first packet's time.
    Bytes whole = sysexOfLength(cap);
    std::vector<FakePacket> packets;
    // 262144 / 1024 gives 256 packets stamped 1000, 2024, and so on; the message keeps the first
    // packet's time, 1000.
    for (size_t at = 0; at < whole.size(); at += 1024)
        packets.push_back(
            {1000 + at, Bytes(whole.begin() + at, whole.begin() + std::min(whole.size(), at + 1024))});
    fake.sendPackets(keys, packets);
    auto got = listener.messages();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].bytes, whole);
    EXPECT_EQ(got[0].time, 1000u);
    listener.clear();

    // One byte longer: nothing, and real-time bytes inside it still arrive; the stream recovers.
    Bytes tooLong = sysexOfLength(cap + 1);
    // The clock overwrites one filler byte and the insertion puts one back before 0xF7, so the
    // SysEx still holds cap + 1 non-real-time bytes.
    tooLong[cap - 10] = 0xF8;  // a clock byte deep inside (takes no room in the message)
    tooLong.insert(tooLong.end() - 1, 0x55);
    // The note and the short SysEx right after the oversized one must both arrive, which shows
    // that the parser returned to normal.
    fake.sendPackets(keys, {{5, tooLong}, {6, {0x90, 0x3C, 0x64}}, {7, {0xF0, 0x01, 0xF7}}});
    EXPECT_EQ(listener.bytes(), (std::vector<Bytes>{{0xF8}, {0x90, 0x3C, 0x64}, {0xF0, 0x01, 0xF7}}));
}

TEST_F(MidiParserTest, VirtualDestinationParsesLikeASource) {
    MidiEndpointRef dest = manager->virtualDestinationEndpoint();
    ASSERT_NE(dest, 0u);
    // 0x91 0x40 waits for its velocity, which arrives at 20, so the note is stamped 10. Then 0x41
    // 0x7F reuses status 0x91 and is stamped 20.
    fake.sendPackets(dest, {{10, {0x91, 0x40}}, {20, {0x7F, 0x41, 0x7F}}});
    auto got = listener.messages();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].bytes, (Bytes{0x91, 0x40, 0x7F}));
    EXPECT_EQ(got[1].bytes, (Bytes{0x91, 0x41, 0x7F}));
    EXPECT_EQ(got[1].time, 20u);
    EXPECT_EQ(got[0].source, static_cast<uint32_t>(manager->virtualDestinationUniqueId()));
}

TEST_F(MidiParserTest, MessagesBeforeAListenerIsSetAreDropped) {
    // With no listener set, the message is dropped rather than held back, so only the later note
    // off is recorded.
    manager->setListener(nullptr);
    fake.send(keys, {0x90, 0x3C, 0x64});
    manager->setListener(&listener);
    fake.send(keys, {0x80, 0x3C, 0x00});
    EXPECT_EQ(listener.bytes(), (std::vector<Bytes>{{0x80, 0x3C, 0x00}}));
}

}  // namespace
