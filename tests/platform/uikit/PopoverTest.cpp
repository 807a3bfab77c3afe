/*
 * Checks popover placement as a pure function and popover presentation end to end. placePopover
 * takes the window, the source rect, the wanted size, the permitted arrow directions and the
 * margins. It returns an arrow direction, a content frame and an arrow tip. PopoverFixture gives a
 * root page a button near the top right edge and a pass-through button, and sets up a menu
 * controller to appear as a popover from that button with a Watcher as delegate. show() presents
 * it animated and advances the host 0.3 s so it settles. The tests then tap, dismiss in code,
 * stack presentations, scroll oversized content and nest a navigation stack.
 */
#include <gtest/gtest.h>

#include "platform/uikit/HeadlessHost.h"
#include "platform/uikit/PopoverPlacement.h"
#include "platform/uikit/ScrollingContentHost.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIPopoverPresentationController.h"

namespace {

// Ten points each side: every popover must stay inside the window inset by these.
const UIEdgeInsets kMargins{10, 10, 10, 10};

TEST(PopoverPlacement, PicksTheFirstSideWithRoomAndStaysInsideTheWindow) {
    // The phone window less the margins leaves 647 x 355. A 560-high popover placed left of the
    // source (arrow Right) is cut to 355. A 650-wide one is cut to 647 and placed below (arrow
    // Up), at the room left under the source.
    const CGRect tablet = CGRectMake(0, 0, 1024, 768), phone = CGRectMake(0, 0, 667, 375);
    const struct {
        const char* name;
        CGRect window, source;
        CGSize size;
        unsigned permitted;
        UIPopoverArrowDirection arrow;
        CGSize shown;
    } cases[] = {
        {"below a button at the right edge",
         tablet,
         CGRectMake(974, 10, 40, 40),
         {380, 350},
         UIPopoverArrowDirectionAny,
         UIPopoverArrowDirectionUp,
         {380, 350}},
        {"above a button at the bottom",
         tablet,
         CGRectMake(500, 720, 40, 40),
         {380, 350},
         UIPopoverArrowDirectionAny,
         UIPopoverArrowDirectionDown,
         {380, 350}},
        {"beside a tall source",
         tablet,
         CGRectMake(10, 10, 60, 748),
         {300, 400},
         UIPopoverArrowDirectionAny,
         UIPopoverArrowDirectionLeft,
         {300, 400}},
        {"only the permitted side",
         tablet,
         CGRectMake(600, 300, 40, 40),
         {200, 200},
         UIPopoverArrowDirectionRight,
         UIPopoverArrowDirectionRight,
         {200, 200}},
        {"too tall for the phone: the roomiest side, cut",
         phone,
         CGRectMake(600, 8, 60, 30),
         {350, 560},
         UIPopoverArrowDirectionAny,
         UIPopoverArrowDirectionRight,
         {350, 355}},
        {"taller than any side: cut to the room below",
         phone,
         CGRectMake(300, 8, 60, 30),
         {650, 560},
         UIPopoverArrowDirectionAny,
         UIPopoverArrowDirectionUp,
         {647, 314}},
    };
    for (const auto& c : cases) {
        const PopoverPlacement p = placePopover(c.window, c.source, c.size, c.permitted, kMargins);
        EXPECT_EQ(p.arrowDirection, c.arrow) << c.name;
        EXPECT_EQ(p.contentFrame.size, c.shown) << c.name;
        // Containment in the inset window also covers the right-edge button: the 380-wide popover
        // shifts left rather than centring on a source at 974–1014.
        EXPECT_TRUE(CGRectContainsRect(UIEdgeInsetsInsetRect(c.window, kMargins), p.contentFrame)) << c.name;
        // The arrow points at the source: its tip on the source's edge, within its extent.
        const bool vertical = c.arrow == UIPopoverArrowDirectionUp || c.arrow == UIPopoverArrowDirectionDown;
        if (vertical) {
            EXPECT_GE(p.arrowTip.x, c.source.origin.x) << c.name;
            EXPECT_LE(p.arrowTip.x, CGRectGetMaxX(c.source)) << c.name;
        } else {
            EXPECT_GE(p.arrowTip.y, c.source.origin.y) << c.name;
            EXPECT_LE(p.arrowTip.y, CGRectGetMaxY(c.source)) << c.name;
        }
    }
}

// Counts should-dismiss questions and dismissals. `allow` is the answer given to should-dismiss.
class Watcher : public UIPopoverPresentationControllerDelegate {
  public:
    int asked = 0, dismissed = 0;
    bool allow = true;
    bool popoverPresentationControllerShouldDismissPopover(UIPopoverPresentationController*) override {
        ++asked;
        return allow;
    }
    void popoverPresentationControllerDidDismissPopover(UIPopoverPresentationController*) override {
        ++dismissed;
    }
};

struct PopoverFixture {
    HeadlessHost host;
    std::shared_ptr<UIViewController> root = std::make_shared<UIViewController>();
    std::shared_ptr<UIButton> button = std::make_shared<UIButton>(CGRectMake(974, 10, 40, 40));
    std::shared_ptr<UIButton> passthrough = std::make_shared<UIButton>(CGRectMake(100, 600, 80, 40));
    std::shared_ptr<UIViewController> menu = std::make_shared<UIViewController>();
    Watcher watcher;
    int passthroughTaps = 0;

