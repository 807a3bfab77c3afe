// The wave-sequence editor page: its outlets, life cycle, engine notifications, totals and texts, the
// sounding-step timer, the vertical field and the write dialog.
#include "ui/waveseq/editor/VMXWaveSeqEditViewController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/host/HostNotifications.h"
#include "engine/host/ParamIds.h"
#include "engine/records/WaveSeqParams.h"
#include "platform/uikit/DeviceProfile.h"
#include "ui/files/ProgramWritePopover.h"
#include "ui/kit/VMXUIFactory.h"
#include "ui/shared/EngineAccess.h"
#include "ui/shared/NavigationRequests.h"
#include "ui/waveseq/editor/VMXWaveSeqScrollBarCell.h"

namespace vx {

namespace {

// Ruler heights and header-bar heights by device class.
constexpr double kTabletRulerHeight = 36, kPhoneRulerHeight = 28;
constexpr double kBarHeightTablet = 44, kBarHeightPhone = 34;

// Any idiom other than the pad counts as a phone.
bool isPhone() { return DeviceProfile::current().idiom != UIUserInterfaceIdiomPad; }

// Header buttons share one look. The title colour is the same in the normal, selected and
// highlighted states, with a thin rounded border in that colour. The accessibility label is the
// title.
void decorateHeaderButton(UIButton* button, const char* title) {
    VMXUIFactory::decorateTextButton(button, 12, false);
    button->setTitle(title, UIControlStateNormal);
    for (unsigned state : {unsigned(UIControlStateNormal), unsigned(UIControlStateSelected),
                           unsigned(UIControlStateHighlighted)})
        button->setTitleColor(VMXUIFactory::activeColor(), state);
    button->layer()->setBorderColor(VMXUIFactory::activeColor());
    button->layer()->setBorderWidth(1);
    button->layer()->setCornerRadius(3);
    button->setAccessibilityLabel(title);
}

}  // namespace

VMXWaveSeqEditViewController::VMXWaveSeqEditViewController() = default;

VMXWaveSeqEditViewController::~VMXWaveSeqEditViewController() {
    // Observers are dropped first, so no engine notification reaches a half-dismantled page.
    observers_.clear();
    // Popovers still on screen outlive the page: they must not call into it.
    std::vector<std::shared_ptr<UIViewController>> popovers{tableVC_, timeSignaturePopover_.lock(),
                                                            writePopover_.lock()};
    for (const auto& p : popovers)
        if (p && p->modalPresentationStyle() == UIModalPresentationPopover)
            p->popoverPresentationController()->setDelegate(nullptr);
    // The step menu's own delegate is cleared as well, so a late selection does not call into the
    // page.
    if (tableVC_) tableVC_->setDelegate(nullptr);
    if (timer_) timer_->invalidate();
    // Both collection views and the strip's layout lose their references to this page. Any later
    // layout or scroll pass then cannot call back.
    if (waveSeqCollectionView_) {
        waveSeqCollectionView_->setDataSource(nullptr);
        waveSeqCollectionView_->setDelegate(nullptr);
    }
    if (scrollBarCollectionView_) {
        scrollBarCollectionView_->setDataSource(nullptr);
        scrollBarCollectionView_->setDelegate(nullptr);
    }
    if (stripLayout_) stripLayout_->setDelegate(nullptr);
    // Target-action links from the buttons, the segment control and both gesture recognizers are
    // removed for the same reason.
    for (UIControl* c : std::initializer_list<UIControl*>{writeButton_.get(), otherParamEditButton_.get(),
                                                          dismissButton_.get(), segmentControl_.get()})
        if (c) c->removeTarget(this, UIControlEventAllEvents);
    if (pinchGestureRecognizer_) pinchGestureRecognizer_->removeTarget(this);
    if (rulerLongPress_) rulerLongPress_->removeTarget(this);
}

// Every engine helper below returns a fallback when there is no host: part 0, unused,
// kNoParamValue, zero steps, or an empty name.
PageEngine* VMXWaveSeqEditViewController::host() const { return engineHost(); }

int VMXWaveSeqEditViewController::currentPart() const {
    PageEngine* h = host();
    return h ? h->GetCurrentPart() : 0;
}

bool VMXWaveSeqEditViewController::partUsed() const {
    PageEngine* h = host();
    return h != nullptr && h->IsPartUsed(currentPart());
}

int VMXWaveSeqEditViewController::stepValue(int step, int index) const {
    PageEngine* h = host();
    return h ? h->GetStepParam(currentPart(), int(oscIndex_), step, index) : kNoParamValue;
}

int VMXWaveSeqEditViewController::stepCount() const {
    PageEngine* h = host();
    return h ? h->GetStepCount(currentPart(), int(oscIndex_)) : 0;
}

std::string VMXWaveSeqEditViewController::waveNameOf(int step) const {
    PageEngine* h = host();
    if (!h) return "";
    // The buffer starts zero-filled, so the string ends at the first zero byte the host leaves.
    char name[11] = {};
    h->GetWaveName(stepValue(step, int(StepParamId::WaveBank)), stepValue(step, int(StepParamId::WaveNumber)),
                   name);
    std::string text(name);
    while (!text.empty() && text.back() == ' ') text.pop_back();  // names are padded with blanks
    return text;
}

// ---- the outlets ----

void VMXWaveSeqEditViewController::loadView() {
    // The frames here are provisional. layoutOutlets places everything, and viewDidLoad later adds
    // the dismiss layer and the curtain above these views.
    auto root = std::make_shared<UIView>(UIScreen::mainScreen().bounds());
    setView(root);

    writeButton_ = std::make_shared<UIButton>(CGRectMake(0, 0, 72, 28));
    otherParamEditButton_ = std::make_shared<UIButton>(CGRectMake(0, 0, 72, 28));
    segmentControl_ =
        std::make_shared<UISegmentedControl>(std::vector<std::string>{"Level", "Coarse", "Fine"});
    totalDurationLabel_ = std::make_shared<UILabel>(CGRectMake(0, 0, 240, 28));

    // The strip's custom layout asks this page, as its delegate, for sizes and crossfade offsets.
    stripLayout_ = std::make_shared<VMXWaveSeqCollectionViewLayout>();
    waveSeqCollectionView_ = std::make_shared<UICollectionView>(CGRectMake(0, 44, 400, 200), stripLayout_);
    // The ruler's flow layout scrolls horizontally with no gaps, so the bar cells sit edge to edge
    // like the steps.
    rulerLayout_ = std::make_shared<UICollectionViewFlowLayout>();
    rulerLayout_->setScrollDirection(UICollectionViewScrollDirectionHorizontal);
    rulerLayout_->setMinimumLineSpacing(0);
    rulerLayout_->setMinimumInteritemSpacing(0);
    scrollBarCollectionView_ = std::make_shared<UICollectionView>(CGRectMake(0, 250, 400, 36), rulerLayout_);

    for (const std::shared_ptr<UIView>& v : std::initializer_list<std::shared_ptr<UIView>>{
             waveSeqCollectionView_, scrollBarCollectionView_, segmentControl_, totalDurationLabel_,
             writeButton_, otherParamEditButton_})
        root->addSubview(v);
}

void VMXWaveSeqEditViewController::layoutOutlets() {
    // The header row holds the segments on the left, Settings at the right edge and Write beside
    // it, with the total label filling the gap. The ruler sits at the bottom and the strip fills
    // the space between. Example on a tablet 1024 wide: y = 8, Settings x = 944, Write x = 864,
    // segments 8 to 218, label x = 226 and width 630.
    const CGRect b = view()->bounds();
    const bool phone = isPhone();
    const double bar = phone ? kBarHeightPhone : kBarHeightTablet;
    const double controlHeight = phone ? 24 : 28;
    const double y = (bar - controlHeight) / 2;
    const double margin = phone ? 6 : 8;
    const double buttonWidth = phone ? 62 : 72;
    segmentControl_->setFrame(CGRectMake(margin, y, phone ? 168 : 210, controlHeight));
    otherParamEditButton_->setFrame(
        CGRectMake(b.size.width - margin - buttonWidth, y, buttonWidth, controlHeight));
    writeButton_->setFrame(
        CGRectMake(b.size.width - 2 * margin - 2 * buttonWidth, y, buttonWidth, controlHeight));
    const double labelX = CGRectGetMaxX(segmentControl_->frame()) + margin;
    totalDurationLabel_->setFrame(CGRectMake(
        labelX, y, std::max(0.0, writeButton_->frame().origin.x - margin - labelX), controlHeight));
    // scrollBarHeightConstraint_ must be set before the first layout. viewDidLoad sets it before
    // calling this method.
    const double ruler = scrollBarHeightConstraint_;
    scrollBarCollectionView_->setFrame(CGRectMake(0, b.size.height - ruler, b.size.width, ruler));
    waveSeqCollectionView_->setFrame(CGRectMake(0, bar,
                                                b.size.width - waveSeqCollectionViewTrailingConstraint_,
                                                b.size.height - bar - ruler - margin));
}

void VMXWaveSeqEditViewController::viewDidLayoutSubviews() {
    // Item heights equal the strip's height, so the layout is rebuilt only when a layout pass
    // changed that height.
    const double oldHeight = waveSeqCollectionView_->bounds().size.height;
    layoutOutlets();
    if (waveSeqCollectionView_->bounds().size.height != oldHeight) stripLayout_->invalidateLayout();
}

void VMXWaveSeqEditViewController::viewDidLoad() {
    if (PageEngine* h = host()) {
        // The byte holds the beats in the upper four bits and the note-value index in the lower
        // four. Example: 65 gives 65 >> 4 = 4 beats and 65 & 15 = 1, so 24 units per beat.
        const int b = h->waveSeqTimeSignature();
        timeSigTop_ = b >> 4;
        timeSigBottom_ = convertTimeSigToTicks(b & 15);
        oscIndex_ = h->GetCurrentOsc();
    }
    UIView* root = view();
    root->setBackgroundColor(VMXUIFactory::paneBackgroundColor());
    root->layer()->setCornerRadius(6);
    // Level is the starting field, matching segment 0 selected below.
    verticalParamIndex_ = int(StepParamId::Level);

    decorateHeaderButton(writeButton_.get(), "Write");
    decorateHeaderButton(otherParamEditButton_.get(), "Settings");
    writeButton_->addTarget(
        this, [this](UIControl* c) { writeButtonPushed(c); }, UIControlEventTouchUpInside);
    otherParamEditButton_->addTarget(
        this, [this](UIControl* c) { otherParamButtonPushed(c); }, UIControlEventTouchUpInside);

    // The strip: steps, the "+" footer, and no scrolling of its own (the ruler drives it).
    waveSeqCollectionView_->setBackgroundColor(UIColor::clearColor());
    waveSeqCollectionView_->setOpaque(false);
    waveSeqCollectionView_->setDataSource(this);
    waveSeqCollectionView_->setDelegate(this);
    // The strip never scrolls itself. The ruler's offset is copied to it in scrollViewDidScroll.
    waveSeqCollectionView_->setScrollEnabled(false);
    waveSeqCollectionView_->setAllowsSelection(false);
    waveSeqCollectionView_->setShowsHorizontalScrollIndicator(false);
    waveSeqCollectionView_->setPrefetchingEnabled(false);
    waveSeqCollectionView_->registerClassForCellWithReuseIdentifier<VMXWaveSeqCellCollectionViewCell>(
        "VMXWaveSeqEditViewControllerCell");
    waveSeqCollectionView_
        ->registerClassForSupplementaryViewOfKindWithReuseIdentifier<waveseqCollectionFooterView>(
            UICollectionElementKindSectionFooter, "Footer");
    stripLayout_->setDelegate(this);

    // The ruler: one cell per bar; its long press sets the time signature.
    scrollBarCollectionView_->setBackgroundColor(UIColor::clearColor());
    scrollBarCollectionView_->setDataSource(this);
    scrollBarCollectionView_->setDelegate(this);
    scrollBarCollectionView_->setAllowsSelection(false);
    scrollBarCollectionView_->setShowsHorizontalScrollIndicator(false);
    scrollBarCollectionView_->setPrefetchingEnabled(false);
    scrollBarCollectionView_->registerClassForCellWithReuseIdentifier<VMXWaveSeqScrollBarCell>(
        "VMXWaveSeqScrollCell");
    // The shared supplementary method dequeues "Footer" for both views, so the ruler registers a
    // plain view under that identifier.
    scrollBarCollectionView_
        ->registerClassForSupplementaryViewOfKindWithReuseIdentifier<UICollectionReusableView>(
            UICollectionElementKindSectionFooter, "Footer");
    // A long press on a bar opens the time-signature popover.
    rulerLongPress_ = std::make_shared<UILongPressGestureRecognizer>();
    rulerLongPress_->addTarget(this, [this](UIGestureRecognizer* g) { longPress(g); });
    scrollBarCollectionView_->addGestureRecognizer(rulerLongPress_);

    segmentControl_->setSelectedSegmentIndex(0);
    segmentControl_->setTintColor(VMXUIFactory::activeColor());
    NSTextAttributes titles;
    titles.font = UIFont::fontWithName("Roboto-Regular", 12);
    segmentControl_->setTitleTextAttributes(titles, UIControlStateNormal);
    // Switching segments changes the field shown vertically on every step.
    segmentControl_->addTarget(
        this, [this](UIControl* c) { segmentedControlValueChanged(c); }, UIControlEventValueChanged);

    // The pinch zooms the strip, and the zoom starts at 1.
    pinchGestureRecognizer_ = std::make_shared<UIPinchGestureRecognizer>();
    pinchGestureRecognizer_->addTarget(this, [this](UIGestureRecognizer* g) { didReceivePinchGesture(g); });
    pinchGestureRecognizer_->setDelegate(this);
    waveSeqCollectionView_->addGestureRecognizer(pinchGestureRecognizer_);
    waveSeqCollectionViewZoom_ = 1;

    // The dismiss layer over the outlets, shown while a side panel is open; it follows the page's size.
    dismissButton_ = std::make_shared<WaveSeqDismissLayer>(root->bounds());
    dismissButton_->setBackgroundColor(UIColor::clearColor());
    dismissButton_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    // The event is passed on so the handler can see where the touch landed.
    dismissButton_->addTarget(
        this, [this](UIControl* c) { dismissButtonPushed(c, dismissButton_->lastEvent()); },
        UIControlEventTouchUpInside);
    dismissButton_->setHidden(true);
    root->addSubview(dismissButton_);

    totalDurationLabel_->setFont(VMXUIFactory::functionLabelFont());
    totalDurationLabel_->setTextColor(UIColor::whiteColor());
    totalDurationLabel_->setTextAlignment(NSTextAlignmentCenter);
    // The label stays invisible until the first animation in viewDidAppear.
    totalDurationLabel_->setAlpha(0);
    totalDurationLabel_->setText("duration");
    root->bringSubviewToFront(totalDurationLabel_.get());

    scrollBarHeightConstraint_ = isPhone() ? kPhoneRulerHeight : kTabletRulerHeight;

    // The veil over the page while the current part plays no program.
    curtainView_ = std::make_shared<UIView>(root->bounds());
    // The curtain is added last, so it covers every other view, the dismiss layer included.
    curtainView_->setBackgroundColor(UIColor::colorWithWhite(0, 1));
    curtainView_->setAlpha(0.8);
    curtainView_->setHidden(true);
    curtainView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    root->addSubview(curtainView_);
    // This first layout uses the ruler height set just above.
    layoutOutlets();
}

// ---- appearance ----

void VMXWaveSeqEditViewController::observeEngine() {
    auto& center = NotificationCenter::defaultCenter();
    // Part, oscillator and patch changes share one handler. viewWillAppear clears the stored
    // tokens before registering again.
    auto selection = [this](const Notification&) { currentSelectionDidChange(); };
    observers_.push_back(center.addObserver(VMXHostCurrentPartDidChanged, nullptr, selection));
    observers_.push_back(center.addObserver(VMXHostCurrentOscDidChanged, nullptr, selection));
    observers_.push_back(center.addObserver(VMXHostEventPatchDidChange, nullptr, selection));
    observers_.push_back(center.addObserver(VMXHostEventPerformanceDidChange, nullptr,
                                            [this](const Notification&) { performanceDidChange(); }));
    observers_.push_back(center.addObserver(VMXHostEventWaveDidChange, nullptr,
                                            [this](const Notification&) { waveDidChange(); }));
    observers_.push_back(center.addObserver(VMXPartWaveSeqStepParameterDidChange, nullptr,
                                            [this](const Notification& n) { waveSeqParameterDidChange(n); }));
    observers_.push_back(center.addObserver(VMXHostBrowserDidClosed, nullptr,
                                            [this](const Notification&) { dismissBrowser(); }));
}

void VMXWaveSeqEditViewController::viewWillAppear(bool) {
    // Observers and the timer exist only while the page is on screen; viewDidDisappear drops both.
    observers_.clear();
    observeEngine();
    if (timer_) timer_->invalidate();
    // The repeating timer marks the sounding steps on each tick. The strip stays invisible until
    // viewDidAppear fades it in.
    timer_ = MainQueue::main().scheduleTimer(kTimerInterval, true, [this](Timer&) { timerFired(); });
    waveSeqCollectionView_->setAlpha(0);
}

void VMXWaveSeqEditViewController::viewDidAppear(bool) {
    std::weak_ptr<UIViewController> weak = weak_from_this();
    // There are two chained 0.1-second animations. The first fits the zoom, refreshes the total,
    // reloads and shows the label. The second fades the strip in, and only then do the cells
    // animate. Each completion first checks the page still exists.
    UIView::animateWithDurationAnimationsCompletion(
        0.1,
        [this] {
            fitWaveseqToBounds();
            refreshTotalDuration();
            reloadBoth();
            totalDurationLabel_->setAlpha(1);
        },
        [weak, this](bool) {
            if (weak.expired()) return;
            UIView::animateWithDurationAnimationsCompletion(
                0.1, [this] { waveSeqCollectionView_->setAlpha(1); },
                [weak, this](bool) {
                    if (!weak.expired()) animateCells();
                });
        });
    // The curtain check runs at once and does not wait for the animations.
    showCurtainIfNeeded();
}

void VMXWaveSeqEditViewController::viewDidDisappear(bool) {
    observers_.clear();
    if (timer_) timer_->invalidate();
    timer_.reset();
}

void VMXWaveSeqEditViewController::showCurtainIfNeeded() {
    // The curtain hides only while the current part is used.
    if (curtainView_) curtainView_->setHidden(partUsed());
}

void VMXWaveSeqEditViewController::reloadBoth() {
    waveSeqCollectionView_->reloadData();
    scrollBarCollectionView_->reloadData();
}

void VMXWaveSeqEditViewController::refreshTotalDuration() {
    totalDurationLabel_->setText(cookTotalDuration());
}

// ---- notifications ----

void VMXWaveSeqEditViewController::currentSelectionDidChange() {
    stopBrowserBeforeReload();
    // The oscillator may have changed with the selection. The ruler returns to the start, and the
    // strip follows it through scrollViewDidScroll.
    if (PageEngine* h = host()) oscIndex_ = h->GetCurrentOsc();
    fitWaveseqToBounds();
    refreshTotalDuration();
    scrollBarCollectionView_->setContentOffset({0, 0});
    reloadBoth();
    showCurtainIfNeeded();
}

// Same reload as a selection change, but the scroll position is kept and the cells animate.
void VMXWaveSeqEditViewController::performanceDidChange() {
    stopBrowserBeforeReload();
    fitWaveseqToBounds();
    refreshTotalDuration();
    reloadBoth();
    animateCells();
    showCurtainIfNeeded();
}

// A wave change does not recheck the curtain.
void VMXWaveSeqEditViewController::waveDidChange() {
    stopBrowserBeforeReload();
    fitWaveseqToBounds();
    refreshTotalDuration();
    reloadBoth();
    animateCells();
}

void VMXWaveSeqEditViewController::waveSeqParameterDidChange(const Notification& n) {
    PageEngine* h = host();
    if (!h) return;
    const int index = n.userInfo.getInt(VMXModifiedIndex);
    // Only wave bank or wave number changes for this part and oscillator matter. Other parameters
    // are ignored here.
    if (n.userInfo.getInt(VMXModifiedPart) != currentPart() ||
        n.userInfo.getInt(VMXModifiedOsc) != int(oscIndex_) ||
        (index != int(StepParamId::WaveBank) && index != int(StepParamId::WaveNumber)))
        return;
    const int step = n.userInfo.getInt(VMXModifiedWaveSeqStep);
    // Only a visible step's name is refreshed. An off-screen step takes its name when its cell is
    // next configured.
    if (VMXWaveSeqStepControl* control = stepControlAt(step)) control->setWaveStepName(waveNameOf(step), 0);
}

// ---- totals and texts ----

double VMXWaveSeqEditViewController::widthFromDuration(float duration) {
    // Width grows linearly with duration, kUnitWidth points per unit. Example: 30 units give 30 ×
    // kUnitWidth.
    return duration == 0 ? 0 : kUnitWidth * duration;
}

int VMXWaveSeqEditViewController::getTotalDuration() const {
    // The total is all durations plus the last step's crossfade. Example: durations 24, 24 and 48
    // with a final crossfade of 6 give 102. An unused part gives 0.
    if (!partUsed()) return 0;
    const int n = stepCount();
    int total = 0;
    for (int i = 0; i < n; ++i) total += stepValue(i, int(StepParamId::Duration));
    if (n > 0) total += stepValue(n - 1, int(StepParamId::Crossfade));  // an empty sequence counts 0
    return total;
}

float VMXWaveSeqEditViewController::getDurationUpToStep(int step) const {
    // Sums only the durations before the step, without crossfades. The pinch uses this to find
    // where the centred step starts.
    float sum = 0;
    for (int i = 0; i < step; ++i) sum += float(stepValue(i, int(StepParamId::Duration)));
    return sum;
}

std::string VMXWaveSeqEditViewController::cookTotalDuration() const {
    const int n = stepCount();
    // The last crossfade is taken back out, so the text shows the sum of durations alone.
    const int c =
        getTotalDuration() - (n > 0 && partUsed() ? stepValue(n - 1, int(StepParamId::Crossfade)) : 0);
    char text[64];
    if (c < 0) return "0";
    // A total exactly equal to kMaxStepDuration is shown as GATE.
    if (c == kMaxStepDuration) {
        std::snprintf(text, sizeof text, "GATE (%d)", kMaxStepDuration);
        return text;
    }
    const int unitsPerBar = timeSigTop_ * timeSigBottom_;
    std::string out;
    int rest = 0;
    // Example: 4 × 24 = 96 units per bar and c = 250 give 2 bars with a remainder of 58. The text
    // is "2 bars + " plus the step control's text for 58, then " (250)". A remainder whose text is
    // "0" adds nothing.
    if (unitsPerBar > 0) {
        const double q = double(c) / unitsPerBar;
        const int bars = int(q);
        rest = int((q - bars) * unitsPerBar + 0.5);
        if (bars == 1)
            out = "1 bar";
        else if (bars >= 2)
            out = std::to_string(bars) + " bars";
    }
    const std::string r = VMXWaveSeqStepControl::cookDurationValue(rest);
    if (r != "0") out += out.empty() ? r : " + " + r;
    std::snprintf(text, sizeof text, " (%d)", c);
    return out + text;
}

void VMXWaveSeqEditViewController::fitWaveseqToBounds() {
    // When the steps and footer overflow, the zoom shrinks to fit. Example: a 1200-point total, a
    // 900-point strip and a 60-point footer give (900 − 60) / 1200 = 0.7, then clamped to
    // kMinZoom..kMaxZoom. Otherwise the zoom is 1.
    const double width = widthFromDuration(float(getTotalDuration()));
    const double strip = waveSeqCollectionView_->bounds().size.width;
    if (width + kFooterWidth > strip)  // the "+" after the last step must fit too
        waveSeqCollectionViewZoom_ = std::clamp((strip - kFooterWidth) / width, kMinZoom, kMaxZoom);
    else
        waveSeqCollectionViewZoom_ = 1;
    stripLayout_->invalidateLayout();
    rulerLayout_->invalidateLayout();
}

// Maps the lower index of the time-signature byte to units per beat. Index 0 gives 48, 2 gives 12
// and 3 gives 6. Index 1 and any other value give 24.
int VMXWaveSeqEditViewController::convertTimeSigToTicks(int lower) {
    switch (lower) {
        case 0:
            return 48;
        case 2:
            return 12;
        case 3:
            return 6;
        default:
            return 24;
    }
}

// ---- the vertical field ----

void VMXWaveSeqEditViewController::handleSliderUpdate(VMXWaveSeqCellCollectionViewCell* cell) {
    VMXWaveSeqStepControl* c = cell->stepControl();
    // Coarse uses resolution 49 from a minimum of −24, and Fine uses 199 from −99. Any other
    // field, Level included, gets level mode with resolution 100 from 0.
    switch (verticalParamIndex_) {
        case int(StepParamId::Coarse):
            c->setSliderMode(VMXWaveSeqStepControl::kPitchMode);
            c->setVerticalResolution(49);
            c->setVerticalMinValue(-24);
            break;
        case int(StepParamId::Fine):
            c->setSliderMode(VMXWaveSeqStepControl::kPitchMode);
            c->setVerticalResolution(199);
            c->setVerticalMinValue(-99);
            break;
        default:
            c->setSliderMode(VMXWaveSeqStepControl::kLevelMode);
            c->setVerticalResolution(100);
            c->setVerticalMinValue(0);
            break;
    }
}

void VMXWaveSeqEditViewController::segmentedControlValueChanged(UIControl*) {
    static constexpr int kFields[] = {int(StepParamId::Level), int(StepParamId::Coarse),
                                      int(StepParamId::Fine)};
    const int selected = segmentControl_->selectedSegmentIndex();
    // An index outside the three segments, such as −1, changes nothing.
    if (selected < 0 || selected >= 3) return;
    verticalParamIndex_ = kFields[selected];
    // Crossfade widths count only in Level mode, so step widths change and the layout is rebuilt.
    // The cells are laid out before they animate, so the newly configured cells are the ones
    // animated.
    stripLayout_->invalidateLayout();
    waveSeqCollectionView_->reloadData();
    waveSeqCollectionView_->layoutIfNeeded();
    animateCells();
}

void VMXWaveSeqEditViewController::animateCells() {
    // Only cells on screen animate.
    for (const auto& cell : waveSeqCollectionView_->visibleCells())
        if (auto* step = dynamic_cast<VMXWaveSeqCellCollectionViewCell*>(cell.get()))
            step->stepControl()->updateUIWithAnimation(true);
}

void VMXWaveSeqEditViewController::updateStepNumbers() {
    // After an insert or delete the visible cells are renumbered 1-based from their current index
    // paths.
    for (const auto& cell : waveSeqCollectionView_->visibleCells()) {
        auto* step = dynamic_cast<VMXWaveSeqCellCollectionViewCell*>(cell.get());
        const auto path = waveSeqCollectionView_->indexPathForCell(cell.get());
        if (step && path) step->stepControl()->setStepNumber(path->item() + 1);
    }
}

// ---- sounding steps ----

void VMXWaveSeqEditViewController::timerFired() {
    PageEngine* h = host();
    if (!h || !waveSeqCollectionView_) return;
    const int part = currentPart(), osc = int(oscIndex_);
    std::vector<int> sounding;
    // Each sounding voice reports its current step, and several voices may share one step.
    const int voices = h->GetSoundingVoiceCount(part, osc);  // this oscillator's voices only
    for (int v = 0; v < voices; ++v) sounding.push_back(h->GetVoiceCurrentStep(v, part, osc));
    for (const auto& cell : waveSeqCollectionView_->visibleCells()) {
        auto* step = dynamic_cast<VMXWaveSeqCellCollectionViewCell*>(cell.get());
        const auto path = waveSeqCollectionView_->indexPathForCell(cell.get());
        if (!step || !path) continue;
        VMXWaveSeqStepControl* c = step->stepControl();
        // A sounding step is drawn at full alpha. Any other step returns to its current alpha,
        // unless a finger is on it.
        if (std::find(sounding.begin(), sounding.end(), path->item()) != sounding.end())
            c->setContentsAlpha(1);
        else if (!c->isViewBeingTouched())
            c->setContentsAlpha(c->currentCellAlpha());
    }
}

// ---- write ----

void VMXWaveSeqEditViewController::writeButtonPushed(UIControl* sender) {
    PageEngine* h = host();
    if (!h) return;
    // The oscillator's current wave bank and number are passed to the write dialog. The returned
    // popover is kept weakly so the destructor can detach it.
    const int bank = h->GetOscParam(currentPart(), int(oscIndex_), OscParamId::WaveBank);
    const int index = h->GetOscParam(currentPart(), int(oscIndex_), OscParamId::WaveNumber);
    writePopover_ = presentProgramWriteDialog(this, sender, this, kWriteModeWaveSeq, bank, index);
}

UIModalPresentationStyle VMXWaveSeqEditViewController::adaptivePresentationStyleForPresentationController(
    UIPresentationController*) {
    // Returning None keeps popovers as popovers on compact screens instead of adapting them to
    // full screen.
    return UIModalPresentationNone;
}

// Nothing needs doing when a popover closes.
void VMXWaveSeqEditViewController::popoverPresentationControllerDidDismissPopover(
    UIPopoverPresentationController*) {}

// ---- side panels ----

}  // namespace vx
