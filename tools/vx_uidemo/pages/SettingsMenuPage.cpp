// vx_uidemo --page settings: the settings menu as the header's settings button opens it, on the real
// engine, with the pages it pushes.
#include "tools/vx_uidemo/DemoPages.h"
#include "tools/vx_uidemo/scenes/PopoverLauncherScene.h"
#include "ui/extras/settings/VMXSettingsMenuViewController.h"

VX_DEMO_PAGE("settings", [](DemoContext& context) {
    context.environment();
    return std::make_shared<PopoverLauncherScene>(
        "Settings",
        [] {
            auto menu = std::make_shared<vx::VMXSettingsMenuViewController>();
            menu->setPreferredContentSize({350, 650});
            return menu;
        },
        true);
});
