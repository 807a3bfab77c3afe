/*
 * Measures a set of sound levels against a LevelWindow. Summarize converts peaks and RMS values to
 * dB, takes interpolated quantiles of them and counts the sounds that SoundFault rejects.
 * WindowFaults reports the median-peak check first and then one line per rejected sound, both
 * against the median RMS that Summarize computes. SummaryLine prints a summary on one line, and
 * Format fills a fixed buffer from a printf format and up to three doubles.
 */
#include "tools/levels/LevelWindows.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace vx::levels {
namespace {

// The value at share q (0..1) of the sorted values, between neighbours.
double Quantile(std::vector<double> values, double q) {
    // An empty set yields -200, the same floor LevelDb gives silence and LevelSummary starts from.
    if (values.empty()) return -200.0;
    std::sort(values.begin(), values.end());
    // Linear interpolation between ranks: for {-10, -8, -6, -4} and q = 0.5, at = 1.5, so the
    // result lies halfway between -8 and -6, at -7; q = 0.1 gives at = 0.3 and -9.4.
    const double at = q * double(values.size() - 1);
    const size_t below = size_t(std::floor(at));
    // Clamped so that q = 1 or a single value never reads past the end; with one value both
    // indices are 0.
    const size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (values[above] - values[below]) * (at - double(below));
}

std::vector<double> PeaksDb(const std::vector<SoundLevel>& levels) {
    std::vector<double> db;
    for (const SoundLevel& l : levels) db.push_back(LevelDb(l.peak));
    return db;
}

double MedianRmsDb(const std::vector<SoundLevel>& levels) {
    std::vector<double> db;
    for (const SoundLevel& l : levels) db.push_back(LevelDb(l.rms));
    return Quantile(db, 0.5);
}

std::string Format(const char* format, double a, double b = 0.0, double c = 0.0) {
    char text[160];
    // Every call passes three doubles, and a format with fewer conversions ignores the rest;
    // snprintf cuts off text longer than 159 characters.
    std::snprintf(text, sizeof text, format, a, b, c);
    return text;
}

}  // namespace

LevelSummary Summarize(const std::vector<SoundLevel>& levels, const LevelWindow& window) {
    LevelSummary s;
    s.count = int(levels.size());
    const std::vector<double> peaks = PeaksDb(levels);
    s.medianPeakDb = Quantile(peaks, 0.5);
    s.lowPeakDb = Quantile(peaks, 0.1);
    s.highPeakDb = Quantile(peaks, 0.9);
    // Each sound's RMS check in the loop below is measured against this library-wide median.
    s.medianRmsDb = MedianRmsDb(levels);
    for (const SoundLevel& l : levels)
        if (!SoundFault(l, window, s.medianRmsDb).empty()) ++s.outside;
    return s;
}

std::string SoundFault(const SoundLevel& level, const LevelWindow& window, double medianRmsDb) {
    // Checks stop at the first that fails, so a sound gets one reason: non-finite output, then
    // clipping, then the peak range, then RMS distance.
    if (!level.finite) return "not finite";
    // Compared in linear terms against the last 16-bit step, before any conversion to dB.
    if (level.peak >= kClipLevel) return "clips";
    const double peak = LevelDb(level.peak);
    if (peak < window.lowestPeakDb) return Format("peak %.1f dBFS below %.0f", peak, window.lowestPeakDb);
    if (peak > window.highestPeakDb) return Format("peak %.1f dBFS above %.0f", peak, window.highestPeakDb);
    const double rms = LevelDb(level.rms);
    // A spread of 0, as in kProgramWindow, turns this check off; with a median of -19.5 and a
    // spread of 6, an RMS of -26 is 6.5 dB away and is reported.
    if (window.rmsSpreadDb > 0.0 && std::fabs(rms - medianRmsDb) > window.rmsSpreadDb)
        return Format("RMS %.1f dBFS more than %.0f dB from the median %.1f", rms, window.rmsSpreadDb,
                      medianRmsDb);
    return "";
}

std::vector<std::string> WindowFaults(const std::vector<SoundLevel>& levels, const LevelWindow& window) {
    std::vector<std::string> faults;
    // Only the medians are used from the summary; the per-sound loop calls SoundFault again to get
    // each fault's text.
    const LevelSummary s = Summarize(levels, window);
    if (std::fabs(s.medianPeakDb - window.medianPeakDb) > window.medianTolerance)
        faults.push_back(Format("median peak %.1f dBFS, not within %.0f dB of %.0f", s.medianPeakDb,
                                window.medianTolerance, window.medianPeakDb));
    for (const SoundLevel& l : levels) {
        const std::string fault = SoundFault(l, window, s.medianRmsDb);
        if (!fault.empty())
            faults.push_back(std::to_string(l.bank) + ":" + std::to_string(l.index) + " " + l.name + ": " +
                             fault);
    }
    return faults;
}

std::string SummaryLine(const LevelSummary& s) {
    // '%%' prints a literal percent sign in the 10 % and 90 % labels.
    return Format("peak median %.1f dBFS (10 %% %.1f, 90 %% %.1f), ", s.medianPeakDb, s.lowPeakDb,
                  s.highPeakDb) +
           Format("RMS median %.1f dBFS, ", s.medianRmsDb) + std::to_string(s.outside) + " of " +
           std::to_string(s.count) + " outside the window";
}

}  // namespace vx::levels
