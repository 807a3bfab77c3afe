// The MOD page on the real engine, as the patch page container shows it: the LFO tabs and the parameters
// each LFO's controls reach, the shape byte with its sync bit, envelope 1's drags, selectors and knobs,
// the curtain and the delayed first refresh.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/host/HostNotifications.h"
#include "engine/host/CVxHost.h"
#include "engine/host/ParamIds.h"
#include "engine/records/ProgramStructure.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/UITableView.h"
#include "tests/support/EnginePage.h"
#include "tests/support/Screens.h"
#include "tests/ui/patch/pages/PatchPageStage.h"
#include "ui/kit/VMXWaveParamNames.h"
#include "ui/patch/container/PatchContentPages.h"
#include "ui/patch/container/VMXWaveCompositViewController.h"
#include "ui/patch/pages/VMXModulationViewController.h"

namespace vx {
namespace modulation_page_test {

namespace O = OscParamId;
using Page = VMXModulationViewController;

// The MOD page in the container, for an oscillator of a QUAD program.
struct ModStage : test::PatchPageStage {
    // Sets the current part to the QUAD structure and settles, so the MOD page shown for the
    // container's oscillator starts out sounding and refreshed.
    explicit ModStage(const DeviceProfile& profile = DeviceProfile::tablet())
        : PatchPageStage(profile, WaveCompositContentTypeMod) {
        engine()->SetProgramParam(part(), ProgramParamId::Structure, kStructureQuad);
        settle();
    }
    // Every helper below goes through this page. osc() is the page's own oscillator index, and
    // param and set read and store that oscillator's parameters by index.
    Page* mod() const { return content<Page>(); }
    int osc() const { return mod()->oscIndex(); }
    int param(int index) const { return oscParam(osc(), index); }
    void set(int index, int value) { storeOsc(osc(), index, value); }
    // Taps the LFO tab and settles so that the knobs finish moving to the other LFO before
    // anything is checked.
    void showLfo(int lfo) {
        tap(mod()->lfoButton(lfo));
        settle();
    }
    // Null when the page presents nothing or presents a controller that is not a table list.
    VMXTableViewController* presentedList() const {
        return dynamic_cast<VMXTableViewController*>(mod()->presentedViewController());
    }
    // A row of the list on screen other than `skip` (a phone's window is shorter than the list).
    int visibleRowOtherThan(VMXTableViewController* list, int skip) {
        // For each row, takes the centre of its rect in window coordinates and hit-tests the
        // window there.
        UITableView* table = list->tableView();
        const CGRect window = page.host.window()->bounds();
        for (int row = 0; row < table->numberOfRowsInSection(0); ++row) {
            const CGRect r = table->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0));
            const CGPoint c = table->convertPointToView({CGRectGetMidX(r), CGRectGetMidY(r)}, nullptr);
            UIView* hit = page.host.window()->hitTest(c, nullptr);
            UIView* cell = table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0)).get();
            // A row counts only if it differs from `skip`, its centre lies inside the window
            // bounds, and the hit view belongs to that row's own cell, so a row under another view
            // or off screen is passed over. Returns -1 when no row qualifies.
            if (row != skip && CGRectContainsPoint(window, c) && hit && cell && hit->isDescendantOfView(cell))
                return row;
        }
        return -1;
    }
    // Taps the centre of the row's rect, converted to window coordinates, then settles so the pick
    // reaches the engine.
    void pickRow(VMXTableViewController* list, int row) {
        UITableView* table = list->tableView();
        const CGRect r = table->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0));
        page.host.tap(table->convertPointToView({CGRectGetMidX(r), CGRectGetMidY(r)}, nullptr));
        settle();
    }
};

// Distinct values in both LFOs, so that a control showing the wrong LFO is seen.
void storeDistinctLfos(ModStage& s) {
    // Each value differs by 30 between the LFOs. For example, rate is 20 for LFO 1 and 50 for LFO
    // 2, and delay is 10 and 40.
    const auto& rows = s.mod()->lfoIndexes();
    for (int lfo = 0; lfo < 2; ++lfo) {
        const auto& row = rows[size_t(lfo)];
        s.set(row[Page::SlotRate], 20 + lfo * 30);
        s.set(row[Page::SlotDelay], 10 + lfo * 30);
        s.set(row[Page::SlotAmount], 40 + lfo * 30);
        s.set(row[Page::SlotFadeIn], 5 + lfo * 30);
        // LFO 1 gets shape 1 with sync off. LFO 2 gets 0x84, which is shape 4 with bit 7, the sync
        // bit, set.
        s.set(row[Page::SlotShape], lfo == 0 ? 1 : 0x84);
        s.set(row[Page::SlotDepthModSource], 2 + lfo);
        s.set(row[Page::SlotRateModSource], 6 + lfo);
        // Depth amounts are -50 and 30 and rate amounts are 60 and -30, so both signs occur and
        // all values stay within the knobs' -127..127 range.
        s.set(row[Page::SlotDepthModAmount], -50 + lfo * 80);
        s.set(row[Page::SlotRateModAmount], 60 - lfo * 90);
    }
}

