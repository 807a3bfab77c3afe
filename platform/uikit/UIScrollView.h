// UIScrollView: a view whose bounds origin (contentOffset) moves over a larger content (contentSize).
// A one-finger drag moves the content with the finger (rubber-banding past the edges when it bounces),
// a release with speed lets it run on and slow down (the deceleration rate per millisecond), and it
// springs back inside the content when it ran past an edge. The mouse wheel scrolls it directly.
// Touches in the content reach their views at once; when a drag starts, they are cancelled.
// setContentOffsetAnimated and scrollRectToVisible move it over 0.3 s. All motion runs on the main
// queue's clock at 60 steps a second and stops with the view.
//
//   auto scroll = std::make_shared<UIScrollView>(CGRectMake(0, 0, 300, 400));
//   scroll->setContentSize({300, 1200});
//   scroll->setDelegate(this);                    // scrollViewDidScroll on every move
//   scroll->setContentOffsetAnimated({0, 600}, true);
#pragma once

#include <memory>

#include "platform/foundation/MainQueue.h"
#include "platform/uikit/UIView.h"

class UIScrollView;
class UIPanGestureRecognizer;

class UIScrollViewDelegate {
  public:
    virtual ~UIScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(UIScrollView* scrollView) { (void)scrollView; }
    virtual void scrollViewWillBeginDragging(UIScrollView* scrollView) { (void)scrollView; }
    // velocity in points per millisecond; the target may be changed.
    virtual void scrollViewWillEndDragging(UIScrollView* scrollView, CGPoint velocity,
                                           CGPoint* targetContentOffset) {
        (void)scrollView;
        (void)velocity;
        (void)targetContentOffset;
    }
    virtual void scrollViewDidEndDragging(UIScrollView* scrollView, bool willDecelerate) {
        (void)scrollView;
        (void)willDecelerate;
    }
    virtual void scrollViewWillBeginDecelerating(UIScrollView* scrollView) { (void)scrollView; }
    virtual void scrollViewDidEndDecelerating(UIScrollView* scrollView) { (void)scrollView; }
    virtual void scrollViewDidEndScrollingAnimation(UIScrollView* scrollView) { (void)scrollView; }
};

enum UIScrollViewIndicatorStyle {
    UIScrollViewIndicatorStyleDefault = 0,
    UIScrollViewIndicatorStyleBlack = 1,
    UIScrollViewIndicatorStyleWhite = 2,
};

inline constexpr double UIScrollViewDecelerationRateNormal = 0.998;
inline constexpr double UIScrollViewDecelerationRateFast = 0.99;

class UIScrollView : public UIView {
  public:
    UIScrollView();
    explicit UIScrollView(const CGRect& frame);
    ~UIScrollView() override;

