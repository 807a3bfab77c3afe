// A wave-sequence editor on the real engine: part 0 plays program 0 of bank 3 and its oscillator A
// plays a sequence the test lays down step by step; the page is the window's root and has appeared. A
// wait lasts 1.5 s unless a test says otherwise: the editor's opening animations are over by then.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/host/CVxHost.h"
#include "engine/host/ParamIds.h"
#include "engine/records/WaveSeqParams.h"
#include "tests/support/PageFixture.h"
#include "tests/support/Screens.h"
#include "ui/waveseq/editor/VMXWaveSeqEditViewController.h"

namespace vx::test {

struct StepSpec {
    int duration;
    int crossfade = 0;
    int level = 99;
    int wave = 32;  // of the ROM wave list (bank 10)
    int bank = 10;
    int coarse = 0;
};

class EditorFixture : public PageFixture {
  public:
    explicit EditorFixture(const DeviceProfile& profile = DeviceProfile::tablet())
        : PageFixture(profile, 1.5) {
        engine().SetPartParam(0, PartParamId::Bank, 3);
        engine().SetPartParam(0, PartParamId::Program, 0);
        engine().SetProgramParam(0, ProgramParamId::Structure, 0);  // oscillator A alone
        for (int other = 1; other < 8; ++other) engine().SetPartParam(other, PartParamId::Program, -1);
        engine().SetCurrentPart(0);
        engine().SetCurrentOsc(0);
        page.host.runPending();
    }

    CVxHost& engine() { return *page.engine(); }

    // Replaces oscillator `osc` of part 0's sequence: the steps in order, looping over all of them.
    void lay(const std::vector<StepSpec>& steps, int osc = 0) {
        CVxHost& h = engine();
        while (h.GetStepCount(0, osc) > 0) h.DeleteStep(0, osc, 0);
        for (size_t i = 0; i < steps.size(); ++i) {
            const StepSpec& s = steps[i];
            ASSERT_TRUE(
                h.InsertStep(0, osc, int(i), s.bank, s.wave, s.duration, s.crossfade, s.level, s.coarse, 0))
                << "step " << i;
        }
        h.SetWaveSeqParam(0, osc, int(WaveSeqParamId::LoopStart), 0);
        h.SetWaveSeqParam(0, osc, int(WaveSeqParamId::LoopEnd), int(steps.size()) - 1);
        page.host.runPending();
    }

    // Shows a new editor and lets its opening animations finish.
    void open() {
        editor = std::make_shared<VMXWaveSeqEditViewController>();
        page.show(editor);
        settle();
    }

    // The editor's reaction to a new sequence, as after a performance change.
    void refresh() {
        editor->performanceDidChange();
        settle();
    }

    int step(int s, StepParamId id, int osc = 0) { return engine().GetStepParam(0, osc, s, int(id)); }
    int waveSeq(WaveSeqParamId id, int osc = 0) { return engine().GetWaveSeqParam(0, osc, int(id)); }
    VMXWaveSeqStepControl* control(int s) { return editor->stepControlAt(s); }
    // Changes a value as a drag of the step's handle does: the touch-down's event, the value applied
    // within the control's range with its event, the release's event.
    bool drag(int s, int handle, int value) {
        VMXWaveSeqStepControl* c = control(s);
        if (!c) return false;
        c->sendActionsForControlEvents(UIControlEventValueChanged);
        const int min = handle == 0   ? c->verticalMinValue()
                        : handle == 1 ? c->horizontalMinValue()
                                      : c->crossMinValue();
        const int res = handle == 0   ? c->verticalResolution()
                        : handle == 1 ? c->horizontalResolution()
                                      : c->crossResolution();
        const bool applied = c->applyValue(value, min, res, handle);
        c->sendActionsForControlEvents(UIControlEventTouchCancel);
        return applied;
    }
    // A handle's centre in the window.
    CGPoint handle(int s, int which) {
        VMXWaveSeqStepControl* c = control(s);
        const controlHandle* h = which == 0   ? c->topHandle()
                                 : which == 1 ? c->rightHandle()
                                              : c->crossHandle();
        return c->convertPointToView(h->center(), nullptr);
    }
    // A point of step s's body (inside its shape, clear of the handles) in the window.
    CGPoint stepBody(int s) {
        VMXWaveSeqStepControl* c = control(s);
        const CGRect shape = c->shapeLayerRect();
        return c->convertPointToView({c->prevCrossOffset() + 12, shape.origin.y + shape.size.height * 0.6},
                                     nullptr);
    }
    // A tap on step s's body, and time for what it starts.
    void tapStep(int s, double then = 0.5) {
        page.host.tap(stepBody(s));
        settle(then);
    }
    // A tap at a window point.
    void tapAt(CGPoint p, double then = 0.5) {
        page.host.tap(p);
        settle(then);
    }
    // A point of the strip (content coordinates) in the window.
    CGPoint onStrip(CGPoint p) {
        UICollectionView* strip = editor->waveSeqCollectionView();
        return strip->convertPointToView(p, nullptr);
    }

    std::shared_ptr<VMXWaveSeqEditViewController> editor;
};

}  // namespace vx::test
