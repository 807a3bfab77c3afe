// R5SoundCell: one sound of the sound browser's grid (a SoundGridCell): its number, its name (the engine's
// display name, padded with spaces to 63 characters: a performance's, a program's or a wave's by the
// browser type) and an emblem in its card's colour; on a phone the title starts 34 points in.
//
//   cell->initialize();
//   cell->setProtocol(browser);
//   cell->setInfo({false, card, number, 0});
//   cell->updateUI();
#pragma once

#include <string>

#include "ui/shared/select/SoundGridCell.h"

namespace vx {

class R5SoundCell : public SoundGridCell {
  public:
    explicit R5SoundCell(const CGRect& frame) : SoundGridCell(frame) {}

    std::string soundName() const override;
    static std::string retrievePerformanceName(int card, int number);
    static std::string retrievePatchName(int card, int number);
    static std::string retrieveWaveName(int card, int number);

  protected:
    UIColor emblemColor(int card) const override;
    double titleIndent() const override;
    // Dark text on a lit emblem of a light card (the pastel and white ones), which would swallow light text.
    UIColor selectedTextColor() const override;
};

}  // namespace vx
