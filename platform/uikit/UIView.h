// UIView: a rectangle in its superview with its own coordinate space (bounds), drawn by its CALayer.
//
//   auto v = std::make_shared<UIView>(CGRectMake(10, 10, 100, 40));   // initWithFrame:
//   v->setBackgroundColor(UIColor::blackColor());
//   v->layer()->setCornerRadius(6);
//   parent->addSubview(v);                     // the superview owns its subviews
//   v->setTransform(CGAffineTransformMakeScale(1.33, 1.33));
//   v->setFrame(rectOnScreen);                 // with a scale: bounds = frame size / scale
//
// Geometry: frame (in the superview) = bounds size x transform around center. Changing the bounds
// size autoresizes the subviews (autoresizingMask, proportional sharing of the change among the
// flexible parts) and asks for layoutSubviews. Drawing: drawRect runs in the view's bounds coordinates
// with UIGraphicsGetCurrentContext(), clipped to the bounds, in a backing of its own unless the view
// says it needs none (drawsInOwnBacking); what it drew is kept until setNeedsDisplay (or
// setNeedsDisplayInRect, for a part) asks for it again. Touches: hitTest finds the
// deepest view that takes the point (hidden, alpha < 0.01 and user-interaction-off views take none; a
// view whose hitTest answers nullptr lets the touch through to the views behind it); the default
// touchesBegan/Moved/Ended/Cancelled pass the touches on to the superview. Hiding or removing a view
// cancels the touches that began in it or its subviews.
// Animations: UIView::animateWithDuration... change frame/center/bounds/alpha/backgroundColor/transform
// set inside the block smoothly from what is shown now, on CACurrentMediaTime(); a completion gets
// finished = false when another animation of the same property (or removeAllAnimations) interrupts it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/CGContext.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/UIColor.h"
#include "platform/uikit/CALayer.h"
#include "platform/uikit/UITouch.h"

class UIWindow;
class UIGestureRecognizer;
class UIViewController;

enum UIViewAutoresizing : unsigned {
    UIViewAutoresizingNone = 0,
    UIViewAutoresizingFlexibleLeftMargin = 1 << 0,
    UIViewAutoresizingFlexibleWidth = 1 << 1,
    UIViewAutoresizingFlexibleRightMargin = 1 << 2,
    UIViewAutoresizingFlexibleTopMargin = 1 << 3,
    UIViewAutoresizingFlexibleHeight = 1 << 4,
    UIViewAutoresizingFlexibleBottomMargin = 1 << 5,
};

enum UIViewContentMode {
    UIViewContentModeScaleToFill = 0,
    UIViewContentModeScaleAspectFit = 1,
    UIViewContentModeScaleAspectFill = 2,
    UIViewContentModeRedraw = 3,
    UIViewContentModeCenter = 4,
    UIViewContentModeTop = 5,
    UIViewContentModeBottom = 6,
    UIViewContentModeLeft = 7,
    UIViewContentModeRight = 8,
};

enum UIViewAnimationOptions : unsigned {
    UIViewAnimationOptionLayoutSubviews = 1 << 0,
    UIViewAnimationOptionAllowUserInteraction = 1 << 1,
    UIViewAnimationOptionBeginFromCurrentState = 1 << 2,
    UIViewAnimationOptionRepeat = 1 << 3,
    UIViewAnimationOptionAutoreverse = 1 << 4,
    UIViewAnimationOptionCurveEaseInOut = 0 << 16,
    UIViewAnimationOptionCurveEaseIn = 1 << 16,
    UIViewAnimationOptionCurveEaseOut = 2 << 16,
    UIViewAnimationOptionCurveLinear = 3 << 16,
};

