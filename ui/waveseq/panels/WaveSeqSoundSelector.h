// WaveSeqSoundSelector: the lower half of the step wave browser, a horizontally scrolling grid of the
// single waves of one card (numbered from 32), from which the user picks the wave of one step. A tap
// writes the step's wave bank and then its wave number for the engine's current part and oscillator; a
// press of 0.25 s plays the wave alone as note 60 while the finger stays down and its cell blinks.
//
//   auto grid = std::make_shared<vx::WaveSeqSoundSelector>(frame);
//   grid->setProtocol(browser);     // which card to list, which wave is the step's
//   grid->setStepNum(3);
//   grid->updateUI();               // lists the browser's currentCardIndex
//   grid->resetScrollPosition();    // marks the step's wave and scrolls it to the left edge
//
// While a press auditions, the engine plays a one-sound performance: taps write nothing then (the write
// would be lost when the press ends), and a press whose grid goes away ends through the recognizer's
// cancel, so the edit performance always comes back. Main thread only; the blink timer dies with the grid.
#pragma once

#include <memory>
#include <vector>

#include "platform/foundation/MainQueue.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UICollectionView.h"
#include "platform/uikit/UICollectionViewFlowLayout.h"
#include "platform/uikit/UIGestureRecognizer.h"
#include "platform/uikit/UILabel.h"
#include "ui/kit/WeakDelegate.h"
#include "ui/waveseq/panels/StepWaveBrowserSource.h"

class CVXCore;
class CVxHost;

namespace vx {

// One listed sound.
struct waveSeq_SoundInfo {
    bool IsRankMode = false;
    int CardIndex = 0;
    int SoundIndex = 0;  // the wave number (from 32)
    int Rank = 0;
};

// Waves of one card: 484 on cards 0..10, then 1, 48, 66, 16, 99, 66 on cards 11..16; none elsewhere.
int numberOfWaveSeqWaves(int card);
inline constexpr int kFirstWaveNumber = 32;

// Told nothing by the selector; the browser sets itself.
class WaveSeqSoundSelectorDelegate : public DelegateLifetime {};

class WaveSeqSoundCell : public UICollectionViewCell {
  public:
    explicit WaveSeqSoundCell(const CGRect& frame);

    void initialize();  // once per cell
    bool isInitialized() const { return isInitialized_; }
    bool isLastSelected() const { return isLastSelected_; }
    void setIsLastSelected(bool s) { isLastSelected_ = s; }
    bool isIndexLabelVisible() const { return isIndexLabelVisible_; }
    void setIsIndexLabelVisible(bool v) { isIndexLabelVisible_ = v; }
    UIColor highlightedTextColor() const { return highlightedTextColor_; }
    UIColor textColor() const { return textColor_; }
    UIButton* colorEmblem() const { return colorEmblem_.get(); }
    UILabel* hitView() const { return hitView_.get(); }
    UILabel* indexLabel() const { return indexLabel_.get(); }
    UILabel* titleLabel() const { return titleLabel_.get(); }
    StepWaveBrowserSource* protocol() const { return protocol_.get(); }
    void setProtocol(StepWaveBrowserSource* p) { protocol_.set(p); }
    const waveSeq_SoundInfo& info() const { return info_; }
    void setInfo(const waveSeq_SoundInfo& info) { info_ = info; }

    CGRect indexLabelFrame() const;
    CGRect titleLabelFrame() const;
    CGRect colorEmblemFrame() const { return bounds(); }
    void updateUI();
    void updateSelection();
    // The selection state, shown at once (the grid marks the step's wave after the cell was made).
    void setSelected(bool selected) override;
    std::string soundName() const;
    static std::string retrieveWaveName(int card, int wave);