    CGPoint contentOffset() const { return bounds().origin; }
    void setContentOffset(CGPoint offset);  // stops any motion
    void setContentOffsetAnimated(CGPoint offset, bool animated);
    CGSize contentSize() const { return contentSize_; }
    void setContentSize(CGSize size);
    UIEdgeInsets contentInset() const { return contentInset_; }
    void setContentInset(const UIEdgeInsets& insets);
    bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool enabled);
    bool bounces() const { return bounces_; }
    void setBounces(bool b) { bounces_ = b; }
    bool alwaysBounceVertical() const { return alwaysBounceVertical_; }
    void setAlwaysBounceVertical(bool b) { alwaysBounceVertical_ = b; }
    bool alwaysBounceHorizontal() const { return alwaysBounceHorizontal_; }
    void setAlwaysBounceHorizontal(bool b) { alwaysBounceHorizontal_ = b; }
    bool isPagingEnabled() const { return pagingEnabled_; }
    void setPagingEnabled(bool p) { pagingEnabled_ = p; }
    bool isDirectionalLockEnabled() const { return directionalLock_; }
    void setDirectionalLockEnabled(bool d) { directionalLock_ = d; }
    double decelerationRate() const { return decelerationRate_; }
    void setDecelerationRate(double rate);
    bool showsHorizontalScrollIndicator() const { return showsHorizontal_; }
    void setShowsHorizontalScrollIndicator(bool s) { showsHorizontal_ = s; }
    bool showsVerticalScrollIndicator() const { return showsVertical_; }
    void setShowsVerticalScrollIndicator(bool s) { showsVertical_ = s; }
    UIScrollViewIndicatorStyle indicatorStyle() const { return indicatorStyle_; }
    void setIndicatorStyle(UIScrollViewIndicatorStyle s);
    // Kept as data: touches always reach the content at once and are cancelled when a drag starts.
    bool delaysContentTouches() const { return delaysContentTouches_; }
    void setDelaysContentTouches(bool d) { delaysContentTouches_ = d; }
    bool canCancelContentTouches() const { return canCancelContentTouches_; }
    void setCanCancelContentTouches(bool c);
    bool scrollsToTop() const { return scrollsToTop_; }
    void setScrollsToTop(bool s) { scrollsToTop_ = s; }
    UIScrollViewDelegate* delegate() const { return delegate_; }
    void setDelegate(UIScrollViewDelegate* d) { delegate_ = d; }  // not owned; clear before it dies

    bool isTracking() const { return tracking_; }
    bool isDragging() const { return dragging_; }
    bool isDecelerating() const { return motion_ == Motion::Decelerating || motion_ == Motion::Bouncing; }
    UIPanGestureRecognizer* panGestureRecognizer() const { return pan_.get(); }

    // Scrolls the least that shows the rectangle (content coordinates).
    void scrollRectToVisible(const CGRect& rect, bool animated);
    void flashScrollIndicators();

    // The range contentOffset may take at rest (insets included).
    CGPoint minimumContentOffset() const;
    CGPoint maximumContentOffset() const;

    bool scrollWheel(CGPoint delta) override;
    bool gestureRecognizerShouldBegin(UIGestureRecognizer* recognizer) override;
    void layoutSubviews() override;

  protected:
    // Where a drag released with this velocity (points per second) should come to rest; the default is
    // the natural end of the deceleration (paging: the next page in its direction).
    virtual CGPoint targetOffsetForRelease(CGPoint naturalTarget, CGPoint velocity);
    // Every change of the offset ends here (the subclasses lay out what became visible).
    virtual void contentOffsetChanged();

  private:
    enum class Motion { None, Decelerating, Bouncing, Animating };
    friend class ScrollPanRecognizer;
    void panned();
    void touchDown();
    void applyOffset(CGPoint offset);
    void startMotion(Motion motion);
    void stopMotion();
    void step();
    bool canScrollHorizontally() const;
    bool canScrollVertically() const;
    void updateIndicators();
    void showIndicators(bool visible);

    CGSize contentSize_{};
    UIEdgeInsets contentInset_{};
    bool scrollEnabled_ = true, bounces_ = true;
    bool alwaysBounceVertical_ = false, alwaysBounceHorizontal_ = false;
    bool pagingEnabled_ = false, directionalLock_ = false;
    double decelerationRate_ = UIScrollViewDecelerationRateNormal;
    bool showsHorizontal_ = true, showsVertical_ = true;
    UIScrollViewIndicatorStyle indicatorStyle_ = UIScrollViewIndicatorStyleDefault;
    bool delaysContentTouches_ = true, canCancelContentTouches_ = true, scrollsToTop_ = true;
    UIScrollViewDelegate* delegate_ = nullptr;
    std::shared_ptr<UIPanGestureRecognizer> pan_;
    bool tracking_ = false, dragging_ = false;
    CGPoint dragStartOffset_{};
    // Motion: one curve per axis from a start time.
    Motion motion_ = Motion::None;
    double motionStart_ = 0;
    CGPoint from_{}, to_{}, velocity_{};  // velocity in points per second at the start
    bool bounceX_ = false, bounceY_ = false;
    CGPoint bounceStart_{};
    double bounceTime_[2] = {-1, -1};
    CGPoint bounceVelocity_{};
    vx::TimerRef ticker_;
    vx::TimerRef indicatorFade_;
    std::shared_ptr<UIView> horizontalIndicator_, verticalIndicator_;
};
