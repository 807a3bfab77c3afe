/*
 * Builds the pause overlay's controls the first time it is about to appear and lays them out on
 * each layout pass; both steps are skipped until quitButton_ exists. velocity_ is the one speed
 * value. setVelocity and the slide control both update it and the number label, only setVelocity
 * also sets the control, and both tell the delegate. Before the content exists, setVelocity only
 * stores the value, and buildContent shows it later.
 */
#include "ui/extras/game/settingsViewController.h"

#include <string>

#include "platform/graphics/UIFont.h"
#include "ui/kit/VMXSlideValueButton.h"
#include "ui/kit/VMXUIFactory.h"

namespace vx {

namespace {

void styleCaption(UILabel* label, const std::string& text) {
    VMXUIFactory::decorateFunctionLabel(label, text, NSTextAlignmentCenter);
    label->setFont(label->font().fontWithSize(20));
}

}  // namespace

settingsViewController::settingsViewController() = default;

settingsViewController::~settingsViewController() {
    // The control actions capture this, so they are removed before the overlay goes; a control
    // kept alive elsewhere then cannot call into it.
    if (velocityValueButton_) velocityValueButton_->removeTarget(this, UIControlEventAllEvents);
    if (quitButton_) quitButton_->removeTarget(this, UIControlEventAllEvents);
}

// Also tells the delegate, so a caller that sets the speed before setting the delegate gets no
// callback.
void settingsViewController::setVelocity(int velocity) {
    velocity_ = velocity;
    showVelocity();
    if (delegate_) delegate_->velocityDidChange(this);
}

void settingsViewController::showVelocity() {
    // Either control may not exist yet when this runs before the content is built.
    if (velocityValueLabel_) velocityValueLabel_->setText(std::to_string(velocity_));
    if (velocityValueButton_) velocityValueButton_->setValue(velocity_);
}

void settingsViewController::viewWillAppear(bool) {
    if (!quitButton_) buildContent();
}

void settingsViewController::buildContent() {
    UIView* root = view();
    root->setBackgroundColor(UIColor::darkGrayColor());

    quitButton_ = std::make_shared<UIButton>(UIButtonTypeCustom);
    quitButton_->setTitle("QUIT", UIControlStateNormal);
    quitButton_->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
    quitButton_->setTitleColor(VMXUIFactory::activeColor(), UIControlStateHighlighted);
    quitButton_->titleLabel()->setFont(UIFont::fontWithName("Roboto-Light", 20));
    quitButton_->addTarget(
        this, [this](UIControl* sender) { quitButtonPushed(sender); }, UIControlEventTouchUpInside);
    root->addSubview(quitButton_);

    dividerView_ = std::make_shared<UIView>();
    dividerView_->setBackgroundColor(UIColor::blackColor());
    root->addSubview(dividerView_);

    velocityLabel_ = std::make_shared<UILabel>();
    styleCaption(velocityLabel_.get(), "VELOCITY");
    root->addSubview(velocityLabel_);

    velocityValueButton_ = std::make_shared<VMXSlideValueButton>(CGRectMake(0, 0, 90, 40));
    velocityValueButton_->setMinValue(kMinVelocity);
    velocityValueButton_->setResolution(kVelocityResolution);
    velocityValueButton_->valueLabel()->setFont(UIFont::fontWithName("Roboto-Light", 14));
    // The number is the value label's, drawn over the control; the control's own text would sit under it
    // at another size, so it is not drawn. A white field would hide the white number: a faint one.
    velocityValueButton_->valueLabel()->setTextColor(UIColor::clearColor());
    velocityValueButton_->setButtonBackgroundColor(UIColor::colorWithWhite(1, 0.18));
    velocityValueButton_->setBackgroundColor(UIColor::colorWithWhite(1, 0.1));
    velocityValueButton_->addTarget(
        this, [this](UIControl* sender) { velocitySliderButtonChanged(sender); }, UIControlEventValueChanged);
    root->addSubview(velocityValueButton_);

    velocityValueLabel_ = std::make_shared<UILabel>();
    styleCaption(velocityValueLabel_.get(), std::to_string(velocity_));
    root->addSubview(velocityValueLabel_);

    // Pushes a speed set before the content existed into the control.
    showVelocity();
}

// The bottom half is QUIT, the middle line a 1-pt divider, and the top half holds the caption at
// the left and the control, with the number over it, at the right, centred on the quarter height.
// In the 200-pt overlay the divider is at y 100, QUIT starts at 101 with height 99, and the
// control is at (105, 30), sized 90 × 40.
void settingsViewController::viewWillLayoutSubviews() {
    if (!quitButton_) return;
    const CGRect b = view()->bounds();
    const double w = b.size.width, h = b.size.height, m = CGRectGetMidY(b), x = CGRectGetMaxX(b);
    quitButton_->setFrame(CGRectMake(0, m + 1, w, h * 0.5 - 1));
    dividerView_->setFrame(CGRectMake(0, m, w, 1));
    velocityLabel_->setFrame(CGRectMake(5, m * 0.5 - 10, w * 0.5, 20));
    velocityValueButton_->setFrame(CGRectMake(x * 0.5 + 5, m * 0.5 - 20, w * 0.5 - 10, 40));
    velocityValueLabel_->setFrame(CGRectMake(x * 0.5 + 5, m * 0.5 - 10, w * 0.5 - 10, 20));
}

void settingsViewController::velocitySliderButtonChanged(UIControl*) {
    // Takes the control's value and shows it, without writing it back into the control.
    velocity_ = velocityValueButton_->value();
    velocityValueLabel_->setText(std::to_string(velocity_));
    if (delegate_) delegate_->velocityDidChange(this);
}

void settingsViewController::quitButtonPushed(UIControl*) {
    if (delegate_) delegate_->quitGame(this);
}

}  // namespace vx
