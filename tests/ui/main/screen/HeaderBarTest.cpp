// The header bar on the real engine: DEC and INC as the bytes the engine receives and the performance it
// then plays, RANDOM and its list, the page titles, the buttons of each idiom and the popovers they open.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/audio/VMXAudioSession.h"
#include "app/host/HostNotifications.h"
#include "engine/host/CVxHost.h"
#include "engine/shell/CVXCore.h"
#include "platform/uikit/UIApplicationNotifications.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UITableView.h"
#include "tests/support/Screens.h"
#include "tests/ui/main/screen/MainScreenFixture.h"
#include "ui/extras/information/TAInfoViewController.h"
#include "ui/extras/settings/VMXSettingsMenuViewController.h"
#include "ui/files/ProgramWritePopover.h"
#include "ui/files/VMXFileMenuViewController.h"
#include "ui/files/VMXProgramWriteViewController.h"
#include "ui/main/browser/R5ProgramBrowserViewController.h"
#include "ui/main/screen/InterAppTransportPanel.h"
#include "ui/main/screen/VMXIphoneMenuViewController.h"
#include "ui/main/screen/VMXTransitionMenuViewController.h"

namespace vx::test {
namespace {

// Records what the bar sends and builds, and passes both on to the engine.
class RecordingHeader : public VMXHeaderViewController {
  public:
    // Every message the bar sends, as raw bytes, in the order sent.
    std::vector<std::vector<uint8_t>> sent;
    // The mode of each randomize call, in order.
    std::vector<int> randomModes;
    // Records the message first, then forwards it, so the engine still receives what the bar
    // sends.
    void sendMidi(const std::vector<uint8_t>& message) override {
        sent.push_back(message);
        VMXHeaderViewController::sendMidi(message);
    }
    void randomize(int mode) override {
        randomModes.push_back(mode);
        VMXHeaderViewController::randomize(mode);
    }
};

// Shows the recording header on its own as the page, with layout done so that its buttons can be
// tapped at once.
struct HeaderPage : PageFixture {
    explicit HeaderPage(const DeviceProfile& profile = DeviceProfile::tablet()) : PageFixture(profile) {
        header = std::make_shared<RecordingHeader>();
        page.show(header);
        page.host.window()->layoutIfNeeded();
    }
    // Selects a performance as an external controller would and lets the engine play it.
    void selectPerformance(int bank, int index) {
        // Bank select (controller 32) then program change, both on channel 1. The two-step render
        // gives the engine time to load the performance.
        page.send({0xB0, 32, uint8_t(bank)});
        page.send({0xC0, uint8_t(index)});
        page.render(2);
    }
    // strnlen caps the length at the 16-byte buffer, so a name that fills the buffer with no
    // terminator still gives at most 16 characters.
    std::string engineName() const {
        char name[16] = {};
        page.engine()->GetEditPerformanceName(name);
        return std::string(name, strnlen(name, sizeof(name)));
    }
    std::shared_ptr<RecordingHeader> header;
};

// The cases imply banks 0 to 20 with indices 0 to 49. DEC from 0:0 wraps to 20:49, INC from 20:49
// wraps to 0:0, and 3:49 INC crosses into 4:0.
TEST(HeaderBar, DecAndIncStepThroughEveryBankAndWrapAtBothEnds) {
    struct Case {
        int bank, index, delta, wantBank, wantIndex;
    };
    const Case cases[] = {
        {0, 0, -1, 20, 49}, {20, 49, +1, 0, 0}, {3, 49, +1, 4, 0},
        {4, 0, -1, 3, 49},  {7, 10, +1, 7, 11}, {7, 10, -1, 7, 9},
    };
    HeaderPage h;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bank) + ":" + std::to_string(c.index) +
                     (c.delta > 0 ? " INC" : " DEC"));
        h.selectPerformance(c.bank, c.index);
        // These asserts confirm the selection took effect, so a wrong result below comes from the
        // button and not from the setup.
        ASSERT_EQ(h.page.core()->getBank(), c.bank);
        ASSERT_EQ(h.page.core()->getProgram(), c.index);
        // Clears the log so that only the two messages from the tap are compared.
        h.header->sent.clear();
        h.tap(c.delta > 0 ? h.header->incPerfButton() : h.header->decPerfButton());
        const std::vector<std::vector<uint8_t>> want = {{0xB0, 32, uint8_t(c.wantBank)},
                                                        {0xC0, uint8_t(c.wantIndex)}};
        EXPECT_EQ(h.header->sent, want);
        h.page.render(2);
        EXPECT_EQ(h.page.core()->getBank(), c.wantBank);
        EXPECT_EQ(h.page.core()->getProgram(), c.wantIndex);
        // The name follows the engine's report.
        EXPECT_EQ(h.header->soundNameLabel()->text(), h.engineName());
    }
}

