// The "More" page and the settings loaders behind it: a switch or a buffer size is stored at once in the
// user defaults and applied as the launch applies it; absent keys read as the launch's defaults.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/foundation/UserDefaults.h"
#include "tests/support/Screens.h"
#include "tests/ui/extras/settings/SettingsFixture.h"
#include "ui/extras/settings/MidiControllerNames.h"
#include "ui/extras/settings/SettingsBundleLoader.h"
#include "ui/extras/settings/VMXMoreSettingsViewController.h"

namespace vx {
namespace {

// What the loaders did, in order.
struct RecordedTargets {
    // Each callback appends "name value" to calls, and std::to_string turns bools into 1 or 0. The
    // lambdas capture this, so the RecordedTargets must outlive every loader built from these
    // targets.
    SettingsBundleLoader::Targets targets() {
        return {
            .setIncludeNetworkSession = [this](bool on) { calls.push_back("network " + std::to_string(on)); },
            .setKnobGestureMode = [this](int mode) { calls.push_back("knob " + std::to_string(mode)); },
            .setIdleTimerDisabled = [this](bool on) { calls.push_back("idle " + std::to_string(on)); },
            .setAnalyticsEnabled = [this](bool on) { calls.push_back("analytics " + std::to_string(on)); },
            .setAudioBufferSize = [this](unsigned n) { calls.push_back("buffer " + std::to_string(n)); },
        };
    }
    // Calls in the order the loader made them, which the tests compare whole.
    std::vector<std::string> calls;
};

// With no stored keys, the loader applies network, knob, idle and analytics in that order, with no
// buffer call. It also writes the application version into the defaults, and background audio
// reads as off.
TEST(SettingsBundleLoader, AbsentKeysTakeTheLaunchDefaults) {
    ScopedUserDefaults scoped;
    UserDefaults& defaults = UserDefaults::standardUserDefaults();
    RecordedTargets recorded;
    SettingsBundleLoader loader(defaults, recorded.targets());
    loader.loadSettingBundle();
    EXPECT_EQ(recorded.calls, (std::vector<std::string>{"network 1", "knob 0", "idle 1", "analytics 1"}));
    EXPECT_EQ(defaults.stringForKey("application_version"), SettingsBundleLoader::applicationVersion());
    EXPECT_FALSE(loader.backgroundAudioEnabled());
}

// Each case stores one key in fresh scratch defaults. loadSetting must return true and apply
// exactly one target. Knob value 2 applies 1, and audio latency 100 applies 128.
TEST(SettingsBundleLoader, StoredValuesAreApplied) {
    struct Case {
        const char* key;
        Value stored;
        std::string applied;
    };
    const Case cases[] = {
        {"knob_gesture", Value(2), "knob 1"},  // any non-zero integer is the rotary gesture
        {"knob_gesture", Value(0), "knob 0"},
        {"disable_auto_lock", Value(false), "idle 0"},
        {"enable_analytics", Value(false), "analytics 0"},
        {"enable_network_midi", Value(false), "network 0"},
        {"audio_latency", Value(512), "buffer 512"},
        {"audio_latency", Value(100), "buffer 128"},  // the sizes the output takes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.applied);
        // A fresh scratch folder per case keeps one case's stored key from reaching the next.
        ScopedUserDefaults scoped;
        UserDefaults& defaults = UserDefaults::standardUserDefaults();
        defaults.setObject(c.stored, c.key);
        RecordedTargets recorded;
        SettingsBundleLoader loader(defaults, recorded.targets());
        EXPECT_TRUE(loader.loadSetting(c.key));
        EXPECT_EQ(recorded.calls, std::vector<std::string>{c.applied});
    }
    ScopedUserDefaults scoped;
    RecordedTargets recorded;
    // background_audio has no target, so loadSetting answers false and records nothing.
    EXPECT_FALSE(SettingsBundleLoader(UserDefaults::standardUserDefaults(), recorded.targets())
                     .loadSetting("background_audio"));  // read when the app goes to the background
    EXPECT_TRUE(recorded.calls.empty());
}

// The More page pushed from the menu, with the targets the launch would install recorded.
struct MorePage : SettingsFixture {
    // The launch targets are copied into saved before the idle and buffer callbacks are replaced
    // by recorders, so the destructor can restore them. The page is then opened and More pushed.
    // If the top controller is not the More page, the cast leaves more null.
    explicit MorePage(const DeviceProfile& profile = DeviceProfile::tablet()) : SettingsFixture(profile) {
        saved = SettingsBundleLoader::standardTargets();
        SettingsBundleLoader::standardTargets().setIdleTimerDisabled = [this](bool on) {
            idle.push_back(on);
        };
        SettingsBundleLoader::standardTargets().setAudioBufferSize = [this](unsigned n) {
            buffers.push_back(n);
        };
        open();
        menu->moreButtonPushed();
        stage.settle();
        more = dynamic_cast<VMXMoreSettingsViewController*>(navigation->topViewController());
    }
    // Restores the targets so that later tests see the callbacks the launch installed.
    ~MorePage() { SettingsBundleLoader::standardTargets() = saved; }
    // Scrolls the row into view and lays out the window so that cellForRowAtIndexPath returns a
    // cell even for rows that start off screen. Unlike the fixture's cell(), it does not run
    // pending work first.
    UITableViewCell* moreCell(int section, int row) {
        UITableView* t = more->tableView();
        const NSIndexPath p = NSIndexPath::indexPathForRow(row, section);
        t->scrollToRowAtIndexPath(p, UITableViewScrollPositionMiddle, false);
        page.host.window()->layoutIfNeeded();
        return t->cellForRowAtIndexPath(p).get();
    }
    // The switch is the accessory of row 0; the result is null if that row has none.
    UISwitch* moreSwitch(int section) {
        return dynamic_cast<UISwitch*>(moreCell(section, 0)->accessoryView().get());
    }

