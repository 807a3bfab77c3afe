/*
 * Parses vx_play's command line into `PlayOptions`. Each option except `--help` takes the next
 * argument as its value. Numbers are range-checked here, the backend name is mapped to its enum,
 * and the notes string is kept raw for `ParseNoteList` in main. The first bad option stops parsing
 * with a one-line reason.
 */
#include "tools/vx_play/PlayOptions.h"

#include "tools/vx_render/RenderOptions.h"

const char* const kPlayUsage =
    "usage: vx_play [--bank B --performance P] [--notes \"60:100:0.0-1.5,...\"] [--seconds S]\n"
    "               [--audio auto|jack|pulse|alsa|null] [--buffer FRAMES]\n";

bool ParsePlayOptions(int argc, char** argv, PlayOptions& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            o.help = true;
            continue;
        }
        // The value is required before the option name is checked, so an unknown option given last
        // reports "missing value" rather than "unknown option".
        if (i + 1 >= argc) {
            error = "missing value after " + a;
            return false;
        }
        const std::string v = argv[++i];
        int n = 0;
        if (a == "--bank" || a == "--performance" || a == "--buffer") {
            // Negative numbers are refused, so the -1 meaning "not given" cannot be passed
            // explicitly. Upper limits for bank and performance are checked in main against the
            // host's counts.
            if (!ParseWholeInt(v, n) || n < 0) {
                error = "bad value for " + a + ": " + v;
                return false;
            }
            if (a == "--bank") o.bank = n;
            if (a == "--performance") o.performance = n;
            if (a == "--buffer") o.bufferFrames = static_cast<unsigned>(n);
        } else if (a == "--notes") {
            o.notes = v;
        } else if (a == "--seconds") {
            // Zero is accepted; the upper limit is 86400 seconds, one day.
            if (!ParseFiniteDouble(v, o.seconds) || o.seconds < 0 || o.seconds > 86400) {
                error = "bad value for --seconds: " + v;
                return false;
            }
        } else if (a == "--audio") {
            const auto backend = vx::audioBackendFromName(v);
            if (!backend) {
                error = "unknown audio backend " + v + " (auto, jack, pulse, alsa or null)";
                return false;
            }
            o.backend = *backend;
        } else {
            error = "unknown option " + a;
            return false;
        }
    }
    return true;
}
