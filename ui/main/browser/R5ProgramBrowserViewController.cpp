/*
 * The sound browser panel: a card strip above a sound list, with the turning card box inside the
 * strip. browserType_ picks what is browsed and which engine parameters hold its card and sound: 0
 * the performance, 1 a part's program, 2 an oscillator's wave, 3 a wave-sequence step's wave.
 * Types 2 and 3 dock the panel at the right edge. startBrowse fades it in on the engine's current
 * card; stopBrowse fades it out and posts VMXHostBrowserDidClosed once. fadeGeneration_ makes an
 * older fade's completion do nothing.
 */
#include "ui/main/browser/R5ProgramBrowserViewController.h"

#include "app/host/HostNotifications.h"
#include "engine/host/ParamIds.h"
#include "engine/records/WaveSeqParams.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIVisualEffectView.h"
#include "ui/kit/ComplementShadowView.h"
#include "ui/kit/VMXUIFactory.h"
#include "ui/main/browser/R5GLCardViewController.h"
#include "ui/shared/EngineAccess.h"
#include "ui/shared/NavigationRequests.h"
#include "ui/shared/select/CardTables.h"
#include "ui/shared/select/R5CardSelector.h"
#include "ui/shared/select/R5SoundSelector.h"
#include "ui/shared/select/SelectLayout.h"

