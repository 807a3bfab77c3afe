/*
 * Exercises view controllers on a headless window: tracking of live controllers, view loading and
 * appearance callbacks, containment through adding and removing children, animated navigation push
 * and pop, and popover and full-screen presentation. Page and Logged append each callback to a
 * vector they do not own, so a test can compare the exact order of calls across several
 * controllers. The Shown fixture installs a Logged root and then clears the log, so each
 * appearance test sees only the calls its own steps cause. Animated steps finish only when the
 * test advances the host clock.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/uikit/HeadlessHost.h"
#include "platform/uikit/LiveControllers.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIPopoverPresentationController.h"
#include "platform/uikit/UIViewController.h"

namespace {

class Page : public UIViewController {
  public:
    // Not owned; the vector must outlive the page.
    std::vector<std::string>* log;
    explicit Page(std::vector<std::string>* l) : log(l) {}
    void viewDidLoad() override { log->push_back("didLoad"); }
    void viewWillAppear(bool) override { log->push_back("willAppear"); }
    void viewDidAppear(bool) override { log->push_back("didAppear"); }
    void viewWillDisappear(bool) override { log->push_back("willDisappear"); }
    void viewDidDisappear(bool) override { log->push_back("didDisappear"); }
    void viewWillLayoutSubviews() override { log->push_back("willLayout"); }
    void willMoveToParentViewController(UIViewController* p) override {
        // A null parent means removal, logged separately so that entering and leaving can be told
        // apart.
        log->push_back(p ? "willMove" : "willMoveOut");
    }
    void didMoveToParentViewController(UIViewController* p) override {
        log->push_back(p ? "didMove" : "didMoveOut");
    }
};

// While a test tracks them, every controller alive is known until it dies: a page that is gone yet still
// held by a timer, an observer or an animation shows up there.
TEST(LiveControllers, KnowsTheControllersMadeWhileTrackingUntilTheyDie) {
    // Made before tracking starts, so it never appears in the list.
    auto before = std::make_shared<UIViewController>();
    std::shared_ptr<UIViewController> first, second;
    {
        LiveControllers::Tracking tracking;
        EXPECT_TRUE(LiveControllers::isTracking());
        first = std::make_shared<UIViewController>();
        second = std::make_shared<UIViewController>();
        // The list is in order of creation, and a controller leaves it as soon as its last owner
        // lets go.
        EXPECT_EQ(LiveControllers::all(), (std::vector<UIViewController*>{first.get(), second.get()}));
        first.reset();
        EXPECT_EQ(LiveControllers::all(), std::vector<UIViewController*>{second.get()});
    }
    // Once the tracking scope ends, the list is empty even though second is still alive.
    EXPECT_FALSE(LiveControllers::isTracking());
    EXPECT_TRUE(LiveControllers::all().empty());
}

TEST(ViewController, LifeCycleAndContainment) {
    HeadlessHost host;
    std::vector<std::string> rootLog, childLog;
    auto root = std::make_shared<Page>(&rootLog);
    // The view is not loaded until the window installs the controller, which sizes the root view
    // to the window's bounds.
    EXPECT_FALSE(root->isViewLoaded());
    host.window()->setRootViewController(root);
    EXPECT_EQ(root->view()->frame(), host.window()->bounds());
    host.window()->layoutIfNeeded();
    EXPECT_EQ(rootLog, (std::vector<std::string>{"didLoad", "willAppear", "didAppear", "willLayout"}));

    // A child page installed the way the main screen does it.
    auto child = std::make_shared<Page>(&childLog);
    // The expected log shows that addChildViewController itself reports willMove before the view
    // loads. Fetching viewRef loads the view, and adding it to a view already in the window gives
    // will and did appear; the remaining move call is made by hand.
    root->addChildViewController(child);
    root->view()->addSubview(child->viewRef());
    child->didMoveToParentViewController(root.get());
    EXPECT_EQ(child->parentViewController(), root.get());
    EXPECT_EQ(root->childViewControllers().size(), 1u);
    // Removal runs in reverse: willMoveOut by hand, disappearance through removeFromSuperview,
    // then didMoveOut from removeFromParentViewController.
    child->willMoveToParentViewController(nullptr);
    child->view()->removeFromSuperview();
    child->removeFromParentViewController();
    EXPECT_EQ(childLog,
              (std::vector<std::string>{"willMove", "didLoad", "willAppear", "didAppear", "didMove",
                                        "willMoveOut", "willDisappear", "didDisappear", "didMoveOut"}));
    EXPECT_TRUE(root->childViewControllers().empty());
    // Dropping the controller while its view lives on leaves the view without a controller.
    auto view = child->viewRef();
    child.reset();
    EXPECT_EQ(view->viewController(), nullptr);
}

}  // namespace

namespace {

// A page that logs its appearance calls with its name: "A+will", "A+did", "A-will", "A-did".
class Logged : public UIViewController {
  public:
    // The name prefixes each entry; the log is not owned and must outlive the page.
    Logged(std::string name, std::vector<std::string>* log) : name_(std::move(name)), log_(log) {}
    void viewWillAppear(bool) override { log_->push_back(name_ + "+will"); }
    void viewDidAppear(bool) override { log_->push_back(name_ + "+did"); }
    void viewWillDisappear(bool) override { log_->push_back(name_ + "-will"); }
    void viewDidDisappear(bool) override { log_->push_back(name_ + "-did"); }

  private:
    std::string name_;
    std::vector<std::string>* log_;
};

using Log = std::vector<std::string>;

struct Shown {
    HeadlessHost host;
    Log log;
    // Members are built in declaration order, so log exists before root takes its address.
    std::shared_ptr<Logged> root = std::make_shared<Logged>("root", &log);
    Shown() {
        host.window()->setRootViewController(root);
        log.clear();
    }
};

// The grandchild's view travels inside the child's, so each round gives child then grand for will
// and for did. The two identical rounds show that nothing carries over from one containment to the
// next.
TEST(Appearance, ChildAddedAndRemovedTwiceAppearsAndDisappearsOnceEachTime) {
    Shown s;
    auto child = std::make_shared<Logged>("child", &s.log);
    auto grandchild = std::make_shared<Logged>("grand", &s.log);
    child->addChildViewController(grandchild);
    child->view()->addSubview(grandchild->viewRef());
    grandchild->didMoveToParentViewController(child.get());
    for (int i = 0; i < 2; ++i) {
        s.root->addChildViewController(child);
        s.root->view()->addSubview(child->viewRef());
        child->didMoveToParentViewController(s.root.get());
        child->willMoveToParentViewController(nullptr);
        child->view()->removeFromSuperview();
        child->removeFromParentViewController();
    }
    const Log once{"child+will", "grand+will", "child+did", "grand+did",
                   "child-will", "grand-will", "child-did", "grand-did"};
    Log twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(s.log, twice);
}

TEST(Appearance, AnimatedPushAndPopCallDidWhenTheSlideEnds) {
    Shown s;
    auto first = std::make_shared<Logged>("first", &s.log);
    auto second = std::make_shared<Logged>("second", &s.log);
    auto nav = std::make_shared<UINavigationController>(first);
    s.root->addChildViewController(nav);
    s.root->view()->addSubview(nav->viewRef());
    nav->didMoveToParentViewController(s.root.get());
    EXPECT_EQ(s.log, (Log{"first+will", "first+did"}));
    s.log.clear();

    // An animated push calls both will methods at once and holds the did methods until the slide
    // ends after kNavigationTransitionDuration; by then first's view has left the window.
    nav->pushViewController(second, true);
    EXPECT_EQ(s.log, (Log{"first-will", "second+will"}));
    EXPECT_TRUE(nav->isTransitioning());
    s.host.advance(kNavigationTransitionDuration + 0.05);
    EXPECT_EQ(s.log, (Log{"first-will", "second+will", "first-did", "second+did"}));
    EXPECT_FALSE(first->view()->window());
    EXPECT_EQ(second->parentViewController(), nav.get());
    s.log.clear();

    // The back button pops.
    nav->view()->layoutIfNeeded();
    UIButton* back = nav->navigationBar()->backButton();
    ASSERT_FALSE(back->isHidden());
    s.host.tap(back->convertPointToView({back->bounds().size.width / 2, 22}, nullptr));
    s.host.advance(kNavigationTransitionDuration + 0.05);
    // The pop mirrors the push, with will at once and did after the slide, and it detaches second
    // from the navigation controller.
    EXPECT_EQ(s.log, (Log{"second-will", "first+will", "second-did", "first+did"}));
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    EXPECT_EQ(second->parentViewController(), nullptr);
}

// Only the popover's own appearance calls occur; the presenter never disappears. Each completion
// block runs once after its 0.3 s animation, and dismissal leaves no presentation on the window.
TEST(Appearance, PopoverShownAndDismissedAppearsOnceAndLeavesItsPresenterAlone) {
    Shown s;
    auto menu = std::make_shared<Logged>("menu", &s.log);
    menu->setModalPresentationStyle(UIModalPresentationPopover);
    menu->popoverPresentationController()->setSourceView(s.root->view());
    menu->setPreferredContentSize({200, 100});
    int presented = 0, dismissed = 0;
    s.root->presentViewController(menu, true, [&] { ++presented; });
    EXPECT_EQ(s.log, (Log{"menu+will"}));
    EXPECT_TRUE(menu->isBeingPresented());
    s.host.advance(0.3);
    EXPECT_EQ(s.log, (Log{"menu+will", "menu+did"}));
    EXPECT_EQ(presented, 1);
    EXPECT_EQ(s.root->presentedViewController(), menu.get());
    EXPECT_EQ(menu->presentingViewController(), s.root.get());
    menu->dismissViewControllerAnimated(true, [&] { ++dismissed; });
    s.host.advance(0.3);
    EXPECT_EQ(s.log, (Log{"menu+will", "menu+did", "menu-will", "menu-did"}));
    EXPECT_EQ(dismissed, 1);
    EXPECT_EQ(s.root->presentedViewController(), nullptr);
    EXPECT_EQ(s.host.window()->presentations().count(), 0u);
}

TEST(Appearance, FullScreenPresentationHidesThePresenterUntilDismissed) {
    Shown s;
    auto cover = std::make_shared<Logged>("cover", &s.log);
    s.root->presentViewController(cover, true, nullptr);
    s.host.advance(0.5);
    // A full-screen cover makes the presenter disappear too, each call coming after the cover's
    // matching one, and hides the presenter's view.
    EXPECT_EQ(s.log, (Log{"cover+will", "root-will", "cover+did", "root-did"}));
    EXPECT_TRUE(s.root->view()->isHidden());
    s.log.clear();
    // A dismissal without animation completes inside the call, restoring the presenter's
    // appearance and visibility.
    s.root->dismissViewControllerAnimated(false, nullptr);
    EXPECT_EQ(s.log, (Log{"cover-will", "root+will", "cover-did", "root+did"}));
    EXPECT_FALSE(s.root->view()->isHidden());
}

TEST(Appearance, DyingPresenterTakesItsPopoverWithoutCallingBack) {
    Shown s;
    auto page = std::make_shared<Logged>("page", &s.log);
    s.root->addChildViewController(page);
    s.root->view()->addSubview(page->viewRef());
    auto menu = std::make_shared<Logged>("menu", &s.log);
    menu->setModalPresentationStyle(UIModalPresentationPopover);
    menu->popoverPresentationController()->setSourceView(page->view());
    page->presentViewController(menu, false, nullptr);
    ASSERT_EQ(s.host.window()->presentations().count(), 1u);
    page->view()->removeFromSuperview();
    page->removeFromParentViewController();
    // Cleared so that only the calls caused by releasing the page are compared. Releasing the
    // presenting page tears down its popover, the menu disappears, and no completion is left
    // pending.
    s.log.clear();
    page.reset();
    EXPECT_EQ(s.host.window()->presentations().count(), 0u);
    EXPECT_EQ(s.log, (Log{"menu-will", "menu-did"}));
    s.host.advance(1);  // nothing left to call back
}

}  // namespace
