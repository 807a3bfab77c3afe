// The names that the part pages show for a part's scale, root key, voice mode and key priority. An index
// outside a table gives "".
//
//   button->setTitle(vx::scaleName(host->GetPartParam(part, PartParamId::Scale)), UIControlStateNormal);
#pragma once

#include <string>
#include <vector>

namespace vx {

inline constexpr int kScaleCount = 16;
inline constexpr int kRootKeyCount = 12;

// "EQUAL TEMP 1", "EQUAL TEMP 2", "PURE MAJOR", "PURE MINOR", "USER 1" .. "USER 12".
std::string scaleName(int scale);
// "C", "C#", ... "B".
std::string rootKeyName(int key);
// "---", "POLYPHONIC", "UNI RETRIG", "UNI LEGATO"; the short names "---", "POLY", "RETRIG", "LEGATO".
std::string voiceModeName(int voiceMode, bool shortNames = false);
// "LOW", "HI", "LAST", "---".
std::string keyPriorityName(int keyPriority);

}  // namespace vx
