// Stand-ins for the wide pages and the pages without a control of their own that the page factory makes
// until their own work lands: the wave overview (page 5, made from its interface file's name), the
// performance page (25), the performance bank list (26) and the oscillator morph page (27).
// Each file of a real page replaces its class here.
#pragma once

#include <string>

#include "ui/main/standins/StandInPage.h"

namespace vx {

class VMXMainWaveViewController : public StandInPage {
  public:
    // initWithNibName:bundle: with the class's own name and the main bundle.
    explicit VMXMainWaveViewController(const std::string& nibName = "VMXMainWaveViewController")
        : StandInPage("WAVES", "the waves of every part's oscillators"), nibName_(nibName) {}
    const std::string& nibName() const { return nibName_; }

  private:
    std::string nibName_;
};

class VMXMainPerformanceViewController : public StandInPage {
  public:
    VMXMainPerformanceViewController()
        : StandInPage("PERFORM", "attack and cutoff macros, the vector joystick") {}
};

class VMXPerformanceBrowserViewController : public StandInPage {
  public:
    VMXPerformanceBrowserViewController() : StandInPage("BANKS", "every performance of the 21 banks") {}
};

class VMXPartMorphViewController : public StandInPage {
  public:
    VMXPartMorphViewController()
        : StandInPage("OSC MORPH", "the current part's oscillators and vector mix") {}
};

}  // namespace vx
