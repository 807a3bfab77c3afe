// The step-sequence screen on the real engine: the test chooses which parts play (program 0 of bank 3)
// with which structure and how many steps each oscillator's sequence has; every other part is unused.
// The screen is the window's root and has appeared; time passes as the window host lets it pass, a second
// to a wait unless a test says otherwise.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/host/CVxHost.h"
#include "engine/host/ParamIds.h"
#include "engine/records/WaveSeqParams.h"
#include "platform/foundation/NotificationCenter.h"
#include "tests/support/PageFixture.h"
#include "tests/support/Screens.h"
#include "ui/kit/VMXButton.h"
#include "ui/shared/NavigationRequests.h"
#include "ui/waveseq/step/VMXMainStepSeqViewController.h"
#include "ui/waveseq/step/VMXPartOscViewController.h"

namespace vx::test {

struct PartSpec {
    int part;
    int structure;  // 0 A, 1 A and C, 2 A to D
    int steps = 16;
};

class StepScreenFixture : public PageFixture {
  public:
    explicit StepScreenFixture(const DeviceProfile& profile = DeviceProfile::tablet(),
                               const std::vector<PartSpec>& parts = {{0, 0}})
        : PageFixture(profile, 1.0) {
        for (int p = 0; p < 8; ++p) engine().SetPartParam(p, PartParamId::Program, -1);
        for (const PartSpec& spec : parts) play(spec);
        page.host.runPending();
    }

    CVxHost& engine() { return *page.engine(); }
    bool tablet() const { return page.host.profile().size.width > 900; }

    // Part `spec.part` plays program 0 of bank 3 with the structure, every oscillator `steps` steps long.
    void play(const PartSpec& spec) {
        CVxHost& h = engine();
        h.SetPartParam(spec.part, PartParamId::Bank, 3);
        h.SetPartParam(spec.part, PartParamId::Program, 0);
        h.SetProgramParam(spec.part, ProgramParamId::Structure, spec.structure);
        for (int osc = 0; osc < 4; ++osc) lay(spec.part, osc, spec.steps);
    }
    // Replaces a sequence by `count` steps of one wave (bank 10, wave 32 + step mod 8), looping over all.
    void lay(int part, int osc, int count, int duration = 24) {
        CVxHost& h = engine();
        while (h.GetStepCount(part, osc) > 0) h.DeleteStep(part, osc, 0);
        for (int i = 0; i < count; ++i)
            ASSERT_TRUE(h.InsertStep(part, osc, i, 10, 32 + i % 8, duration, 0, 99, 0, 0)) << "step " << i;
        if (count <= 0) return;
        h.SetWaveSeqParam(part, osc, int(WaveSeqParamId::LoopStart), 0);
        h.SetWaveSeqParam(part, osc, int(WaveSeqParamId::LoopEnd), count - 1);
        h.SetWaveSeqParam(part, osc, int(WaveSeqParamId::StartStep), 0);
    }

    // Shows a new screen in the mode and lets its opening animations finish.
    void open(int mode = 0) {
        screen = std::make_shared<VMXMainStepSeqViewController>();
        screen->setMode(mode);
        page.show(screen);
        settle();
    }

    VMXButton* button(int i) { return screen->functionButtons()[size_t(i)].get(); }
    VMXPartOscViewController* row(int r) { return screen->rowController(r); }

    std::shared_ptr<VMXMainStepSeqViewController> screen;
};

// Every notification posted while it lives, by name, with its integer user-info values.
class PostedRequests {
  public:
    struct Posted {
        std::string name;
        Dictionary info;
    };
    PostedRequests() {
        token_ = NotificationCenter::defaultCenter().addObserver("", nullptr, [this](const Notification& n) {
            if (n.name == VMXHostBrowserButtonPushed || n.name == VMXHostScreenTransitionDidRequested)
                posted.push_back({n.name, n.userInfo});
        });
    }
    std::vector<Posted> posted;

  private:
    ObserverToken token_;
};

}  // namespace vx::test
