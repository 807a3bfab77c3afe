/*
 * Keeps the demo pages in one name-keyed map held in a function-local static, so pages that
 * register from static initialisers in other files find it already built, whatever order those
 * files start in. add fills the map at start-up, and find and names read it afterwards; names come
 * out sorted because the map orders its keys. The file also makes the shared environment on first
 * use and wraps a plain view in a controller that stretches it over that controller's view.
 */
#include "tools/vx_uidemo/DemoPages.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "app/host/AppEnvironment.h"
#include "platform/uikit/DeviceProfile.h"

namespace {
std::map<std::string, DemoPageBuilder>& registry() {
    static std::map<std::string, DemoPageBuilder> pages;
    return pages;
}

class ViewHolderController : public UIViewController {
  public:
    explicit ViewHolderController(std::shared_ptr<UIView> view) : shown_(std::move(view)) {}
    void viewDidLoad() override {
        // Sizing happens here, once the controller's view exists, and flexible width and height
        // keep the shown view filling it when the window resizes.
        shown_->setFrame(view()->bounds());
        shown_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
        view()->addSubview(shown_);
    }

  private:
    std::shared_ptr<UIView> shown_;
};
}  // namespace

AppEnvironment* DemoContext::environment() {
    if (!AppEnvironment::sharedInstance()) AppEnvironment::createInstance(44100.0f);
    return AppEnvironment::sharedInstance();
}

bool DemoContext::phone() const { return DeviceProfile::current().idiom == UIUserInterfaceIdiomPhone; }

bool DemoPages::add(const std::string& name, DemoPageBuilder builder) {
    // emplace leaves an existing entry untouched and reports false, which is how a repeated name
    // is caught.
    if (!registry().emplace(name, std::move(builder)).second) {
        std::fprintf(stderr, "vx_uidemo: page \"%s\" registered twice\n", name.c_str());
        std::abort();
    }
    return true;
}

const DemoPageBuilder* DemoPages::find(const std::string& name) {
    auto it = registry().find(name);
    return it == registry().end() ? nullptr : &it->second;
}

std::vector<std::string> DemoPages::names() {
    std::vector<std::string> out;
    for (const auto& [name, builder] : registry()) out.push_back(name);
    return out;
}

std::shared_ptr<UIViewController> demoControllerWithView(const std::shared_ptr<UIView>& view) {
    return std::make_shared<ViewHolderController>(view);
}
