// vx_uidemo --page part-list | midi-list | part-overview | part-selector: the main screen's part pages on
// the real engine, where the main screen puts them.
#include "tools/vx_uidemo/DemoPages.h"
#include "ui/main/VMXPartListViewController.h"
#include "ui/main/VMXPartSelectViewController.h"
#include "ui/main/VMXPerformanceEditorViewController.h"
#include "ui/main/gallery/PageStageController.h"

namespace {

using Place = vx::PageStageController::Place;

std::shared_ptr<UIViewController> staged(DemoContext& context, std::shared_ptr<UIViewController> page,
                                         Place place) {
    context.environment();
    return std::make_shared<vx::PageStageController>(std::move(page), place);
}

}  // namespace

VX_DEMO_PAGE("part-list", [](DemoContext& context) {
    return staged(context, std::make_shared<vx::VMXPartListViewController>(vx::PartListContentTypeParameter),
                  Place::WidePage);
});

VX_DEMO_PAGE("midi-list", [](DemoContext& context) {
    return staged(context, std::make_shared<vx::VMXPartListViewController>(vx::PartListContentTypeMidi),
                  Place::WidePage);
});

VX_DEMO_PAGE("part-overview", [](DemoContext& context) {
    return staged(context, std::make_shared<vx::VMXPerformanceEditorViewController>(), Place::WidePage);
});

VX_DEMO_PAGE("part-selector", [](DemoContext& context) {
    return staged(context, std::make_shared<vx::VMXPartSelectViewController>(), Place::PartSelector);
});
