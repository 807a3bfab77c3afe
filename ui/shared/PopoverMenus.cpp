/*
 * Presents a view controller as a popover anchored to a control, on the kit's popover background,
 * with the caller's delegate.
 */
#include "ui/shared/PopoverMenus.h"

#include "platform/uikit/PopoverPlacement.h"
#include "ui/kit/VMXUIFactory.h"

namespace vx {

void presentPopoverMenu(UIViewController* presenter, const std::shared_ptr<UIViewController>& menu,
                        UIView* anchor, CGSize size, UIPopoverPresentationControllerDelegate* delegate,
                        const CGRect& sourceRect) {
    // Either dimension being non-zero replaces the preferred size; 0 x 0 keeps the menu's own.
    if (size.width > 0 || size.height > 0) menu->setPreferredContentSize(size);
    menu->setModalPresentationStyle(UIModalPresentationPopover);
    UIPopoverPresentationController* popover = menu->popoverPresentationController();
    popover->setDelegate(delegate);
    popover->setBackgroundColor(UIColorTavo::popoverBackgroundColor());
    popover->setPermittedArrowDirections(UIPopoverArrowDirectionAny);
    popover->setSourceView(anchor);
    popover->setSourceRect(CGRectIsNull(sourceRect) ? anchor->bounds() : sourceRect);
    // No passthrough views, so a tap outside the popover goes to the popover, not to the page.
    popover->setPassthroughViews({});
    presenter->presentViewController(menu, true, nullptr);
}

}  // namespace vx