// Checks the tab state and that every knob, both source titles, the shape buttons and the sync
// switch show the given LFO's stored values.
void expectShowsLfo(ModStage& s, int lfo) {
    Page* mod = s.mod();
    const auto& row = mod->lfoIndexes()[size_t(lfo)];
    EXPECT_EQ(mod->whichLfo(), lfo);
    EXPECT_EQ(mod->lfo1Button()->isOn(), lfo == 0);
    EXPECT_EQ(mod->lfo2Button()->isOn(), lfo == 1);
    for (int slot : {Page::SlotRate, Page::SlotDelay, Page::SlotAmount, Page::SlotFadeIn,
                     Page::SlotDepthModAmount, Page::SlotRateModAmount})
        EXPECT_EQ(mod->lfoKnob(slot)->value(), s.param(row[size_t(slot)]))
            << "lfo " << lfo << " slot " << slot;
    EXPECT_EQ(mod->depthModSource()->titleForState(UIControlStateNormal),
              modSourceString(s.param(row[Page::SlotDepthModSource])));
    EXPECT_EQ(mod->rateModSource()->titleForState(UIControlStateNormal),
              modSourceString(s.param(row[Page::SlotRateModSource])));
    const int shape = s.param(row[Page::SlotShape]);
    // Only the low seven bits select the lit shape. For example, 0x84 lights shape 4, and its bit
    // 7 turns the sync switch on at the next line.
    for (int k = 0; k < Page::kShapeCount; ++k) EXPECT_EQ(mod->shapeButton(k)->isOn(), (shape & 0x7F) == k);
    EXPECT_EQ(mod->syncEnableButton()->isOn(), (shape & 0x80) != 0);
}

TEST(ModulationPage, TheLfoIndexTableNamesEachSlotsParameter) {
    ModStage s;
    // LFO 1's row lists its parameters in slot order.
    const Page::LfoRow lfo1 = {O::Lfo1Rate,          O::Lfo1Delay,          O::Lfo1Amount,
                               O::Lfo1Shape,         O::Lfo1FadeIn,         O::Lfo1DepthModSource,
                               O::Lfo1RateModSource, O::Lfo1DepthModAmount, O::Lfo1RateModAmount};
    EXPECT_EQ(s.mod()->lfoIndexes()[0], lfo1);
    // Each LFO 2 slot names the LFO 1 parameter plus 9.
    for (int slot = 0; slot < Page::kSlotCount; ++slot)
        EXPECT_EQ(s.mod()->lfoIndexes()[1][size_t(slot)], lfo1[size_t(slot)] + 9) << slot;
    // Knob ranges come from the range table: rate, delay, fade-in 0..99, amount 0..127, the routings +-127.
    const struct {
        int slot, min, max;
    } ranges[] = {{Page::SlotRate, 0, 99},
                  {Page::SlotDelay, 0, 99},
                  {Page::SlotFadeIn, 0, 99},
                  {Page::SlotAmount, 0, 127},
                  {Page::SlotDepthModAmount, -127, 127},
                  {Page::SlotRateModAmount, -127, 127}};
    for (const auto& r : ranges) {
        EXPECT_EQ(s.mod()->lfoKnob(r.slot)->minValue(), r.min) << r.slot;
        EXPECT_EQ(s.mod()->lfoKnob(r.slot)->maxValue(), r.max) << r.slot;
    }
}

