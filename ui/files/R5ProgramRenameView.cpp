/*
 * Builds a dark blurred panel holding a caption, a light band with a text field on it and a
 * one-line comment, and places them according to browser position. startEdit fills the field,
 * enables it and gives it the keyboard. When editing ends, textFieldDidEndEditing passes the
 * field's text to the weak delegate. The comment text is rebuilt from isLibraryMode_ on every mode
 * change and on every layout pass.
 */
#include "ui/files/R5ProgramRenameView.h"

#include "app/VMXLocalizedMessage.h"

namespace vx {

R5ProgramRenameView::R5ProgramRenameView(const CGRect& frame) : UIView(frame) {
    blur_ = std::make_shared<UIVisualEffectView>(UIBlurEffect::effectWithStyle(UIBlurEffectStyleDark));
    blur_->setFrame(bounds());
    blur_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    addSubview(blur_);

    const UIFont light24 = UIFont::fontWithName("Roboto-Light", 24);
    caption_ = std::make_shared<UILabel>(CGRectZero);
    caption_->setFont(light24);
    caption_->setTextColor(UIColor::whiteColor());
    caption_->setText("Type new name:");
    addSubview(caption_);

    comment_ = std::make_shared<UILabel>(CGRectZero);
    comment_->setFont(UIFont::fontWithName("Roboto-Light", 12));
    comment_->setTextColor(UIColor::whiteColor());
    addSubview(comment_);

    fieldbg_ = std::make_shared<UIView>(CGRectZero);
    fieldbg_->setBackgroundColor(UIColor::colorWithWhite(1, 0.1));
    addSubview(fieldbg_);

    field_ = std::make_shared<UITextField>(CGRectZero);
    field_->setFont(light24);
    field_->setTextColor(UIColor::whiteColor());
    field_->setKeyboardType(UIKeyboardTypeASCIICapable);
    field_->setAutocorrectionType(UITextAutocorrectionTypeNo);
    field_->setDelegate(this);
    addSubview(field_);

    // Runs one layout straight away, so the subviews get frames and the comment gets its text
    // before the panel is first shown; this counts as a layout pass.
    layoutSubviews();
}

R5ProgramRenameView::~R5ProgramRenameView() {
    // The field's delegate is cleared only while it still points here, so a field that outlives
    // the panel cannot call back into it.
    if (field_ && field_->delegate() == this) field_->setDelegate(nullptr);
}

void R5ProgramRenameView::startEdit(const std::string& text) {
    field_->setText(text);
    field_->setEnabled(true);
    field_->becomeFirstResponder();
}

void R5ProgramRenameView::stopEdit() { field_->setEnabled(false); }

void R5ProgramRenameView::setIsLibraryMode(bool library) {
    isLibraryMode_ = library;
    updateComment();
}

void R5ProgramRenameView::setBrowserPosition(int position) {
    // Setting the same position again does not trigger a new layout.
    if (position == browserPosition_) return;
    browserPosition_ = position;
    setNeedsLayout();
}

void R5ProgramRenameView::updateComment() {
    comment_->setText(VMXLocalizedMessage::getText(isLibraryMode_ ? LocalizedMessageId::LibraryCardsShared
                                                                  : LocalizedMessageId::UserCardsInSession));
}

void R5ProgramRenameView::layoutSubviews() {
    ++layoutPasses_;
    const double w = bounds().size.width;
    const double h = bounds().size.height;
    // m is the top offset that centres a 40-point row, rounded through float; for example, h = 120
    // gives m = 40.
    const double m = double(float((h - 40) * 0.5f));
    CGRect band;
    if (browserPosition_ == 0) {
        caption_->setFrame(CGRectMake(0, m, 240, 40));
        caption_->setTextAlignment(NSTextAlignmentRight);
        // Position 0 right-aligns the caption in the first 240 points and starts the band 8 points
        // after it, ending 24 short of the right edge; w = 1024 gives a band 752 wide.
        band = CGRectMake(248, m, w - 272, 40);
    } else {
        caption_->setFrame(CGRectMake(m - 20, m - 20, 240, 40));
        caption_->setTextAlignment(NSTextAlignmentLeft);
        // Any other position puts the band 40 below the caption with a margin of m - 20 on both
        // sides; h = 120 gives a caption at (20, 20) and a band at (20, 60) that is w - 40 wide.
        band = CGRectMake(m - 20, m + 20, w - 2 * (m - 20), 40);
    }
    fieldbg_->setFrame(band);
    // The field sits 4 points inside the band's left edge so its text does not touch the band's
    // edge.
    field_->setFrame(CGRectMake(band.origin.x + 4, band.origin.y, band.size.width - 4, 40));
    comment_->setFrame(
        CGRectMake(band.origin.x + 4, band.origin.y + band.size.height + 4, band.size.width, 20));
    updateComment();
}

bool R5ProgramRenameView::textFieldShouldReturn(UITextField* textField) {
    textField->resignFirstResponder();
    return true;
}

void R5ProgramRenameView::textFieldDidEndEditing(UITextField* textField) {
    // The delegate is held weakly: if it is gone, the name is dropped. Otherwise it receives the
    // text even when that text is empty.
    if (auto* d = delegate_.get()) d->programRenamed(this, textField->text());
}

}  // namespace vx
