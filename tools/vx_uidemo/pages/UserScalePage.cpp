// vx_uidemo --page user-scale: the user-scale page as the settings menu pushes it, on the real engine.
#include "tools/vx_uidemo/DemoPages.h"
#include "tools/vx_uidemo/scenes/PopoverLauncherScene.h"
#include "ui/extras/settings/VMXUserScaleViewController.h"

VX_DEMO_PAGE("user-scale", [](DemoContext& context) {
    context.environment();
    return std::make_shared<PopoverLauncherScene>(
        "Settings",
        [] {
            auto page = std::make_shared<vx::VMXUserScaleViewController>();
            page->view()->setBackgroundColor(UIColor::colorWithWhite(0.95, 1));
            return page;
        },
        true);
});
