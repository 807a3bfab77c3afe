/*
 * Presents the write dialog inside a navigation controller that reports its own disappearance
 * once. presentProgramWriteDialog sets the mode, bank and slot on the dialog before wrapping and
 * showing it, then returns the navigation controller to the caller.
 */
#include "ui/files/ProgramWritePopover.h"

#include "ui/files/VMXProgramWriteViewController.h"
#include "ui/shared/PopoverMenus.h"

namespace vx {

ProgramWritePopover::ProgramWritePopover(std::shared_ptr<UIViewController> root, std::function<void()> closed)
    : UINavigationController(std::move(root)), closed_(std::move(closed)) {}

void ProgramWritePopover::viewDidDisappear(bool animated) {
    UINavigationController::viewDidDisappear(animated);
    // The callback is taken out and cleared before it runs, so a later disappearance, or one
    // triggered from inside it, calls nothing.
    if (auto closed = std::move(closed_)) {
        closed_ = nullptr;
        closed();
    }
}

std::shared_ptr<ProgramWritePopover> presentProgramWriteDialog(
    UIViewController* presenter, UIView* anchor, UIPopoverPresentationControllerDelegate* delegate, int mode,
    int targetBank, int targetIndex, std::function<void()> closed) {
    auto dialog = std::make_shared<VMXProgramWriteViewController>();
    dialog->setMode(mode);
    dialog->setTargetBank(targetBank);
    dialog->setTargetIndex(targetIndex);
    auto navigation = std::make_shared<ProgramWritePopover>(dialog, std::move(closed));
    presentPopoverMenu(presenter, navigation, anchor, {0, 0}, delegate);
    return navigation;
}

}  // namespace vx
