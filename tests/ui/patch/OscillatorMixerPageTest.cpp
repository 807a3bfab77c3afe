// The oscillator mixer page on the real engine: the structure and sync toggles, each oscillator's wave
// button and level slider, what they write, what they follow, and the oscillator pages' curtains.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/host/HostNotifications.h"
#include "engine/host/CVxHost.h"
#include "engine/host/ParamIds.h"
#include "platform/foundation/NotificationCenter.h"
#include "tests/support/PageFixture.h"
#include "tests/support/Screens.h"
#include "tools/vx_uidemo/stage/PageStageController.h"
#include "ui/patch/container/PatchContentPages.h"
#include "ui/patch/container/VMXOscMixerViewController.h"
#include "ui/patch/shared/VMXWaveViewController.h"
#include "ui/shared/NavigationRequests.h"

namespace vx {
namespace osc_mixer_page_test {

namespace P = ProgramParamId;
// Shorthand for the oscillator level parameter id, which the slider tests read and write for
// several oscillators.
constexpr int kLevel = OscParamId::Level;

// The mixer filling the page area, or on its upper part with the pitch pages of B, C and D below, so a
// structure change shows on their curtains.
class MixerWithOscPages : public UIViewController {
  public:
    // withPages_ picks the layout: false gives the mixer the whole page, true also builds pitch
    // pages under it.
    explicit MixerWithOscPages(bool withPages) : withPages_(withPages) {}
    void viewDidLoad() override {
        view()->setBackgroundColor(UIColor::blackColor());
        add(mixer);
        // The loop starts at oscillator 1 and stops before 4, so pages holds exactly three pages
        // (pages[i] edits oscillator i + 1, i.e. B, C, D) when withPages_ is true and none
        // otherwise.
        for (int osc = 1; withPages_ && osc < 4; ++osc) {
            pages.push_back(makeOscillatorPage(WaveCompositContentTypePitch, osc));
            add(pages.back());
        }
    }
    void viewWillLayoutSubviews() override {
        const CGRect b = view()->bounds();
        // With pages the mixer keeps the top 70% of the height and each page gets a third of the
        // width. Example: 900 by 600 bounds give h = 420 and w = 300, so the pages sit at x 0, 300
        // and 600, each 296 wide (a 4-point gap) and 180 tall.
        const double h = withPages_ ? b.size.height * 0.7 : b.size.height, w = b.size.width / 3;
        mixer->view()->setFrame(CGRectMake(0, 0, b.size.width, h));
        for (size_t i = 0; i < pages.size(); ++i)
            pages[i]->view()->setFrame(CGRectMake(double(i) * w, h, w - 4, b.size.height - h));
    }
    // Created with the board, before viewDidLoad adds it, so the fixture can reach board->mixer as
    // soon as the board exists.
    std::shared_ptr<VMXOscMixerViewController> mixer = std::make_shared<VMXOscMixerViewController>();
    std::vector<std::shared_ptr<UIViewController>> pages;  // B, C, D

