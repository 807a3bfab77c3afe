/*
 * Opens the write dialog in program mode, preset to the current part's bank and program as read
 * from the engine host. It returns null without presenting anything when there is no host. The
 * `closed` callback is moved through to the dialog unchanged.
 */
#include "ui/patch/container/PatchWriteDialog.h"

#include "engine/host/ParamIds.h"
#include "ui/patch/shared/VMXWaveViewController.h"
#include "ui/shared/EngineAccess.h"

namespace vx {

std::shared_ptr<PatchWritePopover> presentPatchWriteDialog(UIViewController* presenter, UIView* anchor,
                                                           UIPopoverPresentationControllerDelegate* delegate,
                                                           std::function<void()> closed) {
    PageEngine* host = engineHost();
    if (host == nullptr) return nullptr;
    // The part comes from the wave page's shared current part, so the dialog offers the slot of
    // whichever part the other pages edit.
    const int part = VMXWaveViewController::currentPart();
    return presentProgramWriteDialog(presenter, anchor, delegate, kPatchWriteMode,
                                     host->GetPartParam(part, PartParamId::Bank),
                                     host->GetPartParam(part, PartParamId::Program), std::move(closed));
}

}  // namespace vx
