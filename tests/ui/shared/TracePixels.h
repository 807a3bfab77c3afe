// Finding the oscilloscope's traces in a rendered window: pixels of the trace colour (within a small
// tolerance, so the fully covered pixels of a 2-pt line count and the blended edges do not).
#pragma once

#include "platform/graphics/UIImage.h"
#include "platform/uikit/HeadlessHost.h"
#include "ui/shared/VMXMultiOscilloscopeView.h"

namespace vx::test {

inline bool isTracePixel(unsigned argb) {
    const int r = int((argb >> 16) & 0xFF), g = int((argb >> 8) & 0xFF), b = int(argb & 0xFF);
    auto near = [](int v, unsigned want) { return v >= int(want) - 24 && v <= int(want) + 24; };
    return near(r, VMXMultiOscilloscopeView::kTraceRed) && near(g, VMXMultiOscilloscopeView::kTraceGreen) &&
           near(b, VMXMultiOscilloscopeView::kTraceBlue);
}

// Trace pixels inside a rectangle of window points.
inline int tracePixelsIn(const UIImage& image, double scale, const CGRect& rect) {
    int count = 0;
    const int x0 = int(rect.origin.x * scale), y0 = int(rect.origin.y * scale);
    const int x1 = int(CGRectGetMaxX(rect) * scale), y1 = int(CGRectGetMaxY(rect) * scale);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) count += isTracePixel(image.pixelAt(x, y)) ? 1 : 0;
    return count;
}

inline CGRect windowRect(UIView* view, const CGRect& rect) { return view->convertRectToView(rect, nullptr); }

}  // namespace vx::test
