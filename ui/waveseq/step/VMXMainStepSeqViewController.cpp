// The step-sequence screen: creation, layout, function buttons, step window, play cursor and engine
// changes. The row queue is in VMXMainStepSeqRows.cpp, the mixer mode and the menus in
// VMXMainStepSeqModes.cpp.
#include "ui/waveseq/step/VMXMainStepSeqViewController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/host/HostNotifications.h"
#include "engine/host/ParamIds.h"
#include "platform/graphics/TextLayout.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIImageView.h"
#include "ui/kit/VMXButton.h"
#include "ui/kit/VMXUIFactory.h"
#include "ui/shared/EngineAccess.h"
#include "ui/shared/LayoutIdiom.h"
#include "ui/shared/PopoverMenus.h"
#include "ui/shared/VMXMultiOscilloscopeView.h"
#include "ui/waveseq/step/StepSeqFunctionImages.h"
#include "ui/waveseq/step/VMXPartOscViewController.h"

namespace vx {

namespace {

// The title and image base name of a function button in the step mode.
struct FunctionButton {
    const char* title;
    const char* image;
};
// The index is each button's tag, and the tag is used as the StepSeqViewMode rows are given.
constexpr FunctionButton kStepFunctions[VMXMainStepSeqViewController::kFunctionButtons] = {
    {"WAVE", "wave"}, {"LEVEL", "level"}, {"LOOP", "loop"}, {"PITCH", "pitch"}, {"PARAM", "param"}};

// The left column by idiom: menu width, scroll-bar width, width the row area leaves to the column.
struct ColumnMetrics {
    // The x position, vertical pitch, top offset and size of the function buttons. parkedX is a
    // negative x that puts a button just off the left edge.
    double menu, scrollBar, taken;
    double buttonX, buttonPitch, buttonTop, buttonWidth, buttonHeight, parkedX;
};
// On a tablet, button i lies at x 4, y 70 * i, 71 by 60. On a phone it lies at x -6, y 46 * i + 4,
// 71 by 40.
constexpr ColumnMetrics kTablet{79, 96, 180, 4, 70, 0, 71, 60, -71};
constexpr ColumnMetrics kPhone{59, 70, 134, -6, 46, 4, 71, 40, -81};

// Image names are base + "_off", "_on" and "_highlighted". Without accented, the accented image is
// cleared.
void setButtonImages(VMXButton* button, const std::string& base, bool accented) {
    button->setNormalButtonImage(UIImage::imageNamed(base + "_off"));
    button->setSelectedButtonImage(UIImage::imageNamed(base + "_on"));
    button->setAccentedButtonImage(accented ? UIImage::imageNamed(base + "_highlighted") : nullptr);
}

}  // namespace

// An idiom of 1 marks a tablet. A tablet shows four rows in the row area height and a phone two.
VMXMainStepSeqViewController::VMXMainStepSeqViewController()
    : userIdiom_(UIDevice::currentDevice().userInterfaceIdiom() == UIUserInterfaceIdiomPad ? 1 : 0),
      numberOfVisibleStepGroups_(userIdiom_ == 1 ? 4 : 2) {}

// The timer is stopped and observers are dropped so their callbacks, which capture this, never run
// afterwards. The delegate pointers of the scroll bar, part cells and strips are cleared for the
// same reason.
VMXMainStepSeqViewController::~VMXMainStepSeqViewController() {
    stopCursorTimer();
    observers_.clear();
    if (scrollBar_) scrollBar_->setDelegate(nullptr);
    for (auto& cell : scrollBarContents_) cell->setDelegate(nullptr);
    for (auto& row : partViewControllers_) row->setDelegate(nullptr);
}

PageEngine* VMXMainStepSeqViewController::host() const { return engineHost(); }

double VMXMainStepSeqViewController::menuWidth() const { return isTablet() ? kTablet.menu : kPhone.menu; }

// ---------------------------------------------------------------------------------------------------------
// Views

void VMXMainStepSeqViewController::viewDidLoad() {
    // Registered before any function image is looked up by name below.
    registerStepSeqFunctionImages();
    UIView* page = view();
    page->setBackgroundColor(UIColor::clearColor());

    // Views start with empty frames until updateLayout places them. moveMenuCursorTo treats the
    // cursor's empty frame as "not yet shown".
    menuSeparationView_ = std::make_shared<UIView>(CGRectZero);
    menuSeparationView_->setBackgroundColor(UIColor::colorWithWhite(1, 0.5));
    page->addSubview(menuSeparationView_);
    menuCursorView_ = std::make_shared<UIView>(CGRectZero);
    menuCursorView_->setBackgroundColor(VMXUIFactory::activeColor());
    page->addSubview(menuCursorView_);

    const UIColor text = VMXUIFactory::toggleButtonTextColor();
    for (int i = 0; i < kFunctionButtons; ++i) {
        auto button = std::make_shared<VMXButton>(CGRectZero);
        button->setTag(i);
        setButtonImages(button.get(), kStepFunctions[i].image, true);
        button->titleLabel()->setFont(UIFont::fontWithName("Roboto-Regular", 10));
        button->setNormalLabelColor(text);
        button->setTitleColor(text, UIControlStateNormal);
        button->setTitleColor(text, UIControlStateHighlighted);
        button->titleLabel()->setTextColor(text);
        button->setAccentedLabelColor(VMXUIFactory::activeColor());
        button->addTarget(
            this, [this](UIControl* sender) { toggleButtonValueChanged(sender); },
            UIControlEventTouchUpInside);
        page->addSubview(button);
        functionButtons_.push_back(button);
    }
    // Selects the first function at load. In the step mode no rows exist yet, so only the buttons
    // and cursor change.
    toggleButtonValueChanged(functionButtons_[0].get());

    stepRangeButton_ = std::make_shared<UIButton>(CGRectZero);
    stepRangeButton_->setImage(UIImage::imageNamed("step_off"), UIControlStateNormal);
    stepRangeButton_->addTarget(
        this, [this](UIControl* sender) { stepRangeButtonPushed(sender); }, UIControlEventTouchUpInside);
    page->addSubview(stepRangeButton_);
    stepRangeButtonLabel_ = std::make_shared<UILabel>(CGRectZero);
    stepRangeButtonLabel_->setText("STEP RANGE");
    stepRangeButtonLabel_->setFont(UIFont::fontWithName("Roboto-Regular", isTablet() ? 10 : 9));
    stepRangeLabel_ = std::make_shared<UILabel>(CGRectZero);
    stepRangeLabel_->setFont(UIFont::fontWithName("Roboto-Regular", 10));
    for (UILabel* label : {stepRangeButtonLabel_.get(), stepRangeLabel_.get()}) {
        label->setTextColor(text);
        label->setTextAlignment(NSTextAlignmentCenter);
        label->setBackgroundColor(UIColor::clearColor());
        label->setUserInteractionEnabled(false);
    }
    page->addSubview(stepRangeButtonLabel_);
    page->addSubview(stepRangeLabel_);

    // The scroll bar is the one view the user scrolls. Its delegate callback moves the row area
    // and the oscilloscope with it.
    scrollBar_ = std::make_shared<UIScrollView>(CGRectZero);
    scrollBar_->setBackgroundColor(UIColor::clearColor());
    scrollBar_->setShowsVerticalScrollIndicator(false);
    scrollBar_->setDelegate(this);
    for (int part = 0; part < 8; ++part) {
        auto cell = std::make_shared<VMXPartOscCellView2>(CGRectMake(0, 0, 30, 30));
        cell->setPart(part);
        cell->setMode(int(mode_));
        cell->setDelegate(this);
        scrollBar_->addSubview(cell);
        scrollBarContents_.push_back(cell);
    }
    page->addSubview(scrollBar_);

    scrollView_ = std::make_shared<UIScrollView>(CGRectMake(0, 0, 100, 100));
    // The row area never scrolls on its own. Its offset is always copied from the scroll bar.
    scrollView_->setScrollEnabled(false);
    scrollView_->setShowsVerticalScrollIndicator(false);
    page->addSubview(scrollView_);

    oscilloscopeView_ = std::make_shared<VMXMultiOscilloscopeView>(CGRectMake(0, 0, 296, 200));
    oscilloscopeView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth |
                                           UIViewAutoresizingFlexibleHeight);
    oscilloscopeView_->setMode(mode_ == StepSeqScreenModeMixer ? VMXMultiOscilloscopeView::kModeParts
                                                               : VMXMultiOscilloscopeView::kModeRows);
    page->addSubview(oscilloscopeView_);

