/*
 * Runs the sound browser's grid: how many sounds of the current card to list, how big each item
 * is, and writing a picked sound into the engine. updateUI reads the tab and type from the browser
 * and picks a count: the engine's program count for performances, 35 for programs, or the per-card
 * wave table. It passes the count to listSounds and shows a notice in place of the grid when the
 * popular list is not fetched. A tap looks up the item's SoundInfo, and applySound writes its bank
 * and number for the engine, the part or the oscillator, by browser type. updateSelection and
 * resetScrollPosition both call markSoundInUse, the second with true.
 */
#include "ui/shared/select/R5SoundSelector.h"

#include <array>
#include <cmath>

#include "app/VMXLocalizedMessage.h"
#include "app/backend/VMXParse.h"
#include "engine/host/ParamIds.h"
#include "platform/uikit/UILabel.h"
#include "ui/shared/EngineAccess.h"
#include "ui/shared/select/CardTables.h"
#include "ui/shared/select/R5ProgramBrowserProtocol.h"
#include "ui/shared/select/R5SoundCell.h"
#include "ui/shared/select/SelectLayout.h"
#include "ui/shared/select/soundSelectorDelegate.h"

namespace vx {

namespace {

// Used only when there is no engine to ask for its program count.
constexpr int kPerformancesPerCard = 50;
constexpr int kProgramsPerCard = 35;
constexpr double kWaveItemWidth = 130;

// Wave sequences and single waves per card, banks 0..20.
constexpr std::array<int, kCardCount> kWavesPerCard = {32, 32, 32, 516, 516, 516, 516, 516, 516, 516, 516,
                                                       33, 80, 98, 48,  131, 98,  32,  32,  32,  32};

}  // namespace

R5SoundSelector::R5SoundSelector(const CGRect& frame) : SoundGridSelector(frame) { setupOutlets(); }

// A number outside 0..20 gives 0, so the grid lists nothing.
int R5SoundSelector::numberOfWavesAt(int card) { return isCard(card) ? kWavesPerCard[size_t(card)] : 0; }

void R5SoundSelector::setupOutlets() {
    setupGrid<R5SoundCell>(UIEdgeInsetsMake(5, 10, 5, 10), CGSizeMake(155, 34));

    // The notice view fills the selector and resizes with it; updateUI always shows it or the
    // table, never both.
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
    R5ProgramBrowserProtocol* browser = protocol();
    // With no browser the tab is -1, so the count stays 0 and no notice shows.
    const int tab = browser ? browser->browserTab() : -1;
    int card = 0, count = 0;
    // Tab 2 lists the card's sounds just as tab 0 does; tab 1 and any other tab list a count of 0
    // here.
    if (tab == 0 || tab == 2) {
        card = browser->currentCardIndex();
        switch (browser->browserType()) {
            case 0:
                count = kPerformancesPerCard;
                // The engine's count replaces the fixed 50 whenever an engine is present.
                if (PageEngine* core = engineHost()) count = core->getNumPrograms();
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
    }
    listSounds(card, count, 0);
    // The notice shows only on tab 1 while the popular list is not fetched.
    const bool notice = tab == 1 && !VMXParse::sharedInstance().isPopularProgramFetched();
    programTable()->setHidden(notice);
    infoView_->setHidden(!notice);
}

void R5SoundSelector::updateSelection() { markSoundInUse(false); }

void R5SoundSelector::resetScrollPosition() { markSoundInUse(true); }

CGSize R5SoundSelector::collectionViewLayoutSizeForItemAtIndexPath(UICollectionView* collectionView,
                                                                   UICollectionViewLayout*, NSIndexPath) {
    const CGSize size = collectionView->bounds().size;
    // Ten rows on a tablet layout and six otherwise; the height shares the table's height among
    // the rows after the row gaps.
    const double rows = isTabletDeviceType(currentDeviceType()) ? 10 : 6;
    const double height = (size.height - kSpacing * (rows - 1)) / rows;
    R5ProgramBrowserProtocol* browser = protocol();
    // Wave items are a fixed 130 points wide with an unrounded height. Other items are a fifth of
    // the width less 20, with the height rounded down: a table 820 wide gives 160-point items.
    if (browser && browser->browserType() == 2) return CGSizeMake(kWaveItemWidth, height);
    return CGSizeMake((size.width - 20) * 0.2, std::floor(height));
}

void R5SoundSelector::applySound(int card, int number, const std::string& name) {
    PageEngine* host = engineHost();
    R5ProgramBrowserProtocol* browser = protocol();
    if (!host || !browser) return;
    const int part = browser->partIndex(), osc = browser->waveIndex();
    switch (browser->browserType()) {
        case 0: {
            // Compares with the engine's current bank and program.
            if (card == host->getBank() && number == host->getProgram()) {
                // Selecting it again would reload it and lose its edits: close only.
                if (delegate_) delegate_->sameSoundSelected();
                return;
            }
            {
                // The inner scope releases the lock before the selection is reported, so the
                // report runs without the lock held.
                PageEngineLock guard(*host);
                host->setBank(card);
                host->setProgram(number, 0);
            }
            // The name is empty when the tapped cell was not loaded.
            VMXParse::sharedInstance().reportCombinationSelected(name, card, number);
            return;
        }
        case 1: {
            // Unlike a performance, a part's program is written even when it is already in use;
            // the delegate is only told first.
            if (card == host->GetPartParam(part, PartParamId::Bank) &&
                number == host->GetPartParam(part, PartParamId::Program) && delegate_)
                delegate_->sameSoundSelected();
            // The lock is held until return, so both parameters change under one lock.
            PageEngineLock guard(*host);
            host->SetPartParam(part, PartParamId::Bank, card);
            host->SetPartParam(part, PartParamId::Program, number);
            return;
        }
        case 2: {
            // The same check and write as for a part, but for the part's oscillator picked by
            // waveIndex.
            if (card == host->GetOscParam(part, osc, OscParamId::WaveBank) &&
                number == host->GetOscParam(part, osc, OscParamId::WaveNumber) && delegate_)
                delegate_->sameSoundSelected();
            PageEngineLock guard(*host);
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
    // A tap past the listed sounds is ignored.
    if (i >= info().size()) return;
    // The cast gives null for a cell that is not loaded; the sound is still applied, just with an
    // empty name.
    auto cell = std::dynamic_pointer_cast<R5SoundCell>(collectionView->cellForItemAtIndexPath(indexPath));
    const SoundInfo picked = info()[i];
    applySound(picked.CardIndex, picked.SoundIndex, cell ? cell->soundName() : "");
    // The cell is marked only after the sound has been applied.
    if (cell) cell->setIsLastSelected(true);
}

}  // namespace vx
