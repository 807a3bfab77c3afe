// vx_uidemo --page part-list | midi-list | part-overview | part-selector: the main screen's part pages on
// the real engine, where the main screen puts them.
#include "tools/vx_uidemo/DemoPages.h"
#include "tools/vx_uidemo/pages/StagedPage.h"
#include "ui/main/performance/VMXPartListViewController.h"
#include "ui/main/performance/VMXPartSelectViewController.h"
#include "ui/main/performance/VMXPerformanceEditorViewController.h"

// The part list in its parameter content mode, shown in the main screen's wide-page place.
VX_DEMO_PAGE("part-list", [](DemoContext& context) {
    return stagedDemoPage(context,
                          std::make_shared<vx::VMXPartListViewController>(vx::PartListContentTypeParameter),
                          DemoPlace::WidePage);
});

// The same part list controller, switched to its MIDI content mode, in the wide-page place.
VX_DEMO_PAGE("midi-list", [](DemoContext& context) {
    return stagedDemoPage(context,
                          std::make_shared<vx::VMXPartListViewController>(vx::PartListContentTypeMidi),
                          DemoPlace::WidePage);
});

// The performance editor, shown in the wide-page place like the lists.
VX_DEMO_PAGE("part-overview", [](DemoContext& context) {
    return stagedDemoPage(context, std::make_shared<vx::VMXPerformanceEditorViewController>(),
                          DemoPlace::WidePage);
});

// The part selector uses its own PartSelector place rather than the wide page.
VX_DEMO_PAGE("part-selector", [](DemoContext& context) {
    return stagedDemoPage(context, std::make_shared<vx::VMXPartSelectViewController>(),
                          DemoPlace::PartSelector);
});