    // Order matters here. reloadData needs scrollView_ and the oscilloscope created above, and
    // updateLayout then sizes everything from the new rows.
    updateRangeControls();
    setupPartViewControllersIfNeeded();
    reloadData();
    updateLayout();
}

void VMXMainStepSeqViewController::viewWillAppear(bool) {
    auto& center = NotificationCenter::defaultCenter();
    // Cleared first so that repeated appearances never register an observer twice.
    observers_.clear();
    observers_.push_back(center.addObserver(VMXHostEventPerformanceDidChange, nullptr,
                                            [this](const Notification& n) { performanceDidChange(n); }));
    observers_.push_back(center.addObserver(VMXHostEventPatchDidChange, nullptr,
                                            [this](const Notification& n) { patchDidChange(n); }));
    observers_.push_back(center.addObserver(VMXHostEventWaveDidChange, nullptr,
                                            [this](const Notification& n) { waveDidChange(n); }));
    // Shown again after it disappeared: a fresh queue of rows for the present engine.
    if (rowsDropped_) {
        rowsDropped_ = false;
        reloadData();
    }
    updateFunctionButtons();
    // The oscilloscope is not started while the app is in the background.
    if (UIApplication::sharedApplication().applicationState() != UIApplicationStateBackground)
        activateGL(true);
}

