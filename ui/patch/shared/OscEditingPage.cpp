/*
 * Implements the shared base of oscillator-editing pages. It forwards the appear and disappear
 * calls to the OscPageObservers created by followEngine. It also opens the mod-source list as a
 * popover anchored on a control, and keeps that popover from adapting on compact screens.
 */
#include "ui/patch/shared/OscEditingPage.h"

#include "ui/shared/EngineAccess.h"
#include "ui/shared/PopoverMenus.h"

namespace vx {

OscEditingPage::OscEditingPage() = default;

OscEditingPage::~OscEditingPage() = default;

PageEngine* OscEditingPage::host() { return engineHost(); }

OscPageObservers& OscEditingPage::followEngine(OscPageObservers::Refresh refresh, FirstRefresh first) {
    // Calling this again replaces the observers, and the old ones stop in their destructor.
    observers_ = std::make_unique<OscPageObservers>(*this, std::move(refresh));
    firstRefresh_ = first;
    return *observers_;
}

void OscEditingPage::viewWillAppear(bool animated) {
    UIViewController::viewWillAppear(animated);
    // A page that never called followEngine has no observers and skips every life-cycle step.
    if (observers_) observers_->start();
}

void OscEditingPage::viewDidAppear(bool animated) {
    UIViewController::viewDidAppear(animated);
    if (!observers_) return;
    // FirstRefresh::None matches neither branch, so such a page gets no refresh when it appears.
    if (firstRefresh_ == FirstRefresh::Delayed) observers_->refreshSoon();
    if (firstRefresh_ == FirstRefresh::AtAppear) observers_->refreshNow();
}

void OscEditingPage::viewDidDisappear(bool animated) {
    UIViewController::viewDidDisappear(animated);
    if (observers_) observers_->stop();
}

void OscEditingPage::presentModSourceList(UIView* anchor, int param,
                                          VMXTableViewControllerDelegate* delegate) {
    // This page is both the presenter and the popover's delegate, so the adaptive style below is
    // the one that is asked.
    presentPopoverMenu(this, modSourceList_.open(oscIndex(), param, delegate), anchor, CGSizeZero, this);
}

UIModalPresentationStyle OscEditingPage::adaptivePresentationStyleForPresentationController(
    UIPresentationController*) {
    return UIModalPresentationNone;
}

}  // namespace vx
