// vx_levels: how loud every factory performance (a four-note chord) and program (one note) plays through
// the engine, at velocity 100: a table of peak, RMS and DC offset, the library's summary against the
// windows where its levels belong, and its quietest and loudest sounds.
// (vx_levels --help prints the options.) Exit status 1 when the whole library misses a window.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/host/CVxHost.h"
#include "engine/tonegen/CVxToneGenerator.h"
#include "tools/levels/LevelWindows.h"
#include "tools/levels/SoundLevels.h"

namespace {

using vx::levels::LevelDb;
using vx::levels::SoundLevel;

// Banks are numbered 0 to 17; `Parse` checks `--bank` against this, and `main` loops over all of
// them when no bank is given.
constexpr int kFactoryBanks = 18;

const char kUsage[] =
    "usage: vx_levels [--bank B] [--performances | --programs] [--summary]\n"
    "  Plays every factory performance on the chord 48, 60, 64, 67 and every program on key 60, at velocity\n"
    "  100, through the engine and its effects, and prints peak, RMS and DC offset in dBFS with what lies\n"
    "  outside the windows: performances peak at a median of -7 dBFS +- 2, each within -14..-2, RMS within\n"
    "  6 dB of the median (RMS of the loudest 0.1 s); programs peak at a median of -16 dBFS +- 2, none\n"
    "  below -24; nothing clips.\n"
    "  --bank B         only bank B (0..17); the medians are then that bank's own\n"
    "  --performances   only the performances;  --programs  only the programs\n"
    "  --summary        the summary lines without the table\n";

// Both kinds of sound are measured by default; `--performances` and `--programs` each switch the
// other kind off.
struct Options {
    int bank = -1;
    bool performances = true;
    bool programs = true;
    bool table = true;
    bool help = false;
};

bool Parse(int argc, char** argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--bank" && i + 1 < argc) {
            char* end = nullptr;
            const long b = std::strtol(argv[++i], &end, 10);
            // The option is rejected when there are no digits ("" or "x"), when text trails the
            // number ("3x"), or when the bank is outside 0..17.
            if (end == argv[i] || *end != '\0' || b < 0 || b >= kFactoryBanks) {
                error = "--bank takes a factory bank 0.." + std::to_string(kFactoryBanks - 1);
                return false;
            }
            o.bank = int(b);
        } else if (a == "--performances") {
            // The later of `--performances` and `--programs` wins: "--performances --programs"
            // leaves only the programs.
            o.programs = false;
            o.performances = true;
        } else if (a == "--programs") {
            o.performances = false;
            o.programs = true;
        } else if (a == "--summary") {
            o.table = false;
        } else {
            error = "unknown option " + a;
            return false;
        }
    }
    return true;
}

void PrintRow(const SoundLevel& l, const std::string& fault) {
    // Each row is bank:index, then the name, then peak and RMS in dB through `LevelDb`, then the
    // raw DC offset to four decimals.
    std::printf("%2d:%-2d  %-15s  %6.1f  %6.1f  %7.4f  %s\n", l.bank, l.index, l.name.c_str(),
                LevelDb(l.peak), LevelDb(l.rms), l.dc, fault.c_str());
}

// Measures, prints and checks one kind of sound; true when it meets its window.
bool Report(const char* kind, std::vector<SoundLevel> levels, const vx::levels::LevelWindow& window,
            const Options& o) {
    // The summary and table come before the sort, so the table lists sounds in measurement order
    // (bank, then index). `levels` is taken by value, so sorting it does not touch the caller's
    // vector.
    const vx::levels::LevelSummary s = vx::levels::Summarize(levels, window);
    if (o.table) {
        std::printf("%s       name              peak     RMS       DC\n", kind);
        for (const SoundLevel& l : levels) PrintRow(l, vx::levels::SoundFault(l, window, s.medianRmsDb));
    }
    // Ascending peak puts the quietest sounds first and the loudest last. With fewer than ten
    // sounds, the two lists overlap.
    std::sort(levels.begin(), levels.end(),
              [](const SoundLevel& a, const SoundLevel& b) { return a.peak < b.peak; });
    // Capping at the list's size keeps a short list from being read past its end.
    const size_t n = std::min<size_t>(5, levels.size());
    std::printf("%s, quietest:\n", kind);
    for (size_t i = 0; i < n; ++i) PrintRow(levels[i], "");
    std::printf("%s, loudest:\n", kind);
    for (size_t i = 0; i < n; ++i) PrintRow(levels[levels.size() - 1 - i], "");
    // Only whether this list is empty decides the result; the faults themselves are not printed
    // here.
    const std::vector<std::string> faults = vx::levels::WindowFaults(levels, window);
    std::printf("%s: %s\n", kind, vx::levels::SummaryLine(s).c_str());
    return faults.empty();
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    std::string error;
    if (!Parse(argc, argv, o, error)) {
        std::fprintf(stderr, "vx_levels: %s\n", error.c_str());
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (o.help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    auto host = std::make_unique<CVxHost>(nullptr, 32);
    // Without the wave data nothing can be measured, so it exits with status 1 before any sound is
    // played.
    if (!CVxToneGenerator::HasWaveMemory()) {
        std::fprintf(stderr, "vx_levels: wave data not found at %s\n",
                     CVxToneGenerator::GetWaveRomPath().c_str());
        return 1;
    }
    // With no `--bank`, every bank 0..17 is covered; otherwise first and last are both the given
    // bank.
    const int first = o.bank < 0 ? 0 : o.bank;
    const int last = o.bank < 0 ? kFactoryBanks - 1 : o.bank;
    bool met = true;
    if (o.performances) {
        std::vector<SoundLevel> levels;
        for (int b = first; b <= last; ++b)
            for (int p = 0; p < CVxHost::kPerformancesPerBank; ++p)
                levels.push_back(vx::levels::MeasurePerformance(*host, b, p));
        // `Report` is evaluated before `&& met`, so it runs and prints even when an earlier kind
        // already missed.
        met = Report("performances", levels, vx::levels::kPerformanceWindow, o) && met;
    }
    if (o.programs) {
        std::vector<SoundLevel> levels;
        for (int b = first; b <= last; ++b)
            for (int p = 0; p < CVxHost::kProgramsPerBank; ++p)
                levels.push_back(vx::levels::MeasureProgram(*host, b, p));
        met = Report("programs", levels, vx::levels::kProgramWindow, o) && met;
    }
    std::printf(met ? "windows met\n" : "windows missed\n");
    // A single bank never fails the run: with `--bank`, a missed window still exits 0, and only
    // the whole library can give status 1.
    return met || o.bank >= 0 ? 0 : 1;
}
