// Keyboard input: the window hands typed text (UTF-8, from SDL's text input) and the keys that are no text
// (arrows, Return, Escape, editing shortcuts) to its first responder when that view takes key input.
//
//   class MyField : public UIControl, public UIKeyInput { ... };   // UITextField is the model
//   window->sendText("é");                         // insertText on the first responder
//   window->sendKey(UIKeyCode::Left, UIKeyModifierShift);
#pragma once

#include <string>

enum class UIKeyCode {
    Unknown,
    Return,
    Escape,
    Backspace,
    Delete,
    Tab,
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    PageUp,
    PageDown,
    A,
    C,
    V,
    X,
};

enum UIKeyModifierFlags : unsigned {
    UIKeyModifierShift = 1u << 17,
    UIKeyModifierControl = 1u << 18,
    UIKeyModifierAlternate = 1u << 19,
    UIKeyModifierCommand = 1u << 20,
};

class UIKeyInput {
  public:
    virtual ~UIKeyInput() = default;
    virtual bool hasText() const = 0;
    virtual void insertText(const std::string& text) = 0;
    virtual void deleteBackward() = 0;
    // Our own: a key that types no text. Answers whether it was used.
    virtual bool pressKey(UIKeyCode key, unsigned modifiers) = 0;
};
