// VMXWaveSeqEditViewController: the page on which the user edits the wave sequence one oscillator of
// the current part plays. The step strip shows one step control per step, as wide as its duration
// (5 pt per unit times the zoom) and overlapping where a step crossfades into the next, with a "+" after
// the last step; under it the bar ruler, which also scrolls the strip, counts bars in the time signature
// kept by the engine host. A segmented control chooses what the steps' heights edit (Level, Coarse,
// Fine); "Write" stores the sequence; "Settings", a tap on a step and the dismiss layer lead to the side
// panels. A pinch zooms the strip (0.15 .. 14); a long press on the ruler sets the time signature; a
// long press on a step opens its menu (INSERT, DUPLICATE, DELETE).
//
//   auto editor = std::make_shared<vx::VMXWaveSeqEditViewController>();
//   container->addChildViewController(editor);          // the oscillator: the engine's current one
//   container->view()->addSubview(editor->viewRef());
//   editor->didMoveToParentViewController(container.get());
//
// The page keeps no sound data: every handle move is written into the engine host at once, and what it
// shows is read back from the engine (and redrawn from the engine's notifications). While on screen it
// polls the oscillator's sounding steps 30 times a second and lights them. Main thread only; its
// timer, observers, gesture timers and bubble die with it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/MainQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UICollectionView.h"
#include "platform/uikit/UICollectionViewFlowLayout.h"
#include "platform/uikit/UIGestureRecognizer.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIPopoverPresentationController.h"
#include "platform/uikit/UISegmentedControl.h"
#include "platform/uikit/UIViewController.h"
#include "ui/kit/VMXTableViewController.h"
#include "ui/kit/VMXTooltipView.h"
#include "ui/waveseq/editor/VMXTimeSignatureEditViewController.h"
#include "ui/waveseq/editor/VMXWaveSeqCellCollectionViewCell.h"
#include "ui/waveseq/editor/VMXWaveSeqCollectionViewLayout.h"
#include "ui/waveseq/editor/WaveSeqDismissLayer.h"
#include "ui/waveseq/editor/waveseqCollectionFooterView.h"
#include "ui/waveseq/panels/R5WavSeqProgramBrowserViewController.h"
#include "ui/waveseq/panels/VMXWaveSeqOtherParamViewController.h"

