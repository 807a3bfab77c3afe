// vx_fx: lists the effect types, or renders one effect type offline at 31,250 Hz to a stereo WAV.
//
//   vx_fx --list
//   vx_fx --help
//   vx_fx --type N [--param INDEX=VALUE ...] --input impulse|sine:HZ|noise|FILE.wav
//         [--seconds S] --out FILE.wav

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "effects/FxCatalog.h"
#include "effects/FxDenormals.h"
#include "effects/FxTypeRegistry.h"
#include "effects/harness/FxHarness.h"
#include "effects/harness/FxWav.h"

namespace {

// The rate used to size generated inputs, to read and write the WAV files, and to set the sine
// frequency limit.
constexpr int kRate = 31250;
constexpr double kMaxSeconds = 600.0;

// Prints the usage text and returns status unchanged, so a caller can return it straight from
// main.
int Usage(FILE* out, int status) {
    std::fprintf(out,
                 "usage: vx_fx --list\n"
                 "       vx_fx --type N [--param INDEX=VALUE ...] --input impulse|sine:HZ|noise|FILE.wav"
                 " [--seconds S] --out FILE.wav\n");
    return status;
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "vx_fx: %s\n", message.c_str());
    return 1;
}

// Accepts only a whole base-10 string: trailing characters or an out-of-range value (errno set)
// fail, and *out is left untouched on failure.
bool ParseInt(const std::string& s, long* out) {
    if (s.empty()) return false;
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    if (errno != 0 || end == nullptr || *end != '\0') return false;
    *out = v;
    return true;
}

bool ParseDouble(const std::string& s, double* out) {
    if (s.empty()) return false;
    errno = 0;
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    // Also rejects infinities and NaN, so 'inf' cannot pass as a duration or a frequency.
    if (errno != 0 || end == nullptr || *end != '\0' || !std::isfinite(v)) return false;
    *out = v;
    return true;
}

int List() {
    // One line per effect type: its number, then its name.
    for (int t = 0; t < kFxTypeCount; ++t) std::printf("%d %s\n", t, FxTypeName(t));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // --list is accepted only on its own; mixed with other options, the parse loop rejects it.
    if (args.size() == 1 && args[0] == "--list") return List();
    // --help or -h anywhere wins before any other option is checked.
    for (const std::string& a : args)
        if (a == "--help" || a == "-h") return Usage(stdout, 0);

    long type = -1;
    bool haveType = false;
    std::vector<std::pair<long, long>> params;
    std::string input, out;
    double seconds = 2.0;
    // Each option takes the next argument as its value and the index skips past it; a repeated
    // option overrides the earlier one, except --param, which adds up.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--list") return Fail("--list takes no other options");
        // When the last argument has no value after it, a known option reports its missing value
        // and anything else is reported as unknown.
        if (i + 1 >= args.size()) {
            if (a == "--type" || a == "--param" || a == "--input" || a == "--seconds" || a == "--out")
                return Fail("option " + a + " needs a value");
            return Fail("unknown option '" + a + "'");
        }
        const std::string& v = args[++i];
        if (a == "--type") {
            if (!ParseInt(v, &type) || type < 0 || type >= kFxTypeCount)
                return Fail("bad effect type '" + v + "' (0..55; see vx_fx --list)");
            haveType = true;
        } else if (a == "--param") {
            size_t eq = v.find('=');
            long index = 0, value = 0;
            // Splits at the first '=', and both sides must be plain integers; the range is checked
            // later against the chosen effect.
            if (eq == std::string::npos || !ParseInt(v.substr(0, eq), &index) ||
                !ParseInt(v.substr(eq + 1), &value))
                return Fail("bad parameter '" + v + "' (INDEX=VALUE, integers)");
            params.emplace_back(index, value);
        } else if (a == "--input") {
            input = v;
        } else if (a == "--seconds") {
            if (!ParseDouble(v, &seconds) || seconds <= 0.0 || seconds > kMaxSeconds)
                return Fail("bad duration '" + v + "' (seconds, above 0 and at most 600)");
        } else if (a == "--out") {
            out = v;
        } else {
            return Fail("unknown option '" + a + "'");
        }
    }
    // Missing type, input or output gives the usage text and status 2, while parse errors return 1
    // through Fail.
    if (!haveType || input.empty() || out.empty()) return Usage(stderr, 2);

    // Its scope runs to the end of main, so it covers the effect's construction and the render.
    FxScopedDenormalFlush flush;
    FxHarness fx(static_cast<int>(type));
    for (const auto& [index, value] : params) {
        CVxfxDsp& e = fx.Effect();
        // Only indices from FxDspParam::Switch up to 31 and values within ±100000 go on to the
        // next check; the bound also keeps the int casts lossless.
        bool known = index >= FxDspParam::Switch && index < 32 && value >= -100000 && value <= 100000;
        if (known) {
            int v = static_cast<int>(value);
            // A value passes only if mapping it to the normalized form and back returns it
            // unchanged; the failure message treats a change as an unknown parameter or an
            // out-of-range value.
            known = e.NormalizedToValue(static_cast<int>(index),
                                        e.ValueToNormalized(static_cast<int>(index), v)) == v;
        }
        if (!known)
            return Fail("bad parameter " + std::to_string(index) + "=" + std::to_string(value) +
                        " (no such parameter for this type, or value outside its range)");
        // Parameters are applied in command-line order, so a later setting of the same index wins.
        fx.SetParam(static_cast<int>(index), static_cast<int>(value));
    }

    // Truncates: 2 s gives 62,500 frames, and 0.00001 s gives 0.
    size_t frames = static_cast<size_t>(seconds * kRate);
    FxStereo signal;
    if (input == "impulse") {
        signal = FxImpulse(frames, 1.0f);
    } else if (input == "noise") {
        signal = FxNoise(frames, 0.5f);
    } else if (input.rfind("sine:", 0) == 0) {
        double hz = 0.0;
        // The frequency must stay below half the rate, 15,625 Hz.
        if (!ParseDouble(input.substr(5), &hz) || hz <= 0.0 || hz >= kRate / 2.0)
            return Fail("bad sine frequency '" + input.substr(5) + "' (above 0 and below 15625 Hz)");
        signal = FxSine(hz, frames, 0.5f);
    } else {
        std::string error;
        // After reading, the file is cut or zero-padded to exactly the requested frames, so
        // --seconds sets the output length for every kind of input.
        if (!FxReadWav(input, kRate, &signal, &error)) return Fail("bad input: " + error);
        if (signal.size() > frames) {
            signal.left.resize(frames);
            signal.right.resize(frames);
        } else if (signal.size() < frames) {
            signal.left.resize(frames, 0.0f);
            signal.right.resize(frames, 0.0f);
        }
    }
    FxStereo rendered = fx.Render(signal);
    std::string error;
    if (!FxWriteWav(out, rendered, kRate, &error)) return Fail(error);
    return 0;
}
