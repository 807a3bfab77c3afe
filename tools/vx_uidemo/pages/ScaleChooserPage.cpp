// vx_uidemo --page scale-chooser: the scale chooser as the mini keyboard's SCALE button opens it, over a
// scale host of its own.
#include "tools/vx_uidemo/DemoPages.h"
#include "tools/vx_uidemo/scenes/PopoverLauncherScene.h"
#include "ui/keyboard/scale/ScaleHost.h"
#include "ui/keyboard/scale/ScaleHostEventListener.h"
#include "ui/keyboard/scale/chooser/R5ScaleChooserViewController.h"

VX_DEMO_PAGE("scale-chooser", [](DemoContext&) {
    static vx::ScaleHostEventListener listener;
    static vx::ScaleHost scale(&listener);
    return std::make_shared<PopoverLauncherScene>(
        "SCALE",
        [] {
            auto chooser = std::make_shared<vx::R5ScaleChooserViewController>();
            chooser->setScale(&scale);
            return chooser;
        },
        false);
});
