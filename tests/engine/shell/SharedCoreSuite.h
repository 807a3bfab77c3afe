#pragma once
// A core built once per test suite: building the engine host is slow under the sanitizers.

#include <gtest/gtest.h>

#include "engine/shell/CVXCore.h"

class SharedCoreSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite() { core_ = new CVXCore(8); }
    static void TearDownTestSuite() {
        delete core_;
        core_ = nullptr;
    }
    static CVXCore& core() { return *core_; }
    static inline CVXCore* core_ = nullptr;
};
