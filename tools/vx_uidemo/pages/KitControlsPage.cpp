// vx_uidemo --page kit-controls: the kit's controls on one board, with a live load meter.
#include "platform/audio/ProcessCpuUsage.h"
#include "tools/vx_uidemo/DemoPages.h"
#include "ui/kit/gallery/KitControlsGallery.h"

namespace {

// The demo plays no audio: the meter's render-load bars stay empty and only the CPU figures move.
class ProcessLoadFigures : public vx::AUCPULoadFigureSource {
  public:
    bool audioLoad(double&, double&) override { return false; }
    double processCpuUsage() override { return GetProcessCpuUsage(); }
    int cpuCoreCount() override { return GetCpuCoreCount(); }
};

}  // namespace

VX_DEMO_PAGE("kit-controls", [](DemoContext&) {
    return demoControllerWithView(
        vx::makeKitControlsGallery(CGRectMake(0, 0, 667, 375), std::make_shared<ProcessLoadFigures>()));
});
