/*
 * Tests the accent behaviour of VMXButton and the layout, press reports and state setting of
 * radioButtonBank. AccentTest builds a button with normal and selected images but no accented
 * image, so it can show that the accent is refused until that image exists. BankTest adds a
 * four-button bank to a headless window, sets a PressLog as its delegate and lays it out. Its
 * press() taps the middle of a button with injected touches, so presses go through the same touch
 * path a user's finger takes.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/uikit/HeadlessHost.h"
#include "ui/kit/VMXButton.h"
#include "ui/kit/VMXUIFactory.h"
#include "ui/kit/radioButtonBank.h"

namespace vx {
namespace {

// The same colour is passed twice, so the three fixture images differ only by colour and each
// keeps its own reference for the EXPECT_EQ checks.
UIImageRef tinyImage(const UIColor& c) { return VMXUIFactory::createEnvelopeButtonImage({8, 8}, c, c); }

// SetUp gives the button no accented image on purpose; the first test depends on setAccented(true)
// being refused at first.
struct AccentTest : ::testing::Test {
    HeadlessHost host;
    std::shared_ptr<VMXButton> b = std::make_shared<VMXButton>(CGRectMake(0, 0, 60, 30));
    UIImageRef off = tinyImage(UIColor::grayColor()), on = tinyImage(UIColor::greenColor()),
               accent = tinyImage(UIColor::orangeColor());
    void SetUp() override {
        b->setNormalButtonImage(off);
        b->setSelectedButtonImage(on);
        b->setNormalLabelColor(UIColor::whiteColor());
        b->setAccentedLabelColor(UIColor::redColor());
        b->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
    }
};

TEST_F(AccentTest, TheAccentSwapsTheSelectedImageAndTheTitleColour) {
    EXPECT_EQ(b->imageForState(UIControlStateNormal), off);
    EXPECT_EQ(b->imageForState(UIControlStateSelected), on);
    b->setAccented(true);  // no accented image yet: cannot be accented
    EXPECT_FALSE(b->accented());
    EXPECT_EQ(b->imageForState(UIControlStateSelected), on);

    b->setAccentedButtonImage(accent);
    b->setAccented(true);
    EXPECT_TRUE(b->accented());
    EXPECT_EQ(b->imageForState(UIControlStateSelected), accent);
    EXPECT_EQ(b->titleColorForState(UIControlStateNormal), UIColor::redColor());
    b->setSelectedButtonImage(tinyImage(UIColor::blueColor()));  // stored, not shown while accented
    EXPECT_EQ(b->imageForState(UIControlStateSelected), accent);

    // Taking the accented image away turns the accent off; the title colour stays.
    b->setAccentedButtonImage(nullptr);
    EXPECT_FALSE(b->accented());
    // With the accent gone, the selected state shows the stored selected image again, which is now
    // the blue one set while the accent was on.
    EXPECT_EQ(b->imageForState(UIControlStateSelected), b->selectedButtonImage());
    // Dropping the accent leaves the title colour at the accented red; only a change of the accent
    // rewrites it.
    EXPECT_EQ(b->titleColorForState(UIControlStateNormal), UIColor::redColor());
}

// Label colours are only stored when set; the title colour picks up the normal label colour when
// the accent goes on and off again. The accented image comes first because without it
// setAccented(true) is refused.
TEST_F(AccentTest, LabelColoursReachTheTitleAtTheNextChangeOfTheAccent) {
    b->setAccentedButtonImage(accent);
    b->setNormalLabelColor(UIColor::yellowColor());
    EXPECT_EQ(b->titleColorForState(UIControlStateNormal), UIColor::whiteColor());
    b->setAccented(true);
    b->setAccented(false);
    EXPECT_EQ(b->titleColorForState(UIControlStateNormal), UIColor::yellowColor());
}

// Records each delegate call in order as an (index, state) pair, so whole press sequences compare
// in one check.
class PressLog : public radioButtonBankDelegate {
  public:
    void buttonPushed(int index, bool state) override { presses.emplace_back(index, state); }
    std::vector<std::pair<int, bool>> presses;
};

// A bank of four at (100, 100), 80 x 100.
struct BankTest : ::testing::Test {
    HeadlessHost host;
    std::shared_ptr<radioButtonBank> bank = std::make_shared<radioButtonBank>(
        CGRectMake(100, 100, 80, 100), 4, std::vector<std::string>{"A", "B", "C", "D"});
    PressLog log;
    // Each press starts one second after the last, so the down and up of different taps never
    // share a time.
    double time = 1;
    void SetUp() override {
        host.window()->addSubview(bank);
        bank->setDelegate(&log);
        // Lays the buttons out now, because press() reads their frames.
        bank->layoutIfNeeded();
    }
    void press(int index) {
        const CGRect f = bank->buttonArray()[static_cast<size_t>(index)]->frame();
        // Button frames are in the bank's coordinates; adding the bank's origin of 100 gives
        // window coordinates. For example, button 1 at (0, 26, 80, 24) has its middle at (40, 38),
        // which is (140, 138) in the window.
        const double x = 100 + CGRectGetMidX(f), y = 100 + CGRectGetMidY(f);
        host.inject({time, UITouchPhaseBegan, 1, x, y});
        // A lift 0.05 s later at the same spot makes the touch a tap inside the button.
        host.inject({time + 0.05, UITouchPhaseEnded, 1, x, y});
        time += 1;
    }
    // Collects the buttons' alphas in bank order; the tests expect 0.5 for a button that is off
    // and 1 for one that is on.
    std::vector<double> alphas() const {
        std::vector<double> out;
        for (const auto& b : bank->buttonArray()) out.push_back(b->alpha());
        return out;
    }
};

TEST_F(BankTest, ButtonsStandOneAboveTheOtherOnePointApart) {
    ASSERT_EQ(bank->buttonArray().size(), 4u);
    // Each button is 24 high with a 1-point gap, so the tops are 1 + 25 i: 1, 26, 51 and 76 in the
    // 100-point bank.
    const double ys[] = {1, 26, 51, 76};
    for (int i = 0; i < 4; ++i) {
        const auto& b = bank->buttonArray()[static_cast<size_t>(i)];
        EXPECT_EQ(b->frame(), CGRectMake(0, ys[i], 80, 24));
        EXPECT_EQ(b->tag(), i);
        EXPECT_EQ(b->titleForState(UIControlStateNormal), std::string(1, static_cast<char>('A' + i)));
        EXPECT_EQ(b->backgroundColor(), VMXUIFactory::buttonBackgroundColor());
    }
    EXPECT_EQ(alphas(), (std::vector<double>{0.5, 0.5, 0.5, 0.5}));  // every state off
    EXPECT_FALSE(bank->isSingleButtonMode());
}

// In single-button mode a press reports (index, true) even when that button is already on, and it
// leaves only that button on.
TEST_F(BankTest, RadioModeKeepsOneOnAndReportsARepress) {
    bank->setIsSingleButtonMode(true);
    press(1);
    press(2);
    press(2);
    EXPECT_EQ(log.presses, (std::vector<std::pair<int, bool>>{{1, true}, {2, true}, {2, true}}));
    EXPECT_EQ(bank->buttonStates(), (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(alphas(), (std::vector<double>{0.5, 0.5, 1, 0.5}));
}

// Switch mode is the default: each press flips its own button, so the second press of button 1
// reports false and button 3 stays on.
TEST_F(BankTest, SwitchModeTogglesEachButton) {
    press(1);
    press(3);
    press(1);
    EXPECT_EQ(log.presses, (std::vector<std::pair<int, bool>>{{1, true}, {3, true}, {1, false}}));
    EXPECT_EQ(bank->buttonStates(), (std::vector<bool>{false, false, false, true}));
}

// In single-button mode, setting button 3 on turns button 0 off again. The delegate is not called
// and the alphas stay at 0.5 until a layout pass shows the states.
TEST_F(BankTest, SetButtonStateIsSilentUntilTheNextLayoutOrPress) {
    bank->setIsSingleButtonMode(true);
    bank->setButtonState(0, true);
    bank->setButtonState(3, true);
    EXPECT_EQ(bank->buttonStates(), (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(alphas(), (std::vector<double>{0.5, 0.5, 0.5, 0.5}));
    EXPECT_TRUE(log.presses.empty());
    bank->setNeedsLayout();
    bank->layoutIfNeeded();
    EXPECT_EQ(alphas(), (std::vector<double>{0.5, 0.5, 0.5, 1}));
    bank->setButtonState(9, true);  // no such button
    EXPECT_EQ(bank->buttonStates().size(), 4u);
}

}  // namespace
}  // namespace vx
