// The views of the oscillator pages (PITCH, FILTER, AMP) as their "interface files" make them, and the
// small pieces of their look that the shared pattern (ui/patch/shared) leaves to the pages:
//
//   auto knob = vx::makePageKnob(root, m.knob);          // in loadView, added to the page's view
//   vx::decorateOutlinedButton(button.get(), "WAVE SEQ"); // in viewDidLoad
#pragma once

#include <memory>
#include <string>

#include "platform/uikit/UIButton.h"
#include "ui/kit/VMXRotaryKnob.h"
#include "ui/kit/VMXToggleButton.h"

namespace vx {

// Views added to `root`.
std::shared_ptr<VMXRotaryKnob> makePageKnob(UIView* root, double size);
std::shared_ptr<UIButton> makePageButton(UIView* root, double height);
std::shared_ptr<VMXToggleButton> makePageSelector(UIView* root, double height);

// A text button framed in the active colour (the pages' own commands, such as WAVE SEQ).
void decorateOutlinedButton(UIButton* button, const std::string& title);

}  // namespace vx
