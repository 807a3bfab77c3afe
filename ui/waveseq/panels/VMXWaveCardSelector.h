// VMXWaveCardSelector: the strip of cards over the step wave browser, one square cell per bank that holds
// single waves (10 .. 16: "ROM 11", "CARD 1" .. "CARD 6"), each a card picture with its short name under
// it (VMXWaveCardCell). A tap names the card the browser lists; the listed card shows a highlighted
// background and title.
//
//   auto strip = std::make_shared<vx::VMXWaveCardSelector>(CGRectMake(0, 32, 429, 90));
//   strip->setProtocol(browser);   // asks browserType and currentCardIndex, reports setCurrentCardIndex
//   strip->updateUI();
//   strip->resetScrollPosition();   // the listed card two places from the left edge
//
// One row of cells (H - 1) x (H - 1), 1 pt apart, for a strip H high. Main thread only.
#pragma once

#include "ui/shared/select/CardStripSelector.h"

namespace vx {

class PageEngine;

class VMXWaveCardSelector : public CardStripSelector {
  public:
    static constexpr const char* kCellIdentifier = "VMXWaveCardCell";
    explicit VMXWaveCardSelector(const CGRect& frame);  // initWithFrame:

    void setupOutlets();
    void updateUI();
    PageEngine* host() const;

  protected:
    // A step's browser (type 3) lists the banks that hold single waves.
    bool listsBank(int64_t browserType, int bank) const override;
};

}  // namespace vx
