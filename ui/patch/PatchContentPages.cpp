/*
 * Maps patch content types to their editor pages: makePatchContentPage builds the page for types 0
 * to 10 and gives nullptr for other numbers. makeOscillatorPage builds one of the PITCH to LFO
 * pages and fixes it to one oscillator. PatchPlainPane is a labelled pane that shows a content
 * name and, when asked, the letter of its oscillator, refreshed as the index changes or the view
 * appears.
 */
#include "ui/patch/PatchContentPages.h"

#include "ui/kit/VMXUIFactory.h"
#include "ui/patch/mix/VMXMorphEditViewController.h"
#include "ui/patch/pages/VMXAmpPanViewController.h"
#include "ui/patch/pages/VMXAmpViewController.h"
#include "ui/patch/pages/VMXBusViewController.h"
#include "ui/patch/pages/VMXEnvViewController.h"
#include "ui/patch/pages/VMXFilterViewController.h"
#include "ui/patch/pages/VMXLfoViewController.h"
#include "ui/patch/pages/VMXModulationViewController.h"
#include "ui/patch/pages/VMXOscViewController.h"
#include "ui/patch/pages/VMXPitchFilterViewController.h"
#include "ui/waveseq/editor/VMXWaveSeqEditViewController.h"

namespace vx {

namespace {

constexpr const char* kContentNames[kWaveCompositContentTypeCount] = {
    "WAVE", "MORPH", "TONE", "OUTPUT", "MOD", "PITCH", "FILTER", "AMP", "PAN", "ENV", "LFO"};

}  // namespace

std::string patchContentName(int type) {
    return type >= 0 && type < kWaveCompositContentTypeCount ? kContentNames[type] : "";
}

bool patchContentFollowsOsc(int type) {
    // Types 2 to 10 follow the oscillator; WAVE (0) and MORPH (1) do not.
    return type >= WaveCompositContentTypeTone && type < kWaveCompositContentTypeCount;
}

std::shared_ptr<UIViewController> makePatchContentPage(int type) {
    // Any number outside 0..10 gives nullptr before anything is built.
    if (type < 0 || type >= kWaveCompositContentTypeCount) return nullptr;
    if (type == WaveCompositContentTypeWave) return std::make_shared<VMXWaveSeqEditViewController>();
    if (type == WaveCompositContentTypeMorph) return std::make_shared<VMXMorphEditViewController>();
    if (type == WaveCompositContentTypeTone) return std::make_shared<VMXPitchFilterViewController>();
    if (type == WaveCompositContentTypeOutput) return std::make_shared<VMXAmpPanViewController>();
    if (type == WaveCompositContentTypeMod) return std::make_shared<VMXModulationViewController>();
    if (type == WaveCompositContentTypePitch) return std::make_shared<VMXOscViewController>();
    if (type == WaveCompositContentTypeFilter) return std::make_shared<VMXFilterViewController>();
    if (type == WaveCompositContentTypeAmp) return std::make_shared<VMXAmpViewController>();
    if (type == WaveCompositContentTypePan) return std::make_shared<VMXBusViewController>();
    if (type == WaveCompositContentTypeEnv) return std::make_shared<VMXEnvViewController>();
    if (type == WaveCompositContentTypeLfo) return std::make_shared<VMXLfoViewController>();
    return std::make_shared<PatchPlainPane>(patchContentName(type), patchContentFollowsOsc(type));
}

std::shared_ptr<UIViewController> makeOscillatorPage(int type, int osc) {
    // Only types 5 (PITCH) to 10 (LFO) qualify.
    if (type < WaveCompositContentTypePitch || type > WaveCompositContentTypeLfo) return nullptr;
    std::shared_ptr<UIViewController> page = makePatchContentPage(type);
    // A page that is not an OscEditingPage yields nullptr, and the built page is released.
    auto* oscPage = dynamic_cast<OscEditingPage*>(page.get());
    if (oscPage == nullptr) return nullptr;
    oscPage->setOscIndex(osc);
    // Marked to keep its oscillator rather than follow the engine's current one.
    oscPage->setKeepsOsc(true);
    return page;
}

PatchPlainPane::PatchPlainPane(std::string name, bool showsOsc)
    : name_(std::move(name)), showsOsc_(showsOsc) {}

void PatchPlainPane::setOscIndex(int index) {
    VMXWaveViewController::setOscIndex(index);
    // Before viewDidLoad there is no label; the stored index is shown once the view loads.
    if (label_) refreshLabel();
}

void PatchPlainPane::viewDidLoad() {
    label_ = VMXUIFactory::generateFunctionLabelAt(view()->bounds(), "", NSTextAlignmentCenter);
    view()->addSubview(label_);
    refreshLabel();
    // Calling the base first would put the label over what the base adds.
    VMXWaveViewController::viewDidLoad();  // the curtain above the label
}

void PatchPlainPane::viewWillAppear(bool animated) {
    // Refreshes first so an index changed while hidden is shown on appearing.
    refreshLabel();
    VMXWaveViewController::viewWillAppear(animated);
}

// Label inset 6 left and right, 2 top and bottom.
void PatchPlainPane::viewWillLayoutSubviews() { label_->setFrame(CGRectInset(view()->bounds(), 6, 2)); }

void PatchPlainPane::refreshLabel() {
    std::string text = name_;
    // The index is masked to 0..3, so the letter is always A to D: index 2 shows "AMP C", index 5
    // shows "… B".
    if (showsOsc_) text += std::string(" ") + char('A' + (oscIndex() & 3));
    label_->setText(text);
}

}  // namespace vx
