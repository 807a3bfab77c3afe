// The command line of ivelmorantix:
//   ivelmorantix [--phone] [--load-meter] [--audio auto|jack|pulse|alsa|null] [--seconds S] [FILE...]
// FILE: documents to open once the app is up (.syx, .fxb, .vmx; others are ignored).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"

struct ProgramOptions {
    bool help = false;
    bool phone = false;
    bool loadMeter = false;
    std::optional<vx::AudioBackend> backend;  // none: the app's own choice
    double seconds = 0;                       // > 0: quit (the whole shutdown path) after this long
    std::vector<std::string> files;
};

extern const char* const kProgramUsage;

// False with the reason in `error` for an unknown option or a bad value.
bool ParseProgramOptions(int argc, char** argv, ProgramOptions& options, std::string& error);
