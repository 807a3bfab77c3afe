// R5CardCell: a card of the sound browser's strip: a VMXWaveCardCell whose picture and title sit in its
// content view; a cell without a card hides both the cell and the content view.
#pragma once

#include "ui/waveseq/select/VMXWaveCardCell.h"

namespace vx {

class R5CardCell : public VMXWaveCardCell {
  public:
    explicit R5CardCell(const CGRect& frame) : VMXWaveCardCell(frame) {}

  protected:
    UIView* partsHost() override { return contentView(); }
    void showNoCard() override {
        setAlpha(0);
        contentView()->setAlpha(0);
    }
};

}  // namespace vx
