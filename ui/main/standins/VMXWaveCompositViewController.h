// Stand-in for the oscillator editor (pages 6 to 13 and 15 to 17): one page whose content type says which
// editor it shows, changed in place. Replaced by the oscillator pages' own editor.
#pragma once

#include "ui/main/standins/StandInPage.h"

namespace vx {

class VMXWaveCompositViewController : public StandInPage {
  public:
    explicit VMXWaveCompositViewController(int type);  // initWithContentType:

    int type() const { return type_; }
    void setTypeAnimated(int type, bool animated);
    int typeChanges() const { return typeChanges_; }

  private:
    int type_;
    int typeChanges_ = 0;
};

}  // namespace vx
