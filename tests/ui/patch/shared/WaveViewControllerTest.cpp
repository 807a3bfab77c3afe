// The oscillator page base: the curtain over an oscillator that does not sound in the current part, the
// observers of a page on screen, and the name tables.
#include <gtest/gtest.h>

#include <memory>

#include "app/host/HostNotifications.h"
#include "engine/host/CVxHost.h"
#include "engine/host/ParamIds.h"
#include "engine/records/ProgramStructure.h"
#include "platform/foundation/NotificationCenter.h"
#include "tests/support/EnginePage.h"
#include "ui/kit/VMXUIFactory.h"
#include "ui/patch/shared/VMXWaveViewController.h"

namespace vx {
namespace {

// A page that counts its refreshes.
class CountingPage : public VMXWaveViewController {
  public:
    // Counts each refresh and then runs the base refresh, so the curtain logic still runs and the
    // notification test can tell how many times a post reached the page.
    void updateMyView() override {
        ++refreshes;
        VMXWaveViewController::updateMyView();
    }
    int refreshes = 0;
};

// Each setter changes one engine parameter and then runs the host's queued work, so whatever the
// change posts is handled before the caller checks the curtain.
struct Fixture {
    explicit Fixture(const DeviceProfile& profile = DeviceProfile::tablet()) : page(profile) {}
    test::EnginePage page;
    CVxHost* engine() { return page.engine(); }
    // Reads the current part from the engine's settings, so structure and program changes land on
    // the part the page shows.
    int part() { return engine()->settings().currentPart; }
    void setStructure(int structure) {
        engine()->SetProgramParam(part(), ProgramParamId::Structure, structure);
        page.host.runPending();
    }
    void setNoProgram() {
        // A Program of -1 is the case the curtain table marks as a part that plays no program.
        engine()->SetPartParam(part(), PartParamId::Program, -1);
        page.host.runPending();
    }
};

// Only the controller's view is touched, and no structure is set; this checks the look and the
// default oscillator index of a freshly loaded page.
TEST(WaveViewController, LooksLikeAnEditingPaneWithAHiddenCurtainOnTop) {
    test::EnginePage page;
    auto controller = std::make_shared<VMXWaveViewController>();
    auto below = std::make_shared<UIView>(CGRectMake(0, 0, 10, 10));
    controller->view()->addSubview(below);  // loads the view: curtain made first
    UIView* root = controller->view();
    EXPECT_EQ(root->backgroundColor(), VMXUIFactory::paneBackgroundColor());
    EXPECT_TRUE(root->clipsToBounds());
    // The corner radius only shows because the root also clips to its bounds.
    EXPECT_DOUBLE_EQ(root->layer()->cornerRadius(), 6);
    ASSERT_NE(controller->curtainView(), nullptr);
    EXPECT_TRUE(controller->curtainView()->isHidden());
    // Black at 0.8 alpha, so the covered oscillator's controls still show faintly through.
    EXPECT_EQ(controller->curtainView()->backgroundColor(), UIColor::colorWithWhite(0, 0.8));
    // Flexible width and height keep the curtain covering the whole root when the page is resized.
    EXPECT_EQ(controller->curtainView()->autoresizingMask(),
              unsigned(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight));
    EXPECT_EQ(controller->oscIndex(), 0);
}

// The curtain for each oscillator and each structure, and for a part that plays no program.
TEST(WaveViewController, CurtainCoversEveryOscillatorOutsideTheStructure) {
    // shown[osc] is true where the curtain must be visible: Single leaves only oscillator 0
    // uncovered, Dual leaves 0 and 2, Quad leaves all four, and a part with no program covers
    // every one.
    const struct {
        int structure;  // -1: the part plays no program
        bool shown[4];
    } cases[] = {
        {kStructureSingle, {false, true, true, true}},
        {kStructureDual, {false, true, false, true}},
        {kStructureQuad, {false, false, false, false}},
        {-1, {true, true, true, true}},
    };
    for (const auto& c : cases) {
        for (int osc = 0; osc < 4; ++osc) {
            // A new fixture for every oscillator starts each check from a fresh engine, so no
            // earlier case's structure carries over.
            Fixture f;
            if (c.structure < 0)
                f.setNoProgram();
            else
                f.setStructure(c.structure);
            auto controller = std::make_shared<VMXWaveViewController>();
            // The index is set before the page is shown, so the first refresh on screen already
            // uses it.
            controller->setOscIndex(osc);
            f.page.show(controller);
            // Worked case: Dual, oscillator 1 has shown true, so the curtain must not be hidden.
            EXPECT_EQ(controller->curtainView()->isHidden(), !c.shown[osc])
                << "structure " << c.structure << " osc " << osc;
        }
    }
}

TEST(WaveViewController, CurtainFollowsTheStructureAndThePartWhileShown) {
    Fixture f;
    f.setStructure(kStructureDual);
    auto controller = std::make_shared<VMXWaveViewController>();
    controller->setOscIndex(1);
    f.page.show(controller);
    EXPECT_FALSE(controller->curtainView()->isHidden());

    // Under Quad oscillator 1 sounds, so the refresh this change posts must lift the curtain.
    f.setStructure(kStructureQuad);  // the program-common parameter notification
    EXPECT_TRUE(controller->curtainView()->isHidden());

    // Another part that plays no program covers the page.
    f.engine()->SetPartParam(3, PartParamId::Program, -1);
    // Part 3's program is cleared first, then part 3 is made current, and the queued work runs;
    // only then does the curtain have to cover the page.
    f.engine()->SetCurrentPart(3);
    f.page.host.runPending();
    EXPECT_FALSE(controller->curtainView()->isHidden());
}

// Under Single the page starts uncovered for oscillator 0. Setting oscillator 3 leaves the curtain
// as it is, and only an explicit updateMyView applies the new index.
TEST(WaveViewController, SettingTheOscillatorRefreshesNothing) {
    Fixture f;
    f.setStructure(kStructureSingle);
    auto controller = std::make_shared<VMXWaveViewController>();
    f.page.show(controller);
    EXPECT_TRUE(controller->curtainView()->isHidden());
    controller->setOscIndex(3);
    EXPECT_TRUE(controller->curtainView()->isHidden());
    controller->updateMyView();
    EXPECT_FALSE(controller->curtainView()->isHidden());
}

// The page is attached and detached three times before a final attach. If an observer added on an
// earlier attach were still registered, one post would cause more than one refresh.
TEST(WaveViewController, ObservesEachNotificationOnceAfterComingBack) {
    Fixture f;
    auto holder = std::make_shared<UIViewController>();
    f.page.show(holder);
    auto controller = std::make_shared<CountingPage>();
    for (int round = 0; round < 3; ++round) {
        // Attaching follows the container order: add the child, add its view, then tell it that it
        // moved to the parent.
        holder->addChildViewController(controller);
        holder->view()->addSubview(controller->viewRef());
        controller->didMoveToParentViewController(holder.get());
        f.page.host.runPending();
        // Detaching runs the reverse order: tell it that it is leaving, remove its view, then
        // remove the child.
        controller->willMoveToParentViewController(nullptr);
        controller->view()->removeFromSuperview();
        controller->removeFromParentViewController();
        f.page.host.runPending();
    }
    holder->addChildViewController(controller);
    holder->view()->addSubview(controller->viewRef());
    controller->didMoveToParentViewController(holder.get());
    f.page.host.runPending();

    // Each of these four notifications on its own must cause exactly one refresh.
    for (const char* name : {VMXHostEventPatchDidChange, VMXHostCurrentPartDidChanged,
                             VMXHostEventPerformanceDidChange, VMXPartPatchParameterDidChange}) {
        const int before = controller->refreshes;
        NotificationCenter::defaultCenter().post(name);
        f.page.host.runPending();
        EXPECT_EQ(controller->refreshes - before, 1) << name;
    }

    // Off screen it hears nothing.
    controller->willMoveToParentViewController(nullptr);
    controller->view()->removeFromSuperview();
    controller->removeFromParentViewController();
    f.page.host.runPending();
    const int before = controller->refreshes;
    NotificationCenter::defaultCenter().post(VMXHostEventPatchDidChange);
    f.page.host.runPending();
    EXPECT_EQ(controller->refreshes, before);
}

// Each table is a static function from an index to a name; an index outside its range gives an
// empty string, as the -1, 13, 2 and 16 cases require.
TEST(WaveViewController, NameTablesNameTheirRangeAndNothingOutside) {
    const struct {
        std::string (*table)(int);
        int index;
        const char* text;
    } cases[] = {
        {VMXWaveViewController::modSourceString, 0, "LINEAR KEYBOARD"},
        {VMXWaveViewController::modSourceString, 8, "AFT + MODWHEEL"},
        {VMXWaveViewController::modSourceString, 12, "MOD PEDAL"},
        {VMXWaveViewController::modSourceString, -1, ""},
        {VMXWaveViewController::modSourceString, 13, ""},
        {VMXWaveViewController::loopDirString, 0, "FOR"},
        {VMXWaveViewController::loopDirString, 1, "B/F"},
        {VMXWaveViewController::loopDirString, 2, ""},
        {VMXWaveViewController::snapString, 0, "---"},
        {VMXWaveViewController::snapString, 7, "1/2T"},
        {VMXWaveViewController::snapString, 15, "1/16D"},
        {VMXWaveViewController::snapString, 16, ""},
        {VMXWaveViewController::snapString, -1, ""},
    };
    // The index goes into the failure message, so a mismatch shows which entry failed.
    for (const auto& c : cases) EXPECT_EQ(c.table(c.index), c.text) << c.index;
}

}  // namespace
}  // namespace vx