// LFO 2 shows its own parameters and every control writes them (14 to 22); LFO 1 comes back animated.
TEST(ModulationPage, EachTabShowsAndWritesItsOwnLfo) {
    ModStage s;
    storeDistinctLfos(s);
    s.settle();
    expectShowsLfo(s, 0);

    s.showLfo(1);
    expectShowsLfo(s, 1);
    // Clears the log of oscillator writes so that only the writes from the controls below are
    // checked.
    s.oscWrites.clear();
    for (int slot : {Page::SlotRate, Page::SlotDelay, Page::SlotAmount, Page::SlotFadeIn,
                     Page::SlotDepthModAmount, Page::SlotRateModAmount})
        s.drag(s.mod()->lfoKnob(slot), 0, -50);
    s.tap(s.mod()->triangleButton());
    // Each routing's source list writes the LFO 2 source.
    for (UIButton* source : {s.mod()->rateModSource(), s.mod()->depthModSource()}) {
        s.tap(source);
        s.settle(2);  // the list scrolls to the present source
        VMXTableViewController* list = s.presentedList();
        ASSERT_NE(list, nullptr);
        // Picks a visible row other than the current value, so the pick is a real change that must
        // be written.
        const int row = s.visibleRowOtherThan(list, list->value());
        ASSERT_GE(row, 0);
        s.pickRow(list, row);
        // The list's tag is the parameter index it writes, and the picked row number becomes that
        // parameter's value.
        EXPECT_EQ(s.param(list->tag()), row);
        s.tapOutside();  // closes the list
    }
    std::vector<int> indexes;
    // Every write must fall within LFO 2's range. A drag writes its index many times, so only
    // changes from the previous index are kept.
    for (int index : s.oscWrites) {
        EXPECT_GE(index, O::Lfo2Rate);
        EXPECT_LE(index, O::Lfo2DepthModAmount);
        if (indexes.empty() || indexes.back() != index) indexes.push_back(index);
    }
    // The expected order follows the drags, then the triangle tap, then the rate source before the
    // depth source, as in the loop above.
    EXPECT_EQ(indexes, (std::vector<int>{O::Lfo2Rate, O::Lfo2Delay, O::Lfo2Amount, O::Lfo2FadeIn,
                                         O::Lfo2DepthModAmount, O::Lfo2RateModAmount, O::Lfo2Shape,
                                         O::Lfo2RateModSource, O::Lfo2DepthModSource}));
    EXPECT_EQ(s.param(O::Lfo2Shape), 0x80);  // TRI, the sync kept
    expectShowsLfo(s, 1);

    // Back to LFO 1: the knobs move there with an animation.
    s.tap(s.mod()->lfo1Button());
    // The tab switches at the tap itself, before the settle that lets the knobs animate over to
    // LFO 1.
    EXPECT_EQ(s.mod()->whichLfo(), 0);
    s.settle();
    expectShowsLfo(s, 0);
}

TEST(ModulationPage, TheLitTabTouchedAgainStaysLitAndChangesNothing) {
    ModStage s;
    s.oscWrites.clear();
    // LFO 1 is already lit on a new stage, so this tap must neither switch tabs nor write a
    // parameter.
    s.tap(s.mod()->lfo1Button());
    EXPECT_TRUE(s.mod()->lfo1Button()->isOn());
    EXPECT_FALSE(s.mod()->lfo2Button()->isOn());
    EXPECT_EQ(s.mod()->whichLfo(), 0);
    EXPECT_TRUE(s.oscWrites.empty());
}

// The shape byte: bits 0 to 6 the shape, bit 7 the sync; what a tap writes and what the page then shows.
TEST(ModulationPage, ShapeAndSyncTapsWriteTheShapeByte) {
    const struct Case {
        const char* what;
        int stored;
        int tapShape;    // 0..4, or -1 for the sync switch
        int written;     // the byte the engine holds afterwards
        bool announced;  // a notification followed
        int litShape;
        const char* syncText;
    } cases[] = {
        {"TRI from SAW with sync", 0x82, 0, 0x80, true, 0, "ENABLED"},
        {"sync off from SAW with sync", 0x82, -1, 0x02, true, 2, "DISABLED"},
        {"sync on from RAMP", 0x03, -1, 0x83, true, 3, "ENABLED"},
        {"lit SQU", 0x01, 1, 0x01, false, 1, "DISABLED"},
        {"lit SQU with sync", 0x81, 1, 0x81, false, 1, "ENABLED"},
        {"RAND", 0x00, 4, 0x04, true, 4, "DISABLED"},
    };
    // Each case starts on a new stage, so no case sees another case's stored byte or writes.
    for (const Case& c : cases) {
        ModStage s;
        s.set(O::Lfo1Shape, c.stored);
        // What a stored byte lights.
        EXPECT_EQ(s.mod()->shapeButton(c.stored & 0x7F)->isOn(), true) << c.what;
        EXPECT_EQ(s.mod()->syncEnableButton()->label()->text(), (c.stored & 0x80) ? "ENABLED" : "DISABLED");
        s.oscWrites.clear();
        s.tap(c.tapShape < 0 ? s.mod()->syncEnableButton() : s.mod()->shapeButton(c.tapShape));
        EXPECT_EQ(s.param(O::Lfo1Shape), c.written) << c.what;
        // A tap on the already lit shape leaves the byte alone and writes nothing, as in the two
        // lit SQU cases.
        EXPECT_EQ(!s.oscWrites.empty(), c.announced) << c.what;
        for (int k = 0; k < Page::kShapeCount; ++k)
            EXPECT_EQ(s.mod()->shapeButton(k)->isOn(), k == c.litShape) << c.what;
        EXPECT_EQ(s.mod()->syncEnableButton()->isOn(), (c.written & 0x80) != 0) << c.what;
        EXPECT_EQ(s.mod()->syncEnableButton()->label()->text(), c.syncText) << c.what;
    }
}

