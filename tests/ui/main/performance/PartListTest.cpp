// The part list page in its two forms on the real engine: rows, bands, captions, MIDI rows.
#include <gtest/gtest.h>

#include "PartPageFixture.h"
#include "tests/support/Screens.h"
#include "tools/vx_uidemo/stage/PageStageController.h"
#include "ui/kit/VMXToggleButton.h"
#include "ui/kit/VMXTraveler.h"
#include "ui/kit/VMXUIFactory.h"
#include "ui/kit/VMXValueSlider.h"
#include "ui/main/performance/VMXPartListViewController.h"
#include "ui/main/performance/VMXPartMIDIViewController.h"

namespace vx {
namespace {

using test::partParam;
using test::setPart;

// The page alone at a given size at the top left of the window.
class PageHolder : public UIViewController {
  public:
    // Holds the page as a child at a fixed size in the window's top left, so frame checks do not
    // depend on a stage's layout.
    PageHolder(std::shared_ptr<UIViewController> page, CGSize size) : page_(std::move(page)), size_(size) {}
    // The usual containment order: add the child, add its view, then tell it it has moved.
    void viewDidLoad() override {
        addChildViewController(page_);
        view()->addSubview(page_->viewRef());
        page_->didMoveToParentViewController(this);
    }
    // Setting the frame on every layout pass keeps the page at the given size whatever the
    // holder's own view does.
    void viewWillLayoutSubviews() override {
        page_->view()->setFrame(CGRectMake(0, 0, size_.width, size_.height));
    }