void VMXMainStepSeqViewController::viewDidAppear(bool) { startCursorTimer(); }

// On leaving, any mode switch in flight is finished and every row controller is given back.
// rowsDropped_ makes the next viewWillAppear rebuild them.
void VMXMainStepSeqViewController::viewDidDisappear(bool) {
    observers_.clear();
    stopCursorTimer();
    finishModeSwitch();
    for (int slot = 0; slot < kStepSeqMaxRows; ++slot) removeRow(slot);
    rowsDropped_ = true;
    activateGL(false);
}

void VMXMainStepSeqViewController::viewWillLayoutSubviews() { updateLayout(); }

void VMXMainStepSeqViewController::activateGL(bool active) {
    // The wish is recorded even before the oscilloscope view exists.
    glActive_ = active;
    if (!oscilloscopeView_) return;
    if (active)
        oscilloscopeView_->startAnimation();
    else
        oscilloscopeView_->suspendAnimation();
}

// ---------------------------------------------------------------------------------------------------------
// Layout

CGRect VMXMainStepSeqViewController::buttonRectOfOnscreen(int index, bool onscreen) const {
    // For example, button 2 on a phone onscreen is (-6, 96, 71, 40). Parked, it is (-81, 96, 71,
    // 40).
    const ColumnMetrics& m = isTablet() ? kTablet : kPhone;
    return CGRectMake(onscreen ? m.buttonX : m.parkedX, m.buttonPitch * index + m.buttonTop, m.buttonWidth,
                      m.buttonHeight);
}

void VMXMainStepSeqViewController::updateLayout() {
    // Nothing is laid out before viewDidLoad has made the views.
    if (!scrollView_) return;
    const ColumnMetrics& m = isTablet() ? kTablet : kPhone;
    const CGRect b = view()->bounds();
    const double top = b.origin.y, W = b.size.width, H = b.size.height;
    menuSeparationView_->setFrame(CGRectMake(m.menu - 1, top, 1, H));
    scrollBar_->setFrame(CGRectMake(m.menu, top, m.scrollBar, H));
    // The row area starts right of the menu, 2 points of gap and the scroll bar. On a tablet that
    // is 79 + 2 + 96 = 177, with width W - 180.
    scrollView_->setFrame(CGRectMake(m.menu + 2 + m.scrollBar, top, W - m.taken, H));
    // The part cells are as tall as their rows, which follow the row area's new height.
    layoutScrollBarAnimated(false);
    updateContentSize();
    // A switch of mode or the slide-out to the editor moves the column and the rows itself.
    if (pendingSwitchEnd_ || leaving_) return;
    // Queued rows and mixer strips are both put back at their rows' places. testCells then fills
    // rows that the new height brought near view.
    for (int row = 0; row < kStepSeqMaxRows; ++row)
        if (viewControllers_[row]) viewControllers_[row]->view()->setFrame(cellRect(row));
    for (size_t j = 0; j < partViewControllers_.size(); ++j)
        partViewControllers_[j]->view()->setFrame(cellRect(int(j)));
    if (mode_ == StepSeqScreenModeStep) testCells();
    for (int i = 0; i < int(functionButtons_.size()); ++i) {
        updateButtonInsets(functionButtons_[i].get());
        functionButtons_[i]->setFrame(buttonRectOfOnscreen(i, true));
    }
    // The step range button is centred in the menu column, 60 points above the bottom. Its window
    // label sits 16 points higher and its caption 20 points lower.
    const CGRect range = CGRectMake(m.menu * 0.5 - 35.5, CGRectGetMaxY(b) - 60, 71, 50);
    stepRangeButton_->setFrame(range);
    stepRangeLabel_->setFrame(CGRectOffset(range, 0, -16));
    stepRangeButtonLabel_->setFrame(CGRectOffset(range, 0, 20));
    // The oscilloscope covers the scroll bar exactly.
    oscilloscopeView_->setFrame(scrollBar_->frame());
    // The cursor follows its button when the column's height changes.
    if (VMXButton* on = firstOnToggle(); on && !CGRectIsEmpty(menuCursorView_->frame())) {
        const CGRect c = buttonRectOfOnscreen(int(on->tag()), true);
        menuCursorView_->setFrame(CGRectMake(m.menu - 4, c.origin.y, 4, c.size.height));
    }
}

