// Stand-in for the step screen (pages 1 and 4): its two modes, step sequences (0) and part mixer rows (1),
// and the switch of its oscilloscope animation. Replaced by the step screen's own page.
#pragma once

#include "ui/main/standins/StandInPage.h"

namespace vx {

class VMXMainStepSeqViewController : public StandInPage {
  public:
    VMXMainStepSeqViewController();

    int mode() const { return mode_; }
    // Before the view exists.
    void setMode(int mode);
    // Switches in place; a mode equal to the present one is ignored.
    void setModeAnimated(int mode, bool animated);
    int modeSwitches() const { return modeSwitches_; }

    // Starts (YES) or suspends (NO) the oscilloscope animation.
    void activateGL(bool active) { glActive_ = active; }
    bool glActive() const { return glActive_; }

  private:
    int mode_ = 0;
    int modeSwitches_ = 0;
    bool glActive_ = true;
};

}  // namespace vx
