// Where the load meter (AUCPULoadView) reads its figures: the audio output's render load and the
// process's CPU usage. The application gives it one that reads its audio output and the system's
// figures; tests give it fixed or counted figures.
//
//   class AppLoadFigures : public vx::AUCPULoadFigureSource {
//       bool audioLoad(double& average, double& maximum) override {
//           if (!io_) return false;
//           average = io_->cpuLoad(); maximum = io_->maxCpuLoad(); return true;
//       }
//       double processCpuUsage() override { return GetProcessCpuUsage(); }
//       int cpuCoreCount() override { return GetCpuCoreCount(); }
//       ...
//   };
#pragma once

namespace vx {

class AUCPULoadFigureSource {
  public:
    virtual ~AUCPULoadFigureSource() = default;
    // The audio output's average and maximum render load, fractions of one render cycle (0 while it
    // renders nothing); false, with the figures left alone, when there is no audio output.
    virtual bool audioLoad(double& average, double& maximum) = 0;
    // The process's CPU usage summed over its threads (1.0 = one core busy).
    virtual double processCpuUsage() = 0;
    // The number of processor cores, at least 1.
    virtual int cpuCoreCount() = 0;
};

}  // namespace vx