// With the global channel set to 5, the buttons must send 0xB5 and 0xC5. The setup selects bank 2
// explicitly on channel 5, because the channel-1 selection no longer reaches the engine.
TEST(HeaderBar, DecAndIncUseTheGlobalChannelAndObeyTheProgramChangeFilter) {
    HeaderPage h;
    h.page.engine()->SetGlobalMidiChannel(5);
    h.selectPerformance(2, 0);  // channel 1: not the engine's channel any more
    h.page.send({0xB5, 32, 2});
    h.page.send({0xC5, 0});
    h.page.render(2);
    ASSERT_EQ(h.page.core()->getBank(), 2);
    h.tap(h.header->incPerfButton());
    const std::vector<std::vector<uint8_t>> want = {{0xB5, 0x20, 0x02}, {0xC5, 0x01}};
    EXPECT_EQ(h.header->sent, want);
    h.page.render(2);
    EXPECT_EQ(h.page.core()->getProgram(), 1);
    // With the program-change receive filter on, the engine ignores the buttons as it ignores any controller.
    ASSERT_TRUE(h.page.engine()->SetMidiFilter(1, 1));
    h.tap(h.header->incPerfButton());
    h.page.render(2);
    // `sent` was not cleared, so 4 means the second tap still sent its two messages; only the
    // engine declined them.
    EXPECT_EQ(h.header->sent.size(), 4u);
    EXPECT_EQ(h.page.core()->getProgram(), 1);
}

// With no app environment, the header has no core. Both slots read 0, INC and RANDOM do nothing,
// and the name stays empty.
TEST(HeaderBar, WithoutAnEnvironmentNothingIsSentAndTheSlotReadsZero) {
    HeadlessHost host(DeviceProfile::tablet());
    AppEnvironment::SharedInstanceOverride none(nullptr);
    auto header = std::make_shared<VMXHeaderViewController>();
    host.window()->setRootViewController(header);
    EXPECT_EQ(header->retrieveCore(), nullptr);
    EXPECT_EQ(header->retrieveCurrentBankIndex(), 0);
    EXPECT_EQ(header->retrieveCurrentProgramIndex(), 0);
    header->incButtonPushed();  // nothing to send to, nothing to crash
    header->randomButtonPushed(nullptr);
    EXPECT_EQ(header->soundNameLabel()->text(), "");
}

// A tap randomizes in mode 3. Rows of the long-press list map as mode = 3 - row: rows 1, 2, 0 give
// 2, 1, 3. The list stays open after each row.
TEST(HeaderBar, RandomTapAndTheLongPressListBuildTheirKindOfPerformance) {
    HeaderPage h;
    // A tap: a full random performance, reported to the bar.
    const std::string before = h.engineName();
    h.tap(h.header->randomButton());
    EXPECT_EQ(h.header->randomModes, std::vector<int>{3});
    h.page.render(1);
    EXPECT_EQ(h.header->soundNameLabel()->text(), h.engineName());
    // A long press opens the list once, as the press begins; its rows pick the kind and leave it open.
    UIView* random = h.header->randomButton();
    const CGPoint at = centreInWindow(random);
    // The press starts at the button's centre. The list must not appear until the press has lasted
    // long enough, and it must appear without waiting for the finger to lift.
    h.page.host.inject({h.page.host.now(), UITouchPhaseBegan, 1, at.x, at.y});
    h.page.host.advance(0.1);
    EXPECT_EQ(h.header->presentedViewController(), nullptr);  // not yet 0.15 s
    h.page.host.advance(0.4);
    // A 2-point move before lifting still counts as the same press, so it must not cancel the list
    // or trigger a tap.
    h.page.host.inject({h.page.host.now(), UITouchPhaseMoved, 1, at.x + 2, at.y});
    h.page.host.inject({h.page.host.now(), UITouchPhaseEnded, 1, at.x + 2, at.y});
    h.page.host.advance(1);
    auto* list = dynamic_cast<VMXTableViewController*>(h.header->presentedViewController());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->presentedViewController(), nullptr);
    EXPECT_EQ(list->preferredContentSize().width, 150);
    EXPECT_EQ(list->value(), -1);
    EXPECT_FALSE(list->hasHeaderView());
    EXPECT_EQ(h.header->randomModes, std::vector<int>{3});  // the press itself built nothing
    for (int row : {1, 2, 0}) {
        h.tap(list->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0)).get());
    }
    EXPECT_EQ(h.header->randomModes, (std::vector<int>{3, 2, 1, 3}));
    EXPECT_EQ(h.header->presentedViewController(), list);
    // A value of 7 is outside the three rows, so reporting it must not call randomize.
    list->setValue(7);
    h.header->vmxTableViewControllerValueSelected(list);
    EXPECT_EQ(h.header->randomModes.size(), 4u);
}

