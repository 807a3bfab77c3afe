// VMXMainStepSeqViewController: the first page of the main screen. In the step mode (WAVESEQ) it shows one
// row per oscillator of every part in use (VMXPartOscViewController), each a 16-step window of that
// oscillator's wave sequence or its essential parameters; in the mixer mode (MIXER) one part strip per
// part (VMXPartParameterViewController). Left of the rows: a column of five function buttons that choose
// what every row shows, the STEP RANGE button that moves the window of all rows, and a scroll bar of
// eight part cells, the one thing the user scrolls, with the oscilloscope drawn over it.
//
//   auto page = std::make_shared<vx::VMXMainStepSeqViewController>();
//   page->setMode(vx::StepSeqScreenModeMixer);       // before the view loads (the page factory)
//   ...the page is shown...
//   page->setModeAnimated(vx::StepSeqScreenModeStep, true);   // the main screen switches in place
//
// Rows are made only near the visible part of the row area (at most 32) and recycled as the cells
// scroll. A play cursor lights the sounding steps of the visible rows every 0.15 s. Every timer,
// observer and pending animation ending dies with the page. Main thread only.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "platform/foundation/MainQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIPopoverPresentationController.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UIViewController.h"
#include "ui/kit/VMXTableViewController.h"
#include "ui/shared/VMXPartOscCellView2.h"
#include "ui/shared/VMXPartParameterViewController.h"
#include "ui/waveseq/step/StepSeqTypes.h"
#include "ui/waveseq/step/VMXStepRangeViewController.h"

