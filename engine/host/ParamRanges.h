#pragma once
// The published value ranges of the parameter lists, in index order. A range of 0..0 marks a
// parameter whose page supplies its own range.

#include <cstdint>

struct ParamRange {
    int32_t min;
    int32_t max;
};

constexpr int kPartRangeCount = 17;  // Active (index 17) has no entry
constexpr int kProgramRangeCount = 26;
constexpr int kOscRangeCount = 75;
constexpr int kEffectSetupRangeCount = 9;
constexpr int kStepRangeCount = 8;

extern const ParamRange PartParamRanges[kPartRangeCount];
extern const ParamRange ProgramParamRanges[kProgramRangeCount];
extern const ParamRange OscParamRanges[kOscRangeCount];
extern const ParamRange EffectSetupParamRanges[kEffectSetupRangeCount];
extern const ParamRange StepParamRanges[kStepRangeCount];

// min in the low 32 bits, max in the high 32 bits.
constexpr int64_t PackParamRange(ParamRange r) {
    return int64_t((uint64_t(uint32_t(r.max)) << 32) | uint64_t(uint32_t(r.min)));
}

// The packed range of index in a table of count entries; an index outside the table reads 0..0.
int64_t ParamRangeAt(const ParamRange* table, int count, int index);