  private:
    std::shared_ptr<UIViewController> page_;
    CGSize size_;
};

struct ListPage {
    // Fixture for the list: type 0 makes parameter strips, 1 makes MIDI rows, and 2 makes neither,
    // as the tests below show. Half a second passes after layout before any test reads the page.
    ListPage(int type, CGSize size, const DeviceProfile& profile = DeviceProfile::tablet()) : page(profile) {
        test::giveEveryPartAProgram(page);
        list = std::make_shared<VMXPartListViewController>(type);
        holder = std::make_shared<PageHolder>(list, size);
        page.show(holder);
        page.host.window()->layoutIfNeeded();
        page.host.advance(0.5);
    }
    // These are unchecked casts, so the caller must use the one that matches the list's type.
    VMXPartParameterViewController* strip(size_t i) const {
        return static_cast<VMXPartParameterViewController*>(list->partViewControllers()[i].get());
    }
    VMXPartMIDIViewController* midiRow(size_t i) const {
        return static_cast<VMXPartMIDIViewController*>(list->partViewControllers()[i].get());
    }
    test::EnginePage page;
    std::shared_ptr<VMXPartListViewController> list;
    std::shared_ptr<PageHolder> holder;
};

// For each form, band i spans y 50·i to 50·i + 50 and row i spans 15 + 47·i with height 47. For i
// = 2 the band is 100–150 and the row is 109–156.
TEST(PartList, RowsAreThreePointsShorterThanTheirBandsFromFifteenPointsDown) {
    for (int type : {0, 1}) {
        SCOPED_TRACE(type);
        ListPage l(type, CGSizeMake(1024, 400));
        ASSERT_EQ(l.list->partViewControllers().size(), 8u);
        ASSERT_EQ(l.list->bands().size(), 8u);
        for (size_t i = 0; i < 8; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(l.list->partViewControllers()[i]->view()->frame(),
                      CGRectMake(0, 15 + 47.0 * double(i), 1024, 47));
            EXPECT_EQ(l.list->bands()[i]->frame(), CGRectMake(0, 50.0 * double(i), 1024, 50));
            // The band takes the row's colour; the row itself is clear.
            EXPECT_EQ(l.list->partViewControllers()[i]->view()->backgroundColor(), UIColor::clearColor());
        }
        // The first band's colour depends on the form: the pane background for strips, and white
        // at 0.2 alpha for MIDI rows.
        EXPECT_EQ(l.list->bands()[0]->backgroundColor(),
                  type == 0 ? VMXUIFactory::paneBackgroundColor() : UIColor::colorWithWhite(1, 0.2));
    }
}

TEST(PartList, CaptionsStandOverTheFirstRowsControls) {
    // The page owns one caption per control in the first row, in list order. Each caption takes
    // its control's x and width, at y 0 and 30 high.
    ListPage parameters(PartListContentTypeParameter, CGSizeMake(1024, 570));
    VMXPartParameterViewController* strip = parameters.strip(0);
    const std::vector<std::pair<std::string, UIView*>> overParameters = {
        {"PATCH NAME", strip->patchNameButton()}, {"LEVEL", strip->levelSlider()},
        {"DELAY", strip->delaySlider()},          {"BUS", strip->busSlider()},
        {"SCALE", strip->scaleButton()},          {"ROOT KEY", strip->keyButton()}};
    ASSERT_EQ(parameters.list->labels().size(), overParameters.size());
    for (size_t i = 0; i < overParameters.size(); ++i) {
        SCOPED_TRACE(overParameters[i].first);
        const CGRect caption = parameters.list->labels()[i]->frame();
        const CGRect control = overParameters[i].second->frame();
        EXPECT_EQ(parameters.list->labels()[i]->text(), overParameters[i].first);
        EXPECT_EQ(caption, CGRectMake(control.origin.x, 0, control.size.width, 30));
    }
    // The strips leave the captions to the page.
    EXPECT_TRUE(strip->mixerLabels().front()->isHidden());

    ListPage midi(PartListContentTypeMidi, CGSizeMake(1024, 570));
    VMXPartMIDIViewController* row = midi.midiRow(0);
    const std::vector<std::pair<std::string, UIView*>> overMidi = {
        {"KEY ZONE", row->keyzoneTraveler()},
        {"VELOCITY ZONE", row->velocityTraveler()},
        {"DETUNE", row->detuneSlider()},
        {"TRANSPOSE", row->transposeSlider()},
        {"SUS", row->sustainButton()},
        {"VOICE MODE", row->voiceModeButton()},
        {"KEY PRIORITY", row->keyPriorityButton()}};
    ASSERT_EQ(midi.list->labels().size(), overMidi.size());
    for (size_t i = 0; i < overMidi.size(); ++i) {
        SCOPED_TRACE(overMidi[i].first);
        const CGRect control = overMidi[i].second->frame();
        // SUS is the one exception: its caption is 25 wide and starts 3 points left of its button.
        const CGRect expected = overMidi[i].first == "SUS"
                                    ? CGRectMake(control.origin.x - 3, 0, 25, 30)
                                    : CGRectMake(control.origin.x, 0, control.size.width, 30);
        EXPECT_EQ(midi.list->labels()[i]->frame(), expected);
    }

    // Type 2 gives no captions and no rows.
    ListPage none(2, CGSizeMake(1024, 570));
    EXPECT_TRUE(none.list->labels().empty());
    EXPECT_TRUE(none.list->partViewControllers().empty());
}

TEST(PartList, EachAppearanceBuildsEightNewRowsFromTheEngine) {
    ListPage l(PartListContentTypeParameter, CGSizeMake(1024, 570));
    // The old rows are watched, not held: the page lets them go when it disappears.
    std::vector<std::weak_ptr<UIViewController>> before;
    for (auto& row : l.list->partViewControllers()) before.push_back(row);
    ASSERT_EQ(before.size(), 8u);

    // Showing another controller makes the list disappear. All eight rows and its children must
    // then be freed.
    l.page.show(std::make_shared<UIViewController>());
    EXPECT_TRUE(l.list->partViewControllers().empty());
    EXPECT_TRUE(l.list->childViewControllers().empty());
    for (const auto& row : before) EXPECT_TRUE(row.expired());
    // The level is changed while the list is hidden. The new rows must show it, because they are
    // built from the engine on each appearance.
    setPart(l.page, 6, {{PartParamId::Level, 33}});

    l.page.show(l.holder);
    l.page.host.advance(0.5);
    ASSERT_EQ(l.list->partViewControllers().size(), 8u);
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(l.list->partViewControllers()[i]->parentViewController(), l.list.get());
        // Each new row has the list as its parent and carries its own part index.
        EXPECT_EQ(l.strip(i)->partIndex(), int(i));
    }
    EXPECT_EQ(l.strip(6)->levelSlider()->value(), 33);
    EXPECT_EQ(l.list->bands().size(), 8u);  // the bands are moved, not made again
}

// The MIDI row's SUS and the strip's sustain toggle show one state for one part: lit while the pedal holds
// the part's notes (switch 0).
TEST(PartList, MidiRowWritesAndShowsSustainAsTheStripDoes) {
    // A standalone strip for part 2 is loaded but never shown, so updateUI is called by hand. The
    // MIDI row updates from the write itself, and both show lit exactly when the switch is 0.
    ListPage l(PartListContentTypeMidi, CGSizeMake(1024, 570));
    VMXPartMIDIViewController* row = l.midiRow(2);
    auto strip = std::make_shared<VMXPartParameterViewController>();
    strip->setPartIndex(2);
    strip->view();
    for (int sustain : {0, 1}) {
        SCOPED_TRACE(sustain);
        setPart(l.page, 2, {{PartParamId::SustainSwitch, sustain}});
        strip->updateUI();
        EXPECT_EQ(row->sustainButton()->isOn(), sustain == 0);
        EXPECT_EQ(strip->sustainButton()->isOn(), row->sustainButton()->isOn());
    }
    // The loop leaves the switch at 1, so the first tap writes 0 (on) and the second writes 1.
    l.page.tap(row->sustainButton());  // on
    EXPECT_EQ(partParam(l.page, 2, PartParamId::SustainSwitch), 0);
    l.page.tap(row->sustainButton());  // off
    EXPECT_EQ(partParam(l.page, 2, PartParamId::SustainSwitch), 1);
}

// The toggle lit means what it says: the pedal holds the part's notes. Only part 0 takes the note; the
// pedal goes down, the key comes up, and seconds later the part still sounds only with SUS on.
TEST(PartList, MidiRowsSustainOnHoldsThePartsNotesOnThePedal) {
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "SUS on" : "SUS off");
        ListPage l(PartListContentTypeMidi, CGSizeMake(1024, 570));
        // Parts 1 to 7 get a key zone of 0–0, so note 60 reaches only part 0.
        for (int part = 1; part < 8; ++part)
            setPart(l.page, part, {{PartParamId::KeyZoneLow, 0}, {PartParamId::KeyZoneHigh, 0}});
        VMXPartMIDIViewController* row = l.midiRow(0);
        // The test taps only when needed, which brings SUS to the state under test whatever the
        // row started with.
        if (row->sustainButton()->isOn() != on) l.page.tap(row->sustainButton());
        ASSERT_EQ(row->sustainButton()->isOn(), on);
        l.page.send({0x90, 60, 110});
        l.page.render(20);
        l.page.send({0xB0, 64, 127});  // the pedal down
        l.page.send({0x80, 60, 0});
        l.page.render(260);  // three seconds: an unheld note has died away
        // The peak is cleared after the long render, so only the last 10 renders decide whether
        // the held note still sounds.
        l.page.resetPeak();
        l.page.render(10);
        if (on)
            EXPECT_GT(l.page.peak(), 0.01f);
        else
            EXPECT_LT(l.page.peak(), 0.001f);
        // The pedal is lifted so the case ends with it up.
        l.page.send({0xB0, 64, 0});
    }
}

