// The tempo clock: 24 ticks per beat, at the fixed tempo, the host tempo or MIDI clock.

#include <algorithm>
#include <cmath>

#include "engine/tonegen/CVxToneGenerator.h"

namespace {

// A host tempo is followed once a host has reported one: a finite tempo above 0 (0 means none yet).
bool IsReportedTempo(double bpm) { return std::isfinite(bpm) && bpm > 0.0; }

}  // namespace

void CVxToneGenerator::PrepareClock() {
    // Following a host that has reported no tempo keeps the fixed tempo: a tempo of 0 would stop the
    // clock, and with it every wave sequence, of a core that runs without a host.
    const double reported = hostTempo_;  // stored by other threads: read once
    if (tempoFollow == 0 || (tempoSource == 0 && !IsReportedTempo(reported))) {
        clockTempo_ = kFixedTempo;
        tickFraction_ = kFixedTickFraction;
        clockIncrement_ = kFixedTempo * 24.0;
        midiClockPending_ = samplesSinceClock_ = lastClockInterval_ = 0;
    } else if (tempoSource == 0) {
        const double tempo = std::clamp(reported, kMinFollowTempo, kMaxFollowTempo);
        clockTempo_ = tempo;
        tickFraction_ = float(tempo) * 1.28e-05f;
        clockIncrement_ = tempo * 24.0;
        midiClockPending_ = samplesSinceClock_ = lastClockInterval_ = 0;
    }
}

void CVxToneGenerator::StepClock() {
    if (!(tempoFollow != 0 && tempoSource == 1)) {
        while (clockAccumulator_ >= 0.0) {
            ClockTick();
            clockAccumulator_ -= kClockPeriod;
        }
        clockAccumulator_ += clockIncrement_;
        return;
    }
    if (midiClockPending_) {
        clockAccumulator_ = 0.0;
        midiClockPending_ = 0;
        tickFraction_ = samplesSinceClock_ == 0 ? 1.0f : 1.0f / float(samplesSinceClock_);
        lastClockInterval_ = samplesSinceClock_;
        samplesSinceClock_ = 0;
        ClockTick();
    } else {
        ++samplesSinceClock_;
    }
}

void CVxToneGenerator::ReceiveMidiClock() {
    if (tempoFollow != 0 && tempoSource == 1) midiClockPending_ = 1;
}

// ClockTick (the wave-sequence steps of every sounding voice) is with the sequence playback.
