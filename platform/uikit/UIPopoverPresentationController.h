// UIPopoverPresentationController: how a controller presented in the popover style is shown: the view and
// rectangle it points at, the permitted arrow sides, its background colour, the views that stay usable
// while it shows (pass-through views) and a delegate. A tap outside the popover (not on a pass-through
// view) dismisses it and then tells the delegate; a dismissal in code tells nobody.
//
//   list->setModalPresentationStyle(UIModalPresentationPopover);
//   UIPopoverPresentationController* pop = list->popoverPresentationController();
//   pop->setSourceView(button.get());
//   pop->setSourceRect(button->bounds());
//   pop->setPermittedArrowDirections(UIPopoverArrowDirectionAny);
//   pop->setDelegate(this);                       // cleared by the owner's destructor
//   presentViewController(list, true, nullptr);
//
// Popovers stay popovers on every device: the adaptive-style questions are never asked (their defaults
// answer UIModalPresentationNone). A preferred content size larger than the window is cut to the window
// less the margins (10 pt a side); the content then scrolls.
#pragma once

#include <memory>
#include <vector>

#include "platform/graphics/UIColor.h"
#include "platform/uikit/DeviceProfile.h"
#include "platform/uikit/PopoverPlacement.h"
#include "platform/uikit/UIBarButtonItem.h"
#include "platform/uikit/UIViewController.h"

class UIView;

enum UIUserInterfaceSizeClass {
    UIUserInterfaceSizeClassUnspecified = 0,
    UIUserInterfaceSizeClassCompact = 1,
    UIUserInterfaceSizeClassRegular = 2,
};

struct UITraitCollection {
    UIUserInterfaceIdiom userInterfaceIdiom = UIUserInterfaceIdiomUnspecified;
    UIUserInterfaceSizeClass horizontalSizeClass = UIUserInterfaceSizeClassUnspecified;
    UIUserInterfaceSizeClass verticalSizeClass = UIUserInterfaceSizeClassUnspecified;
};

// The part shared by every presentation: who presents whom.
class UIPresentationController {
  public:
    explicit UIPresentationController(UIViewController* presented) : presented_(presented) {}
    virtual ~UIPresentationController() = default;
    UIViewController* presentedViewController() const { return presented_; }
    UIViewController* presentingViewController() const { return presented_->presentingViewController(); }

  private:
    UIViewController* presented_;  // owns this controller
};

class UIPopoverPresentationController;

class UIPopoverPresentationControllerDelegate {
  public:
    virtual ~UIPopoverPresentationControllerDelegate() = default;
    virtual UIModalPresentationStyle adaptivePresentationStyleForPresentationController(
        UIPresentationController* controller) {
        (void)controller;
        return UIModalPresentationNone;
    }
    virtual UIModalPresentationStyle adaptivePresentationStyleForPresentationControllerTraitCollection(
        UIPresentationController* controller, const UITraitCollection& traitCollection) {
        (void)traitCollection;
        return adaptivePresentationStyleForPresentationController(controller);
    }
    virtual void prepareForPopoverPresentation(UIPopoverPresentationController* popover) { (void)popover; }
    // Asked before an outside tap dismisses the popover.
    virtual bool popoverPresentationControllerShouldDismissPopover(UIPopoverPresentationController* popover) {
        (void)popover;
        return true;
    }
    // After an outside tap dismissed the popover (never after a dismissal in code).
    virtual void popoverPresentationControllerDidDismissPopover(UIPopoverPresentationController* popover) {
        (void)popover;
    }
};

class UIPopoverPresentationController : public UIPresentationController {
  public:
    explicit UIPopoverPresentationController(UIViewController* presented)
        : UIPresentationController(presented) {}

    UIView* sourceView() const { return sourceView_.lock().get(); }
    void setSourceView(UIView* view);
    CGRect sourceRect() const { return sourceRect_; }  // in the source view; null: its bounds
    void setSourceRect(const CGRect& rect);
    // A bar button item to point at instead of a source view (the view that shows it on its bar).
    const std::shared_ptr<UIBarButtonItem>& barButtonItem() const { return barButtonItem_; }
    void setBarButtonItem(std::shared_ptr<UIBarButtonItem> item);
    unsigned permittedArrowDirections() const { return permitted_; }
    void setPermittedArrowDirections(unsigned directions);
    UIPopoverArrowDirection arrowDirection() const { return placement_.arrowDirection; }  // once shown
    UIColor backgroundColor() const { return backgroundColor_; }                          // nil: white
    void setBackgroundColor(const UIColor& color);
    std::vector<std::shared_ptr<UIView>> passthroughViews() const;
    void setPassthroughViews(const std::vector<std::shared_ptr<UIView>>& views);
    UIEdgeInsets popoverLayoutMargins() const { return margins_; }
    void setPopoverLayoutMargins(const UIEdgeInsets& margins);
    UIPopoverPresentationControllerDelegate* delegate() const { return delegate_; }
    void setDelegate(UIPopoverPresentationControllerDelegate* d) { delegate_ = d; }

    // The source rectangle in window coordinates (the last known one once the source view is gone).
    CGRect sourceRectInWindow();
    // Set by the presentation when it places the popover.
    const PopoverPlacement& placement() const { return placement_; }
    void setPlacement(const PopoverPlacement& p) { placement_ = p; }
    bool isPassthrough(const UIView* view) const;

  private:
    void changed();
    std::weak_ptr<UIView> sourceView_;
    std::shared_ptr<UIBarButtonItem> barButtonItem_;
    CGRect sourceRect_ = CGRectNull;
    CGRect lastSourceInWindow_{};
    unsigned permitted_ = UIPopoverArrowDirectionAny;
    UIColor backgroundColor_;
    std::vector<std::weak_ptr<UIView>> passthrough_;
    UIEdgeInsets margins_{10, 10, 10, 10};
    UIPopoverPresentationControllerDelegate* delegate_ = nullptr;
    PopoverPlacement placement_;
};
