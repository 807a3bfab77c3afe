/*
 * The rig member is declared before the host and log references, so it is constructed first and
 * both references bind to live objects. queued() reads the tone generator's MIDI queue depth,
 * which tests compare before and after a call to see whether an event was posted.
 * performanceBytes() copies the whole edit performance, so a refused write can be shown to have
 * left every byte as it was.
 */
#pragma once
// A core whose part 0 plays program 0 of bank 3, with the notification log cleared.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/host/ParamIds.h"
#include "engine/records/WaveSeqParams.h"
#include "tests/support/engine/HostTestSupport.h"

// Each test gets a fresh rig, so state written by one test never reaches the next.
class ParamsTest : public ::testing::Test {
  protected:
    HostRig rig;
    CVxHost& host = rig.host();
    std::vector<Notification>& log = rig.editor.log;

    void SetUp() override {
        host.SetPartParam(0, PartParamId::Bank, 3);
        host.SetPartParam(0, PartParamId::Program, 0);
        // The bank and program writes above may add notifications, so the log is cleared after
        // them and tests start from an empty log.
        rig.editor.clear();
    }
    int queued() { return host.toneGenerator().midiQueueCount(); }
    std::vector<uint8_t> performanceBytes() {
        const uint8_t* p = host.editPerformance().data();
        return std::vector<uint8_t>(p, p + vx::PerformanceData::kSize);
    }
};
