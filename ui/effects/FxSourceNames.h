// The names the effect pages give the values of their source buttons and source lists: the effect
// modulation sources (FxModSource 0..14), the vocoders' inputs and the compressor's control sources.
//
//   button->setTitle(vx::fxSourceName(vx::fxModSourceButtonNames(), source), UIControlStateNormal);
#pragma once

#include <string>
#include <vector>

namespace vx {

inline constexpr int kFxModSourceCount = 15;
inline constexpr int kFxModSourceFootswitchToggle = 8;

// As the source list shows them: "NONE", "WHEEL", ... "FSWTOG" ... "JOY-Y".
const std::vector<std::string>& fxModSourceListNames();
// As the buttons show them: the same, with source 8 as "FSW" over "TOG" on two lines.
const std::vector<std::string>& fxModSourceButtonNames();
// "A", "B", "C", "D".
const std::vector<std::string>& fxVocoderSourceNames();
// "NORMAL", "BUS A+B", "BUS C+D", "BUS A", "BUS B", "BUS C", "BUS D".
const std::vector<std::string>& fxCompressorSourceNames();

// Entry `value` of the names; empty for a negative value or one past the last name.
std::string fxSourceName(const std::vector<std::string>& names, int value);

}  // namespace vx