TEST(PartList, MidiRowButtonsAndControlsWriteThePart) {
    ListPage l(PartListContentTypeMidi, CGSizeMake(1024, 570));
    VMXPartMIDIViewController* row = l.midiRow(5);
    // The mode value keeps 0x40, carries the voice mode 3 shifted left by two, and carries the key
    // priority 1 in the low two bits: 0x4D. The taps step the voice field to 1 (0x45) and then the
    // priority to 2 (0x46).
    setPart(l.page, 5, {{PartParamId::Mode, 0x40 | (3 << 2) | 1}});
    EXPECT_EQ(row->voiceModeButton()->titleForState(UIControlStateNormal), "UNI LEGATO");
    EXPECT_EQ(row->keyPriorityButton()->titleForState(UIControlStateNormal), "HI");
    l.page.tap(row->voiceModeButton());
    EXPECT_EQ(partParam(l.page, 5, PartParamId::Mode), 0x40 | (1 << 2) | 1);
    l.page.tap(row->keyPriorityButton());
    EXPECT_EQ(partParam(l.page, 5, PartParamId::Mode), 0x40 | (1 << 2) | 2);
    EXPECT_EQ(row->keyPriorityButton()->titleForState(UIControlStateNormal), "LAST");

    // A drag on the key zone's right half moves its upper end and writes both ends.
    setPart(l.page, 5, {{PartParamId::KeyZoneLow, 0}, {PartParamId::KeyZoneHigh, 127}});
    l.page.host.window()->layoutIfNeeded();
    VMXTraveler* keys = row->keyzoneTraveler();
    // The drag starts 90% across the key zone, 30 points down, converted to window coordinates,
    // and moves 150 points left over half a second.
    const CGPoint right = keys->convertPointToView(CGPointMake(keys->bounds().size.width * 0.9, 30), nullptr);
    l.page.host.drag(right, CGPointMake(right.x - 150, right.y), 0.5);
    l.page.host.runPending();
    EXPECT_EQ(partParam(l.page, 5, PartParamId::KeyZoneLow), 0);
    EXPECT_LT(partParam(l.page, 5, PartParamId::KeyZoneHigh), 127);
    EXPECT_EQ(keys->upperValue(), partParam(l.page, 5, PartParamId::KeyZoneHigh));
}

