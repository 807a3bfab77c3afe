#pragma once
// Random sources for the generator tests: a scripted one that hands out given values in order (and counts
// what was drawn), and a seeded one for runs over many draws; the host they share.

#include <cstdint>
#include <deque>
#include <random>
#include <vector>

#include "engine/host/RandomSource.h"
#include "tests/support/engine/HostTestSupport.h"

// The draw that the generator reads as the fraction r.
inline int32_t Frac(double r) { return int32_t(r * RandomSource::kRange); }

class ScriptedRandom : public RandomSource {
  public:
    ScriptedRandom() = default;
    ScriptedRandom(std::initializer_list<int32_t> values) : values_(values) {}
    void Push(int32_t v) { values_.push_back(v); }
    void Push(const std::vector<int32_t>& v) { values_.insert(values_.end(), v.begin(), v.end()); }
    // Once the script is used up every draw is the fallback value.
    void SetFallback(int32_t v) { fallback_ = v; }
    int32_t Next() override {
        ++drawn_;
        if (values_.empty()) return fallback_;
        const int32_t v = values_.front();
        values_.pop_front();
        return v;
    }
    size_t Left() const { return values_.size(); }
    int Drawn() const { return drawn_; }

  private:
    std::deque<int32_t> values_;
    int32_t fallback_ = 0;
    int drawn_ = 0;
};

class SeededRandom : public RandomSource {
  public:
    explicit SeededRandom(uint32_t seed) : engine_(seed) {}
    int32_t Next() override { return int32_t(engine_() >> 1); }

  private:
    std::mt19937 engine_;
};

// One core and host for the whole program (building a host takes most of a test's time); every test
// starts from a new performance, which resets the edit buffer.
inline HostRig& SharedRig() {
    static HostRig* rig = new HostRig;
    return *rig;
}