  private:
    bool withPages_;
    // Keeps the container order: add the child, put its view in the tree, then report the move, so
    // the child sees a parent when its view appears.
    void add(const std::shared_ptr<UIViewController>& child) {
        addChildViewController(child);
        view()->addSubview(child->viewRef());
        child->didMoveToParentViewController(this);
    }
};

// Writes the structure to the engine before the stage is shown, so the page loads with it instead
// of receiving it later as a change.
struct MixerStage : test::PageFixture {
    explicit MixerStage(const DeviceProfile& profile = DeviceProfile::tablet(), int structure = 2,
                        bool withOscPages = false)
        : PageFixture(profile), board(std::make_shared<MixerWithOscPages>(withOscPages)) {
        // The tests read 0 as single, 1 as dual and 2 as quad, going by which structure button
        // lit() reports on.
        engine()->SetProgramParam(part(), P::Structure, structure);
        // Delivers the notifications queued by the write before any page exists, so none of them
        // reach the page later.
        page.host.runPending();
        stage = std::make_shared<PageStageController>(board, PageStageController::Place::EditorPage);
        page.show(stage);
        settle();
    }
    CVxHost* engine() { return page.engine(); }
    int part() { return engine()->settings().currentPart; }
    VMXOscMixerViewController* mixer() { return board->mixer.get(); }
    // Reads the engine's name for the oscillator's wave bank and number, in the form the wave
    // buttons are expected to show.
    std::string waveNameOf(int osc) {
        char name[11] = {};
        engine()->GetWaveName(engine()->GetOscParam(part(), osc, OscParamId::WaveBank),
                              engine()->GetOscParam(part(), osc, OscParamId::WaveNumber), name);
        // strnlen bounded by the 11-byte buffer keeps the read inside it even if no terminator was
        // written; trailing spaces are then trimmed.
        std::string text(name, strnlen(name, sizeof name));
        while (!text.empty() && text.back() == ' ') text.pop_back();
        return text;
    }
    // Order is single, dual, quad, so a dual program gives {false, true, false}.
    std::vector<bool> lit() {
        return {mixer()->singleButton()->isOn(), mixer()->dualButton()->isOn(),
                mixer()->quadButton()->isOn()};
    }
    std::shared_ptr<MixerWithOscPages> board;
    std::shared_ptr<PageStageController> stage;
};

// Counts the program-parameter changes the engine reports.
struct PatchChanges {
    // Number of change notifications seen since this object was constructed.
    int count = 0;
    // The block captures this, so the counter must stay where it was constructed for as long as
    // the token lives.
    ObserverToken token = NotificationCenter::defaultCenter().addObserver(
        VMXPartPatchParameterDidChange, nullptr, [this](const Notification&) { ++count; });
};

// Runs once per profile with a fresh stage on a dual program (structure 1).
TEST(OscillatorMixerPage, ShowsTheProgramsStructureSyncWavesAndLevels) {
    for (const DeviceProfile& profile : {DeviceProfile::tablet(), DeviceProfile::phone()}) {
        SCOPED_TRACE(profile.name);
        MixerStage s(profile, 1);
        VMXOscMixerViewController* m = s.mixer();
        EXPECT_EQ(s.lit(), (std::vector<bool>{false, true, false}));
        // The sync label follows the engine's HardSync: any nonzero value reads ENABLED.
        EXPECT_EQ(m->syncButton()->label()->text(),
                  s.engine()->GetProgramParam(s.part(), P::HardSync) ? "ENABLED" : "DISABLED");
        ASSERT_EQ(m->waveButtons().size(), 4u);
        ASSERT_EQ(m->levelSliders().size(), 4u);
        for (int osc = 0; osc < 4; ++osc) {
            // Each wave button's tag carries its oscillator index 0..3.
            EXPECT_EQ(m->waveButtons()[size_t(osc)]->tag(), osc);
            EXPECT_EQ(m->waveButtons()[size_t(osc)]->titleForState(UIControlStateNormal), s.waveNameOf(osc));
            EXPECT_FALSE(s.waveNameOf(osc).empty());
            EXPECT_EQ(m->levelSliders()[size_t(osc)]->value(),
                      s.engine()->GetOscParam(s.part(), osc, kLevel));
            // Level sliders top out at 99.
            EXPECT_EQ(m->levelSliders()[size_t(osc)]->maxValue(), 99);
            // Dual: B and D are dimmed.
            const bool inUse = osc == 0 || osc == 2;
            // A dual program sounds only A (0) and C (2), so B's and D's buttons and sliders are
            // disabled.
            EXPECT_EQ(m->waveButtons()[size_t(osc)]->isEnabled(), inUse) << osc;
            EXPECT_EQ(m->levelSliders()[size_t(osc)]->isEnabled(), inUse) << osc;
        }
        // Nothing overlaps, and everything lies inside the page.
        std::vector<UIView*> controls = {m->singleButton(), m->dualButton(), m->quadButton(),
                                         m->syncButton()};
        // Together with the four toggles this makes 12 controls; each must lie inside the page,
        // and each pair (i, j) with i < j is checked once for overlap.
        for (const auto& b : m->waveButtons()) controls.push_back(b.get());
        for (const auto& l : m->levelSliders()) controls.push_back(l.get());
        const CGRect bounds = m->view()->bounds();
        for (size_t i = 0; i < controls.size(); ++i) {
            EXPECT_TRUE(CGRectContainsRect(bounds, controls[i]->frame())) << i;
            for (size_t j = i + 1; j < controls.size(); ++j)
                EXPECT_FALSE(CGRectIntersectsRect(controls[i]->frame(), controls[j]->frame()))
                    << i << " " << j;
        }
        // Back to quad before the screenshot, so all four oscillator columns appear enabled.
        s.engine()->SetProgramParam(s.part(), P::Structure, 2);
        s.page.host.runPending();
        s.settle();
        EXPECT_TRUE(test::writeScreen(s.page.host, "oscillator-mixer-page"));
    }
}

TEST(OscillatorMixerPage, DualOnASingleProgramWritesOneAndLiftsCsCurtainOnly) {
    // A single program with the pitch pages below: single sounds only A, so all three curtains of
    // B, C and D start down.
    MixerStage s(DeviceProfile::tablet(), 0, true);
    std::vector<VMXWaveViewController*> pages;  // B, C, D
    // dynamic_cast gives null for a page that is not a wave page; the asserts stop the test before
    // any null is dereferenced.
    for (const auto& p : s.board->pages) pages.push_back(dynamic_cast<VMXWaveViewController*>(p.get()));
    ASSERT_EQ(pages.size(), 3u);
    for (auto* p : pages) ASSERT_NE(p, nullptr);
    for (const auto& p : pages) EXPECT_FALSE(p->curtainView()->isHidden());
    // The structure write and the lit button are checked before the queue runs, so the tap itself
    // writes and lights without waiting for a notification.
    s.tap(s.mixer()->dualButton());
    EXPECT_EQ(s.engine()->GetProgramParam(s.part(), P::Structure), 1);
    EXPECT_EQ(s.lit(), (std::vector<bool>{false, true, false}));
    // The curtains follow the engine's notifications, so they are checked only after the pending
    // queue has run.
    s.page.host.runPending();
    // Dual sounds A and C: only C's curtain lifts, while B and D stay covered.
    EXPECT_FALSE(pages[0]->curtainView()->isHidden());  // B
    EXPECT_TRUE(pages[1]->curtainView()->isHidden());   // C
    EXPECT_FALSE(pages[2]->curtainView()->isHidden());  // D
    EXPECT_TRUE(s.mixer()->waveButtons()[2]->isEnabled());
    // Quad sounds all four oscillators, so every curtain must be lifted.
    s.tap(s.mixer()->quadButton());
    EXPECT_EQ(s.engine()->GetProgramParam(s.part(), P::Structure), 2);
    for (const auto& p : pages) EXPECT_TRUE(p->curtainView()->isHidden());
    // Back to single writes 0 and lights only the first button.
    s.tap(s.mixer()->singleButton());
    EXPECT_EQ(s.engine()->GetProgramParam(s.part(), P::Structure), 0);
    EXPECT_EQ(s.lit(), (std::vector<bool>{true, false, false}));
}

TEST(OscillatorMixerPage, TouchingTheLitStructureKeepsItLitAndWritesNothing) {
    // Phone profile on a quad program.
    MixerStage s(DeviceProfile::phone(), 2);
    // The counter starts after the stage is built, so the fixture's own writes are not counted.
    PatchChanges changes;
    // A tap on the button that is already lit posts no parameter change and leaves quad lit.
    s.tap(s.mixer()->quadButton());
    s.settle();
    EXPECT_EQ(changes.count, 0);
    EXPECT_EQ(s.engine()->GetProgramParam(s.part(), P::Structure), 2);
    EXPECT_EQ(s.lit(), (std::vector<bool>{false, false, true}));
}

TEST(OscillatorMixerPage, SyncWritesAndNamesItsState) {
    // Default stage: tablet and a quad program.
    MixerStage s;
    // HardSync forced to 0 so the taps start from a known state.
    s.engine()->SetProgramParam(s.part(), P::HardSync, 0);
    s.page.host.runPending();
    VMXToggleButton* sync = s.mixer()->syncButton();
    EXPECT_EQ(sync->label()->text(), "DISABLED");
    // Each tap flips the value: the first gives 1 and ENABLED, the second returns to 0 and
    // DISABLED; isOn mirrors value 1.
    const std::pair<int, const char*> steps[] = {{1, "ENABLED"}, {0, "DISABLED"}};
    for (const auto& [value, text] : steps) {
        s.tap(sync);
        EXPECT_EQ(s.engine()->GetProgramParam(s.part(), P::HardSync), value);
        EXPECT_EQ(sync->label()->text(), text);
        EXPECT_EQ(sync->isOn(), value == 1);
    }
}

TEST(OscillatorMixerPage, WavesAndLevelsFollowChangesMadeElsewhere) {
    MixerStage s;
    // A wave chosen elsewhere (the browser points the oscillator at it) renames its button.
    UIButton* b = s.mixer()->waveButtons()[1].get();
    const std::string before = b->titleForState(UIControlStateNormal);
    const int number = s.engine()->GetOscParam(s.part(), 1, OscParamId::WaveNumber);
    // Moves B to the next wave number; the assert stops the test if the engine rejects that
    // number.
    ASSERT_TRUE(s.engine()->SetOscParam(s.part(), 1, OscParamId::WaveNumber, number + 1));
    s.page.host.runPending();
    EXPECT_EQ(b->titleForState(UIControlStateNormal), s.waveNameOf(1));
    // A title different from before shows the button was actually renamed, not only that it
    // matches the engine.
    EXPECT_NE(b->titleForState(UIControlStateNormal), before);

    // A level set elsewhere moves its slider; another part's level does not.
    s.engine()->SetOscParam(s.part(), 3, kLevel, 42);
    s.page.host.runPending();
    EXPECT_EQ(s.mixer()->levelSliders()[3]->value(), 42);
    // (part + 1) % 8 picks another part, wrapping from 7 to 0; the slider keeps 42 because the
    // page shows only the current part.
    s.engine()->SetOscParam((s.part() + 1) % 8, 3, kLevel, 7);
    s.page.host.runPending();
    EXPECT_EQ(s.mixer()->levelSliders()[3]->value(), 42);
}

TEST(OscillatorMixerPage, SlidersWriteLevelsAndWaveButtonsAskForTheBrowser) {
    MixerStage s;
    // Starting from 10 means a rightward drag must raise the level.
    s.engine()->SetOscParam(s.part(), 2, kLevel, 10);
    s.page.host.runPending();
    VMXValueSlider* slider = s.mixer()->levelSliders()[2].get();
    const CGPoint at = test::centreInWindow(slider);
    // Drags 80 points to the right from the slider's centre, over 0.3 seconds in 10 steps.
    s.page.host.drag(at, CGPointMake(at.x + 80, at.y), 0.3, 10);
    s.page.host.runPending();
    EXPECT_GT(s.engine()->GetOscParam(s.part(), 2, kLevel), 10);
    // After the drag the engine holds exactly the value the slider shows.
    EXPECT_EQ(s.engine()->GetOscParam(s.part(), 2, kLevel), slider->value());

    std::vector<BrowserRequest> requests;
    // Records every browser request posted while the token lives.
    auto token = NotificationCenter::defaultCenter().addObserver(
        VMXHostBrowserButtonPushed, nullptr,
        [&](const Notification& n) { requests.push_back(browserRequestFrom(n.userInfo)); });
    // A tap on D's wave button must post one request of wave type naming the current part and
    // oscillator 3.
    s.tap(s.mixer()->waveButtons()[3].get());
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].type, BrowserTypeWave);
    EXPECT_EQ(requests[0].part, s.part());
    EXPECT_EQ(requests[0].osc, 3);
}

