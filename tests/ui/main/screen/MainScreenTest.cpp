// The main screen on the real engine: its first page, page changes and their 0.3-s transitions, the sound
// browser's and the full keyboard's states, the smallest phone's letter-box, the ball game, and that
// nothing of it calls back once it is gone.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/uikit/UIApplicationNotifications.h"
#include "tests/support/Screens.h"
#include "tests/ui/main/screen/MainScreenFixture.h"
#include "ui/effects/VMXMasterEffectiViewController.h"
#include "ui/keyboard/R5KeyboardViewController.h"
#include "ui/keyboard/R5MiniKeyboardViewController.h"
#include "ui/main/browser/R5ProgramBrowserViewController.h"
#include "ui/main/browser/VMXPerformanceBrowserViewController.h"
#include "ui/main/morph/VMXPartMorphViewController.h"
#include "ui/main/performance/VMXMainPerformanceViewController.h"
#include "ui/main/performance/VMXMainWaveViewController.h"
#include "ui/main/performance/VMXPartListViewController.h"
#include "ui/main/performance/VMXPartSelectViewController.h"
#include "ui/patch/container/VMXSubmenuViewController.h"
#include "ui/patch/container/VMXWaveCompositViewController.h"
#include "ui/shared/MainScreenFrames.h"
#include "ui/waveseq/step/VMXMainStepSeqViewController.h"

