/*
 * Opens the program write dialog in write mode for the current part's stored bank and program,
 * wraps it in a PatchWritePopover and presents that as a popover from the anchor. The popover runs
 * the closed callback the first time it disappears.
 */
#include "ui/patch/PatchWriteDialog.h"

#include "engine/host/CVxHost.h"
#include "engine/host/ParamIds.h"
#include "files/pages/VMXProgramWriteViewController.h"
#include "ui/main/shared/EngineAccess.h"
#include "ui/main/shared/PopoverMenus.h"
#include "ui/patch/shared/VMXWaveViewController.h"

namespace vx {

PatchWritePopover::PatchWritePopover(std::shared_ptr<UIViewController> root, std::function<void()> closed)
    : UINavigationController(std::move(root)), closed_(std::move(closed)) {}

void PatchWritePopover::viewDidDisappear(bool animated) {
    UINavigationController::viewDidDisappear(animated);
    // Moving the callback out and clearing the member means it runs once, and a callback that
    // leads to another disappearance does not run again; a moved-from std::function is not
    // guaranteed to be empty, hence the explicit reset.
    if (auto closed = std::move(closed_)) {
        closed_ = nullptr;
        closed();
    }
}

std::shared_ptr<PatchWritePopover> presentPatchWriteDialog(UIViewController* presenter, UIView* anchor,
                                                           UIPopoverPresentationControllerDelegate* delegate,
                                                           std::function<void()> closed) {
    CVxHost* host = engineHost();
    // Without an engine host nothing is presented, nullptr is returned and closed never runs.
    if (host == nullptr) return nullptr;
    const int part = VMXWaveViewController::currentPart();
    auto dialog = std::make_shared<VMXProgramWriteViewController>();
    dialog->setMode(kPatchWriteMode);
    dialog->setTargetBank(host->GetPartParam(part, PartParamId::Bank));
    dialog->setTargetIndex(host->GetPartParam(part, PartParamId::Program));
    auto navigation = std::make_shared<PatchWritePopover>(dialog, std::move(closed));
    presentPopoverMenu(presenter, navigation, anchor, {0, 0}, delegate);
    // The caller gets the presented navigation controller.
    return navigation;
}

}  // namespace vx
