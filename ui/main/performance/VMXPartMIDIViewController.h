// VMXPartMIDIViewController: one row of the part list's MIDI form: transpose, detune, key zone, velocity
// zone, sustain, voice mode and key priority of one part, written into the engine at once and redrawn
// from its notifications while shown. Every note the engine plays is marked on the key zone. The controls'
// actions and refresh are those of the part strip (PartRowViewController).
//
//   auto row = std::make_shared<vx::VMXPartMIDIViewController>();
//   row->setPartIndex(2);                  // before the view loads
#pragma once

#include <memory>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "ui/shared/PartRowViewController.h"

namespace vx {

class VMXPartMIDIViewController : public PartRowViewController {
  public:
    VMXPartMIDIViewController();
    ~VMXPartMIDIViewController() override;

    void updateUIAnimated(bool animated);
    void updateUI() { updateUIAnimated(false); }

    void performanceDidChange(const Notification& notification);
    void midiEventDidReached(const Notification& notification);

    static std::string voiceModeString(int voiceMode);  // the long names on every device

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void viewWillLayoutSubviews() override;

  private:
    bool tablet_;
    std::vector<ObserverToken> observers_;
};

}  // namespace vx
