// Stand-in for the sound browser: what the main screen asks of it (its type, part and oscillator, start
// and stop), a fade in when it starts and a fade out of 0.3 s when it stops, after which it posts
// VMXHostBrowserDidClosed. Nothing is posted once it is gone. Replaced by the sound browser's own page.
#pragma once

#include "ui/main/standins/StandInPage.h"

namespace vx {

class R5ProgramBrowserViewController : public StandInPage {
  public:
    static constexpr double kFadeSeconds = static_cast<double>(0.3f);

    R5ProgramBrowserViewController();

    int browserType() const { return browserType_; }
    void setBrowserType(int type);
    int partIndex() const { return partIndex_; }
    void setPartIndex(int part) { partIndex_ = part; }
    int waveIndex() const { return waveIndex_; }
    void setWaveIndex(int osc) { waveIndex_ = osc; }

    void startBrowse();
    // Fades out, then reports that the browser has closed (once, however often it is asked).
    void stopBrowse();
    bool isStopping() const { return stopping_; }

  private:
    int browserType_ = -1;
    int partIndex_ = 0, waveIndex_ = 0;
    bool stopping_ = false;
};

}  // namespace vx
