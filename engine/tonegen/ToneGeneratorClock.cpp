// The tempo clock: 24 ticks per beat, at the fixed tempo, the host tempo or MIDI clock.

#include "engine/tonegen/CVxToneGenerator.h"

void CVxToneGenerator::PrepareClock() {
  if (tempoFollow == 0) {
    m_clockTempo = kFixedTempo;
    m_tickFraction = kFixedTickFraction;
    m_clockIncrement = kFixedTempo * 24.0;
    m_midiClockPending = m_samplesSinceClock = m_lastClockInterval = 0;
  } else if (tempoSource == 0) {
    m_clockTempo = m_hostTempo;
    m_tickFraction = float(m_hostTempo) * 1.28e-05f;
    m_clockIncrement = m_hostTempo * 24.0;
    m_midiClockPending = m_samplesSinceClock = m_lastClockInterval = 0;
  }
}

void CVxToneGenerator::StepClock() {
  if (!(tempoFollow != 0 && tempoSource == 1)) {
    while (m_clockAccumulator >= 0.0) {
      ClockTick();
      m_clockAccumulator -= kClockPeriod;
    }
    m_clockAccumulator += m_clockIncrement;
    return;
  }
  if (m_midiClockPending) {
    m_clockAccumulator = 0.0;
    m_midiClockPending = 0;
    m_tickFraction = m_samplesSinceClock == 0 ? 1.0f : 1.0f / float(m_samplesSinceClock);
    m_lastClockInterval = m_samplesSinceClock;
    m_samplesSinceClock = 0;
    ClockTick();
  } else {
    ++m_samplesSinceClock;
  }
}

void CVxToneGenerator::ReceiveMidiClock() {
  if (tempoFollow != 0 && tempoSource == 1) m_midiClockPending = 1;
}

// ClockTick (the wave-sequence steps of every sounding voice) is with the sequence playback.