namespace vx::test {
namespace {

// Half of the screen's transition time. The tests sample an animation at this point and then
// advance another half plus 0.01 s so that they are sure to be past its end.
constexpr double kHalfway = VMXMainViewController::kTransitionSeconds / 2;

// Gives the child's position among the parent's direct subviews, from 0 at the back to the front,
// or -1 if it is not a direct child. The stacking tests compare these positions.
int indexIn(UIView* parent, UIView* child) {
    const auto& views = parent->subviews();
    for (size_t i = 0; i < views.size(); ++i)
        if (views[i].get() == child) return int(i);
    return -1;
}

// Compares two rects field by field within 1e-6. The frames come from scaled arithmetic, so exact
// equality would be too strict.
void expectRectNear(const CGRect& a, const CGRect& b) {
    EXPECT_NEAR(a.origin.x, b.origin.x, 1e-6);
    EXPECT_NEAR(a.origin.y, b.origin.y, 1e-6);
    EXPECT_NEAR(a.size.width, b.size.width, 1e-6);
    EXPECT_NEAR(a.size.height, b.size.height, 1e-6);
}

TEST(MainScreen, StartsOnTheStepScreenAsAWidePageAndDrawsItself) {
    // Runs once for the tablet and once for the phone profile. SCOPED_TRACE tags each failure with
    // the profile's name.
    for (const DeviceProfile& profile : {DeviceProfile::tablet(), DeviceProfile::phone()}) {
        SCOPED_TRACE(profile.name);
        MainScreen s(profile);
        auto* steps = dynamic_cast<VMXMainStepSeqViewController*>(s.current());
        ASSERT_NE(steps, nullptr);
        // Mode 0 is the WAVESEQ mode, as the title check below confirms; the mixer mode is 1 in
        // the switch tests.
        EXPECT_EQ(steps->mode(), 0);
        // The wide page hides the part selector. Editor pages show it (see the slide-in test).
        EXPECT_TRUE(s.main->partSelectViewController()->view()->isHidden());
        expectRectNear(steps->view()->frame(), s.main->calcBrowserViewFrame());
        EXPECT_EQ(s.header()->currentPage(), ScreenPageWaveSeq);
        EXPECT_EQ(s.header()->screenTitleButton()->titleForState(UIControlStateNormal), "WAVESEQ");
        // Back to front: backdrop, part selector, the page under the glass, then the bars.
        UIView* root = s.main->view();
        // The foreground layer is the glass. The page must sit directly beneath it, and the mini
        // keyboard and header must sit above it.
        const int glass = indexIn(root, s.main->foregroundColorLayer());
        EXPECT_EQ(indexIn(root, s.main->backgroundColorLayer()), 0);
        EXPECT_EQ(indexIn(root, s.main->partSelectViewController()->view()), 1);
        EXPECT_EQ(indexIn(root, steps->view()), glass - 1);
        EXPECT_LT(glass, indexIn(root, s.main->miniKbdViewController()->view()));
        EXPECT_LT(indexIn(root, s.main->miniKbdViewController()->view()), indexIn(root, s.header()->view()));
        // Only the pad idiom builds a submenu. The phone's controller returns null.
        EXPECT_EQ(s.main->submenuViewController() != nullptr, profile.idiom == UIUserInterfaceIdiomPad);
        // Renders the host's window to an image named main-screen; the call is expected to
        // succeed.
        EXPECT_TRUE(writeScreen(s.page.host, "main-screen"));
    }
}

TEST(MainScreen, TheTabletHeaderIsFiftyTimesTheScaleHighWithTheSubmenuRightUnderIt) {
    MainScreen s(DeviceProfile::tablet());
    const CGRect header = s.header()->view()->frame();
    // The frame is 50 times the editor scale high while the bounds stay 50 high. The header is
    // laid out in 50-point units and scaled as a whole.
    EXPECT_DOUBLE_EQ(header.size.height, 50 * s.main->editorViewFrameScale());
    EXPECT_DOUBLE_EQ(s.header()->view()->bounds().size.height, 50);
    EXPECT_DOUBLE_EQ(s.main->submenuViewController()->view()->frame().origin.y, CGRectGetMaxY(header));
    // At the larger tablets' scale the same rule leaves no gap either.
    const MainScreenFrames large(CGRectMake(0, 0, 1366, 1024), DeviceTypePadLarge, true);
    EXPECT_NEAR(large.mainmenuViewFrame().size.height, 66.5, 1e-4);
    EXPECT_DOUBLE_EQ(large.submenuViewFrame().origin.y, CGRectGetMaxY(large.mainmenuViewFrame()));
}

TEST(MainScreen, TheSmallestPhoneIsLetterBoxedTopAndBottom) {
    // The smallest phone is 480×320. Both insets are equal, so 2 × 24.788733 = 49.577465 is cut
    // from the height, leaving a band of about 270.42 points.
    MainScreen s(smallestPhone());
    const double inset = s.main->verticalInset();
    EXPECT_NEAR(inset, 24.788733, 1e-6);
    EXPECT_NEAR(s.main->editorViewFrameScale(), 0.6760563, 1e-7);
    const CGRect bounds = s.main->view()->bounds();
    // The header starts at the top inset and the mini keyboard ends at the bottom inset, so
    // nothing is drawn in the letter-box bars.
    EXPECT_NEAR(s.header()->view()->frame().origin.y, inset, 1e-9);
    EXPECT_NEAR(CGRectGetMaxY(s.main->miniKbdViewController()->view()->frame()),
                CGRectGetMaxY(bounds) - inset, 1e-9);
    // Backdrop and glass are inset the same way and fill only the band between the bars.
    expectRectNear(s.main->backgroundColorLayer()->frame(), CGRectInset(bounds, 0, inset));
    expectRectNear(s.main->foregroundColorLayer()->frame(), CGRectInset(bounds, 0, inset));
    // The keyboard page subtracts both insets from its height.
    EXPECT_NEAR(s.main->keyboardViewSize().height,
                bounds.size.height - 44 * s.main->editorViewFrameScale() - 49.577465, 1e-5);
    // Every other device has none.
    MainScreen phone(DeviceProfile::phone());
    EXPECT_EQ(phone.main->verticalInset(), 0);
    EXPECT_EQ(phone.header()->view()->frame().origin.y, 0);
}

TEST(MainScreen, SwitchingBetweenWaveSeqAndMixerKeepsTheStepScreen) {
    MainScreen s(DeviceProfile::phone());
    UIViewController* steps = s.current();
    // WAVESEQ and MIXER are two modes of one step controller. A switch between them keeps the
    // object and only changes its mode.
    s.request(ScreenPageMixer, ScreenTransitionSwitch);
    EXPECT_EQ(s.current(), steps);
    auto* step = dynamic_cast<VMXMainStepSeqViewController*>(steps);
    EXPECT_EQ(step->mode(), 1);
    // Mode 1 builds the mixer's part rows. Eight are expected.
    EXPECT_EQ(step->partViewControllers().size(), 8u);  // the mixer rows of the switch
    EXPECT_EQ(s.header()->screenTitleButton()->titleForState(UIControlStateNormal), "MIXER");
    // The same page again with type 0 changes nothing but the title it already has.
    s.request(ScreenPageMixer);
    // After the repeated request, the mode and the row count are both unchanged, so nothing is
    // rebuilt.
    EXPECT_EQ(step->mode(), 1);
    EXPECT_EQ(step->partViewControllers().size(), 8u);
}

// The step screen switches its mode in place; made fresh by a switch from another page it still takes the
// wide page's frame (else it kept the size it was made with).
TEST(MainScreen, ASwitchBackToTheStepScreenGivesTheNewScreenTheWideFrame) {
    // Each step-screen page gets a fresh screen.
    for (ScreenPage page : {ScreenPageWaveSeq, ScreenPageMixer}) {
        MainScreen s(DeviceProfile::tablet());
        // Leaving for EFFECT disposes of the step screen (see the next test), so the switch back
        // has to create a new one, and that one must get the wide frame.
        s.request(ScreenPageEffect, ScreenTransitionSwitch);
        s.request(page, ScreenTransitionSwitch);
        auto* steps = dynamic_cast<VMXMainStepSeqViewController*>(s.current());
        ASSERT_NE(steps, nullptr);
        expectRectNear(steps->view()->frame(), s.main->calcBrowserViewFrame());
    }
}

TEST(MainScreen, ASwitchToAnotherPageDisposesTheOldOneAtOnceAndFadesTheNewOneIn) {
    MainScreen s(DeviceProfile::tablet());
    // A weak pointer observes the old page without keeping it alive. Its expiry right after the
    // request shows the page was freed before any animation time passed.
    std::weak_ptr<UIViewController> old = s.current()->weak_from_this();
    s.request(ScreenPageEffect, ScreenTransitionSwitch);
    EXPECT_TRUE(old.expired());
    auto* effect = dynamic_cast<VMXMasterEffectiViewController*>(s.current());
    ASSERT_NE(effect, nullptr);
    UIView* v = effect->view();
    expectRectNear(v->frame(), s.main->calcBrowserViewFrame());
    // presentationAlpha is the value in flight. The fade starts at 0, is between 0.2 and 0.8
    // halfway, and reaches 1 after the full time plus 0.01.
    EXPECT_DOUBLE_EQ(v->presentationAlpha(), 0);
    s.page.host.advance(kHalfway);
    EXPECT_GT(v->presentationAlpha(), 0.2);
    EXPECT_LT(v->presentationAlpha(), 0.8);
    s.page.host.advance(kHalfway + 0.01);
    EXPECT_DOUBLE_EQ(v->presentationAlpha(), 1);
    // The tablet's submenu follows the page that is now shown.
    EXPECT_EQ(s.main->submenuViewController()->currentPage(), ScreenPageEffect);
}

TEST(MainScreen, TheEditEntrySlidesTheEditorInFromTheRightAndTheSelectorFromTheLeft) {
    MainScreen s(DeviceProfile::tablet());
    // A slide-in entry to the WAVE editor. The editor starts a quarter of its width right of its
    // target and slides left. The part selector starts one full width left of its home and slides
    // right.
    s.request(ScreenPageWave, ScreenTransitionSlideIn);
    auto* editor = dynamic_cast<VMXWaveCompositViewController*>(s.current());
    ASSERT_NE(editor, nullptr);
    // The WAVE page opens the composite editor in type 0. MOD gives type 4 and PITCH type 5 below.
    EXPECT_EQ(editor->type(), 0);
    UIView* page = editor->view();
    UIView* selector = s.main->partSelectViewController()->view();
    const CGRect target = s.main->calcEditorFrame();
    const CGRect selectorHome = s.main->partSelectViewFrame();
    EXPECT_FALSE(selector->isHidden());
    // Example: a target at x 100 with width 800 starts at 300. A selector home at x 0 with width w
    // starts at −w.
    EXPECT_NEAR(page->presentationFrame().origin.x, target.origin.x + target.size.width / 4, 1e-6);
    EXPECT_NEAR(selector->presentationFrame().origin.x, selectorHome.origin.x - selectorHome.size.width,
                1e-6);
    s.page.host.advance(kHalfway);
    EXPECT_GT(page->presentationFrame().origin.x, target.origin.x);
    EXPECT_LT(page->presentationFrame().origin.x, target.origin.x + target.size.width / 4);
    EXPECT_LT(selector->presentationFrame().origin.x, selectorHome.origin.x);
    s.page.host.advance(kHalfway + 0.01);
    // Both slides end exactly on their resting frames, with the editor fully opaque.
    expectRectNear(page->presentationFrame(), target);
    expectRectNear(selector->presentationFrame(), selectorHome);
    EXPECT_DOUBLE_EQ(page->presentationAlpha(), 1);
    EXPECT_TRUE(writeScreen(s.page.host, "main-screen-editor"));
}

TEST(MainScreen, TheTabletsSubmenuAsksForItsPagesAndMarksTheShownOne) {
    MainScreen s(DeviceProfile::tablet());
    VMXSubmenuViewController* submenu = s.main->submenuViewController();
    // Looks a page button up by its tag, which holds the page number, and gives null when no
    // button has that tag.
    auto button = [&](int page) -> VMXToggleButton* {
        for (const auto& b : submenu->pageButtons())
            if (b->tag() == page) return b.get();
        return nullptr;
    };
    EXPECT_TRUE(button(ScreenPageWaveSeq)->isOn());
    UIViewController* steps = s.current();
    s.tap(button(ScreenPageMixer));
    // Tapping MIXER goes through the same in-place mode switch as a request, and the toggle marks
    // move with it.
    EXPECT_EQ(s.current(), steps);  // the step screen switches its mode in place
    EXPECT_EQ(dynamic_cast<VMXMainStepSeqViewController*>(steps)->mode(), 1);
    EXPECT_TRUE(button(ScreenPageMixer)->isOn());
    EXPECT_FALSE(button(ScreenPageWaveSeq)->isOn());
    EXPECT_TRUE(button(ScreenPageMod)->isHidden());  // the patch pages' buttons show on patch pages only
    // Patch pages such as MORPH unhide the patch-page buttons. That is why MOD can be tapped
    // afterwards.
    s.request(ScreenPageMorph);
    EXPECT_TRUE(button(ScreenPageMorph)->isOn());
    EXPECT_FALSE(button(ScreenPageMod)->isHidden());
    s.tap(button(ScreenPageMod));
    auto* editor = dynamic_cast<VMXWaveCompositViewController*>(s.current());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->type(), 4);
    EXPECT_EQ(s.header()->currentPage(), ScreenPageMod);
}

TEST(MainScreen, TheOscillatorEditorChangesInPlaceAndARepeatedRequestChangesNothing) {
    MainScreen s(DeviceProfile::phone());
    // A request without a type. MORPH opens the composite editor, and PITCH then reuses that
    // object with type 5.
    s.request(ScreenPageMorph);
    auto* editor = dynamic_cast<VMXWaveCompositViewController*>(s.current());
    ASSERT_NE(editor, nullptr);
    s.request(ScreenPagePitch);
    EXPECT_EQ(s.current(), editor);
    EXPECT_EQ(editor->type(), 5);
    EXPECT_EQ(s.header()->screenTitleButton()->titleForState(UIControlStateNormal), "PITCH");
    const CGRect frame = editor->view()->frame();
    // The child count and the shown child are recorded. After a repeated PITCH request they must
    // be the same, which shows the request rebuilt nothing.
    const size_t children = editor->childViewControllers().size();
    const UIViewController* shown = editor->mainViewController();
    s.request(ScreenPagePitch);
    EXPECT_EQ(editor->childViewControllers().size(), children);
    EXPECT_EQ(editor->mainViewController(), shown);
    // Page 14 and numbers without a page leave page, title and frame alone.
    for (int none : {14, 28, 99, -3}) {
        // Each value must leave the controller, the header's page and the editor's frame exactly
        // as they were.
        s.request(none);
        EXPECT_EQ(s.current(), editor);
        EXPECT_EQ(s.header()->currentPage(), ScreenPagePitch);
        expectRectNear(editor->view()->frame(), frame);
    }
}

// LIST, MIDI and WAVES chosen from the PAGE menu's MORE rows.
TEST(MainScreen, OnATabletPageZeroTwiceMakesThePartListOnce) {
    MainScreen s(DeviceProfile::tablet());
    // Re-reads the current page on every call, because choosing a page can replace the controller.
    auto partList = [&s] { return dynamic_cast<VMXPartListViewController*>(s.current()); };
    ASSERT_TRUE(s.choosePage(ScreenPageList));
    ASSERT_NE(partList(), nullptr);
    EXPECT_EQ(partList()->type(), PartListContentTypeParameter);
    // A weak pointer to the first part list. Choosing LIST again must keep this object, but MIDI
    // must replace it (it expires), so the list's content type is never changed in place.
    std::weak_ptr<UIViewController> first = s.current()->weak_from_this();
    ASSERT_TRUE(s.choosePage(ScreenPageList));
    EXPECT_EQ(s.current(), first.lock().get());
    ASSERT_TRUE(s.choosePage(ScreenPageMidi));
    ASSERT_NE(partList(), nullptr);
    EXPECT_EQ(partList()->type(), PartListContentTypeMidi);
    EXPECT_TRUE(first.expired());
    // Back to LIST builds a new part list in the parameter type.
    ASSERT_TRUE(s.choosePage(ScreenPageList));
    ASSERT_NE(partList(), nullptr);
    EXPECT_EQ(partList()->type(), PartListContentTypeParameter);
    EXPECT_EQ(s.header()->currentPage(), ScreenPageList);
    // A request without a page asks for page 0.
    ASSERT_TRUE(s.choosePage(ScreenPageWaves));
    EXPECT_NE(dynamic_cast<VMXMainWaveViewController*>(s.current()), nullptr);
    // A bare post carries no page number. The screen leaves WAVES and lands on LIST.
    NotificationCenter::defaultCenter().post(VMXHostScreenTransitionDidRequested);
    s.page.host.runPending();
    EXPECT_EQ(s.header()->currentPage(), ScreenPageList);
    EXPECT_NE(partList(), nullptr);
}

TEST(MainScreen, TheBrowserOpensClosesOnASecondPushAndTheGlassReturnsWhenItHasGone) {
    MainScreen s(DeviceProfile::tablet());
    auto* steps = dynamic_cast<VMXMainStepSeqViewController*>(s.current());
    // Opens a patch browser for part 3. It takes the type and part, suspends the step screen's
    // scope, snaps the glass to 0 and stacks itself just under the glass.
    requestBrowser(BrowserTypePatch, 3);
    s.page.host.runPending();
    R5ProgramBrowserViewController* browser = s.main->perfBrowser();
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->browserType(), BrowserTypePatch);
    EXPECT_EQ(browser->partIndex(), 3);
    EXPECT_FALSE(steps->glActive());
    EXPECT_DOUBLE_EQ(s.main->foregroundColorLayer()->alpha(), 0);
    EXPECT_EQ(indexIn(s.main->view(), browser->view()),
              indexIn(s.main->view(), s.main->foregroundColorLayer()) - 1);
    // Lets the opening fade finish, so the second push below meets a fully open browser.
    s.settle();
    // The second push starts the fade-out; the browser stays until it reports that it has closed.
    requestBrowser(BrowserTypePerformance);
    s.page.host.runPending();
    EXPECT_FALSE(browser->isActive()) << "fading out";
    EXPECT_EQ(s.main->perfBrowser(), browser);
    // Past kFadeSeconds the browser reports that it has closed. Only then does the screen drop it
    // and resume the scope.
    s.page.host.advance(R5ProgramBrowserViewController::kFadeSeconds + 0.01);
    EXPECT_EQ(s.main->perfBrowser(), nullptr);
    EXPECT_TRUE(steps->glActive());
    UIView* glass = s.main->foregroundColorLayer();
    // After the browser has gone, the glass fades back in over the screen's transition time, so
    // halfway it is between 0.2 and 0.8.
    s.page.host.advance(kHalfway);
    EXPECT_GT(glass->presentationAlpha(), 0.2);
    EXPECT_LT(glass->presentationAlpha(), 0.8);
    s.settle();
    EXPECT_DOUBLE_EQ(glass->presentationAlpha(), 1);
}

