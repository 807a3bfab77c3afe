/*
 * Builds the clear caption label that OscBoxSet adds after each oscillator box.
 */
#include "ui/shared/OscBoxSet.h"

#include "ui/kit/VMXUIFactory.h"

namespace vx {

std::shared_ptr<UILabel> makeOscCellLabel() {
    auto label = std::make_shared<UILabel>(CGRectZero);
    label->setFont(VMXUIFactory::functionLabelFont());
    label->setTextColor(VMXUIFactory::titleLabelColor());
    label->setBackgroundColor(UIColor::clearColor());
    return label;
}

}  // namespace vx
