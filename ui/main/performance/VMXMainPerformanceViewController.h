// VMXMainPerformanceViewController: a compact performance page with two macro knobs and the vector
// joystick. ATTACK sets the amplifier envelope's attack time and CUTOFF the filter cutoff of every
// oscillator of every part at once; the joystick plays the vector mix by sending the joystick's two
// controllers as MIDI control changes on the global channel, as an external controller would.
//
//   auto page = std::make_shared<vx::VMXMainPerformanceViewController>();
//
// The knobs start at 0 each time the view is made and are not read back; the joystick shows the
// engine's position when the page appears and after every performance change while it is shown.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIViewController.h"
#include "ui/kit/VMXRotaryKnob.h"
#include "ui/shared/VMXJoyStick.h"

namespace vx {

class VMXMainPerformanceViewController : public UIViewController {
  public:
    static constexpr int kKnobResolution = 100;                   // values 0..99
    static constexpr int kJoystickXSlot = 2, kJoystickYSlot = 3;  // controller assignment slots

    VMXMainPerformanceViewController();
    ~VMXMainPerformanceViewController() override;

    VMXRotaryKnob* attackKnob() const { return attackKnob_.get(); }
    VMXRotaryKnob* cutoffKnob() const { return cutoffKnob_.get(); }
    VMXJoyStick* joystickView() const { return joystickView_.get(); }

    void knobValueChanged(UIControl* knob);
    void joyStickValueChanged(UIControl* joystick);
    void ResetJoyStickValue();
    void performanceParamModified(const Notification& notification);
    void sendMidi(const std::vector<uint8_t>& message);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void viewWillLayoutSubviews() override;

  private:
    std::shared_ptr<VMXRotaryKnob> attackKnob_, cutoffKnob_;
    std::shared_ptr<UILabel> attackCaption_, cutoffCaption_, joystickCaption_;
    std::shared_ptr<VMXJoyStick> joystickView_;
    std::vector<ObserverToken> observers_;
};

}  // namespace vx