using UIAccessibilityTraits = uint64_t;
inline constexpr UIAccessibilityTraits UIAccessibilityTraitNone = 0;
inline constexpr UIAccessibilityTraits UIAccessibilityTraitButton = 1 << 0;
inline constexpr UIAccessibilityTraits UIAccessibilityTraitSelected = 1 << 3;
inline constexpr UIAccessibilityTraits UIAccessibilityTraitStaticText = 1 << 6;
inline constexpr UIAccessibilityTraits UIAccessibilityTraitAdjustable = 1 << 12;
inline constexpr UIAccessibilityTraits UIAccessibilityTraitAllowsDirectInteraction = 1 << 13;

class UIView : public std::enable_shared_from_this<UIView>, public CALayerDelegate {
  public:
    UIView();
    explicit UIView(const CGRect& frame);
    ~UIView() override;
    UIView(const UIView&) = delete;
    UIView& operator=(const UIView&) = delete;

    // Geometry.
    CGRect frame() const;
    virtual void setFrame(const CGRect& frame);
    CGRect bounds() const;
    virtual void setBounds(const CGRect& bounds);
    CGPoint center() const;
    void setCenter(CGPoint center);
    CGAffineTransform transform() const;
    void setTransform(const CGAffineTransform& t);
    unsigned autoresizingMask() const { return autoresizingMask_; }
    void setAutoresizingMask(unsigned mask) { autoresizingMask_ = mask; }
    bool autoresizesSubviews() const { return autoresizesSubviews_; }
    void setAutoresizesSubviews(bool a) { autoresizesSubviews_ = a; }
    UIViewContentMode contentMode() const { return contentMode_; }
    void setContentMode(UIViewContentMode m);

    // Appearance.
    CALayer* layer() const { return layer_.get(); }
    const std::shared_ptr<CALayer>& layerRef() const { return layer_; }
    double alpha() const;
    void setAlpha(double a);
    bool isHidden() const;
    virtual void setHidden(bool hidden);
    bool isOpaque() const { return opaque_; }
    void setOpaque(bool o) { opaque_ = o; }
    UIColor backgroundColor() const;
    virtual void setBackgroundColor(const UIColor& c);
    bool clipsToBounds() const;
    void setClipsToBounds(bool c);
    UIColor tintColor() const;  // own, else the superview's, else the system blue
    void setTintColor(const UIColor& c);
    virtual void tintColorDidChange() {}
    int tag() const { return tag_; }
    void setTag(int t) { tag_ = t; }

    // Interaction.
    bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
    void setUserInteractionEnabled(bool e) { userInteractionEnabled_ = e; }
    bool isMultipleTouchEnabled() const { return multipleTouchEnabled_; }
    void setMultipleTouchEnabled(bool e) { multipleTouchEnabled_ = e; }
    bool isExclusiveTouch() const { return exclusiveTouch_; }
    void setExclusiveTouch(bool e) { exclusiveTouch_ = e; }

    // Hierarchy.
    UIView* superview() const { return superview_; }
    const std::vector<std::shared_ptr<UIView>>& subviews() const { return subviews_; }
    UIWindow* window() const;
    void addSubview(const std::shared_ptr<UIView>& view);
    void insertSubviewAtIndex(const std::shared_ptr<UIView>& view, int index);
    void insertSubviewBelowSubview(const std::shared_ptr<UIView>& view, UIView* sibling);
    void insertSubviewAboveSubview(const std::shared_ptr<UIView>& view, UIView* sibling);
    void bringSubviewToFront(UIView* view);
    void sendSubviewToBack(UIView* view);
    void exchangeSubviewAtIndexWithSubviewAtIndex(int index1, int index2);
    void removeFromSuperview();
    bool isDescendantOfView(const UIView* view) const;  // true for the view itself
    UIView* viewWithTag(int tag);                       // itself or the first descendant (depth first)
    virtual void willMoveToSuperview(UIView* newSuperview) { (void)newSuperview; }
    virtual void didMoveToSuperview() {}
    virtual void willMoveToWindow(UIWindow* newWindow) { (void)newWindow; }
    virtual void didMoveToWindow() {}
    virtual void didAddSubview(UIView* subview) { (void)subview; }
    virtual void willRemoveSubview(UIView* subview) { (void)subview; }