TEST(PartList, EveryMidiRowMarksEveryNote) {
    ListPage l(PartListContentTypeMidi, CGSizeMake(1024, 570));
    // Part 7 has no program, yet its row must still mark the key.
    setPart(l.page, 7, {{PartParamId::Program, -1}});
    l.page.send({0x90, 60, 100});
    l.page.render(2);
    for (size_t i = 0; i < 8; ++i)
        EXPECT_TRUE(l.midiRow(i)->keyzoneTraveler()->indicator()->inputs()[60]) << i;
    // A second note-on for a key already held still leaves one mark, so a single note-off clears
    // it.
    l.page.send({0x90, 60, 100});  // held already: still one mark, which the first note off clears
    l.page.render(2);
    l.page.send({0x80, 60, 0});
    l.page.render(2);
    for (size_t i = 0; i < 8; ++i)
        EXPECT_FALSE(l.midiRow(i)->keyzoneTraveler()->indicator()->inputs()[60]) << i;
}

// The list where the main screen shows it: screens/part-list-page-PROFILE.png and midi-list-page.
class PartListScreen : public ::testing::TestWithParam<const char*> {};

TEST_P(PartListScreen, BothForms) {
    for (int type : {0, 1}) {
        // Each form gets a fresh page. Part 3 carries set values and the mute mask is 0x20, so the
        // screen shows non-default controls, a muted part and a held key.
        test::EnginePage page(DeviceProfile::fromSetting(GetParam()));
        test::giveEveryPartAProgram(page);
        setPart(page, 3,
                {{PartParamId::Level, 64},
                 {PartParamId::Bus, 30},
                 {PartParamId::Delay, 120},
                 {PartParamId::Scale, 2},
                 {PartParamId::RootKey, 7},
                 {PartParamId::KeyZoneLow, 36},
                 {PartParamId::KeyZoneHigh, 72},
                 {PartParamId::Transpose, 12},
                 {PartParamId::Mode, 3 << 2}});
        page.engine()->SetMuteMask(0x20);
        auto list = std::make_shared<VMXPartListViewController>(type);
        // The list is shown in a wide-page stage, as on the main screen.
        page.show(std::make_shared<PageStageController>(list, PageStageController::Place::WidePage));
        page.host.advance(0.5);
        page.send({0x90, 64, 100});
        page.render(2);
        ASSERT_EQ(list->partViewControllers().size(), 8u);
        EXPECT_TRUE(test::writeScreen(page.host, type == 0 ? "part-list-page" : "midi-list-page"));
    }
}

INSTANTIATE_TEST_SUITE_P(BothProfiles, PartListScreen, ::testing::Values("tablet", "phone"));

}  // namespace
}  // namespace vx
