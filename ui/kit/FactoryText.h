// Text helpers of the control factories: the accessible form of a view and a label's kerned text.
#pragma once

#include <string>

#include "platform/uikit/UILabel.h"

namespace vx {

// Accessibility element on, its label the text, language "en-US".
inline void makeAccessible(UIView* view, const std::string& text) {
    view->setIsAccessibilityElement(true);
    view->setAccessibilityLabel(text);
    view->setAccessibilityLanguage("en-US");
}

// The text with `kern` points between characters; the label's font, colour and alignment apply to it.
inline void setKernedText(UILabel* label, const std::string& text, double kern) {
    label->setAttributedText(NSAttributedString(text, kern));
}

}  // namespace vx
