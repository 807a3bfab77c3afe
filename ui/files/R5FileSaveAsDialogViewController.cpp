/*
 * Builds a small save-as page: a title, a name field, and an OK row between two separators. OK and
 * Return both go through saveAndClose, which passes the text to block_, informs the popover's
 * delegate and closes the page. initialFileName_ is stored, so a name set before the view loads
 * still reaches the field.
 */
#include "ui/files/R5FileSaveAsDialogViewController.h"

#include "app/VMXLocalizedMessage.h"
#include "platform/uikit/UIPopoverPresentationController.h"
#include "ui/kit/MenuTitleLabel.h"

namespace vx {

namespace {

UIColor separatorColour() { return UIColor::colorWithRed(116 / 255.0, 147 / 255.0, 200 / 255.0, 0.5); }

std::shared_ptr<UIView> separatorAt(double y) {
    auto line = std::make_shared<UIView>(CGRectMake(0, y, 300, 1));
    line->setBackgroundColor(separatorColour());
    // Lines start 300 wide and stretch with the popover's width.
    line->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    return line;
}

}  // namespace

// A field and a button need less room than a menu: a popover with less room than a menu's width (on the
// phone, from a button right of the middle) then shows them whole instead of scrolling them sideways.
R5FileSaveAsDialogViewController::R5FileSaveAsDialogViewController() { setPreferredContentSize(kDialogSize); }

R5FileSaveAsDialogViewController::~R5FileSaveAsDialogViewController() {
    // The delegate is cleared only while it still points here, so the field cannot call this page
    // after it is destroyed.
    if (textFieldTitle_ && textFieldTitle_->delegate() == this) textFieldTitle_->setDelegate(nullptr);
}

void R5FileSaveAsDialogViewController::setInitialFileName(const std::string& name) {
    initialFileName_ = name;
    // Before the view loads there is no field yet; setupOutlets copies the stored name into it
    // later.
    if (textFieldTitle_) textFieldTitle_->setText(name);
}

void R5FileSaveAsDialogViewController::loadView() {
    // The controls are laid out for this size and follow the popover's width from it.
    setView(std::make_shared<UIView>(CGRectMake(0, 0, 300, 300)));
}

void R5FileSaveAsDialogViewController::viewDidLoad() {
    PVMenuViewController::viewDidLoad();
    setupOutlets();
}

void R5FileSaveAsDialogViewController::setupOutlets() {
    titleLabel_ = makeMenuTitleLabel(VMXLocalizedMessage::getText(LocalizedMessageId::ExportSoundData));
    navigationItem()->setTitleView(titleLabel_);

    UIView* root = view();
    root->setBackgroundColor(UIColor::whiteColor());

    textFieldTitle_ = std::make_shared<UITextField>(CGRectMake(14, 14, 272, 40));
    textFieldTitle_->setText(initialFileName_);
    textFieldTitle_->setBackgroundColor(UIColor::clearColor());
    // With this page as delegate, Return arrives at textFieldShouldReturn.
    textFieldTitle_->setDelegate(this);
    textFieldTitle_->setTextAlignment(NSTextAlignmentLeft);
    textFieldTitle_->setBorderStyle(UITextBorderStyleRoundedRect);
    textFieldTitle_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    root->addSubview(textFieldTitle_);

    root->addSubview(separatorAt(70));

    okButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
    // The row starts just under the separator at 70 and is 40 high, ending where the separator at
    // 111 sits.
    okButton_->setFrame(CGRectMake(0, 71, 300, 40));
    okButton_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    okButton_->setTitle("OK", UIControlStateNormal);
    okButton_->titleLabel()->setFont(UIFont::systemFontOfSize(16));
    okButton_->setTitleColor(UIColor::colorWithRed(24 / 255.0, 134 / 255.0, 253 / 255.0, 1),
                             UIControlStateNormal);
    okButton_->addTarget(
        this, [this](UIControl* b) { onButtonOKTouchUp(b); }, UIControlEventTouchUpInside);
    attachRowHighlight(okButton_.get());
    root->addSubview(okButton_);

    root->addSubview(separatorAt(111));
}

void R5FileSaveAsDialogViewController::onButtonOKTouchUp(UIView* button) {
    if (button) resetButtonColor(button);
    saveAndClose();
}

bool R5FileSaveAsDialogViewController::textFieldShouldReturn(UITextField* textField) {
    (void)textField;
    saveAndClose();
    return true;
}

void R5FileSaveAsDialogViewController::saveAndClose() {
    // Keeps this page alive until the popover has been asked to close.
    auto self = shared_from_this();
    // Before the view has loaded, the stored initial name is used instead of the field's text.
    const std::string text = textFieldTitle_ ? textFieldTitle_->text() : initialFileName_;
    if (block_) block_(text, nullptr);
    if (UINavigationController* nav = navigationController()) {
        // The popover's delegate is informed before the page dismisses itself; if any link in this
        // chain is missing, the step is skipped.
        if (UIPopoverPresentationController* pop = nav->popoverPresentationController())
            if (UIPopoverPresentationControllerDelegate* d = pop->delegate())
                d->popoverPresentationControllerDidDismissPopover(pop);
    }
    dismissViewControllerAnimated(true, nullptr);
}

}  // namespace vx
