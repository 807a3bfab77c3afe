// Where the controls of a part list MIDI row stand: the seven MIDI columns spread over the page's width
// (1024 pt on a tablet, 667 pt on a phone, stretched to the row's width), on the same band as a part
// strip's controls. The page's captions line up with these columns.
#pragma once

#include "ui/shared/PartStripLayout.h"

namespace vx {

struct PartMidiRowLayout {
    using Column = PartStripLayout::Column;
    double designWidth;
    Column keyZone, velocityZone, detune, transpose, sustain, voiceMode, keyPriority;

    static const PartMidiRowLayout& forIdiom(bool tablet);
    double horizontalScale(double width) const { return width > 0 ? width / designWidth : 1; }
};

}  // namespace vx
