/*
 * Shows the step wave browser's card strip, one row of VMXWaveCardCell cells, listing banks only
 * while the browser is of the step type; updateUI re-insets the strip and reloads it.
 */
#include "ui/waveseq/panels/VMXWaveCardSelector.h"

#include "ui/shared/EngineAccess.h"
#include "ui/shared/ScreenPage.h"
#include "ui/shared/select/VMXWaveCardCell.h"

namespace vx {

VMXWaveCardSelector::VMXWaveCardSelector(const CGRect& frame) : CardStripSelector(frame) { setupOutlets(); }

void VMXWaveCardSelector::setupOutlets() { setupStrip<VMXWaveCardCell>(1, kCellIdentifier); }

PageEngine* VMXWaveCardSelector::host() const { return engineHost(); }

bool VMXWaveCardSelector::listsBank(int64_t browserType, int bank) const {
    // Any other browser type, or a bank that is not a wave group, leaves the bank off the strip.
    return browserType == BrowserTypeWaveSeqStep && PageEngine::IsWaveGroupBank(bank);
}

void VMXWaveCardSelector::updateUI() {
    placeStripInset();
    cardTable()->reloadData();
}

}  // namespace vx
