// TransparentView: a view whose empty area lets touches through to what lies below it, while its
// subviews still receive theirs (the user-scale page's keyboard lies over its scale selector).
#pragma once

#include "platform/uikit/UIView.h"

namespace vx {

class TransparentView : public UIView {
  public:
    using UIView::UIView;
    UIView* hitTest(CGPoint point, UIEvent* event) override;
};

}  // namespace vx