    // Layout.
    virtual void layoutSubviews() {}
    void setNeedsLayout();
    void layoutIfNeeded();
    virtual CGSize sizeThatFits(CGSize size) const;
    void sizeToFit();
    virtual CGSize intrinsicContentSize() const { return {-1, -1}; }

    // Drawing.
    virtual void drawRect(const CGRect& rect);
    // Whether drawRect needs a backing of its own (so that clear and copy blend modes act on this view's
    // drawing only). Views that only paint over what lies beneath answer false and draw straight through.
    virtual bool drawsInOwnBacking() const { return true; }
    void setNeedsDisplay();
    void setNeedsDisplayInRect(const CGRect& rect);

    // Hit testing and coordinates (a nullptr view means the window).
    virtual UIView* hitTest(CGPoint point, UIEvent* event);
    virtual bool pointInside(CGPoint point, UIEvent* event);
    CGPoint convertPointToView(CGPoint point, const UIView* view) const;
    CGPoint convertPointFromView(CGPoint point, const UIView* view) const;
    CGRect convertRectToView(const CGRect& rect, const UIView* view) const;
    CGRect convertRectFromView(const CGRect& rect, const UIView* view) const;

    // Touches (UIResponder): the defaults pass them to the superview.
    virtual void touchesBegan(const UITouchSet& touches, UIEvent* event);
    virtual void touchesMoved(const UITouchSet& touches, UIEvent* event);
    virtual void touchesEnded(const UITouchSet& touches, UIEvent* event);
    virtual void touchesCancelled(const UITouchSet& touches, UIEvent* event);
    virtual UIView* nextResponder() const { return superview_; }
    // For tests that look for the views that take touches themselves: called with each view whose
    // touchesBegan is the default one above (it passes its touches on). Null, the default, calls nothing.
    using TouchPassObserver = void (*)(const UIView* view);
    static void setTouchPassObserver(TouchPassObserver observer);

    // First responder (UIResponder): the one view of a window that takes typed text and keys. A view that
    // leaves its window resigns first (so a field being edited ends its edit).
    virtual bool canBecomeFirstResponder() const { return false; }
    virtual bool becomeFirstResponder();
    virtual bool canResignFirstResponder() const { return true; }
    virtual bool resignFirstResponder();
    bool isFirstResponder() const;
    // Makes the first responder among this view and its subviews resign (force: even when it refuses).
    bool endEditing(bool force);
    // True while the view resigns because it leaves its window (it may not refuse then).
    bool isLeavingWindow() const { return leavingWindow_; }
    // A mouse wheel or trackpad scroll over the view, in points (positive dy: the content moves up, as
    // scrolling down a page does). Answers whether the view used it; the window offers it to the view
    // under the pointer and then to its superviews.
    virtual bool scrollWheel(CGPoint delta) {
        (void)delta;
        return false;
    }

    // Gesture recognizers (the view owns them).
    void addGestureRecognizer(const std::shared_ptr<UIGestureRecognizer>& recognizer);
    void removeGestureRecognizer(UIGestureRecognizer* recognizer);
    const std::vector<std::shared_ptr<UIGestureRecognizer>>& gestureRecognizers() const {
        return recognizers_;
    }
    virtual bool gestureRecognizerShouldBegin(UIGestureRecognizer* recognizer) {
        (void)recognizer;
        return true;
    }

