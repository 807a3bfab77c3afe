// A board of the kit's editors as the pages use them: the envelope editor in each of its five modes
// (with the value bubble over a held point), the pitch and modulation wheels, a button bank and a piano
// keyboard with a chord lit. Laid out for the phone's 667 x 375 points and scaled to fill any frame;
// every control works (the editors redraw after a drag, the bank keeps its radio state).
//
//   auto board = vx::makeKitEditorsGallery(window->bounds());
//   window->addSubview(board);            // the bubble appears once the board is in a window
//
// The keyboard reports to no one; give it a delegate to play it (findKitView in ScaledBoard.h finds it).
#pragma once

#include <memory>

#include "platform/uikit/UIView.h"

namespace vx {

std::shared_ptr<UIView> makeKitEditorsGallery(const CGRect& frame);

}  // namespace vx
