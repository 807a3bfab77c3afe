// vx_uidemo --page wave-sequence-editor: the wave-sequence editor on the real engine, editing the
// sequence of the current part's current oscillator (the patch page container shows it as page 7 WAVE).
#include "tools/vx_uidemo/DemoPages.h"
#include "ui/waveseq/editor/VMXWaveSeqEditViewController.h"

VX_DEMO_PAGE("wave-sequence-editor", [](DemoContext& context) {
    context.environment();
    return std::make_shared<vx::VMXWaveSeqEditViewController>();
});
