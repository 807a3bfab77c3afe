// PVMenuViewController: the base of the popover menu pages that live in a navigation controller. It asks
// for the menus' one popover size, drops a second push while a push is still sliding in, lights a row
// button while it is pressed and fades the light out a moment after the finger lifts, draws the
// disclosure arrow of rows that lead further, and keeps a close handler for its owner.
//
//   class NameDialog : public vx::PVMenuViewController { ... };
//   attachRowHighlight(row.get());       // lit on touch down, cleared on drag exit
//   row->addTarget(this, [this](UIControl* b) { resetButtonColor(b); transitToViewController(next, true); },
//                  UIControlEventTouchUpInside);
//   addRightArrow(row.get());
//
// The page becomes its navigation controller's delegate when its view loads (and stops being it when it
// dies). The close handler is only kept: the owner calls it.
#pragma once

#include <functional>
#include <memory>

#include "platform/graphics/CGContext.h"
#include "platform/graphics/UIImage.h"
#include "platform/uikit/UIControl.h"
#include "platform/uikit/UINavigationController.h"

namespace vx {

class PVMenuViewController : public UIViewController, public UINavigationControllerDelegate {
  public:
    // Every menu page's popover size, the same for the whole program.
    static constexpr CGSize kMenuContentSize{380, 350};

    PVMenuViewController();  // initWithNibName:bundle:
    ~PVMenuViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // Pushes the page unless a push is under way (that tap is dropped). Without a navigation controller,
    // or for a page that already has a parent, nothing happens.
    void transitToViewController(const std::shared_ptr<UIViewController>& page, bool animated);
    void navigationControllerDidShowViewControllerAnimated(UINavigationController* navigationController,
                                                           UIViewController* viewController,
                                                           bool animated) override;

    // The pressed row's highlight (touch down), and its removal (drag exit, or 0.3 s after touch up; the
    // button is kept alive until then).
    static void setBgColorForButton(UIView* button);
    static void clearBgColorForButton(UIView* button);
    static void resetButtonColor(UIView* button);
    static constexpr double kButtonResetDelay = 0.3;
    // Attaches the first two to a row's touch down and drag exit (its touch-up action, which calls
    // resetButtonColor, stays the subclass's).
    void attachRowHighlight(UIControl* row);

    // A square arrow image at the control's right edge, as high as the control; a disabled control's
    // image is transparent.
    static void addRightArrow(UIControl* control);
    static UIImageRef createArrowImage(CGSize size, bool enabled);
    // A right-pointing chevron whose tip lies 14 pt inside the rectangle's right edge.
    static void drawArrow(CGContextRef context, const CGRect& rect, bool enabled);

    const std::function<void()>& closeHandler() const { return closeHandler_; }
    void setCloseHandler(std::function<void()> handler) { closeHandler_ = std::move(handler); }
    bool transitioning() const { return transitioning_; }
    void setTransitioning(bool transitioning) { transitioning_ = transitioning; }

  private:
    bool transitioning_ = false;
    std::function<void()> closeHandler_;
    std::weak_ptr<UIViewController> delegating_;  // the navigation controller whose delegate this page is
};

}  // namespace vx
