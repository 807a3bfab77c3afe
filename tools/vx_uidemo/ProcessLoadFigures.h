// The load meter's figures for the demo pages: the process's own CPU usage. The demo plays no audio, so
// the meter's render-load bars stay empty and only the CPU figures move.
#pragma once

#include "platform/audio/ProcessCpuUsage.h"
#include "ui/kit/AUCPULoadFigureSource.h"

class ProcessLoadFigures : public vx::AUCPULoadFigureSource {
  public:
    bool audioLoad(double&, double&) override { return false; }
    double processCpuUsage() override { return GetProcessCpuUsage(); }
    int cpuCoreCount() override { return GetCpuCoreCount(); }
};
