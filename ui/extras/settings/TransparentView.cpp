/*
 * A touch on the view itself returns null and passes below; subviews keep theirs.
 */
#include "ui/extras/settings/TransparentView.h"

namespace vx {

UIView* TransparentView::hitTest(CGPoint point, UIEvent* event) {
    UIView* hit = UIView::hitTest(point, event);
    return hit == this ? nullptr : hit;
}

}  // namespace vx
