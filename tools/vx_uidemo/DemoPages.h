// The pages vx_uidemo shows with --page NAME. Each page registers itself from a file of its own in
// tools/vx_uidemo/pages/, so adding a page touches no shared table:
//
//   #include "tools/vx_uidemo/DemoPages.h"
//   VX_DEMO_PAGE("part-list", [](DemoContext& context) {
//       context.environment();                    // the real engine, made on first use
//       return std::make_shared<VMXPartListViewController>();
//   });
//
// The builder runs on the main thread after the window is open; the controller it returns becomes the
// window's root and fills it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/UIViewController.h"

class AppEnvironment;

class DemoContext {
  public:
    // The application environment with the real engine at 44,100 Hz, created on first use (no audio).
    AppEnvironment* environment();
    bool phone() const;  // the phone profile is shown
};

using DemoPageBuilder = std::function<std::shared_ptr<UIViewController>(DemoContext&)>;

class DemoPages {
  public:
    // Registers a page; returns true so that it can initialise a static. A repeated name is a mistake and
    // aborts at start-up.
    static bool add(const std::string& name, DemoPageBuilder builder);
    static const DemoPageBuilder* find(const std::string& name);
    static std::vector<std::string> names();  // sorted
};

// A controller that shows one view filling the window, for pages that are plain views.
std::shared_ptr<UIViewController> demoControllerWithView(const std::shared_ptr<UIView>& view);

#define VX_DEMO_PAGE_JOIN2(a, b) a##b
#define VX_DEMO_PAGE_JOIN(a, b) VX_DEMO_PAGE_JOIN2(a, b)
#define VX_DEMO_PAGE(name, ...) \
    static const bool VX_DEMO_PAGE_JOIN(demoPageRegistered_, __COUNTER__) = DemoPages::add(name, __VA_ARGS__)
