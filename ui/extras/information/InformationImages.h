// The information screen's named images, drawn by our own code (plain glyphs, no company's mark) and
// registered in the image registry so that UIImage::imageNamed finds them:
//
//   "vmx_icon"              48 x 48 pt  the app's icon: the four corners of the vector mix with the
//                                       joystick's point between them, on a dark rounded square
//   "tavo_logo"             48 x 48 pt  newsletter: an envelope
//   "fb_logo"               48 x 48 pt  "Like Us": a heart
//   "tw_logo"               48 x 48 pt  "Follow Us": a bell
//   "MenuHeaderBackground"  30 x 30 pt  the section header's band, a soft vertical shade with a rule at
//                                       its foot; stretch it with caps of 10 pt left and top
//
// and the icons of the app-information table's rows, 48 x 48 pt each: "midi_socket_icon" (a MIDI
// socket), "patch_cable_icon" (two programs joined by a cable), "keys_icon" (piano keys),
// "render_icon" (a wave written into a page) and "play_icon" (play, with the sound going out).
//
// registerInformationImages() registers them once; the screen calls it before asking for them.
#pragma once

namespace vx {

inline constexpr double kInformationIconSize = 48;

void registerInformationImages();

}  // namespace vx
