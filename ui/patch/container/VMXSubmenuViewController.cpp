/*
 * Builds the submenu bar and routes its presses. loadView registers the drawn images first so
 * imageNamed can find them, then makes nine page buttons tagged with their screen pages, the
 * patch-name button and its background. updateUI lights the button whose tag equals currentPage_
 * and hides the patch controls on pages numbered below kFirstPatchPage. buttonPushed requests
 * screen pages, switching in place between step pages, while WRITE opens the write dialog. The
 * dialog's close, its dismissal, or a failure to open calls writeClosed, which darkens WRITE
 * again.
 */
#include "ui/patch/container/VMXSubmenuViewController.h"

#include "app/host/HostNotifications.h"
#include "ui/kit/VMXUIFactory.h"
#include "ui/patch/container/PatchDrawnImages.h"
#include "ui/patch/container/PatchWriteDialog.h"
#include "ui/patch/shared/PatchNameText.h"
#include "ui/patch/shared/VMXWaveViewController.h"
#include "ui/shared/EngineAccess.h"
#include "ui/shared/NavigationRequests.h"

namespace vx {

namespace {

// The first page with patch controls: the patch editing pages start at MORPH.
constexpr int kFirstPatchPage = ScreenPageMorph;

// From these two pages, a press on a page that switchesInPlace uses the in-place transition.
bool isStepScreenPage(int page) { return page == ScreenPageWaveSeq || page == ScreenPageMixer; }
bool switchesInPlace(int page) {
    return page == ScreenPageWaveSeq || page == ScreenPageEffect || page == ScreenPageMixer;
}

}  // namespace

VMXSubmenuViewController::VMXSubmenuViewController() = default;

VMXSubmenuViewController::~VMXSubmenuViewController() { observers_.clear(); }

void VMXSubmenuViewController::loadView() {
    // Must come before the imageNamed calls below, which would otherwise not find the drawn
    // images.
    registerPatchDrawnImages();
    auto root = std::make_shared<UIView>(CGRectMake(0, 0, 300, 100));
    patchNameBackgroundView_ = std::make_shared<UIImageView>(UIImage::imageNamed("PatchNameAreaBackground"));
    root->addSubview(patchNameBackgroundView_);

    const UIImageRef on = UIImage::imageNamed("SubButton_on"), off = UIImage::imageNamed("SubButton_off");
    struct Made {
        std::shared_ptr<VMXToggleButton>* button;
        const char* text;
        int page;
    };
    // Each entry fills its member through the pointer and fixes the order of pageButtons_.
    const Made made[] = {
        {&mainButton_, "WAVESEQ", ScreenPageWaveSeq}, {&mixerButton_, "MIXER", ScreenPageMixer},
        {&effectButton_, "EFFECT", ScreenPageEffect}, {&writePatchButton_, "WRITE", ScreenPageWrite},
        {&morphButton_, "MORPH", ScreenPageMorph},    {&pitchButton_, "TONE", ScreenPageTone},
        {&ampButton_, "OUTPUT", ScreenPageOutput},    {&modButton_, "MOD", ScreenPageMod},
        {&waveSeqButton_, "WAVE", ScreenPageWave},
    };
    pageButtons_.clear();
    for (const Made& m : made) {
        auto button = VMXUIFactory::generateTinyEnvelopeSelectButtonAt(CGRectMake(0, 0, 53, 30), m.text);
        button->setOnImage(on);
        button->setOffImage(off);
        button->label()->setFont(UIFont::fontWithName("Roboto-Regular", 14));
        // The tag is the screen page: updateUI compares it with currentPage_ and buttonPushed
        // requests it.
        button->setTag(m.page);
        button->setImageEdgeInsets(UIEdgeInsetsZero);
        button->setIsAccessibilityElement(true);
        button->setAccessibilityLabel(std::string(m.text) + " page");
        button->setAccessibilityLanguage("en-US");
        // On value change the button has already flipped its own state, which buttonPushed and
        // updateUI then correct.
        button->addTarget(
            this, [this](UIControl* c) { buttonPushed(c); }, UIControlEventValueChanged);
        root->addSubview(button);
        pageButtons_.push_back(button);
        *m.button = std::move(button);
    }

    patchButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
    patchButton_->setBackgroundColor(UIColor::clearColor());
    patchButton_->setContentVerticalAlignment(UIControlContentVerticalAlignmentCenter);
    patchButton_->setFrame(CGRectZero);
    patchButton_->setUserInteractionEnabled(true);
    patchButton_->titleLabel()->setFont(UIFont::fontWithName("Roboto-Light", 14));
    patchButton_->setTitleColor(VMXUIFactory::activeColor(), UIControlStateNormal);
    patchButton_->addTarget(
        this, [this](UIControl* c) { patchButtonPushed(c); }, UIControlEventTouchUpInside);
    root->addSubview(patchButton_);

    root->setBackgroundColor(UIColor::clearColor());
    setView(root);
}

void VMXSubmenuViewController::viewWillAppear(bool animated) {
    UIViewController::viewWillAppear(animated);
    auto& center = NotificationCenter::defaultCenter();
    // Dropping earlier tokens keeps a repeated viewWillAppear from doubling the observers.
    observers_.clear();
    for (const char* name :
         {VMXHostEventPerformanceDidChange, VMXHostEventPatchDidChange, VMXHostCurrentPartDidChanged})
        observers_.push_back(center.addObserver(name, nullptr, [this](const Notification&) { updateUI(); }));
}

void VMXSubmenuViewController::viewDidDisappear(bool animated) {
    UIViewController::viewDidDisappear(animated);
    observers_.clear();
}

void VMXSubmenuViewController::viewWillLayoutSubviews() {
    const double R = CGRectGetMaxX(view()->bounds());
    auto place = [](UIView* v, double x, double width) {
        v->setFrame(CGRectMake(x, kTop, width, kButtonHeight));
    };
    place(mainButton_.get(), 0, kButtonWidth);
    place(mixerButton_.get(), kButtonWidth, kButtonWidth);
    place(effectButton_.get(), 2 * kButtonWidth, kButtonWidth);
    // The five right-hand buttons (MORPH, WAVE, TONE, OUTPUT, MOD) end flush with the view's right
    // edge.
    const double morph = R - 5 * kButtonWidth;
    // The name background starts 310 pt left of MORPH; WRITE starts 3 pt inside it and the name
    // button follows WRITE.
    place(patchNameBackgroundView_.get(), morph - 310, kPatchAreaWidth);
    place(writePatchButton_.get(), morph - 307, kButtonWidth);
    place(patchButton_.get(), morph - 307 + kButtonWidth, kPatchNameWidth);
    place(morphButton_.get(), morph, kButtonWidth);
    place(waveSeqButton_.get(), morph + kButtonWidth, kButtonWidth);
    place(pitchButton_.get(), morph + 2 * kButtonWidth, kButtonWidth);
    place(ampButton_.get(), morph + 3 * kButtonWidth, kButtonWidth);
    place(modButton_.get(), morph + 4 * kButtonWidth, kButtonWidth);
}

void VMXSubmenuViewController::setCurrentPage(int page) {
    // A repeated page causes no refresh.
    if (page == currentPage_) return;
    currentPage_ = page;
    updateUI();
}

void VMXSubmenuViewController::updateUI() {
    if (!isViewLoaded()) return;
    for (auto& button : pageButtons_)
        if (button != writePatchButton_) button->setIsOn(button->tag() == currentPage_);
    const bool patchControlsHidden = currentPage_ < kFirstPatchPage;
    for (UIView* v : std::initializer_list<UIView*>{
             patchButton_.get(), ampButton_.get(), modButton_.get(), pitchButton_.get(), waveSeqButton_.get(),
             morphButton_.get(), writePatchButton_.get(), patchNameBackgroundView_.get()})
        v->setHidden(patchControlsHidden);
    // The title is refreshed even while hidden, so it is current when the patch controls reappear.
    patchButton_->setTitle(patchNameText(engineHost(), VMXWaveViewController::currentPart()),
                           UIControlStateNormal);
}

void VMXSubmenuViewController::buttonPushed(UIControl* sender) {
    const int page = sender->tag();
    if (page == currentPage_) {
        updateUI();  // the press switched the lit button off: light it again
        return;
    }
    // While on a step page, every other button, WRITE included, only requests its page.
    if (isStepScreenPage(currentPage_)) {
        if (switchesInPlace(page))
            requestScreenPage(page, ScreenTransitionSwitch);
        else
            requestScreenPage(page);
        return;
    }
    if (page == ScreenPageWrite) {
        // The callback holds only a weak pointer, so a dialog closing after this controller is
        // gone does nothing; the static_cast is needed because weak_from_this yields the base
        // class.
        std::weak_ptr<UIViewController> weakSelf = weak_from_this();
        auto closed = [weakSelf] {
            if (auto self = weakSelf.lock())
                static_cast<VMXSubmenuViewController*>(self.get())->writeClosed();
        };
        // No dialog could be shown, so WRITE is darkened at once.
        if (!presentPatchWriteDialog(this, sender, this, closed)) writeClosed();
        return;
    }
    requestScreenPage(page);
}

void VMXSubmenuViewController::patchButtonPushed(UIControl*) {
    requestBrowser(BrowserTypePatch, VMXWaveViewController::currentPart());
}

void VMXSubmenuViewController::writeClosed() {
    // Safe to call more than once: it only darkens WRITE while it is lit.
    if (writePatchButton_ && writePatchButton_->isOn()) writePatchButton_->setIsOn(false);
}

void VMXSubmenuViewController::popoverPresentationControllerDidDismissPopover(
    UIPopoverPresentationController*) {
    writeClosed();
}

UIModalPresentationStyle VMXSubmenuViewController::adaptivePresentationStyleForPresentationController(
    UIPresentationController*) {
    // Returning none keeps the write dialog a popover instead of letting UIKit adapt it on compact
    // sizes.
    return UIModalPresentationNone;
}

}  // namespace vx
