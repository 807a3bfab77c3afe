// The patch write dialog as the patch controls open it: the write dialog in its program mode for the
// current part's stored bank and program (ui/files/ProgramWritePopover.h). The dialog itself decides
// what it accepts.
//
//   presentPatchWriteDialog(this, writeButton, this, [weak] { if (auto bar = weak.lock()) bar->...; });
#pragma once

#include <functional>
#include <memory>

#include "ui/files/ProgramWritePopover.h"

namespace vx {

inline constexpr int kPatchWriteMode = kWriteModeProgram;
using PatchWritePopover = ProgramWritePopover;

// Null when there is no engine to write from.
std::shared_ptr<PatchWritePopover> presentPatchWriteDialog(UIViewController* presenter, UIView* anchor,
                                                           UIPopoverPresentationControllerDelegate* delegate,
                                                           std::function<void()> closed = {});

}  // namespace vx