TEST(HeaderBar, TheRandomListOpensUnderTheButtonOnTheMainScreen) {
    MainScreen s(DeviceProfile::tablet());
    // A 0.3-second press on the full main screen is long enough to open the list. The picture
    // records where the list sits.
    s.press(s.header()->randomButton(), 0.3);
    s.settle();
    auto* list = dynamic_cast<VMXTableViewController*>(s.header()->presentedViewController());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), 3);
    EXPECT_TRUE(writeScreen(s.page.host, "random-list"));
}

// Page numbers map to the button's titles. Numbers 14 to 17 and 99 give an empty title; numbers
// 21, 23 and 26 are not checked.
TEST(HeaderBar, ThePageButtonShowsThePageTitle) {
    const std::pair<int, const char*> titles[] = {
        {0, "LIST"},        {1, "WAVESEQ"},  {2, "MIDI"},     {3, "EFFECT"},   {4, "MIXER"},
        {5, "WAVES"},       {6, "MORPH"},    {7, "WAVE"},     {8, "PITCH"},    {9, "FILTER"},
        {10, "AMP"},        {11, "PAN"},     {12, "ENV"},     {13, "LFO"},     {14, ""},
        {15, ""},           {16, ""},        {17, ""},        {18, "OSC MIX"}, {19, "PITCH A-D"},
        {20, "FILTER A-D"}, {22, "PAN A-D"}, {24, "LFO A-D"}, {25, "PERFORM"}, {27, "OSC MORPH"},
        {99, ""},
    };
    HeaderPage h(DeviceProfile::phone());
    for (const auto& [page, title] : titles) {
        h.header->setCurrentPage(page);
        EXPECT_EQ(h.header->currentPage(), page);
        UIButton* button = h.header->screenTitleButton();
        EXPECT_EQ(button->titleForState(UIControlStateNormal), title) << page;
        // The phone's narrow button shows the longest titles whole, in a smaller font where they need it.
        button->layoutIfNeeded();
        const UILabel* label = button->titleLabel();
        // On the phone, each title's measured width must fit the button's label, with 0.5 points
        // allowed for rounding.
        EXPECT_LE(measureText(title, label->textStyle()).width, label->bounds().size.width + 0.5) << title;
    }
}