// Stacks the title under the image. The title moves left by the image width and down by the image
// height plus 2. The image moves up by the title height plus 2 and right by the title width.
// Vertical content insets of half the height difference keep the pair inside the button.
void VMXMainStepSeqViewController::updateButtonInsets(UIButton* button) {
    UIImageRef image = button->imageForState(UIControlStateNormal);
    const CGSize is = image ? image->size() : CGSizeZero;
    TextStyle style;
    style.font = button->titleLabel()->font();
    const CGSize ts = measureText(button->titleForState(UIControlStateNormal), style);
    button->setTitleEdgeInsets(UIEdgeInsetsMake(0, -is.width, -(is.height + 2), 0));
    button->setImageEdgeInsets(UIEdgeInsetsMake(-(ts.height + 2), 0, 0, -ts.width));
    const double d = std::fabs(ts.height - is.height) / 2;
    button->setContentEdgeInsets(UIEdgeInsetsMake(d, 0, d, 0));
}

void VMXMainStepSeqViewController::layoutScrollBarAnimated(bool animated) {
    if (!scrollBar_) return;
    auto stack = [this] {
        const double width = scrollBar_->bounds().size.width;
        double y = 0;
        for (int part = 0; part < int(scrollBarContents_.size()); ++part) {
            VMXPartOscCellView2* cell = scrollBarContents_[part].get();
            // A part cell is as tall as all of its rows. For example, a 100-point row pitch and a
            // part with 2 rows give h = 200. The cell is drawn at y + 1 with height 198, and the
            // next cell starts at y + 200.
            const float h = float(contentFullHeight()) * float(partSize(part));
            // Parts with no rows collapse to zero height and are hidden, so later cells move up.
            if (h <= 0) {
                cell->setHidden(true);
                cell->setFrame(CGRectMake(0, y, width, 0));
                continue;
            }
            cell->setHidden(false);
            cell->setFrame(CGRectMake(0, y + 1, width, double(h) - 2));
            y += std::trunc(double(h));
        }
    };
    if (animated)
        UIView::animateWithDurationAnimations(0.3, stack);
    else
        stack();
}

void VMXMainStepSeqViewController::updateContentSize() {
    if (!scrollView_) return;
    // The row area, scroll bar and oscilloscope share one content height, for example 5 rows * 100
    // = 500. Because of this, the scroll bar's offset maps one to one onto the rows.
    const double height = contentFullHeight() * numberOfItems();
    scrollView_->setContentSize(CGSizeMake(scrollView_->bounds().size.width, height));
    scrollBar_->setContentSize(CGSizeMake(scrollBar_->bounds().size.width, height));
    oscilloscopeView_->setContentSize(scrollBar_->contentSize());
}

void VMXMainStepSeqViewController::updateScrollBarContent() {
    for (auto& cell : scrollBarContents_) {
        cell->updateLabels();
        cell->setNeedsLayout();
        cell->setNeedsDisplay();
    }
}