namespace vx {

namespace {

// Posted by the import flow when a SysEx dump has gone into the user banks.
constexpr const char* kSyxDidImport = "VMXHostEventSyxDidImport";

constexpr double kCornerRadius = 6;
constexpr double kCardTop = 32;

// DeviceType values are compared by order: 160 up to DeviceTypePadLarge, 80 up to
// DeviceTypePhoneMedium, and 65 for the rest.
double cardStripHeight() {
    const DeviceType type = currentDeviceType();
    if (type <= DeviceTypePadLarge) return 160;
    if (type <= DeviceTypePhoneMedium) return 80;
    return 65;
}

// Type 3 has no title, so updateUI leaves the label's text as it was.
const char* titleOf(int64_t type) {
    switch (type) {
        case 0:
            return "PERFORMANCE";
        case 1:
            return "PATCH";
        case 2:
            return "WAVESEQUENCE";
        default:
            return nullptr;
    }
}

}  // namespace

R5ProgramBrowserViewController::R5ProgramBrowserViewController() = default;

// The selectors and controls hold pointers or targets to this. Observers go first, then those
// links, so nothing calls into a controller being destroyed.
R5ProgramBrowserViewController::~R5ProgramBrowserViewController() {
    observers_.clear();
    if (cardView_) cardView_->setProtocol(nullptr);
    if (soundView_) {
        soundView_->setProtocol(nullptr);
        soundView_->setDelegate(nullptr);
    }
    if (backView_) backView_->removeTarget(this, UIControlEventAllEvents);
    if (closeButton_) closeButton_->removeTarget(this, UIControlEventAllEvents);
}

void R5ProgramBrowserViewController::setBrowserType(int64_t type) {
    browserType_ = type;
    // Position 1 docks a kPanelWidth-wide panel at the right edge with backView_ behind it;
    // position 0 fills the whole view.
    browserPosition_ = (type == 2 || type == 3) ? 1 : 0;
}

void R5ProgramBrowserViewController::setBrowserTab(int tab) {
    browserTab_ = tab;
    updateUI();
}

void R5ProgramBrowserViewController::setCurrentCardIndex(int card) {
    // Setters that return on an equal value skip the relayout and reload in updateUI;
    // setBrowserTab always redraws.
    if (card == currentCardIndex_) return;
    currentCardIndex_ = card;
    updateUI();
}

void R5ProgramBrowserViewController::setCardIndex(int card) {
    if (card == cardIndex_) return;
    cardIndex_ = card;
    updateUI();
}

void R5ProgramBrowserViewController::setInstrument(unsigned instrument) {
    if (instrument == instrument_) return;
    instrument_ = instrument;
    updateUI();
}

void R5ProgramBrowserViewController::setCharacter(unsigned character) {
    if (character == character_) return;
    character_ = character;
    updateUI();
}

// With no host or an unknown type there is no card, and initializeCardSelection then leaves the
// selection as it is.
std::optional<int> R5ProgramBrowserViewController::engineCard() const {
    PageEngine* host = engineHost();
    if (!host) return std::nullopt;
    switch (browserType_) {
        case 0:
            return host->getBank();
        case 1:
            return host->GetPartParam(partIndex_, PartParamId::Bank);
        case 2:
            return host->GetOscParam(partIndex_, waveIndex_, OscParamId::WaveBank);
        case 3:
            return host->GetStepParam(partIndex_, waveIndex_, 0, int(vx::StepParamId::WaveBank));
        default:
            return std::nullopt;
    }
}

// The index of the engine's sound on its card, read from the same parameter family as engineCard;
// 0 without a host.
int R5ProgramBrowserViewController::soundIndex() const {
    PageEngine* host = engineHost();
    if (!host) return 0;
    switch (browserType_) {
        case 0:
            return host->getProgram();
        case 1:
            return host->GetPartParam(partIndex_, PartParamId::Program);
        case 2:
            return host->GetOscParam(partIndex_, waveIndex_, OscParamId::WaveNumber);
        case 3:
            return host->GetStepParam(partIndex_, waveIndex_, 0, int(vx::StepParamId::WaveNumber));
        default:
            return 0;
    }
}

void R5ProgramBrowserViewController::viewDidLoad() {
    UIView* root = view();
    const CGRect bounds = root->bounds();

    // Shown only at position 1, where a touch outside the panel reaches backgroundTouched.
    backView_ = std::make_shared<ComplementShadowView>(bounds);
    backView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    backView_->setBackgroundColor(UIColor::clearColor());
    backView_->setClipsToBounds(true);
    backView_->setCornerRadius(kCornerRadius);
    backView_->layer()->setCornerRadius(kCornerRadius);
    backView_->setShadowColor(UIColor::colorWithWhite(0, 0.5));
    backView_->setIsAccessibilityElement(true);
    backView_->setAccessibilityLabel("");
    backView_->addTarget(
        this, [this](UIControl*) { backgroundTouched(); }, UIControlEventTouchDown);
    root->addSubview(backView_);

    baseView_ = std::make_shared<UIView>(bounds);
    baseView_->setClipsToBounds(true);
    // The dark blur fills baseView_ and resizes with it.
    auto blur = std::make_shared<UIVisualEffectView>(UIBlurEffect::effectWithStyle(UIBlurEffectStyleDark));
    blur->setFrame(baseView_->bounds());
    blur->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    baseView_->addSubview(blur);
    baseView_->layer()->setCornerRadius(kCornerRadius);
    root->addSubview(baseView_);

    titleLabel_ = VMXUIFactory::generateFunctionLabelAt(CGRectMake(12, 0, 120, 36), "", NSTextAlignmentLeft);
    titleLabel_->setFont(UIFont::fontWithName("Roboto-Regular", 14));
    baseView_->addSubview(titleLabel_);

    // The frames come from the bounds at load time; layoutFrames recomputes them on every layout
    // and update.
    cardView_ = std::make_shared<R5CardSelector>(cardFrame());
    soundView_ = std::make_shared<R5SoundSelector>(soundFrame());
    cardView_->setProtocol(this);
    soundView_->setProtocol(this);
    soundView_->setDelegate(this);
    baseView_->addSubview(cardView_);
    baseView_->addSubview(soundView_);

    // UIKit containment order: the child is added, handed to the card strip, and then told it has
    // moved to this parent.
    glCardViewController_ = std::make_shared<R5GLCardViewController>();
    addChildViewController(glCardViewController_);
    cardView_->setCardvc(glCardViewController_);
    glCardViewController_->didMoveToParentViewController(this);

    closeButton_ = VMXUIFactory::generateTitledButtonAt(closeFrame(), "CLOSE", 10);
    closeButton_->addTarget(
        this, [this](UIControl*) { closeButtonPushed(); }, UIControlEventTouchUpInside);
    baseView_->addSubview(closeButton_);
}

CGRect R5ProgramBrowserViewController::desiredFrame() {
    const CGRect b = view()->bounds();
    // Example: bounds 1024 × 768 give a panel from x = 1024 − kPanelWidth, full height.
    if (browserPosition_ == 1) return CGRectMake(b.size.width - kPanelWidth, 0, kPanelWidth, b.size.height);
    return CGRectMake(0, 0, b.size.width, b.size.height);
}

CGRect R5ProgramBrowserViewController::cardFrame() {
    return CGRectMake(0, kCardTop, desiredFrame().size.width - 10, cardStripHeight());
}

CGRect R5ProgramBrowserViewController::soundFrame() {
    const CGRect panel = desiredFrame(), card = cardFrame();
    // The sound list takes what the strip leaves. Example: a panel 768 high with the strip at 32
    // and 160 high puts the list at y = 192, 576 high.
    return CGRectMake(0, CGRectGetMaxY(card), panel.size.width,
                      panel.size.height - (card.size.height + card.origin.y));
}

CGRect R5ProgramBrowserViewController::closeFrame() {
    return CGRectMake(desiredFrame().size.width - 50, 4, 40, 24);
}

void R5ProgramBrowserViewController::layoutFrames() {
    const CGRect panel = desiredFrame();
    // backView_ is shown only when docked, its content frame matching the panel.
    backView_->setHidden(browserPosition_ != 1);
    if (browserPosition_ == 1) backView_->setContentFrame(panel);
    baseView_->setFrame(panel);
    cardView_->setFrame(cardFrame());
    soundView_->setFrame(soundFrame());
    closeButton_->setFrame(closeFrame());
}

void R5ProgramBrowserViewController::updateUI() {
    // Before viewDidLoad builds the selectors, setters only store values; startBrowse loads the
    // view and calls this again.
    if (!isViewLoaded() || !cardView_) return;
    layoutFrames();
    // Cards are shown only on tab 0.
    cardView_->setHidden(browserTab_ != 0);
    // The 3D card is shown only at full width, and never on a phone.
    cardView_->setIsDisplay3D(!isPhoneIdiom() && browserPosition_ == 0);
    if (const char* title = titleOf(browserType_)) titleLabel_->setText(title);
    soundView_->setHidden(false);
    closeButton_->setBackgroundColor(UIColor::clearColor());
    closeButton_->setTitleColor(UIColor::colorWithWhite(0.7, 1), UIControlStateNormal);
    closeButton_->titleLabel()->setFont(UIFont::fontWithName("Roboto-Regular", 12));
    cardView_->updateUI();
    soundView_->updateUI();
    soundView_->updateSelection();
}

void R5ProgramBrowserViewController::viewWillLayoutSubviews() {
    if (cardView_) layoutFrames();
}

void R5ProgramBrowserViewController::initializeCardSelection() {
    const std::optional<int> card = engineCard();
    if (!card) return;
    setCardIndex(*card);
    // A sound on no card (a part without a program) shows the first card with nothing selected.
    setCurrentCardIndex(isCard(cardIndex_) ? cardIndex_ : 0);
}

void R5ProgramBrowserViewController::startBrowse() {
    // A call while the browser is active closes it instead.
    if (isActive_) {
        stopBrowse();
        return;
    }
    // Reading view() loads it, so every subview used below exists.
    view();  // builds the views
    isActive_ = true;
    closeAnnounced_ = false;
    ++fadeGeneration_;  // a fade out still running reports nothing
    // A part index of -1 means the engine's current part; suspendBrowse sets it back to -1, so
    // each new browse follows the current part unless the caller chose one.
    if (partIndex_ == -1)
        if (PageEngine* host = engineHost()) partIndex_ = host->GetCurrentPart();
    initializeCardSelection();
    updateUI();
    cardView_->resetScrollPosition();
    soundView_->resetScrollPosition();

    UIView* root = view();
    // The panel and its backdrop fade in from zero only when the browser was hidden; the root
    // fades in every time.
    if (root->isHidden()) {
        baseView_->setAlpha(0);
        backView_->setAlpha(0);
        UIView::animateWithDurationAnimations(kFadeSeconds, [this] {
            baseView_->setAlpha(1);
            backView_->setAlpha(1);
        });
    }
    glCardViewController_->startUpdate();
    root->setAlpha(0);
    root->setHidden(false);
    UIView::animateWithDurationAnimations(kFadeSeconds, [root] { root->setAlpha(1); });
}

void R5ProgramBrowserViewController::suspendBrowse() {
    if (!isActive_) return;
    // Stops browsing without fading; stopBrowse adds the fade.
    partIndex_ = -1;
    isActive_ = false;
}

void R5ProgramBrowserViewController::stopBrowse() {
    suspendBrowse();
    // A later startBrowse or stopBrowse bumps the generation, so this completion then returns
    // early and cannot hide a reopened browser.
    const unsigned generation = ++fadeGeneration_;
    std::weak_ptr<UIViewController> weak = weak_from_this();
    UIView* root = view();
    UIView::animateWithDurationAnimationsCompletion(
        kFadeSeconds, [root] { root->setAlpha(0); },
        [this, weak, generation](bool) {
            if (weak.expired() || generation != fadeGeneration_) return;
            view()->setHidden(true);
            if (glCardViewController_) glCardViewController_->stopUpdate();
            // startBrowse clears the flag, so the close is posted once per opening.
            if (closeAnnounced_) return;
            closeAnnounced_ = true;
            // Later on the main queue: whoever hears it may remove this browser at once.
            NotificationCenter::defaultCenter().postAsync(VMXHostBrowserDidClosed);
        });
}

void R5ProgramBrowserViewController::soundDidChange() {
    // The shown card is kept so that a move to another card can be detected below.
    const int shownCard = currentCardIndex_;
    initializeCardSelection();
    cardView_->updateUI();
    soundView_->updateUI();
    soundView_->updateSelection();
    // The sound in use moved to another card: bring it into view.
    if (currentCardIndex_ != shownCard) {
        cardView_->resetScrollPosition();
        soundView_->resetScrollPosition();
    }
}

void R5ProgramBrowserViewController::viewWillAppear(bool) {
    NotificationCenter& center = NotificationCenter::defaultCenter();
    // Earlier tokens are dropped before new ones are kept, so a second appearance does not
    // register twice.
    observers_.clear();
    observers_.push_back(
        center.addObserver(VMXHostCurrentPartDidChanged, nullptr, [this](const Notification&) {
            // A change of current part closes an open browser.
            if (isActive_) stopBrowse();
        }));
    observers_.push_back(
        center.addObserver(kSyxDidImport, nullptr, [this](const Notification&) { updateUI(); }));
    observers_.push_back(center.addObserver(VMXHostEventPerformanceDidChange, nullptr,
                                            [this](const Notification&) { soundDidChange(); }));
    observers_.push_back(center.addObserver(VMXHostEventPatchDidChange, nullptr,
                                            [this](const Notification&) { soundDidChange(); }));
    // A wave written into the oscillator being browsed (by the grid or elsewhere): the mark moves with it.
    observers_.push_back(
        center.addObserver(VMXHostEventWaveDidChange, nullptr, [this](const Notification& n) {
            // Only oscillator browsing reacts, and only to its own part and oscillator; a missing
            // key reads as -1.
            if (browserType_ == 2 && n.userInfo.getInt(VMXModifiedPart, -1) == partIndex_ &&
                n.userInfo.getInt(VMXModifiedOsc, -1) == waveIndex_)
                soundDidChange();
        }));
}

void R5ProgramBrowserViewController::viewDidDisappear(bool) {
    // While the view is off screen, no engine notification reaches this browser.
    observers_.clear();
    if (glCardViewController_) {
        // The card box is detached in containment order and released; stopBrowse checks for its
        // absence.
        glCardViewController_->willMoveToParentViewController(nullptr);
        glCardViewController_->removeFromParentViewController();
        glCardViewController_.reset();
    }
}

}  // namespace vx
