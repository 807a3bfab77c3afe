// The tablet's submenu bar: its layout, which buttons show and light on which page, the page requests a
// press makes (switching in place among the step screen's pages and the effect page), the patch name and
// the write dialog, on the real engine.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "app/host/HostNotifications.h"
#include "engine/host/CVxHost.h"
#include "engine/host/ParamIds.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/ImageRegistry.h"
#include "tests/support/PageFixture.h"
#include "tests/support/Screens.h"
#include "ui/files/VMXProgramWriteViewController.h"
#include "ui/patch/container/PatchWriteDialog.h"
#include "ui/patch/container/VMXSubmenuViewController.h"
#include "ui/shared/NavigationRequests.h"

namespace vx {
namespace {

constexpr double kBarHeight = 45;

// Bars stacked from the top of a dark screen, as the main screen shows one under its header.
class BarStack : public UIViewController {
  public:
    explicit BarStack(int count) {
        for (int i = 0; i < count; ++i) bars.push_back(std::make_shared<VMXSubmenuViewController>());
    }
    void viewDidLoad() override {
        view()->setBackgroundColor(UIColor::colorWithWhite(0.05, 1));
        for (auto& bar : bars) {
            addChildViewController(bar);
            view()->addSubview(bar->viewRef());
            bar->didMoveToParentViewController(this);
        }
    }
    void viewWillLayoutSubviews() override {
        const CGRect b = view()->bounds();
        for (size_t i = 0; i < bars.size(); ++i)
            bars[i]->view()->setFrame(
                CGRectMake(0, 10 + double(i) * (kBarHeight + 20), b.size.width, kBarHeight));
    }
    // Owned by the stack; BarStage::bar(i) hands out raw pointers into it, which stay valid while
    // the stack lives.
    std::vector<std::shared_ptr<VMXSubmenuViewController>> bars;
};

// One recorded page request. transition stays empty when the notification's userInfo lacks the
// transition-type key, so a test can tell a request with no transition apart from any transition
// value.
struct Request {
    int page;
    std::optional<int> transition;
};

// A wait only lays out and runs the main queue.
struct BarStage : test::PageFixture {
    // Shows the stack on a tablet page, sets the first bar's page and settles before subscribing,
    // so anything posted while the page is built is not recorded in requests.
    explicit BarStage(int current, int count = 1)
        : PageFixture(DeviceProfile::tablet(), 0), stack(std::make_shared<BarStack>(count)) {
        page.show(stack);
        bar()->setCurrentPage(current);
        settle();
        token = NotificationCenter::defaultCenter().addObserver(
            VMXHostScreenTransitionDidRequested, nullptr, [this](const Notification& n) {
                // The page always comes from screenPageRequestFrom; the transition is copied only
                // when the key is present, otherwise it is left as nullopt.
                const ScreenPageRequest r = screenPageRequestFrom(n.userInfo);
                requests.push_back({r.page, n.userInfo.contains(VMXHostScreenTransitionType)
                                                ? std::optional<int>(r.transition)
                                                : std::nullopt});
            });
    }
    // Index 0 is the top bar; the picture test builds three and reads bars 1 and 2.
    VMXSubmenuViewController* bar(size_t i = 0) { return stack->bars[i].get(); }
    // Part the engine reports as current; tests use it to set the bank, program and name the bar
    // and dialog read.
    int part() { return page.engine()->settings().currentPart; }

