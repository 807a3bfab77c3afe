/*
 * Reads the vx_render command line into RenderOptions. Every option except --help takes the next
 * argument as its value. Numeric values go through ParseWholeInt and ParseFiniteDouble, which
 * NoteEvents also uses for note fields. After the loop, an output file is required, and notes and
 * a MIDI file are mutually exclusive.
 */
#include "tools/vx_render/RenderOptions.h"

#include <cmath>
#include <cstdlib>

const char* const kRenderUsage =
    "usage: vx_render [--bank B --performance P] [--program B:N] [--notes \"60:100:0.0-1.5,...\"]\n"
    "                 [--midi FILE.mid] [--seconds S] [--rate HZ --slice FRAMES] [--import FILE.syx]\n"
    "                 [--load FILE.vmx|FILE.fxb|FILE.fxp] [--save FILE.vmx] --out FILE.wav\n";

bool ParseWholeInt(const std::string& text, int& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    // The whole text must be a number. Leading whitespace is skipped by strtol, but trailing text
    // is refused. The ±1,000,000 bound also keeps the cast from long to int in range.
    if (*end != '\0' || v < -1000000 || v > 1000000) return false;
    out = int(v);
    return true;
}

bool ParseFiniteDouble(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    // Infinities and NaN are refused even when strtod reads them whole, as are empty text and any
    // trailing characters.
    return *end == '\0' && std::isfinite(out);
}

bool ParseRenderOptions(int argc, char** argv, RenderOptions& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            o.help = true;
            return true;
        }
        // A value is taken without looking at it, so "--out --help" writes to a file named --help
        // instead of printing the usage.
        if (i + 1 >= argc) {
            error = "missing value after " + a;
            return false;
        }
        const std::string v = argv[++i];
        bool ok = true;
        if (a == "--bank") {
            ok = ParseWholeInt(v, o.bank) && o.bank >= 0;
        } else if (a == "--performance") {
            ok = ParseWholeInt(v, o.performance) && o.performance >= 0;
        } else if (a == "--program") {
            const size_t colon = v.find(':');
            ok = colon != std::string::npos && ParseWholeInt(v.substr(0, colon), o.programBank) &&
                 ParseWholeInt(v.substr(colon + 1), o.program) && o.programBank >= 0 && o.program >= 0;
            if (!ok) {
                error = "bad program " + v + " (expected B:N)";
                return false;
            }
        } else if (a == "--notes") {
            o.notes = v;
        } else if (a == "--midi") {
            o.midi = v;
        } else if (a == "--seconds") {
            // --seconds must be above 0; the -1 default, meaning until two seconds after the last
            // event, can therefore only come from leaving the option out.
            ok = ParseFiniteDouble(v, o.seconds) && o.seconds > 0 && o.seconds <= 3600;
        } else if (a == "--rate") {
            ok = ParseWholeInt(v, o.rate) && o.rate >= 8000 && o.rate <= 192000;
        } else if (a == "--slice") {
            // The upper bound is the same as kMaxSlice in HostRateRender.
            ok = ParseWholeInt(v, o.slice) && o.slice >= 1 && o.slice <= 65534;
        } else if (a == "--out") {
            o.out = v;
        } else if (a == "--load") {
            o.loadPath = v;
        } else if (a == "--save") {
            o.savePath = v;
        } else if (a == "--import") {
            o.importPath = v;
        } else {
            error = "unknown option " + a;
            return false;
        }
        if (!ok) {
            // Dropping the leading "--" gives errors like "bad value for rate: 7000". --program
            // reports its own message above, because it can fail in two fields.
            error = "bad value for " + a.substr(2) + ": " + v;
            return false;
        }
    }
    if (o.out.empty()) {
        error = "no output file (--out FILE.wav)";
        return false;
    }
    if (!o.notes.empty() && !o.midi.empty()) {
        error = "give --notes or --midi, not both";
        return false;
    }
    return true;
}
