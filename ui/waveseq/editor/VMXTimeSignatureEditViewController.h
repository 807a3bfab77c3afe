// VMXTimeSignatureEditViewController: the small popover that sets the time signature the wave-sequence
// editor counts bars in: beats per bar (1..12) over the beat's note value (2, 4, 8 or 16, kept as the
// index 0..3). Each of its four buttons steps one number, keeps it in range and tells the delegate, also
// when a limit left the numbers as they were.
//
//   auto pop = std::make_shared<vx::VMXTimeSignatureEditViewController>(4, 1, path);   // 4/4
//   pop->setDelegate(editor);                // not owned
//   pop->setModalPresentationStyle(UIModalPresentationPopover);
#pragma once

#include <memory>
#include <optional>

#include "platform/uikit/NSIndexPath.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIViewController.h"
#include "ui/kit/WeakDelegate.h"

namespace vx {

class VMXTimeSignatureEditViewController;

class VMXTimeSignatureViewControllerDelegate : public DelegateLifetime {
  public:
    virtual void setTimeSignature(VMXTimeSignatureEditViewController* popover) = 0;
};

class VMXTimeSignatureEditViewController : public UIViewController {
  public:
    static constexpr int kMinUpper = 1, kMaxUpper = 12;
    static constexpr int kMinLower = 0, kMaxLower = 3;

    // initWithValues:lower:path: (the path is accepted and not kept).
    VMXTimeSignatureEditViewController(int upper, int lower, std::optional<NSIndexPath> path);
    ~VMXTimeSignatureEditViewController() override;

    // The note value a lower index stands for: 2, 4, 8 or 16 (4 for any other index).
    static int noteValueOfLowerIndex(int lower);

    int upperValue() const { return upperValue_; }
    void setUpperValue(int v) { upperValue_ = v; }
    int lowerValue() const { return lowerValue_; }
    void setLowerValue(int v) { lowerValue_ = v; }
    // The editor; the popover may outlive it (the window holds the popover): then it tells nobody.
    VMXTimeSignatureViewControllerDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(VMXTimeSignatureViewControllerDelegate* d) { delegate_.set(d); }
    std::optional<NSIndexPath> cellPath() const { return cellPath_; }
    void setCellPath(std::optional<NSIndexPath> p) { cellPath_ = p; }

    UITextField* upperNumberTextField() const { return upperNumberTextField_.get(); }
    UITextField* lowerNumberTextField() const { return lowerNumberTextField_.get(); }
    UIButton* upperDecrementButton() const { return upperDecrementButton_.get(); }
    UIButton* upperIncrementButton() const { return upperIncrementButton_.get(); }
    UIButton* lowerDecrementButton() const { return lowerDecrementButton_.get(); }
    UIButton* lowerIncrementButton() const { return lowerIncrementButton_.get(); }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void updateUI();
    void buttonPushed(UIControl* sender);

  private:
    int upperValue_ = 4, lowerValue_ = 1;
    WeakDelegate<VMXTimeSignatureViewControllerDelegate> delegate_;
    std::optional<NSIndexPath> cellPath_;
    std::shared_ptr<UITextField> upperNumberTextField_, lowerNumberTextField_;
    std::shared_ptr<UIButton> upperDecrementButton_, upperIncrementButton_, lowerDecrementButton_,
        lowerIncrementButton_;
};

}  // namespace vx