    std::shared_ptr<BarStack> stack;
    std::vector<Request> requests;
    ObserverToken token;
};

// With R the bar's right edge, main, mixer and effect sit in 84-point columns from the left and
// the rest count back from the right. Mod ends at R, amp at R-84, and the 200-wide patch button
// runs from R-643 to R-443, 23 points short of morph at R-420. The name background (R-730, 300
// wide) spans both the write and patch buttons.
TEST(SubmenuBar, PlacesEveryControlAtItsColumnAt13) {
    BarStage s(ScreenPageMorph);
    VMXSubmenuViewController* bar = s.bar();
    const double R = CGRectGetMaxX(bar->view()->bounds());
    const struct {
        UIView* view;
        double x, width;
    } cases[] = {
        {bar->mainButton(), 0, 84},
        {bar->mixerButton(), 84, 84},
        {bar->effectButton(), 168, 84},
        {bar->patchNameBackgroundView(), R - 730, 300},
        {bar->writePatchButton(), R - 727, 84},
        {bar->patchButton(), R - 643, 200},
        {bar->morphButton(), R - 420, 84},
        {bar->waveSeqButton(), R - 336, 84},
        {bar->pitchButton(), R - 252, 84},
        {bar->ampButton(), R - 168, 84},
        {bar->modButton(), R - 84, 84},
    };
    for (const auto& c : cases) {
        const CGRect f = c.view->frame();
        EXPECT_DOUBLE_EQ(f.origin.x, c.x);
        // Every control shares y 13 and height 32, so 13 + 32 = 45 and each one reaches the bar's
        // bottom edge.
        EXPECT_DOUBLE_EQ(f.origin.y, 13);
        EXPECT_DOUBLE_EQ(f.size.width, c.width);
        EXPECT_DOUBLE_EQ(f.size.height, 32);
    }
}

// made lists the nine page buttons in pageButtons() order, pairing each label text with the value
// its tag() must hold.
TEST(SubmenuBar, ButtonsCarryTheirPagesTextsAndImages) {
    BarStage s(ScreenPageMorph);
    const struct {
        const char* text;
        int page;
    } made[] = {{"WAVESEQ", 1}, {"MIXER", 4},   {"EFFECT", 3}, {"WRITE", 14}, {"MORPH", 6},
                {"TONE", 15},   {"OUTPUT", 16}, {"MOD", 17},   {"WAVE", 7}};
    const auto& buttons = s.bar()->pageButtons();
    ASSERT_EQ(buttons.size(), 9u);
    for (size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_EQ(buttons[i]->tag(), made[i].page);
        // The label is the text plus " page", e.g. "MIXER page".
        EXPECT_EQ(buttons[i]->accessibilityLabel(), std::string(made[i].text) + " page");
        EXPECT_EQ(buttons[i]->accessibilityLanguage(), "en-US");
        EXPECT_EQ(buttons[i]->onImage(), UIImage::imageNamed("SubButton_on"));
        EXPECT_EQ(buttons[i]->offImage(), UIImage::imageNamed("SubButton_off"));
        EXPECT_DOUBLE_EQ(buttons[i]->label()->font().pointSize(), 14);
    }
    // Checking the registry as well as the image equality above makes sure the named images exist,
    // not just that both lookups resolve alike.
    for (const char* name : {"SubButton_on", "SubButton_off", "PatchNameAreaBackground"})
        EXPECT_TRUE(ImageRegistry::sharedInstance().hasImage(name)) << name;
}

// On the wave-sequence page only main, mixer and effect show, and main is the lit one.
TEST(SubmenuBar, TheStepScreenPagesShowOnlyTheirButtonsAndSwitchInPlace) {
    BarStage s(ScreenPageWaveSeq);
    VMXSubmenuViewController* bar = s.bar();
    EXPECT_TRUE(bar->mainButton()->isOn());
    for (UIView* shown :
         std::initializer_list<UIView*>{bar->mainButton(), bar->mixerButton(), bar->effectButton()})
        EXPECT_FALSE(shown->isHidden());
    for (UIView* hidden : std::initializer_list<UIView*>{
             bar->writePatchButton(), bar->morphButton(), bar->waveSeqButton(), bar->pitchButton(),
             bar->ampButton(), bar->modButton(), bar->patchButton(), bar->patchNameBackgroundView()})
        EXPECT_TRUE(hidden->isHidden());

    // From the step screen both presses ask for their page with the switch transition, so the host
    // swaps pages in place.
    s.tap(bar->mixerButton());
    s.tap(bar->effectButton());
    ASSERT_EQ(s.requests.size(), 2u);
    EXPECT_EQ(s.requests[0].page, ScreenPageMixer);
    EXPECT_EQ(s.requests[0].transition, std::optional<int>(ScreenTransitionSwitch));
    EXPECT_EQ(s.requests[1].page, ScreenPageEffect);
    EXPECT_EQ(s.requests[1].transition, std::optional<int>(ScreenTransitionSwitch));
    EXPECT_EQ(bar->currentPage(), ScreenPageWaveSeq);  // a press never moves the page itself

    // From the mixer any other page comes without a transition type.
    bar->setCurrentPage(ScreenPageMixer);
    // Calling buttonPushed directly drives the handler without a tap or a settle; from the mixer
    // the morph request carries no transition key at all.
    bar->buttonPushed(bar->morphButton());
    ASSERT_EQ(s.requests.size(), 3u);
    EXPECT_EQ(s.requests[2].page, ScreenPageMorph);
    EXPECT_FALSE(s.requests[2].transition.has_value());
    // setCurrentPage alone already moved the light from main to mixer, with no settle in between.
    EXPECT_TRUE(bar->mixerButton()->isOn());
    EXPECT_FALSE(bar->mainButton()->isOn());
}

TEST(SubmenuBar, OtherPagesAskWithoutATransitionAndTheLitButtonAsksForNothing) {
    // From the effect page even the mixer request lacks a transition type, unlike the same press
    // from the wave-sequence page.
    BarStage s(ScreenPageEffect);
    s.tap(s.bar()->mixerButton());
    ASSERT_EQ(s.requests.size(), 1u);
    EXPECT_EQ(s.requests[0].page, ScreenPageMixer);
    EXPECT_FALSE(s.requests[0].transition.has_value());

    s.bar()->setCurrentPage(ScreenPageTone);
    s.settle();
    // The tone page is shown by lighting the pitch button.
    EXPECT_TRUE(s.bar()->pitchButton()->isOn());
    // Touching the lit button leaves it lit and posts nothing: the request count stays at 1.
    s.tap(s.bar()->pitchButton());
    EXPECT_TRUE(s.bar()->pitchButton()->isOn());
    EXPECT_EQ(s.requests.size(), 1u);
    s.tap(s.bar()->modButton());
    ASSERT_EQ(s.requests.size(), 2u);
    EXPECT_EQ(s.requests[1].page, ScreenPageMod);
    EXPECT_FALSE(s.requests[1].transition.has_value());
}

TEST(SubmenuBar, WriteOpensTheDialogAndGoesOffHoweverThePopoverCloses) {
    BarStage s(ScreenPageMorph);
    CVxHost* engine = s.page.engine();
    // Bank 18 and program 4 give the dialog distinct targets to compare against what the engine
    // reports.
    engine->SetPartParam(s.part(), PartParamId::Bank, 18);
    engine->SetPartParam(s.part(), PartParamId::Program, 4);
    VMXSubmenuViewController* bar = s.bar();
    // The write press presents a popover instead of posting a page request; advancing half a
    // second lets the presentation finish.
    s.tap(bar->writePatchButton());
    s.page.host.advance(0.5);
    EXPECT_TRUE(s.requests.empty());
    auto* nav = dynamic_cast<PatchWritePopover*>(bar->presentedViewController());
    ASSERT_NE(nav, nullptr);
    auto* dialog = dynamic_cast<VMXProgramWriteViewController*>(nav->viewControllers().front().get());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->mode(), 1);
    EXPECT_EQ(dialog->targetBank(), engine->GetPartParam(s.part(), PartParamId::Bank));
    EXPECT_EQ(dialog->targetIndex(), engine->GetPartParam(s.part(), PartParamId::Program));
    // The popover is anchored to the write button, which stays lit while it is open.
    EXPECT_EQ(nav->popoverPresentationController()->sourceView(), bar->writePatchButton());
    EXPECT_TRUE(bar->writePatchButton()->isOn());
    EXPECT_TRUE(test::writeScreen(s.page.host, "submenu-bar-write"));

