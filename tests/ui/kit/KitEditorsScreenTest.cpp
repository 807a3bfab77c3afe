// The kit's editors on one board in both profiles, on the real engine: screens/kit-editors-PROFILE.png.
#include <gtest/gtest.h>

#include "tests/support/EnginePage.h"
#include "tests/support/Screens.h"
#include "tools/vx_uidemo/kit/KitEditorsGallery.h"
#include "tools/vx_uidemo/kit/ScaledBoard.h"
#include "ui/kit/ModWheelControl.h"
#include "ui/kit/VMXEnvelopeEditView.h"
#include "ui/kit/VMXKeyboardView.h"

namespace vx {
namespace {

// Plays the engine from the keyboard, as a keyboard page does: MIDI stamped by the keyboard.
class EnginePlayer : public VMXKeyboardViewDelegate {
  public:
    // Only a reference to the environment is held, so the environment must outlive the player.
    explicit EnginePlayer(AppEnvironment& environment) : environment_(environment) {}
    // Sends a MIDI note-on status byte with the keyboard's own time stamp, then counts it so the
    // test can check one event per finger.
    void keyboardNoteOnVelocityTimeStamp(VMXKeyboardView*, int note, int velocity, uint64_t time) override {
        environment_.sendMidi(time, {0x90, static_cast<uint8_t>(note), static_cast<uint8_t>(velocity)});
        ++ons;
    }
    // The note-off carries the release velocity the keyboard reports, with the same time stamping
    // and counting as the note-on.
    void keyboardNoteOffVelocityTimeStamp(VMXKeyboardView*, int note, int velocity, uint64_t time) override {
        environment_.sendMidi(time, {0x80, static_cast<uint8_t>(note), static_cast<uint8_t>(velocity)});
        ++offs;
    }
    int ons = 0, offs = 0;

  private:
    AppEnvironment& environment_;
};

// Walks the tree depth first, taking a view before its subviews and the subviews in order. The
// test relies on that order matching each editor's mode index.
std::vector<VMXEnvelopeEditView*> editorsIn(UIView* root) {
    std::vector<VMXEnvelopeEditView*> out;
    if (auto* e = dynamic_cast<VMXEnvelopeEditView*>(root)) out.push_back(e);
    for (const auto& v : root->subviews())
        for (VMXEnvelopeEditView* e : editorsIn(v.get())) out.push_back(e);
    return out;
}

class KitEditorsScreen : public ::testing::TestWithParam<const char*> {};

TEST_P(KitEditorsScreen, EditorsWheelsBankAndAPlayableKeyboard) {
    test::EnginePage page(DeviceProfile::fromSetting(GetParam()));
    auto board = makeKitEditorsGallery(page.host.window()->bounds());
    page.host.window()->addSubview(board);
    page.host.advance(0.3);  // the bubble fades in

    const auto editors = editorsIn(board.get());
    ASSERT_EQ(editors.size(), 5u);
    for (int mode = 0; mode < 5; ++mode) EXPECT_EQ(editors[static_cast<size_t>(mode)]->mode(), mode);
    // The fifth editor, in mode 4, is the one expected to show its bubble after the fade.
    VMXTooltipView* tips = editors[4]->tooltipView();
    ASSERT_NE(tips, nullptr);
    ASSERT_NE(tips->currentView(), nullptr);
    EXPECT_TRUE(tips->currentView()->isShowing());
    EXPECT_EQ(tips->currentView()->descLabel()->text(), "RELEASE");
    EXPECT_EQ(tips->currentView()->valueLabel()->text(), "TIME:90, LVL:15");
    auto* wheel = findKitView<ModWheelControl>(board.get());
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->calcImageValue(), 64);  // the pitch wheel at rest

    // Two fingers on the keyboard sound the engine; lifting them ends both notes.
    auto* keys = findKitView<VMXKeyboardView>(board.get());
    ASSERT_NE(keys, nullptr);
    EXPECT_TRUE(keys->keyView(58)->isHighlighted());  // the lit chord
    EnginePlayer player(page.environment());
    keys->setDelegate(&player);
    // The keyboard starts one white key before D3 (note 50), so D3's left edge equals one white
    // key's width. With C3 at white index 0, C4 (note 60) is white index 7 with its centre at 7.5
    // widths, and D4 (note 62) is index 8 with its centre at 8.5.
    const double whiteWidth = keys->keyboardRect(50).origin.x;  // D3 starts one white key in
    const CGPoint c4 = keys->convertPointToView({7.5 * whiteWidth, 95}, nullptr);
    const CGPoint d4 = keys->convertPointToView({8.5 * whiteWidth, 95}, nullptr);
    // Both touches begin at the same time stamp, so the two notes should sound as one chord and
    // give exactly two note-ons.
    page.host.play({{1.0, UITouchPhaseBegan, 1, c4.x, c4.y}, {1.0, UITouchPhaseBegan, 2, d4.x, d4.y}});
    EXPECT_EQ(player.ons, 2);
    EXPECT_TRUE(keys->keyView(60)->isHighlighted());
    EXPECT_TRUE(keys->keyView(62)->isHighlighted());
    page.render(40);
    // A peak above 0.01 after rendering shows the notes reached the engine's output, not just the
    // delegate.
    EXPECT_GT(page.peak(), 0.01f);
    page.host.play({{1.5, UITouchPhaseEnded, 1, c4.x, c4.y}, {1.5, UITouchPhaseEnded, 2, d4.x, d4.y}});
    EXPECT_EQ(player.offs, 2);
    EXPECT_FALSE(keys->keyView(60)->isHighlighted());
    // Key 58 stays lit after the fingers lift, so the chord highlight is separate from the touch
    // highlight.
    EXPECT_TRUE(keys->keyView(58)->isHighlighted());
    // The board outlives this test body in the window while the player is a local, so the delegate
    // is cleared before the player is destroyed.
    keys->setDelegate(nullptr);

    EXPECT_TRUE(test::writeScreen(page.host, "kit-editors"));
}

INSTANTIATE_TEST_SUITE_P(BothProfiles, KitEditorsScreen, ::testing::Values("tablet", "phone"));

}  // namespace
}  // namespace vx
