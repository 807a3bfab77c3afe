// The bus page (PAN) on the real engine, as the patch page container shows it: what the bus switches and
// the pan knobs write, what it reads back after a program load, and the oscillator it follows.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/host/HostNotifications.h"
#include "engine/host/CVxHost.h"
#include "engine/host/ParamIds.h"
#include "engine/records/ProgramStructure.h"
#include "platform/foundation/NotificationCenter.h"
#include "tests/support/EnginePage.h"
#include "tests/support/Screens.h"
#include "tests/ui/patch/pages/PatchPageStage.h"
#include "ui/patch/container/PatchContentPages.h"
#include "ui/patch/container/VMXWaveCompositViewController.h"
#include "ui/patch/pages/VMXBusViewController.h"

namespace vx {
namespace bus_page_test {

namespace O = OscParamId;

// The bus page in the container, for an oscillator of a QUAD program (every oscillator sounds).
struct BusStage : test::PatchPageStage {
    explicit BusStage(const DeviceProfile& profile = DeviceProfile::tablet())
        : PatchPageStage(profile, WaveCompositContentTypePan) {
        engine()->SetProgramParam(part(), ProgramParamId::Structure, kStructureQuad);
        settle();
    }
    VMXBusViewController* bus() const { return content<VMXBusViewController>(); }
    int param(int index, int osc = -1) const { return oscParam(osc < 0 ? bus()->oscIndex() : osc, index); }
    // Stores a value as another page or a load would (the mask's byte may read back signed).
    void set(int index, int value, int osc = -1) {
        engine()->SetOscParam(part(), osc < 0 ? bus()->oscIndex() : osc, index, value);
        page.host.runPending();
    }
    bool lit(int bus) const { return this->bus()->busButton(bus)->isOn(); }
};

TEST(BusPage, TheContainerMakesItForTheCurrentOscillatorWithEveryControlBound) {
    BusStage s;
    VMXBusViewController* bus = s.bus();
    ASSERT_NE(bus, nullptr);
    EXPECT_EQ(bus->oscIndex(), s.engine()->settings().currentOsc);
    EXPECT_EQ(bus->veloAmtKnob()->tag(), O::PanVelocity);
    EXPECT_EQ(bus->kbdAmtKnob()->tag(), O::PanKeyboard);
    for (VMXRotaryKnob* knob : {bus->veloAmtKnob(), bus->kbdAmtKnob()}) {
        EXPECT_EQ(knob->minValue(), -127);
        EXPECT_EQ(knob->maxValue(), 127);
    }
    for (int b = 0; b < VMXBusViewController::kBusCount; ++b) {
        EXPECT_EQ(bus->busButton(b)->tag(), O::BusMask);
        EXPECT_EQ(bus->busButton(b)->label()->text(), "ON");
    }
    // The curtain lies over every control.
    EXPECT_EQ(bus->view()->subviews().back().get(), bus->curtainView());
    EXPECT_TRUE(bus->curtainView()->isHidden());
}

// The switches write bits 0 to 3 of the mask: from a stored mask, a series of taps, the mask written
// after each tap. Bits above bit 3 are neither shown nor written back.
TEST(BusPage, SwitchesWriteTheMaskOfBusesAToD) {
    const struct Case {
        int stored;
        bool litAfterLoad[4];
        std::vector<int> taps;     // buses 0..3
        std::vector<int> written;  // the mask after each tap
    } cases[] = {
        {0x00, {false, false, false, false}, {0, 3}, {1, 9}},
        {0x09, {true, false, false, true}, {0, 3}, {8, 0}},
        {0xF5, {true, false, true, false}, {1}, {7}},
        {0x7F, {true, true, true, true}, {2}, {11}},
    };
    for (const Case& c : cases) {
        BusStage s;
        s.set(O::BusMask, c.stored);
        for (int b = 0; b < 4; ++b) EXPECT_EQ(s.lit(b), c.litAfterLoad[b]) << c.stored << " bus " << b;
        for (size_t i = 0; i < c.taps.size(); ++i) {
            s.tap(s.bus()->busButton(c.taps[i]));
            EXPECT_EQ(s.param(O::BusMask) & 0xFF, c.written[i]) << c.stored << " tap " << i;
            for (int b = 0; b < 4; ++b) EXPECT_EQ(s.lit(b), ((c.written[i] >> b) & 1) != 0);
            // The switches keep their text in both states.
            EXPECT_EQ(s.bus()->busButton(c.taps[i])->label()->text(), "ON");
        }
    }
}

TEST(BusPage, EachKnobWritesItsOwnAmountOfThePagesOscillatorOnly) {
    BusStage s;
    for (int osc = 0; osc < 4; ++osc)
        for (int index : {O::PanVelocity, O::PanKeyboard}) s.set(index, 0, osc);
    const struct {
        VMXRotaryKnob* knob;
        int index, other;
    } cases[] = {{s.bus()->veloAmtKnob(), O::PanVelocity, O::PanKeyboard},
                 {s.bus()->kbdAmtKnob(), O::PanKeyboard, O::PanVelocity}};
    for (const auto& c : cases) {
        s.oscWrites.clear();
        const int otherBefore = s.param(c.other);
        s.drag(c.knob, 0, -80, 12);
        EXPECT_GT(s.param(c.index), 0) << c.index;
        EXPECT_EQ(c.knob->value(), s.param(c.index));
        EXPECT_EQ(s.param(c.other), otherBefore);
        ASSERT_FALSE(s.oscWrites.empty());
        for (int index : s.oscWrites) EXPECT_EQ(index, c.index);
        for (int osc = 0; osc < 4; ++osc)
            if (osc != s.bus()->oscIndex()) {
                EXPECT_EQ(s.param(c.index, osc), 0) << osc;
            }
    }
}

// A program loaded into the current part announces only the patch change: the page reads everything anew.
TEST(BusPage, AProgramLoadedIntoTheCurrentPartRefreshesIt) {
    BusStage s;
    const int osc = s.bus()->oscIndex();
    s.engine()->LoadProgramIntoPart(s.part(), 0, 1);
    s.page.host.runPending();
    const int velocity = s.param(O::PanVelocity), keyboard = s.param(O::PanKeyboard);
    const int mask = s.param(O::BusMask) & 0x0F;
    // Different values in the edit buffer first, shown by the page.
    s.set(O::PanVelocity, velocity == 40 ? 41 : 40);
    s.set(O::PanKeyboard, keyboard == -40 ? -41 : -40);
    s.set(O::BusMask, mask ^ 0x0F);
    ASSERT_NE(s.bus()->veloAmtKnob()->value(), velocity);

    s.engine()->LoadProgramIntoPart(s.part(), 0, 1);
    s.page.host.runPending();
    EXPECT_EQ(s.bus()->oscIndex(), osc);
    EXPECT_EQ(s.bus()->veloAmtKnob()->value(), velocity);
    EXPECT_EQ(s.bus()->kbdAmtKnob()->value(), keyboard);
    for (int b = 0; b < 4; ++b) EXPECT_EQ(s.lit(b), ((mask >> b) & 1) != 0) << b;
}

// Made by the container the page follows the engine's current oscillator and covers one that does not
// sound; made for a fixed oscillator it keeps it.
TEST(BusPage, FollowsTheCurrentOscillatorAndCoversOneOutsideTheStructure) {
    BusStage s;
    s.set(O::PanVelocity, 12, 2);
    s.engine()->SetProgramParam(s.part(), ProgramParamId::Structure, kStructureSingle);
    s.engine()->SetCurrentOsc(0);
    s.page.host.runPending();
    VMXBusViewController* bus = s.bus();
    EXPECT_TRUE(bus->curtainView()->isHidden());

    s.engine()->SetCurrentOsc(2);
    s.page.host.runPending();
    EXPECT_EQ(bus->oscIndex(), 2);
    EXPECT_FALSE(bus->curtainView()->isHidden());
    EXPECT_EQ(bus->veloAmtKnob()->value(), 12);

    s.engine()->SetCurrentOsc(0);
    s.page.host.runPending();
    EXPECT_TRUE(bus->curtainView()->isHidden());

    // A page made for oscillator C keeps it.
    auto fixed = std::make_shared<VMXBusViewController>();
    fixed->setOscIndex(2);
    fixed->setKeepsOsc(true);
    s.container->addChildViewController(fixed);
    s.container->view()->addSubview(fixed->viewRef());
    fixed->didMoveToParentViewController(s.container.get());
    s.settle();
    s.engine()->SetCurrentOsc(3);
    s.page.host.runPending();
    EXPECT_EQ(fixed->oscIndex(), 2);
    EXPECT_FALSE(fixed->curtainView()->isHidden());
    EXPECT_EQ(fixed->veloAmtKnob()->value(), 12);
    EXPECT_EQ(bus->oscIndex(), 3);
}

TEST(BusPage, APageGoneFromScreenOrReleasedHearsNothing) {
    BusStage s;
    std::weak_ptr<UIViewController> gone = s.container->mainViewController()->shared_from_this();
    s.page.host.window()->setRootViewController(nullptr);
    s.page.host.runPending();
    EXPECT_TRUE(gone.expired());  // the container released it
    // Writes and changes after that reach no page.
    s.engine()->SetOscParam(s.part(), 0, O::BusMask, 3);
    s.engine()->LoadProgramIntoPart(s.part(), 0, 2);
    s.engine()->SetCurrentOsc(1);
    s.page.host.advance(0.5);
}

// Wide (the PAN page) or in a column taller than wide (an oscillator's column of PAN A-D): every caption
// shows whole, and every switch and knob lies inside its group.
TEST(BusPage, EveryCaptionFitsAndEveryControlLiesInItsGroupWideOrInAColumn) {
    BusStage s;
    const CGSize sizes[] = {{1000, 520}, {235, 530}};
    for (const CGSize size : sizes) {
        SCOPED_TRACE(size.width);
        VMXBusViewController* bus = s.bus();
        bus->view()->setFrame(CGRectMake(0, 0, size.width, size.height));
        bus->view()->layoutIfNeeded();
        bus->viewDidLayoutSubviews();
        std::vector<UILabel*> captions;
        for (const auto& l : bus->titleLabels()) captions.push_back(l.get());
        for (const auto& l : bus->labels()) captions.push_back(l.get());
        for (UILabel* label : captions)
            EXPECT_LE(label->sizeThatFits({1e4, 1e4}).width, label->frame().size.width) << label->text();
        const CGRect busGroup = CGRectUnion(bus->titleLabels()[0]->frame(), bus->busButton(3)->frame());
        for (int b = 0; b < VMXBusViewController::kBusCount; ++b)
            EXPECT_TRUE(CGRectContainsRect(bus->view()->bounds(), bus->busButton(b)->frame())) << b;
        for (VMXRotaryKnob* knob : {bus->veloAmtKnob(), bus->kbdAmtKnob()}) {
            EXPECT_TRUE(CGRectContainsRect(bus->view()->bounds(), knob->frame()));
            EXPECT_FALSE(CGRectIntersectsRect(busGroup, knob->frame()));
        }
    }
}

TEST(BusPage, Pictures) {
    for (const DeviceProfile& profile : {DeviceProfile::tablet(), DeviceProfile::phone()}) {
        BusStage s(profile);
        s.set(O::BusMask, 0x05);
        s.set(O::PanVelocity, 64);
        s.set(O::PanKeyboard, -30);
        s.settle();
        EXPECT_TRUE(test::writeScreen(s.page.host, "bus-page"));
    }
}

}  // namespace bus_page_test
}  // namespace vx