void VMXMainStepSeqViewController::scrollViewDidScroll(UIScrollView* scrollView) {
    // Only the scroll bar drives scrolling. Its vertical offset is copied without animation so
    // rows track the finger. In the step mode, rows coming near are prepared.
    if (scrollView != scrollBar_.get()) return;
    const CGPoint offset = CGPointMake(0, scrollBar_->contentOffset().y);
    scrollView_->setContentOffsetAnimated(offset, false);
    oscilloscopeView_->setContentOffset(offset);
    if (mode_ == StepSeqScreenModeStep) testCells();
}

// ---------------------------------------------------------------------------------------------------------
// Function buttons

VMXButton* VMXMainStepSeqViewController::firstOnToggle() const {
    for (const auto& button : functionButtons_)
        if (button->isSelected()) return button.get();
    return nullptr;
}

// Tapping the already selected button flips its accent. For example, tapping LEVEL once selects it
// with increment/decrement mode off, a second tap turns it on, and a third turns it off. Tapping
// another button selects that one and clears every other button's selection and accent.
void VMXMainStepSeqViewController::toggleButtonValueChanged(UIControl* sender) {
    auto* button = dynamic_cast<VMXButton*>(sender);
    if (!button) return;
    const bool wasSelected = button->isSelected();
    if (wasSelected) button->setAccented(!button->accented());
    const bool incDec = wasSelected && button->accented();
    button->setSelected(true);
    for (auto& other : functionButtons_) {
        if (other.get() == button) continue;
        other->setSelected(false);
        other->setAccented(false);
    }
    moveMenuCursorTo(int(button->tag()));
    const int tag = int(button->tag());
    // Step mode pushes the choice to every queued row. Rows made later take it from
    // cellForRowAtIndexPath. In the mixer mode, tag 0 shows the mixer view of the strips and any
    // other tag the MIDI view.
    if (mode_ == StepSeqScreenModeStep) {
        for (VMXPartOscViewController* row : allQueuedViewControllers()) {
            row->setViewMode(StepSeqViewMode(tag));
            row->setIncDecMode(incDec);
            row->setLoopMode(tag == StepSeqViewModeLoop);
        }
    } else {
        for (auto& strip : partViewControllers_)
            strip->setMode(tag != 0 ? PartParameterRowModeMidi : PartParameterRowModeMixer);
    }
}

void VMXMainStepSeqViewController::moveMenuCursorTo(int index) {
    const double x = menuWidth() - 4;
    const CGRect c = buttonRectOfOnscreen(index, true);
    // On its first move, the cursor appears as a zero-height line at the button's middle. The
    // animation then grows it out to the button's height; later moves slide it.
    if (CGRectIsEmpty(menuCursorView_->frame()))
        UIView::performWithoutAnimation(
            [&] { menuCursorView_->setFrame(CGRectMake(x, CGRectGetMidY(c), 4, 0)); });
    UIView* cursor = menuCursorView_.get();
    UIView::animateWithDurationAnimations(
        0.2, [cursor, x, c] { cursor->setFrame(CGRectMake(x, c.origin.y, 4, c.size.height)); });
}

void VMXMainStepSeqViewController::updateFunctionButtons() {
    if (functionButtons_.empty()) return;
    if (mode_ == StepSeqScreenModeStep) {
        for (int i = 0; i < kFunctionButtons; ++i) {
            VMXButton* b = functionButtons_[i].get();
            b->setTitle(kStepFunctions[i].title, UIControlStateNormal);
            // Only the first two buttons get their step images back, because those are the only
            // ones the mixer mode replaces.
            if (i < 2) setButtonImages(b, kStepFunctions[i].image, true);
            b->setHidden(false);
            updateButtonInsets(b);
        }
        for (UIView* v :
             {static_cast<UIView*>(stepRangeButton_.get()), static_cast<UIView*>(stepRangeLabel_.get()),
              static_cast<UIView*>(stepRangeButtonLabel_.get())})
            v->setHidden(false);
        return;
    }
    // The mixer mode uses only two functions. The other three buttons are cleared and hidden, and
    // so are the step range controls.
    const FunctionButton mixer[2] = {{"MIXER", "mixer"}, {"MIDI", "midi"}};
    for (int i = 0; i < kFunctionButtons; ++i) {
        VMXButton* b = functionButtons_[i].get();
        if (i < 2) {
            b->setTitle(mixer[i].title, UIControlStateNormal);
            setButtonImages(b, mixer[i].image, false);
            b->setHidden(false);
            updateButtonInsets(b);
        } else {
            b->setSelected(false);
            b->setAccented(false);
            b->setHidden(true);
        }
    }
    stepRangeButton_->setHidden(true);
    stepRangeLabel_->setHidden(true);
    stepRangeButtonLabel_->setHidden(true);
}

