// Internal: pango layouts for a text style (shared by text measurement, drawing and font metrics).
#pragma once

#include <pango/pangocairo.h>

#include <string>

#include "platform/graphics/TextLayout.h"

// A font description for a font; nullptr for a nil or unknown font. Caller frees.
PangoFontDescription* createFontDescription(const UIFont& font);
// A layout of the text in the style, no wider than maxWidth (<= 0: no limit). Caller unrefs.
PangoLayout* createTextLayout(cairo_t* cr, const std::string& text, const TextStyle& style, double maxWidth);
// A cairo context on a 1x1 surface for measuring; lives for the process (main thread).
cairo_t* measuringContext();
