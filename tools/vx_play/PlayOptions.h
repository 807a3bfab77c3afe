// The command line of vx_play.
#pragma once

#include <string>

#include "platform/audio/AudioBackend.h"

struct PlayOptions {
    int bank = -1;  // -1: not given (the engine's start performance plays)
    int performance = -1;
    std::string notes;      // "key:velocity:start-end,..." in seconds from the start
    double seconds = -1.0;  // -1: 1.5 s after the last note, or until a signal when there are none
    vx::AudioBackend backend = vx::AudioBackend::Automatic;
    unsigned bufferFrames = 512;
    bool help = false;
};

// Reads argv into options; false with a one-line reason on a bad or unknown option.
bool ParsePlayOptions(int argc, char** argv, PlayOptions& options, std::string& error);

extern const char* const kPlayUsage;
