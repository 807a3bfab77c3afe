// The command line of vx_render.
#pragma once

#include <string>

struct RenderOptions {
    int bank = -1;         // -1: not given
    int performance = -1;  // -1: not given
    int programBank = -1;  // --program B:N plays one program alone on part 1
    int program = -1;
    double seconds = -1.0;  // -1: until two seconds after the last event
    int rate = 0;           // host rate for --rate; 0: the engine rate
    int slice = 512;        // host slice size with --rate
    std::string notes, midi, out;
    std::string loadPath, savePath, importPath;
    bool help = false;  // --help or -h: print the usage and nothing else
};

extern const char* const kRenderUsage;

// Reads argv into options; false with a one-line reason on a bad or unknown option. --help (or -h) anywhere
// sets `help` and ends the reading.
bool ParseRenderOptions(int argc, char** argv, RenderOptions& options, std::string& error);

bool ParseWholeInt(const std::string& text, int& out);
bool ParseFiniteDouble(const std::string& text, double& out);
