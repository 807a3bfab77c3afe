// A scroll view that holds one view at a size of its own: a page shown in less room than it asked for
// (its preferred content size) scrolls inside it instead of being squeezed.
#pragma once

#include <memory>

#include "platform/uikit/UIScrollView.h"

class ScrollingContentHost : public UIScrollView {
  public:
    ScrollingContentHost() {
        setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    }
    // Shows `view` at (0, 0) with the size given; the content size follows it.
    void hold(const std::shared_ptr<UIView>& view, CGSize size) {
        if (view->superview() != this) addSubview(view);
        view->setAutoresizingMask(UIViewAutoresizingNone);
        view->setFrame(CGRectMake(0, 0, size.width, size.height));
        setContentSize(size);
    }
};
