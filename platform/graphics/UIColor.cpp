/*
 * Implements the RGBA value type: every constructor goes through unit(), so stored components are
 * single-precision values clamped to 0..1, and a default-constructed colour stays nil. Named
 * colours are fixed component sets; alpha changes, blending, packing and printing work on the
 * stored components.
 */
#include "platform/graphics/UIColor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {
// Rounds through float before clamping, so 1.2 becomes 1 and each stored value is one a float can
// hold.
double unit(double v) { return std::clamp(static_cast<double>(static_cast<float>(v)), 0.0, 1.0); }
}  // namespace

UIColor::UIColor(double red, double green, double blue, double alpha)
    : r_(unit(red)), g_(unit(green)), b_(unit(blue)), a_(unit(alpha)), valid_(true) {}

UIColor UIColor::colorWithRed(double red, double green, double blue, double alpha) {
    return UIColor(red, green, blue, alpha);
}
UIColor UIColor::colorWithWhite(double white, double alpha) { return UIColor(white, white, white, alpha); }
UIColor UIColor::blackColor() { return colorWithWhite(0, 1); }
UIColor UIColor::whiteColor() { return colorWithWhite(1, 1); }
UIColor UIColor::clearColor() { return colorWithWhite(0, 0); }
UIColor UIColor::grayColor() { return colorWithWhite(0.5, 1); }
UIColor UIColor::darkGrayColor() { return colorWithWhite(1.0 / 3.0, 1); }
UIColor UIColor::lightGrayColor() { return colorWithWhite(2.0 / 3.0, 1); }
UIColor UIColor::redColor() { return UIColor(1, 0, 0, 1); }
UIColor UIColor::greenColor() { return UIColor(0, 1, 0, 1); }
UIColor UIColor::blueColor() { return UIColor(0, 0, 1, 1); }
UIColor UIColor::yellowColor() { return UIColor(1, 1, 0, 1); }
UIColor UIColor::cyanColor() { return UIColor(0, 1, 1, 1); }
UIColor UIColor::magentaColor() { return UIColor(1, 0, 1, 1); }
UIColor UIColor::orangeColor() { return UIColor(1, 0.5, 0, 1); }
UIColor UIColor::purpleColor() { return UIColor(0.5, 0, 0.5, 1); }
UIColor UIColor::brownColor() { return UIColor(0.6, 0.4, 0.2, 1); }

UIColor UIColor::colorWithAlphaComponent(double alpha) const {
    // Nil gets no alpha and stays nil.
    if (!valid_) return *this;
    return UIColor(r_, g_, b_, alpha);
}

UIColor UIColor::interpolate(const UIColor& to, double t) const {
    // With a nil end there is no blend: this colour for any t below 1, then `to`.
    if (!valid_ || !to.valid_) return t < 1 ? *this : to;
    auto mix = [t](double a, double b) { return a + (b - a) * t; };
    return UIColor(mix(r_, to.r_), mix(g_, to.g_), mix(b_, to.b_), mix(a_, to.a_));
}

unsigned UIColor::argb() const {
    // Each component becomes 0..255 by rounding: 0.5 gives 127.5, which lround makes 128; opaque
    // red packs to 0xFFFF0000.
    auto byte = [](double v) { return static_cast<unsigned>(std::lround(v * 255.0)); };
    return byte(a_) << 24 | byte(r_) << 16 | byte(g_) << 8 | byte(b_);
}

std::string UIColor::description() const {
    if (!valid_) return "nil";
    char buf[96];
    std::snprintf(buf, sizeof buf, "UIColor(%.4f, %.4f, %.4f, %.4f)", r_, g_, b_, a_);
    return buf;
}

bool UIColor::operator==(const UIColor& o) const {
    if (valid_ != o.valid_) return false;
    // Any two nil colours are equal; components are compared only between real colours.
    return !valid_ || (r_ == o.r_ && g_ == o.g_ && b_ == o.b_ && a_ == o.a_);
}
