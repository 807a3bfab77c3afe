// The value controls of the part pages, made one way for the strip and the MIDI row: styled by the kit,
// tagged with their part parameter (a zone with its lower value's), on the parameter's range from the
// engine's table, at the kit's value-control height. The caller adds its actions.
//
//   auto level = vx::makePartSlider(CGRectMake(x, 0, w, 0), PartParamId::Level, tablet);
//   level->addTarget(this, [this](UIControl* s) { sliderValueChanged(s); }, UIControlEventValueChanged);
#pragma once

#include <memory>

#include "platform/graphics/Geometry.h"

namespace vx {

class VMXToggleButton;
class VMXTraveler;
class VMXValueSlider;

// At x and width of the frame; the height is the strip layout's value-control height. Value 0.
std::shared_ptr<VMXValueSlider> makePartSlider(const CGRect& frame, int parameter, bool tablet);
// Lower value at the range's minimum, upper at its maximum.
std::shared_ptr<VMXTraveler> makePartTraveler(const CGRect& frame, int lowerParameter, bool tablet);
// The 16 x 16 pt sustain toggle, tagged with the sustain switch.
std::shared_ptr<VMXToggleButton> makeSustainToggle();

// Moves a value control to a frame and arranges its text and bar for that frame: the text above the bar
// (stacked, 46 pt high), or, compact, beside it on the right, taking textShare of the width. A zone's
// bar is thick enough to show the marks of the notes playing.
inline constexpr double kCompactTextShare = 0.42;
void placePartSlider(VMXValueSlider* slider, const CGRect& frame, bool compact,
                     double textShare = kCompactTextShare);
void placePartTraveler(VMXTraveler* traveler, const CGRect& frame, bool compact);

}  // namespace vx
