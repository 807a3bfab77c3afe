/*
 * Lists the sounds of one card in a horizontally scrolling grid and writes a tapped sound into the
 * engine. updateUI rebuilds info_ from the protocol's tab, type and current card, clears the
 * selection and reloads. markSoundInUse then selects each item that matches the protocol's card
 * and sound index, and can scroll the first match into view. A tap goes through applySound, which,
 * by browser type, sets the core's bank and program, the current part's bank and program, or the
 * wave bank and number of that part's oscillator. On tab 1, while the popular list is not fetched,
 * a notice replaces the grid.
 */
#include "ui/waveseq/select/R5SoundSelector.h"

#include <array>
#include <cmath>
#include <optional>

#include "app/VMXLocalizedMessage.h"
#include "app/backend/VMXParse.h"
#include "engine/base/CVxPfwCriticalSection.h"
#include "engine/host/CVxHost.h"
#include "engine/host/ParamIds.h"
#include "engine/shell/CVXCore.h"
#include "platform/uikit/UILabel.h"
#include "ui/waveseq/select/CardTables.h"
#include "ui/waveseq/select/R5ProgramBrowserProtocol.h"
#include "ui/waveseq/select/R5SoundCell.h"
#include "ui/waveseq/select/SelectEngine.h"
#include "ui/waveseq/select/SelectLayout.h"
#include "ui/waveseq/select/soundSelectorDelegate.h"

