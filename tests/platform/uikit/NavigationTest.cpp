/*
 * Checks a navigation controller in a headless host. The bar is built from the top page's title,
 * back and right items, and an optional title view. The delegate hears did-show calls around
 * animated pushes, and the content frame depends on whether the bar is shown. Also checked are the
 * preferred content size and bar appearance. NavFixture puts a "File menu" page inside a
 * navigation controller that becomes the window's root. bar() lays the window out before returning
 * the bar, so it reflects the latest push or item change.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/uikit/HeadlessHost.h"
#include "platform/uikit/UINavigationController.h"

namespace {

// Logs each did-show call in order, keeping the raw controller pointer (compared against .get())
// and the animated flag.
class NavigationRecorder : public UINavigationControllerDelegate {
  public:
    std::vector<std::pair<UIViewController*, bool>> shown;
    void navigationControllerDidShowViewControllerAnimated(UINavigationController*, UIViewController* c,
                                                           bool animated) override {
        shown.emplace_back(c, animated);
    }
};

std::shared_ptr<UIViewController> page(const std::string& title) {
    auto p = std::make_shared<UIViewController>();
    p->setTitle(title);
    return p;
}

struct NavFixture {
    HeadlessHost host;
    std::shared_ptr<UIViewController> first = page("File menu");
    std::shared_ptr<UINavigationController> nav = std::make_shared<UINavigationController>(first);
    NavFixture() { host.window()->setRootViewController(nav); }
    UINavigationBar* bar() {
        host.window()->layoutIfNeeded();
        return nav->navigationBar();
    }
};

// After the push, the back button carries the previous page's title, and the title's frame must
// lie between the back button's right edge and the right button's left edge. The tap converts (10,
// 20) in the right button to window coordinates (nullptr target) and must run the item's action
// once.
TEST(Navigation, BarShowsTitleBackAndRightItemsOfTheTopPage) {
    NavFixture f;
    EXPECT_EQ(f.bar()->titleLabel()->text(), "File menu");
    EXPECT_TRUE(f.bar()->backButton()->isHidden());
    int more = 0;
    auto second = page("Pick a template to create a sound");
    second->navigationItem()->setRightBarButtonItem(std::make_shared<UIBarButtonItem>(
        "More", UIBarButtonItemStylePlain, [&](UIBarButtonItem*) { ++more; }));
    f.nav->pushViewController(second, false);
    UINavigationBar* bar = f.bar();
    EXPECT_FALSE(bar->backButton()->isHidden());
    EXPECT_EQ(bar->backButton()->currentTitle(), "File menu");
    EXPECT_EQ(bar->rightButton()->currentTitle(), "More");
    // The title sits between the buttons.
    EXPECT_GE(bar->titleLabel()->frame().origin.x, CGRectGetMaxX(bar->backButton()->frame()));
    EXPECT_LE(CGRectGetMaxX(bar->titleLabel()->frame()), bar->rightButton()->frame().origin.x);
    f.host.tap(bar->rightButton()->convertPointToView({10, 20}, nullptr));
    EXPECT_EQ(more, 1);
    // A title view takes the title's place.
    auto tv = std::make_shared<UIView>(CGRectMake(0, 0, 120, 30));
    second->navigationItem()->setTitleView(tv);
    // f.bar() is called only for its layout. After it the title label is hidden, and the title
    // view sits in the bar centred at half its height.
    f.bar();
    EXPECT_TRUE(f.nav->navigationBar()->titleLabel()->isHidden());
    EXPECT_EQ(tv->superview(), f.nav->navigationBar());
    EXPECT_NEAR(CGRectGetMidY(tv->frame()), kNavigationBarHeight / 2, 0.5);
}

TEST(Navigation, BackTitleIsThePreviousTitleOrBackWhenLong) {
    const struct {
        const char* previous;
        const char* shown;
    } cases[] = {{"Banks", "Banks"}, {"A title far too long for a back button", "Back"}, {"", "Back"}};
    for (const auto& c : cases) {
        NavFixture f;
        f.first->setTitle(c.previous);
        f.nav->pushViewController(page("Next"), false);
        EXPECT_EQ(f.bar()->backButton()->currentTitle(), c.shown) << c.previous;
    }
}

// The first animated push reports nothing until its slide ends. A second push during that slide
// finishes the first, so A is reported at once, and advancing one second finishes B's slide. The
// stack then holds the root, A and B, and A's view has left the window. popToRoot returns the two
// popped controllers. r is destroyed before f, so the delegate is cleared first.
TEST(Navigation, DelegateHearsDidShowAfterTheSlideAndPushDuringASlideFinishesItFirst) {
    NavFixture f;
    NavigationRecorder r;
    f.nav->setDelegate(&r);
    auto a = page("A"), b = page("B");
    f.nav->pushViewController(a, true);
    EXPECT_TRUE(r.shown.empty());
    f.nav->pushViewController(b, true);  // during the first slide
    EXPECT_EQ(r.shown.size(), 1u);
    f.host.advance(1);
    ASSERT_EQ(r.shown.size(), 2u);
    EXPECT_EQ(r.shown[0].first, a.get());
    EXPECT_EQ(r.shown[1].first, b.get());
    EXPECT_TRUE(r.shown[1].second);
    EXPECT_EQ(f.nav->viewControllers().size(), 3u);
    EXPECT_EQ(f.nav->topViewController(), b.get());
    EXPECT_FALSE(a->view()->window());
    EXPECT_EQ(f.nav->popToRootViewControllerAnimated(false).size(), 2u);
    EXPECT_EQ(f.nav->topViewController(), f.first.get());
    f.nav->setDelegate(nullptr);
}

// The default host window is 1024 x 768. The page sits below the bar's height, and fills the whole
// window once the bar is hidden.
TEST(Navigation, ContentSitsUnderTheBarOrFillsWhenItIsHidden) {
    NavFixture f;
    f.host.window()->layoutIfNeeded();
    EXPECT_EQ(f.first->view()->frame(),
              CGRectMake(0, kNavigationBarHeight, 1024, 768 - kNavigationBarHeight));
    f.nav->setNavigationBarHidden(true);
    f.host.window()->layoutIfNeeded();
    EXPECT_EQ(f.first->view()->frame(), CGRectMake(0, 0, 1024, 768));
    EXPECT_TRUE(f.nav->navigationBar()->isHidden());
}

// The size is zero until the top page sets one, then the top page's size plus the bar's height. A
// size set on the navigation controller itself wins.
TEST(Navigation, PreferredSizeIsTheTopPagesPlusTheBar) {
    NavFixture f;
    EXPECT_EQ(f.nav->preferredContentSize(), CGSizeZero);
    f.first->setPreferredContentSize({380, 350});
    EXPECT_EQ(f.nav->preferredContentSize(), (CGSize{380, 350 + kNavigationBarHeight}));
    auto next = page("Next");
    next->setPreferredContentSize({300, 200});
    f.nav->pushViewController(next, false);
    EXPECT_EQ(f.nav->preferredContentSize(), (CGSize{300, 200 + kNavigationBarHeight}));
    f.nav->setPreferredContentSize({350, 650});
    EXPECT_EQ(f.nav->preferredContentSize(), (CGSize{350, 650}));
}

// appearance() is shared across bars. The tint is set before the fixture builds its bar so the new
// bar takes it, and it is reset at the end so other tests do not see it. Pixel (500, 10) lies in
// the bar, and masking off alpha leaves white RGB.
TEST(Navigation, TranslucentAndTintedBars) {
    UINavigationBar::appearance().setTintColor(UIColor(0.2, 0.7, 0.9, 1));
    NavFixture f;
    UINavigationBar* bar = f.nav->navigationBar();
    EXPECT_TRUE(bar->isTranslucent());
    EXPECT_EQ(bar->tintColor(), UIColor(0.2, 0.7, 0.9, 1));
    bar->setTranslucent(false);
    bar->setBarTintColor(UIColor::whiteColor());
    const UIImageRef img = f.host.render();
    EXPECT_EQ(img->pixelAt(500, 10) & 0xFFFFFF, 0xFFFFFFu);  // an opaque white bar
    UINavigationBar::appearance() = {};
}

}  // namespace
