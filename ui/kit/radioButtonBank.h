// radioButtonBank: a column of theme buttons, each with an on/off state: as radio buttons (one on at a
// time) or as independent switches. Every press is reported to the delegate with the new state; a
// button that is off is drawn at half alpha.
//
//   auto bank = std::make_shared<vx::radioButtonBank>(CGRectMake(0, 0, 80, 100), 4,
//                                                     std::vector<std::string>{"A", "B", "C", "D"});
//   bank->setIsSingleButtonMode(true);
//   bank->setButtonState(0, true);        // no redraw, no report
//   bank->setDelegate(this);              // buttonPushed(index, state)
//
// Button i of n in a bank H high fills (0, i H / n + 1, W, H / n - 1): stacked, 1 pt apart.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/UIButton.h"

namespace vx {

class radioButtonBankDelegate {
  public:
    virtual ~radioButtonBankDelegate() = default;
    virtual void buttonPushed(int index, bool state) = 0;
};

class radioButtonBank : public UIView {
  public:
    static constexpr double kFontSize = 12;
    static constexpr double kOffAlpha = 0.5;

    // initWithFrame:numButtons:andNames:; a missing name leaves that button untitled.
    radioButtonBank(const CGRect& frame, int numButtons, const std::vector<std::string>& names);
    ~radioButtonBank() override;

    void initializeElements(int numButtons, const std::vector<std::string>& names);
    void layoutSubviews() override;
    void updateUI();
    void setButtonState(int index, bool state);  // out-of-range indices are ignored
    void buttonPushed(UIButton* button);

    bool isSingleButtonMode() const { return isSingleButtonMode_; }
    void setIsSingleButtonMode(bool single) { isSingleButtonMode_ = single; }
    int numButtons() const { return numButtons_; }
    void setNumButtons(int n) { numButtons_ = n; }  // makes or removes no button
    radioButtonBankDelegate* delegate() const { return delegate_; }
    void setDelegate(radioButtonBankDelegate* d) { delegate_ = d; }
    const std::vector<std::shared_ptr<UIButton>>& buttonArray() const { return buttonArray_; }
    const std::vector<bool>& buttonStates() const { return buttonStates_; }
    bool buttonState(int index) const;

  private:
    bool isSingleButtonMode_ = false;
    int numButtons_ = 0;
    radioButtonBankDelegate* delegate_ = nullptr;
    std::vector<std::shared_ptr<UIButton>> buttonArray_;
    std::vector<bool> buttonStates_;
};

}  // namespace vx
