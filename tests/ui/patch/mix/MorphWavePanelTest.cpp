// The morph wave panels on the real engine: the select buttons as the tablet's oscillator selector, the
// level and name following the engine, the wave browser and the wave-sequence editor requests, the curtain.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/host/HostNotifications.h"
#include "engine/host/CVxHost.h"
#include "engine/host/ParamIds.h"
#include "platform/foundation/NotificationCenter.h"
#include "tests/support/PageFixture.h"
#include "tests/support/Screens.h"
#include "tools/vx_uidemo/mix/MixPageBoard.h"
#include "tools/vx_uidemo/stage/PageStageController.h"
#include "ui/patch/mix/VMXMorphWaveViewController.h"
#include "ui/shared/NavigationRequests.h"

namespace vx {
namespace {

// Shows the mix page board on a stage at the editor-page place; panel(osc) casts the board's panel
// for that oscillator to the morph wave controller.
struct Panels : test::PageFixture {
    Panels() {
        board = std::make_shared<MixPageBoard>();
        stage = std::make_shared<PageStageController>(board, PageStageController::Place::EditorPage);
        page.show(stage);
        settle();
    }
    VMXMorphWaveViewController* panel(int osc) const {
        return static_cast<VMXMorphWaveViewController*>(board->panels()[size_t(osc)].get());
    }
    CVxHost* engine() const { return page.engine(); }
    int part() const { return engine()->settings().currentPart; }
    // Collects the four select buttons' on-states, indexed by oscillator.
    std::vector<bool> lit() const {
        std::vector<bool> on;
        for (int osc = 0; osc < 4; ++osc) on.push_back(panel(osc)->oscSelectButton()->isOn());
        return on;
    }
    std::shared_ptr<MixPageBoard> board;
    std::shared_ptr<PageStageController> stage;
};

TEST(MorphWavePanel, TheSelectButtonsMakeTheirOscillatorCurrentAndLightAlone) {
    Panels p;
    // Structure 2 leaves no panel covered (see the curtain test); runPending delivers the engine
    // change to the panels.
    p.engine()->SetProgramParam(p.part(), ProgramParamId::Structure, 2);
    p.page.host.runPending();
    ASSERT_EQ(p.board->panels().size(), 4u);
    for (int osc = 0; osc < 4; ++osc) {
        EXPECT_FALSE(p.panel(osc)->oscSelectButton()->isHidden());
        EXPECT_EQ(p.panel(osc)->oscSelectButton()->label()->text(),
                  VMXMorphWaveViewController::oscLetter(osc));
    }
    // Tapping B's select button makes oscillator 1 current and lights only that button.
    p.tap(p.panel(1)->oscSelectButton());
    EXPECT_EQ(p.engine()->settings().currentOsc, 1);
    EXPECT_EQ(p.lit(), (std::vector<bool>{false, true, false, false}));
    p.tap(p.panel(1)->oscSelectButton());  // the lit one touched again stays lit
    EXPECT_EQ(p.lit(), (std::vector<bool>{false, true, false, false}));
    // A current-oscillator change made on the engine side relights the buttons once pending work
    // runs.
    p.engine()->SetCurrentOsc(3);
    p.page.host.runPending();
    EXPECT_EQ(p.lit(), (std::vector<bool>{false, false, false, true}));
}

TEST(MorphWavePanel, ALevelFollowsItsOwnOscillatorAndPartOnly) {
    Panels p;
    p.engine()->SetProgramParam(p.part(), ProgramParamId::Structure, 2);
    // Panel 2's slider shows parameter 73 of oscillator 2 on the current part; the writes below
    // change the same parameter elsewhere to show they are ignored.
    p.engine()->SetOscParam(p.part(), 2, 73, 50);
    p.page.host.runPending();
    EXPECT_EQ(p.panel(2)->levelSlider()->value(), 50);
    const int before = p.panel(1)->levelSlider()->value();
    // (part + 1) % 8 picks another part and wraps, so part 7 gives 0.
    p.engine()->SetOscParam((p.part() + 1) % 8, 2, 73, 11);  // another part
    p.engine()->SetOscParam(p.part(), 3, 73, 12);            // another oscillator
    p.page.host.runPending();
    EXPECT_EQ(p.panel(2)->levelSlider()->value(), 50);
    EXPECT_EQ(p.panel(1)->levelSlider()->value(), before);
    // Dragging a panel's slider writes its oscillator's level.
    VMXValueSlider* slider = p.panel(2)->levelSlider();
    // Dragging 60 points right from the slider's centre raises it above 50, and the engine ends up
    // holding exactly the slider's value.
    const CGPoint at = test::centreInWindow(slider);
    p.page.host.drag(at, CGPointMake(at.x + 60, at.y), 0.3, 10);
    p.page.host.runPending();
    EXPECT_GT(p.engine()->GetOscParam(p.part(), 2, 73), 50);
    EXPECT_EQ(p.engine()->GetOscParam(p.part(), 2, 73), slider->value());
}

TEST(MorphWavePanel, TheWaveButtonShowsTheNameAndAsksForTheWaveBrowser) {
    Panels p;
    char name[32] = {};
    // A 32-byte zeroed buffer filled by GetOscWaveSeqName; the button title must match it.
    p.engine()->GetOscWaveSeqName(p.part(), 0, name);
    EXPECT_EQ(p.panel(0)->waveButton()->titleForState(UIControlStateNormal), name);
    std::vector<BrowserRequest> requests;
    auto token = NotificationCenter::defaultCenter().addObserver(
        VMXHostBrowserButtonPushed, nullptr,
        [&](const Notification& n) { requests.push_back(browserRequestFrom(n.userInfo)); });
    // The tap posts one browser request for the wave type, the current part and oscillator 0.
    p.tap(p.panel(0)->waveButton());
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].type, BrowserTypeWave);
    EXPECT_EQ(requests[0].part, p.part());
    EXPECT_EQ(requests[0].osc, 0);
}

