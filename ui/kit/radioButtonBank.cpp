/*
 * Builds a column of toggle buttons whose on/off states live in buttonStates_, which runs parallel
 * to buttonArray_ by index. Each button's tag is its index, so a press maps back to its state. A
 * press goes through buttonPushed, which updates the states, redraws the alphas and tells the
 * delegate. setButtonState changes states only, so the change shows after the next updateUI or
 * layout.
 */
#include "ui/kit/radioButtonBank.h"

#include <algorithm>

#include "ui/kit/VMXUIFactory.h"

namespace vx {

radioButtonBank::radioButtonBank(const CGRect& frame, int numButtons, const std::vector<std::string>& names)
    : UIView(frame) {
    initializeElements(numButtons, names);
}

// Each button's target captures this, so the targets are removed before the bank goes.
radioButtonBank::~radioButtonBank() {
    for (const auto& b : buttonArray_) b->removeTarget(this, UIControlEventAllEvents);
}

// Old buttons are detached and taken off the view first, so a second call leaves no stale target
// or subview; a negative count gives an empty bank.
void radioButtonBank::initializeElements(int numButtons, const std::vector<std::string>& names) {
    for (const auto& b : buttonArray_) {
        b->removeTarget(this, UIControlEventAllEvents);
        b->removeFromSuperview();
    }
    buttonArray_.clear();
    buttonStates_.clear();
    numButtons_ = std::max(numButtons, 0);
    for (int i = 0; i < numButtons_; ++i) {
        auto button = std::make_shared<UIButton>(UIButtonTypeCustom);
        VMXUIFactory::decorateButton(button.get(), kFontSize);
        // A button past the end of names stays untitled.
        if (static_cast<size_t>(i) < names.size())
            button->setTitle(names[static_cast<size_t>(i)], UIControlStateNormal);
        // buttonPushed reads this tag back as the index into buttonStates_.
        button->setTag(i);
        button->addTarget(
            this, [this](UIControl* sender) { buttonPushed(static_cast<UIButton*>(sender)); },
            UIControlEventTouchUpInside);
        buttonArray_.push_back(button);
        addSubview(button);
        buttonStates_.push_back(false);
    }
}

void radioButtonBank::layoutSubviews() {
    const CGRect b = bounds();
    // With no buttons the loop below never runs, so n = 0 is never divided by. Example: H = 100
    // and n = 4 put button 2 at y = 51 with height 24.
    const double n = static_cast<double>(buttonArray_.size());
    for (size_t i = 0; i < buttonArray_.size(); ++i)
        buttonArray_[i]->setFrame(CGRectMake(0, static_cast<double>(i) * b.size.height / n + 1, b.size.width,
                                             b.size.height / n - 1));
    // Every layout also redraws the on/off alphas.
    updateUI();
}

void radioButtonBank::updateUI() {
    for (size_t i = 0; i < buttonArray_.size(); ++i)
        buttonArray_[i]->setAlpha(buttonStates_[i] ? 1.0 : kOffAlpha);
}

bool radioButtonBank::buttonState(int index) const {
    return index >= 0 && static_cast<size_t>(index) < buttonStates_.size() &&
           buttonStates_[static_cast<size_t>(index)];
}

void radioButtonBank::setButtonState(int index, bool state) {
    if (index < 0 || static_cast<size_t>(index) >= buttonStates_.size()) return;
    // In single mode all states are cleared first, so setting index 2 on leaves only 2 on, and
    // setting any index off leaves every button off.
    if (isSingleButtonMode_) std::fill(buttonStates_.begin(), buttonStates_.end(), false);
    buttonStates_[static_cast<size_t>(index)] = state;
}

void radioButtonBank::buttonPushed(UIButton* button) {
    if (!button) return;
    const int index = button->tag();
    if (index < 0 || static_cast<size_t>(index) >= buttonStates_.size()) return;
    const size_t i = static_cast<size_t>(index);
    // In single mode a press always turns its button on; pressing the button that is already on
    // keeps it on.
    if (isSingleButtonMode_) {
        std::fill(buttonStates_.begin(), buttonStates_.end(), false);
        buttonStates_[i] = true;
    } else {
        buttonStates_[i] = !buttonStates_[i];
    }
    updateUI();
    // The delegate gets the state after the change.
    if (delegate_) delegate_->buttonPushed(index, buttonStates_[i]);
}

}  // namespace vx
