// vx_uidemo --page kit-controls: the kit's controls on one board, with a live load meter.
#include "tools/vx_uidemo/DemoPages.h"
#include "tools/vx_uidemo/ProcessLoadFigures.h"
#include "tools/vx_uidemo/kit/KitControlsGallery.h"

VX_DEMO_PAGE("kit-controls", [](DemoContext&) {
    return demoControllerWithView(
        vx::makeKitControlsGallery(CGRectMake(0, 0, 667, 375), std::make_shared<ProcessLoadFigures>()));
});
