/*
 * Builds the section header of the popover lists: a plain view of the given frame holding one
 * label. The label covers the view's bounds and shows the centred title on the accent colour.
 */
#include "ui/kit/PopoverSectionHeader.h"

#include "platform/uikit/UILabel.h"
#include "ui/kit/VMXUIFactory.h"

namespace vx {

std::shared_ptr<UIView> makePopoverSectionHeader(const CGRect& frame, const std::string& title) {
    auto header = std::make_shared<UIView>(frame);
    auto label = std::make_shared<UILabel>(header->bounds());
    // The label follows the header's size, so it still fills the header if the header is resized
    // after it is built.
    label->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    label->setTextAlignment(NSTextAlignmentCenter);
    label->setBaselineAdjustment(UIBaselineAdjustmentAlignCenters);
    label->setFont(UIFont::fontWithName("Roboto-Regular", 11));
    label->setBackgroundColor(VMXUIFactory::activeColor());
    label->setTextColor(VMXUIFactory::titleDarkLabelColor());
    label->setText(title);
    header->addSubview(label);
    return header;
}

}  // namespace vx
