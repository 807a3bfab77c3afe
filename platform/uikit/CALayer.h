// CALayer: the drawn part of every view (each UIView has one) and a free-standing drawing layer.
// Geometry is bounds + position (of the anchor point, default the centre) + an affine transform;
// frame is derived. Appearance: background colour, corner radius, border, shadow, opacity, hidden,
// masksToBounds (clips contents and sublayers to the rounded bounds), contents (an image drawn to fill
// the bounds). Sublayers are drawn in order (a higher zPosition above a lower one), above the layer's own
// drawing; a view's subviews are
// sublayers too, so layers added before a subview lie below it. Animations (CAAnimation.h) change the
// presentation values only; the model values are what the setters stored. Setting a property never
// animates by itself (no implicit animations); view animations (UIView.h) and addAnimation do.
// Drawing is retained (LayerBacking.h): what a layer drew is kept until it changes: a drawn property set
// to a new value, setNeedsDisplay (setNeedsDisplayInRect: only that part), a running animation.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/CGContext.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/UIBezierPath.h"
#include "platform/graphics/UIColor.h"
#include "platform/graphics/UIImage.h"
#include "platform/uikit/CAAnimation.h"
#include "platform/uikit/LayerBacking.h"
#include "platform/uikit/StoreChanged.h"

class CALayer;

class CALayerDelegate {
  public:
    virtual ~CALayerDelegate() = default;
    virtual void drawLayerInContext(CALayer* layer, CGContextRef context) {
        (void)layer;
        (void)context;
    }
    virtual void layoutSublayersOfLayer(CALayer* layer) { (void)layer; }
    // Whether drawLayerInContext paints anything now (a layer that paints nothing keeps no surface).
    virtual bool drawsLayerContent(const CALayer* layer) const {
        (void)layer;
        return true;
    }
};

// Every animatable value of a layer, model or presentation (shape values are used by CAShapeLayer).
struct LayerProps {
    CGRect bounds{};
    CGPoint position{};
    CGPoint anchorPoint{0.5, 0.5};
    CGAffineTransform transform{};
    double opacity = 1;
    UIColor backgroundColor;
    double cornerRadius = 0;
    double borderWidth = 0;
    UIColor borderColor = UIColor::blackColor();
    UIColor shadowColor = UIColor::blackColor();
    double shadowOpacity = 0;
    CGSize shadowOffset{0, -3};
    double shadowRadius = 3;
    UIBezierPath path;
    UIColor fillColor = UIColor::blackColor();
    UIColor strokeColor;
    double lineWidth = 1;
    double strokeStart = 0;
    double strokeEnd = 1;
};

class CALayer : public std::enable_shared_from_this<CALayer> {
  public:
    CALayer();
    virtual ~CALayer();
    CALayer(const CALayer&) = delete;
    CALayer& operator=(const CALayer&) = delete;
    static std::shared_ptr<CALayer> layer() { return std::make_shared<CALayer>(); }

    // Geometry.
    CGRect bounds() const { return model_.bounds; }
    void setBounds(const CGRect& b);
    CGPoint position() const { return model_.position; }
    void setPosition(CGPoint p);
    CGPoint anchorPoint() const { return model_.anchorPoint; }
    void setAnchorPoint(CGPoint p);
    CGAffineTransform affineTransform() const { return model_.transform; }
    void setAffineTransform(const CGAffineTransform& t);
    CGRect frame() const;
    void setFrame(const CGRect& f);

    // Appearance.
    float opacity() const { return static_cast<float>(model_.opacity); }
    void setOpacity(float o);
    bool isHidden() const { return hidden_; }
    void setHidden(bool h);
    bool masksToBounds() const { return masksToBounds_; }
    void setMasksToBounds(bool m);
    const UIColor& backgroundColor() const { return model_.backgroundColor; }
    void setBackgroundColor(const UIColor& c);
    double cornerRadius() const { return model_.cornerRadius; }
    void setCornerRadius(double r);
    double borderWidth() const { return model_.borderWidth; }
    void setBorderWidth(double w);
    const UIColor& borderColor() const { return model_.borderColor; }
    void setBorderColor(const UIColor& c);
    const UIColor& shadowColor() const { return model_.shadowColor; }
    void setShadowColor(const UIColor& c);
    float shadowOpacity() const { return static_cast<float>(model_.shadowOpacity); }
    void setShadowOpacity(float o);
    CGSize shadowOffset() const { return model_.shadowOffset; }
    void setShadowOffset(CGSize o);
    double shadowRadius() const { return model_.shadowRadius; }
    void setShadowRadius(double r);
    const UIImageRef& contents() const { return contents_; }
    void setContents(UIImageRef image);
    const std::string& name() const { return name_; }
    void setName(const std::string& n) { name_ = n; }
    // Drawing and hit-testing order among siblings: higher lies above; equal keeps the sublayer order.
    double zPosition() const { return zPosition_; }
    void setZPosition(double z);