    SettingsBundleLoader::Targets saved;
    std::vector<bool> idle;
    std::vector<unsigned> buffers;
    VMXMoreSettingsViewController* more = nullptr;
};

// The switch sections are 0 for the knob gesture, 1 for auto-lock, 2 for background audio and 4
// for usage statistics. Section 3 lists the buffer sizes, 5 network MIDI and 6 the version.
TEST(MoreSettings, ShowsTheSettingsOfTheAppWithTheirDefaults) {
    MorePage m;
    ASSERT_NE(m.more, nullptr);
    EXPECT_EQ(m.more->navigationItem()->title(), "More");
    const std::pair<int, bool> switches[] = {{0, false}, {1, true}, {2, false}, {4, true}};
    for (auto [section, on] : switches) {
        ASSERT_NE(m.moreSwitch(section), nullptr) << section;
        EXPECT_EQ(m.moreSwitch(section)->isOn(), on) << section;
    }
    EXPECT_EQ(m.moreCell(5, 0)->textLabel()->text(), "Network MIDI");
    EXPECT_EQ(m.moreCell(5, 0)->detailTextLabel()->text(), "Not available");
    EXPECT_EQ(m.moreCell(6, 0)->detailTextLabel()->text(), SettingsBundleLoader::applicationVersion());
    // The current size is read from the defaults through a loader without targets. Exactly the row
    // whose size equals it must carry the checkmark.
    const unsigned current = SettingsBundleLoader(UserDefaults::standardUserDefaults()).audioBufferSize();
    const auto& sizes = VMXMoreSettingsViewController::bufferSizes();
    for (size_t i = 0; i < sizes.size(); ++i) {
        UITableViewCell* cell = m.moreCell(3, int(i));
        EXPECT_EQ(cell->textLabel()->text(), std::to_string(sizes[i]) + " frames");
        EXPECT_EQ(cell->accessoryType() == UITableViewCellAccessoryCheckmark, sizes[i] == current)
            << sizes[i];
    }
}

// Each switch writes its key at once. Turning usage statistics off also disables the parse object,
// so a later scale report creates nothing. The knob switch stores 1 and sets VMXRotaryKnob's mode,
// which the fixture destructor resets to 0.
TEST(MoreSettings, ASwitchIsStoredAndAppliedAtOnce) {
    MorePage m;
    UserDefaults& defaults = UserDefaults::standardUserDefaults();

    m.tap(m.moreSwitch(4));  // usage statistics off
    EXPECT_TRUE(defaults.objectExists("enable_analytics"));
    EXPECT_FALSE(defaults.boolForKey("enable_analytics"));
    EXPECT_FALSE(m.usage.parse().isEnabled());
    // Nothing is counted any more.
    m.usage.parse().reportScaleSelected("Ionian", 1);
    m.page.host.runPending();
    EXPECT_TRUE(m.usage.service->records("Scale").empty());

    m.tap(m.moreSwitch(0));  // the rotary knob gesture
    EXPECT_EQ(defaults.integerForKey("knob_gesture"), 1);
    EXPECT_EQ(VMXRotaryKnob::knobGestureMode(), 1);

    m.tap(m.moreSwitch(1));  // auto-lock allowed again
    EXPECT_FALSE(defaults.boolForKey("disable_auto_lock"));
    // The idle recorder gets exactly one false, from allowing auto-lock again.
    EXPECT_EQ(m.idle, std::vector<bool>{false});

    m.tap(m.moreSwitch(2));
    EXPECT_TRUE(defaults.boolForKey("background_audio"));

    // A new page shows what is stored.
    m.navigation->popViewControllerAnimated(false);
    // A freshly pushed page reads its switches from the stored defaults.
    m.menu->moreButtonPushed();
    m.stage.settle();
    m.more = dynamic_cast<VMXMoreSettingsViewController*>(m.navigation->topViewController());
    ASSERT_NE(m.more, nullptr);
    EXPECT_FALSE(m.moreSwitch(4)->isOn());
    EXPECT_TRUE(m.moreSwitch(0)->isOn());
    EXPECT_TRUE(m.moreSwitch(2)->isOn());
}

// Row 3 of section 3 is 512 frames. One tap stores 512, calls the buffer target once, and moves
// the checkmark off its neighbour.
TEST(MoreSettings, ABufferSizeIsStoredAppliedAndMarked) {
    MorePage m;
    m.tap(m.moreCell(3, 3));  // 512 frames
    EXPECT_EQ(UserDefaults::standardUserDefaults().integerForKey("audio_latency"), 512);
    EXPECT_EQ(m.buffers, std::vector<unsigned>{512});
    EXPECT_EQ(m.moreCell(3, 3)->accessoryType(), UITableViewCellAccessoryCheckmark);
    EXPECT_EQ(m.moreCell(3, 2)->accessoryType(), UITableViewCellAccessoryNone);
}

TEST(MoreSettings, OnlyABufferSizeRowLightsUpUnderAFinger) {
    // The network MIDI and version rows only show a value: a finger on them lights nothing up, as if
    // they did something. A buffer size is chosen by its row.
    MorePage m;
    const std::pair<NSIndexPath, bool> rows[] = {{NSIndexPath::indexPathForRow(0, 5), false},
                                                 {NSIndexPath::indexPathForRow(0, 6), false},
                                                 {NSIndexPath::indexPathForRow(2, 3), true}};
    for (const auto& [row, lights] : rows) {
        SCOPED_TRACE(row.section());
        UITableViewCell* cell = m.moreCell(row.section(), row.row());
        // The cell bounds are converted to window coordinates (a null view) so the touch lands on
        // the middle of the row.
        const CGRect r = cell->convertRectToView(cell->bounds(), nullptr);
        const double t = m.page.host.now();
        m.page.host.inject({t, UITouchPhaseBegan, 1, CGRectGetMidX(r), CGRectGetMidY(r)});
        // The finger is held for 0.2 s before the highlight is checked, then lifted.
        m.page.host.advance(0.2);
        EXPECT_EQ(cell->textLabel()->isHighlighted(), lights);
        m.page.host.inject({t + 0.2, UITouchPhaseEnded, 1, CGRectGetMidX(r), CGRectGetMidY(r)});
        m.stage.settle();
    }
}

// Controllers 1 to 9 are written "CC n" with a space and 10 and up "CCnn" without one. A function
// name follows after a colon when there is one. 0 is Off, 127 is No Assign, and values outside 0
// to 127 give an empty name.
TEST(MidiControllerNames, NumbersAndFunctions) {
    const std::pair<int, const char*> cases[] = {
        {0, "Off"},
        {1, "CC 1:Modulation"},
        {3, "CC 3"},
        {9, "CC 9"},
        {10, "CC10:Pan"},
        {13, "CC13"},
        {64, "CC64:Damper Pedal"},
        {69, "CC69:Hold 2"},
        {95, "CC95:Phaser Depth"},
        {126, "CC126"},
        {127, "No Assign"},
        {128, ""},
        {-1, ""},
    };
    for (auto [number, name] : cases) EXPECT_EQ(midiControllerName(number), name) << number;
}

class MoreSettingsScreen : public ::testing::TestWithParam<const char*> {};

// Writes a screen image of the More page for each device profile.
TEST_P(MoreSettingsScreen, PushedFromTheMenu) {
    MorePage m(DeviceProfile::fromSetting(GetParam()));
    EXPECT_TRUE(test::writeScreen(m.page.host, "settings-more"));
}

INSTANTIATE_TEST_SUITE_P(Profiles, MoreSettingsScreen, ::testing::Values("tablet", "phone"));

}  // namespace
}  // namespace vx
