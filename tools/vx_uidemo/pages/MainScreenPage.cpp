// vx_uidemo --page main-screen: the main screen on the real engine, with its header bar, menus, page
// factory, part selector and mini keyboard, as the program ivelmorantix shows it (without its start-up).
#include "tools/vx_uidemo/DemoPages.h"
#include "ui/main/screen/VMXMainViewController.h"

VX_DEMO_PAGE("main-screen", [](DemoContext& context) {
    context.environment();
    return std::make_shared<vx::VMXMainViewController>();
});