    // Accessibility.
    bool isAccessibilityElement() const { return accessibilityElement_; }
    void setIsAccessibilityElement(bool e) { accessibilityElement_ = e; }
    const std::string& accessibilityLabel() const { return accessibilityLabel_; }
    void setAccessibilityLabel(const std::string& l) { accessibilityLabel_ = l; }
    const std::string& accessibilityLanguage() const { return accessibilityLanguage_; }
    void setAccessibilityLanguage(const std::string& l) { accessibilityLanguage_ = l; }
    const std::string& accessibilityIdentifier() const { return accessibilityIdentifier_; }
    void setAccessibilityIdentifier(const std::string& i) { accessibilityIdentifier_ = i; }
    UIAccessibilityTraits accessibilityTraits() const { return accessibilityTraits_; }
    void setAccessibilityTraits(UIAccessibilityTraits t) { accessibilityTraits_ = t; }

    // Animation.
    using AnimationsBlock = std::function<void()>;
    using CompletionBlock = std::function<void(bool finished)>;
    static void animateWithDurationAnimations(double duration, AnimationsBlock animations);
    static void animateWithDurationAnimationsCompletion(double duration, AnimationsBlock animations,
                                                        CompletionBlock completion);
    static void animateWithDurationDelayOptionsAnimationsCompletion(double duration, double delay,
                                                                    unsigned options,
                                                                    AnimationsBlock animations,
                                                                    CompletionBlock completion);
    static void
    animateWithDurationDelayUsingSpringWithDampingInitialSpringVelocityOptionsAnimationsCompletion(
        double duration, double delay, double dampingRatio, double velocity, unsigned options,
        AnimationsBlock animations, CompletionBlock completion);
    static void performWithoutAnimation(AnimationsBlock actions);
    static void setAnimationsEnabled(bool enabled);
    static bool areAnimationsEnabled();
    // What is shown now (model values plus running animations).
    CGRect presentationFrame() const;
    double presentationAlpha() const;

    // The controller whose view this is (not owned; the controller clears it when it dies).
    UIViewController* viewController() const { return viewController_; }
    void setViewController(UIViewController* c) { viewController_ = c; }

    // CALayerDelegate: draws the view (drawRect) into its layer.
    void drawLayerInContext(CALayer* layer, CGContextRef context) override;
    bool drawsLayerContent(const CALayer* layer) const override;  // false once drawRect drew nothing
    void layoutSublayersOfLayer(CALayer* layer) override;

  protected:
    // Sets an animatable layer property, animating it when inside an animation block.
    void setLayerValue(const std::string& keyPath, const AnimatableValue& value);

  private:
    friend class UIWindow;
    void attachSubview(const std::shared_ptr<UIView>& view, size_t index);
    void detachFromSuperview(bool cancelTouches);
    void resizeSubviews(CGSize oldSize);
    void applyAutoresizing(CGSize oldSuperSize, CGSize newSuperSize);
    void notifyWindowChange(UIWindow* newWindow, bool will);
    CGPoint pointToWindow(CGPoint p) const;
    CGPoint pointFromWindow(CGPoint p) const;

    std::shared_ptr<CALayer> layer_;
    UIView* superview_ = nullptr;
    std::vector<std::shared_ptr<UIView>> subviews_;
    std::vector<std::shared_ptr<UIGestureRecognizer>> recognizers_;
    unsigned autoresizingMask_ = UIViewAutoresizingNone;
    bool autoresizesSubviews_ = true;
    UIViewContentMode contentMode_ = UIViewContentModeScaleToFill;
    bool opaque_ = true;
    UIColor tintColor_;
    int tag_ = 0;
    bool userInteractionEnabled_ = true;
    bool multipleTouchEnabled_ = false;
    bool exclusiveTouch_ = false;
    bool leavingWindow_ = false;
    bool accessibilityElement_ = false;
    UIViewController* viewController_ = nullptr;
    bool baseDrawRectRan_ = false;  // the default drawRect ran during the last draw
    bool drawsNothing_ = false;     // drawRect is the empty default: no backing needed
    std::string accessibilityLabel_, accessibilityLanguage_, accessibilityIdentifier_;
    UIAccessibilityTraits accessibilityTraits_ = UIAccessibilityTraitNone;
};
