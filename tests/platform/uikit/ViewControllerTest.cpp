#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/uikit/HeadlessHost.h"
#include "platform/uikit/UIViewController.h"

namespace {

class Page : public UIViewController {
  public:
    std::vector<std::string>* log;
    explicit Page(std::vector<std::string>* l) : log(l) {}
    void viewDidLoad() override { log->push_back("didLoad"); }
    void viewWillAppear(bool) override { log->push_back("willAppear"); }
    void viewDidAppear(bool) override { log->push_back("didAppear"); }
    void viewWillDisappear(bool) override { log->push_back("willDisappear"); }
    void viewDidDisappear(bool) override { log->push_back("didDisappear"); }
    void viewWillLayoutSubviews() override { log->push_back("willLayout"); }
    void willMoveToParentViewController(UIViewController* p) override {
        log->push_back(p ? "willMove" : "willMoveOut");
    }
    void didMoveToParentViewController(UIViewController* p) override {
        log->push_back(p ? "didMove" : "didMoveOut");
    }
};

TEST(ViewController, LifeCycleAndContainment) {
    HeadlessHost host;
    std::vector<std::string> rootLog, childLog;
    auto root = std::make_shared<Page>(&rootLog);
    EXPECT_FALSE(root->isViewLoaded());
    host.window()->setRootViewController(root);
    EXPECT_EQ(root->view()->frame(), host.window()->bounds());
    host.window()->layoutIfNeeded();
    EXPECT_EQ(rootLog, (std::vector<std::string>{"didLoad", "willAppear", "didAppear", "willLayout"}));

    // A child page installed the way the main screen does it.
    auto child = std::make_shared<Page>(&childLog);
    root->addChildViewController(child);
    root->view()->addSubview(child->viewRef());
    child->didMoveToParentViewController(root.get());
    EXPECT_EQ(child->parentViewController(), root.get());
    EXPECT_EQ(root->childViewControllers().size(), 1u);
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
