/*
 * Base of the oscillator editing pages: viewDidLoad styles the pane and lays the curtain, and
 * while the page is on screen four host notifications each rerun updateMyView. updateMyView hides
 * the curtain only when the host reports the page's oscillator active in the current part. The
 * static helpers read the current part and oscillator from engineHost(), falling back to 0, and
 * pass the name lookups on to the shared tables.
 */
#include "ui/patch/shared/VMXWaveViewController.h"

#include "app/host/HostNotifications.h"
#include "ui/kit/VMXWaveParamNames.h"
#include "ui/patch/shared/OscParamControls.h"
#include "ui/patch/shared/PatchPageLook.h"
#include "ui/shared/EngineAccess.h"

namespace vx {

VMXWaveViewController::VMXWaveViewController() = default;

VMXWaveViewController::~VMXWaveViewController() { observers_.clear(); }

void VMXWaveViewController::viewDidLoad() {
    OscEditingPage::viewDidLoad();
    decoratePatchPageView(view());
    // Added last, so the curtain lies above the controls a subclass built before calling this.
    setCurtainView(addCurtain(view()));
}

void VMXWaveViewController::viewWillAppear(bool animated) {
    OscEditingPage::viewWillAppear(animated);
    updateMyView();
    auto& center = NotificationCenter::defaultCenter();
    // Dropping the old tokens first keeps one observer per notification across repeated
    // appearances.
    observers_.clear();
    for (const char* name : {VMXHostEventPatchDidChange, VMXHostCurrentPartDidChanged,
                             VMXHostEventPerformanceDidChange, VMXPartPatchParameterDidChange})
        observers_.push_back(
            center.addObserver(name, nullptr, [this](const Notification&) { updateMyView(); }));
}

void VMXWaveViewController::viewDidDisappear(bool animated) {
    OscEditingPage::viewDidDisappear(animated);
    observers_.clear();
}

void VMXWaveViewController::updateMyView() {
    // Before viewDidLoad has made the curtain there is nothing to show or hide; without a host the
    // curtain shows.
    if (!curtainView()) return;
    PageEngine* host = engineHost();
    const bool active = host != nullptr && host->IsOscActive(currentPart(), oscIndex());
    curtainView()->setHidden(active);
}

bool VMXWaveViewController::followCurrentOsc() {
    PageEngine* host = engineHost();
    if (keepsOsc() || host == nullptr) return false;
    setOscIndex(host->GetCurrentOsc());
    return true;
}

PageEngine* VMXWaveViewController::getHost() { return engineHost(); }

int VMXWaveViewController::currentPart() {
    PageEngine* host = engineHost();
    return host != nullptr ? host->GetCurrentPart() : 0;
}

int VMXWaveViewController::currentOsc() {
    PageEngine* host = engineHost();
    return host != nullptr ? host->GetCurrentOsc() : 0;
}

bool VMXWaveViewController::oscInStructure(int structure, int osc) {
    // Osc 0 sounds in every structure, osc 2 also in structure 1, and every osc in structure 2, so
    // osc 1 in structure 1 gives false.
    return osc == 0 || structure == 2 || (structure == 1 && osc == 2);
}

std::string VMXWaveViewController::modSourceString(int source) { return vx::modSourceString(source); }

std::string VMXWaveViewController::loopDirString(int direction) { return vx::loopDirString(direction); }

std::string VMXWaveViewController::snapString(int snap) { return vx::snapString(snap); }

}  // namespace vx
