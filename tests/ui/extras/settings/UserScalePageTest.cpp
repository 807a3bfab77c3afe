// The user-scale page on the real engine: twelve key fields over the engine's user tunings, a selector of
// the scale being edited, and tunings a part plays once its scale is a user scale.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "engine/host/CVxHost.h"
#include "engine/host/ParamIds.h"
#include "tests/support/EngineSound.h"
#include "tests/support/PopoverStage.h"
#include "tests/support/Screens.h"
#include "tests/support/SequencePart.h"
#include "tests/ui/kit/ValueDrag.h"
#include "ui/extras/settings/VMXUserScaleViewController.h"
#include "ui/kit/VMXSlideValueButton.h"

namespace vx {
namespace user_scale_page_test {

using Tunings = std::array<int, 144>;

// Holds an EnginePage directly. page is declared before stage, and members are built in
// declaration order, so the stage gets a page that is already constructed.
struct UserScalePage {
    explicit UserScalePage(const DeviceProfile& profile = DeviceProfile::tablet())
        : page(profile), stage(page) {}
    void open() { stage.presentInNavigation(scales); }
    // The selector and the key fields are both slide value buttons, so this one drag helper sets
    // either. finger is passed through unchanged, and the tests keep its default.
    void drag(VMXSlideValueButton* field, int value, int64_t finger = 7) {
        dragValueControlTo(page.host, *field, value, DragAxis::Up, VMXSlideValueButton::kDragDivisor, finger);
    }
    // note is used as a plain index into microTuneButtons; the tests use 0 to 11.
    VMXSlideValueButton* field(int note) const { return scales->microTuneButtons()[size_t(note)].get(); }
    // Flattens the engine's twelve user scales of twelve notes each as scale × 12 + note, so scale
    // 4, note 11 sits at 59.
    Tunings engineTunings() const {
        Tunings t{};
        for (int s = 0; s < 12; ++s)
            for (int n = 0; n < 12; ++n) t[size_t(s * 12 + n)] = page.engine()->GetUserScaleTune(s, n);
        return t;
    }