// ---------------------------------------------------------------------------------------------------------
// Step window

void VMXMainStepSeqViewController::updateRangeControls() {
    if (stepRangeLabel_) {
        char text[32];
        // The window is shown 1-based and 16 steps long. A start of 16 shows "17 - 32".
        std::snprintf(text, sizeof text, "%d - %d", stepSequenceStart_ + 1, stepSequenceStart_ + 16);
        stepRangeLabel_->setText(text);
    }
    for (VMXPartOscViewController* row : allQueuedViewControllers()) row->setStartStep(stepSequenceStart_);
}

void VMXMainStepSeqViewController::resetRange() {
    stepSequenceStart_ = 0;
    updateRangeControls();
}

void VMXMainStepSeqViewController::updateStepRange(int step) {
    stepSequenceStart_ = step;
    updateRangeControls();
}

int VMXMainStepSeqViewController::getLongestWaveseq() const {
    PageEngine* h = host();
    if (!h) return 0;
    int longest = 0;
    for (int part = 0; part < 8; ++part) {
        if (!h->IsPartUsed(part)) continue;
        // A part with an unknown structure counts as 16 steps. Otherwise the longest of its played
        // oscillators counts: for structure 1 with A at 32 and C at 48 steps, that is 48.
        int steps = 16;
        switch (h->GetProgramParam(part, ProgramParamId::Structure)) {
            case 0:
                steps = h->GetStepCount(part, 0);
                break;
            case 1:
                steps = std::max(h->GetStepCount(part, 0), h->GetStepCount(part, 2));
                break;
            case 2:
                steps = 0;
                for (int osc = 0; osc < 4; ++osc) steps = std::max(steps, h->GetStepCount(part, osc));
                break;
            default:
                break;
        }
        longest = std::max(longest, steps);
    }
    return longest;
}

void VMXMainStepSeqViewController::stepRangeButtonPushed(UIControl*) {
    auto popover = std::make_shared<VMXStepRangeViewController>();
    popover->setPreferredContentSize(kStepRangePopoverSize);
    // The popover's track spans steps 0 to the longest sequence minus one. Its current window is
    // the 16 steps from stepSequenceStart_.
    popover->setSequenceStartStep(0);
    popover->setSequenceEndStep(getLongestWaveseq() - 1);
    popover->setStepRangeBegin(stepSequenceStart_);
    popover->setStepRangeEnd(stepSequenceStart_ + 15);
    popover->setDelegate(this);
    presentPopoverMenu(this, popover, stepRangeButton_.get(), kStepRangePopoverSize, this);
}

UIModalPresentationStyle VMXMainStepSeqViewController::adaptivePresentationStyleForPresentationController(
    UIPresentationController*) {
    // Returning none keeps the menu a popover even in compact width instead of a full-screen
    // sheet.
    return UIModalPresentationNone;
}

// ---------------------------------------------------------------------------------------------------------
// Play cursor and engine changes

void VMXMainStepSeqViewController::startCursorTimer() {
    // Stopping first keeps at most one repeating timer alive.
    stopCursorTimer();
    timer_ = MainQueue::main().scheduleTimer(kCursorInterval, true, [this](Timer&) { timerFired(); });
}

void VMXMainStepSeqViewController::stopCursorTimer() {
    if (timer_) timer_->invalidate();
    timer_.reset();
}

void VMXMainStepSeqViewController::timerFired() {
    for (VMXPartOscViewController* row : visibleViewControllers()) row->updateCursor();
}

void VMXMainStepSeqViewController::performanceDidChange(const Notification&) {
    // The cursor timer pauses while rows are rebuilt. The window goes back to step 1, and the part
    // cells are restacked because part row counts may have changed. Patch and wave changes take
    // this same path.
    stopCursorTimer();
    resetRange();
    reloadData();
    layoutScrollBarAnimated(false);
    startCursorTimer();
}

void VMXMainStepSeqViewController::patchDidChange(const Notification& n) { performanceDidChange(n); }
void VMXMainStepSeqViewController::waveDidChange(const Notification& n) { performanceDidChange(n); }

}  // namespace vx
