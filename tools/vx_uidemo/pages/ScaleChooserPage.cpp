// vx_uidemo --page scale-chooser: the scale chooser as the mini keyboard's SCALE button opens it, over the
// session's play scale.
#include "app/R5EditBuffer.h"
#include "tools/vx_uidemo/DemoPages.h"
#include "tools/vx_uidemo/scenes/PopoverLauncherScene.h"
#include "ui/keyboard/chooser/R5ScaleChooserViewController.h"

VX_DEMO_PAGE("scale-chooser", [](DemoContext&) {
    return std::make_shared<PopoverLauncherScene>(
        "SCALE",
        [] {
            auto chooser = std::make_shared<vx::R5ScaleChooserViewController>();
            chooser->setScale(R5EditBuffer::sharedInstance().scaleHost());
            return chooser;
        },
        false);
});