TEST(HeaderBar, EachIdiomHasItsButtonsLaidOutWithoutOverlap) {
    // Checks the tablet, the phone and the smallest phone profile, so the phone layout is tested
    // at its narrowest.
    for (const DeviceProfile& profile : {DeviceProfile::tablet(), DeviceProfile::phone(), smallestPhone()}) {
        SCOPED_TRACE(profile.name);
        MainScreen s(profile);
        VMXHeaderViewController* h = s.header();
        const bool tablet = profile.idiom == UIUserInterfaceIdiomPad;
        // HELP and FILE exist only on the tablet; the phone has neither.
        EXPECT_EQ(h->helpButton() != nullptr, tablet);
        EXPECT_EQ(h->fileButton() != nullptr, tablet);
        ASSERT_NE(h->screenTitleButton(), nullptr);
        std::vector<std::string> captions;
        for (const auto& c : h->captions()) captions.push_back(c->text());
        const std::vector<std::string> want =
            tablet ? std::vector<std::string>{"DEC",      "INC",  "WRITE", "RANDOM",
                                              "SETTINGS", "INFO", "FILE",  "PAGE"}
                   : std::vector<std::string>{"DEC", "INC", "WRITE", "RAND", "PAGE", "MENU"};
        EXPECT_EQ(captions, want);
        // Buttons lie inside the bar and apart from each other and from the name.
        std::vector<UIView*> buttons = {h->decPerfButton(), h->incPerfButton(),  h->writeButton(),
                                        h->randomButton(),  h->settingsButton(), h->screenTitleButton(),
                                        h->browserButton()};
        // The two tablet-only buttons join the overlap check only where they exist.
        if (tablet) buttons.insert(buttons.end(), {h->helpButton(), h->fileButton()});
        const CGRect bar = h->view()->bounds();
        // Each button must lie within the bar's width, and no two buttons may intersect; each pair
        // is checked once.
        for (size_t i = 0; i < buttons.size(); ++i) {
            const CGRect f = buttons[i]->frame();
            EXPECT_GE(f.origin.x, 0) << i;
            EXPECT_LE(CGRectGetMaxX(f), bar.size.width) << i;
            for (size_t j = i + 1; j < buttons.size(); ++j)
                EXPECT_FALSE(CGRectIntersectsRect(f, buttons[j]->frame())) << i << " and " << j;
        }
        // The tablet's PAGE lies between FILE and WRITE.
        if (tablet) {
            EXPECT_GT(h->screenTitleButton()->frame().origin.x, CGRectGetMaxX(h->fileButton()->frame()));
            EXPECT_LT(CGRectGetMaxX(h->screenTitleButton()->frame()), h->writeButton()->frame().origin.x);
        }
    }
}

