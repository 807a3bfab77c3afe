// WaveSeqSoundSelector: the lower half of the step wave browser, a horizontally scrolling grid of the
// single waves of one card (numbered from 32), from which the user picks the wave of one step. A tap
// writes the step's wave bank and then its wave number for the engine's current part and oscillator; a
// press of 0.25 s plays the wave alone as note 60 while the finger stays down and its cell blinks. The
// grid, its listing and the marking of the step's wave are the sound browsers' (SoundGridSelector).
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

#include "platform/foundation/MainQueue.h"
#include "platform/uikit/UIGestureRecognizer.h"
#include "ui/kit/WeakDelegate.h"
#include "ui/shared/select/SoundGridSelector.h"
#include "ui/waveseq/panels/WaveSeqSoundCell.h"

namespace vx {

class PageEngine;

// Waves of one card: 484 on cards 0..10, then 1, 48, 66, 16, 99, 66 on cards 11..16; none elsewhere.
int numberOfWaveSeqWaves(int card);
inline constexpr int kFirstWaveNumber = 32;

// Told nothing by the selector; the browser sets itself.
class WaveSeqSoundSelectorDelegate : public DelegateLifetime {};

class WaveSeqSoundSelector : public SoundGridSelector, public UIGestureRecognizerDelegate {
  public:
    static constexpr double kPressDuration = 0.25, kBlinkInterval = 1.0 / 30, kBlinkStep = 0.035;
    static constexpr int kAuditionNote = 60, kAuditionVelocity = 127;

    explicit WaveSeqSoundSelector(const CGRect& frame);  // initWithFrame:
    ~WaveSeqSoundSelector() override;

    int stepNum() const { return stepNum_; }
    void setStepNum(int step) { stepNum_ = step; }
    const std::shared_ptr<WaveSeqSoundSelectorDelegate>& delegate() const { return delegate_; }
    void setDelegate(std::shared_ptr<WaveSeqSoundSelectorDelegate> d) { delegate_ = std::move(d); }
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
    PageEngine* core() const;
    PageEngine* host() const;

    std::shared_ptr<UICollectionViewCell> collectionViewCellForItemAtIndexPath(
        UICollectionView* collectionView, NSIndexPath indexPath) override;
    bool collectionViewShouldSelectItemAtIndexPath(UICollectionView* collectionView,
                                                   NSIndexPath indexPath) override;
    void collectionViewDidSelectItemAtIndexPath(UICollectionView* collectionView,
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
    std::shared_ptr<WaveSeqSoundSelectorDelegate> delegate_;
    WaveSeqSoundCell* currentCell_ = nullptr;
    WaveSeqSoundCell* longPressCell_ = nullptr;
    std::shared_ptr<UILongPressGestureRecognizer> longPressGestureRecognizer_;
    TimerRef timer_;
    double cellLfo_ = 0;
    bool auditioning_ = false;
    waveSeq_SoundInfo auditioned_;
};

}  // namespace vx
