// Step-sequence rows on the real engine, inside a plain container that stands where the step-sequence
// screen puts its rows: part 0 plays program 0 of bank 3, the other parts are unused, and the test lays
// each oscillator's sequence step by step. Rows are framed as the screen frames them (row area right of
// the menu column and the part cells, n rows high: 4 on a tablet, 2 on a phone).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/host/CVxHost.h"
#include "engine/host/ParamIds.h"
#include "engine/records/WaveSeqParams.h"
#include "tests/support/PageFixture.h"
#include "tests/support/Screens.h"
#include "ui/waveseq/step/VMXPartOscViewController.h"

namespace vx::test {

struct RowStep {
    int level = 99;
    int wave = 32;  // of bank 10
    int bank = 10;
    int coarse = 0;
    int duration = 24;
};

class StepRowFixture : public PageFixture {
  public:
    explicit StepRowFixture(const DeviceProfile& profile = DeviceProfile::tablet()) : PageFixture(profile) {
        engine().SetPartParam(0, PartParamId::Bank, 3);
        engine().SetPartParam(0, PartParamId::Program, 0);
        engine().SetProgramParam(0, ProgramParamId::Structure, 0);
        for (int other = 1; other < 8; ++other) engine().SetPartParam(other, PartParamId::Program, -1);
        container = std::make_shared<UIViewController>();
        page.show(container);
        page.host.runPending();
    }

    CVxHost& engine() { return *page.engine(); }
    bool tablet() const { return page.host.profile().size.width > 900; }
    int visibleRows() const { return tablet() ? 4 : 2; }
    // The screen's row rectangle r: the row area starts right of the menu column and the part cells.
    CGRect rowRect(int r) const {
        const CGSize size = page.host.profile().size;
        const double left = tablet() ? 79 + 2 + 96 : 59 + 2 + 70;
        const double width = size.width - (tablet() ? 180 : 134);
        const int n = visibleRows();
        const double height = (size.height - n * 2) / n;
        return CGRectMake(left, (height + 2) * r + 1, width, height);
    }

    // Replaces the sequence of oscillator `osc` of part 0, looping over all of its steps.
    void lay(const std::vector<RowStep>& steps, int osc = 0) {
        CVxHost& h = engine();
        while (h.GetStepCount(0, osc) > 0) h.DeleteStep(0, osc, 0);
        for (size_t i = 0; i < steps.size(); ++i) {
            const RowStep& s = steps[i];
            ASSERT_TRUE(h.InsertStep(0, osc, int(i), s.bank, s.wave, s.duration, 0, s.level, s.coarse, 0))
                << "step " << i;
        }
        h.SetWaveSeqParam(0, osc, int(WaveSeqParamId::LoopStart), 0);
        h.SetWaveSeqParam(0, osc, int(WaveSeqParamId::LoopEnd), int(steps.size()) - 1);
        h.SetWaveSeqParam(0, osc, int(WaveSeqParamId::StartStep), 0);
        page.host.runPending();
    }
    void lay(int count, int osc = 0) { lay(std::vector<RowStep>(size_t(count)), osc); }

    // A row as the screen prepares it, in slot r of the row area.
    std::shared_ptr<VMXPartOscViewController> addRow(int r, StepSeqViewMode mode, int osc = 0, int start = 0,
                                                     bool incDec = false) {
        auto row = std::make_shared<VMXPartOscViewController>();
        container->addChildViewController(row);
        container->view()->addSubview(row->viewRef());
        row->didMoveToParentViewController(container.get());
        row->view()->setFrame(rowRect(r));
        row->setViewMode(mode);
        row->setIncDecMode(incDec);
        row->setPartIndex(0);
        row->setOscIndex(osc);
        row->setNumberOfSteps(engine().GetStepCount(0, osc));
        row->setStartStep(start);
        row->reloadData();
        row->setLoopMode(isLoopViewMode(mode));
        rows.push_back(row);
        settle(0.5);
        return row;
    }

    int step(int s, StepParamId id, int osc = 0) { return engine().GetStepParam(0, osc, s, int(id)); }
    int header(WaveSeqParamId id, int osc = 0) { return engine().GetWaveSeqParam(0, osc, int(id)); }

    // A point of column c of a row at the fraction `height` from the top, in the window.
    CGPoint column(VMXPartOscViewController* row, int c, double height) {
        UIView* v = row->stepSeqViewController()->stepSliders()[size_t(c)].get();
        const CGRect b = v->bounds();
        return v->convertPointToView({b.size.width / 2, b.size.height * height}, nullptr);
    }

    std::shared_ptr<UIViewController> container;
    std::vector<std::shared_ptr<VMXPartOscViewController>> rows;
};

}  // namespace vx::test