// Dragging a point of envelope 1: which parameter each direction writes.
TEST(ModulationPage, EnvelopeDragsWriteEnvelopeOnesLevelsAndTimes) {
    const struct Case {
        int point;
        double dx, dy;
        std::vector<int> indexes;  // written, in any order; nothing else
    } cases[] = {
        {4, 0, -30, {O::Env1Level4}},
        {0, 0, -30, {O::Env1Level0}},
        {0, 30, 0, {}},  // the start has no time
        {2, 30, 0, {O::Env1Time2}},
    };
    for (const Case& c : cases) {
        ModStage s;
        // All levels start at 40 and all times at 30, so any parameter a drag writes is seen to
        // move away from its start value.
        for (int p = 0; p < 5; ++p) s.set(O::Env1Level0 + p, 40);
        for (int p = 1; p < 5; ++p) s.set(O::Env1Time1 + p - 1, 30);
        s.settle();
        s.oscWrites.clear();
        VMXEnvelopeEditView* env = s.mod()->ampEnvelopeView();
        s.drag(env->getEnvelopeLabel(c.point), c.dx, c.dy);
        std::vector<int> got;
        // Collects each written index once, keeping the order of first appearance, so a drag's
        // repeated writes count as one.
        for (int index : s.oscWrites)
            if (std::find(got.begin(), got.end(), index) == got.end()) got.push_back(index);
        EXPECT_EQ(got, c.indexes) << "point " << c.point;
        // Indices at or above Env1Level0 are treated as levels with start value 40, and the rest
        // as times with start value 30.
        for (int index : c.indexes) EXPECT_NE(s.param(index), index >= O::Env1Level0 ? 40 : 30) << c.point;
        // The view shows what the engine holds.
        EXPECT_EQ(env->getEnvelopeLevel(4), s.param(O::Env1Level4));
        // Dragging a point after the start also lights that point's selector. Point 0's selector
        // is not checked.
        if (c.point > 0) {
            EXPECT_TRUE(s.mod()->envToggle(c.point)->isOn());
        }
    }
    // A later load shows the stored release level at point 4.
    ModStage s;
    s.set(O::Env1Level4, 77);
    EXPECT_EQ(s.mod()->ampEnvelopeView()->getEnvelopeLevel(4), 77);
}

TEST(ModulationPage, PointSelectorsActAsARadioGroupStartingOnAttack) {
    ModStage s;
    auto lit = [&] {
        std::vector<int> on;
        for (int p = 0; p < 5; ++p)
            if (s.mod()->envToggle(p)->isOn()) on.push_back(p);
        return on;
    };
    // A new page lights only ATTACK, and the envelope view edits point 1.
    EXPECT_EQ(lit(), std::vector<int>{1});
    EXPECT_EQ(s.mod()->ampEnvelopeView()->point(), 1);
    s.tap(s.mod()->attackToggle());  // the lit one stays lit
    EXPECT_EQ(lit(), std::vector<int>{1});
    s.tap(s.mod()->releaseToggle());
    EXPECT_EQ(lit(), std::vector<int>{4});
    EXPECT_EQ(s.mod()->ampEnvelopeView()->point(), 4);
    const char* texts[] = {"START", "ATTACK", "DECAY", "SUSTAIN", "RELEASE"};
    for (int p = 0; p < 5; ++p) EXPECT_EQ(s.mod()->envToggle(p)->label()->text(), texts[p]);
}

