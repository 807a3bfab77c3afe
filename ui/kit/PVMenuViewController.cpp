/*
 * Gives menu pages a shared base. When its view loads, a page becomes its navigation controller's
 * delegate. A transitioning flag, set on each push and cleared when any page is shown or this one
 * reappears, drops taps that would stack pushes. Static helpers paint the pressed-row highlight
 * and render the chevron into an image. The navigation controller is held weakly and locked only
 * to detach the delegate when the page is destroyed.
 */
#include "ui/kit/PVMenuViewController.h"

#include <cmath>

#include "platform/foundation/MainQueue.h"
#include "platform/graphics/ImageContext.h"
#include "platform/uikit/UIImageView.h"

namespace vx {

namespace {
const UIColor kPressedRowColor = UIColor::colorWithRed(195 / 255.0, 214 / 255.0, 219 / 255.0, 1);
const UIColor kArrowColor = UIColor::colorWithRed(39 / 255.0, 121 / 255.0, 251 / 255.0, 1);
// Arrow geometry in points: the tip is 14 pt in from the right edge, the arms reach 8 pt back and
// 8 pt up and down, and the stroke is 3 pt wide.
constexpr double kArrowTipInset = 14, kArrowDepth = 8, kArrowHalfHeight = 8, kArrowLineWidth = 3;

UINavigationController* delegatingNavigation(const std::weak_ptr<UIViewController>& weak,
                                             std::shared_ptr<UIViewController>& keep) {
    // Locking into keep holds the controller alive while it is used. The cast relies on
    // delegating_ being set only from a navigation controller in viewDidLoad.
    keep = weak.lock();
    return static_cast<UINavigationController*>(keep.get());
}
}  // namespace

PVMenuViewController::PVMenuViewController() { setPreferredContentSize(kMenuContentSize); }

PVMenuViewController::~PVMenuViewController() {
    std::shared_ptr<UIViewController> keep;
    if (UINavigationController* nav = delegatingNavigation(delegating_, keep))
        if (nav->delegate() == this) nav->setDelegate(nullptr);
}

void PVMenuViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    if (UINavigationController* nav = navigationController()) {
        nav->setDelegate(this);
        delegating_ = nav->weak_from_this();
    }
}

void PVMenuViewController::viewWillAppear(bool animated) {
    UIViewController::viewWillAppear(animated);
    // Reappearing clears the flag too, so the page takes taps again even if no didShow arrived for
    // it.
    transitioning_ = false;
}

void PVMenuViewController::transitToViewController(const std::shared_ptr<UIViewController>& page,
                                                   bool animated) {
    if (transitioning_) return;
    UINavigationController* nav = navigationController();
    // The parent check keeps a page that is already on a stack from being pushed again.
    if (!nav || !page || page->parentViewController()) return;
    transitioning_ = true;
    nav->pushViewController(page, animated);
}

void PVMenuViewController::navigationControllerDidShowViewControllerAnimated(UINavigationController*,
                                                                             UIViewController*, bool) {
    // Any page being shown clears the flag, whether it was pushed or popped.
    transitioning_ = false;
}

void PVMenuViewController::setBgColorForButton(UIView* button) {
    button->setBackgroundColor(kPressedRowColor);
}

void PVMenuViewController::clearBgColorForButton(UIView* button) {
    button->setBackgroundColor(UIColor::clearColor());
}

void PVMenuViewController::resetButtonColor(UIView* button) {
    // A strong copy keeps the button alive through the 0.3-s delay. A view not owned by a
    // shared_ptr locks to null, and nothing is scheduled for it.
    std::shared_ptr<UIView> kept = button ? button->weak_from_this().lock() : nullptr;
    if (!kept) return;
    MainQueue::main().after(kButtonResetDelay, [kept] { clearBgColorForButton(kept.get()); });
}

void PVMenuViewController::attachRowHighlight(UIControl* row) {
    row->addTarget(
        this, [](UIControl* b) { setBgColorForButton(b); }, UIControlEventTouchDown);
    row->addTarget(
        this, [](UIControl* b) { clearBgColorForButton(b); }, UIControlEventTouchDragExit);
}

void PVMenuViewController::addRightArrow(UIControl* control) {
    const CGRect b = control->bounds();
    const double s = b.size.height;
    auto arrow = std::make_shared<UIImageView>(createArrowImage(CGSizeMake(s, s), control->isEnabled()));
    // The arrow is a square as tall as the control, placed at its right edge. The flexible left
    // and bottom margins keep it pinned to the top right when the control resizes.
    arrow->setFrame(CGRectMake(CGRectGetMaxX(b) - s, CGRectGetMinY(b), s, s));
    arrow->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleBottomMargin);
    control->addSubview(arrow);
}

UIImageRef PVMenuViewController::createArrowImage(CGSize size, bool enabled) {
    // Opaque false leaves the background transparent, and scale 0 takes the main screen's scale.
    UIGraphicsBeginImageContextWithOptions(size, false, 0);
    drawArrow(UIGraphicsGetCurrentContext(), CGRectMake(0, 0, size.width, size.height), enabled);
    UIImageRef image = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    return image;
}

void PVMenuViewController::drawArrow(CGContextRef context, const CGRect& rect, bool enabled) {
    if (!enabled || !context) return;
    CGContextSaveGState(context);
    // Whole points, truncated, so the 3-pt strokes land on the same pixels at every size.
    const double tipX = std::trunc(CGRectGetMaxX(rect) - kArrowTipInset);
    const double midY = std::trunc(CGRectGetMidY(rect));
    const double x = tipX - kArrowDepth;
    CGContextMoveToPoint(context, x, midY - kArrowHalfHeight);
    CGContextAddLineToPoint(context, tipX, midY);
    CGContextAddLineToPoint(context, x, midY + kArrowHalfHeight);
    CGContextSetStrokeColorWithColor(context, kArrowColor);
    CGContextSetLineWidth(context, kArrowLineWidth);
    CGContextStrokePath(context);
    CGContextRestoreGState(context);
}

}  // namespace vx
