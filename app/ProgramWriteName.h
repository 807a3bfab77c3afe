// ProgramWriteName: the name a typed text becomes when a sound is written into a user bank: every
// character outside printable ASCII (space to tilde) removed; nothing left but blanks: the local date and
// time "HH:mm yy-MM-dd"; 15 characters or fewer: padded with spaces to 16. Longer names pass unpadded
// (the engine keeps what its record holds).
//
//   programWriteName("Pad ✓", now);   // "Pad             "
#pragma once

#include <chrono>
#include <string>

namespace vx {

std::string programWriteName(const std::string& typed, std::chrono::system_clock::time_point now);

}  // namespace vx
