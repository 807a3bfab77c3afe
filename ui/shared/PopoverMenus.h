// How every page shows a menu or chooser: as a popover from the control that opened it (the control's
// bounds as the source, any arrow direction), on the popovers' background, with the page as the
// presentation's delegate so that the menu stays a popover on a phone.
//
//   auto menu = std::make_shared<vx::VMXTableViewController>(datasource, tag);
//   menu->setDelegate(this);
//   vx::presentPopoverMenu(this, menu, button, CGSizeMake(170, 500), this);
#pragma once

#include <memory>

#include "platform/uikit/UIPopoverPresentationController.h"
#include "platform/uikit/UIViewController.h"

namespace vx {

// `sourceRect` (in the anchor's coordinates) points the arrow at part of the anchor; null: its bounds. A
// zero size keeps the menu's own preferred size.
void presentPopoverMenu(UIViewController* presenter, const std::shared_ptr<UIViewController>& menu,
                        UIView* anchor, CGSize size, UIPopoverPresentationControllerDelegate* delegate,
                        const CGRect& sourceRect = CGRectNull);

}  // namespace vx
