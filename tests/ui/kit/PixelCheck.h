// Colour checks on rendered pictures: a colour over an opaque page as 0xRRGGBB, and whether a pixel
// (0xAARRGGBB from UIImage::pixelAt) is near one.
#pragma once

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/graphics/UIColor.h"

namespace vx {

inline unsigned over(const UIColor& c, const UIColor& page) {
    auto mix = [&](double fg, double bg) {
        return static_cast<unsigned>(std::lround((fg * c.alpha() + bg * (1 - c.alpha())) * 255));
    };
    return mix(c.red(), page.red()) << 16 | mix(c.green(), page.green()) << 8 | mix(c.blue(), page.blue());
}

inline bool near(unsigned argb, unsigned rgb, int tolerance = 4) {
    for (int shift : {16, 8, 0}) {
        const int a = (argb >> shift) & 0xFF, b = (rgb >> shift) & 0xFF;
        if (std::abs(a - b) > tolerance) return false;
    }
    return true;
}

inline std::string hex(unsigned v) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%08X", v);
    return buffer;
}

}  // namespace vx
