/*
 * Parses the command line in one pass into ProgramOptions. It stops at the first bad argument and
 * puts the reason in error.
 */
#include "ivelmorantix/program/ProgramOptions.h"

#include <cmath>
#include <cstdlib>

const char* const kProgramUsage =
    "usage: ivelmorantix [--phone] [--load-meter] [--audio auto|jack|pulse|alsa|null] [--seconds S] "
    "[FILE...]\n";

bool ParseProgramOptions(int argc, char** argv, ProgramOptions& o, std::string& error) {
    bool filesOnly = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Anything not starting with '-' is a file, including an empty argument. After "--" every
        // argument is a file, so "-- --phone" adds a file named "--phone". A lone "-" falls
        // through to "unknown option".
        if (filesOnly || a.empty() || a[0] != '-') {
            o.files.push_back(a);
        } else if (a == "--") {
            filesOnly = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--phone") {
            o.phone = true;
        } else if (a == "--load-meter") {
            o.loadMeter = true;
        } else if (a == "--audio" || a == "--seconds") {
            if (i + 1 >= argc) {
                error = "missing value after " + a;
                return false;
            }
            const std::string v = argv[++i];
            if (a == "--audio") {
                o.backend = vx::audioBackendFromName(v);
                if (!o.backend) {
                    error = "unknown audio backend " + v + " (auto, jack, pulse, alsa or null)";
                    return false;
                }
            } else {
                char* end = nullptr;
                o.seconds = std::strtod(v.c_str(), &end);
                // strtod must consume the whole value and yield a finite number from 0 to 86400.
                // "2.5" is accepted, while "", "5s", "inf" and "-1" are rejected.
                if (end == v.c_str() || *end != '\0' || !std::isfinite(o.seconds) || o.seconds < 0 ||
                    o.seconds > 86400) {
                    error = "bad value for --seconds: " + v;
                    return false;
                }
            }
        } else {
            error = "unknown option " + a;
            return false;
        }
    }
    return true;
}
