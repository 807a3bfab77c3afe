#include "tests/ivelmorantix/crawl/GonePages.h"

#include <set>

#include "platform/uikit/LiveControllers.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWindow.h"
#include "tests/ivelmorantix/crawl/TouchTargets.h"

namespace vx::test {

namespace {

void reach(UIViewController* c, std::set<const UIViewController*>& shown) {
    if (!c || !shown.insert(c).second) return;
    for (const auto& child : c->childViewControllers()) reach(child.get(), shown);
    reach(c->presentedViewController(), shown);
}

}  // namespace

std::vector<std::string> gonePagesStillAlive(UIWindow* window) {
    // An alert waiting for the one shown is held, not shown: nothing to say while one waits.
    if (window->presentations().waitingCount() > 0) return {};
    std::set<const UIViewController*> shown;
    reach(window->rootViewController(), shown);
    std::vector<std::string> gone;
    for (UIViewController* c : LiveControllers::all())
        if (!shown.count(c)) gone.push_back(classNameOf(c));
    return gone;
}

}  // namespace vx::test
