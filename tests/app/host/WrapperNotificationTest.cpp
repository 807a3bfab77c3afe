// The engine host wrapper as the core's editor and listener: every change kind becomes its named
// notification with its user-info keys, posted later on the main queue; processed notes and
// sound-off controllers become "VMXHostEventMIDI".
#include <functional>
#include <string>

#include "WrapperFixture.h"
#include "app/host/HostNotifications.h"
#include "platform/foundation/NotificationCenter.h"

namespace {

// Collects whatever the default center delivers to it while its token lives. Each test clears the
// list before a case, so a count covers only that case's posts. The list is declared before the
// token, so it already exists when the observer is registered.
struct Observed {
    std::vector<vx::Notification> all;
    vx::ObserverToken token = vx::NotificationCenter::defaultCenter().addObserver(
        "", nullptr, [this](const vx::Notification& n) { all.push_back(n); });
};

// The base fixture is built first, so the wrapper and the installed main queue exist before
// observation starts.
struct Notifications : WrapperFixture {
    Observed observed;
};

// One row per notification kind. The kind selects the row of the wrapper's table, the call drives
// the wrapper through its editor interface, and the user info is the exact dictionary expected,
// with no extra or missing keys.
struct KindCase {
    int kind;
    std::function<void(CVXEditorBase&)> call;
    const char* name;
    vx::Dictionary userInfo;
};

TEST_F(Notifications, EveryKindPostsItsNameWithItsUserInfoOnTheMainQueue) {
    const KindCase cases[] = {
        {0, [](CVXEditorBase& e) { e.MasterVolumeDidChange(); }, "VMXHostEventMasterVolumeDidChange", {}},
        {1,
         [](CVXEditorBase& e) { e.PerformanceDidChange(18, 49); },
         "VMXHostEventPerformanceDidChange",
         {{"VMXModifiedBank", 18}, {"VMXModifiedIndex", 49}}},
        {2,
         [](CVXEditorBase& e) { e.PatchDidChange(7, 20, 34); },
         "VMXHostEventPatchDidChange",
         {{"VMXModifiedPart", 7}, {"VMXModifiedBank", 20}, {"VMXModifiedIndex", 34}}},
        {3,
         [](CVXEditorBase& e) { e.WaveDidChange(6, 3, 11, 300); },
         "VMXHostEventWaveDidChange",
         {{"VMXModifiedPart", 6}, {"VMXModifiedOsc", 3}, {"VMXModifiedBank", 11}, {"VMXModifiedIndex", 300}}},
        {4,
         [](CVXEditorBase& e) { e.MasterEffectRoutingParameterDidChange(5); },
         "VMXMasterEffectRoutingParameterDidChange",
         {{"VMXModifiedIndex", 5}}},
        {5,
         [](CVXEditorBase& e) { e.MasterEffectParameterDidChange(1, 42); },
         "VMXMasterEffectParameterDidChange",
         {{"VMXModifiedPart", 1}, {"VMXModifiedIndex", 42}}},
        {6,
         [](CVXEditorBase& e) { e.PartParameterDidChange(2, 13); },
         "VMXPartParameterDidChange",
         {{"VMXModifiedPart", 2}, {"VMXModifiedIndex", 13}}},
        {7,
         [](CVXEditorBase& e) { e.PartPatchParameterDidChange(3, 14); },
         "VMXPartPatchParameterDidChange",
         {{"VMXModifiedPart", 3}, {"VMXModifiedIndex", 14}}},
        {8,
         [](CVXEditorBase& e) { e.PartOscParameterDidChange(4, 2, 61); },
         "VMXPartOscParameterDidChange",
         {{"VMXModifiedPart", 4}, {"VMXModifiedOsc", 2}, {"VMXModifiedIndex", 61}}},
        {9,
         [](CVXEditorBase& e) { e.PartWaveSeqParameterDidChange(5, 1, 6); },
         "VMXPartWaveSeqParameterDidChange",
         {{"VMXModifiedPart", 5}, {"VMXModifiedOsc", 1}, {"VMXModifiedIndex", 6}}},
        {10,
         [](CVXEditorBase& e) { e.PartWaveSeqStepParameterDidChange(6, 3, 127, 4); },
         "VMXPartWaveSeqStepParameterDidChange",
         {{"VMXModifiedPart", 6},
          {"VMXModifiedOsc", 3},
          {"VMXModifiedIndex", 4},
          {"VMXModifiedWaveSeqStep", 127}}},
        {11,
         [](CVXEditorBase& e) { e.PartWaveSeqStepSizeDidChange(7, 2); },
         "VMXPartWaveSeqStepSizeDidChange",
         {{"VMXModifiedPart", 7}, {"VMXModifiedOsc", 2}}},
        {12, [](CVXEditorBase& e) { e.CurrentSelectionDidChange(0); }, "VMXHostCurrentPartDidChanged", {}},
        {13, [](CVXEditorBase& e) { e.CurrentSelectionDidChange(1); }, "VMXHostCurrentOscDidChanged", {}},
        {14,
         [](CVXEditorBase& e) { e.JoystickDestinationDidChange(); },
         "VMXHostJoystickDestinationDidChange",
         {}},
        {15,
         [](CVXEditorBase& e) { e.PartMuteStatusDidChange(); },
         "VMXHostEventPartMuteStatusDidChange",
         {}},
    };
    // Ties the table of cases to the number of kinds, so adding a kind without a row here fails to
    // compile.
    static_assert(std::size(cases) == kHostNotifyKindCount);
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.name);
        observed.all.clear();
        c.call(*wrapper);
        // The wrapper only queues the post, so nothing may reach observers until the main queue is
        // pumped on the next line.
        EXPECT_TRUE(observed.all.empty()) << "posted before the main queue ran";
        queue.runPending();
        ASSERT_EQ(observed.all.size(), 1u);
        EXPECT_EQ(observed.all[0].name, c.name);
        // Every kind is posted with no sender object.
        EXPECT_EQ(observed.all[0].object, nullptr);
        EXPECT_EQ(observed.all[0].userInfo, c.userInfo);
        // The table agrees with what was posted.
        const HostNotificationEntry& entry = hostNotificationEntry(c.kind);
        EXPECT_STREQ(entry.name, c.name);
        EXPECT_EQ(size_t(entry.keyCount), c.userInfo.size());
    }
}