    test::EnginePage page;
    test::PopoverStage stage;
    std::shared_ptr<VMXUserScaleViewController> scales = std::make_shared<VMXUserScaleViewController>();
};

TEST(UserScalePage, KeysFollowTheOctaveGeometry) {
    UserScalePage u;
    u.open();
    UIView* keyboard = u.scales->microTuneKeyboardView();
    const double w = keyboard->bounds().size.width, h = keyboard->bounds().size.height;
    // k is one white key's width. A field is inset 3 on each side of a white key (w / 12 − 7 = k −
    // 6) and 5 on each side of a black key (w / 12 − 11 = k − 10). Black keys are 0.6 h tall with
    // their fields at 0.3 h, and white-key fields sit 50 above the bottom.
    const double k = w / 12 - 1;
    struct Key {
        int note;
        double x;
        bool black;
    };
    // The white keys C, D, E, F, G, A and B stand at 0 to 6 k. Each black key is centred on the
    // line between its white neighbours, so C# spans 0.5 k to 1.5 k.
    const Key keys[] = {{0, 0, false},      {2, k, false},      {4, 2 * k, false},  {5, 3 * k, false},
                        {7, 4 * k, false},  {9, 5 * k, false},  {11, 6 * k, false}, {1, 0.5 * k, true},
                        {3, 1.5 * k, true}, {6, 3.5 * k, true}, {8, 4.5 * k, true}, {10, 5.5 * k, true}};
    for (const Key& key : keys) {
        SCOPED_TRACE(key.note);
        const CGRect image = u.scales->microTuneImages()[size_t(key.note)]->frame();
        EXPECT_DOUBLE_EQ(image.origin.x, key.x);
        EXPECT_DOUBLE_EQ(image.size.width, k);
        EXPECT_DOUBLE_EQ(image.size.height, key.black ? 0.6 * h : h);
        VMXSlideValueButton* f = u.field(key.note);
        EXPECT_EQ(f->tag(), key.note);
        EXPECT_EQ(f->minValue(), -99);
        EXPECT_EQ(f->maxValue(), 99);
        EXPECT_DOUBLE_EQ(f->frame().origin.x, key.x + (key.black ? 5 : 3));
        EXPECT_DOUBLE_EQ(f->frame().origin.y, key.black ? 0.3 * h : h - 50);
        EXPECT_DOUBLE_EQ(f->frame().size.width, w / 12 - (key.black ? 11 : 7));
        EXPECT_EQ(f->valueLabel()->text(), "+0");
    }
    // Black keys and their fields lie over the white keys.
    const auto& order = keyboard->subviews();
    // Gives a view's position in subviews, where a later view is drawn above an earlier one; a
    // view that is not found gives the subview count.
    auto index = [&](UIView* v) {
        return std::find_if(order.begin(), order.end(), [v](auto& s) { return s.get() == v; }) -
               order.begin();
    };
    EXPECT_GT(index(u.scales->microTuneImages()[1].get()), index(u.field(11)));
    // Each black key's field comes right after its image, so the field is drawn over the key it
    // tunes.
    EXPECT_EQ(index(u.field(1)), index(u.scales->microTuneImages()[1].get()) + 1);
}

TEST(UserScalePage, ChoosingAScaleRereadsItWithoutWriting) {
    UserScalePage u;
    CVxHost& engine = *u.page.engine();
    for (int n = 0; n < 12; ++n) {
        // Scales 0 and 2 get different values, n and −5 n, so the fields show which scale was
        // read; note 0 is 0 in both.
        engine.SetUserScaleTune(0, n, n);
        engine.SetUserScaleTune(2, n, -5 * n);
    }
    u.open();
    EXPECT_EQ(u.scales->whichScale(), 0);
    EXPECT_EQ(u.scales->scaleSelectButton()->valueLabel()->text(), "User 1");
    EXPECT_EQ(u.field(11)->value(), 11);
    // A snapshot of all 144 tunings, used to prove that switching scales writes nothing.
    const Tunings before = u.engineTunings();

    // Scale indices run from 0, shown as User 1, so index 2 shows User 3.
    u.drag(u.scales->scaleSelectButton(), 2);
    EXPECT_EQ(u.scales->whichScale(), 2);
    EXPECT_EQ(u.scales->scaleSelectButton()->valueLabel()->text(), "User 3");
    for (int n = 0; n < 12; ++n) EXPECT_EQ(u.field(n)->value(), -5 * n) << n;
    EXPECT_EQ(u.engineTunings(), before);
}

TEST(UserScalePage, ADraggedKeyTunesThatNoteOfTheEditedScaleOnly) {
    UserScalePage u;
    u.open();
    Tunings expected = u.engineTunings();
    u.drag(u.field(6), -12);  // F#
    expected[6] = -12;
    EXPECT_EQ(u.page.engine()->GetUserScaleTune(0, 6), -12);
    EXPECT_EQ(u.field(6)->valueLabel()->text(), "-12");
    EXPECT_EQ(u.engineTunings(), expected);

    u.drag(u.scales->scaleSelectButton(), 11);
    u.drag(u.field(0), 99);
    // Scale 11, note 0 is at 11 × 12 + 0 = 132. Only that entry and scale 0, note 6 differ from
    // the start.
    expected[size_t(11 * 12)] = 99;
    EXPECT_EQ(u.engineTunings(), expected);
}

TEST(UserScalePage, ANewPageStartsAtUserOneWithTheEngineValues) {
    UserScalePage u;
    u.open();
    u.drag(u.scales->scaleSelectButton(), 2);
    u.drag(u.field(9), 30);
    // The engine is changed while no page is shown, so the new page can only show 17 by reading
    // the engine when it is presented.
    u.stage.dismiss();
    u.page.engine()->SetUserScaleTune(0, 9, 17);

    auto again = std::make_shared<VMXUserScaleViewController>();
    u.stage.presentInNavigation(again);
    // A new controller starts at scale 0, even though the last one was left on scale 2.
    EXPECT_EQ(again->whichScale(), 0);
    EXPECT_EQ(again->scaleSelectButton()->valueLabel()->text(), "User 1");
    EXPECT_EQ(again->microTuneButtons()[9]->value(), 17);
    EXPECT_EQ(u.page.engine()->GetUserScaleTune(2, 9), 30);
}

TEST(UserScalePage, TuningsAreKeptWithTheEngineState) {
    // What the page writes is saved with the engine's state and comes back with it (the backup).
    std::vector<uint8_t> state;
    Tunings edited{};
    {
        // The first page and its engine end with this block, so the restored page gets its tunings
        // only through state.
        UserScalePage u;
        u.open();
        u.drag(u.field(6), -12);
        u.drag(u.scales->scaleSelectButton(), 4);
        u.drag(u.field(11), 45);
        edited = u.engineTunings();
        void* data = nullptr;
        const int size = u.page.engine()->GetProgramChunk(&data);
        ASSERT_GT(size, 0);
        // The chunk bytes are copied while u still exists.
        state.assign(static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
    }
    UserScalePage restored;
    ASSERT_TRUE(restored.page.engine()->SetProgramChunk(state.data(), int(state.size())));
    EXPECT_EQ(restored.engineTunings(), edited);
    EXPECT_EQ(edited[6], -12);
    EXPECT_EQ(edited[size_t(4 * 12 + 11)], 45);
    // The page is opened after the restore, so field 6 shows scale 0, note 6 as read back from the
    // chunk.
    restored.open();
    EXPECT_EQ(restored.field(6)->value(), -12);
}

TEST(UserScalePage, TouchesOnTheKeyboardsEmptyAreaReachTheSelectorBelow) {
    UserScalePage u;
    u.open();
    UIView* keyboard = u.scales->microTuneKeyboardView();
    VMXSlideValueButton* selector = u.scales->scaleSelectButton();
    const CGRect s = selector->bounds();
    const CGPoint centre = selector->convertPointToView({s.size.width / 2, s.size.height / 2}, nullptr);
    // The selector's centre must lie under the keyboard view, or the hit test below would prove
    // nothing.
    ASSERT_TRUE(CGRectContainsPoint(keyboard->bounds(), keyboard->convertPointFromView(centre, nullptr)));
    // The hit test passes the keyboard's empty area through to the selector, while a point on a
    // key field still reaches that field.
    EXPECT_EQ(u.page.host.window()->hitTest(centre, nullptr), selector);
    const CGPoint onKey = u.field(4)->convertPointToView({4, 4}, nullptr);
    EXPECT_EQ(u.page.host.window()->hitTest(onKey, nullptr), u.field(4));
}

TEST(UserScalePage, APartOnAUserScalePlaysItsTuning) {
    // A (81) raised by 50 cents sounds a quarter tone higher; C (84) keeps equal temperament.
    struct Case {
        int key;
        double ratio;
    };
    // Key 81 is note 9 (81 mod 12) and key 84 is note 0, so only key 81 follows the drag of field
    // 9, by a factor of 2^(50 / 1200) ≈ 1.0293.
    const Case cases[] = {{81, std::pow(2.0, 50.0 / 1200)}, {84, 1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        UserScalePage u;
        CVxHost& engine = *u.page.engine();
        test::PlayPlainToneOnPartZero(engine);
        ASSERT_TRUE(engine.SetPartParam(0, PartParamId::Scale, 4));  // User 1
        u.open();
        // Renders 22050 frames, half a second at 44100, with the key held, then as much again
        // after the note-off before the next call. The pitch is taken only from the held half.
        auto played = [&] {
            u.page.send({0x90, uint8_t(c.key), 100});
            const std::vector<float> left = test::RenderLeft(u.page, 22050);
            u.page.send({0x80, uint8_t(c.key), 0});
            test::RenderLeft(u.page, 22050);
            return test::RisingCrossingFrequency(left, 44100, 4410);
        };
        const double equal = played();
        // Before the drag, both keys play equal temperament: 440 × 2^(12 / 12) = 880 Hz for key 81
        // and 440 × 2^(15 / 12) ≈ 1046.5 Hz for key 84.
        EXPECT_NEAR(equal, 440.0 * std::pow(2.0, (c.key - 69) / 12.0), 2.0);
        u.drag(u.field(9), 50);
        // The 0.002 margin is far below the 0.029 gap that a 50-cent shift makes.
        EXPECT_NEAR(played() / equal, c.ratio, 0.002);
    }
}

class UserScalePageScreen : public ::testing::TestWithParam<const char*> {};

TEST_P(UserScalePageScreen, InsideTheSettingsPopover) {
    UserScalePage u(DeviceProfile::fromSetting(GetParam()));
    // Mixed offsets give the screen signed values of one and two digits.
    const int offsets[] = {0, 12, -8, 4, -14, 2, -10, 0, 14, -16, 6, -12};
    for (int n = 0; n < 12; ++n) u.page.engine()->SetUserScaleTune(0, n, offsets[n]);
    u.open();
    EXPECT_TRUE(test::writeScreen(u.page.host, "user-scale-page"));
}

INSTANTIATE_TEST_SUITE_P(Profiles, UserScalePageScreen, ::testing::Values("tablet", "phone"));

}  // namespace user_scale_page_test
}  // namespace vx
