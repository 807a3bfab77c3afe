// WaveSeqSoundCell: one wave of the step wave browser's grid (a SoundGridCell): its number (from 32), its
// name as the engine gives it (10 characters) and an emblem in its card's colour (the 40 colours of
// stepCardColour).
#pragma once

#include <string>

#include "ui/shared/select/SoundGridCell.h"

namespace vx {

// One listed wave of a step's card.
using waveSeq_SoundInfo = SoundInfo;

class WaveSeqSoundCell : public SoundGridCell {
  public:
    explicit WaveSeqSoundCell(const CGRect& frame) : SoundGridCell(frame) {}

    std::string soundName() const override;
    static std::string retrieveWaveName(int card, int wave);

  protected:
    UIColor emblemColor(int card) const override;
};

}  // namespace vx
