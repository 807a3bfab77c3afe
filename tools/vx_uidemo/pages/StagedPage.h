#pragma once
// A page shown where the main screen puts it (wide page, editor page, part selector), on the real engine.

#include <memory>

#include "tools/vx_uidemo/DemoPages.h"
#include "tools/vx_uidemo/stage/PageStageController.h"

using DemoPlace = vx::PageStageController::Place;

inline std::shared_ptr<UIViewController> stagedDemoPage(DemoContext& context,
                                                        std::shared_ptr<UIViewController> page,
                                                        DemoPlace place) {
    context.environment();
    return std::make_shared<vx::PageStageController>(std::move(page), place);
}