namespace vx {

class PageEngine;
class VMXButton;
class VMXMultiOscilloscopeView;
class VMXPartOscViewController;

class VMXMainStepSeqViewController : public UIViewController,
                                     public UIScrollViewDelegate,
                                     public VMXPartParameterViewControllerDelegate,
                                     public UIPopoverPresentationControllerDelegate,
                                     public VMXStepRangeDelegate,
                                     public VMXTableViewControllerDelegate,
                                     public VMXPartOscCellView2Delegate {
  public:
    static constexpr int kFunctionButtons = 5;
    static constexpr double contentMargin() { return 1; }  // above and below each row
    static constexpr double kCursorInterval = 0.15;        // seconds between play-cursor refreshes
    static constexpr double kRecycleDistance = 20;  // rows farther from the visible area are given back
    static constexpr double kSwitchDuration = 0.3;  // the first half of a switch of mode
    static constexpr double kButtonsBackDuration = 0.2;
    static constexpr CGSize kStepRangePopoverSize{250, 140};
    static constexpr CGSize kOscMenuSize{170, 100};

    VMXMainStepSeqViewController();  // init
    ~VMXMainStepSeqViewController() override;

    // ---- mode ----
    StepSeqScreenMode mode() const { return mode_; }
    // Before the view loads: stores the mode, nothing else.
    void setMode(int mode) { mode_ = StepSeqScreenMode(mode == 1 ? 1 : 0); }
    // The switch in place between the two pages of the pair (always animated); the mode the page is in
    // changes nothing. A switch that starts while an earlier one animates first ends the earlier one.
    void setModeAnimated(int mode, bool animated);
    // Starts (YES) or suspends (NO) the oscilloscope's frames.
    void activateGL(bool active);
    // Whether the oscilloscope is wanted running (the last activateGL, or the page's appearance).
    bool glActive() const { return glActive_; }

    // ---- step window ----
    int stepSequenceStart() const { return stepSequenceStart_; }
    // VMXStepRangeDelegate: the popover's knob moved; the window starts at `step` (taken as it comes).
    void updateStepRange(int step) override;
    void resetRange();
    void updateRangeControls();
    // The largest step count over the parts in use, by structure (16 for an unknown one); 0 without any.
    int getLongestWaveseq() const;
    void stepRangeButtonPushed(UIControl* sender);

    // ---- rows ----
    void reloadData();
    const std::vector<WaveSeqInfo>& waveSeqInfo() const { return waveSeqInfo_; }
    int numberOfItems() const;
    int partSize(int part) const;
    double contentHeight() const;
    double contentFullHeight() const { return contentHeight() + 2 * contentMargin(); }
    CGRect cellRect(int row) const;
    // With `context` the place of the row's part's mixer row (its part's number as the row).
    CGRect cellRectContext(int row, bool context) const;
    // The controller in slot r of the row queue, or null (a placeholder).
    VMXPartOscViewController* rowController(int row) const;
    std::vector<VMXPartOscViewController*> visibleViewControllers() const;
    std::vector<VMXPartOscViewController*> allQueuedViewControllers() const;
    const std::vector<std::shared_ptr<VMXPartParameterViewController>>& partViewControllers() const {
        return partViewControllers_;
    }
    // How many row controllers this page has created (the queue reuses them before making more).
    int rowsCreated() const { return rowsCreated_; }

    // ---- function buttons ----
    const std::vector<std::shared_ptr<VMXButton>>& functionButtons() const { return functionButtons_; }
    void toggleButtonValueChanged(UIControl* sender);
    void updateFunctionButtons();
    // The first selected function button, or null.
    VMXButton* firstOnToggle() const;
    CGRect buttonRectOfOnscreen(int index, bool onscreen) const;  // buttonRect:ofOnscreen:

    // ---- cursor ----
    void timerFired();
    bool cursorTimerRunning() const { return timer_ && timer_->isValid(); }

    // ---- menus and edits (the oscillator boxes of the part cells, the mixer rows' EDIT) ----
    void vmxPartOscCellView2(UIView* box, VMXPartOscCellView2* inView, int tappedAtOsc) override;
    void vmxTableViewControllerValueSelected(VMXTableViewController* menu) override;
    void vmxPartParameterViewController(VMXPartParameterViewController* strip, int part) override;
    void animateToMoveToEdit(int part);
    void letButtonsAside();
    UIModalPresentationStyle adaptivePresentationStyleForPresentationController(
        UIPresentationController* controller) override;

    // ---- scrolling and engine changes ----
    void scrollViewDidScroll(UIScrollView* scrollView) override;
    void performanceDidChange(const Notification& notification);
    void patchDidChange(const Notification& notification);
    void waveDidChange(const Notification& notification);

    // ---- views ----
    UIScrollView* scrollBar() const { return scrollBar_.get(); }
    UIScrollView* scrollView() const { return scrollView_.get(); }
    const std::vector<std::shared_ptr<VMXPartOscCellView2>>& scrollBarContents() const {
        return scrollBarContents_;
    }
    UIButton* stepRangeButton() const { return stepRangeButton_.get(); }
    UILabel* stepRangeLabel() const { return stepRangeLabel_.get(); }
    UILabel* stepRangeButtonLabel() const { return stepRangeButtonLabel_.get(); }
    UIView* menuSeparationView() const { return menuSeparationView_.get(); }
    UIView* menuCursorView() const { return menuCursorView_.get(); }
    VMXMultiOscilloscopeView* oscilloscopeView() const { return oscilloscopeView_.get(); }
    bool isTablet() const { return userIdiom_ == 1; }
    int numberOfVisibleStepGroups() const { return numberOfVisibleStepGroups_; }

    PageEngine* host() const;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void viewWillLayoutSubviews() override;

  private:
    // Layout.
    void updateLayout();
    void updateButtonInsets(UIButton* button);
    void layoutScrollBarAnimated(bool animated);
    void updateContentSize();
    void updateScrollBarContent();
    double menuWidth() const;  // L

    // Row queue.
    VMXPartOscViewController* dequeueReusableViewControllerForIndexPath(int row);
    VMXPartOscViewController* cellForRowAtIndexPath(int row);
    void reLayout();
    void testCells();
    // Row r lies near the visible rows and has no controller yet.
    bool needToPrepareCell(int row) const;
    double distanceFromVisible(const CGRect& rect) const;
    void removeRow(int slot);

    // Modes.
    void setupPartViewControllersIfNeeded();
    std::shared_ptr<VMXPartParameterViewController> makePartRow(int part);
    void applyFunction(VMXButton* button, bool wasSelected);
    void moveMenuCursorTo(int index);
    void switchToMixer();
    void switchToSteps();
    // The first half of a switch (`moves`, 0.3 s), then its end: the first function selected, the new
    // mode's buttons, `endState`, and `buttonsBack` over 0.2 s.
    void animateModeSwitch(UIView::AnimationsBlock moves, std::function<void()> endState,
                           UIView::AnimationsBlock buttonsBack);
    void placeFunctionButtons(bool onscreen);
    void setRangeControlsAlpha(double alpha);
    // Ends a switch of mode still animating: its end state now, its animations at their ends.
    void finishModeSwitch();
    void stopAnimations();
    void startCursorTimer();
    void stopCursorTimer();
    void postEditPageRequest();

    StepSeqScreenMode mode_ = StepSeqScreenModeStep;
    int userIdiom_ = 0;
    int numberOfVisibleStepGroups_ = 2;
    int stepSequenceStart_ = 0;
    bool glActive_ = false;
    int rowsCreated_ = 0;
    std::vector<WaveSeqInfo> waveSeqInfo_;
    std::array<std::shared_ptr<VMXPartOscViewController>, kStepSeqMaxRows> viewControllers_{};
    std::vector<std::shared_ptr<VMXPartParameterViewController>> partViewControllers_;
    std::vector<std::shared_ptr<VMXButton>> functionButtons_;
    std::shared_ptr<UIScrollView> scrollBar_, scrollView_;
    std::vector<std::shared_ptr<VMXPartOscCellView2>> scrollBarContents_;
    std::shared_ptr<UIButton> stepRangeButton_;
    std::shared_ptr<UILabel> stepRangeButtonLabel_, stepRangeLabel_;
    std::shared_ptr<UIView> menuSeparationView_, menuCursorView_;
    std::shared_ptr<VMXMultiOscilloscopeView> oscilloscopeView_;
    TimerRef timer_;
    std::vector<ObserverToken> observers_;
    bool rowsDropped_ = false;
    bool leaving_ = false;  // sliding out towards the editor: layout passes leave the views alone  // the
                            // rows were given back when the page disappeared
    // The end state of a switch of mode still animating, run once: by the animation's completion, or at
    // once (not animated) when another switch starts or the page goes.
    std::function<void(bool animated)> pendingSwitchEnd_;
    unsigned switchSerial_ = 0;
};

}  // namespace vx
