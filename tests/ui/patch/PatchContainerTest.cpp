// The patch page container: its content page by type, the animated switch, the tablet's wave panels and
// the phone's top bar (patch name, Write, oscillator selector), on the real engine.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>

#include "app/host/HostNotifications.h"
#include "engine/host/CVxHost.h"
#include "engine/host/ParamIds.h"
#include "engine/records/ProgramStructure.h"
#include "platform/foundation/NotificationCenter.h"
#include "tests/support/PageFixture.h"
#include "tests/support/Screens.h"
#include "ui/files/VMXProgramWriteViewController.h"
#include "ui/patch/container/PatchWriteDialog.h"
#include "ui/patch/container/VMXWaveCompositViewController.h"
#include "ui/patch/mix/VMXMorphEditViewController.h"
#include "ui/shared/NavigationRequests.h"
#include "ui/waveseq/editor/VMXWaveSeqEditViewController.h"

namespace vx {
namespace {

// Frames are compared field by field within 1e-6 so layout arithmetic in doubles can be checked
// exactly.
void expectRect(const CGRect& got, const CGRect& want) {
    EXPECT_NEAR(got.origin.x, want.origin.x, 1e-6);
    EXPECT_NEAR(got.origin.y, want.origin.y, 1e-6);
    EXPECT_NEAR(got.size.width, want.size.width, 1e-6);
    EXPECT_NEAR(got.size.height, want.size.height, 1e-6);
}

// Counts every updateUI call before running the base refresh, so tests can see how many refreshes
// each notification causes.
class CountingContainer : public VMXWaveCompositViewController {
  public:
    using VMXWaveCompositViewController::VMXWaveCompositViewController;
    void updateUI() override {
        ++refreshes;
        VMXWaveCompositViewController::updateUI();
    }
    int refreshes = 0;
};

// A wait only lays out and runs the main queue.
struct Stage : test::PageFixture {
    explicit Stage(const DeviceProfile& profile, int type = WaveCompositContentTypePitch)
        : PageFixture(profile, 0) {
        // The container is built with its starting type and shown directly as the root.
        container = std::make_shared<CountingContainer>(type);
        page.show(container);
        settle();
    }
    int part() { return page.engine()->settings().currentPart; }
    // The content pages among the children (the panels aside).
    int contentChildren() {
        int n = 0;
        for (const auto& child : container->childViewControllers()) {
            bool panel = false;
            for (const auto& p : container->viewControllers()) panel = panel || p == child;
            n += panel ? 0 : 1;
        }
        return n;
    }
    // The name of the content type whose page is shown, known by its class (the one the container makes
    // for that type).
    std::string contentName() {
        // No page shown gives an empty name.
        UIViewController* shown = container->mainViewController();
        if (!shown) return {};
        // Builds a fresh page for each type and compares classes; types that make no page are
        // skipped, and if two types make the same class the first one wins.
        for (int type = 0; type < kWaveCompositContentTypeCount; ++type) {
            const auto made = makePatchContentPage(type);
            if (!made) continue;
            const UIViewController& page = *made;
            if (typeid(page) == typeid(*shown)) return patchContentName(type);
        }
        return {};
    }
    std::shared_ptr<CountingContainer> container;
};

TEST(PatchContainer, TabletLaysFourPanelsAboveTheContentPageAndHasNoTopBar) {
    Stage s(DeviceProfile::tablet());
    const CGRect b = s.container->view()->bounds();
    // Panel width is a quarter of the width less 5. Example: W = 1024 gives 251, so the panels
    // start at x 4, 259, 514 and 769, 4 down and 120 tall.
    const double W = b.size.width, H = b.size.height, w = W * 0.25 - 5;
    ASSERT_EQ(s.container->viewControllers().size(), 4u);
    for (int i = 0; i < 4; ++i) {
        expectRect(s.container->viewControllers()[i]->view()->frame(),
                   CGRectMake(4 * (i + 1) + i * w, 4, w, 120));
        EXPECT_EQ(s.container->viewControllers()[i]->oscIndex(), i);
        EXPECT_FALSE(s.container->viewControllers()[i]->oscSelectButtonHidden());
    }
    // The content page starts at 128 (4 + 120 + 4) and leaves a 4-point margin on each side and at
    // the bottom.
    expectRect(s.container->mainViewController()->view()->frame(), CGRectMake(4, 128, W - 8, H - 132));
    // The tablet builds none of the top bar's controls.
    EXPECT_EQ(s.container->oscSegmentedControl(), nullptr);
    EXPECT_EQ(s.container->patchButton(), nullptr);
    EXPECT_EQ(s.container->writeButton(), nullptr);
    EXPECT_EQ(s.container->patchLabel(), nullptr);
    EXPECT_EQ(s.container->oscLabel(), nullptr);
    // viewSize reports the panel size.
    EXPECT_DOUBLE_EQ(s.container->viewSize().width, w);
    EXPECT_DOUBLE_EQ(s.container->viewSize().height, 120);
    EXPECT_TRUE(test::writeScreen(s.page.host, "patch-container"));
}

TEST(PatchContainer, PhoneTopBarFollowsItsLayoutTable) {
    Stage s(DeviceProfile::phone());
    const CGRect b = s.container->view()->bounds();
    const double W = b.size.width, H = b.size.height;
    // The phone has no panels.
    EXPECT_TRUE(s.container->viewControllers().empty());
    // Top bar from left: label 12..72, patch button at 72 a quarter wide, Write 12 after it; the
    // selector ends 4 from the right edge with its label 40 wide just before it.
    expectRect(s.container->patchLabel()->frame(), CGRectMake(12, 4, 60, 32));
    expectRect(s.container->patchButton()->frame(), CGRectMake(72, 8, W * 0.25, 24));
    expectRect(s.container->writeButton()->frame(), CGRectMake(72 + W * 0.25 + 12, 8, 60, 24));
    expectRect(s.container->oscSegmentedControl()->frame(), CGRectMake(W - 164, 8, 160, 24));
    expectRect(s.container->oscLabel()->frame(), CGRectMake(W - 204, 4, 40, 32));
    // Content starts 36 down, below the bar, with 4-point margins left, right and at the bottom.
    expectRect(s.container->mainViewController()->view()->frame(), CGRectMake(4, 36, W - 8, H - 40));
    EXPECT_EQ(s.container->patchLabel()->text(), "Patch");
    EXPECT_EQ(s.container->oscLabel()->text(), "Osc");
    EXPECT_EQ(s.container->writeButton()->titleForState(UIControlStateNormal), "Write");
    EXPECT_EQ(s.container->oscSegmentedControl()->numberOfSegments(), 4);
    // oscButtonRect(3) starts 40 points from the right edge, and rect 0 ends at y 32.
    EXPECT_DOUBLE_EQ(s.container->oscButtonRect(3).origin.x, CGRectGetMaxX(b) - 40);
    EXPECT_DOUBLE_EQ(CGRectGetMaxY(s.container->oscButtonRect(0)), 32);
    EXPECT_TRUE(test::writeScreen(s.page.host, "patch-container"));
}

// Each type makes its page; oscillator pages get the engine's current oscillator.
TEST(PatchContainer, EachTypeShowsItsPageForTheCurrentOscillator) {
    Stage s(DeviceProfile::tablet(), WaveCompositContentTypeWave);
    // The wave type shows the wave-sequence editor.
    EXPECT_NE(dynamic_cast<VMXWaveSeqEditViewController*>(s.container->mainViewController()), nullptr);
    // Quad with C current, so pages that follow the oscillator must edit oscillator 2.
    s.page.engine()->SetProgramParam(s.part(), ProgramParamId::Structure, kStructureQuad);
    s.page.engine()->SetCurrentOsc(2);
    s.settle();
    // An unanimated switch replaces the page at once, leaving a single content child.
    s.container->setTypeAnimated(WaveCompositContentTypeMorph, false);
    s.settle();
    EXPECT_NE(dynamic_cast<VMXMorphEditViewController*>(s.container->mainViewController()), nullptr);
    EXPECT_EQ(s.contentChildren(), 1);
    // Every type from Tone to the end must make an oscillator-editing page; those that follow the
    // oscillator must be on C.
    for (int type = WaveCompositContentTypeTone; type < kWaveCompositContentTypeCount; ++type) {
        s.container->setTypeAnimated(type, false);
        s.settle();
        // Every page of these types edits the current oscillator, whatever its base.
        EXPECT_EQ(s.contentName(), patchContentName(type));
        auto* page = dynamic_cast<OscEditingPage*>(s.container->mainViewController());
        ASSERT_NE(page, nullptr) << type;
        if (patchContentFollowsOsc(type)) {
            EXPECT_EQ(page->oscIndex(), 2) << type;
        }
        EXPECT_EQ(s.contentChildren(), 1);
    }
    // A type without a page keeps what is shown.
    UIViewController* shown = s.container->mainViewController();
    // Type 11 makes no page, so even an animated switch keeps the shown page and adds no child.
    s.container->setTypeAnimated(11, true);
    EXPECT_EQ(s.container->mainViewController(), shown);
    EXPECT_EQ(s.contentChildren(), 1);
}

TEST(PatchContainer, PitchToFilterSlidesTheNewPageInAndRemovesTheOldOneAtTheEnd) {
    Stage s(DeviceProfile::tablet());
    UIViewController* pitch = s.container->mainViewController();
    ASSERT_EQ(s.contentName(), "PITCH");
    // The new page slides in from 30 points right of this frame, starting fully transparent.
    const CGRect F = pitch->view()->frame();
    s.container->setTypeAnimated(WaveCompositContentTypeFilter, true);
    // The old page stays the main one until the slide ends, and both pages are children meanwhile.
    EXPECT_EQ(s.container->mainViewController(), pitch);  // until the slide ends
    ASSERT_EQ(s.contentChildren(), 2);
    UIViewController* filter = s.container->childViewControllers().back().get();
    UIView* v = filter->view();
    // The new page's view is the last subview, so it is drawn above the old page.
    EXPECT_EQ(v->superview()->subviews().back().get(), v);  // above the old page
    EXPECT_NEAR(v->presentationFrame().origin.x, F.origin.x + 30, 1e-6);
    EXPECT_NEAR(v->presentationAlpha(), 0, 1e-6);
    // At 0.15 seconds the new page is between its start and end, and the old page is still
    // visible.
    s.page.host.advance(0.15);
    EXPECT_GT(v->presentationFrame().origin.x, F.origin.x);
    EXPECT_LT(v->presentationFrame().origin.x, F.origin.x + 30);
    EXPECT_GT(pitch->view()->presentationAlpha(), 0.1);
    EXPECT_EQ(s.contentChildren(), 2);
    // After 0.35 seconds in all, the old page is gone and the new one rests at the old frame,
    // fully opaque.
    s.page.host.advance(0.2);
    s.settle();
    EXPECT_EQ(s.contentChildren(), 1);
    EXPECT_EQ(s.container->mainViewController(), filter);
    EXPECT_EQ(s.contentName(), "FILTER");
    expectRect(v->presentationFrame(), F);
    EXPECT_DOUBLE_EQ(v->presentationAlpha(), 1);
    // The same type again changes nothing.
    s.container->setTypeAnimated(WaveCompositContentTypeFilter, true);
    EXPECT_EQ(s.container->mainViewController(), filter);
    EXPECT_EQ(s.contentChildren(), 1);
}

TEST(PatchContainer, ASwitchDuringASlideCompletesItFirstSoOnePageStays) {
    Stage s(DeviceProfile::phone());
    // A slide to the filter page is 0.1 seconds under way when amp is asked for.
    s.container->setTypeAnimated(WaveCompositContentTypeFilter, true);
    s.page.host.advance(0.1);
    // The second switch first completes the first one: filter becomes main and pitch leaves, so
    // the children are filter and the incoming amp page.
    s.container->setTypeAnimated(WaveCompositContentTypeAmp, true);
    EXPECT_EQ(s.contentName(), "FILTER");  // the first switch is complete
    EXPECT_EQ(s.contentChildren(), 2);
    s.page.host.advance(0.1);
    // The first slide's end handler does not change the main page anymore.
    EXPECT_EQ(s.contentName(), "FILTER");  // the first slide's end no longer acts
    // After 0.45 seconds in all, only amp is left, at the phone's full content frame.
    s.page.host.advance(0.25);
    s.settle();
    EXPECT_EQ(s.contentChildren(), 1);
    EXPECT_EQ(s.contentName(), "AMP");
    expectRect(s.container->mainViewController()->view()->frame(),
               CGRectMake(4, 36, s.container->view()->bounds().size.width - 8,
                          s.container->view()->bounds().size.height - 40));
}

TEST(PatchContainer, GoingOffScreenMidSlideLeavesNothingBehind) {
    test::EnginePage page;
    // A holder as root makes the container a child, so it can be detached while the window stays
    // up.
    auto holder = std::make_shared<UIViewController>();
    page.show(holder);
    auto container = std::make_shared<VMXWaveCompositViewController>(WaveCompositContentTypePitch);
    holder->addChildViewController(container);
    holder->view()->addSubview(container->viewRef());
    container->didMoveToParentViewController(holder.get());
    page.host.runPending();
    // Starts a slide and detaches the container 0.1 seconds into it.
    container->setTypeAnimated(WaveCompositContentTypeEnv, true);
    page.host.advance(0.1);
    container->willMoveToParentViewController(nullptr);
    container->view()->removeFromSuperview();
    container->removeFromParentViewController();
    // Detaching drops both the old and the incoming content pages.
    EXPECT_TRUE(container->childViewControllers().empty());
    EXPECT_EQ(container->mainViewController(), nullptr);
    // The container is released while its slide is pending; advancing the clock afterwards must
    // not reach it.
    container.reset();  // dies with its slide still running
    page.host.advance(0.5);
}

TEST(PatchContainer, PhoneSelectorShowsTheCurrentOscillatorAndDisablesThoseOutsideTheStructure) {
    Stage s(DeviceProfile::phone(), WaveCompositContentTypeAmp);
    CVxHost* engine = s.page.engine();
    // Dual with C current, set through the engine.
    engine->SetProgramParam(s.part(), ProgramParamId::Structure, kStructureDual);
    engine->SetCurrentOsc(2);
    s.settle();
    UISegmentedControl* osc = s.container->oscSegmentedControl();
    EXPECT_EQ(osc->selectedSegmentIndex(), 2);
    const bool enabled[] = {true, false, true, false};
    // Segments enabled match dual: A and C only.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(osc->isEnabledForSegmentAtIndex(i), enabled[i]) << i;

    // A tap on A sets the engine's current oscillator.
    const CGRect f = osc->frame();
    // One eighth of the width is the middle of the first of four equal segments, i.e. A's.
    s.page.host.tap(CGPointMake(f.origin.x + f.size.width / 8, CGRectGetMidY(f)));
    s.settle();
    EXPECT_EQ(engine->settings().currentOsc, 0);
    EXPECT_EQ(osc->selectedSegmentIndex(), 0);
}

TEST(PatchContainer, PhonePatchNameIsTrimmedAndShowsDashesWithoutAProgram) {
    Stage s(DeviceProfile::phone());
    CVxHost* engine = s.page.engine();
    // The program name carries trailing spaces, which the button must not show.
    engine->editPerformance().program(s.part()).setName("AIR PAD   ");
    // Posting the patch-change notification makes the container reread the name.
    NotificationCenter::defaultCenter().post(VMXHostEventPatchDidChange);  // a patch chosen elsewhere
    s.settle();
    EXPECT_EQ(s.container->patchButton()->titleForState(UIControlStateNormal), "AIR PAD");
    // With no program on the part the button shows dashes.
    engine->SetPartParam(s.part(), PartParamId::Program, -1);
    NotificationCenter::defaultCenter().post(VMXHostEventPerformanceDidChange);
    s.settle();
    EXPECT_EQ(s.container->patchButton()->titleForState(UIControlStateNormal), "----");
}

TEST(PatchContainer, WriteOpensTheDialogInPatchModeOnThePartsBankAndProgram) {
    Stage s(DeviceProfile::phone());
    CVxHost* engine = s.page.engine();
    // Bank 19 and program 7 must become the dialog's target.
    engine->SetPartParam(s.part(), PartParamId::Bank, 19);
    engine->SetPartParam(s.part(), PartParamId::Program, 7);
    s.settle();
    UIButton* write = s.container->writeButton();
    s.page.host.tap(CGPointMake(CGRectGetMidX(write->frame()), CGRectGetMidY(write->frame())));
    // Half a second lets the presentation finish.
    s.page.host.advance(0.5);
    auto* nav = dynamic_cast<PatchWritePopover*>(s.container->presentedViewController());
    ASSERT_NE(nav, nullptr);
    auto* dialog = dynamic_cast<VMXProgramWriteViewController*>(nav->viewControllers().front().get());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->mode(), 1);
    EXPECT_EQ(dialog->targetBank(), engine->GetPartParam(s.part(), PartParamId::Bank));
    EXPECT_EQ(dialog->targetIndex(), engine->GetPartParam(s.part(), PartParamId::Program));
    EXPECT_EQ(nav->popoverPresentationController()->sourceView(), write);
    // Returning None keeps the popover as it is instead of adapting it to full screen on the
    // phone.
    EXPECT_EQ(s.container->adaptivePresentationStyleForPresentationController(nullptr),
              UIModalPresentationNone);
    EXPECT_TRUE(test::writeScreen(s.page.host, "patch-container-write"));
}

TEST(PatchContainer, PatchButtonAsksForThePatchBrowserOfTheCurrentPart) {
    Stage s(DeviceProfile::phone());
    // Part 3 made current, which the request must name.
    s.page.engine()->SetCurrentPart(3);
    s.settle();
    Dictionary info;
    int posts = 0;
    auto token = NotificationCenter::defaultCenter().addObserver(VMXHostBrowserButtonPushed, nullptr,
                                                                 [&](const Notification& n) {
                                                                     info = n.userInfo;
                                                                     ++posts;
                                                                 });
    UIButton* patch = s.container->patchButton();
    s.page.host.tap(CGPointMake(CGRectGetMidX(patch->frame()), CGRectGetMidY(patch->frame())));
    s.settle();
    // One tap posts one request, of patch type, for part 3.
    ASSERT_EQ(posts, 1);
    const BrowserRequest r = browserRequestFrom(info);
    EXPECT_EQ(r.type, BrowserTypePatch);
    EXPECT_EQ(r.part, 3);
}

TEST(PatchContainer, ReactsOnceToEachNotificationAfterComingBackSeveralTimes) {
    test::EnginePage page(DeviceProfile::phone());
    auto holder = std::make_shared<UIViewController>();
    page.show(holder);
    // LFO type, with the container as a child of a root holder so it can be attached and detached
    // repeatedly.
    auto container = std::make_shared<CountingContainer>(WaveCompositContentTypeLfo);
    // Attaches the container to the holder in container order and runs the queue.
    auto attach = [&] {
        holder->addChildViewController(container);
        holder->view()->addSubview(container->viewRef());
        container->didMoveToParentViewController(holder.get());
        page.host.runPending();
    };
    // Three attach and detach rounds; each detach must leave no content page behind.
    for (int round = 0; round < 3; ++round) {
        attach();
        container->willMoveToParentViewController(nullptr);
        container->view()->removeFromSuperview();
        container->removeFromParentViewController();
        page.host.runPending();
        EXPECT_EQ(container->mainViewController(), nullptr);
        EXPECT_TRUE(container->childViewControllers().empty());
    }
    // A fourth attach, then layout, builds exactly one content page.
    attach();
    page.host.window()->layoutIfNeeded();
    EXPECT_EQ(container->childViewControllers().size(), 1u);
    // Each of the four notifications must cause exactly one refresh, so the repeated attaches did
    // not pile up observers.
    for (const char* name : {VMXHostEventPerformanceDidChange, VMXHostCurrentPartDidChanged,
                             VMXHostCurrentOscDidChanged, VMXHostEventPatchDidChange}) {
        const int before = container->refreshes;
        NotificationCenter::defaultCenter().post(name);
        EXPECT_EQ(container->refreshes - before, 1) << name;
    }
}

}  // namespace
}  // namespace vx
