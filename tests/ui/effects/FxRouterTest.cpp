// The effect routing control on the real engine, in both device profiles: what it reports for each
// touch, what it shows of the engine's routing and MOD sources, its layout and its drawing.
#include <gtest/gtest.h>

#include <vector>

#include "engine/host/CVxHost.h"
#include "platform/uikit/ViewRenderer.h"
#include "tests/support/PageFixture.h"
#include "ui/effects/FxRouter.h"
#include "ui/effects/FxRouterBg.h"
#include "ui/kit/VMXRotaryKnob.h"
#include "ui/kit/VMXToggleButton.h"
#include "ui/kit/VMXUIFactory.h"

namespace vx {
namespace {

// Records, in order, each parameter number the router reports to its delegate, so a test can
// compare the whole sequence with one vector literal; the router pointer is ignored.
class Reports : public FxRouterDelegate {
  public:
    void fxParameterChanged(FxRouter*, int parameter) override { seen.push_back(parameter); }
    std::vector<int> seen;
};

// Each test runs once with "tablet" and once with "phone". The profile also picks the router's
// frame: 1008x250 at (8,8) on the tablet, 340x214 at (6,6) on the phone.
class Router : public ::testing::TestWithParam<const char*>, public test::PageFixture {
  protected:
    Router()
        : PageFixture(DeviceProfile::fromSetting(GetParam())),
          router(
              std::make_shared<FxRouter>(pad() ? CGRectMake(8, 8, 1008, 250) : CGRectMake(6, 6, 340, 214))) {
        // The router is put in the window and given its delegate before pending work runs, so its
        // setup has finished before any test inspects it.
        page.host.window()->addSubview(router);
        router->setDelegate(&reports);
        page.host.runPending();
    }
    // Clearing the delegate keeps the router from calling into reports once the fixture member
    // that holds it is gone.
    ~Router() override { router->setDelegate(nullptr); }
    // Any profile string other than "tablet" counts as the phone.
    bool pad() const { return std::string(GetParam()) == "tablet"; }
    // Writes the routing into engine field 0 and into the control, so the two agree. It then
    // refreshes and lays out, so switches, labels and element frames show that routing: 1 lights
    // SERIES and 0 lights PARALLEL.
    void showRouting(int routing) {
        page.engine()->SetEffectSetupParam(0, routing);
        router->setMode(routing);
        router->updateUI();
        router->layoutIfNeeded();
    }

