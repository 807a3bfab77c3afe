#pragma once
// The tempo clock of the tone generator: 24 ticks per beat that time the wave-sequence steps. It runs at
// its fixed tempo (104.17 BPM, a tick every 750 samples), at the tempo the host reports, or on MIDI clock
// messages (one tick per message), as the generator's follow switch and tempo source say:
//
//   clock.Prepare(follow, source);                          // start of every render call
//   for (int n = clock.Step(follow, source); n > 0; --n)   // every sample, after its MIDI events
//       ClockTick();
//
// Render thread only, except SetHostTempo: the host's tempo is stored from the main thread and read once
// per render call.

#include <atomic>
#include <cstdint>

class TempoClock {
  public:
    static constexpr double kFixedTempo = 104.1666641;
    static constexpr float kFixedTickFraction = 0.0013333333f;
    static constexpr double kClockPeriod = 1875000.0;  // 31,250 x 60
    // The range of a host tempo the clock follows (the tempo page's range).
    static constexpr double kMinFollowTempo = 20.0;
    static constexpr double kMaxFollowTempo = 400.0;

    // The host's tempo, stored when 0..400 BPM (0: none reported).
    void SetHostTempo(double bpm);
    double hostTempo() const { return hostTempo_.load(std::memory_order_relaxed); }

    // The tempo and tick fraction of this render call: fixed, the host's, or (following MIDI clock) as the
    // last messages left them.
    void Prepare(int follow, int source);
    // One sample: answers how many ticks fall on it.
    int Step(int follow, int source);
    // A MIDI clock message (0xF8): a tick at the next step, only while following MIDI clock.
    void ReceiveMidiClock(int follow, int source);

    double tempo() const { return tempo_; }
    // The fraction of a tick one sample takes (wave-sequence crossfades move by it).
    float tickFraction() const { return tickFraction_; }
    uint64_t tickCount() const { return ticks_; }

  private:
    static bool FollowsMidiClock(int follow, int source) { return follow != 0 && source == 1; }

    double accumulator_ = -kClockPeriod;
    std::atomic<double> hostTempo_{0.0};
    double tempo_ = kFixedTempo;
    double increment_ = kFixedTempo * 24.0;
    int samplesSinceClock_ = 0;
    int lastClockInterval_ = 0;
    int midiClockPending_ = 0;
    float tickFraction_ = kFixedTickFraction;
    uint64_t ticks_ = 0;
};

// Every sample of the render loop: inline.
inline int TempoClock::Step(int follow, int source) {
    int ticks = 0;
    if (!FollowsMidiClock(follow, source)) {
        for (; accumulator_ >= 0.0; accumulator_ -= kClockPeriod) ++ticks;
        accumulator_ += increment_;
    } else if (midiClockPending_) {
        accumulator_ = 0.0;
        midiClockPending_ = 0;
        tickFraction_ = samplesSinceClock_ == 0 ? 1.0f : 1.0f / float(samplesSinceClock_);
        lastClockInterval_ = samplesSinceClock_;
        samplesSinceClock_ = 0;
        ticks = 1;
    } else {
        ++samplesSinceClock_;
    }
    ticks_ += uint64_t(ticks);
    return ticks;
}