TEST(HeaderBar, EachButtonOpensItsPopoverFromItself) {
    // One button per case. `isContent` recognises the controller the popover shows, and a size of
    // {0, 0} skips the size check.
    struct Case {
        const char* what;
        bool tablet;
        UIButton* (VMXHeaderViewController::*button)() const;
        std::function<bool(UIViewController*)> isContent;
        CGSize size;
    };
    // Unwraps a navigation controller to its first child. For anything else it gives nullptr, so
    // every content predicate fails on a bare controller.
    auto root = [](UIViewController* c) -> UIViewController* {
        auto* nav = dynamic_cast<UINavigationController*>(c);
        return nav != nullptr && !nav->viewControllers().empty() ? nav->viewControllers().front().get()
                                                                 : nullptr;
    };
    const Case cases[] = {
        {"page (tablet)",
         true,
         &VMXHeaderViewController::screenTitleButton,
         [&](UIViewController* c) {
             return dynamic_cast<VMXTransitionMenuViewController*>(root(c)) != nullptr;
         },
         {170, 560}},
        {"settings",
         true,
         &VMXHeaderViewController::settingsButton,
         [&](UIViewController* c) {
             return dynamic_cast<VMXSettingsMenuViewController*>(root(c)) != nullptr;
         },
         {350, 650}},
        {"info",
         true,
         &VMXHeaderViewController::helpButton,
         [&](UIViewController* c) { return dynamic_cast<TAInfoViewController*>(root(c)) != nullptr; },
         {350, 560}},
        {"file",
         true,
         &VMXHeaderViewController::fileButton,
         [&](UIViewController* c) { return dynamic_cast<VMXFileMenuViewController*>(root(c)) != nullptr; },
         {350, 350}},
        {"write",
         true,
         &VMXHeaderViewController::writeButton,
         [&](UIViewController* c) {
             auto* write = dynamic_cast<VMXProgramWriteViewController*>(root(c));
             // WRITE must open the write panel in performance mode, not in program mode.
             return write != nullptr && write->mode() == kWriteModePerformance;
         },
         {0, 0}},
        {"page (phone)",
         false,
         &VMXHeaderViewController::screenTitleButton,
         [&](UIViewController* c) {
             return dynamic_cast<VMXTransitionMenuViewController*>(root(c)) != nullptr;
         },
         {170, 560}},
        {"menu",
         false,
         &VMXHeaderViewController::settingsButton,
         [&](UIViewController* c) { return dynamic_cast<VMXIphoneMenuViewController*>(root(c)) != nullptr; },
         {170, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MainScreen s(c.tablet ? DeviceProfile::tablet() : DeviceProfile::phone());
        UIButton* button = (s.header()->*c.button)();
        s.tap(button);
        s.settle();
        UIViewController* shown = s.header()->presentedViewController();
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(c.isContent(shown));
        UIPopoverPresentationController* popover = shown->popoverPresentationController();
        ASSERT_NE(popover, nullptr);
        // Each popover must be anchored on the button that opened it.
        EXPECT_EQ(popover->sourceView(), button);
        EXPECT_EQ(shown->modalPresentationStyle(), UIModalPresentationPopover);
        if (c.size.width > 0) {
            EXPECT_EQ(shown->preferredContentSize().width, c.size.width);
            EXPECT_EQ(shown->preferredContentSize().height, c.size.height);
        }
        // The header answers None, so UIKit keeps each popover a popover instead of adapting it to
        // a full-screen sheet, as it otherwise can on a phone.
        EXPECT_EQ(s.header()->adaptivePresentationStyleForPresentationController(nullptr),
                  UIModalPresentationNone);
    }
}

// Tapping the name opens the performance browser. The name must already show text, and its button
// is marked as English for accessibility.
TEST(HeaderBar, TheNameAsksForThePerformanceBrowser) {
    MainScreen s(DeviceProfile::tablet());
    s.tap(s.header()->browserButton());
    ASSERT_NE(s.main->perfBrowser(), nullptr);
    EXPECT_EQ(s.main->perfBrowser()->browserType(), BrowserTypePerformance);
    EXPECT_FALSE(s.header()->soundNameLabel()->text().empty());
    EXPECT_EQ(s.header()->browserButton()->accessibilityLanguage(), "en-US");
}

// The panel's availability check and its view factory are replaced here. `made` counts how many
// transport views are built.
TEST(HeaderBar, TheTransportViewFollowsTheHostAndThePanelsWish) {
    bool available = false;
    int made = 0;
    InterAppTransportPanel::install([&] { return available; },
                                    [&](const CGRect& frame) {
                                        ++made;
                                        return std::make_shared<UIView>(frame);
                                    });
    {
        HeaderPage h;
        h.header->movedToForeground();
        // While no host is available, coming to the foreground builds no transport view.
        EXPECT_EQ(h.header->iaaTransportView(), nullptr);
        available = true;
        NotificationCenter::defaultCenter().post(UIApplicationWillEnterForegroundNotification);
        ASSERT_NE(h.header->iaaTransportView(), nullptr);
        EXPECT_EQ(h.header->view()->subviews().back().get(), h.header->iaaTransportView());
        const CGRect b = h.header->view()->bounds();
        const CGRect f = h.header->iaaTransportView()->frame();
        // The view is 220 wide and ends 10 points before the bar's right edge.
        EXPECT_EQ(f.origin.x, CGRectGetMaxX(b) - 230);
        EXPECT_EQ(f.size.width, 220);
        h.header->movedToForeground();  // already there: not made again
        EXPECT_EQ(made, 1);
        // The panel's own notification can hide the view even while a host is available, and the
        // header then remembers that the panel should not appear.
        NotificationCenter::defaultCenter().post(ABIAATransportPanelNotification, nullptr,
                                                 {{ABIAATransportPanelShouldAppear, false}});
        EXPECT_EQ(h.header->iaaTransportView(), nullptr);
        EXPECT_FALSE(h.header->iaaTransportViewShouldAppear());
    }
    {
        // A host there from launch shows its view as the bar first appears; a changed connection looks again.
        available = true;
        HeaderPage h;
        EXPECT_NE(h.header->iaaTransportView(), nullptr);
        available = false;
        NotificationCenter::defaultCenter().post(kInterAppAudioChangedNotification);
        EXPECT_EQ(h.header->iaaTransportView(), nullptr);
    }
    // The installed lambdas capture `available` and `made` by reference, and both die when this
    // test returns. Resetting the hooks keeps later tests from calling into them.
    InterAppTransportPanel::install(nullptr, nullptr);
}

}  // namespace
}  // namespace vx::test
