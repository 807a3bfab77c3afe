// What the full keyboard page plays with: the keyboard with its wheels, or the XY pad with the joystick.
#pragma once

namespace vx {

enum KeyboardControlMode : int {
    KeyboardControlModeKeyboard = 0,
    KeyboardControlModeXYPad = 1,
};

}  // namespace vx
