// UIFont: a font by the system's name and a point size, a small value type. Names resolve through the
// FontRegistry (FontRegistry.h) to installed faces; fontWithName returns a nil font (false) for a name the
// registry does not know, as the system does for a font the bundle lacks. Sizes are points; text is laid out
// at 72 dpi so 1 pt = 1 px at scale 1.
#pragma once

#include <string>

class UIFont {
  public:
    UIFont() = default;  // nil

    static UIFont fontWithName(const std::string& fontName, double size);
    static UIFont systemFontOfSize(double size);
    static UIFont boldSystemFontOfSize(double size);

    explicit operator bool() const { return !name_.empty(); }
    const std::string& fontName() const { return name_; }
    double pointSize() const { return size_; }
    UIFont fontWithSize(double size) const;
    // Face metrics in points: ascender (positive), descender (negative), lineHeight = ascender - descender.
    double ascender() const;
    double descender() const;
    double lineHeight() const;

    bool operator==(const UIFont& o) const { return name_ == o.name_ && size_ == o.size_; }

  private:
    UIFont(std::string name, double size) : name_(std::move(name)), size_(size) {}
    std::string name_;
    double size_ = 0;
};
