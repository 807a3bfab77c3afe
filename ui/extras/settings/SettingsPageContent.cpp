#include "ui/extras/settings/SettingsPageContent.h"

#include <algorithm>
#include <cmath>

#include "ui/kit/VMXSlideValueButton.h"
#include "ui/kit/VMXUIFactory.h"

namespace vx {

// Owns a clear box of fixed size added to a page it does not own, so the page must outlive it.
// Captions are kept so styleCaptions can restyle them, and layout recentres the box horizontally
// at the top. decorateValueField is a static helper for the page's value fields.
SettingsPageContent::SettingsPageContent(UIView* page, CGSize size)
    : page_(page), box_(std::make_shared<UIView>(CGRect{{0, 0}, size})) {
    box_->setBackgroundColor(UIColor::clearColor());
    page_->addSubview(box_);
}

void SettingsPageContent::addCaption(const CGRect& frame, const std::string& text) {
    auto label = std::make_shared<UILabel>(frame);
    label->setBackgroundColor(UIColor::clearColor());
    label->setNumberOfLines(0);
    label->setText(text);
    box_->addSubview(label);
    // Only captions added before a call to styleCaptions get the theme style; later ones keep the
    // label defaults.
    labels_.push_back(label);
}

void SettingsPageContent::styleCaptions() {
    for (const auto& label : labels_) {
        label->setFont(VMXUIFactory::functionLabelFont());
        label->setTextColor(VMXUIFactory::titleDarkLabelColor());
    }
}

void SettingsPageContent::layout() {
    const CGSize size = box_->bounds().size;
    // A 500-wide page with a 350-wide box gives x = 75. A page narrower than the box gives 0,
    // keeping the box's left edge on screen. floor keeps x on whole points.
    const double x = std::max(0.0, (page_->bounds().size.width - size.width) / 2);
    box_->setFrame(CGRect{{std::floor(x), 0}, size});
}

void SettingsPageContent::decorateValueField(VMXSlideValueButton* field, int minValue, int resolution,
                                             VMXKnobValueFormatterRef formatter) {
    field->valueLabel()->setFont(UIFont::fontWithName("Roboto-Light", 14));
    field->valueLabel()->setTextColor(VMXUIFactory::activeColor());
    field->setMinValue(minValue);
    field->setResolution(resolution);
    field->setButtonBackgroundColor(VMXUIFactory::toggleButtonBackgroundColor());
    // The formatter reference is moved into the field.
    field->set_formatter(std::move(formatter));
}

}  // namespace vx
