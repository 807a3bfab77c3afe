// R5ProgramRenameView: the dark translucent panel for naming a program being stored on a card: a caption
// "Type new name:", a text field on a light band and a line saying where the card's programs are kept
// (library cards: shared; user cards: in the session). When editing ends (Return, or the field giving up
// the keyboard) the delegate hears the field's text, empty or not.
//
//   auto panel = std::make_shared<vx::R5ProgramRenameView>(CGRectMake(0, 0, 1024, 120));
//   panel->setDelegate(this);           // programRenamed(panel, name)
//   panel->setBrowserPosition(0);       // 0: caption left of the field; other: caption above it
//   panel->setIsLibraryMode(true);
//   panel->startEdit("Warm Pad");
#pragma once

#include <memory>
#include <string>

#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIVisualEffectView.h"
#include "ui/kit/WeakDelegate.h"

namespace vx {

class R5ProgramRenameView;

class R5ProgramRenameViewDelegate : public DelegateLifetime {
  public:
    virtual void programRenamed(R5ProgramRenameView* view, const std::string& name) = 0;
};

class R5ProgramRenameView : public UIView, public UITextFieldDelegate {
  public:
    explicit R5ProgramRenameView(const CGRect& frame);  // initWithFrame:
    ~R5ProgramRenameView() override;

    void startEdit() { startEdit(""); }
    void startEdit(const std::string& text);
    void stopEdit();

    bool isLibraryMode() const { return isLibraryMode_; }
    void setIsLibraryMode(bool library);
    int browserPosition() const { return browserPosition_; }
    void setBrowserPosition(int position);
    R5ProgramRenameViewDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(R5ProgramRenameViewDelegate* delegate) { delegate_.set(delegate); }

    UILabel* caption() const { return caption_.get(); }
    UILabel* comment() const { return comment_.get(); }
    UIView* fieldbg() const { return fieldbg_.get(); }
    UITextField* field() const { return field_.get(); }
    UIVisualEffectView* blur() const { return blur_.get(); }
    int layoutPasses() const { return layoutPasses_; }  // how often the panel has laid itself out

    void layoutSubviews() override;
    bool textFieldShouldReturn(UITextField* textField) override;
    void textFieldDidEndEditing(UITextField* textField) override;

  private:
    void updateComment();

    bool isLibraryMode_ = false;
    int browserPosition_ = 0;
    int layoutPasses_ = 0;
    WeakDelegate<R5ProgramRenameViewDelegate> delegate_;
    std::shared_ptr<UIVisualEffectView> blur_;
    std::shared_ptr<UILabel> caption_, comment_;
    std::shared_ptr<UIView> fieldbg_;
    std::shared_ptr<UITextField> field_;
};

}  // namespace vx
