// The effect-setup list and the effect knobs: stored, pushed into the effect processor and reported;
// a type change refreshes the effect's knobs from the new type's defaults.

#include "ParamsTestSupport.h"

using namespace vx;

// Each case writes one effect-setup index and checks it in three places: the host's own read-back,
// the effect processor's slot-2 parameter numbered `global`, and exactly one routing notification
// carrying the index. A second write of the same value must return false and log nothing.
TEST_F(ParamsTest, EffectSetupWritesPushIntoTheProcessorAndNotifyOnce) {
    struct Case {
        int index, value, global;
    };
    const Case cases[] = {
        {EffectSetupParamId::MixC, 7, 4},         {EffectSetupParamId::MixD, 3, 8},
        {EffectSetupParamId::ModSource3, 5, 5},   {EffectSetupParamId::ModSource4, 9, 9},
        {EffectSetupParamId::ModAmount3, -15, 6}, {EffectSetupParamId::ModAmount4, 15, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        // The index is first reset to 0, so the checked write is a real change even if the fixture
        // already held c.value. The log is cleared only afterwards because this reset may notify.
        host.SetEffectSetupParam(c.index, 0);
        rig.editor.clear();
        ASSERT_TRUE(host.SetEffectSetupParam(c.index, c.value));
        EXPECT_EQ(host.GetEffectSetupParam(c.index), c.value);
        EXPECT_EQ(host.effects().GetParameterInt(2, c.global), c.value);
        EXPECT_EQ(log, (std::vector<Notification>{{MasterEffectRoutingParameterDidChange, {c.index}}}));
        rig.editor.clear();
        EXPECT_FALSE(host.SetEffectSetupParam(c.index, c.value));
        EXPECT_TRUE(log.empty());
    }
}

// A routing change makes the processor reset its mix parameters, and the host's setup list must
// then match them. kGlobal maps each setup id, used directly as the array index, to the slot-2
// parameter. Its later entries, 4, 8, 5, 9, 6 and 10, are the globals of the cases in the previous
// test.
TEST_F(ParamsTest, RoutingWriteTakesTheProcessorsResetMixes) {
    host.SetEffectSetupParam(EffectSetupParamId::Routing, 0);
    host.SetEffectSetupParam(EffectSetupParamId::MixD, 4);
    host.SetEffectSetupParam(EffectSetupParamId::ModAmount3, 9);
    ASSERT_TRUE(host.SetEffectSetupParam(EffectSetupParamId::Routing, 1));
    for (int i = EffectSetupParamId::MixC; i < EffectSetupParamId::Count; ++i) {
        static const int kGlobal[] = {2, 0, 1, 4, 8, 5, 9, 6, 10};
        EXPECT_EQ(host.GetEffectSetupParam(i), host.effects().GetParameterInt(2, kGlobal[i])) << i;
    }
    // MixD was written as 4 before the routing change but now reads 11, so its value came from the
    // processor and not from the earlier write.
    EXPECT_EQ(host.GetEffectSetupParam(EffectSetupParamId::MixD), 11);
    EXPECT_EQ(host.GetEffectSetupParam(EffectSetupParamId::ModAmount3), 0);
}

// Type reads and writes use type numbers, while the stored byte differs: writing type 1 stores 3.
// A stored no-effect value reads as type 0.
TEST_F(ParamsTest, TypesReadAsTypeNumbersAndAreStoredBiased) {
    host.effectSetup().Fx1Type = kStoredNoEffect;
    EXPECT_EQ(host.GetEffectSetupParam(EffectSetupParamId::Fx1Type), 0);
    rig.editor.clear();
    // Writing type 0 over a stored no-effect is refused, so the same-value check compares type
    // numbers and not raw bytes.
    EXPECT_FALSE(host.SetEffectSetupParam(EffectSetupParamId::Fx1Type, 0));
    EXPECT_TRUE(log.empty());
    ASSERT_TRUE(host.SetEffectSetupParam(EffectSetupParamId::Fx1Type, 1));
    EXPECT_EQ(host.effectSetup().Fx1Type, 3);
}

// Changing Fx1Type resets every knob of effect 0. A mapped knob takes the processor's value at its
// mapped parameter. An unmapped knob reads 0 and notifies with -1. One notification comes per knob
// in knob order, followed by the routing notification for setup index 1.
TEST_F(ParamsTest, TypeChangeRefreshesTheKnobsFromTheNewTypesDefaults) {
    host.SetEffectSetupParam(EffectSetupParamId::Fx1Type, 1);
    // Values from 1000 up match no default, so every knob changes and each one must produce a
    // notification.
    for (int k = 0; k < kEffectKnobCount; ++k) host.SetEffectKnob(0, k, 1000 + k);  // none a default
    rig.editor.clear();
    ASSERT_TRUE(host.SetEffectSetupParam(EffectSetupParamId::Fx1Type, 15));
    std::vector<Notification> expected;
    for (int k = 0; k < kEffectKnobCount; ++k) {
        const int m = CVxHost::MapEffectKnob(15, k);
        if (m == -1) {
            EXPECT_EQ(host.GetEffectKnob(0, k), 0) << k;
            expected.push_back({MasterEffectParameterDidChange, {0, -1}});
        } else {
            EXPECT_EQ(host.GetEffectKnob(0, k), host.effects().GetParameterInt(0, m)) << k;
            expected.push_back({MasterEffectParameterDidChange, {0, m}});
        }
    }
    expected.push_back({MasterEffectRoutingParameterDidChange, {1}});
    EXPECT_EQ(log, expected);
}

// Switching to type 0 sets every knob of effect 1 to 0. Knobs that were already 0 (k % 3 == 0)
// send nothing. The others notify with -1, because type 0 maps no knob. The routing notification
// carries setup index 2.
TEST_F(ParamsTest, NoEffectClearsEveryUsedKnob) {
    host.SetEffectSetupParam(EffectSetupParamId::Fx2Type, 21);
    for (int k = 0; k < kEffectKnobCount; ++k) host.SetEffectKnob(1, k, k % 3 == 0 ? 0 : 5);
    rig.editor.clear();
    ASSERT_TRUE(host.SetEffectSetupParam(EffectSetupParamId::Fx2Type, 0));
    std::vector<Notification> expected;
    for (int k = 0; k < kEffectKnobCount; ++k) {
        EXPECT_EQ(host.GetEffectKnob(1, k), 0);
        if (k % 3 != 0) expected.push_back({MasterEffectParameterDidChange, {1, -1}});
    }
    expected.push_back({MasterEffectRoutingParameterDidChange, {2}});
    EXPECT_EQ(log, expected);
}

// An unmapped knob still stores its value and notifies with -1. A mapped knob is also pushed into
// processor slot 0: knob 0 of type 1 lands at parameter 3.
TEST_F(ParamsTest, KnobWritesPushMappedKnobsAndReportUnusedOnes) {
    host.SetEffectSetupParam(EffectSetupParamId::Fx1Type, 1);
    rig.editor.clear();
    ASSERT_TRUE(host.SetEffectKnob(0, 7, 40));  // a hall reverb has no knob 7
    EXPECT_EQ(host.GetEffectKnob(0, 7), 40);
    EXPECT_EQ(log, (std::vector<Notification>{{MasterEffectParameterDidChange, {0, -1}}}));
    rig.editor.clear();
    EXPECT_FALSE(host.SetEffectKnob(0, 7, 40));
    EXPECT_TRUE(log.empty());
    ASSERT_TRUE(host.SetEffectKnob(0, 0, 60));  // knob 0: wet/dry mix
    EXPECT_EQ(host.effects().GetParameterInt(0, 3), 60);
    EXPECT_EQ(log, (std::vector<Notification>{{MasterEffectParameterDidChange, {0, 3}}}));
}

// MapEffectKnob gives a type's processor parameter for a knob, or -1. Type 0, knob 14, knob -1,
// knob 0 of type 21 and knob 3 of type 56 all give -1.
TEST(MapEffectKnob, FollowsTheTypeTable) {
    EXPECT_EQ(CVxHost::MapEffectKnob(21, 0), -1);
    EXPECT_EQ(CVxHost::MapEffectKnob(21, 1), 21);
    EXPECT_EQ(CVxHost::MapEffectKnob(56, 3), -1);
    EXPECT_EQ(CVxHost::MapEffectKnob(0, 0), -1);
    EXPECT_EQ(CVxHost::MapEffectKnob(1, 14), -1);
    EXPECT_EQ(CVxHost::MapEffectKnob(1, -1), -1);
    EXPECT_EQ(CVxHost::MapEffectKnob(15, 13), 26);
    EXPECT_EQ(CVxHost::MapEffectKnob(55, 10), 28);
}