TEST(MorphWavePanel, EditMakesTheOscillatorCurrentBeforeTheWavePageOpens) {
    Panels p;
    p.engine()->SetProgramParam(p.part(), ProgramParamId::Structure, 2);
    p.page.host.runPending();
    int currentWhenAsked = -1;
    std::vector<ScreenPageRequest> requests;
    auto token = NotificationCenter::defaultCenter().addObserver(
        VMXHostScreenTransitionDidRequested, nullptr, [&](const Notification& n) {
            requests.push_back(screenPageRequestFrom(n.userInfo));
            // Reading the current oscillator inside the observer shows it was already set to 2
            // when the request was posted.
            currentWhenAsked = p.engine()->settings().currentOsc;
            EXPECT_FALSE(n.userInfo.contains(VMXHostScreenTransitionType));
        });
    p.tap(p.panel(2)->waveSeqEditButton());
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].page, ScreenPageWave);
    EXPECT_EQ(currentWhenAsked, 2);
}

// For each structure, the oscillators its curtain covers: 0 covers B to D, 1 covers B and D, 2
// covers none; A is never covered.
TEST(MorphWavePanel, OscillatorsOutsideTheStructureAreCovered) {
    Panels p;
    struct Case {
        int structure;
        std::vector<bool> covered;
    } cases[] = {
        {0, {false, true, true, true}}, {1, {false, true, false, true}}, {2, {false, false, false, false}}};
    for (const Case& c : cases) {
        p.engine()->SetProgramParam(p.part(), ProgramParamId::Structure, c.structure);
        p.page.host.runPending();
        for (int osc = 0; osc < 4; ++osc)
            EXPECT_EQ(p.panel(osc)->curtainView()->isHidden(), !c.covered[size_t(osc)])
                << c.structure << " " << osc;
    }
    // The picture is taken after the last case, with structure 2 and every panel uncovered.
    EXPECT_TRUE(test::writeScreen(p.page.host, "morph-wave-panels"));
}

TEST(MorphWavePanel, NamesOnlyTheFourLettersAndTheHiddenFlagHidesTheButton) {
    // Indexes outside 0..3 give an empty letter.
    EXPECT_EQ(VMXMorphWaveViewController::oscLetter(-1), "");
    EXPECT_EQ(VMXMorphWaveViewController::oscLetter(4), "");
    test::EnginePage page;
    auto panel = std::make_shared<VMXMorphWaveViewController>();
    panel->setOscIndex(3);
    // Calling view() loads the panel so its button exists before it is checked.
    panel->view();
    EXPECT_TRUE(panel->oscSelectButtonHidden());  // hidden until its container shows it
    EXPECT_TRUE(panel->oscSelectButton()->isHidden());
    EXPECT_EQ(panel->oscSelectButton()->label()->text(), "D");
    // Changing the index relabels the button at once, from "D" to "B".
    panel->setOscIndex(1);
    EXPECT_EQ(panel->oscSelectButton()->label()->text(), "B");
    panel->setOscSelectButtonHidden(false);
    EXPECT_FALSE(panel->oscSelectButton()->isHidden());
}

}  // namespace
}  // namespace vx
