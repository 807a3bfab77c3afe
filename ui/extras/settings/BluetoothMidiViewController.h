// BluetoothMidiViewController: what the settings menu's "Bluetooth MIDI" row opens. The phone's Bluetooth
// MIDI panel (CABTMIDICentralViewController) has no counterpart here, so the page says that Bluetooth MIDI
// is not available and where MIDI devices come from instead.
#pragma once

#include <memory>

#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIViewController.h"

namespace vx {

class BluetoothMidiViewController : public UIViewController {
  public:
    static constexpr const char* kNotAvailableText = "Bluetooth MIDI is not available here.";

    BluetoothMidiViewController();

    CGSize preferredContentSize() const override { return {350, 200}; }
    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

    UILabel* messageLabel() const { return message_.get(); }
    UILabel* hintLabel() const { return hint_.get(); }

  private:
    std::shared_ptr<UILabel> message_, hint_;
};

}  // namespace vx
