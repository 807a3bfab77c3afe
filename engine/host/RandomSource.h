#pragma once
// RandomSource: where the random sound generator draws its numbers. Each draw is a value 0..2^31 - 1, as
// the C library's rand() gives it; the generator takes remainders of it or the fraction value / 2^31.
// The default source is rand() itself (seeded when the engine host is built); tests script their own.

#include <cstdint>

class RandomSource {
  public:
    static constexpr double kRange = 2147483648.0;  // 2^31

    virtual ~RandomSource() = default;
    // The next value, 0..2^31 - 1.
    virtual int32_t Next() = 0;

    // The next value's remainder by n (n > 0).
    int Below(int n) { return n > 0 ? int(Next() % n) : 0; }
    // The next value as a fraction in [0, 1).
    double Fraction() { return double(Next()) / kRange; }

    // The C library's rand().
    static RandomSource& CLibrary();
};
