// The text tables that several value formatters share: effect rates, filter frequencies, delay ratios.
#pragma once

namespace vx {

inline constexpr int kRateTextCount = 101;       // index 0 "FIXED", then Hz
inline constexpr int kFrequencyTextCount = 30;   // 20 Hz .. 15 kHz, six characters each
inline constexpr int kDelayRatioTextCount = 43;  // "1:1" .. "8:7"

extern const char* const kRateTexts[kRateTextCount];
extern const char* const kFrequencyTexts[kFrequencyTextCount];
extern const char* const kDelayRatioTexts[kDelayRatioTextCount];

}  // namespace vx
