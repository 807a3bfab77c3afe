// R5FileSaveAsDialogViewController: the small popover page where a name is typed and confirmed with OK or
// Return. It knows nothing of files: it hands the text (as typed, possibly empty) to its creator's block
// and then closes the popover it is shown in. Closing the popover by a tap outside leaves the block
// uncalled.
//
//   auto dialog = std::make_shared<vx::R5FileSaveAsDialogViewController>();
//   dialog->setInitialFileName(R5EditBuffer::sharedInstance().name());
//   dialog->setBlock([](const std::string& text, const void* second) { ... });   // second: always null
//   navigationController()->pushViewController(dialog, true);
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITextField.h"
#include "ui/kit/PVMenuViewController.h"

namespace vx {

class R5FileSaveAsDialogViewController : public PVMenuViewController, public UITextFieldDelegate {
  public:
    using Block = std::function<void(const std::string& text, const void* second)>;

    // The room the field and the OK button take (their widths follow the popover's).
    static constexpr CGSize kDialogSize{300, 111};

    R5FileSaveAsDialogViewController();
    ~R5FileSaveAsDialogViewController() override;

    const std::string& initialFileName() const { return initialFileName_; }
    void setInitialFileName(const std::string& name);  // shown at once when the field exists
    const Block& block() const { return block_; }
    void setBlock(Block block) { block_ = std::move(block); }
    UITextField* textFieldTitle() const { return textFieldTitle_.get(); }
    void setTextFieldTitle(std::shared_ptr<UITextField> field) { textFieldTitle_ = std::move(field); }
    UIButton* okButton() const { return okButton_.get(); }
    UILabel* titleLabel() const { return titleLabel_.get(); }

    void loadView() override;
    void viewDidLoad() override;
    void onButtonOKTouchUp(UIView* button);
    bool textFieldShouldReturn(UITextField* textField) override;
    void saveAndClose();

  private:
    void setupOutlets();

    std::string initialFileName_;
    Block block_;
    std::shared_ptr<UITextField> textFieldTitle_;
    std::shared_ptr<UIButton> okButton_;
    std::shared_ptr<UILabel> titleLabel_;
};

}  // namespace vx
