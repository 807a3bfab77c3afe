// R5CardCell: a card of the sound browser's strip: a VMXWaveCardCell that shows the sound browser's card
// pictures (cardPictureName) in its content view; a cell without a card hides both the cell and the
// content view.
#pragma once

#include "ui/shared/select/CardPictures.h"
#include "ui/shared/select/CardTables.h"
#include "ui/shared/select/VMXWaveCardCell.h"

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
    std::string pictureName(int card) const override { return cardPictureName(card); }
    void registerPictures() const override { registerCardPictures(); }
};

}  // namespace vx
