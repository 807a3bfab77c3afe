// The ENV page on the real engine inside the patch page container: what it shows of envelope 1, what its
// knobs, selectors and envelope drags write, the notifications that redraw it and its pictures.
#include <gtest/gtest.h>

#include <memory>

#include "app/host/HostNotifications.h"
#include "platform/foundation/NotificationCenter.h"
#include "tests/support/Screens.h"
#include "tests/ui/patch/pages/EnvLfoPageStage.h"
#include "ui/patch/pages/VMXEnvViewController.h"

namespace vx {
namespace env_page_test {

namespace O = OscParamId;
using env_lfo_stage::Stage;

struct EnvStage : Stage {
    explicit EnvStage(const DeviceProfile& profile = DeviceProfile::tablet())
        : Stage(WaveCompositContentTypeEnv, profile) {}
    VMXEnvViewController* env() const {
        return dynamic_cast<VMXEnvViewController*>(container->mainViewController());
    }
    CGPoint pointCentre(int point) {
        page.host.window()->layoutIfNeeded();
        return test::centreInWindow(env()->ampEnvelopeView()->getEnvelopeLabel(point));
    }
    // Drags a point of the envelope by (dx, dy) window points.
    void dragPoint(int point, double dx, double dy) {
        const CGPoint at = pointCentre(point);
        page.host.drag(at, CGPointMake(at.x + dx, at.y + dy), 0.4, 12);
        page.host.runPending();
    }
    // The oscillator parameters written while `action` runs.
    template <class Action>
    std::vector<int> writtenBy(Action action) {
        std::vector<int> indices;
        auto token = NotificationCenter::defaultCenter().addObserver(
            VMXPartOscParameterDidChange, nullptr,
            [&](const Notification& n) { indices.push_back(n.userInfo.getInt(VMXModifiedIndex, -1)); });
        action();
        return indices;
    }
};

// A stored envelope whose every value differs, so each point shows which parameter it reads.
void storeEnvelope(EnvStage& s) {
    const int levels[] = {5, 90, 60, 40, 12}, times[] = {0, 11, 22, 33, 44};
    for (int p = 0; p < 5; ++p) {
        s.set(O::Env1Level0 + p, levels[p]);
        if (p > 0) s.set(O::Env1Time1 + p - 1, times[p]);
    }
}

TEST(EnvPage, ShowsEnvelopeOneAndItsOwnAmountsWithAttackSelectedFirst) {
    EnvStage s;
    VMXEnvViewController* env = s.env();
    ASSERT_NE(env, nullptr);
    EXPECT_TRUE(env->attackEnvToggle()->isOn());
    for (int p : {0, 2, 3, 4}) EXPECT_FALSE(env->envToggle(p)->isOn()) << p;
    EXPECT_EQ(env->ampEnvelopeView()->point(), 1);
    EXPECT_EQ(env->ampEnvelopeView()->mode(), 4);
    EXPECT_TRUE(env->ampEnvelopeView()->isDrawZeroLine());

    storeEnvelope(s);
    const struct {
        VMXRotaryKnob* knob;
        int index, value;
    } knobs[] = {{env->velocityAmountKnob(), O::Env1VelocityAmount, -100},
                 {env->attackVelocityKnob(), O::Env1AttackVelocity, 77},
                 {env->envKbdKnob(), O::Env1KeyboardDecay, -127}};
    for (const auto& k : knobs) {
        EXPECT_EQ(k.knob->tag(), k.index);
        EXPECT_EQ(k.knob->minValue(), -127);
        EXPECT_EQ(k.knob->maxValue(), 127);
        s.set(k.index, k.value);
        EXPECT_EQ(k.knob->value(), k.value) << k.index;
    }
    for (int p = 0; p < 5; ++p) {
        EXPECT_EQ(env->ampEnvelopeView()->getEnvelopeLevel(p), s.param(O::Env1Level0 + p)) << p;
        if (p > 0) {
            EXPECT_EQ(env->ampEnvelopeView()->getEnvelopeTime(p), s.param(O::Env1Time1 + p - 1)) << p;
        }
    }
}

TEST(EnvPage, TheKnobsWriteEnvelopeOnesOwnAmounts) {
    EnvStage s;
    VMXEnvViewController* env = s.env();
    const struct {
        VMXRotaryKnob* knob;
        int index;
    } knobs[] = {{env->velocityAmountKnob(), O::Env1VelocityAmount},
                 {env->attackVelocityKnob(), O::Env1AttackVelocity},
                 {env->envKbdKnob(), O::Env1KeyboardDecay}};
    for (const auto& k : knobs) {
        s.set(k.index, 0);
        const auto written = s.writtenBy([&] { s.turn(k.knob, 60); });
        EXPECT_GT(s.param(k.index), 0) << k.index;
        EXPECT_EQ(k.knob->value(), s.param(k.index));
        ASSERT_FALSE(written.empty());
        for (int index : written) EXPECT_EQ(index, k.index);  // never the amplifier's 57..59
    }
}

TEST(EnvPage, PointSelectorsActAsARadioGroupWithTheEnvelope) {
    EnvStage s;
    VMXEnvViewController* env = s.env();
    for (int point : {2, 2, 0, 4, 3}) {  // DECAY twice: touching the lit one leaves it lit
        s.tap(env->envToggle(point));
        EXPECT_EQ(env->ampEnvelopeView()->point(), point);
        for (int p = 0; p < 5; ++p) EXPECT_EQ(env->envToggle(p)->isOn(), p == point) << point << " " << p;
    }
    // Touching a point in the envelope lights its selector.
    s.page.host.tap(s.pointCentre(1));
    s.page.host.runPending();
    EXPECT_TRUE(env->attackEnvToggle()->isOn());
    EXPECT_FALSE(env->sustainEnvToggle()->isOn());
}

TEST(EnvPage, DragsWriteTheLevelAndTimeOfTheirPointOnly) {
    const struct {
        int point;
        double dx, dy;
        int expected;  // the one parameter written, -1 none
    } cases[] = {
        {4, 0, -30, O::Env1Level4},  // RELEASE vertically: its level, held after the release
        {0, 40, 0, -1},              // START sideways: it keeps no time
        {0, 0, -30, O::Env1Level0},
        {2, 30, 0, O::Env1Time2},
    };
    for (const auto& c : cases) {
        EnvStage s;
        s.set(O::Env1Level0, 20);
        s.set(O::Env1Level4, 20);
        s.set(O::Env1Level2, 50);
        s.set(O::Env1Time2, 30);
        s.settle();
        const auto written = s.writtenBy([&] { s.dragPoint(c.point, c.dx, c.dy); });
        if (c.expected < 0) {
            EXPECT_TRUE(written.empty()) << c.point;
            continue;
        }
        ASSERT_FALSE(written.empty()) << c.point;
        for (int index : written) EXPECT_EQ(index, c.expected) << c.point;
        EXPECT_EQ(s.env()->ampEnvelopeView()->getEnvelopeLevel(c.point), s.param(O::Env1Level0 + c.point));
    }
}

TEST(EnvPage, ARefusedWriteSnapsThePointBack) {
    EnvStage s;
    s.set(O::Env1Level3, 40);
    s.settle();
    s.engine()->SetPartParam(s.part(), PartParamId::Program, -1);  // the engine refuses the part's writes
    s.page.host.runPending();
    VMXEnvelopeEditView* view = s.env()->ampEnvelopeView();
    const int stored = s.param(O::Env1Level3);
    const int slot = view->slotOfPoint(3);
    view->setPointValue(slot, {view->getEnvelopeTime(3), 80});  // what a drag step does
    EXPECT_EQ(s.param(O::Env1Level3), stored);
    EXPECT_EQ(view->getEnvelopeLevel(3), stored);
}

TEST(EnvPage, RedrawsOnAnyOscillatorChangeAndAProgramLoadedIntoThePart) {
    EnvStage s;
    VMXEnvViewController* env = s.env();
    // A change of another oscillator (of the part or another one) redraws the page too.
    s.engine()->SetOscParam(s.part(), 0, O::Env1Level2, 70);
    s.engine()->SetOscParam(s.part(), 3, O::Env1Level2, 10);
    s.page.host.runPending();
    EXPECT_EQ(env->ampEnvelopeView()->getEnvelopeLevel(2), s.param(O::Env1Level2));

    // Another program into the current part: the envelope follows, animated.
    bool loadedDifferent = false;
    for (int program = 0; program < 35 && !loadedDifferent; ++program) {
        const int before = s.param(O::Env1Time1);
        ASSERT_TRUE(s.engine()->LoadProgramIntoPart(s.part(), 0, program));
        s.page.host.runPending();
        loadedDifferent = s.param(O::Env1Time1) != before;
    }
    ASSERT_TRUE(loadedDifferent);
    EXPECT_EQ(env->ampEnvelopeView()->getEnvelopeTime(1), s.param(O::Env1Time1));
    EXPECT_EQ(env->velocityAmountKnob()->value(), s.param(O::Env1VelocityAmount));
}

TEST(EnvPage, FollowsTheCurrentOscillatorAndItsCurtain) {
    EnvStage s;
    s.engine()->SetProgramParam(s.part(), ProgramParamId::Structure, 0);  // single: only A sounds
    s.page.host.runPending();
    s.set(O::Env1Level1, 33, 2);
    VMXEnvViewController* env = s.env();
    EXPECT_TRUE(env->curtainView()->isHidden());
    s.engine()->SetCurrentOsc(2);
    s.page.host.runPending();
    EXPECT_EQ(env->oscIndex(), 2);
    EXPECT_FALSE(env->curtainView()->isHidden());
    s.settle();
    EXPECT_EQ(env->ampEnvelopeView()->getEnvelopeLevel(1), 33);
}

TEST(EnvPage, APageReleasedBeforeItsFirstRefreshGetsNoCall) {
    test::EnginePage page;
    std::weak_ptr<VMXEnvViewController> weak;
    {
        auto env = std::make_shared<VMXEnvViewController>();
        weak = env;
        page.show(env);  // appears: the refresh is due 0.1 s later
        page.host.window()->setRootViewController(nullptr);
    }
    EXPECT_TRUE(weak.expired());
    page.host.advance(0.5);  // nothing runs into the released page (the sanitizer would tell)
    page.engine()->SetOscParam(0, 0, O::Env1Level1, 12);
    page.host.runPending();
}

TEST(EnvPage, Pictures) {
    for (const char* profile : {"tablet", "phone"}) {
        EnvStage s(DeviceProfile::fromSetting(profile));
        storeEnvelope(s);
        s.tap(s.env()->decayEnvToggle());
        s.settle();
        EXPECT_TRUE(test::writeScreen(s.page.host, "envelope-page"));
    }
    Stage columns(WaveCompositContentTypeEnv, true);
    EXPECT_TRUE(test::writeScreen(columns.page.host, "envelope-page-columns"));
}

}  // namespace env_page_test
}  // namespace vx
