#pragma once
// One core for the whole test program: building the engine host is slow under the sanitizers. Each
// fixture sets up what its tests rely on (listeners, provider, selection) and takes its listeners off again.

#include <gtest/gtest.h>

#include <memory>

#include "engine/shell/CVXCore.h"

class SharedCoreSuite : public ::testing::Test {
  protected:
    static CVXCore& core() {
        static const std::unique_ptr<CVXCore> shared = std::make_unique<CVXCore>(8);
        return *shared;
    }
};
