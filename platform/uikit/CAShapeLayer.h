// CAShapeLayer: a layer that draws a path (layer coordinates) with a fill colour (default black; a
// nil or clear colour fills nothing), a stroke colour (default nil: no stroke), a line width, cap and
// join, and the stroked part between strokeStart and strokeEnd (fractions of the path's length).
#pragma once

#include "platform/uikit/CALayer.h"

extern const char* const kCALineCapButt;
extern const char* const kCALineCapRound;
extern const char* const kCALineCapSquare;
extern const char* const kCALineJoinMiter;
extern const char* const kCALineJoinRound;
extern const char* const kCALineJoinBevel;

class CAShapeLayer : public CALayer {
  public:
    static std::shared_ptr<CAShapeLayer> layer() { return std::make_shared<CAShapeLayer>(); }

    const UIBezierPath& path() const { return model_.path; }
    void setPath(const UIBezierPath& p);
    const UIColor& fillColor() const { return model_.fillColor; }
    void setFillColor(const UIColor& c);
    const UIColor& strokeColor() const { return model_.strokeColor; }
    void setStrokeColor(const UIColor& c);
    double lineWidth() const { return model_.lineWidth; }
    void setLineWidth(double w);
    double strokeStart() const { return model_.strokeStart; }
    void setStrokeStart(double s);
    double strokeEnd() const { return model_.strokeEnd; }
    void setStrokeEnd(double e);
    const std::string& lineCap() const { return lineCap_; }
    void setLineCap(const std::string& c);
    const std::string& lineJoin() const { return lineJoin_; }
    void setLineJoin(const std::string& j);

    void drawShown(CGContextRef context, const LayerProps& shown) override;
    bool drawsContent() const override;
    // The path's filled and stroked area (a stroke may reach beyond the bounds).
    CGRect contentExtent(const LayerProps& shown) const override;

  private:
    std::string lineCap_ = kCALineCapButt;
    std::string lineJoin_ = kCALineJoinMiter;
};
