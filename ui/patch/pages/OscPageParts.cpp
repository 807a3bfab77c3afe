/*
 * Factories that create a page control at the origin, add it to the given root view and return it
 * for the page to keep. Also the outlined look for a page's own text buttons.
 */
#include "ui/patch/pages/OscPageParts.h"

#include "ui/kit/VMXUIFactory.h"

namespace vx {

std::shared_ptr<VMXRotaryKnob> makePageKnob(UIView* root, double size) {
    auto knob = std::make_shared<VMXRotaryKnob>(CGRectMake(0, 0, size, size));
    root->addSubview(knob);
    return knob;
}

std::shared_ptr<UIButton> makePageButton(UIView* root, double height) {
    // The caller chooses only the height; the 160 and 80 widths hold until layout sets a frame.
    auto button = std::make_shared<UIButton>(CGRectMake(0, 0, 160, height));
    root->addSubview(button);
    return button;
}

std::shared_ptr<VMXToggleButton> makePageSelector(UIView* root, double height) {
    auto selector = std::make_shared<VMXToggleButton>(CGRectMake(0, 0, 80, height));
    root->addSubview(selector);
    return selector;
}

void decorateOutlinedButton(UIButton* button, const std::string& title) {
    VMXUIFactory::decorateTextButton(button, 14, false);
    button->setTitle(title, UIControlStateNormal);
    // The title keeps the active colour when highlighted too, matching the border.
    for (unsigned state : {unsigned(UIControlStateNormal), unsigned(UIControlStateHighlighted)})
        button->setTitleColor(VMXUIFactory::activeColor(), state);
    button->layer()->setBorderWidth(1);
    button->layer()->setBorderColor(VMXUIFactory::activeColor());
    button->layer()->setCornerRadius(3);
}

}  // namespace vx
