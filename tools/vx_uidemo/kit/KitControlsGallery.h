// A board of the kit's controls as the pages use them: range travelers, a row of step sliders, the
// factory-made buttons, toggles, tabs, knob, slider and value button, the drawn images, a shadow frame,
// load bars and the load meter. Laid out for the phone's 667 x 375 points and scaled to fill any frame.
//
//   auto board = vx::makeKitControlsGallery(window->bounds(), figures);
//   window->addSubview(board);
//
// The load meter reads `figures` (see AUCPULoadFigureSource.h); pass fixed figures for a still picture.
#pragma once

#include <memory>

#include "platform/uikit/UIView.h"
#include "ui/kit/AUCPULoadFigureSource.h"

namespace vx {

std::shared_ptr<UIView> makeKitControlsGallery(const CGRect& frame,
                                               std::shared_ptr<AUCPULoadFigureSource> figures);

}  // namespace vx