    // A touch outside closes it.
    s.page.host.tap(CGPointMake(10, 700));
    s.page.host.advance(0.5);
    EXPECT_EQ(bar->presentedViewController(), nullptr);
    EXPECT_FALSE(bar->writePatchButton()->isOn());

    // The dialog closing itself switches it off too.
    s.tap(bar->writePatchButton());
    s.page.host.advance(0.5);
    ASSERT_NE(bar->presentedViewController(), nullptr);
    EXPECT_TRUE(bar->writePatchButton()->isOn());
    bar->presentedViewController()->dismissViewControllerAnimated(true, nullptr);
    s.page.host.advance(0.5);
    EXPECT_EQ(bar->presentedViewController(), nullptr);
    EXPECT_FALSE(bar->writePatchButton()->isOn());
}

// Part 2 plays program 3 and gets a name; part 5 gets program -1, which the bar shows as "----"
// once part 5 is current.
TEST(SubmenuBar, PatchNameFollowsThePartAndItsButtonOpensTheBrowser) {
    BarStage s(ScreenPageMorph);
    CVxHost* engine = s.page.engine();
    engine->SetPartParam(2, PartParamId::Program, 3);  // a part that plays a program
    engine->editPerformance().program(2).setName("GLASS BELL");
    engine->SetPartParam(5, PartParamId::Program, -1);
    engine->SetCurrentPart(2);
    // Settling after each part change lets the bar pick up the new current part before its title
    // is read.
    s.settle();
    EXPECT_EQ(s.bar()->patchButton()->titleForState(UIControlStateNormal), "GLASS BELL");
    engine->SetCurrentPart(5);
    s.settle();
    EXPECT_EQ(s.bar()->patchButton()->titleForState(UIControlStateNormal), "----");

    // info and posts are captured by reference and updated on each browser-button post; token
    // keeps the observer for the rest of the test.
    Dictionary info;
    int posts = 0;
    auto token = NotificationCenter::defaultCenter().addObserver(VMXHostBrowserButtonPushed, nullptr,
                                                                 [&](const Notification& n) {
                                                                     info = n.userInfo;
                                                                     ++posts;
                                                                 });
    // One post that asks for the patch browser on part 5, the part made current above.
    s.tap(s.bar()->patchButton());
    ASSERT_EQ(posts, 1);
    EXPECT_EQ(browserRequestFrom(info).type, BrowserTypePatch);
    EXPECT_EQ(browserRequestFrom(info).part, 5);
}

TEST(SubmenuBar, Picture) {
    // Three stacked bars on three pages for the picture: bar 0 on wave sequence, bar 1 on morph,
    // bar 2 on output.
    BarStage s(ScreenPageWaveSeq, 3);
    s.bar(1)->setCurrentPage(ScreenPageMorph);
    s.bar(2)->setCurrentPage(ScreenPageOutput);
    s.page.engine()->editPerformance().program(s.part()).setName("VECTOR PAD");
    // Posting the patch-changed event after renaming makes the bars reread the name, which bar 1
    // then shows as "VECTOR PAD".
    NotificationCenter::defaultCenter().post(VMXHostEventPatchDidChange);
    s.settle();
    EXPECT_EQ(s.bar(1)->patchButton()->titleForState(UIControlStateNormal), "VECTOR PAD");
    // The picture is written under "submenu-bar"; the test only requires that the write succeeds.
    EXPECT_TRUE(test::writeScreen(s.page.host, "submenu-bar"));
}

}  // namespace
}  // namespace vx
