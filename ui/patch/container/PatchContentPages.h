// The content pages of the patch page container, by content type (WaveCompositContentType): the
// wave-sequence editor (WAVE), the vector mix page (MORPH), the TONE, OUTPUT and MOD pages, and the
// oscillator pages PITCH, FILTER, AMP, PAN (the bus page), ENV and LFO.
//
//   auto page = vx::makePatchContentPage(WaveCompositContentTypeFilter);
//   if (vx::patchContentFollowsOsc(type)) dynamic_cast<OscEditingPage*>(page.get())->setOscIndex(osc);
//   auto column = vx::makeOscillatorPage(WaveCompositContentTypeAmp, 2);   // AMP of C, and only C
#pragma once

#include <memory>
#include <string>

#include "platform/uikit/UIViewController.h"

namespace vx {

enum WaveCompositContentType : int {
    WaveCompositContentTypeWave = 0,  // the wave-sequence editor
    WaveCompositContentTypeMorph = 1,
    WaveCompositContentTypeTone = 2,
    WaveCompositContentTypeOutput = 3,
    WaveCompositContentTypeMod = 4,
    WaveCompositContentTypePitch = 5,
    WaveCompositContentTypeFilter = 6,
    WaveCompositContentTypeAmp = 7,
    WaveCompositContentTypePan = 8,
    WaveCompositContentTypeEnv = 9,
    WaveCompositContentTypeLfo = 10,
};
inline constexpr int kWaveCompositContentTypeCount = 11;

// The page of a content type; nullptr for a number outside 0..10.
std::shared_ptr<UIViewController> makePatchContentPage(int type);
// Types 2 to 10 edit one oscillator: the container gives them the engine's current one.
bool patchContentFollowsOsc(int type);
// A page of an oscillator content type (5 to 10: PITCH .. LFO) for oscillator `osc`, which it keeps: it
// does not follow the engine's current oscillator (the tab page's columns stay A..D). The page answers
// OscEditingPage. nullptr for any other type.
std::shared_ptr<UIViewController> makeOscillatorPage(int type, int osc);
// The content type's name ("TONE", "PITCH", ...; "" outside 0..10), as the submenu and the menus show it.
std::string patchContentName(int type);

}  // namespace vx
