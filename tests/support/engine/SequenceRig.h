#pragma once
// A core built on its own (no host has reported a tempo) whose edit performance plays one wave sequence on
// part 0, oscillator A (tests/support/SequencePart.h).

#include <gtest/gtest.h>

#include <memory>

#include "engine/host/CVxHost.h"
#include "engine/shell/CVXCore.h"
#include "tests/support/SequencePart.h"

struct SequenceRig {
    static constexpr int kKey = vx::test::kSequenceKey;
    std::unique_ptr<CVXCore> core = std::make_unique<CVXCore>(32);

    SequenceRig(int steps, int ticks) { vx::test::PlaySequenceOnPartZero(host(), steps, ticks); }
    CVxHost& host() { return *core->host(); }
};
