// The tempo clock: 24 ticks per beat, at the fixed tempo, the host tempo or MIDI clock.

#include "engine/tonegen/CVxToneGenerator.h"

void CVxToneGenerator::PrepareClock() {
    if (tempoFollow == 0) {
        clockTempo_ = kFixedTempo;
        tickFraction_ = kFixedTickFraction;
        clockIncrement_ = kFixedTempo * 24.0;
        midiClockPending_ = samplesSinceClock_ = lastClockInterval_ = 0;
    } else if (tempoSource == 0) {
        clockTempo_ = hostTempo_;
        tickFraction_ = float(hostTempo_) * 1.28e-05f;
        clockIncrement_ = hostTempo_ * 24.0;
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
