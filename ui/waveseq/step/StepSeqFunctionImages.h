// The images of the step-sequence screen's left column, drawn by code and registered in the image
// registry so that UIImage::imageNamed finds them:
//
//   "wave", "level", "loop", "pitch", "param"  + "_off" / "_on" / "_highlighted"  the function buttons
//   "mixer", "midi"                             + "_off" / "_on"                   the mixer mode's two
//   "step_off"                                  the STEP RANGE button: a track with its 16-step window
//
// Each function image is a glyph of what the rows show: dim when off, in the theme's colour when
// selected, and on a filled plate when accented (the increment/decrement mode).
#pragma once

#include "platform/graphics/Geometry.h"

namespace vx {

inline constexpr CGSize kFunctionImageSize{30, 22};
inline constexpr CGSize kStepRangeImageSize{44, 14};

// Registers every image once; the screen calls it before asking for one.
void registerStepSeqFunctionImages();

}  // namespace vx
