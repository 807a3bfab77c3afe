// UIImage: pixels (cairo ARGB32, premultiplied) with a scale; size() is in points (pixels / scale).
// Held by std::shared_ptr; nullptr is the nil image. imageNamed draws images through the ImageRegistry
// (our own painters, ImageRegistry.h) or loads "<name>.png" from its search folders.
#pragma once

#include <memory>
#include <string>

#include "platform/graphics/CGContext.h"
#include "platform/graphics/Geometry.h"

typedef struct _cairo_surface cairo_surface_t;

class UIImage {
  public:
    // Takes ownership of one reference of the surface.
    UIImage(cairo_surface_t* surface, double scale);
    ~UIImage();
    UIImage(const UIImage&) = delete;
    UIImage& operator=(const UIImage&) = delete;

    static std::shared_ptr<UIImage> imageNamed(const std::string& name);
    static std::shared_ptr<UIImage> imageWithContentsOfFile(
        const std::string& path);  // PNG; nullptr on failure

    CGSize size() const;
    double scale() const { return scale_; }
    int pixelWidth() const;
    int pixelHeight() const;
    cairo_surface_t* surface() const { return surface_; }
    // Insets that stay unstretched when the image is drawn larger (nine-part stretching).
    std::shared_ptr<UIImage> resizableImageWithCapInsets(const UIEdgeInsets& capInsets) const;
    const UIEdgeInsets& capInsets() const { return capInsets_; }

    // Draw into the current context (UIGraphicsGetCurrentContext).
    void drawInRect(const CGRect& rect) const;
    void drawInRect(const CGRect& rect, CGBlendMode mode, CGFloat alpha) const;
    void drawAtPoint(CGPoint p) const;
    // Draw into a given context.
    void draw(CGContextRef c, const CGRect& rect, CGFloat alpha = 1,
              CGBlendMode mode = kCGBlendModeNormal) const;

    // 0xAARRGGBB (unpremultiplied) of the pixel at pixel coordinates; 0 outside.
    unsigned pixelAt(int x, int y) const;
    bool writePNG(const std::string& path) const;

  private:
    cairo_surface_t* surface_;
    double scale_;
    UIEdgeInsets capInsets_{};
};

using UIImageRef = std::shared_ptr<UIImage>;
