// The crawl's and the monkey's proof of the frame the program's window kept (HeadlessHost::
// checkRetainedFrame): a frame is drawn and compared with a fresh drawing of the window. A view that changed
// what it draws without asking to be drawn again shows as a fault naming the screen, the pixels and the
// class of the view drawn topmost there:
//
//   const std::string fault = keptFrameFault(stage);   // "" when the kept frame is right
//   // "page07-WAVE: 2 pixels (up to 40 steps) differ from a fresh drawing: 435,107 1x1 in VMXRotaryKnob"
#pragma once

#include <string>

namespace vx::test {

class ProgramStage;

std::string keptFrameFault(ProgramStage& stage);

}  // namespace vx::test
