// The interface layer's own page: popovers, navigation, tables, a grid, an alert and a text field.
#include "tools/vx_uidemo/DemoPages.h"
#include "tools/vx_uidemo/scenes/PopoversAndLists.h"

VX_DEMO_PAGE("popovers-and-lists", [](DemoContext&) { return std::make_shared<PopoversAndListsScene>(); });
