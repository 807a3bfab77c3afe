// ivelmorantix: the synthesizer with its touch interface in a desktop window.
//
// Runs the app's life cycle on the window's loop: the launch (AppDelegate), documents named on the command
// line or dropped on the window, and at the end (the window closed, SIGTERM or SIGINT) the background path
// (audio stopped unless allowed to play on, backup and library saved; the audio session hears it) and
// termination, then exit status 0. Minimising the window is no background: a synthesizer keeps sounding.
// Under the test harness (the environment mark VX_TEST_HARNESS is set) it runs the empty TestDelegate and
// starts nothing.
//
// Lines on stdout, for scripts: "ivelmorantix: performance "NAME"" after the launch and again at exit,
// "ivelmorantix: first frame after N ms" once the window shows the main screen, and for each import whose
// result is shown "ivelmorantix: imported "PATH"" (what it brought is on disk), "ivelmorantix: imported
// "PATH", not saved" or "ivelmorantix: import of "PATH" failed".
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/audio/IPhoneAudioIO.h"
#include "ivelmorantix/AppDelegate.h"
#include "ivelmorantix/AppIcon.h"
#include "ivelmorantix/MainViewControllerFactory.h"
#include "ivelmorantix/TerminationSignals.h"
#include "ivelmorantix/TestDelegate.h"
#include "ivelmorantix/program/ProgramOptions.h"
#include "platform/audio/ProcessCpuUsage.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/WindowHost.h"
#include "ui/files/VMXDumpFileImporter.h"
#include "ui/kit/AUCPULoadView.h"

namespace {

constexpr const char* kTestHarnessMark = "VX_TEST_HARNESS";

// The load meter's figures: the audio output's render load and the process's CPU usage.
class AppLoadFigures : public vx::AUCPULoadFigureSource {
  public:
    bool audioLoad(double& average, double& maximum) override {
        IPhoneAudioIO* io = IPhoneAudioIO::existingInstance();
        if (!io) return false;
        average = io->cpuLoad();
        maximum = io->maxCpuLoad();
        return true;
    }
    double processCpuUsage() override { return GetProcessCpuUsage(); }
    int cpuCoreCount() override { return GetCpuCoreCount(); }
};

void printPerformance() {
    std::printf("ivelmorantix: performance \"%s\"\n", editPerformanceTitle().c_str());
    std::fflush(stdout);
}

void printImportReport(const vx::Notification& n) {
    const std::string path = n.userInfo.getString(vx::VMXImportFileInfo);
    if (!n.userInfo.getBool(vx::VMXImportLoadedInfo))
        std::printf("ivelmorantix: import of \"%s\" failed\n", path.c_str());
    else if (!n.userInfo.getBool(vx::VMXImportSavedInfo))
        std::printf("ivelmorantix: imported \"%s\", not saved\n", path.c_str());
    else
        std::printf("ivelmorantix: imported \"%s\"\n", path.c_str());
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    const auto started = std::chrono::steady_clock::now();
    ProgramOptions options;
    std::string error;
    if (!ParseProgramOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "ivelmorantix: %s\n%s", error.c_str(), kProgramUsage);
        return 2;
    }
    if (options.help) {
        std::fputs(kProgramUsage, stdout);
        return 0;
    }
    UIApplication& application = UIApplication::sharedApplication();
    if (std::getenv(kTestHarnessMark) != nullptr) {
        TestDelegate delegate;
        application.setDelegate(&delegate);
        application.finishLaunching();
        application.setDelegate(nullptr);
        return 0;
    }

    // Before any other thread: the termination signals only ask the loop to quit.
    WindowHost host;
    TerminationSignals signals(nullptr);
    const auto named = [](const char* variable) {
        const char* value = std::getenv(variable);
        return value != nullptr && *value != '\0';
    };
    if (!named("DISPLAY") && !named("WAYLAND_DISPLAY") && !named("SDL_VIDEODRIVER")) {
        std::fprintf(stderr,
                     "ivelmorantix: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                     "without a display, vx_play plays the engine alone\n");
        return 1;
    }
    if (!host.open(DeviceProfile::fromSetting(options.phone ? "phone" : "tablet"), "iVelmorantix")) {
        std::fprintf(stderr, "ivelmorantix: %s; without a display, vx_play plays the engine alone\n",
                     host.error().c_str());
        return 1;
    }
    host.setWindowIcon(makeAppIcon(128));
    signals.setHandler([&host](int) { vx::MainQueue::main().async([&host] { host.requestQuit(); }); });

    std::unique_ptr<IPhoneAudioIO> chosenOutput;
    if (options.backend) {
        chosenOutput = std::make_unique<IPhoneAudioIO>(AppDelegate::kInitialBufferFrames,
                                                       AppDelegate::kSampleRate, *options.backend);
        IPhoneAudioIO::setSharedInstance(chosenOutput.get());
    }

    const vx::ObserverToken imports = vx::NotificationCenter::defaultCenter().addObserver(
        vx::VMXImportDidReport, nullptr, printImportReport);
    AppDelegate delegate(AppDelegate::Services::standard([&host] { return host.sharedWindow(); }));
    application.setDelegate(&delegate);
    application.finishLaunching();
    printPerformance();
    for (const std::string& file : options.files) application.openDocument(file);
    host.setDropHandler([&application](const std::string& path) { application.openDocument(path); });

    std::shared_ptr<vx::AUCPULoadView> meter;
    if (options.loadMeter) {
        meter = std::make_shared<vx::AUCPULoadView>(CGRectMake(10, 60, 200, 40),
                                                    std::make_shared<AppLoadFigures>());
        host.window()->addSubview(meter);
    }
    host.setFirstFrameHandler([started] {
        const auto ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        std::printf("ivelmorantix: first frame after %.0f ms\n", ms);
        std::fflush(stdout);
    });

    host.run(options.seconds);

    application.terminate();
    printPerformance();
    if (meter) meter->removeFromSuperview();
    host.window()->setRootViewController(nullptr);
    application.setDelegate(nullptr);
    // The device and its event thread go before the process's queues do.
    if (IPhoneAudioIO* io = IPhoneAudioIO::existingInstance()) io->close();
    return 0;
}
