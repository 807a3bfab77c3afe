// Load-meter figures that a test sets, counting how often the meter asks for them.
#pragma once

#include "ui/kit/AUCPULoadFigureSource.h"

namespace vx {

struct FedFigures : AUCPULoadFigureSource {
    bool hasAudio = true;
    double average = 0, maximum = 0, cpu = 0;
    int cores = 4;
    int audioReads = 0, cpuReads = 0;

    bool audioLoad(double& a, double& m) override {
        ++audioReads;
        if (!hasAudio) return false;
        a = average;
        m = maximum;
        return true;
    }
    double processCpuUsage() override {
        ++cpuReads;
        return cpu;
    }
    int cpuCoreCount() override { return cores; }
};

}  // namespace vx
