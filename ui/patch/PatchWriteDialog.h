// The patch write dialog as the patch controls open it: the write dialog in its program mode (1) for the
// current part's stored bank and program, as the root of a navigation controller, presented as a popover
// from the control that opened it (its bounds, any arrow direction, no pass-through views) on the
// popovers' background. The dialog itself decides what it accepts.
//
//   presentPatchWriteDialog(this, writeButton, this, [weak] { if (auto bar = weak.lock()) bar->...; });
#pragma once

#include <functional>
#include <memory>

#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIPopoverPresentationController.h"

namespace vx {

inline constexpr int kPatchWriteMode = 1;

// The navigation controller of the dialog; it calls `closed` once when it leaves the screen, however it
// was closed (a touch outside, or the dialog closing itself).
class PatchWritePopover : public UINavigationController {
  public:
    PatchWritePopover(std::shared_ptr<UIViewController> root, std::function<void()> closed);
    void viewDidDisappear(bool animated) override;

  private:
    std::function<void()> closed_;
};

std::shared_ptr<PatchWritePopover> presentPatchWriteDialog(UIViewController* presenter, UIView* anchor,
                                                           UIPopoverPresentationControllerDelegate* delegate,
                                                           std::function<void()> closed = {});

}  // namespace vx
