/*
 * Tests the popover menu page by driving a RowMenu inside a UINavigationController on a headless
 * host with taps, raw touches and clock advances. MenuFixture builds the stack, lets it settle,
 * and turns a row index into a tap at that row's centre in window coordinates. One group of tests
 * checks the transitioning guard: a push sets it, the menu's own navigation delegate callbacks or
 * its reappearance clear it, and the delegate role passes between stacked menu pages. Other tests
 * check the pressed-row highlight timing, the lifetime of a pending colour reset, the drawn right
 * arrow, and that a close handler is stored but not run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "PixelCheck.h"
#include "platform/uikit/HeadlessHost.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"
#include "ui/kit/PVMenuViewController.h"

namespace vx {
namespace {

// The press tests compare a row's background with this colour exactly, so it must match the
// highlight colour applied on touch down.
const UIColor kPressed = UIColor::colorWithRed(195 / 255.0, 214 / 255.0, 219 / 255.0, 1);

// A menu page of two rows wired as the menus wire theirs; each row pushes its own next page.
class RowMenu : public PVMenuViewController {
  public:
    // Kept in creation order, so index i is the row at y = 20 + 60 * i; rowCentre and the tests
    // index into it.
    std::vector<std::shared_ptr<UIButton>> rows;
    // Indexed by row: row i pushes next[i]. It must be filled before any row is tapped, and it
    // holds strong references, so a page stored here lives until its slot is reset.
    std::vector<std::shared_ptr<UIViewController>> next;

    void viewDidLoad() override {
        PVMenuViewController::viewDidLoad();
        for (int i = 0; i < 2; ++i) {
            auto row = std::make_shared<UIButton>(CGRectMake(0, 20 + 60 * i, 300, 44));
            // Hooks up the pressed-colour behaviour that the press and drag tests below check.
            attachRowHighlight(row.get());
            row->addTarget(
                this,
                [this, i](UIControl* b) {
                    // Starts the delayed return to the normal colour before the push, so the row
                    // goes dark again after the page slides away.
                    resetButtonColor(b);
                    transitToViewController(next[static_cast<size_t>(i)], true);
                },
                UIControlEventTouchUpInside);
            // Adds the arrow image that the arrow test below checks.
            addRightArrow(row.get());
            view()->addSubview(row);
            rows.push_back(row);
        }
    }
    // Converts to the window's coordinates (nullptr target) because host.tap takes window points;
    // the rows exist only after viewDidLoad has run.
    CGPoint rowCentre(int i) const {
        const CGRect b = rows[static_cast<size_t>(i)]->bounds();
        return rows[static_cast<size_t>(i)]->convertPointToView({CGRectGetMidX(b), CGRectGetMidY(b)},
                                                                nullptr);
    }
};

struct MenuFixture {
    HeadlessHost host;
    std::shared_ptr<RowMenu> menu = std::make_shared<RowMenu>();
    std::shared_ptr<UINavigationController> nav;

    // The next pages are set before the navigation controller takes the menu, and the 0.1 s
    // advance plus layout lets the menu load and lay out its rows, so the first tapRow hits real
    // frames.
    MenuFixture() {
        menu->next = {std::make_shared<UIViewController>(), std::make_shared<UIViewController>()};
        nav = std::make_shared<UINavigationController>(menu);
        host.window()->setRootViewController(nav);
        host.advance(0.1);
        host.window()->layoutIfNeeded();
    }
    void tapRow(int i) { host.tap(menu->rowCentre(i)); }
};

TEST(PopoverMenu, StartsAtTheMenuSizeNotTransitioningAndBecomesItsNavigationsDelegate) {
    MenuFixture f;
    // 380 x 350 is the size the menu page asks for, and installing it in the stack makes it the
    // navigation delegate.
    EXPECT_EQ(f.menu->preferredContentSize(), CGSizeMake(380, 350));
    EXPECT_FALSE(f.menu->transitioning());
    EXPECT_EQ(f.nav->delegate(), f.menu.get());
}

// The second tap comes while the first push is still animating; the set guard makes
// transitToViewController ignore it, so only next[0] lands on the stack.
TEST(PopoverMenu, TwoQuickTapsPushOnePage) {
    MenuFixture f;
    f.tapRow(0);
    EXPECT_TRUE(f.menu->transitioning());
    f.tapRow(1);  // 0.05 s later: the first page is still sliding in
    f.host.advance(1.0);
    ASSERT_EQ(f.nav->viewControllers().size(), 2u);
    EXPECT_EQ(f.nav->topViewController(), f.menu->next[0].get());
    // The menu stays the delegate while a plain page is shown, so the finished slide clears the guard.
    EXPECT_FALSE(f.menu->transitioning());
}

TEST(PopoverMenu, AfterAPopTheNextTapPushes) {
    MenuFixture f;
    f.tapRow(0);
    f.host.advance(1.0);
    // Sets the guard by hand to mimic a state where no delegate callback will clear it; the pop
    // must still release it.
    f.menu->setTransitioning(true);  // as if a menu page above had taken the delegate's place
    f.nav->popViewControllerAnimated(true);
    EXPECT_FALSE(f.menu->transitioning());  // cleared as the menu starts to reappear
    f.host.advance(1.0);
    f.tapRow(1);
    f.host.advance(1.0);
    ASSERT_EQ(f.nav->viewControllers().size(), 2u);
    EXPECT_EQ(f.nav->topViewController(), f.menu->next[1].get());
}

TEST(PopoverMenu, AMenuPagePushedOverAnotherTakesTheDelegateAndGivesItBackWhenItDies) {
    MenuFixture f;
    auto second = std::make_shared<RowMenu>();
    second->next = {std::make_shared<UIViewController>(), std::make_shared<UIViewController>()};
    // A menu page replaces row 0's target, so the push puts a second delegate-taking page above
    // the first.
    f.menu->next[0] = second;
    f.tapRow(0);
    f.host.advance(1.0);
    EXPECT_EQ(f.nav->delegate(), second.get());
    EXPECT_FALSE(second->transitioning());
    EXPECT_TRUE(f.menu->transitioning());  // the page below heard nothing: its appearance clears it

    f.nav->popViewControllerAnimated(false);
    // The menu's next slot and the local pointer are the only owners the test holds, and both must
    // go for the second page to be destroyed.
    f.menu->next[0].reset();
    second.reset();  // the popped page dies: no dangling delegate stays behind
    EXPECT_EQ(f.nav->delegate(), nullptr);
    EXPECT_FALSE(f.menu->transitioning());
    f.tapRow(1);
    f.host.advance(1.0);
    EXPECT_EQ(f.nav->topViewController(), f.menu->next[1].get());
}

// Two refused pushes: one from a page with no navigation controller, and one of a controller that
// already has a parent. Neither pushes, and a refused push leaves the guard clear, so later taps
// still work.
TEST(PopoverMenu, NoNavigationControllerOrAPageWithAParentPushesNothingAndKeepsTheGuardOpen) {
    MenuFixture f;
    RowMenu loose;
    loose.transitToViewController(std::make_shared<UIViewController>(), true);
    EXPECT_FALSE(loose.transitioning());
    f.menu->transitToViewController(f.menu, true);  // already in the stack
    EXPECT_FALSE(f.menu->transitioning());
    EXPECT_EQ(f.nav->viewControllers().size(), 1u);
}

TEST(PopoverMenu, APressedRowStaysLitForThreeTenthsOfASecondAfterTheFingerLifts) {
    MenuFixture f;
    UIButton* row = f.menu->rows[0].get();
    const CGPoint at = f.menu->rowCentre(0);
    // The touch rests on row 0 for 0.1 s. The light must last until 0.3 s after lift-off, so at
    // 1.39 it is still on and at 1.41 it is off.
    f.host.inject({1.0, UITouchPhaseBegan, 1, at.x, at.y});
    EXPECT_EQ(row->backgroundColor(), kPressed);
    f.host.inject({1.1, UITouchPhaseEnded, 1, at.x, at.y});
    EXPECT_EQ(row->backgroundColor(), kPressed);
    f.host.advanceTo(1.1 + 0.29);
    EXPECT_EQ(row->backgroundColor(), kPressed);
    f.host.advanceTo(1.1 + 0.31);
    EXPECT_EQ(row->backgroundColor(), UIColor::clearColor());
}

TEST(PopoverMenu, DraggingOutOfARowClearsItsLightAtOnce) {
    MenuFixture f;
    UIButton* row = f.menu->rows[1].get();
    const CGPoint at = f.menu->rowCentre(1);
    // Moving 200 points down leaves the row, so the release counts as outside: no push happens and
    // the light goes off before any clock advance.
    f.host.play({{1.0, UITouchPhaseBegan, 1, at.x, at.y},
                 {1.1, UITouchPhaseMoved, 1, at.x, at.y + 200},  // beyond the tracking slop
                 {1.2, UITouchPhaseEnded, 1, at.x, at.y + 200}});
    EXPECT_EQ(row->backgroundColor(), UIColor::clearColor());
    EXPECT_EQ(f.nav->viewControllers().size(), 1u);
}

TEST(PopoverMenu, ARowWhosePageIsGoneBeforeTheResetStillClearsSafely) {
    HeadlessHost host;
    std::weak_ptr<UIView> watched;
    {
        auto page = std::make_shared<RowMenu>();
        // No row is tapped here, so the next pages can stay empty.
        page->next = {nullptr, nullptr};
        // Touching view() runs viewDidLoad, which creates the rows.
        page->view();
        UIButton* row = page->rows[0].get();
        watched = page->rows[0];
        // Lights the row and schedules its delayed reset; the page then dies at the end of the
        // block, before the reset has run.
        PVMenuViewController::setBgColorForButton(row);
        PVMenuViewController::resetButtonColor(row);
    }
    ASSERT_FALSE(watched.expired());  // the pending reset keeps the button
    host.advance(0.5);
    EXPECT_TRUE(watched.expired());  // and lets it go once it has run
}

TEST(PopoverMenu, TheArrowIsASquareAtTheRightEdgeAndBlankWhenDisabled) {
    HeadlessHost host;
    for (bool enabled : {true, false}) {
        SCOPED_TRACE(enabled ? "enabled" : "disabled");
        auto row = std::make_shared<UIButton>(CGRectMake(0, 0, 200, 44));
        row->setEnabled(enabled);
        // Called on a bare button with no menu, so the arrow's frame and image depend only on the
        // button's size and enabled state.
        PVMenuViewController::addRightArrow(row.get());
        auto* arrow = dynamic_cast<UIImageView*>(row->subviews().back().get());
        ASSERT_NE(arrow, nullptr);
        // The arrow is a 44-point square, the row's height, pinned to the right edge: 200 - 44 =
        // 156.
        EXPECT_EQ(arrow->frame(), CGRectMake(156, 0, 44, 44));
        EXPECT_EQ(arrow->autoresizingMask(),
                  unsigned(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleBottomMargin));
        UIImageRef image = arrow->image();
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->size(), CGSizeMake(44, 44));
        const double s = image->scale();
        int painted = 0;
        // Pixel loops run over 44 * scale device pixels, and a pixel counts as painted when its
        // alpha byte (top 8 bits of 0xAARRGGBB) is non-zero.
        for (int y = 0; y < int(44 * s); ++y)
            for (int x = 0; x < int(44 * s); ++x) painted += (image->pixelAt(x, y) >> 24) != 0;
        if (!enabled) {
            EXPECT_EQ(painted, 0);
            continue;
        }
        // The tip 14 pt inside the right edge at mid height, in the arrow's blue; the tail 8 pt left of it.
        EXPECT_TRUE(near(image->pixelAt(int(29 * s), int(22 * s)), 0x2779FB, 8))
            << hex(image->pixelAt(int(29 * s), int(22 * s)));
        EXPECT_TRUE(near(image->pixelAt(int(22.5 * s), int(14.5 * s)), 0x2779FB, 8));
        EXPECT_EQ(image->pixelAt(int(36 * s), int(22 * s)) >> 24, 0u);  // nothing right of the tip
        EXPECT_EQ(image->pixelAt(int(10 * s), int(22 * s)) >> 24, 0u);  // nor left of the tail
    }
}

// The handler must survive storage and the page's destruction without being invoked; the counter
// would catch any call.
TEST(PopoverMenu, KeepsTheCloseHandlerWithoutCallingIt) {
    int calls = 0;
    auto page = std::make_shared<RowMenu>();
    page->setCloseHandler([&calls] { ++calls; });
    ASSERT_TRUE(page->closeHandler());
    page.reset();
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace vx
