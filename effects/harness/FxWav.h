#pragma once

// WAV files for the effect harness: reads 8/16/24/32-bit PCM and 32-bit float, mono or more
// channels (the first two are used, mono is doubled), resampled linearly to the requested rate;
// writes stereo 32-bit float atomically (temporary file in the same folder, then rename).

#include <string>

#include "effects/harness/FxSignals.h"

bool FxReadWav(const std::string& path, double sampleRate, FxStereo* out, std::string* error);
bool FxWriteWav(const std::string& path, const FxStereo& signal, int sampleRate, std::string* error);
