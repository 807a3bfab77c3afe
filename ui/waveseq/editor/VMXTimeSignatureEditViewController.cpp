/*
 * Shows a small time-signature editor: two numbers over a fraction bar, each with a minus and a
 * plus button. The upper number is stored as is; the lower is stored as an index that
 * noteValueOfLowerIndex turns into the note value shown. loadView builds the parts and viewDidLoad
 * wires the four buttons to buttonPushed, so it needs loadView's buttons. Each push steps one
 * value, clamps both, redraws the fields and reports to the weak delegate.
 */
#include "ui/waveseq/editor/VMXTimeSignatureEditViewController.h"

#include <algorithm>
#include <array>
#include <string>

#include "ui/kit/VMXUIFactory.h"

namespace vx {

namespace {

constexpr double kWidth = 125, kHeight = 130;
constexpr double kButtonSide = 34;
constexpr double kFieldWidth = 41;

std::shared_ptr<UIButton> stepButton(double x, double y, const char* title) {
    auto b = std::make_shared<UIButton>(CGRectMake(x, y, kButtonSide, kButtonSide));
    b->setBackgroundColor(VMXUIFactory::activeColor());
    b->titleLabel()->setFont(UIFont::fontWithName("Roboto-Bold", 22));
    b->setTitle(title, UIControlStateNormal);
    b->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
    b->setTitleColor(UIColor::colorWithWhite(1, 0.5), UIControlStateHighlighted);
    b->layer()->setCornerRadius(4);
    b->setAccessibilityLabel(title);
    return b;
}

std::shared_ptr<UITextField> numberField(double y) {
    auto f =
        std::make_shared<UITextField>(CGRectMake((kWidth - kFieldWidth) / 2, y, kFieldWidth, kButtonSide));
    f->setFont(UIFont::fontWithName("Roboto-Regular", 22));
    f->setTextAlignment(NSTextAlignmentCenter);
    f->setTextColor(UIColor::blackColor());
    f->setBorderStyle(UITextBorderStyleNone);
    f->setUserInteractionEnabled(false);  // the buttons set the numbers
    return f;
}

}  // namespace

// The index path argument is not kept.
VMXTimeSignatureEditViewController::VMXTimeSignatureEditViewController(int upper, int lower,
                                                                       std::optional<NSIndexPath>)
    : upperValue_(upper), lowerValue_(lower) {}

VMXTimeSignatureEditViewController::~VMXTimeSignatureEditViewController() {
    // Detaches this controller from each button that exists, so no button keeps a target on a
    // destroyed controller.
    for (UIButton* b : {upperDecrementButton_.get(), upperIncrementButton_.get(), lowerDecrementButton_.get(),
                        lowerIncrementButton_.get()})
        if (b) b->removeTarget(this, UIControlEventAllEvents);
}

int VMXTimeSignatureEditViewController::noteValueOfLowerIndex(int lower) {
    static constexpr std::array<int, 4> kNoteValues{2, 4, 8, 16};
    // Index 0..3 maps to 2, 4, 8 or 16, e.g. index 2 shows 8; any other index shows 4.
    return lower >= 0 && lower < int(kNoteValues.size()) ? kNoteValues[size_t(lower)] : 4;
}

void VMXTimeSignatureEditViewController::loadView() {
    auto root = std::make_shared<UIView>(CGRectMake(0, 0, kWidth, kHeight));
    root->setBackgroundColor(UIColor::clearColor());
    // Upper row 14 pt from the top, lower row 14 pt from the bottom: 130 - 14 - 34 = 82.
    const double upperY = 14, lowerY = kHeight - 14 - kButtonSide;
    upperDecrementButton_ = stepButton(8, upperY, "−");
    upperIncrementButton_ = stepButton(kWidth - 8 - kButtonSide, upperY, "+");
    lowerDecrementButton_ = stepButton(8, lowerY, "−");
    lowerIncrementButton_ = stepButton(kWidth - 8 - kButtonSide, lowerY, "+");
    upperNumberTextField_ = numberField(upperY);
    lowerNumberTextField_ = numberField(lowerY);
    // The fraction bar between the two numbers.
    auto bar =
        std::make_shared<UIView>(CGRectMake((kWidth - kFieldWidth) / 2, kHeight / 2 - 1, kFieldWidth, 2));
    bar->setBackgroundColor(UIColor::blackColor());
    for (const std::shared_ptr<UIView>& v : std::initializer_list<std::shared_ptr<UIView>>{
             upperNumberTextField_, lowerNumberTextField_, bar, upperDecrementButton_, upperIncrementButton_,
             lowerDecrementButton_, lowerIncrementButton_})
        root->addSubview(v);
    setView(root);
}

void VMXTimeSignatureEditViewController::viewDidLoad() {
    for (UIButton* b : {upperDecrementButton_.get(), upperIncrementButton_.get(), lowerDecrementButton_.get(),
                        lowerIncrementButton_.get()})
        b->addTarget(
            this, [this](UIControl* c) { buttonPushed(c); }, UIControlEventTouchUpInside);
}

void VMXTimeSignatureEditViewController::viewWillAppear(bool) { updateUI(); }

void VMXTimeSignatureEditViewController::updateUI() {
    // Before the view is loaded the fields do not exist, so nothing is drawn; viewWillAppear draws
    // later.
    if (!isViewLoaded()) return;
    upperNumberTextField_->setText(std::to_string(upperValue_));
    lowerNumberTextField_->setText(std::to_string(noteValueOfLowerIndex(lowerValue_)));
}

void VMXTimeSignatureEditViewController::buttonPushed(UIControl* sender) {
    // A sender that is none of the four buttons changes nothing and reports nothing.
    if (sender == upperDecrementButton_.get())
        --upperValue_;
    else if (sender == upperIncrementButton_.get())
        ++upperValue_;
    else if (sender == lowerDecrementButton_.get())
        --lowerValue_;
    else if (sender == lowerIncrementButton_.get())
        ++lowerValue_;
    else
        return;
    // Both values are clamped after any push, so an out-of-range value given to the constructor is
    // pulled into range by the first push of any button.
    lowerValue_ = std::clamp(lowerValue_, kMinLower, kMaxLower);
    upperValue_ = std::clamp(upperValue_, kMinUpper, kMaxUpper);
    updateUI();
    // The delegate is told of every push, even one the clamp undid.
    if (auto* d = delegate_.get()) d->setTimeSignature(this);
}

}  // namespace vx
