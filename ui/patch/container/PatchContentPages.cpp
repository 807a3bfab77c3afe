/*
 * Maps patch content types to their editor pages with a switch, giving nullptr for any number
 * outside 0..10. makeOscillatorPage builds a PITCH to LFO page and fixes it to one oscillator,
 * while patchContentName and patchContentFollowsOsc give a type's name and whether it follows the
 * current oscillator.
 */
#include "ui/patch/container/PatchContentPages.h"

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
    // Numbers outside 0..10 get no name.
    return type >= 0 && type < kWaveCompositContentTypeCount ? kContentNames[type] : "";
}

bool patchContentFollowsOsc(int type) {
    // True for 2 (TONE) to 10 (LFO); false for WAVE, MORPH and out-of-range numbers.
    return type >= WaveCompositContentTypeTone && type < kWaveCompositContentTypeCount;
}

std::shared_ptr<UIViewController> makePatchContentPage(int type) {
    switch (type) {
        case WaveCompositContentTypeWave:
            return std::make_shared<VMXWaveSeqEditViewController>();
        case WaveCompositContentTypeMorph:
            return std::make_shared<VMXMorphEditViewController>();
        case WaveCompositContentTypeTone:
            return std::make_shared<VMXPitchFilterViewController>();
        case WaveCompositContentTypeOutput:
            return std::make_shared<VMXAmpPanViewController>();
        case WaveCompositContentTypeMod:
            return std::make_shared<VMXModulationViewController>();
        case WaveCompositContentTypePitch:
            return std::make_shared<VMXOscViewController>();
        case WaveCompositContentTypeFilter:
            return std::make_shared<VMXFilterViewController>();
        case WaveCompositContentTypeAmp:
            return std::make_shared<VMXAmpViewController>();
        case WaveCompositContentTypePan:
            return std::make_shared<VMXBusViewController>();
        case WaveCompositContentTypeEnv:
            return std::make_shared<VMXEnvViewController>();
        case WaveCompositContentTypeLfo:
            return std::make_shared<VMXLfoViewController>();
        default:
            // Any number outside 0..10 gives nullptr.
            return nullptr;
    }
}

std::shared_ptr<UIViewController> makeOscillatorPage(int type, int osc) {
    // Types outside 5..10 give nullptr before any page is built.
    if (type < WaveCompositContentTypePitch || type > WaveCompositContentTypeLfo) return nullptr;
    std::shared_ptr<UIViewController> page = makePatchContentPage(type);
    // A page that is not an OscEditingPage yields nullptr, and the built page is released.
    auto* oscPage = dynamic_cast<OscEditingPage*>(page.get());
    if (oscPage == nullptr) return nullptr;
    oscPage->setOscIndex(osc);
    // Only pages made here are marked to keep their oscillator; those from makePatchContentPage
    // alone are not.
    oscPage->setKeepsOsc(true);
    return page;
}

}  // namespace vx