namespace vx {

class PageEngine;

class VMXWaveSeqEditViewController : public UIViewController,
                                     public UICollectionViewDataSource,
                                     public VMXWaveSeqCollectionViewLayoutDelegate,
                                     public VMXWaveSeqCellCollectionViewCellDelegate,
                                     public waveseqFooterViewDelegate,
                                     public VMXTimeSignatureViewControllerDelegate,
                                     public VMXTableViewControllerDelegate,
                                     public UIPopoverPresentationControllerDelegate,
                                     public UIGestureRecognizerDelegate,
                                     public VMXWavSeqOtherParamDelegate,
                                     public R5WavSeqProgramBrowserDelegate {
  public:
    static constexpr double kUnitWidth = 5;     // points per duration unit at zoom 1
    static constexpr double kFooterWidth = 60;  // the "+" after the last step
    static constexpr double kMinZoom = 0.15, kMaxZoom = 14;
    static constexpr double kStepNumberZoom = 0.6;   // step numbers show from this zoom up
    static constexpr int kMaxTotalDuration = 32768;  // a sequence's durations stay below this
    // The step appended by "+" and inserted by INSERT: wave 32 of the ROM list, a sixteenth, full level.
    static constexpr int kNewStepBank = 2, kNewStepWave = 32, kNewStepDuration = 6, kNewStepLevel = 99;
    static constexpr double kTimerInterval = 0.0333333;
    static constexpr double kPanelAnimationDuration = 0.3;
    static constexpr double kPanelWidthFraction = 3.0 / 7, kPhoneSettingsStartFraction = 0.5;
    static constexpr double kPanelClosedOvershoot = 10;  // a closing panel slides this far past the edge

    VMXWaveSeqEditViewController();
    ~VMXWaveSeqEditViewController() override;

    PageEngine* host() const;
    int currentPart() const;  // the engine host's, read at each call

    // Outlets and state.
    UIButton* writeButton() const { return writeButton_.get(); }
    UIButton* otherParamEditButton() const { return otherParamEditButton_.get(); }
    UICollectionView* waveSeqCollectionView() const { return waveSeqCollectionView_.get(); }
    VMXWaveSeqCollectionViewLayout* waveSeqLayout() const { return stripLayout_.get(); }
    UICollectionView* scrollBarCollectionView() const { return scrollBarCollectionView_.get(); }
    double scrollBarHeightConstraint() const { return scrollBarHeightConstraint_; }
    double waveSeqCollectionViewTrailingConstraint() const {
        return waveSeqCollectionViewTrailingConstraint_;
    }
    UILabel* totalDurationLabel() const { return totalDurationLabel_.get(); }
    UISegmentedControl* segmentControl() const { return segmentControl_.get(); }
    UIButton* dismissButton() const { return dismissButton_.get(); }
    // The open settings panel and step wave browser (nullptr when closed).
    VMXWaveSeqOtherParamViewController* otherParamVc() const { return otherParamVc_.get(); }
    R5WavSeqProgramBrowserViewController* wavSeqBrowser() const { return wavSeqBrowser_.get(); }
    UIView* curtainView() const { return curtainView_.get(); }
    UIPinchGestureRecognizer* pinchGestureRecognizer() const { return pinchGestureRecognizer_.get(); }
    UILongPressGestureRecognizer* rulerLongPressRecognizer() const { return rulerLongPress_.get(); }
    VMXTooltipView* tooltipView() const { return tooltipView_.get(); }
    const TimerRef& timer() const { return timer_; }
    int64_t oscIndex() const { return oscIndex_; }
    void setOscIndex(int64_t osc) { oscIndex_ = osc; }
    int verticalParamIndex() const { return verticalParamIndex_; }
    int timeSigTop() const { return timeSigTop_; }
    int timeSigBottom() const { return timeSigBottom_; }
    double waveSeqCollectionViewZoom() const { return waveSeqCollectionViewZoom_; }
    std::optional<NSIndexPath> currentCellPath() const { return currentCellPath_; }
    std::optional<NSIndexPath> centeredCellPath() const { return centeredCellPath_; }
    // The step control of a step whose cell is on screen, else nullptr.
    VMXWaveSeqStepControl* stepControlAt(int step) const;

    // Life cycle.
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

    // Sums, texts and sizes.
    int getTotalDuration() const;
    std::string cookTotalDuration() const;
    static double widthFromDuration(float duration);
    float getDurationUpToStep(int step) const;
    void fitWaveseqToBounds();
    void animateCells();
    void handleSliderUpdate(VMXWaveSeqCellCollectionViewCell* cell);
    void updateStepNumbers();
    static int convertTimeSigToTicks(int lower);

    // Controls and gestures.
    void segmentedControlValueChanged(UIControl* sender);
    void writeButtonPushed(UIControl* sender);
    void otherParamButtonPushed(UIControl* sender);
    void dismissButtonPushed(UIControl* sender, UIEvent* event);
    void didReceivePinchGesture(UIGestureRecognizer* recognizer);
    void longPress(UIGestureRecognizer* recognizer);
    void timerFired();

    // Side panels: the step wave browser and the settings panel open beside the strip, one at a time.
    void dismissBrowser() override;
    void dismissOtherVc() override;
    void requestTrackChange(R5WavSeqProgramBrowserViewController* browser) override;
    CGRect panelOpenFrame() const;
    CGRect panelClosedFrame(double width) const;

    // Notifications.
    void currentSelectionDidChange();
    void performanceDidChange();
    void waveDidChange();
    void waveSeqParameterDidChange(const Notification& notification);

    // Step editing.
    void waveseqCellLevelSliderValueChanged(VMXWaveSeqCellCollectionViewCell* cell) override;
    void waveseqCellStoppedChanging() override;
    void openWaveseqBrowser(VMXWaveSeqCellCollectionViewCell* cell) override;
    void controlLongPressFired(VMXWaveSeqCellCollectionViewCell* cell) override;
    void updateCrossfade(VMXWaveSeqCellCollectionViewCell* cell);
    void setupTooltip();
    void presentTooltip(VMXWaveSeqStepControl* control, const std::string& title, const std::string& desc);

    // The step menu: its rows' values, the menu on a step, a choice carried out.
    enum class StepMenuChoice : int { Insert = 0, Duplicate = 1, Delete = 2 };
    static constexpr double kStepMenuWidth = 150, kStepMenuHeight = 140;
    void presentStepMenu(VMXWaveSeqCellCollectionViewCell* cell, int step);
    void performStepMenuChoice(StepMenuChoice choice, int step);
    void vmxTableViewControllerValueSelected(VMXTableViewController* menu) override;
    void vmxTableViewControllerWasDismissed(VMXTableViewController* menu) override;
    const std::shared_ptr<VMXTableViewController>& tableVC() const { return tableVC_; }

    // The "+" footer.
    void addButtonPushed(UIButton* sender) override;

    // Time signature.
    void setTimeSignature(VMXTimeSignatureEditViewController* popover) override;

    // Data source (strip and ruler).
    int collectionViewNumberOfItemsInSection(UICollectionView* collectionView, int section) override;
    std::shared_ptr<UICollectionViewCell> collectionViewCellForItemAtIndexPath(
        UICollectionView* collectionView, NSIndexPath indexPath) override;
    std::shared_ptr<UICollectionReusableView> collectionViewViewForSupplementaryElementOfKindAtIndexPath(
        UICollectionView* collectionView, const std::string& kind, NSIndexPath indexPath) override;

    // Layout answers (strip: the step layout; ruler: its flow layout).
    CGSize collectionViewLayoutSizeForItemAtIndexPath(UICollectionView* collectionView,
                                                      UICollectionViewLayout* layout,
                                                      NSIndexPath indexPath) override;
    CGSize collectionViewLayoutReferenceSizeForFooterInSection(UICollectionView* collectionView,
                                                               UICollectionViewLayout* layout,
                                                               int section) override;
    double collectionViewLayoutCrossfadeOffsetForItemAtIndexPath(UICollectionView* collectionView,
                                                                 UICollectionViewLayout* layout,
                                                                 NSIndexPath indexPath) override;
    void collectionViewLayoutCheckCrossfade(UICollectionView* collectionView, UICollectionViewLayout* layout,
                                            NSIndexPath indexPath) override;
    CGPoint collectionViewLayoutGetContentOffsetIfNeeded(UICollectionView* collectionView,
                                                         UICollectionViewLayout* layout,
                                                         CGPoint proposedContentOffset) override;
    void scrollViewDidScroll(UIScrollView* scrollView) override;

    // Popovers stay popovers on phones.
    UIModalPresentationStyle adaptivePresentationStyleForPresentationController(
        UIPresentationController* controller) override;
    void popoverPresentationControllerDidDismissPopover(UIPopoverPresentationController* popover) override;

  private:
    // Engine reads of the shown sequence (0xFFFF for a missing step, as the engine answers).
    int stepValue(int step, int index) const;
    int stepCount() const;
    bool partUsed() const;
    std::string waveNameOf(int step) const;
    void configureStepControl(VMXWaveSeqStepControl* control, int step);
    void applyCrossfadeOffsets(VMXWaveSeqStepControl* control, int step);
    void refreshTotalDuration();
    void reloadBoth();
    void showCurtainIfNeeded();
    void layoutOutlets();
    void observeEngine();
    void resetCellsToDefaultAlpha();
    std::optional<int> stepOfCell(VMXWaveSeqCellCollectionViewCell* cell) const;
    bool insertStepAfter(int step, StepMenuChoice choice);
    void stepMenuUpdateFinished(StepMenuChoice choice, int step, bool changed);
    void dismissStepMenu();
    void stopBrowserBeforeReload();
    void layoutStripsForPanel();
    void removePanel(const std::shared_ptr<UIViewController>& panel);

    std::shared_ptr<UIButton> writeButton_, otherParamEditButton_;
    std::shared_ptr<WaveSeqDismissLayer> dismissButton_;
    std::shared_ptr<VMXWaveSeqOtherParamViewController> otherParamVc_;
    std::shared_ptr<R5WavSeqProgramBrowserViewController> wavSeqBrowser_;
    std::shared_ptr<VMXWaveSeqCollectionViewLayout> stripLayout_;
    std::shared_ptr<UICollectionViewFlowLayout> rulerLayout_;
    std::shared_ptr<UICollectionView> waveSeqCollectionView_, scrollBarCollectionView_;
    std::shared_ptr<UILabel> totalDurationLabel_;
    std::shared_ptr<UISegmentedControl> segmentControl_;
    std::shared_ptr<UIView> curtainView_;
    std::shared_ptr<UIPinchGestureRecognizer> pinchGestureRecognizer_;
    std::shared_ptr<UILongPressGestureRecognizer> rulerLongPress_;
    std::unique_ptr<VMXTooltipView> tooltipView_;
    std::shared_ptr<VMXTableViewController> tableVC_;  // the step menu last presented
    // The other popovers it presents, whose presentation delegate (this page) it clears when it dies.
    std::weak_ptr<UIViewController> timeSignaturePopover_, writePopover_;
    double scrollBarHeightConstraint_ = 36;
    double waveSeqCollectionViewTrailingConstraint_ = 0;

    int64_t oscIndex_ = 0;
    int verticalParamIndex_ = 6;
    int timeSigTop_ = 4, timeSigBottom_ = 24;
    double waveSeqCollectionViewZoom_ = 1;
    double pinchStartZoom_ = 1;
    double lastPinchTime_ = 0;
    std::optional<NSIndexPath> currentCellPath_, centeredCellPath_;
    TimerRef timer_;
    std::vector<ObserverToken> observers_;
};

}  // namespace vx
