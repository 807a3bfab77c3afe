// The step-sequence screen's second mode, the part mixer, the animated switch between the two modes, the
// menu of a part cell's oscillator box (CHANGE, EDIT) and the slide-out to the wave-sequence editor.
#include <memory>

#include "app/host/PageEngine.h"
#include "ui/kit/PickerDatasource.h"
#include "ui/kit/VMXButton.h"
#include "ui/shared/NavigationRequests.h"
#include "ui/shared/PopoverMenus.h"
#include "ui/shared/VMXMultiOscilloscopeView.h"
#include "ui/waveseq/step/VMXMainStepSeqViewController.h"
#include "ui/waveseq/step/VMXPartOscViewController.h"

namespace vx {

namespace {

// The values of the oscillator box menu's two items, compared against the chosen value in
// vmxTableViewControllerValueSelected.
constexpr int kMenuChange = 0;
constexpr int kMenuEdit = 1;

}  // namespace

// The child is added to this controller, its view is added, then didMoveToParentViewController
// runs, in that order; the strip is appended to partViewControllers_, so calling this twice for
// one part gives two strips.
std::shared_ptr<VMXPartParameterViewController> VMXMainStepSeqViewController::makePartRow(int part) {
    auto strip = std::make_shared<VMXPartParameterViewController>();
    strip->setPartIndex(part);
    strip->view()->setAlpha(1);
    strip->setDelegate(this);
    addChildViewController(strip);
    scrollView_->addSubview(strip->viewRef());
    strip->didMoveToParentViewController(this);
    partViewControllers_.push_back(strip);
    return strip;
}

void VMXMainStepSeqViewController::setupPartViewControllersIfNeeded() {
    // Runs only in mixer mode and only while there are no strips, so repeated calls never
    // duplicate the 8 strips; these appear at once, without the slide-in of switchToMixer.
    if (mode_ != StepSeqScreenModeMixer || !partViewControllers_.empty()) return;
    for (int part = 0; part < 8; ++part) makePartRow(part)->setMode(PartParameterRowModeMixer);
}

// Rows first finish their own animations; then every layer animation of the chrome, the rows and
// the strips is removed. Null entries are skipped.
void VMXMainStepSeqViewController::stopAnimations() {
    std::vector<UIView*> views{menuCursorView_.get(),  menuSeparationView_.get(),   stepRangeButton_.get(),
                               stepRangeLabel_.get(),  stepRangeButtonLabel_.get(), scrollBar_.get(),
                               oscilloscopeView_.get()};
    for (auto& b : functionButtons_) views.push_back(b.get());
    for (auto& row : viewControllers_)
        if (row) {
            row->finishAnimations();
            views.push_back(row->view());
        }
    for (auto& strip : partViewControllers_) views.push_back(strip->view());
    for (UIView* v : views)
        if (v) v->layer()->removeAllAnimations();
}

// The pending end is moved out and cleared before it runs, so a call made from inside it finds
// nothing pending; end(false) brings the buttons back without animation.
void VMXMainStepSeqViewController::finishModeSwitch() {
    if (!pendingSwitchEnd_) return;
    ++switchSerial_;  // the interrupted animation's completion finds itself outdated
    stopAnimations();
    auto end = std::move(pendingSwitchEnd_);
    pendingSwitchEnd_ = nullptr;
    end(false);
}

void VMXMainStepSeqViewController::setModeAnimated(int mode, bool) {
    // Any value other than 1 means the step mode. Asking for the current mode returns before
    // anything is finished or restarted.
    const StepSeqScreenMode m = StepSeqScreenMode(mode == 1 ? 1 : 0);
    if (m == mode_) return;
    // A switch still running is finished first, so its end state lands before mode_ changes.
    finishModeSwitch();
    mode_ = m;
    // Before the view loads, only mode_ is recorded.
    if (!isViewLoaded()) return;
    for (auto& cell : scrollBarContents_) cell->setMode(int(m));
    oscilloscopeView_->setMode(m == StepSeqScreenModeMixer ? VMXMultiOscilloscopeView::kModeParts
                                                           : VMXMultiOscilloscopeView::kModeRows);
    updateContentSize();
    updateScrollBarContent();
    if (m == StepSeqScreenModeMixer)
        switchToMixer();
    else
        switchToSteps();
    // The first function of the new mode, as if its button had been tapped.
    toggleButtonValueChanged(functionButtons_[0].get());
    layoutScrollBarAnimated(false);
}

// buttonRectOfOnscreen(i, false) places each button aside for the switch; true returns it to its
// place.
void VMXMainStepSeqViewController::placeFunctionButtons(bool onscreen) {
    for (int i = 0; i < int(functionButtons_.size()); ++i)
        functionButtons_[i]->setFrame(buttonRectOfOnscreen(i, onscreen));
}

void VMXMainStepSeqViewController::setRangeControlsAlpha(double alpha) {
    stepRangeButton_->setAlpha(alpha);
    stepRangeLabel_->setAlpha(alpha);
    stepRangeButtonLabel_->setAlpha(alpha);
}

void VMXMainStepSeqViewController::animateModeSwitch(UIView::AnimationsBlock moves,
                                                     std::function<void()> endState,
                                                     UIView::AnimationsBlock buttonsBack) {
    // The serial ties the completion to this switch: a newer switch or finishModeSwitch increments
    // switchSerial_, so an older completion returns without acting.
    const unsigned serial = ++switchSerial_;
    // The end of a switch: the first function alone selected, the new mode's captions, then the buttons
    // come back (at once when the switch is cut short).
    pendingSwitchEnd_ = [this, endState, buttonsBack](bool animated) {
        for (auto& b : functionButtons_) {
            b->setSelected(false);
            b->setAccented(false);
        }
        functionButtons_[0]->setSelected(true);
        updateFunctionButtons();
        if (endState) endState();
        if (animated)
            UIView::animateWithDurationAnimations(kButtonsBackDuration, buttonsBack);
        else
            UIView::performWithoutAnimation(buttonsBack);
    };
    // The completion checks the weak pointer before it touches this, so a controller destroyed
    // mid-animation is never used.
    std::weak_ptr<UIViewController> weak = weak_from_this();
    UIView::animateWithDurationAnimationsCompletion(
        kSwitchDuration, std::move(moves), [this, weak, serial](bool) {
            if (weak.expired() || serial != switchSerial_ || !pendingSwitchEnd_) return;
            auto end = std::move(pendingSwitchEnd_);
            pendingSwitchEnd_ = nullptr;
            end(true);
        });
}

// The moves push the buttons aside, fade the range controls and send each row to its context rect;
// there is no end state, and the buttons-back step returns the buttons and hides every queued row.
void VMXMainStepSeqViewController::switchToMixer() {
    animateModeSwitch(
        [this] {
            placeFunctionButtons(false);
            setRangeControlsAlpha(0);
            for (int row = 0; row < kStepSeqMaxRows; ++row)
                if (viewControllers_[row])
                    viewControllers_[row]->view()->setFrame(cellRectContext(row, true));
        },
        nullptr,
        [this] {
            placeFunctionButtons(true);
            for (VMXPartOscViewController* row : allQueuedViewControllers()) row->view()->setAlpha(0);
        });
    // The part strips slide in one after another.
    const double shift = scrollView_->bounds().size.width / 4;
    for (int part = 0; part < 8; ++part) {
        auto strip = makePartRow(part);
        UIView* v = strip->view();
        const CGRect target = cellRect(part);
        UIView::performWithoutAnimation([&] {
            v->setFrame(CGRectOffset(target, -shift, 0));
            v->setAlpha(0);
        });
        // Part 0 starts after 0.3 s, each later part 0.1 s after the one before, and part 7 after
        // 1.0 s.
        const double delay = double(0.3f + 0.1f * float(part));
        UIView::animateWithDurationDelayOptionsAnimationsCompletion(
            kButtonsBackDuration, delay, 0,
            [v, target] {
                v->setFrame(target);
                v->setAlpha(1);
            },
            nullptr);
    }
}

void VMXMainStepSeqViewController::switchToSteps() {
    // Rows are placed at their context rects and made transparent without animation, so the
    // switch's moves start from there.
    reLayout();
    UIView::performWithoutAnimation([this] {
        for (int row = 0; row < kStepSeqMaxRows; ++row) {
            if (!viewControllers_[row]) continue;
            viewControllers_[row]->view()->setFrame(cellRectContext(row, true));
            viewControllers_[row]->view()->setAlpha(0);
        }
        // Shown so that their fade-in can be seen.
        stepRangeButton_->setHidden(false);
        stepRangeLabel_->setHidden(false);
        stepRangeButtonLabel_->setHidden(false);
    });
    animateModeSwitch(
        [this] {
            placeFunctionButtons(false);
            setRangeControlsAlpha(1);
            for (auto& strip : partViewControllers_) strip->view()->setAlpha(0);
            for (int row = 0; row < kStepSeqMaxRows; ++row) {
                if (!viewControllers_[row]) continue;
                viewControllers_[row]->view()->setFrame(cellRect(row));
                viewControllers_[row]->view()->setAlpha(1);
            }
        },
        [this] {
            for (auto& strip : partViewControllers_) {
                strip->setDelegate(nullptr);
                strip->willMoveToParentViewController(nullptr);
                strip->view()->removeFromSuperview();
                strip->removeFromParentViewController();
            }
            partViewControllers_.clear();
        },
        [this] { placeFunctionButtons(true); });
}

// ---------------------------------------------------------------------------------------------------------
// The oscillator box menu and the way to the editor

void VMXMainStepSeqViewController::vmxPartOscCellView2(UIView* box, VMXPartOscCellView2*, int code) {
    // The code becomes the menu's tag, which vmxTableViewControllerValueSelected reads as part * 4
    // + osc; a value of -1 leaves no item selected.
    auto menu = std::make_shared<VMXTableViewController>(
        pickerList("", {{"CHANGE", kMenuChange}, {"EDIT", kMenuEdit}}), code);
    menu->setDelegate(this);
    menu->setHasHeaderView(false);
    menu->setValue(-1);
    presentPopoverMenu(this, menu, box, kOscMenuSize, this);
}

void VMXMainStepSeqViewController::vmxTableViewControllerValueSelected(VMXTableViewController* menu) {
    // Example: tag 13 gives part 3, oscillator 1.
    const int part = menu->tag() / 4, osc = menu->tag() % 4;
    const bool mixer = mode_ == StepSeqScreenModeMixer;
    PageEngine* h = host();
    switch (menu->value()) {
        case kMenuChange:
            // CHANGE opens the patch browser for the part in mixer mode, or the wave browser for
            // that oscillator in step mode.
            if (mixer)
                requestBrowser(BrowserTypePatch, part);
            else
                requestBrowser(BrowserTypeWave, part, osc);
            break;
        // EDIT selects the part; the mixer selects oscillator 0 and slides its strip, and the step
        // mode selects the row's oscillator and slides that row.
        case kMenuEdit:
            if (h) h->SetCurrentPart(part);
            if (mixer) {
                if (h) h->SetCurrentOsc(0);
                animateToMoveToEdit(part);
                break;
            }
            if (h) h->SetCurrentOsc(osc);
            {
                std::weak_ptr<UIViewController> weak = weak_from_this();
                UIView::animateWithDurationAnimationsCompletion(
                    kSwitchDuration,
                    [this, part, osc] {
                        letButtonsAside();
                        const double x = scrollView_->bounds().size.width / 4;
                        for (VMXPartOscViewController* row : visibleViewControllers()) {
                            UIView* v = row->view();
                            // Only the chosen row moves to a quarter of the width while every
                            // visible row fades; the wave page is requested only if the controller
                            // still exists.
                            if (row->partIndex() == part && row->oscIndex() == osc) {
                                CGRect f = v->frame();
                                f.origin.x = x;
                                v->setFrame(f);
                            }
                            v->setAlpha(0);
                        }
                    },
                    [weak](bool) {
                        if (!weak.expired()) requestScreenPage(ScreenPageWave, ScreenTransitionSlideIn);
                    });
            }
            break;
        default:
            break;
    }
    // The menu is dismissed after every choice, unknown values included.
    menu->dismissViewControllerAnimated(true, nullptr);
}

void VMXMainStepSeqViewController::vmxPartParameterViewController(VMXPartParameterViewController*, int part) {
    if (PageEngine* h = host()) h->SetCurrentPart(part);
    // A strip's own request takes the same way to the editor as the menu's EDIT in mixer mode.
    animateToMoveToEdit(part);
}

void VMXMainStepSeqViewController::animateToMoveToEdit(int part) {
    std::weak_ptr<UIViewController> weak = weak_from_this();
    UIView::animateWithDurationAnimationsCompletion(
        kSwitchDuration,
        [this, part] {
            letButtonsAside();
            const double x = scrollView_->bounds().size.width / 4;
            for (auto& strip : partViewControllers_) {
                UIView* v = strip->view();
                if (strip->partIndex() == part) {
                    CGRect f = v->frame();
                    f.origin.x = x;
                    v->setFrame(f);
                }
                v->setAlpha(0);
            }
        },
        [weak](bool) {
            if (!weak.expired()) requestScreenPage(ScreenPageWave, ScreenTransitionSlideIn);
        });
}

// leaving_ is set, and all chrome moves left by the scroll bar's width plus 89 on a tablet or 69
// on a phone: a phone scroll bar 40 wide gives d = 109.
void VMXMainStepSeqViewController::letButtonsAside() {
    leaving_ = true;
    const double d = scrollBar_->frame().size.width + (isTablet() ? 89 : 69);
    std::vector<UIView*> views{stepRangeButton_.get(),  stepRangeLabel_.get(), stepRangeButtonLabel_.get(),
                               oscilloscopeView_.get(), scrollBar_.get(),      menuSeparationView_.get(),
                               menuCursorView_.get()};
    for (auto& b : functionButtons_) views.push_back(b.get());
    for (UIView* v : views) v->setFrame(CGRectOffset(v->frame(), -d, 0));
    oscilloscopeView_->setAlpha(0);
}

}  // namespace vx