TEST(MainScreen, ABrowserRequestSetsTheTypePartAndOscillatorItNames) {
    struct Case {
        int type, part, osc;
        int wantType, wantPart, wantOsc;
        bool suspendsScope;
    };
    // What the request does not name keeps the browser's own start: the current part (0) and no
    // oscillator (-1).
    const Case cases[] = {
        {0, 5, 2, 0, 0, -1, true}, {1, 5, 2, 1, 5, -1, true},   {2, 6, 3, 2, 6, 3, false},
        {3, 7, 1, 3, 7, 1, false}, {9, 4, 2, -1, 0, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // A fresh screen for each case, so no browser state carries over.
        MainScreen s(DeviceProfile::phone());
        NotificationCenter::defaultCenter().post(VMXHostBrowserButtonPushed, nullptr,
                                                 {{VMXHostBrowserTypeInfo, c.type},
                                                  {VMXHostBrowserTypePatchPartInfo, c.part},
                                                  {VMXHostBrowserTypeWaveInfo, c.osc}});
        s.page.host.runPending();
        R5ProgramBrowserViewController* browser = s.main->perfBrowser();
        ASSERT_NE(browser, nullptr);
        EXPECT_EQ(browser->browserType(), c.wantType);
        EXPECT_EQ(browser->partIndex(), c.wantPart);
        EXPECT_EQ(browser->waveIndex(), c.wantOsc);
        // In this table only types 0 and 1 suspend the step screen's scope.
        EXPECT_EQ(dynamic_cast<VMXMainStepSeqViewController*>(s.current())->glActive(), !c.suspendsScope);
        expectRectNear(browser->view()->frame(), s.main->calcBrowserViewFrame());
    }
}

TEST(MainScreen, APageRequestWhileBrowsingSwitchesAtOnceAboveTheFadingBrowser) {
    MainScreen s(DeviceProfile::tablet());
    requestBrowser(BrowserTypePerformance);
    s.page.host.runPending();
    s.settle();
    R5ProgramBrowserViewController* browser = s.main->perfBrowser();
    // A page request while browsing starts the browser's fade-out and switches the page at once,
    // with no waiting for the browser to close.
    s.request(ScreenPageFilter);
    EXPECT_FALSE(browser->isActive()) << "fading out";
    UIView* root = s.main->view();
    UIView* page = s.current()->view();
    EXPECT_NE(dynamic_cast<VMXWaveCompositViewController*>(s.current()), nullptr);
    // The new page sits above the fading browser but still under the glass.
    EXPECT_GT(indexIn(root, page), indexIn(root, browser->view()));
    EXPECT_LT(indexIn(root, page), indexIn(root, s.main->foregroundColorLayer()));
    s.settle();
    EXPECT_EQ(s.main->perfBrowser(), nullptr);
    // Once the fade has ended, the browser is gone and the glass is back at full alpha.
    EXPECT_DOUBLE_EQ(s.main->foregroundColorLayer()->presentationAlpha(), 1);
}

TEST(MainScreen, TheKeyboardSlidesUpAndDownAndAPushDuringTheSlideKeepsTheSamePage) {
    MainScreen s(DeviceProfile::tablet());
    R5MiniKeyboardViewController* mini = s.main->miniKbdViewController();
    s.tap(mini->keyboardButton());
    R5KeyboardViewController* keys = s.main->keyboardViewController();
    ASSERT_NE(keys, nullptr);
    EXPECT_TRUE(s.main->keyboardViewIsOn());
    EXPECT_EQ(keys->controlMode(), KeyboardControlModeKeyboard);
    const CGRect bounds = s.main->view()->bounds();
    // The keyboard page's top rests 337 × scale above the bottom. At scale 1 that is 337 points.
    const double shownY = CGRectGetMaxY(bounds) - 337 * s.main->editorViewFrameScale();
    s.settle();
    EXPECT_NEAR(keys->view()->presentationFrame().origin.y, shownY, 1e-6);
    // Down: it slides below the screen...
    s.tap(keys->closeButton());
    EXPECT_FALSE(s.main->keyboardViewIsOn());
    // 0.1 s into the slide down, the top is between its shown position and the bottom edge.
    s.page.host.advance(0.1);
    const double midway = keys->view()->presentationFrame().origin.y;
    EXPECT_GT(midway, shownY);
    EXPECT_LT(midway, CGRectGetMaxY(bounds));
    // ...and the XY pad button brings the same page back up in the pad's mode.
    s.tap(mini->vortaPadButton());
    EXPECT_EQ(s.main->keyboardViewController(), keys);
    EXPECT_EQ(keys->controlMode(), KeyboardControlModeXYPad);
    s.settle();
    EXPECT_EQ(s.main->keyboardViewController(), keys);
    EXPECT_NEAR(keys->view()->presentationFrame().origin.y, shownY, 1e-6);
    // A full slide down destroys it; showing again makes a new page.
    std::weak_ptr<UIViewController> gone = keys->weak_from_this();
    s.tap(keys->closeButton());  // the page covers the mini keyboard while it is up
    s.page.host.advance(VMXMainViewController::kTransitionSeconds + 0.01);
    EXPECT_TRUE(gone.expired());
    EXPECT_EQ(s.main->keyboardViewController(), nullptr);
}

TEST(MainScreen, OnAPhoneTheMiniKeyboardHasNoKeyboardButtonAndItsVectorButtonOpensThePad) {
    MainScreen s(DeviceProfile::phone());
    R5MiniKeyboardViewController* mini = s.main->miniKbdViewController();
    // The phone's mini keyboard builds no keyboard button, so the pad button is the only way in.
    EXPECT_EQ(mini->keyboardButton(), nullptr);
    s.tap(mini->vortaPadButton());
    R5KeyboardViewController* keys = s.main->keyboardViewController();
    ASSERT_NE(keys, nullptr);
    EXPECT_EQ(keys->controlMode(), KeyboardControlModeXYPad);
}

TEST(MainScreen, TheScaleButtonOpensTheChooserWithTheKeysStillPlayable) {
    MainScreen s(DeviceProfile::tablet());
    // The scale chooser opens as a popover anchored to the scale button.
    s.tap(s.main->miniKbdViewController()->scaleButton());
    s.settle();
    UIViewController* chooser = s.main->presentedViewController();
    ASSERT_NE(chooser, nullptr);
    const auto passthrough = chooser->popoverPresentationController()->passthroughViews();
    // The only passthrough view is the mini keyboard's view. Touches there reach the keys while
    // the chooser is up.
    ASSERT_EQ(passthrough.size(), 1u);
    EXPECT_EQ(passthrough[0], s.main->miniKbdViewController()->miniKeyboardView());
    EXPECT_EQ(chooser->popoverPresentationController()->sourceView(),
              s.main->miniKbdViewController()->scaleButton());
}

TEST(MainScreen, OneGameForOneRequestAfterTheScreenHasComeBack) {
    MainScreen s(DeviceProfile::tablet());
    // Takes the screen through a non-animated disappearance. A ball-game request is then ignored,
    // because the screen stops observing while hidden.
    s.main->beginAppearanceTransition(false, false);
    s.main->endAppearanceTransition();
    requestBallGame();
    s.page.host.runPending();
    EXPECT_EQ(s.main->pongViewController(), nullptr);  // not observing while gone
    // After reappearing, the screen observes again and one request makes one game.
    s.main->beginAppearanceTransition(true, false);
    s.main->endAppearanceTransition();
    requestBallGame();
    s.page.host.runPending();
    PongViewController* game = s.main->pongViewController();
    ASSERT_NE(game, nullptr);
    const auto& children = s.main->childViewControllers();
    // Counts the child controllers that are games. Exactly one must exist.
    EXPECT_EQ(
        std::count_if(children.begin(), children.end(),
                      [](const auto& c) { return dynamic_cast<PongViewController*>(c.get()) != nullptr; }),
        1);
    // The game's view is the frontmost subview of the screen.
    EXPECT_EQ(s.main->view()->subviews().back().get(), game->view());
    s.main->dismissPongViewController(game);
    EXPECT_EQ(s.main->pongViewController(), nullptr);
}

TEST(MainScreen, TheLifeCycleSuspendsAndResumesTheOscilloscope) {
    MainScreen s(DeviceProfile::tablet());
    auto* steps = dynamic_cast<VMXMainStepSeqViewController*>(s.current());
    auto& center = NotificationCenter::defaultCenter();
    // Each post is checked right away, with no runPending. Background, terminate and resign-active
    // suspend the scope, and foreground resumes it.
    center.post(UIApplicationDidEnterBackgroundNotification);
    EXPECT_FALSE(steps->glActive());
    center.post(UIApplicationWillEnterForegroundNotification);
    EXPECT_TRUE(steps->glActive());
    center.post(UIApplicationWillTerminateNotification);
    EXPECT_FALSE(steps->glActive());
    center.post(UIApplicationWillResignActiveNotification);
    EXPECT_FALSE(steps->glActive());
    // With a browser open the foreground leaves it suspended.
    requestBrowser(BrowserTypePerformance);
    s.page.host.runPending();
    center.post(UIApplicationWillEnterForegroundNotification);
    EXPECT_FALSE(steps->glActive());
}

TEST(MainScreen, NothingCallsBackOnceTheScreenIsGone) {
    MainScreen s(DeviceProfile::tablet());
    // Leaves two animations pending before teardown: a keyboard sliding down and a browser fading
    // out.
    s.tap(s.main->miniKbdViewController()->keyboardButton());
    s.settle();
    s.tap(s.main->keyboardViewController()->closeButton());  // a slide down under way
    requestBrowser(BrowserTypePerformance);
    s.page.host.runPending();
    requestBrowser(BrowserTypePerformance);  // a fade-out under way
    s.page.host.runPending();
    // The weak pointer expires once the window and the fixture let go. This shows that no other
    // strong reference to the screen remains.
    std::weak_ptr<UIViewController> main = s.main;
    s.page.host.window()->setRootViewController(nullptr);
    s.main.reset();
    EXPECT_TRUE(main.expired());
    // There are no expectations from here on. The test relies on the pending animations finishing,
    // the later requests and two rendered frames all running without reaching the freed screen.
    s.settle();
    // No observer is left behind: requests find nobody.
    requestScreenPage(ScreenPageMixer);
    requestBallGame();
    s.page.host.runPending();
    s.page.render(2);
}

}  // namespace
}  // namespace vx::test
