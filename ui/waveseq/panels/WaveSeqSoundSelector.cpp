#include "ui/waveseq/panels/WaveSeqSoundSelector.h"

#include <algorithm>
#include <cstdio>

#include "app/host/AppEnvironment.h"
#include "engine/host/CVxHost.h"
#include "engine/host/ParamIds.h"
#include "platform/uikit/DeviceProfile.h"
#include "ui/main/shared/ScreenPage.h"
#include "ui/waveseq/panels/VMXWaveCardTables.h"

namespace vx {

namespace {

constexpr double kItemWidth = 140, kItemHeight = 50, kSpacing = 5, kInset = 10;

}  // namespace

int numberOfWaveSeqWaves(int card) {
    static constexpr int kCardWaves[] = {1, 48, 66, 16, 99, 66};  // cards 11..16
    if (card >= 0 && card <= 10) return 484;
    if (card >= 11 && card <= 16) return kCardWaves[card - 11];
    return 0;
}

// ---- cell ----

WaveSeqSoundCell::WaveSeqSoundCell(const CGRect& frame) : UICollectionViewCell(frame) {}

void WaveSeqSoundCell::initialize() {
    if (isInitialized_) return;
    isInitialized_ = true;
    isLastSelected_ = false;
    isIndexLabelVisible_ = true;
    highlightedTextColor_ = UIColor::colorWithWhite(0.9, 1);
    textColor_ = UIColor::colorWithWhite(0.7, 1);
    colorEmblem_ = std::make_shared<UIButton>(colorEmblemFrame());
    colorEmblem_->setBackgroundColor(UIColor::clearColor());
    colorEmblem_->setUserInteractionEnabled(false);
    colorEmblem_->setAlpha(0.2);
    colorEmblem_->layer()->setCornerRadius(2);
    hitView_ = std::make_shared<UILabel>(bounds());
    hitView_->setAlpha(1);
    hitView_->setBackgroundColor(UIColor::clearColor());
    hitView_->setIsAccessibilityElement(true);
    hitView_->setAccessibilityLanguage("en-US");
    hitView_->setUserInteractionEnabled(true);
    auto label = [&](const CGRect& frame) {
        auto l = std::make_shared<UILabel>(frame);
        l->setFont(UIFont::fontWithName("Roboto-Light", 14));
        l->setTextColor(textColor_);
        l->setIsAccessibilityElement(false);
        return l;
    };
    indexLabel_ = label(indexLabelFrame());
    titleLabel_ = label(titleLabelFrame());
    addSubview(colorEmblem_);
    addSubview(hitView_);
    addSubview(indexLabel_);
    addSubview(titleLabel_);
}

CGRect WaveSeqSoundCell::indexLabelFrame() const {
    const CGRect b = bounds();
    return CGRectMake(b.origin.x + 8, b.origin.y, b.size.width - 16, b.size.height);
}

CGRect WaveSeqSoundCell::titleLabelFrame() const {
    const CGRect b = bounds();
    if (!isIndexLabelVisible_) return indexLabelFrame();
    return CGRectMake(b.origin.x + 40, b.origin.y, b.size.width - 48, b.size.height);
}

std::string WaveSeqSoundCell::retrieveWaveName(int card, int wave) {
    AppEnvironment* environment = AppEnvironment::sharedInstance();
    CVxHost* h = environment ? environment->host() : nullptr;
    char name[11] = {};
    if (!h || !h->GetWaveName(card, wave, name)) return "";
    name[10] = 0;
    return name;
}

std::string WaveSeqSoundCell::soundName() const {
    StepWaveBrowserSource* browser = protocol_.get();
    if (browser && browser->browserType() == BrowserTypeWaveSeqStep)
        return retrieveWaveName(info_.CardIndex, info_.SoundIndex);
    return "";
}

void WaveSeqSoundCell::updateUI() {
    if (!isInitialized_) return;
    char index[16];
    std::snprintf(index, sizeof index, "%d", info_.IsRankMode ? info_.Rank : info_.SoundIndex);
    const std::string name = soundName();
    titleLabel_->setText(name);
    indexLabel_->setText(index);
    indexLabel_->setHidden(!isIndexLabelVisible_);
    indexLabel_->setFrame(indexLabelFrame());
    titleLabel_->setFrame(titleLabelFrame());
    colorEmblem_->setFrame(colorEmblemFrame());
    hitView_->setFrame(bounds());
    colorEmblem_->setBackgroundColor(cardColour(info_.CardIndex));
    hitView_->setAccessibilityLabel(isIndexLabelVisible_ ? std::string(index) + ", " + name : name);
    updateSelection();
}

void WaveSeqSoundCell::setSelected(bool selected) {
    UICollectionViewCell::setSelected(selected);
    updateSelection();
}

void WaveSeqSoundCell::updateSelection() {
    if (!isInitialized_) return;
    const bool selected = isSelected();
    indexLabel_->setTextColor(selected ? highlightedTextColor_ : textColor_);
    titleLabel_->setTextColor(selected ? highlightedTextColor_ : textColor_);
    colorEmblem_->setAlpha(selected ? 0.7 : 0.2);
}

// ---- grid ----

WaveSeqSoundSelector::WaveSeqSoundSelector(const CGRect& frame) : UIView(frame) { setupOutlets(); }

WaveSeqSoundSelector::~WaveSeqSoundSelector() {
    endAudition();  // the edit performance comes back whatever ends the press
    if (longPressGestureRecognizer_) longPressGestureRecognizer_->setDelegate(nullptr);
    if (programTable_) {
        programTable_->setDataSource(nullptr);
        programTable_->setDelegate(nullptr);
    }
}

CVXCore* WaveSeqSoundSelector::core() const {
    AppEnvironment* environment = AppEnvironment::sharedInstance();
    return environment ? environment->core() : nullptr;
}

CVxHost* WaveSeqSoundSelector::host() const {
    AppEnvironment* environment = AppEnvironment::sharedInstance();
    return environment && environment->core() ? environment->host() : nullptr;
}

void WaveSeqSoundSelector::setupOutlets() {
    auto layout = std::make_shared<UICollectionViewFlowLayout>();
    layout->setItemSize(CGSizeMake(kItemWidth, kItemHeight));
    layout->setMinimumLineSpacing(kSpacing);
    layout->setMinimumInteritemSpacing(kSpacing);
    layout->setScrollDirection(UICollectionViewScrollDirectionHorizontal);
    programTable_ = std::make_shared<UICollectionView>(
        UIEdgeInsetsInsetRect(bounds(), UIEdgeInsetsMake(kInset, kInset, kInset, kInset)), layout);
    programTable_->setAlwaysBounceHorizontal(true);
    programTable_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    programTable_->setBackgroundColor(UIColor::clearColor());
    programTable_->setDataSource(this);
    programTable_->setDelegate(this);
    programTable_->setIndicatorStyle(UIScrollViewIndicatorStyleWhite);
    programTable_->registerClassForCellWithReuseIdentifier<WaveSeqSoundCell>(kCellIdentifier);
    addSubview(programTable_);

    longPressGestureRecognizer_ = std::make_shared<UILongPressGestureRecognizer>();
    longPressGestureRecognizer_->addTarget(this, [this](UIGestureRecognizer* g) { longPressed(g); });
    longPressGestureRecognizer_->setDelegate(this);
    longPressGestureRecognizer_->setMinimumPressDuration(kPressDuration);
    addGestureRecognizer(longPressGestureRecognizer_);
    bringSubviewToFront(programTable_.get());
}

void WaveSeqSoundSelector::updateUI() {
    info_.clear();
    StepWaveBrowserSource* browser = protocol_.get();
    if (browser && (browser->browserTab() == 0 || browser->browserTab() == 2) &&
        browser->browserType() == BrowserTypeWaveSeqStep) {
        const int card = browser->currentCardIndex();
        const int n = numberOfWaveSeqWaves(card);
        info_.reserve(size_t(n));
        for (int k = 0; k < n; ++k) info_.push_back({false, card, kFirstWaveNumber + k, 0});
    }
    currentCell_ = nullptr;  // the cells are about to be reused for the new list
    programTable_->reloadData();
    programTable_->setHidden(false);
}

void WaveSeqSoundSelector::resetScrollPosition() {
    StepWaveBrowserSource* browser = protocol_.get();
    if (!browser) return;
    const int card = browser->cardIndex(), wave = browser->soundIndex();
    const int items = programTable_->numberOfItemsInSection(0);
    for (int i = 0; i < int(info_.size()) && i < items; ++i) {
        if (info_[size_t(i)].CardIndex != card || info_[size_t(i)].SoundIndex != wave) continue;
        const NSIndexPath path = NSIndexPath::indexPathForItem(i, 0);
        programTable_->selectItemAtIndexPath(path, false, UICollectionViewScrollPositionNone);
        programTable_->scrollToItemAtIndexPath(path, UICollectionViewScrollPositionLeft, false);
    }
}

int WaveSeqSoundSelector::collectionViewNumberOfItemsInSection(UICollectionView*, int) {
    return int(info_.size());
}

std::shared_ptr<UICollectionViewCell> WaveSeqSoundSelector::collectionViewCellForItemAtIndexPath(
    UICollectionView* collectionView, NSIndexPath indexPath) {
    auto cell = std::static_pointer_cast<WaveSeqSoundCell>(
        collectionView->dequeueReusableCellWithReuseIdentifier(kCellIdentifier, indexPath));
    cell->initialize();
    cell->setProtocol(protocol_.get());
    const int i = indexPath.item();
    cell->setInfo(i >= 0 && i < int(info_.size()) ? info_[size_t(i)] : waveSeq_SoundInfo{});
    cell->setIsLastSelected(cell->isSelected());
    if (cell->isSelected()) currentCell_ = cell.get();
    cell->setIsIndexLabelVisible(true);
    cell->updateUI();
    return cell;
}

bool WaveSeqSoundSelector::collectionViewShouldSelectItemAtIndexPath(UICollectionView*, NSIndexPath) {
    return !auditioning_;  // a write now would land in the audition's performance and be lost
}

void WaveSeqSoundSelector::collectionViewDidSelectItemAtIndexPath(UICollectionView* collectionView,
                                                                  NSIndexPath indexPath) {
    if (auditioning_) return;
    if (currentCell_) currentCell_->updateSelection();
    auto cell =
        std::dynamic_pointer_cast<WaveSeqSoundCell>(collectionView->cellForItemAtIndexPath(indexPath));
    if (!cell) return;
    const waveSeq_SoundInfo record = cell->info();
    StepWaveBrowserSource* browser = protocol_.get();
    CVxHost* h = host();
    if (browser && h && browser->browserType() == BrowserTypeWaveSeqStep) {
        const int part = h->settings().currentPart, osc = h->settings().currentOsc;
        h->SetStepParam(part, osc, stepNum_, int(StepParamId::WaveBank), record.CardIndex);
        h->SetStepParam(part, osc, stepNum_, int(StepParamId::WaveNumber), record.SoundIndex);
    }
    cell->setIsLastSelected(true);
    currentCell_ = cell.get();
    cell->updateSelection();
}

void WaveSeqSoundSelector::collectionViewDidDeselectItemAtIndexPath(UICollectionView* collectionView,
                                                                    NSIndexPath indexPath) {
    auto cell =
        std::dynamic_pointer_cast<WaveSeqSoundCell>(collectionView->cellForItemAtIndexPath(indexPath));
    if (cell) {
        cell->setIsLastSelected(false);
        cell->updateSelection();
    }
}

CGSize WaveSeqSoundSelector::collectionViewLayoutSizeForItemAtIndexPath(UICollectionView* collectionView,
                                                                        UICollectionViewLayout*,
                                                                        NSIndexPath) {
    const CGSize size = collectionView->bounds().size;
    const bool phone = DeviceProfile::current().idiom == UIUserInterfaceIdiomPhone;
    const double f = phone ? 0.25 : 0.2, g = phone ? 0.2 : 0.125;
    return CGSizeMake(std::max(size.width * f - kSpacing, kItemWidth), size.height * g - kSpacing);
}

void WaveSeqSoundSelector::longPressed(UIGestureRecognizer* recognizer) {
    if (!core()) return;
    switch (recognizer->state()) {
        case UIGestureRecognizerStateBegan: {
            // A press that begins on no cell plays nothing.
            const auto path =
                programTable_->indexPathForItemAtPoint(recognizer->locationInView(programTable_.get()));
            auto cell = path ? std::dynamic_pointer_cast<WaveSeqSoundCell>(
                                   programTable_->cellForItemAtIndexPath(*path))
                             : nullptr;
            if (!cell) return;
            endAudition();
            auditioned_ = cell->info();
            longPressCell_ = cell.get();
            cellLfo_ = 1;
            if (timer_) timer_->invalidate();
            timer_ = MainQueue::main().scheduleTimer(kBlinkInterval, true, [this](Timer&) { timerFired(); });
            if (CVxHost* h = host()) {
                h->AuditionWave(auditioned_.CardIndex, auditioned_.SoundIndex, kAuditionNote,
                                kAuditionVelocity);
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
        if (CVxHost* h = host())
            h->AuditionWave(auditioned_.CardIndex, auditioned_.SoundIndex, kAuditionNote, 0);
    }
    invalidateTimer();
    if (longPressCell_) longPressCell_->setAlpha(1);
    longPressCell_ = nullptr;
}

void WaveSeqSoundSelector::invalidateTimer() {
    if (timer_ && timer_->isValid()) timer_->invalidate();
    timer_.reset();
}

void WaveSeqSoundSelector::timerFired() {
    if (!longPressCell_) return;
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
    return !auditioning_ && longPressCell_ == nullptr;
}

void WaveSeqSoundSelector::willMoveToWindow(UIWindow* window) {
    UIView::willMoveToWindow(window);
    if (window || !longPressGestureRecognizer_) return;
    // Leaving the screen: cancel a running press through the recognizer, which ends the audition.
    longPressGestureRecognizer_->setEnabled(false);
    longPressGestureRecognizer_->setEnabled(true);
    endAudition();
}

}  // namespace vx
