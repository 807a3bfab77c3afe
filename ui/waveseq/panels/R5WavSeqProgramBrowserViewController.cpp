/*
 * A wave-picking panel that is driven by explicit calls. loadView gives a 439 x 600 root.
 * viewDidLoad resets the state and builds a blurred base view holding the title, card strip, grid
 * and CLOSE button. While on screen, three notification observers close or refresh the panel.
 * startBrowse toggles browsing. initializeCardSelection and soundIndex read the present card and
 * wave from the engine according to browserType_. updateUI re-lays every outlet and refreshes both
 * selectors. suspendBrowse and stopBrowse end browsing, and only stopBrowse posts
 * VMXHostBrowserDidClosed.
 */
#include "ui/waveseq/panels/R5WavSeqProgramBrowserViewController.h"

#include "app/host/HostNotifications.h"
#include "engine/host/ParamIds.h"
#include "engine/records/WaveSeqParams.h"
#include "platform/uikit/UIVisualEffectView.h"
#include "ui/kit/VMXUIFactory.h"
#include "ui/shared/EngineAccess.h"
#include "ui/shared/NavigationRequests.h"
#include "ui/shared/ScreenPage.h"

namespace vx {

namespace {

// Posted by the session and SysEx-import code of the file pages.
constexpr const char* kSessionDidChange = "VMXHostEventSessionDidChange";
constexpr const char* kSyxDidImport = "VMXHostEventSyxDidImport";

// The card strip starts 32 pt down, below the title row.
constexpr double kTitleTop = 32;

}  // namespace

R5WavSeqProgramBrowserViewController::R5WavSeqProgramBrowserViewController() = default;

R5WavSeqProgramBrowserViewController::~R5WavSeqProgramBrowserViewController() = default;

// core and host both return the same engine, engineHost().
PageEngine* R5WavSeqProgramBrowserViewController::core() const { return engineHost(); }

PageEngine* R5WavSeqProgramBrowserViewController::host() const { return engineHost(); }

void R5WavSeqProgramBrowserViewController::loadView() {
    setView(std::make_shared<UIView>(CGRectMake(0, 0, 439, 600)));
}

void R5WavSeqProgramBrowserViewController::viewDidLoad() {
    // Resets the members to the values they are initialised with before the outlets are built.
    isActive_ = false;
    browserType_ = -1;
    browserTab_ = browserPosition_ = 0;
    partIndex_ = waveIndex_ = -1;
    stepNum_ = cardIndex_ = currentCardIndex_ = readBrowserTab_ = 0;
    instrument_ = character_ = 0;
    setupOutlets();
}

void R5WavSeqProgramBrowserViewController::setupOutlets() {
    baseView_ = std::make_shared<UIView>(view()->bounds());
    // Opaque under the blur: the panel hides the strip it slides over.
    baseView_->setBackgroundColor(VMXUIFactory::stepSliderBackgroundColor());
    auto blur = std::make_shared<UIVisualEffectView>(UIBlurEffect::effectWithStyle(UIBlurEffectStyleDark));
    blur->setFrame(baseView_->bounds());
    blur->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    baseView_->addSubview(blur);
    baseView_->layer()->setCornerRadius(6);
    baseView_->setClipsToBounds(true);
    view()->addSubview(baseView_);

    titleLabel_ = VMXUIFactory::generateFunctionLabelAt(CGRectMake(12, 0, 120, 36), "", NSTextAlignmentLeft);
    titleLabel_->setFont(UIFont::fontWithName("Roboto-Regular", 14));
    cardView_ = std::make_shared<VMXWaveCardSelector>(cardFrame());
    soundView_ = std::make_shared<WaveSeqSoundSelector>(soundFrame());
    // Both selectors report back to this panel through its protocol side.
    cardView_->setProtocol(this);
    soundView_->setProtocol(this);
    // The grid tells its delegate nothing; it holds the panel only as a protocol that goes null with it.
    closeButton_ = VMXUIFactory::generateTitledButtonAt(topButtonFrame(2), "CLOSE", 10);
    closeButton_->setContentHorizontalAlignment(UIControlContentHorizontalAlignmentRight);
    closeButton_->addTarget(
        this, [this](UIControl*) { closeButtonPushed(); }, UIControlEventTouchUpInside);
    // The order of adding sets the stacking, so the close button lies on top of the grid.
    for (const std::shared_ptr<UIView>& v :
         std::vector<std::shared_ptr<UIView>>{titleLabel_, cardView_, soundView_, closeButton_})
        baseView_->addSubview(v);
}

void R5WavSeqProgramBrowserViewController::viewWillAppear(bool) {
    // Drops any earlier tokens so the list holds just these three. The handlers capture this and
    // are cleared again in viewDidDisappear.
    observers_.clear();
    auto& center = NotificationCenter::defaultCenter();
    observers_.push_back(center.addObserver(kSessionDidChange, nullptr,
                                            [this](const Notification&) { currentSessionChanged(); }));
    observers_.push_back(center.addObserver(VMXHostCurrentPartDidChanged, nullptr,
                                            [this](const Notification&) { currentTrackChanged(); }));
    observers_.push_back(
        center.addObserver(kSyxDidImport, nullptr, [this](const Notification&) { updateUI(); }));
}

void R5WavSeqProgramBrowserViewController::viewDidDisappear(bool) { observers_.clear(); }

void R5WavSeqProgramBrowserViewController::viewDidLayoutSubviews() {
    // A layout pass before the outlets exist does nothing.
    if (!baseView_) return;
    baseView_->setFrame(desiredFrame());
    cardView_->setFrame(cardFrame());
    soundView_->setFrame(soundFrame());
    // The button sits 110 pt in from the right edge and is 100 pt wide. On a 439 pt view that puts
    // it at x = 329.
    closeButton_->setFrame(CGRectMake(view()->bounds().size.width - 110, 4, 100, 24));
}

void R5WavSeqProgramBrowserViewController::setStepNum(int step) {
    stepNum_ = step;
    // view() loads the view if needed, so the grid exists. The step is stored whether or not it
    // does.
    view();  // the grid exists once the view is loaded
    if (soundView_) soundView_->setStepNum(step);
}

void R5WavSeqProgramBrowserViewController::setCardIndex(int card) {
    // An unchanged value skips the refresh. setBrowserTab, in contrast, always refreshes.
    if (card == cardIndex_) return;
    cardIndex_ = card;
    updateUI();
}

void R5WavSeqProgramBrowserViewController::setCurrentCardIndex(int card) {
    if (card == currentCardIndex_) return;
    currentCardIndex_ = card;
    updateUI();
}

void R5WavSeqProgramBrowserViewController::setInstrument(unsigned value) {
    if (value == instrument_) return;
    instrument_ = value;
    updateUI();
}

void R5WavSeqProgramBrowserViewController::setCharacter(unsigned value) {
    if (value == character_) return;
    character_ = value;
    updateUI();
}

void R5WavSeqProgramBrowserViewController::setBrowserTab(int tab) {
    browserTab_ = tab;
    updateUI();
}

void R5WavSeqProgramBrowserViewController::cardButtonPushed() {
    browserTab_ = 0;
    updateUI();
}

void R5WavSeqProgramBrowserViewController::startBrowse() {
    // A second call while active ends browsing instead of restarting it.
    if (isActive_) {
        stopBrowse();
        return;
    }
    view();
    isActive_ = true;
    view()->setUserInteractionEnabled(true);
    // Tab 2, or tab 1 at a non-zero position, falls back to tab 0, where the card strip shows.
    if (browserTab_ == 2 || (browserTab_ == 1 && browserPosition_ != 0)) browserTab_ = 0;
    // -1 means no part was given, so the host's current part is used. Without a host it stays -1.
    if (partIndex_ == -1) {
        if (PageEngine* h = host()) partIndex_ = h->GetCurrentPart();
    }
    initializeCardSelection();
    updateUI();
    cardView_->resetScrollPosition();
    soundView_->resetScrollPosition();
    // Coming out of hidden, the base view starts at alpha 0. A view that is already visible keeps
    // its alpha.
    if (view()->isHidden()) baseView_->setAlpha(0);
    view()->setHidden(false);
    // Raises the panel above its siblings in the parent.
    if (UIView* parent = view()->superview()) parent->bringSubviewToFront(view());
}

// Re-reads the selection for a new step or oscillator while the panel is open, without toggling
// isActive_ or touching visibility.
void R5WavSeqProgramBrowserViewController::switchSource() {
    view();
    initializeCardSelection();
    updateUI();
    cardView_->resetScrollPosition();
    soundView_->resetScrollPosition();
}

void R5WavSeqProgramBrowserViewController::initializeCardSelection() {
    // An unknown type or a missing engine leaves card 0.
    int card = 0;
    PageEngine* h = host();
    switch (browserType_) {
        case BrowserTypePerformance:
            if (PageEngine* c = core()) card = c->getBank();
            break;
        case BrowserTypePatch:
            if (h) card = h->GetPartParam(partIndex_, PartParamId::Bank);
            break;
        case BrowserTypeWave:
            if (h) card = h->GetOscParam(partIndex_, waveIndex_, OscParamId::WaveBank);
            break;
        // The step type reads from the host's current part, not from partIndex_.
        case BrowserTypeWaveSeqStep:
            if (h)
                card = h->GetStepParam(h->GetCurrentPart(), waveIndex_, stepNum_, int(StepParamId::WaveBank));
            break;
        default:
            break;
    }
    // Both setters skip the refresh when nothing changes. Afterwards cardIndex_ and
    // currentCardIndex_ both equal card.
    setCardIndex(card);
    setCurrentCardIndex(cardIndex_);
}

int R5WavSeqProgramBrowserViewController::soundIndex() const {
    PageEngine* h = host();
    switch (browserType_) {
        case BrowserTypePerformance:
            if (PageEngine* c = core()) return c->getProgram();
            return 0;
        case BrowserTypePatch:
            return h ? h->GetPartParam(partIndex_, PartParamId::Program) : 0;
        case BrowserTypeWave:
            return h ? h->GetOscParam(partIndex_, waveIndex_, OscParamId::WaveNumber) : 0;
        case BrowserTypeWaveSeqStep:
            return h ? h->GetStepParam(h->GetCurrentPart(), waveIndex_, stepNum_,
                                       int(StepParamId::WaveNumber))
                     : 0;
        default:
            return 0;
    }
}

void R5WavSeqProgramBrowserViewController::updateUI() {
    if (!baseView_) return;
    // The title hides at any non-zero position.
    titleLabel_->setHidden(browserPosition_ != 0);
    baseView_->setFrame(desiredFrame());
    // The card strip shows only on tab 0, while the grid is always shown.
    cardView_->setHidden(browserTab_ != 0);
    titleLabel_->setText("WAVE");
    soundView_->setHidden(false);
    closeButton_->setBackgroundColor(UIColor::clearColor());
    closeButton_->setTitleColor(UIColor::colorWithWhite(1, 0.7), UIControlStateNormal);
    closeButton_->titleLabel()->setFont(UIFont::fontWithName("Roboto-Regular", 12));
    cardView_->setFrame(cardFrame());
    soundView_->setFrame(soundFrame());
    closeButton_->setFrame(CGRectMake(view()->bounds().size.width - 110, 4, 100, 24));
    cardView_->updateUI();
    soundView_->updateUI();
}

void R5WavSeqProgramBrowserViewController::suspendBrowse() {
    if (!isActive_) return;
    // Clearing the part makes the next startBrowse read the current part again.
    partIndex_ = -1;
    isActive_ = false;
    // The delegate is dropped, so a later session needs setDelegate again.
    delegate_.set(nullptr);
    // A panel on its way out takes no more picks: they would write into whatever part is current now.
    if (isViewLoaded()) view()->setUserInteractionEnabled(false);
}

void R5WavSeqProgramBrowserViewController::stopBrowse() {
    suspendBrowse();
    // The close notice is posted even when the panel was not active, because suspendBrowse only
    // returns early.
    NotificationCenter::defaultCenter().post(VMXHostBrowserDidClosed);
}

void R5WavSeqProgramBrowserViewController::currentSessionChanged() {
    // A new session always closes an active panel.
    if (isActive_) stopBrowse();
}

void R5WavSeqProgramBrowserViewController::currentTrackChanged() {
    if (!isActive_) return;
    // With a delegate, the delegate decides what a part change does; without one, the panel
    // closes.
    if (R5WavSeqProgramBrowserDelegate* d = delegate_.get())
        d->requestTrackChange(this);
    else
        stopBrowse();
}

void R5WavSeqProgramBrowserViewController::viewWasLongPressed(const CGRect& rect,
                                                              const std::shared_ptr<UIView>& content) {
    // The previous drag view is set fully opaque before the pointer moves to the new one.
    if (dragView_) dragView_->setAlpha(1);
    dragView_ = std::make_shared<UIView>(rect);
    // The rect's origin becomes the centre. For example, rect (100, 50, 40, 40) ends with its
    // frame at (80, 30).
    dragView_->setCenter(rect.origin);
    if (content) dragView_->addSubview(content);
    baseView_->addSubview(dragView_);
}

double R5WavSeqProgramBrowserViewController::cardStripHeight(DeviceType type) {
    // This relies on the enum order: values up to DeviceTypePadLarge get 90, values from
    // DeviceTypePhoneSmall get 50, and the values between get 70.
    return type <= DeviceTypePadLarge ? 90 : type >= DeviceTypePhoneSmall ? 50 : 70;
}

CGRect R5WavSeqProgramBrowserViewController::cardFrame() {
    const double h = cardStripHeight(VMXUIFactory::deviceType());
    // The base view's width is used once it exists, less a 10 pt margin. A 439 pt tablet view
    // gives (0, 32, 429, 90).
    const double width = baseView_ ? baseView_->bounds().size.width : view()->bounds().size.width;
    return CGRectMake(0, kTitleTop, width - 10, h);
}

CGRect R5WavSeqProgramBrowserViewController::soundFrame() {
    // At a non-zero position the grid takes the fixed frame, whatever the card strip is.
    if (browserPosition_ != 0)
        return CGRectMake(kFixedSoundX, kFixedSoundY, kFixedSoundWidth, kFixedSoundHeight);
    const CGRect card = cardFrame();
    const CGSize size = view()->bounds().size;
    // Otherwise the grid fills the space below the strip. On a 600 pt tall tablet view that is y =
    // 122 and height 478.
    return CGRectMake(0, CGRectGetMaxY(card), size.width, size.height - card.size.height - card.origin.y);
}

CGRect R5WavSeqProgramBrowserViewController::topButtonFrame(int i) {
    // Six columns less 20 pt each. At 439 pt, w ≈ 53.2, so i = 2 gives x ≈ 226.3. Later layout
    // overrides the close button's frame.
    const double w = view()->bounds().size.width / 6 - 20;
    return CGRectMake(120 + i * w, 4, w, 24);
}

// The base view simply fills the root view.
CGRect R5WavSeqProgramBrowserViewController::desiredFrame() { return view()->bounds(); }

}  // namespace vx