  private:
    bool isInitialized_ = false, isLastSelected_ = false, isIndexLabelVisible_ = true;
    UIColor highlightedTextColor_, textColor_;
    std::shared_ptr<UIButton> colorEmblem_;
    std::shared_ptr<UILabel> hitView_, indexLabel_, titleLabel_;
    WeakDelegate<StepWaveBrowserSource> protocol_;
    waveSeq_SoundInfo info_;
};

class WaveSeqSoundSelector : public UIView,
                             public UICollectionViewDataSource,
                             public UICollectionViewDelegateFlowLayout,
                             public UIGestureRecognizerDelegate {
  public:
    static constexpr const char* kCellIdentifier = "cell";
    static constexpr double kPressDuration = 0.25, kBlinkInterval = 1.0 / 30, kBlinkStep = 0.035;
    static constexpr int kAuditionNote = 60, kAuditionVelocity = 127;

    explicit WaveSeqSoundSelector(const CGRect& frame);  // initWithFrame:
    ~WaveSeqSoundSelector() override;

    int stepNum() const { return stepNum_; }
    void setStepNum(int step) { stepNum_ = step; }
    StepWaveBrowserSource* protocol() const { return protocol_.get(); }
    void setProtocol(StepWaveBrowserSource* p) { protocol_.set(p); }
    const std::shared_ptr<WaveSeqSoundSelectorDelegate>& delegate() const { return delegate_; }
    void setDelegate(std::shared_ptr<WaveSeqSoundSelectorDelegate> d) { delegate_ = std::move(d); }
    UICollectionView* programTable() const { return programTable_.get(); }
    const std::vector<waveSeq_SoundInfo>& info() const { return info_; }
    WaveSeqSoundCell* currentCell() const { return currentCell_; }
    WaveSeqSoundCell* longPressCell() const { return longPressCell_; }
    UILongPressGestureRecognizer* longPressGestureRecognizer() const {
        return longPressGestureRecognizer_.get();
    }
    const TimerRef& timer() const { return timer_; }
    double cellLfo() const { return cellLfo_; }
    bool isAuditioning() const { return auditioning_; }

    void setupOutlets();
    void updateUI();
    void resetScrollPosition();
    void longPressed(UIGestureRecognizer* recognizer);
    void timerFired();
    void invalidateTimer();
    CVXCore* core() const;
    CVxHost* host() const;

    int collectionViewNumberOfItemsInSection(UICollectionView* collectionView, int section) override;
    std::shared_ptr<UICollectionViewCell> collectionViewCellForItemAtIndexPath(
        UICollectionView* collectionView, NSIndexPath indexPath) override;
    bool collectionViewShouldSelectItemAtIndexPath(UICollectionView* collectionView,
                                                   NSIndexPath indexPath) override;
    void collectionViewDidSelectItemAtIndexPath(UICollectionView* collectionView,
                                                NSIndexPath indexPath) override;
    void collectionViewDidDeselectItemAtIndexPath(UICollectionView* collectionView,
                                                  NSIndexPath indexPath) override;
    CGSize collectionViewLayoutSizeForItemAtIndexPath(UICollectionView* collectionView,
                                                      UICollectionViewLayout* layout,
                                                      NSIndexPath indexPath) override;

    // While a press runs, further fingers go to the grid alone (where they select nothing).
    bool gestureRecognizerShouldReceiveTouch(UIGestureRecognizer* recognizer, UITouch* touch) override;

    // The window went away: a running press ends here (the recognizer no longer sees the finger).
    void willMoveToWindow(UIWindow* window) override;

  private:
    void endAudition();

    int stepNum_ = 0;
    WeakDelegate<StepWaveBrowserSource> protocol_;
    std::shared_ptr<WaveSeqSoundSelectorDelegate> delegate_;
    std::shared_ptr<UICollectionView> programTable_;
    std::vector<waveSeq_SoundInfo> info_;
    WaveSeqSoundCell* currentCell_ = nullptr;
    WaveSeqSoundCell* longPressCell_ = nullptr;
    std::shared_ptr<UILongPressGestureRecognizer> longPressGestureRecognizer_;
    TimerRef timer_;
    double cellLfo_ = 0;
    bool auditioning_ = false;
    waveSeq_SoundInfo auditioned_;
};

}  // namespace vx