namespace vx {

namespace {

constexpr const char* kCellIdentifier = "cell";
// The performance count used only when no core is there to report getNumPrograms.
constexpr int kPerformancesPerCard = 50;
constexpr int kProgramsPerCard = 35;
constexpr double kSpacing = 5;
// Wave items are a fixed 130 points wide; the other types take a fifth of the grid's width.
constexpr double kWaveItemWidth = 130;

// Wave sequences and single waves per card, banks 0..20.
constexpr std::array<int, kCardCount> kWavesPerCard = {32, 32, 32, 516, 516, 516, 516, 516, 516, 516, 516,
                                                       33, 80, 98, 48,  131, 98,  32,  32,  32,  32};

}  // namespace

R5SoundSelector::R5SoundSelector(const CGRect& frame) : UIView(frame) { setupOutlets(); }

R5SoundSelector::~R5SoundSelector() {
    // Cleared so the collection view cannot call back into a freed selector.
    programTable_->setDataSource(nullptr);
    programTable_->setDelegate(nullptr);
}

// A card that fails isCard has 0 waves, so it lists nothing.
int R5SoundSelector::numberOfWavesAt(int card) { return isCard(card) ? kWavesPerCard[size_t(card)] : 0; }

void R5SoundSelector::setupOutlets() {
    auto layout = std::make_shared<UICollectionViewFlowLayout>();
    // A placeholder size; collectionViewLayoutSizeForItemAtIndexPath supplies the real size of
    // each item.
    layout->setItemSize(CGSizeMake(155, 34));
    layout->setMinimumLineSpacing(kSpacing);
    layout->setMinimumInteritemSpacing(kSpacing);
    layout->setScrollDirection(UICollectionViewScrollDirectionHorizontal);

    programTable_ = std::make_shared<UICollectionView>(
        UIEdgeInsetsInsetRect(bounds(), UIEdgeInsetsMake(5, 10, 5, 10)), layout);
    programTable_->setAlwaysBounceHorizontal(true);
    programTable_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    programTable_->setBackgroundColor(UIColor::clearColor());
    programTable_->setDataSource(this);
    programTable_->setDelegate(this);
    programTable_->setIndicatorStyle(UIScrollViewIndicatorStyleWhite);
    programTable_->registerClassForCellWithReuseIdentifier<R5SoundCell>(kCellIdentifier);
    addSubview(programTable_);

    // The notice view covers the whole selector; updateUI shows either the grid or the notice,
    // never both.
    infoView_ = std::make_shared<UIView>(bounds());
    infoView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    infoView_->setBackgroundColor(UIColor::clearColor());
    auto notice = std::make_shared<UILabel>(bounds());
    notice->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    notice->setFont(UIFont::fontWithName("Roboto-Light", 14));
    notice->setNumberOfLines(0);
    notice->setTextAlignment(NSTextAlignmentCenter);
    notice->setTextColor(UIColor::whiteColor());
    notice->setText(VMXLocalizedMessage::getText(LocalizedMessageId::PopularListNotDownloaded));
    infoView_->addSubview(notice);
    addSubview(infoView_);
}

void R5SoundSelector::updateUI() {
    info_.clear();
    const int tab = protocol_ ? protocol_->browserTab() : -1;
    // Only tabs 0 and 2 list the current card. Tab 1, or no protocol (tab −1), leaves info_ empty.
    if (tab == 0 || tab == 2) {
        const int card = protocol_->currentCardIndex();
        int count = 0;
        switch (protocol_->browserType()) {
            case 0:
                count = kPerformancesPerCard;
                // When a core exists, its program count replaces 50.
                if (CVXCore* core = selectCore()) count = core->getNumPrograms();
                break;
            case 1:
                count = kProgramsPerCard;
                break;
            case 2:
                count = numberOfWavesAt(card);
                break;
            default:
                break;
        }
        info_.reserve(size_t(count));
        // Each entry is the card with sound index k, not in rank mode, so the cells are numbered 0
        // to count − 1.
        for (int k = 0; k < count; ++k) info_.push_back({false, card, k, 0});
    }
    // A sound in use elsewhere than before: no stale selection survives the new list.
    for (const NSIndexPath& p : programTable_->indexPathsForSelectedItems())
        programTable_->deselectItemAtIndexPath(p, false);
    programTable_->reloadData();
    // The notice replaces the grid only on tab 1 while the popular list is not fetched.
    const bool notice = tab == 1 && !VMXParse::sharedInstance().isPopularProgramFetched();
    programTable_->setHidden(notice);
    infoView_->setHidden(!notice);
}

void R5SoundSelector::markSoundInUse(bool scroll) {
    if (!protocol_) return;
    const int card = protocol_->cardIndex(), sound = protocol_->soundIndex();
    const int items = programTable_->numberOfItemsInSection(0);
    std::optional<NSIndexPath> first;
    // Stops at the table's item count, so selection never reaches past what the table has loaded.
    // Every matching item is selected, without moving the grid.
    for (size_t i = 0; i < info_.size() && int(i) < items; ++i) {
        if (info_[i].CardIndex != card || info_[i].SoundIndex != sound) continue;
        const NSIndexPath p = NSIndexPath::indexPathForItem(int(i), 0);
        programTable_->selectItemAtIndexPath(p, false, UICollectionViewScrollPositionNone);
        if (!first) first = p;
    }
    // With no match, every selection is dropped so no stale mark remains.
    if (!first) {
        for (const NSIndexPath& p : programTable_->indexPathsForSelectedItems())
            programTable_->deselectItemAtIndexPath(p, false);
        return;
    }
    if (scroll) {
        // Lays the grid out first so the first match has a frame, then puts it at the left edge.
        programTable_->layoutIfNeeded();
        programTable_->scrollToItemAtIndexPath(*first, UICollectionViewScrollPositionLeft, false);
    }
}

// Keeps the scroll position. resetScrollPosition marks the same items and scrolls to them.
void R5SoundSelector::updateSelection() { markSoundInUse(false); }

void R5SoundSelector::resetScrollPosition() { markSoundInUse(true); }

int R5SoundSelector::collectionViewNumberOfItemsInSection(UICollectionView*, int) {
    return int(info_.size());
}

std::shared_ptr<UICollectionViewCell> R5SoundSelector::collectionViewCellForItemAtIndexPath(
    UICollectionView* collectionView, NSIndexPath indexPath) {
    auto cell = std::static_pointer_cast<R5SoundCell>(
        collectionView->dequeueReusableCellWithReuseIdentifier(kCellIdentifier, indexPath));
    cell->initialize();
    cell->setProtocol(protocol_);
    const size_t i = size_t(indexPath.item());
    if (i < info_.size()) cell->setInfo(info_[i]);
    // Records whether a reused cell arrives already selected, so isLastSelected agrees with the
    // table.
    cell->setIsLastSelected(cell->isSelected());
    cell->setIsIndexLabelVisible(true);
    cell->updateUI();
    return cell;
}

CGSize R5SoundSelector::collectionViewLayoutSizeForItemAtIndexPath(UICollectionView* collectionView,
                                                                   UICollectionViewLayout*, NSIndexPath) {
    const CGSize size = collectionView->bounds().size;
    // Tablets get 10 rows, other devices 6. For a 390-point grid on a tablet, (390 − 5·9) / 10 =
    // 34.5 per row. Waves keep 34.5; the other types get floor(34.5) = 34 and a width of (W − 20)
    // · 0.2, which gives five columns.
    const double rows = isTabletDeviceType(currentDeviceType()) ? 10 : 6;
    const double height = (size.height - kSpacing * (rows - 1)) / rows;
    if (protocol_ && protocol_->browserType() == 2) return CGSizeMake(kWaveItemWidth, height);
    return CGSizeMake((size.width - 20) * 0.2, std::floor(height));
}

void R5SoundSelector::applySound(int card, int number, const std::string& name) {
    CVXCore* core = selectCore();
    // Nothing is written without both a core and a protocol.
    if (!core || !protocol_) return;
    CVxHost* host = core->host();
    const int part = protocol_->partIndex(), osc = protocol_->waveIndex();
    switch (protocol_->browserType()) {
        case 0: {
            if (card == core->getBank() && number == core->getProgram()) {
                // Selecting it again would reload it and lose its edits: close only.
                if (delegate_) delegate_->sameSoundSelected();
                return;
            }
            {
                // Bank and program change within one hold of the core's lock.
                CVxPfwCriticalSectionLock guard(&core->criticalSection());
                core->setBank(card);
                core->setProgram(number, 0);
            }
            // Reported after the lock is released, using the name read from the tapped cell.
            VMXParse::sharedInstance().reportCombinationSelected(name, card, number);
            return;
        }
        case 1: {
            // If this is the part's current program, the delegate is told and then the same bank
            // and program are written again.
            if (card == host->GetPartParam(part, PartParamId::Bank) &&
                number == host->GetPartParam(part, PartParamId::Program) && delegate_)
                delegate_->sameSoundSelected();
            CVxPfwCriticalSectionLock guard(&core->criticalSection());
            host->SetPartParam(part, PartParamId::Bank, card);
            host->SetPartParam(part, PartParamId::Program, number);
            return;
        }
        case 2: {
            // The wave goes to the protocol's oscillator of the protocol's part, with the bank
            // written before the number.
            if (card == host->GetOscParam(part, osc, OscParamId::WaveBank) &&
                number == host->GetOscParam(part, osc, OscParamId::WaveNumber) && delegate_)
                delegate_->sameSoundSelected();
            CVxPfwCriticalSectionLock guard(&core->criticalSection());
            host->SetOscParam(part, osc, OscParamId::WaveBank, card);
            host->SetOscParam(part, osc, OscParamId::WaveNumber, number);
            return;
        }
        default:
            return;
    }
}

void R5SoundSelector::collectionViewDidSelectItemAtIndexPath(UICollectionView* collectionView,
                                                             NSIndexPath indexPath) {
    const size_t i = size_t(indexPath.item());
    // Taps past the list are ignored; a cell not on screen gives an empty name.
    if (i >= info_.size()) return;
    auto cell = std::static_pointer_cast<R5SoundCell>(collectionView->cellForItemAtIndexPath(indexPath));
    const SoundInfo picked = info_[i];
    applySound(picked.CardIndex, picked.SoundIndex, cell ? cell->soundName() : "");
    if (cell) cell->setIsLastSelected(true);
}

void R5SoundSelector::collectionViewDidDeselectItemAtIndexPath(UICollectionView* collectionView,
                                                               NSIndexPath indexPath) {
    // Keeps isLastSelected in step when the table drops this item's selection.
    auto cell = std::static_pointer_cast<R5SoundCell>(collectionView->cellForItemAtIndexPath(indexPath));
    if (cell) cell->setIsLastSelected(false);
}

}  // namespace vx
