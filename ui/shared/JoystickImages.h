// The joystick pictures: 21 x 21 named images "Joystick<row>_<column>", the stick's top over a square gate,
// row 0 column 0 at the top left, row 20 column 20 at the bottom right. Our own, drawn by code the first
// time one is asked for.
//
//   vx::registerJoystickImages();
//   auto picture = UIImage::imageNamed(vx::joystickImageName(10, 10));   // the stick at rest
#pragma once

#include <string>

namespace vx {

inline constexpr int kJoystickImageSteps = 21;     // pictures per axis
inline constexpr double kJoystickImageSide = 200;  // points

// "Joystick%d_%d" with the row first.
std::string joystickImageName(int row, int column);

// Registers the 441 painters once (drawing happens on first use of each).
void registerJoystickImages();

}  // namespace vx