    // The host takes the device profile, tablet by default. The pass-through button's target
    // counts its taps so tests can see they reached it.
    explicit PopoverFixture(const DeviceProfile& profile = DeviceProfile::tablet()) : host(profile) {
        host.window()->setRootViewController(root);
        root->view()->addSubview(button);
        root->view()->addSubview(passthrough);
        passthrough->addTarget(
            this, [this](UIControl*) { ++passthroughTaps; }, UIControlEventTouchUpInside);
        menu->setPreferredContentSize({380, 350});
        menu->setModalPresentationStyle(UIModalPresentationPopover);
        UIPopoverPresentationController* pop = menu->popoverPresentationController();
        pop->setSourceView(button.get());
        pop->setSourceRect(button->bounds());
        pop->setDelegate(&watcher);
        pop->setPassthroughViews({passthrough});
    }
    // The popover controller keeps a raw pointer to the member watcher. Clearing it in the
    // destructor body, before any member is destroyed, leaves no pointer to a dead watcher.
    ~PopoverFixture() {
        if (auto* pop = menu->popoverPresentationController()) pop->setDelegate(nullptr);
    }
    void show() {
        root->presentViewController(menu, true, nullptr);
        // Advancing 0.3 s lets the animated presentation finish before anything is measured.
        host.advance(0.3);
        host.window()->layoutIfNeeded();
    }
};

// The content keeps 380 x 350 inside the 1024 x 768 window. The tip lies within the button's span
// from 974 to 1014, at y 50, the button's bottom edge (10 + 40).
TEST(Popover, FromAButtonAtTheRightEdgeLiesInsideTheWindowWithItsArrowOnTheButton) {
    PopoverFixture f;
    f.show();
    const CGRect content = f.menu->view()->convertRectToView(f.menu->view()->bounds(), nullptr);
    EXPECT_EQ(content.size, (CGSize{380, 350}));
    EXPECT_TRUE(CGRectContainsRect(CGRectMake(0, 0, 1024, 768), content));
    const PopoverPlacement& p = f.menu->popoverPresentationController()->placement();
    EXPECT_EQ(f.menu->popoverPresentationController()->arrowDirection(), UIPopoverArrowDirectionUp);
    EXPECT_GE(p.arrowTip.x, 974);
    EXPECT_LE(p.arrowTip.x, 1014);
    EXPECT_EQ(p.arrowTip.y, 50);
}

// (140, 620) lies within the pass-through button (100–180, 600–640). (800, 200) falls in the
// content placed below the right-edge button. With allow false, an outside tap asks once and the
// popover stays. With allow true, it is dismissed after the animation and did-dismiss is heard
// once. A later tap finds nothing to dismiss.
TEST(Popover, OutsideTapDismissesWithOneDidDismissAndPassThroughViewsStayUsable) {
    PopoverFixture f;
    f.show();
    // A pass-through view takes its tap and the popover stays.
    f.host.tap({140, 620});
    EXPECT_EQ(f.passthroughTaps, 1);
    EXPECT_EQ(f.root->presentedViewController(), f.menu.get());
    EXPECT_EQ(f.watcher.dismissed, 0);
    // A tap inside the popover is the popover's own.
    f.host.tap({800, 200});
    EXPECT_EQ(f.root->presentedViewController(), f.menu.get());
    // Anywhere else: asked, dismissed, told once.
    f.watcher.allow = false;
    f.host.tap({300, 300});
    EXPECT_EQ(f.watcher.asked, 1);
    EXPECT_EQ(f.root->presentedViewController(), f.menu.get());
    f.watcher.allow = true;
    f.host.tap({300, 300});
    f.host.advance(0.3);
    EXPECT_EQ(f.root->presentedViewController(), nullptr);
    EXPECT_EQ(f.watcher.dismissed, 1);
    f.host.tap({300, 300});  // nothing left to dismiss
    f.host.advance(0.3);
    EXPECT_EQ(f.watcher.dismissed, 1);
}

// A dismissal made in code neither asks should-dismiss nor reports did-dismiss.
TEST(Popover, DismissalInCodeTellsNobody) {
    PopoverFixture f;
    f.show();
    f.root->dismissViewControllerAnimated(true, nullptr);
    f.host.advance(0.3);
    EXPECT_EQ(f.root->presentedViewController(), nullptr);
    EXPECT_EQ(f.watcher.dismissed, 0);
    EXPECT_EQ(f.watcher.asked, 0);
}

// Presenting from the root while the menu is shown puts the new controller on top of the menu.
// Dismissing from the root removes both, leaving zero presentations.
TEST(Popover, ASecondPresentationGoesOnTopOfTheTopmost) {
    PopoverFixture f;
    f.show();
    auto second = std::make_shared<UIViewController>();
    second->setModalPresentationStyle(UIModalPresentationPopover);
    second->popoverPresentationController()->setSourceView(f.passthrough.get());
    f.root->presentViewController(second, false, nullptr);
    EXPECT_EQ(f.menu->presentedViewController(), second.get());
    EXPECT_EQ(second->presentingViewController(), f.menu.get());
    EXPECT_EQ(f.host.window()->presentations().topmost(), second.get());
    // Dismissing the first takes the one above it too.
    f.root->dismissViewControllerAnimated(false, nullptr);
    EXPECT_EQ(f.host.window()->presentations().count(), 0u);
}

// On the 667 x 375 phone, the shown area must fit the window less 10 points a side. The content
// keeps its 350 x 560 size inside a ScrollingContentHost with the same contentSize. Dragging from
// near the bottom to the middle over 0.5 s, then advancing 2 s, must scroll more than 50 points
// but not past the maximum offset.
TEST(Popover, LargerThanThePhoneFitsItLessTenPointsASideAndScrolls) {
    PopoverFixture f(DeviceProfile::phone());
    f.button->setFrame(CGRectMake(600, 8, 60, 30));
    f.menu->setPreferredContentSize({350, 560});
    f.show();
    UIView* content = f.menu->view();
    auto* host = dynamic_cast<ScrollingContentHost*>(content->superview());
    ASSERT_NE(host, nullptr);
    const CGRect shown = host->convertRectToView(host->bounds(), nullptr);
    EXPECT_TRUE(CGRectContainsRect(CGRectMake(10, 10, 647, 355), shown));

    EXPECT_EQ(content->bounds().size, (CGSize{350, 560}));
    EXPECT_EQ(host->contentSize(), (CGSize{350, 560}));
    f.host.drag({CGRectGetMidX(shown), CGRectGetMaxY(shown) - 20},
                {CGRectGetMidX(shown), CGRectGetMidY(shown)}, 0.5);
    f.host.advance(2);
    EXPECT_GT(host->contentOffset().y, 50);
    EXPECT_LE(host->contentOffset().y, host->maximumContentOffset().y);
}

// A navigation stack in a popover is sized as its top page plus the bar, and pushing a page of
// another size resizes it. Dismissing from the inner page closes the popover, leaving the root
// nothing presented.
TEST(Popover, NavigationStackInsideAsksForTheTopPagePlusItsBar) {
    PopoverFixture f;
    auto page = std::make_shared<UIViewController>();
    page->setPreferredContentSize({380, 350});
    auto nav = std::make_shared<UINavigationController>(page);
    nav->setModalPresentationStyle(UIModalPresentationPopover);
    nav->popoverPresentationController()->setSourceView(f.button.get());
    f.root->presentViewController(nav, false, nullptr);
    f.host.window()->layoutIfNeeded();
    EXPECT_EQ(nav->view()->bounds().size, (CGSize{380, 350 + kNavigationBarHeight}));
    // A pushed page of another size resizes the popover.
    auto next = std::make_shared<UIViewController>();
    next->setPreferredContentSize({300, 200});
    nav->pushViewController(next, false);
    f.host.window()->layoutIfNeeded();
    EXPECT_EQ(nav->view()->bounds().size, (CGSize{300, 200 + kNavigationBarHeight}));
    // A page inside can close the popover it is in.
    next->dismissViewControllerAnimated(false, nullptr);
    EXPECT_EQ(f.root->presentedViewController(), nullptr);
}

}  // namespace
