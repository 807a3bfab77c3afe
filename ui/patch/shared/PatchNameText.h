// The title the patch controls show for a part: its program's name without trailing white space, or
// "----" while the part plays no program (program -1) or the name cannot be read.
//
//   patchButton->setTitle(vx::patchNameText(host, part), UIControlStateNormal);
#pragma once

#include <string>

namespace vx {

class PageEngine;

inline constexpr const char* kNoPatchName = "----";

std::string patchNameText(PageEngine* host, int part);

}  // namespace vx
