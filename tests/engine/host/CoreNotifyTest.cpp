// The core hands each notification kind to one editor operation with its arguments.

#include <gtest/gtest.h>

#include "HostTestSupport.h"

TEST(CoreNotify, EachKindReachesItsOperation) {
    HostRig rig;
    rig.editor.clear();
    struct Case { int kind; Notification want; } cases[] = {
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
        ASSERT_EQ(rig.editor.log.size(), 1u) << c.kind;
        EXPECT_EQ(rig.editor.log[0], c.want) << c.kind;
    }
    rig.editor.clear();
    rig.core->NotifyEditor(16, 1, 2, 3, 4);
    rig.core->NotifyEditor(-1);
    EXPECT_TRUE(rig.editor.log.empty());
    rig.core->setEditor(nullptr);
    rig.core->NotifyEditor(1, 0, 0);  // dropped without an editor
    EXPECT_TRUE(rig.editor.log.empty());
}
