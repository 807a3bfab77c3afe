#include "ui/extras/settings/BluetoothMidiViewController.h"

#include <algorithm>

#include "ui/kit/VMXUIFactory.h"

namespace vx {

// Shows a fixed message and a hint as two centred multi-line labels. They are built in viewDidLoad
// and placed on each layout pass, which relies on viewDidLoad having created them first.
BluetoothMidiViewController::BluetoothMidiViewController() { setTitle("Bluetooth MIDI"); }

void BluetoothMidiViewController::viewDidLoad() {
    view()->setBackgroundColor(UIColor::colorWithWhite(0.95, 1));
    message_ = std::make_shared<UILabel>();
    message_->setText(kNotAvailableText);
    message_->setFont(UIFont::fontWithName("Roboto-Regular", 15));
    message_->setTextColor(VMXUIFactory::titleDarkLabelColor());
    message_->setTextAlignment(NSTextAlignmentCenter);
    message_->setNumberOfLines(0);
    view()->addSubview(message_);
    hint_ = std::make_shared<UILabel>();
    hint_->setText(
        "Connect MIDI devices through the system's MIDI connections (ALSA or JACK); they appear as "
        "MIDI sources of the app.");
    hint_->setFont(VMXUIFactory::functionLabelFont());
    hint_->setTextColor(VMXUIFactory::titleDarkLabelColor());
    hint_->setTextAlignment(NSTextAlignmentCenter);
    hint_->setNumberOfLines(0);
    view()->addSubview(hint_);
}

void BluetoothMidiViewController::viewWillLayoutSubviews() {
    const CGRect b = view()->bounds();
    // Width is capped at 350 less 40 of margin and then centred: a 320-wide view gives width 280
    // at x 20, a 1024-wide view gives 310 at x 357.
    const double width = std::min(b.size.width, 350.0) - 40;
    const double x = (b.size.width - width) / 2;
    message_->setFrame(CGRectMake(x, 40, width, 44));
    hint_->setFrame(CGRectMake(x, 96, width, 60));
}

}  // namespace vx
