// The text of a one-line field and its selection, edited the way a text field is: typing replaces the
// selection, Backspace deletes it or the character before the caret, arrows move the caret (with shift
// they extend the selection from its anchor), Home and End go to the ends. Positions are byte offsets
// into the UTF-8 text and always fall between whole characters.
#pragma once

#include <algorithm>
#include <string>

#include "platform/uikit/NSRange.h"

class TextEditBuffer {
  public:
    const std::string& text() const { return text_; }
    void setText(const std::string& text);  // caret at the end
    NSRange selection() const { return {std::min(anchor_, caret_), diff()}; }
    size_t caret() const { return caret_; }
    void setSelection(NSRange range);  // clamped to the text and to character boundaries
    void selectAll();

    // What an edit would replace and with what (for the field's delegate to allow or refuse).
    NSRange rangeForBackspace() const;  // the selection, else the character before the caret
    NSRange rangeForDelete() const;     // the selection, else the character after the caret
    void replace(NSRange range, const std::string& with);  // caret after the new text

    void moveLeft(bool extend);
    void moveRight(bool extend);
    void moveToStart(bool extend);
    void moveToEnd(bool extend);
    void moveWordLeft(bool extend);
    void moveWordRight(bool extend);
    NSRange wordAt(size_t position) const;

    // Character boundaries next to a position.
    size_t previousBoundary(size_t position) const;
    size_t nextBoundary(size_t position) const;

  private:
    size_t diff() const { return anchor_ > caret_ ? anchor_ - caret_ : caret_ - anchor_; }
    void moveTo(size_t position, bool extend);
    size_t snap(size_t position) const;
    std::string text_;
    size_t anchor_ = 0, caret_ = 0;
};

// Keeps only printable ASCII (what an ASCII-capable keyboard can type).
std::string printableAscii(const std::string& text);
