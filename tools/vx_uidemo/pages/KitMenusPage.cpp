// vx_uidemo --page kit-menus: the menus and pickers on one board. The root-key and transpose lists edit
// part 1 of the real engine.
#include "app/host/AppEnvironment.h"
#include "engine/host/CVxHost.h"
#include "engine/host/ParamIds.h"
#include "tools/vx_uidemo/DemoPages.h"
#include "tools/vx_uidemo/ProcessLoadFigures.h"
#include "tools/vx_uidemo/kit/KitMenusGallery.h"

VX_DEMO_PAGE("kit-menus", [](DemoContext& context) {
    auto board = std::make_shared<vx::KitMenusGallery>(std::make_shared<ProcessLoadFigures>());
    CVxHost* engine = context.environment()->host();
    board->rootKeyList()->setValue(engine->GetPartParam(0, PartParamId::RootKey));
    board->transposeList()->setValue(engine->GetPartParam(0, PartParamId::Transpose) + 24);
    board->setPickHandler([engine](int tag, int value) {
        if (tag == PartParamId::RootKey || tag == PartParamId::Transpose) engine->SetPartParam(0, tag, value);
    });
    return board;
});
