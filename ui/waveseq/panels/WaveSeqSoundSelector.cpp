/*
 * Lists in a grid the waves of the card the browser names, writes a tapped wave into the current
 * step, and plays a wave while it is long-pressed. A tap sets the step's bank and wave number for
 * the engine's current part and oscillator. A long press starts an audition and blinks the pressed
 * cell on a timer. It also blocks taps and new presses until endAudition sends the note with
 * velocity 0 and restores the cell.
 */
#include "ui/waveseq/panels/WaveSeqSoundSelector.h"

#include <algorithm>

#include "engine/host/ParamIds.h"
#include "engine/records/WaveSeqParams.h"
#include "platform/uikit/DeviceProfile.h"
#include "ui/shared/EngineAccess.h"
#include "ui/shared/ScreenPage.h"

namespace vx {

namespace {

constexpr double kItemWidth = 140, kItemHeight = 50, kInset = 10;

}  // namespace

int numberOfWaveSeqWaves(int card) {
    static constexpr int kCardWaves[] = {1, 48, 66, 16, 99, 66};  // cards 11..16
    // Cards 0..10 list 484 waves each; for example, card 13 lists kCardWaves[2] = 66, and any card
    // outside 0..16 lists none.
    if (card >= 0 && card <= 10) return 484;
    if (card >= 11 && card <= 16) return kCardWaves[card - 11];
    return 0;
}

WaveSeqSoundSelector::WaveSeqSoundSelector(const CGRect& frame) : SoundGridSelector(frame) { setupOutlets(); }

WaveSeqSoundSelector::~WaveSeqSoundSelector() {
    endAudition();  // the edit performance comes back whatever ends the press
    // Detaches the recognizer so it holds no pointer to this selector once it is gone.
    if (longPressGestureRecognizer_) longPressGestureRecognizer_->setDelegate(nullptr);
}

PageEngine* WaveSeqSoundSelector::core() const { return engineHost(); }

PageEngine* WaveSeqSoundSelector::host() const { return engineHost(); }

void WaveSeqSoundSelector::setupOutlets() {
    setupGrid<WaveSeqSoundCell>(UIEdgeInsetsMake(kInset, kInset, kInset, kInset),
                                CGSizeMake(kItemWidth, kItemHeight));

    longPressGestureRecognizer_ = std::make_shared<UILongPressGestureRecognizer>();
    longPressGestureRecognizer_->addTarget(this, [this](UIGestureRecognizer* g) { longPressed(g); });
    longPressGestureRecognizer_->setDelegate(this);
    longPressGestureRecognizer_->setMinimumPressDuration(kPressDuration);
    addGestureRecognizer(longPressGestureRecognizer_);
    // Keeps the grid above the selector's other subviews.
    bringSubviewToFront(programTable());
}

void WaveSeqSoundSelector::updateUI() {
    R5ProgramBrowserProtocol* browser = protocol();
    int card = 0, count = 0;
    // Only tabs 0 and 2 of the step browser list waves; otherwise card 0 with count 0 gives an
    // empty grid.
    if (browser && (browser->browserTab() == 0 || browser->browserTab() == 2) &&
        browser->browserType() == BrowserTypeWaveSeqStep) {
        card = browser->currentCardIndex();
        count = numberOfWaveSeqWaves(card);
    }
    currentCell_ = nullptr;  // the cells are about to be reused for the new list
    listSounds(card, count, kFirstWaveNumber);
    programTable()->setHidden(false);
}

void WaveSeqSoundSelector::resetScrollPosition() { markSoundInUse(true); }

std::shared_ptr<UICollectionViewCell> WaveSeqSoundSelector::collectionViewCellForItemAtIndexPath(
    UICollectionView* collectionView, NSIndexPath indexPath) {
    auto cell = SoundGridSelector::collectionViewCellForItemAtIndexPath(collectionView, indexPath);
    // As cells are produced, remembers the selected one so a later tap can refresh its look.
    if (cell->isSelected()) currentCell_ = static_cast<WaveSeqSoundCell*>(cell.get());
    return cell;
}

bool WaveSeqSoundSelector::collectionViewShouldSelectItemAtIndexPath(UICollectionView*, NSIndexPath) {
    return !auditioning_;  // a write now would land in the audition's performance and be lost
}

void WaveSeqSoundSelector::collectionViewDidSelectItemAtIndexPath(UICollectionView* collectionView,
                                                                  NSIndexPath indexPath) {
    if (auditioning_) return;
    // Refreshes the previous cell's look before the new one is marked.
    if (currentCell_) currentCell_->updateSelection();
    auto cell =
        std::dynamic_pointer_cast<WaveSeqSoundCell>(collectionView->cellForItemAtIndexPath(indexPath));
    if (!cell) return;
    const waveSeq_SoundInfo record = cell->info();
    R5ProgramBrowserProtocol* browser = protocol();
    PageEngine* h = host();
    if (browser && h && browser->browserType() == BrowserTypeWaveSeqStep) {
        const int part = h->GetCurrentPart(), osc = h->GetCurrentOsc();
        // The bank is written before the wave number, both at stepNum_ for the engine's current
        // part and oscillator.
        h->SetStepParam(part, osc, stepNum_, int(StepParamId::WaveBank), record.CardIndex);
        h->SetStepParam(part, osc, stepNum_, int(StepParamId::WaveNumber), record.SoundIndex);
    }
    cell->setIsLastSelected(true);
    currentCell_ = cell.get();
    cell->updateSelection();
}

CGSize WaveSeqSoundSelector::collectionViewLayoutSizeForItemAtIndexPath(UICollectionView* collectionView,
                                                                        UICollectionViewLayout*,
                                                                        NSIndexPath) {
    const CGSize size = collectionView->bounds().size;
    const bool phone = DeviceProfile::current().idiom == UIUserInterfaceIdiomPhone;
    const double f = phone ? 0.25 : 0.2, g = phone ? 0.2 : 0.125;
    // A phone fits 4 columns by 5 rows and a tablet 5 by 8, each less kSpacing. The width never
    // drops below 140 pt.
    return CGSizeMake(std::max(size.width * f - kSpacing, kItemWidth), size.height * g - kSpacing);
}

void WaveSeqSoundSelector::longPressed(UIGestureRecognizer* recognizer) {
    if (!core()) return;
    switch (recognizer->state()) {
        case UIGestureRecognizerStateBegan: {
            // A press that begins on no cell plays nothing.
            const auto path =
                programTable()->indexPathForItemAtPoint(recognizer->locationInView(programTable()));
            auto cell = path ? std::dynamic_pointer_cast<WaveSeqSoundCell>(
                                   programTable()->cellForItemAtIndexPath(*path))
                             : nullptr;
            if (!cell) return;
            // Ends any earlier audition before the new one starts.
            endAudition();
            auditioned_ = cell->info();
            longPressCell_ = cell.get();
            // Starting at 1 makes the first tick overshoot 1, so the blink begins by fading down
            // from full alpha.
            cellLfo_ = 1;
            if (timer_) timer_->invalidate();
            timer_ = MainQueue::main().scheduleTimer(kBlinkInterval, true, [this](Timer&) { timerFired(); });
            if (PageEngine* h = host()) {
                h->AuditionWave(auditioned_.CardIndex, auditioned_.SoundIndex, kAuditionNote,
                                kAuditionVelocity);
                // auditioning_ is set only when the host exists, so a missing host blinks the cell
                // without sound or blocking taps.
                auditioning_ = true;
            }
            break;
        }
        case UIGestureRecognizerStateEnded:
        case UIGestureRecognizerStateCancelled:
        case UIGestureRecognizerStateFailed:
            endAudition();
            break;
        default:
            break;
    }
}

void WaveSeqSoundSelector::endAudition() {
    if (auditioning_) {
        auditioning_ = false;
        if (PageEngine* h = host())
            h->AuditionWave(auditioned_.CardIndex, auditioned_.SoundIndex, kAuditionNote, 0);
    }
    invalidateTimer();
    // Restores full alpha, which the blink may have left anywhere from 0 to 1.
    if (longPressCell_) longPressCell_->setAlpha(1);
    longPressCell_ = nullptr;
}

void WaveSeqSoundSelector::invalidateTimer() {
    // Invalidates only a timer still running, then drops it in either case.
    if (timer_ && timer_->isValid()) timer_->invalidate();
    timer_.reset();
}

void WaveSeqSoundSelector::timerFired() {
    if (!longPressCell_) return;
    // Alpha moves by cellLfo_ each tick and turns at 0 and 1, so the cell fades down and up in
    // steps of kBlinkStep.
    const double x = longPressCell_->alpha() + cellLfo_;
    if (x >= 1) {
        cellLfo_ = -kBlinkStep;
        longPressCell_->setAlpha(1);
    } else if (x <= 0) {
        cellLfo_ = kBlinkStep;
        longPressCell_->setAlpha(0);
    } else {
        longPressCell_->setAlpha(x);
    }
    longPressCell_->setNeedsDisplay();
}

bool WaveSeqSoundSelector::gestureRecognizerShouldReceiveTouch(UIGestureRecognizer*, UITouch*) {
    // While a press is sounding or blinking, no new press can begin.
    return !auditioning_ && longPressCell_ == nullptr;
}

void WaveSeqSoundSelector::willMoveToWindow(UIWindow* window) {
    UIView::willMoveToWindow(window);
    // Acts only when the view leaves its window.
    if (window || !longPressGestureRecognizer_) return;
    // Leaving the screen: cancel a running press through the recognizer, which ends the audition.
    longPressGestureRecognizer_->setEnabled(false);
    longPressGestureRecognizer_->setEnabled(true);
    // Also ends the audition directly, so its state is reset whether or not the recognizer reports
    // the cancel.
    endAudition();
}

}  // namespace vx