TEST_F(Notifications, ASelectionOtherThanPartOrOscPostsNothing) {
    // Only selection 0 (part) and 1 (osc) have names, so 2 and the negative value are ignored
    // rather than mapped.
    wrapper->CurrentSelectionDidChange(2);
    wrapper->CurrentSelectionDidChange(-1);
    queue.runPending();
    EXPECT_TRUE(observed.all.empty());
}

// Ten posts from another thread arrive in send order, with index i as the last key. The main queue
// has then drained the mailbox, so of capacity + 5 master-volume posts the first capacity fit and
// exactly 5 are dropped.
TEST_F(Notifications, PostsFromAnotherThreadArriveInOrderAndAFullMailboxCounts) {
    std::thread render([&] {
        for (int i = 0; i < 10; ++i) wrapper->PartParameterDidChange(i % 8, i);
    });
    render.join();
    queue.runPending();
    ASSERT_EQ(observed.all.size(), 10u);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(observed.all[size_t(i)].userInfo.getInt("VMXModifiedIndex"), i);
    // A full mailbox drops and counts instead of growing.
    for (size_t i = 0; i < VstiWrapper::kNotificationCapacity + 5; ++i) wrapper->MasterVolumeDidChange();
    EXPECT_EQ(wrapper->droppedNotifications(), 5u);
}

// The type is the posted kind: 0 for note on, 1 for note off, 2 for a sound-off controller.
// postedData2 is the velocity expected in the post.
struct MidiCase {
    const char* what;
    int status, data1, data2;
    bool isLocal;
    bool posts;
    int type, postedData2;
};

TEST_F(Notifications, ProcessedNotesAndSoundOffControllersPostVMXHostEventMIDI) {
    // The status low nibble (the channel) is ignored, as 0x93, 0x8F and 0xB5 show. A note on with
    // velocity 0 is posted as type 1. Controllers 120, 123 and 127 post type 2, while 121, 122 and
    // other controllers, program change and pitch bend post nothing.
    const MidiCase cases[] = {
        {"note on", 0x93, 60, 100, false, true, 0, 100},
        {"note on with velocity 0 is a note off", 0x90, 60, 0, false, true, 1, 0},
        {"note off keeps its velocity", 0x8F, 61, 64, false, true, 1, 64},
        {"all sound off", 0xB0, 120, 0, false, true, 2, 0},
        {"controller 121 (reset) posts nothing", 0xB0, 121, 0, false, false, 0, 0},
        {"controller 122 (local) posts nothing", 0xB0, 122, 0, false, false, 0, 0},
        {"all notes off", 0xB5, 123, 0, false, true, 2, 0},
        {"poly mode on", 0xB0, 127, 0, true, true, 2, 0},
        {"modulation posts nothing", 0xB0, 1, 64, false, false, 0, 0},
        {"program change posts nothing", 0xC0, 5, 0, false, false, 0, 0},
        {"pitch bend posts nothing", 0xE0, 0, 64, false, false, 0, 0},
    };
    for (const MidiCase& c : cases) {
        SCOPED_TRACE(c.what);
        observed.all.clear();
        wrapper->MidiEventProcessed(nullptr, c.status, c.data1, c.data2, 0, c.isLocal);
        queue.runPending();
        // For silent cases an empty list after pumping the queue is the whole check.
        if (!c.posts) {
            EXPECT_TRUE(observed.all.empty());
            continue;
        }
        ASSERT_EQ(observed.all.size(), 1u);
        EXPECT_EQ(observed.all[0].name, "VMXHostEventMIDI");
        // The posted dictionary has exactly these four keys, and its local flag mirrors the call's
        // last argument (true for poly mode on).
        const vx::Dictionary expected{{"VMXHostEventMIDIType", c.type},
                                      {"data1", c.data1},
                                      {"data2", c.postedData2},
                                      {"local", c.isLocal}};
        EXPECT_EQ(observed.all[0].userInfo, expected);
    }
}

}  // namespace
