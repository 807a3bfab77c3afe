/*
 * Holds one title label sized to the header's bounds. The label's flexible width and height keep
 * it filling the header when the header is resized, and the destructor detaches it.
 */
#include "ui/keyboard/chooser/ScaleParamTableHeaderView.h"

namespace vx {

ScaleParamTableHeaderView::ScaleParamTableHeaderView(const CGRect& frame)
    : UIView(frame), title_(std::make_shared<UILabel>(bounds())) {
    title_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    title_->setTextAlignment(NSTextAlignmentCenter);
    title_->setBaselineAdjustment(UIBaselineAdjustmentAlignCenters);
    addSubview(title_);
}

ScaleParamTableHeaderView::~ScaleParamTableHeaderView() { title_->removeFromSuperview(); }

}  // namespace vx
