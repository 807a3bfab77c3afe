// vx_uidemo --page kit-editors: the kit's editors on one board: envelope editors in their five modes
// with a value bubble, wheels, a button bank and a piano keyboard, all playable by hand.
#include "tools/vx_uidemo/DemoPages.h"
#include "tools/vx_uidemo/kit/KitEditorsGallery.h"

VX_DEMO_PAGE("kit-editors", [](DemoContext&) {
    return demoControllerWithView(vx::makeKitEditorsGallery(CGRectMake(0, 0, 667, 375)));
});
