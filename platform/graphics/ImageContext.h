// Image contexts and the current drawing context, as the system names them: UIGraphicsBeginImageContext
// WithOptions opens an offscreen context of a size in points at a scale (0 = the main screen's scale),
// UIGraphicsGetCurrentContext answers the innermost context (also the one a view draws into during
// drawRect), UIGraphicsGetImageFromCurrentImageContext reads it out, UIGraphicsEndImageContext closes it.
#pragma once

#include <memory>

#include "platform/graphics/CGContext.h"
#include "platform/graphics/UIImage.h"

void UIGraphicsBeginImageContextWithOptions(CGSize size, bool opaque, double scale);
void UIGraphicsBeginImageContext(CGSize size);
CGContextRef UIGraphicsGetCurrentContext();  // nullptr when none is open
std::shared_ptr<UIImage> UIGraphicsGetImageFromCurrentImageContext();
void UIGraphicsEndImageContext();
// Make a context current for drawing code (views' drawRect); must be balanced with UIGraphicsPopContext.
void UIGraphicsPushContext(CGContextRef c);
void UIGraphicsPopContext();

// The main screen's scale used for scale 0 and for named images; set once by the host's device profile.
double mainScreenScale();
void setMainScreenScale(double scale);
