// The tempo clock: 24 ticks per beat, at the fixed tempo, the host tempo or MIDI clock.

#include "engine/tonegen/TempoClock.h"

#include <algorithm>
#include <cmath>

namespace {

// A host tempo is followed once a host has reported one: a finite tempo above 0 (0 means none yet).
bool IsReportedTempo(double bpm) { return std::isfinite(bpm) && bpm > 0.0; }

}  // namespace

void TempoClock::SetHostTempo(double bpm) {
    if (bpm >= 0.0 && bpm <= 400.0) hostTempo_.store(bpm, std::memory_order_relaxed);
}

void TempoClock::Prepare(int follow, int source) {
    // Following a host that has reported no tempo keeps the fixed tempo: a tempo of 0 would stop the
    // clock, and with it every wave sequence, of a core that runs without a host.
    const double reported = hostTempo();  // stored by other threads: read once
    if (follow == 0 || (source == 0 && !IsReportedTempo(reported))) {
        tempo_ = kFixedTempo;
        tickFraction_ = kFixedTickFraction;
        increment_ = kFixedTempo * 24.0;
        midiClockPending_ = samplesSinceClock_ = lastClockInterval_ = 0;
    } else if (source == 0) {
        const double tempo = std::clamp(reported, kMinFollowTempo, kMaxFollowTempo);
        tempo_ = tempo;
        tickFraction_ = float(tempo) * 1.28e-05f;
        increment_ = tempo * 24.0;
        midiClockPending_ = samplesSinceClock_ = lastClockInterval_ = 0;
    }
}

void TempoClock::ReceiveMidiClock(int follow, int source) {
    if (FollowsMidiClock(follow, source)) midiClockPending_ = 1;
}