    // Tree.
    CALayer* superlayer() const { return superlayer_; }
    const std::vector<std::shared_ptr<CALayer>>& sublayers() const { return sublayers_; }
    void addSublayer(const std::shared_ptr<CALayer>& layer);
    void insertSublayerAtIndex(const std::shared_ptr<CALayer>& layer, unsigned index);
    void insertSublayerBelow(const std::shared_ptr<CALayer>& layer, CALayer* sibling);
    void insertSublayerAbove(const std::shared_ptr<CALayer>& layer, CALayer* sibling);
    void removeFromSuperlayer();
    // The sublayers from the bottom up: by zPosition, the sublayer order among equals.
    std::vector<std::shared_ptr<CALayer>> sublayersInDrawingOrder() const;

    // Drawing and layout.
    CALayerDelegate* delegate() const { return delegate_; }
    void setDelegate(CALayerDelegate* d);
    void setNeedsDisplay();
    void setNeedsDisplayInRect(const CGRect& rect);  // bounds coordinates
    void setNeedsLayout();
    bool needsLayout() const { return needsLayout_; }
    void layoutIfNeeded();
    virtual void layoutSublayers();
    // Draws the layer's own content (not background, border or sublayers) in its bounds coordinates,
    // with the values shown now; drawShown takes them from the caller (the renderer).
    void drawInContext(CGContextRef context) { drawShown(context, presentation()); }
    virtual void drawShown(CGContextRef context, const LayerProps& shown);
    // Whether drawShown paints anything now (the delegate's answer by default), and where it may paint, in
    // bounds coordinates (by default the bounds shown and the layer's own: a view draws in its own bounds
    // also while a bounds animation shows others).
    virtual bool drawsContent() const;
    virtual CGRect contentExtent(const LayerProps& shown) const;

    // Retained drawing (our own, beyond the system's interface): the kept surfaces and what changed.
    LayerBacking& backing() { return backing_; }
    const LayerBacking& backing() const { return backing_; }
    // A blur of what lies behind the layer within its bounds, of this radius in points (0: none); the
    // background colour is painted over the blur as a tint (UIVisualEffectView's).
    double backdropBlurRadius() const { return backdropBlurRadius_; }
    void setBackdropBlurRadius(double radius);
    // Whether the layer's drawing is kept between frames (true by default). Content that changes with
    // nearly every frame (an oscilloscope's traces) costs less drawn straight into the frame whenever its
    // pixels are drawn: no surface to clear, fill and show again.
    bool retainsDrawing() const { return retainsDrawing_; }
    void setRetainsDrawing(bool retains);

    // Coordinates.
    CGPoint convertPointToLayer(CGPoint p, const CALayer* layer) const;
    CGPoint convertPointFromLayer(CGPoint p, const CALayer* layer) const;
    // The transform from this layer's bounds coordinates to its superlayer's (model or presentation values).
    static CGAffineTransform transformToSuperlayer(const LayerProps& props);

    // Animations.
    void addAnimation(const std::shared_ptr<CAAnimation>& animation, const std::string& key);
    std::shared_ptr<CAAnimation> animationForKey(const std::string& key) const;
    std::vector<std::string> animationKeys() const;
    void removeAnimationForKey(const std::string& key);
    void removeAllAnimations();
    bool hasAnimations() const { return !animations_.empty(); }
    // Model values, and the values shown now (model plus running animations).
    const LayerProps& model() const { return model_; }
    LayerProps presentation() const;
    LayerProps presentationAt(double time) const;
    // The values shown at `time`: the model itself (no copy) while no animation is on the layer.
    const LayerProps& shownAt(double time, LayerProps& scratch) const;
    // Whether a running animation changes what drawShown paints (a path, stroke or fill).
    bool animatesContent() const;
    AnimatableValue valueForKeyPath(const std::string& keyPath) const;              // model
    AnimatableValue presentationValueForKeyPath(const std::string& keyPath) const;  // now

  protected:
    LayerProps model_;
    // The layer is drawn differently (its old and new pixels are damaged); contentChanged: its content
    // must be drawn again too.
    void changed();
    void contentChanged();

  private:
    struct Running;
    void finishAnimation(const std::string& key, uint64_t serial, bool finished);
    void stopAnimation(std::map<std::string, std::shared_ptr<Running>>::iterator it, bool finished);
    void runningAnimationsChanged(int delta);
    void damageAncestors();
    void layoutNeededAbove();

    bool hidden_ = false;
    bool masksToBounds_ = false;
    double zPosition_ = 0;
    bool needsLayout_ = false;
    bool layoutBelow_ = false;  // a layer under this one needs layout
    UIImageRef contents_;
    std::string name_;
    CALayer* superlayer_ = nullptr;
    std::vector<std::shared_ptr<CALayer>> sublayers_;
    CALayerDelegate* delegate_ = nullptr;
    std::map<std::string, std::shared_ptr<Running>> animations_;
    std::vector<std::string> animationOrder_;
    uint64_t animationSerial_ = 0;
    int runningAnimations_ = 0;  // added and not yet at their end
    double backdropBlurRadius_ = 0;
    bool retainsDrawing_ = true;
    LayerBacking backing_;
};

// Reads/writes one key path of a LayerProps (false for an unknown key or a value of the wrong kind).
AnimatableValue layerPropsValue(const LayerProps& props, const std::string& keyPath);
bool setLayerPropsValue(LayerProps& props, const std::string& keyPath, const AnimatableValue& value);
