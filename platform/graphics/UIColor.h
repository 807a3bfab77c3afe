// UIColor: an RGBA colour (components 0..1), a small value type. A default-constructed UIColor is "no
// colour" (nil): it converts to false and draws nothing; UIColor::clearColor() is a real, transparent
// colour. colorWithRed/colorWithWhite store the single-precision values the system would.
#pragma once

#include <string>

class UIColor {
  public:
    UIColor() = default;  // nil
    UIColor(double red, double green, double blue, double alpha);

    static UIColor colorWithRed(double red, double green, double blue, double alpha);
    static UIColor colorWithWhite(double white, double alpha);
    static UIColor blackColor();
    static UIColor whiteColor();
    static UIColor clearColor();
    static UIColor grayColor();
    static UIColor darkGrayColor();
    static UIColor lightGrayColor();
    static UIColor redColor();
    static UIColor greenColor();
    static UIColor blueColor();
    static UIColor yellowColor();
    static UIColor cyanColor();
    static UIColor magentaColor();
    static UIColor orangeColor();
    static UIColor purpleColor();
    static UIColor brownColor();

    explicit operator bool() const { return valid_; }
    bool isNil() const { return !valid_; }
    bool paints() const { return valid_ && a_ > 0; }  // a colour that leaves a mark
    double red() const { return r_; }
    double green() const { return g_; }
    double blue() const { return b_; }
    double alpha() const { return a_; }
    UIColor colorWithAlphaComponent(double alpha) const;
    // Linear blend towards `to` by t in 0..1 (nil stays nil; nil to colour jumps).
    UIColor interpolate(const UIColor& to, double t) const;
    // Packed 0xAARRGGBB with premultiplied-free 8-bit components.
    unsigned argb() const;
    std::string description() const;

    bool operator==(const UIColor& o) const;

  private:
    double r_ = 0, g_ = 0, b_ = 0, a_ = 0;
    bool valid_ = false;
};