// The three knobs beside envelope 1 edit its own amounts.
TEST(ModulationPage, EnvelopeKnobsWriteEnvelopeOnesOwnAmounts) {
    ModStage s;
    const struct {
        VMXRotaryKnob* knob;
        int index;
    } cases[] = {{s.mod()->velocityAmountKnob(), O::Env1VelocityAmount},
                 {s.mod()->attackVelocityKnob(), O::Env1AttackVelocity},
                 {s.mod()->envKbdKnob(), O::Env1KeyboardDecay}};
    for (const auto& c : cases) {
        // Each amount starts at 0, so the drag by -60 in y must leave it positive.
        s.set(c.index, 0);
        EXPECT_EQ(c.knob->tag(), c.index);
        EXPECT_EQ(c.knob->minValue(), -127);
        EXPECT_EQ(c.knob->maxValue(), 127);
        s.oscWrites.clear();
        s.drag(c.knob, 0, -60);
        EXPECT_GT(s.param(c.index), 0);
        EXPECT_EQ(c.knob->value(), s.param(c.index));
        ASSERT_FALSE(s.oscWrites.empty());
        // Every write during the drag must be this knob's own index, so no other envelope amount
        // is touched.
        for (int index : s.oscWrites) EXPECT_EQ(index, c.index);
    }
}

TEST(ModulationPage, ThePartWithoutAProgramIsCoveredUntilAUsedPartIsChosen) {
    ModStage s;
    const int used = s.part();
    // Wraps around the eight parts. For example, current part 7 gives part 0.
    const int unused = (used + 1) % 8;
    // Stores -1 as that part's program and makes it the current part, which must raise the
    // curtain.
    s.engine()->SetPartParam(unused, PartParamId::Program, -1);
    s.engine()->SetCurrentPart(unused);
    s.settle();
    EXPECT_FALSE(s.mod()->curtainView()->isHidden());
    // The curtain must be the page view's last subview, so it lies over every control.
    EXPECT_EQ(s.mod()->view()->subviews().back().get(), s.mod()->curtainView());
    // The curtain is black at 0.8 alpha.
    EXPECT_EQ(s.mod()->curtainView()->backgroundColor(), UIColor::colorWithWhite(0, 0.8));
    s.engine()->SetCurrentPart(used);
    s.settle();
    EXPECT_TRUE(s.mod()->curtainView()->isHidden());
}

// A page that counts its refreshes.
class CountingModPage : public VMXModulationViewController {
  public:
    // Stores the counter pointer without owning it, so the counter must outlive the page.
    explicit CountingModPage(int* calls) : calls_(calls) {}
    // Counts each refresh, then lets the real page refresh as usual.
    void updateUIAnimated(bool animated) override {
        ++*calls_;
        VMXModulationViewController::updateUIAnimated(animated);
    }

  private:
    int* calls_;
};

TEST(ModulationPage, RefreshesATenthOfASecondAfterAppearingUnlessReleasedFirst) {
    test::EnginePage page;
    int calls = 0;
    // On screen for 0.1 s: one refresh, none before.
    auto shown = std::make_shared<CountingModPage>(&calls);
    page.show(shown);
    page.host.advance(0.05);
    EXPECT_EQ(calls, 0);
    // The clock now stands at 0.15 s in total, past the 0.1-s delay, so exactly one refresh has
    // run.
    page.host.advance(0.1);
    EXPECT_EQ(calls, 1);

    // Gone and released before its refresh: no call.
    calls = 0;
    auto early = std::make_shared<CountingModPage>(&calls);
    page.show(early);
    page.host.advance(0.02);
    // The page leaves the window 0.02 s after appearing, and pending work is run.
    page.host.window()->setRootViewController(nullptr);
    page.host.runPending();
    // Both pages are released before the clock passes their 0.1-s delay. The 0.5-s advance then
    // must produce no refresh from either page.
    early.reset();
    shown.reset();
    page.host.advance(0.5);
    EXPECT_EQ(calls, 0);
}

TEST(ModulationPage, Pictures) {
    // The same stored values are drawn once on a tablet and once on a phone.
    for (const DeviceProfile& profile : {DeviceProfile::tablet(), DeviceProfile::phone()}) {
        ModStage s(profile);
        storeDistinctLfos(s);
        // The envelope points get distinct levels and times so that the picture shows a shaped
        // envelope, not a flat line.
        s.set(O::Env1Level0, 0);
        s.set(O::Env1Level1, 99);
        s.set(O::Env1Level2, 60);
        s.set(O::Env1Level3, 45);
        s.set(O::Env1Level4, 10);
        s.set(O::Env1Time1, 20);
        s.set(O::Env1Time2, 35);
        s.set(O::Env1Time3, 30);
        s.set(O::Env1Time4, 40);
        s.set(O::Env1VelocityAmount, 50);
        s.settle();
        EXPECT_TRUE(test::writeScreen(s.page.host, "modulation-page"));
    }
}

}  // namespace modulation_page_test
}  // namespace vx
