// The write dialog as every WRITE control opens it: a VMXProgramWriteViewController for one mode and target
// slot, as the root of a navigation controller (so the name dialog can be pushed), presented as a popover
// from the control that opened it (its bounds, any arrow direction, no pass-through views) on the popovers'
// background, with the presenter as the popover's delegate so it stays a popover on a phone.
//
//   // the header's WRITE: the current performance's bank and slot
//   presentProgramWriteDialog(this, writeButton, this, kWriteModePerformance, bank, index);
//   // a bar that lights its button while the dialog is open
//   presentProgramWriteDialog(this, button, this, kWriteModeProgram, bank, program, [weak] { ... });
#pragma once

#include <functional>
#include <memory>

#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIPopoverPresentationController.h"

namespace vx {

inline constexpr int kWriteModePerformance = 0;
inline constexpr int kWriteModeProgram = 1;
inline constexpr int kWriteModeWaveSeq = 2;

// The navigation controller of the dialog; it calls `closed` once when it leaves the screen, however it
// was closed (a touch outside, or the dialog closing itself).
class ProgramWritePopover : public UINavigationController {
  public:
    ProgramWritePopover(std::shared_ptr<UIViewController> root, std::function<void()> closed);
    void viewDidDisappear(bool animated) override;

  private:
    std::function<void()> closed_;
};

std::shared_ptr<ProgramWritePopover> presentProgramWriteDialog(
    UIViewController* presenter, UIView* anchor, UIPopoverPresentationControllerDelegate* delegate, int mode,
    int targetBank, int targetIndex, std::function<void()> closed = {});

}  // namespace vx
