// 16-bit stereo PCM WAV output.
#pragma once

#include <string>
#include <vector>

// Writes through a temporary file renamed into place; false leaves any old file as it was.
bool WriteStereoWav(const std::string& path, const std::vector<float>& left, const std::vector<float>& right,
                    int rate);
