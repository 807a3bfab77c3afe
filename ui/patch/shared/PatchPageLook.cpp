/*
 * Styles the patch pages' pane and labels with the factory's fonts and colours, and adds plain
 * labels that the caller styles and places afterwards.
 */
#include "ui/patch/shared/PatchPageLook.h"

#include "ui/kit/VMXUIFactory.h"

namespace vx {

void decoratePatchPageView(UIView* view) {
    view->setBackgroundColor(VMXUIFactory::paneBackgroundColor());
    // Clipping makes the corner radius cut the subviews too, not just the background.
    view->setClipsToBounds(true);
    view->layer()->setCornerRadius(kPatchPageCornerRadius);
}

void decorateSectionLabel(UILabel* label) {
    label->setFont(VMXUIFactory::h1Font());
    label->setTextColor(VMXUIFactory::titleLabelColor());
}

void decorateParameterLabel(UILabel* label) {
    label->setFont(VMXUIFactory::parameterLabelFontNormal());
    label->setTextColor(VMXUIFactory::parameterLabelColor());
    label->setAdjustsFontSizeToFitWidth(true);  // a long caption over a narrow knob shrinks, never cut
}

std::shared_ptr<UILabel> addPageLabel(UIView* parent, const std::string& text, NSTextAlignment alignment) {
    // The 100 x 18 frame holds only until the caller places the label.
    auto label = std::make_shared<UILabel>(CGRectMake(0, 0, 100, 18));
    label->setText(text);
    label->setTextAlignment(alignment);
    parent->addSubview(label);
    return label;
}

}  // namespace vx
