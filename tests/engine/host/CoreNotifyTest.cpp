// The core hands each notification kind to one editor operation with its arguments.

#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/engine/HostTestSupport.h"

// Every kind is sent with the arguments 1, 2, 3, 4. Each expected notification keeps only as many
// leading arguments as its operation takes, so an extra or a missing argument fails the case.
TEST(CoreNotify, EachKindReachesItsOperation) {
    HostRig rig;
    rig.editor.clear();
    struct Case {
        int kind;
        // Kind 12 is expected to arrive with 0, not with the first argument 1.
        Notification want;
    } cases[] = {
        {0, {MasterVolumeDidChange, {}}},
        {1, {PerformanceDidChange, {1, 2}}},
        {2, {PatchDidChange, {1, 2, 3}}},
        {3, {WaveDidChange, {1, 2, 3, 4}}},
        {4, {MasterEffectRoutingParameterDidChange, {1}}},
        {5, {MasterEffectParameterDidChange, {1, 2}}},
        {6, {PartParameterDidChange, {1, 2}}},
        {7, {PartPatchParameterDidChange, {1, 2}}},
        {8, {PartOscParameterDidChange, {1, 2, 3}}},
        {9, {PartWaveSeqParameterDidChange, {1, 2, 3}}},
        {10, {PartWaveSeqStepParameterDidChange, {1, 2, 3, 4}}},
        {11, {PartWaveSeqStepSizeDidChange, {1, 2}}},
        {12, {CurrentPartDidChange, {0}}},
        {13, {CurrentOscDidChange, {1}}},
        {14, {JoystickDestinationDidChange, {}}},
        {15, {PartMuteStatusDidChange, {}}},
    };
    for (const Case& c : cases) {
        rig.editor.clear();
        rig.core->NotifyEditor(c.kind, 1, 2, 3, 4);
        // The ASSERT stops the case when no operation fires, or several do, before the log is
        // indexed.
        ASSERT_EQ(rig.editor.log.size(), 1u) << c.kind;
        EXPECT_EQ(rig.editor.log[0], c.want) << c.kind;
    }
    rig.editor.clear();
    // Kinds 16 and -1 fall outside the handled range and reach no operation.
    rig.core->NotifyEditor(16, 1, 2, 3, 4);
    rig.core->NotifyEditor(-1);
    EXPECT_TRUE(rig.editor.log.empty());
    // With no editor set, the notification is dropped, and the former editor's log stays empty.
    rig.core->setEditor(nullptr);
    rig.core->NotifyEditor(1, 0, 0);  // dropped without an editor
    EXPECT_TRUE(rig.editor.log.empty());
}

TEST(HostAudio, RendersBlocksThroughTheEffects) {
    HostRig rig;
    CVxHost& host = rig.host();
    host.SetBlockSize(32);
    EXPECT_EQ(host.blockSize(), 32);
    // The buffers are filled with 7.0, so any sample the render leaves unwritten breaks the bound
    // of 1.0 below.
    std::vector<float> channels(4 * 100, 7.0f);
    float* outputs[4] = {&channels[0], &channels[100], &channels[200], &channels[300]};
    // With a block size of 32, the 100 samples take three full blocks and a last piece of 4.
    host.ProcessReplacing(nullptr, outputs, 100);  // longer than a block: rendered in pieces
    for (float v : channels) {
        ASSERT_TRUE(std::isfinite(v));
        EXPECT_LE(std::fabs(v), 1.0f);
    }
    host.Process(nullptr, nullptr, 32);  // no outputs: nothing happens
    // MIDI events: only type 1 is read; the answer is always 1.
    vst::VstMidiEvent note;
    note.type = vst::kVstMidiType;
    note.midiData[0] = 0x90;
    // 0xBC & 0x7F gives 0x3C, which is note 60.
    note.midiData[1] = 0xBC;  // masked to 7 bits
    note.midiData[2] = 100;
    vst::VstEvent other;
    other.type = vst::kVstSysExType;
    vst::VstEvent* list[] = {&note, &other, nullptr};
    vst::VstEvents events;
    // numEvents counts the trailing null entry as well.
    events.numEvents = 3;
    events.events = list;
    EXPECT_EQ(host.ProcessEvents(&events), 1);
    EXPECT_EQ(host.ProcessEvents(nullptr), 1);
    // This call has no expectation; it only has to return.
    host.ProcessMidiMessage(0x1B0, 0xF8, 0x80, 0, 0);
}