    Reports reports;
    std::shared_ptr<FxRouter> router;
};

// The defaults checked here are series (mode 1), FX1 selected, both pans at 50, MOD3 amount 0 and
// the phone's first view.
TEST_P(Router, StartsInSeriesWithFx1Selected) {
    EXPECT_EQ(router->mode(), 1);
    EXPECT_TRUE(router->isFx1Selected());
    EXPECT_FALSE(router->isFx2Selected());
    EXPECT_EQ(router->pan1(), 50);
    EXPECT_EQ(router->pan2(), 50);
    EXPECT_EQ(router->modAmt3(), 0);
    EXPECT_EQ(router->iPhoneWhichView(), 0);
    // The tags equal the setup field numbers these buttons report when tapped, 5 and 6 (see
    // KnobsAndModButtonsReportTheirFields).
    EXPECT_EQ(router->modSrc3Button()->tag(), 5);
    EXPECT_EQ(router->modSrc4Button()->tag(), 6);
    // The C knob runs 0 to 11; the MOD amount knobs run -15 to 15.
    EXPECT_EQ(router->cKnob()->minValue(), 0);
    EXPECT_EQ(router->cKnob()->maxValue(), 11);
    EXPECT_EQ(router->mod3AmountKnob()->minValue(), -15);
    EXPECT_EQ(router->mod4AmountKnob()->maxValue(), 15);
}

// Each tap of the lit switch flips the mode and reports parameter 0. Reporting is all the control
// does, because engine field 0 still holds what showRouting last wrote.
TEST_P(Router, EitherSwitchFlipsTheRouting) {
    showRouting(1);
    EXPECT_TRUE(router->seriesSwitch()->isOn());
    EXPECT_FALSE(router->parallelSwitch()->isOn());
    tap(router->seriesSwitch());  // the lit SERIES selects parallel
    EXPECT_EQ(router->mode(), 0);
    EXPECT_EQ(reports.seen, std::vector<int>{0});
    showRouting(0);
    EXPECT_TRUE(router->parallelSwitch()->isOn());
    tap(router->parallelSwitch());  // and the lit PARALLEL selects series
    EXPECT_EQ(router->mode(), 1);
    EXPECT_EQ(reports.seen, (std::vector<int>{0, 0}));
    // Field 0 is still the 0 that showRouting(0) wrote, while the control's own mode is now 1.
    EXPECT_EQ(page.engine()->GetEffectSetupParam(0), 0);  // the control itself writes nothing
}

TEST_P(Router, SelectingASlotReportsBothNumbersAndWritesNothing) {
    // Fields 0 to 8 are recorded first, so the final loop can prove that selecting slots changed
    // none of them.
    std::vector<int> fields;
    for (int id = 0; id < 9; ++id) fields.push_back(page.engine()->GetEffectSetupParam(id));
    tap(router->fx2Button());
    // A slot tap reports 1 then 2, whichever slot is tapped.
    EXPECT_EQ(reports.seen, (std::vector<int>{1, 2}));
    EXPECT_FALSE(router->isFx1Selected());
    EXPECT_TRUE(router->isFx2Selected());
    // The selected button is filled with the active colour and has a black title; the other is
    // clear, with a 1-point border.
    EXPECT_EQ(router->fx2Button()->backgroundColor(), VMXUIFactory::activeColor());
    EXPECT_EQ(router->fx2Button()->titleColorForState(UIControlStateNormal), UIColor::blackColor());
    EXPECT_EQ(router->fx1Button()->backgroundColor(), UIColor::clearColor());
    EXPECT_EQ(router->fx1Button()->layer()->borderWidth(), 1);
    tap(router->fx1Button());
    EXPECT_EQ(reports.seen, (std::vector<int>{1, 2, 1, 2}));
    EXPECT_TRUE(router->isFx1Selected());
    for (int id = 0; id < 9; ++id) EXPECT_EQ(page.engine()->GetEffectSetupParam(id), fields[id]) << id;
}

TEST_P(Router, KnobsAndModButtonsReportTheirFields) {
    // On the phone the MOD controls sit behind the mix/mod tab, so that tab is opened first; the
    // tablet shows them at once.
    if (!pad()) tap(router->mixModTab());
    tap(router->modSrc3Button());
    tap(router->modSrc4Button());
    EXPECT_EQ(reports.seen, (std::vector<int>{5, 6}));
    VMXRotaryKnob* amount = router->mod3AmountKnob();
    // The knob's centre is converted to window coordinates, which the host's drag takes.
    const CGPoint c = amount->convertPointToView(
        CGPointMake(amount->bounds().size.width / 2, amount->bounds().size.height / 2), nullptr);
    // The drag goes 100 points straight up from the knob's centre.
    page.host.drag(c, CGPointMake(c.x, c.y - 100), 0.6, 12);
    // At least one report must follow the two button taps, and every report from the drag must be
    // field 7.
    ASSERT_GT(reports.seen.size(), 2u);
    for (size_t i = 2; i < reports.seen.size(); ++i) EXPECT_EQ(reports.seen[i], 7);
    // The control's stored amount follows the knob, and the upward drag made it positive.
    EXPECT_EQ(router->modAmt3(), amount->value());
    EXPECT_GT(router->modAmt3(), 0);
}

// In parallel (0) the ends read L and R; in series (1) they read DRY and WET. In both modes 0
// reads OFF and the centre value 6 reads "5/5".
TEST_P(Router, MixKnobTextsFollowTheRouting) {
    const struct {
        int mode, value;
        const char* text;
    } cases[] = {
        {0, 0, "OFF"}, {0, 1, "L"},   {0, 6, "5/5"}, {0, 11, "R"},
        {1, 0, "OFF"}, {1, 1, "DRY"}, {1, 6, "5/5"}, {1, 11, "WET"},
    };
    for (const auto& c : cases) {
        router->setMode(c.mode);
        router->setPan1(c.value);
        router->setPan2(c.value);
        router->updateUI();
        EXPECT_EQ(router->cKnob()->valueText(), c.text) << c.mode << "/" << c.value;
        EXPECT_EQ(router->dKnob()->valueText(), c.text) << c.mode << "/" << c.value;
    }
    // The captions follow the routing too: Pan in parallel, Mix in series.
    showRouting(0);
    EXPECT_EQ(router->cLabel()->text(), "Pan C");
    EXPECT_EQ(router->dLabel()->text(), "Pan D");
    showRouting(1);
    EXPECT_EQ(router->cLabel()->text(), "Mix C");
    EXPECT_EQ(router->dLabel()->text(), "Mix D");
}

// The titles follow engine fields 5 and 6, not the control's own values: each case first sets
// those values to 2. For example, engine source 8 gives the two-line "FSW\nTOG" on either button.
TEST_P(Router, ModButtonsShowTheEnginesSources) {
    const struct {
        int source3, source4;
        const char *title3, *title4;
    } cases[] = {
        {0, 14, "NONE", "JOY-Y"},
        {1, 12, "WHEEL", "WH+AT"},
        {7, 8, "FSW", "FSW\nTOG"},
        {8, 0, "FSW\nTOG", "NONE"},
    };
    for (const auto& c : cases) {
        page.engine()->SetEffectSetupParam(5, c.source3);
        page.engine()->SetEffectSetupParam(6, c.source4);
        router->setModSrc3(2);  // what the page last gave is not what the buttons show
        router->setModSrc4(2);
        router->updateUI();
        EXPECT_EQ(router->modSrc3Button()->titleForState(UIControlStateNormal), c.title3);
        EXPECT_EQ(router->modSrc4Button()->titleForState(UIControlStateNormal), c.title4);
    }
}

// In series FX2 moves up to FX1's row (y 60 on the tablet, 40 on the phone), to its right. Buttons
// are 82x32 on the tablet and 62x32 on the phone.
TEST_P(Router, Fx2MovesBesideFx1InSeries) {
    showRouting(0);
    const CGRect parallel = pad() ? CGRectMake(250, 198, 82, 32) : CGRectMake(120, 100, 62, 32);
    const CGRect series = pad() ? CGRectMake(538, 60, 82, 32) : CGRectMake(225, 40, 62, 32);
    EXPECT_EQ(router->fx2Button()->frame(), parallel);
    showRouting(1);
    EXPECT_EQ(router->fx2Button()->frame(), series);
    EXPECT_EQ(router->fx1Button()->frame(),
              pad() ? CGRectMake(250, 60, 82, 32) : CGRectMake(120, 40, 62, 32));
}

TEST_P(Router, EveryElementLiesInsideTheControl) {
    // For both routings, each element view must sit at fxRouterFrame's frame for this profile and
    // routing, and lie inside the router. Elements without a view in this profile are skipped.
    for (int routing : {0, 1}) {
        showRouting(routing);
        for (int i = 0; i < kFxRouterElementCount; ++i) {
            UIView* v = router->elementView(static_cast<FxRouterElement>(i));
            if (!v) continue;
            EXPECT_EQ(v->frame(), fxRouterFrame(static_cast<FxRouterElement>(i), pad(), routing)) << i;
            // The element's frame is relative to its own superview, which need not be the router,
            // so it is converted before the containment check.
            const CGRect inRouter = v->superview()->convertRectToView(v->frame(), router.get());
            EXPECT_TRUE(CGRectContainsRect(router->bounds(), inRouter))
                << "element " << i << " routing " << routing;
        }
        // The output label gets the same containment check, after the same conversion.
        const CGRect output = router->outputLabel()->superview()->convertRectToView(
            router->outputLabel()->frame(), router.get());
        EXPECT_TRUE(CGRectContainsRect(router->bounds(), output));
    }
}

TEST_P(Router, PhoneTabsOnlySwitchWhatShows) {
    // The tablet has no tabs: routingTab is null, everything is visible, and the modulation
    // section fills 230x250 at the control's origin.
    if (pad()) {
        EXPECT_EQ(router->routingTab(), nullptr);
        EXPECT_FALSE(router->titleLabel()->isHidden());
        EXPECT_FALSE(router->modulationSection()->isHidden());
        EXPECT_FALSE(router->diagramSection()->isHidden());
        EXPECT_EQ(router->modulationSection()->frame(), CGRectMake(0, 0, 230, 250));
        return;
    }
    // Values are set before switching tabs, so the checks after the tap show that switching keeps
    // them.
    router->setPan1(6);
    router->setModAmt3(-4);
    router->updateUI();
    EXPECT_TRUE(router->titleLabel()->isHidden());
    EXPECT_TRUE(router->routingTab()->isOn());
    EXPECT_TRUE(router->modulationSection()->isHidden());
    EXPECT_FALSE(router->diagramSection()->isHidden());
    tap(router->mixModTab());
    EXPECT_EQ(router->iPhoneWhichView(), 1);
    EXPECT_TRUE(router->mixModTab()->isOn());
    EXPECT_FALSE(router->routingTab()->isOn());
    EXPECT_FALSE(router->modulationSection()->isHidden());
    EXPECT_TRUE(router->diagramSection()->isHidden());
    // Switching tabs only changes what is shown; nothing reaches the delegate.
    EXPECT_TRUE(reports.seen.empty());
    EXPECT_EQ(router->cKnob()->value(), 6);
    EXPECT_EQ(router->mod3AmountKnob()->value(), -4);
    tap(router->routingTab());
    EXPECT_FALSE(router->diagramSection()->isHidden());
    // The two tabs split the phone control's 340-point width in halves, each 28 points tall.
    EXPECT_EQ(router->routingTab()->frame(), CGRectMake(0, 0, 170, 28));
    EXPECT_EQ(router->mixModTab()->frame(), CGRectMake(170, 0, 170, 28));
}

INSTANTIATE_TEST_SUITE_P(BothProfiles, Router, ::testing::Values("tablet", "phone"));

// The drawing: both channels from the inputs to the output, nothing inside the cleared margins.
class RouterDrawing : public ::testing::TestWithParam<std::tuple<bool, int>> {};

// Each drawn stroke point must lie inside the view, and each channel needs more than 8 strokes.
// Two probe pixels near the output must be painted, and every pixel inside the cleared areas must
// not be.
TEST_P(RouterDrawing, LinesReachTheOutputAndKeepClearOfButtons) {
    const auto [pad, mode] = GetParam();
    HeadlessHost host(pad ? DeviceProfile::tablet() : DeviceProfile::phone());
    // The tablet background is 778 wide, not the full 1008-wide router.
    const CGSize size = pad ? CGSizeMake(778, 250) : CGSizeMake(340, 214);
    auto bg = std::make_shared<FxRouterBg>(CGRectMake(0, 0, size.width, size.height), pad);
    bg->setMode(mode);
    const UIImageRef image = renderViewToImage(bg.get(), 1);
    int first = 0, second = 0;
    for (const FxRouterBg::Stroke& s : FxRouterBg::strokes(pad, mode)) {
        (s.secondChannel ? second : first)++;
        EXPECT_TRUE(CGRectContainsPoint(CGRectMake(0, 0, size.width, size.height), {s.stroke.x, s.stroke.y}));
    }
    EXPECT_GT(first, 8);
    EXPECT_GT(second, 8);
    const double outX = CGRectGetMaxX(fxRouterOutputLabelFrame(pad));
    const CGRect fx1 = fxRouterFrame(FxRouterElement::Fx1Button, pad, mode);
    // For FX1 at y 60 with height 32 (the tablet in series), the mid Y is 76, so rows 72 and 79
    // are probed, 10 points left of the output label's right edge.
    const int yA = static_cast<int>(std::floor(CGRectGetMidY(fx1))) - 4;
    // The top byte of the pixel value must be nonzero where a line is drawn; the cleared areas
    // below demand zero.
    EXPECT_NE(image->pixelAt(static_cast<int>(outX) - 10, yA) >> 24, 0u);
    EXPECT_NE(image->pixelAt(static_cast<int>(outX) - 10, yA + 7) >> 24, 0u);
    for (const CGRect& area : FxRouterBg::clearedAreas(pad, mode))
        for (int y = static_cast<int>(area.origin.y); y < CGRectGetMaxY(area); ++y)
            for (int x = static_cast<int>(area.origin.x); x < CGRectGetMaxX(area); ++x)
                ASSERT_EQ(image->pixelAt(x, y) >> 24, 0u) << x << "," << y;
}

// Four cases: tablet and phone, each with routing 0 and 1.
INSTANTIATE_TEST_SUITE_P(DevicesAndModes, RouterDrawing,
                         ::testing::Combine(::testing::Bool(), ::testing::Values(0, 1)));

}  // namespace
}  // namespace vx
