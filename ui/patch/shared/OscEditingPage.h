// OscEditingPage: what every page that edits one oscillator answers, whatever its base — the pages on the
// oscillator page base (VMXWaveViewController) and the patch pages that are plain view controllers alike.
// Creators set the oscillator through it; a page made for one fixed oscillator (a column A..D of the
// oscillator tab pages) is told to keep it, and then ignores VMXHostCurrentOscDidChanged.
//
//   if (auto* oscPage = dynamic_cast<vx::OscEditingPage*>(page.get())) {
//       oscPage->setOscIndex(column);
//       oscPage->setKeepsOsc(true);   // this column stays on its oscillator
//   }
#pragma once

namespace vx {

class OscEditingPage {
  public:
    virtual ~OscEditingPage() = default;

    // The oscillator the page edits, 0 = A .. 3 = D.
    virtual int oscIndex() const = 0;
    virtual void setOscIndex(int index) = 0;

    // False (the default): the page follows the engine's current oscillator while on screen.
    virtual bool keepsOsc() const = 0;
    virtual void setKeepsOsc(bool keeps) = 0;
};

}  // namespace vx
