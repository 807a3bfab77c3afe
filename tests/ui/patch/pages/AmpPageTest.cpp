// The AMP page on the real engine: the envelope's points and what each may write, the snap back of a
// refused write, the point selectors as a radio group, the knobs and the fixed-oscillator columns.
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/Screens.h"
#include "tests/ui/patch/pages/OscPageStage.h"
#include "ui/patch/pages/VMXAmpViewController.h"

namespace vx {
namespace amp_page_test {

namespace O = OscParamId;
using osc_page_test::OscPageStage;

std::vector<bool> lit(VMXAmpViewController* page) {
    // The five selectors in envelope point order (START 0 to RELEASE 4), matching the indices that
    // point() and getEnvelopeLabel use.
    return {page->startEnvToggle()->isOn(), page->attackEnvToggle()->isOn(), page->decayEnvToggle()->isOn(),
            page->sustainEnvToggle()->isOn(), page->releaseEnvToggle()->isOn()};
}

// A middle-of-the-road envelope every drag can move in both directions.
void setEnvelope(OscPageStage& s, int osc) {
    // Levels 20, 80, 60 and 40 for points 0 to 3 and times of 30 for points 1 to 4, all away from
    // their ends, so a drag either way changes them.
    const int values[][2] = {{O::AmpLevel0, 20}, {O::AmpLevel1, 80}, {O::AmpLevel2, 60}, {O::AmpLevel3, 40},
                             {O::AmpTime1, 30},  {O::AmpTime2, 30},  {O::AmpTime3, 30},  {O::AmpTime4, 30}};
    for (const auto& v : values) s.engine()->SetOscParam(s.part(), osc, v[0], v[1]);
    s.settle();
}

TEST(AmpPage, EachPointWritesOnlyWhatItHas) {
    OscPageStage s;
    auto* page = s.showInContainer<VMXAmpViewController>(WaveCompositContentTypeAmp);
    ASSERT_NE(page, nullptr);
    const int osc = page->oscIndex();
    setEnvelope(s, osc);
    VMXEnvelopeEditView* env = page->ampEnvelopeView();
    {
        OscPageStage::WriteCounter counter;
        s.dragPoint(env, 0, 40, 0);   // START sideways: it has no time
        s.dragPoint(env, 4, 0, -40);  // RELEASE up: it has no level
        EXPECT_EQ(counter.writes, 0);
    }
    struct Case {
        int point;
        double dx, dy;
        int index;
        bool up;
    } cases[] = {
        {0, 0, -30, O::AmpLevel0, true}, {1, 30, 0, O::AmpTime1, true},   {1, 0, 30, O::AmpLevel1, false},
        {2, -20, 0, O::AmpTime2, false}, {3, 0, -20, O::AmpLevel3, true}, {4, 30, 0, O::AmpTime4, true},
    };
    for (const Case& c : cases) {
        const int before = s.engine()->GetOscParam(s.part(), osc, c.index);
        s.dragPoint(env, c.point, c.dx, c.dy);
        const int after = s.engine()->GetOscParam(s.part(), osc, c.index);
        EXPECT_EQ(after > before, c.up) << "point " << c.point << " index " << c.index;
        EXPECT_NE(after, before) << "point " << c.point;
        // The view is redrawn from the engine.
        const int shown =
            c.index >= O::AmpLevel0 ? env->getEnvelopeLevel(c.point) : env->getEnvelopeTime(c.point);
        EXPECT_EQ(shown, after);
    }
}

TEST(AmpPage, ARefusedWriteSnapsThePointBack) {
    OscPageStage s;
    auto* page = s.showInContainer<VMXAmpViewController>(WaveCompositContentTypeAmp);
    const int osc = page->oscIndex();
    setEnvelope(s, osc);
    // The part stops playing a program behind the page's back: the engine refuses the writes.
    s.engine()->SetPartParam(s.part(), PartParamId::Program, -1);
    s.page.host.runPending();
    ASSERT_TRUE(page->curtainView()->isHidden());  // nothing the page observes said so
    OscPageStage::WriteCounter counter;
    s.page.host.window()->layoutIfNeeded();
    VMXEnvelopeEditView* env = page->ampEnvelopeView();
    const CGPoint from = test::centreInWindow(env->getEnvelopeLabel(1));
    // ATTACK's label is dragged right and down; with nothing written, the view must go back to the
    // time of 30 and the level of 80 set earlier.
    s.page.host.drag(from, CGPointMake(from.x + 40, from.y + 30), 0.3, 10);
    EXPECT_EQ(counter.writes, 0);
    EXPECT_EQ(env->getEnvelopeTime(1), 30);
    EXPECT_EQ(env->getEnvelopeLevel(1), 80);
}

TEST(AmpPage, SelectorsLightTheSelectedPointAlone) {
    OscPageStage s(DeviceProfile::phone());
    auto* page = s.showInContainer<VMXAmpViewController>(WaveCompositContentTypeAmp);
    // ATTACK is selected first.
    EXPECT_EQ(page->ampEnvelopeView()->point(), 1);
    EXPECT_EQ(lit(page), (std::vector<bool>{false, true, false, false, false}));
    // Tapping DECAY a second time keeps it lit, so a selector cannot be turned off by tapping it
    // again.
    for (int touch = 0; touch < 2; ++touch) {  // DECAY, and DECAY again
        s.tap(page->decayEnvToggle());
        EXPECT_EQ(page->ampEnvelopeView()->point(), 2);
        EXPECT_EQ(lit(page), (std::vector<bool>{false, false, true, false, false})) << touch;
    }
    // A point touched in the envelope lights its selector.
    s.tap(page->ampEnvelopeView()->getEnvelopeLabel(4));
    EXPECT_EQ(lit(page), (std::vector<bool>{false, false, false, false, true}));
}

TEST(AmpPage, KnobsAndSourcesEditTheirParameters) {
    OscPageStage s;
    auto pages = s.showInColumns<VMXAmpViewController>();
    // The fourth column's page is checked against oscillator 3's parameters.
    VMXAmpViewController* page = pages[3];
    const struct {
        VMXRotaryKnob* knob;
        int index;
    } knobs[] = {{page->velocityAmountKnob(), O::AmpVelocityAmount},
                 {page->attackVelocityKnob(), O::AmpAttackVelocity},
                 {page->envKbdKnob(), O::AmpKeyboardDecay},
                 {page->mod1Knob(), O::AmpModAmount1},
                 {page->mod2Knob(), O::AmpModAmount2}};
    for (const auto& k : knobs) {
        EXPECT_EQ(k.knob->tag(), k.index);
        EXPECT_EQ(k.knob->minValue(), -127);
        const int before = s.engine()->GetOscParam(s.part(), 3, k.index);
        const CGPoint at = test::centreInWindow(k.knob);
        // The starting value's sign picks the direction: 40 down when it is above zero and 40 up
        // otherwise, so each knob has room to move.
        s.page.host.drag(at, CGPointMake(at.x, at.y + (before > 0 ? 40 : -40)), 0.3, 10);
        s.page.host.runPending();
        const int after = s.engine()->GetOscParam(s.part(), 3, k.index);
        EXPECT_NE(after, before) << k.index;
        EXPECT_EQ(after, k.knob->value());
    }
    EXPECT_EQ(page->mod1Button()->tag(), O::AmpModSource1);
    EXPECT_EQ(page->mod2Button()->tag(), O::AmpModSource2);
    // Writing source 9 from outside retitles the second source button.
    s.engine()->SetOscParam(s.part(), 3, O::AmpModSource2, 9);
    s.page.host.runPending();
    EXPECT_EQ(page->mod2Button()->titleForState(UIControlStateNormal), "MOD WHEEL");
}

TEST(AmpPage, PicturesInTheContainerAndInTabColumns) {
    // One picture in the container for each profile, then one of the tab columns on the tablet.
    for (const DeviceProfile& profile : {DeviceProfile::tablet(), DeviceProfile::phone()}) {
        OscPageStage s(profile);
        s.showInContainer<VMXAmpViewController>(WaveCompositContentTypeAmp);
        EXPECT_TRUE(test::writeScreen(s.page.host, "amp-page"));
    }
    OscPageStage s;
    auto pages = s.showInColumns<VMXAmpViewController>();
    EXPECT_TRUE(test::writeScreen(s.page.host, "amp-page-columns"));
    const CGRect b = pages[0]->view()->bounds();
    // Every visible subview of the first column must lie inside that column's bounds; a failure
    // prints the subview's y origin.
    for (const auto& sub : pages[0]->view()->subviews())
        if (!sub->isHidden()) {
            EXPECT_TRUE(CGRectContainsRect(b, sub->frame())) << sub->frame().origin.y;
        }
}

}  // namespace amp_page_test
}  // namespace vx
