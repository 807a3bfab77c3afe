// The ENV and LFO pages in the oscillator tab page's tablet columns: made for oscillators A to D, each
// keeps its own when the current oscillator moves, shows that oscillator's values and curtain.
#include <gtest/gtest.h>

#include "tests/ui/patch/pages/EnvLfoPageStage.h"
#include "ui/patch/pages/VMXEnvViewController.h"
#include "ui/patch/pages/VMXLfoViewController.h"

namespace vx {
namespace env_lfo_columns_test {

namespace O = OscParamId;
using env_lfo_stage::Stage;

// What a column shows of the parameter the case sets.
int shownEnvLevel(UIViewController* page) {
    return dynamic_cast<VMXEnvViewController*>(page)->ampEnvelopeView()->getEnvelopeLevel(1);
}
int shownLfoRate(UIViewController* page) {
    return dynamic_cast<VMXLfoViewController*>(page)->rateKnob()->value();
}

TEST(EnvLfoColumns, EachColumnKeepsItsOscillatorWhenTheCurrentOneMoves) {
    const struct {
        int type, index;
        int (*shown)(UIViewController*);
    } cases[] = {{WaveCompositContentTypeEnv, O::Env1Level1, shownEnvLevel},
                 {WaveCompositContentTypeLfo, O::Lfo1Rate, shownLfoRate}};
    for (const auto& c : cases) {
        Stage s(c.type, true);
        s.engine()->SetProgramParam(s.part(), ProgramParamId::Structure, 2);
        for (int osc = 0; osc < 4; ++osc) s.set(c.index, 10 + 20 * osc, osc);
        s.settle();
        for (int current : {2, 3, 0}) {
            s.engine()->SetCurrentOsc(current);
            s.page.host.runPending();
            s.settle();
            for (int osc = 0; osc < 4; ++osc) {
                UIViewController* page = s.board->column(osc);
                EXPECT_EQ(dynamic_cast<OscEditingPage*>(page)->oscIndex(), osc) << c.type << " " << current;
                EXPECT_EQ(c.shown(page), 10 + 20 * osc) << c.type << " column " << osc;
            }
        }
        // A dual program covers the columns of B and D.
        s.engine()->SetProgramParam(s.part(), ProgramParamId::Structure, 1);
        s.page.host.runPending();
        for (int osc = 0; osc < 4; ++osc) {
            auto* page = dynamic_cast<VMXWaveViewController*>(s.board->column(osc));
            EXPECT_EQ(page->curtainView()->isHidden(), osc == 0 || osc == 2) << c.type << " column " << osc;
        }
    }
}

}  // namespace env_lfo_columns_test
}  // namespace vx