TEST(OscillatorMixerPage, APartWithoutAProgramLeavesThePageAsItWas) {
    // Starts dual and records the four wave titles shown.
    MixerStage s(DeviceProfile::tablet(), 1);
    std::vector<std::string> names;
    for (const auto& b : s.mixer()->waveButtons()) names.push_back(b->titleForState(UIControlStateNormal));
    // Part 1 is given Program -1 (no program) and then made current.
    s.engine()->SetPartParam(1, PartParamId::Program, -1);
    s.engine()->SetCurrentPart(1);
    s.page.host.runPending();
    s.settle();
    // With no program to read, the page keeps the dual lighting and the earlier wave names.
    EXPECT_EQ(s.lit(), (std::vector<bool>{false, true, false}));
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(s.mixer()->waveButtons()[i]->titleForState(UIControlStateNormal), names[i]);
}

TEST(OscillatorMixerPage, ObserversLiveOnlyWhileShown) {
    MixerStage s;
    // Watches the mixer without keeping it alive.
    std::weak_ptr<VMXOscMixerViewController> mixer = s.board->mixer;
    // Clearing the window's root takes the whole stage off screen.
    s.page.host.window()->setRootViewController(nullptr);
    s.page.host.runPending();
    // Off screen: a level change does not reach the page.
    const int shown = s.mixer()->levelSliders()[0]->value();
    // Picks a level that differs from the shown one: 5, or 6 if 5 is already shown.
    s.engine()->SetOscParam(s.part(), 0, kLevel, shown == 5 ? 6 : 5);
    s.page.host.runPending();
    // The slider did not move, so no level observer reached the page while it was off screen.
    EXPECT_EQ(s.mixer()->levelSliders()[0]->value(), shown);
    // Releasing the stage and then the board must free the mixer, proving nothing else holds it.
    s.stage.reset();
    s.board.reset();
    EXPECT_TRUE(mixer.expired());
    // Writes after the page is gone; the queue run below must not reach it.
    s.engine()->SetOscParam(s.part(), 0, kLevel, 9);
    s.engine()->SetProgramParam(s.part(), P::Structure, 0);
    s.page.host.runPending();  // no callback into the gone page
}

}  // namespace osc_mixer_page_test
}  // namespace vx
