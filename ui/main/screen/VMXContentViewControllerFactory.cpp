/*
 * Chooses a page's controller by testing the current controller's dynamic type. unlessShown,
 * partList and oscTabs return nullptr when that exact page already shows and a new controller
 * otherwise. The step screen and the oscillator editor are kept and returned themselves. Pages the
 * switch does not return for fall through to the editor's content type, and get nullptr when they
 * have none.
 */
#include "ui/main/screen/VMXContentViewControllerFactory.h"

#include "platform/uikit/DeviceProfile.h"
#include "ui/effects/VMXMasterEffectiViewController.h"
#include "ui/main/browser/VMXPerformanceBrowserViewController.h"
#include "ui/main/morph/VMXPartMorphViewController.h"
#include "ui/main/performance/VMXMainPerformanceViewController.h"
#include "ui/main/performance/VMXMainWaveViewController.h"
#include "ui/main/performance/VMXPartListViewController.h"
#include "ui/main/performance/VMXPerformanceEditorViewController.h"
#include "ui/patch/container/VMXOscMixerViewController.h"
#include "ui/patch/container/VMXPartViewController.h"
#include "ui/patch/container/VMXWaveCompositViewController.h"
#include "ui/shared/ScreenPage.h"
#include "ui/waveseq/step/VMXMainStepSeqViewController.h"

namespace vx {

namespace {

// A new T unless the current page is one already.
template <typename T, typename... Args>
std::shared_ptr<UIViewController> unlessShown(UIViewController* current, Args&&... args) {
    // dynamic_cast of a null current gives null, so with no page shown a new controller is always
    // made.
    if (dynamic_cast<T*>(current) != nullptr) return nullptr;
    return std::make_shared<T>(std::forward<Args>(args)...);
}

std::shared_ptr<UIViewController> partList(UIViewController* current, PartListContentType type) {
    // The same class with another content type counts as a different page: a MIDI list is replaced
    // by a new parameter list.
    auto* list = dynamic_cast<VMXPartListViewController*>(current);
    if (list != nullptr && list->type() == type) return nullptr;
    return std::make_shared<VMXPartListViewController>(type);
}

// The oscillator tab page of a kind, unless it is shown already.
std::shared_ptr<UIViewController> oscTabs(UIViewController* current, int type) {
    auto* tabs = dynamic_cast<VMXPartViewController*>(current);
    if (tabs != nullptr && tabs->type() == type) return nullptr;
    return std::make_shared<VMXPartViewController>(type);
}

}  // namespace

int VMXContentViewControllerFactory::oscTabType(int page) {
    // The pages from ScreenPageOscPitch to ScreenPageOscLfo map in order onto tab kinds starting
    // at OscTabTypePitch, so the range's third page gets OscTabTypePitch + 2.
    return page >= ScreenPageOscPitch && page <= ScreenPageOscLfo
               ? page - ScreenPageOscPitch + OscTabTypePitch
               : -1;
}

int VMXContentViewControllerFactory::editorContentType(int page) {
    // Morph gives 1 and Wave gives 0. Tone gives 2, and Output and Mod give their distance from
    // Tone plus 2. Pages from ScreenPagePitch to ScreenPageLfo give 5 onward in order. Anything
    // else gives -1.
    switch (page) {
        case ScreenPageMorph:
            return 1;
        case ScreenPageWave:
            return 0;
        case ScreenPageTone:
        case ScreenPageOutput:
        case ScreenPageMod:
            return page - ScreenPageTone + 2;
        default:
            return page >= ScreenPagePitch && page <= ScreenPageLfo ? page - ScreenPagePitch + 5 : -1;
    }
}

std::shared_ptr<UIViewController> VMXContentViewControllerFactory::createViewController(
    int page, UIViewController* current) {
    switch (page) {
        case ScreenPageList:
            // The tablet's LIST page is the part list in parameter mode; any other idiom gets the
            // performance editor.
            if (UIDevice::currentDevice().userInterfaceIdiom() == UIUserInterfaceIdiomPad)
                return partList(current, PartListContentTypeParameter);
            return unlessShown<VMXPerformanceEditorViewController>(current);
        case ScreenPageWaveSeq:
        case ScreenPageMixer: {
            // WAVE SEQ and MIXER share one controller. When one is shown it is returned as it is,
            // without a setMode call here. A new one starts in mode 0 for WAVE SEQ and 1 for
            // MIXER.
            if (dynamic_cast<VMXMainStepSeqViewController*>(current) != nullptr)
                return current->shared_from_this();
            auto steps = std::make_shared<VMXMainStepSeqViewController>();
            steps->setMode(page == ScreenPageWaveSeq ? 0 : 1);
            return steps;
        }
        case ScreenPageMidi:
            return partList(current, PartListContentTypeMidi);
        case ScreenPageEffect:
            return unlessShown<VMXMasterEffectiViewController>(current);
        case ScreenPageWaves:
            return unlessShown<VMXMainWaveViewController>(current);
        case ScreenPagePerformance:
            return unlessShown<VMXMainPerformanceViewController>(current);
        case ScreenPagePerformanceBank:
            return unlessShown<VMXPerformanceBrowserViewController>(current);
        case ScreenPageOscMorph:
            return unlessShown<VMXPartMorphViewController>(current);
        case ScreenPageOscMixer:
            return unlessShown<VMXOscMixerViewController>(current);
        case ScreenPageOscPitch:
        case ScreenPageOscFilter:
        case ScreenPageOscAmp:
        case ScreenPageOscPan:
        case ScreenPageOscEnv:
        case ScreenPageOscLfo:
            return oscTabs(current, oscTabType(page));
        default:
            break;
    }
    // Reached only by pages the switch did not answer.
    const int type = editorContentType(page);
    if (type < 0) return nullptr;
    // A shown editor of another content type changes type with animation and is returned itself;
    // the same type gives nullptr, so nothing changes.
    if (auto* editor = dynamic_cast<VMXWaveCompositViewController*>(current)) {
        if (editor->type() == type) return nullptr;
        editor->setTypeAnimated(type, true);
        return current->shared_from_this();
    }
    return std::make_shared<VMXWaveCompositViewController>(type);
}

}  // namespace vx
