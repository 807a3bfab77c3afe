/*
 * Shows a fixed list of sections and rows, built once and shared by every instance, with each
 * row's kind and tag picking what its cell shows. Each cell reads its current value through a
 * SettingsBundleLoader over the page's defaults. A switch writes its key to the defaults and has a
 * fresh loader apply that one key. Selecting a buffer-size row stores the frame count under the
 * audio latency key, applies it, and reloads the table so the checkmark moves. A row's tag indexes
 * kSwitches for switches and bufferSizes for buffer-size rows, so both lists must stay in step
 * with the rows.
 */
#include "ui/extras/settings/VMXMoreSettingsViewController.h"

#include "app/VMXLocalizedMessage.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/UISwitch.h"
#include "ui/extras/settings/SettingsBundleLoader.h"
#include "ui/extras/settings/SettingsTableStyle.h"
#include "ui/kit/VMXUIFactory.h"

namespace vx {

namespace {

using Loader = SettingsBundleLoader;

// The switches of the page, by tag.
struct SwitchSetting {
    const char* key;
    // The loader's reader for the stored value; null for the knob gesture, which is stored as an
    // integer and read through knobGestureMode instead.
    bool (Loader::*read)() const;
};
// Indexed by a switch row's tag, so the order of these entries must match SwitchTag below.
constexpr SwitchSetting kSwitches[] = {
    {Loader::kKnobGestureKey, nullptr},  // an integer: 1 for the rotary gesture
    {Loader::kDisableAutoLockKey, &Loader::autoLockDisabled},
    {Loader::kAnalyticsKey, &Loader::analyticsEnabled},
    {Loader::kBackgroundAudioKey, &Loader::backgroundAudioEnabled},
};
// Each value is its entry's index in kSwitches and becomes the UISwitch's tag, which
// switchValueChanged reads back.
enum SwitchTag { KnobGesture, DisableAutoLock, Analytics, BackgroundAudio };

}  // namespace

enum class RowKind { Switch, BufferSize, NetworkMidi, Version };

struct VMXMoreSettingsViewController::Row {
    const char* title;
    RowKind kind;
    int tag;  // the switch, or the buffer size's index
};

struct VMXMoreSettingsViewController::Section {
    const char* title;
    std::vector<Row> rows;
};

// A buffer-size row's tag is its index here; the row whose size equals the loader's stored buffer
// size gets the checkmark.
const std::vector<unsigned>& VMXMoreSettingsViewController::bufferSizes() {
    static const std::vector<unsigned> sizes = {64, 128, 256, 512, 1024, 2048};
    return sizes;
}

const std::vector<VMXMoreSettingsViewController::Section>& VMXMoreSettingsViewController::sections() {
    // Built on first use by a lambda because the buffer-size section gets one row per offered
    // size, tagged with its index: six sizes give six rows tagged 0 to 5.
    static const std::vector<Section> list = [] {
        std::vector<Section> s = {
            {"Controls", {{"Rotary knob gesture", RowKind::Switch, KnobGesture}}},
            {"Display", {{"Disable auto-lock", RowKind::Switch, DisableAutoLock}}},
            {"Audio", {{"Background audio", RowKind::Switch, BackgroundAudio}}},
            {"Audio Buffer Size", {}},
            {"Usage Statistics", {{"Send usage statistics", RowKind::Switch, Analytics}}},
            {"MIDI", {{"Network MIDI", RowKind::NetworkMidi, 0}}},
            {"About", {{"Version", RowKind::Version, 0}}},
        };
        // s[3] is the "Audio Buffer Size" section, so reordering the list above means changing
        // this index too.
        for (size_t i = 0; i < bufferSizes().size(); ++i)
            s[3].rows.push_back({"", RowKind::BufferSize, int(i)});
        return s;
    }();
    return list;
}

VMXMoreSettingsViewController::VMXMoreSettingsViewController(UserDefaults* defaults) : defaults_(defaults) {}

VMXMoreSettingsViewController::~VMXMoreSettingsViewController() = default;

UserDefaults& VMXMoreSettingsViewController::defaults() const {
    // With no defaults given, the standard user defaults are used; every read and write on the
    // page goes through here.
    return defaults_ ? *defaults_ : UserDefaults::standardUserDefaults();
}

void VMXMoreSettingsViewController::viewDidLoad() {
    navigationItem()->setTitle(VMXLocalizedMessage::getText(LocalizedMessageId::More));
    UITableView* table = tableView();
    VMXUIFactory::decorateTableViewInsideOfPopover(table);
    table->setTintColor(VMXUIFactory::activeColor());  // the buffer size's checkmark
}

void VMXMoreSettingsViewController::viewWillAppear(bool animated) {
    UITableViewController::viewWillAppear(animated);
    // Reloaded on every appearance so each cell reads the stored values again.
    tableView()->reloadData();
}

std::string VMXMoreSettingsViewController::sectionTitle(int section) const {
    return sections()[size_t(section)].title;
}

int VMXMoreSettingsViewController::numberOfSectionsInTableView(UITableView*) {
    return int(sections().size());
}

int VMXMoreSettingsViewController::tableViewNumberOfRowsInSection(UITableView*, int section) {
    return int(sections()[size_t(section)].rows.size());
}

std::shared_ptr<UITableViewCell> VMXMoreSettingsViewController::tableViewCellForRowAtIndexPath(
    UITableView* tableView, NSIndexPath indexPath) {
    auto cell = tableView->dequeueReusableCellWithIdentifier("Cell");
    if (!cell) cell = makeSettingsCell("Cell");
    const Row& row = sections()[size_t(indexPath.section())].rows[size_t(indexPath.row())];
    const Loader loader(defaults());
    // A reused cell may still carry another row's detail text, checkmark or switch, so each of
    // these is reset before the row's kind sets its own.
    cell->textLabel()->setText(row.title);
    cell->detailTextLabel()->setText("");
    cell->setAccessoryType(UITableViewCellAccessoryNone);
    cell->setAccessoryView(nullptr);
    // Only a buffer size is chosen by its row: the others show a value or carry their switch, and do
    // not light up as if they did something.
    cell->setSelectionStyle(row.kind == RowKind::BufferSize ? UITableViewCellSelectionStyleDefault
                                                            : UITableViewCellSelectionStyleNone);
    switch (row.kind) {
        case RowKind::Switch: {
            auto toggle = std::make_shared<UISwitch>();
            toggle->setTag(row.tag);
            toggle->setOnTintColor(VMXUIFactory::activeColor());
            const SwitchSetting& s = kSwitches[row.tag];
            // Switches with a reader use it; the knob gesture shows as on when its stored mode is
            // anything but 0.
            toggle->setOn(s.read ? (loader.*s.read)() : loader.knobGestureMode() != 0);
            // The action finds the setting from the tag set above, so tag and kSwitches entry must
            // agree.
            toggle->addTarget(
                this, [this](UIControl* c) { switchValueChanged(c); }, UIControlEventValueChanged);
            cell->setAccessoryView(toggle);
            break;
        }
        case RowKind::BufferSize: {
            // The tag indexes bufferSizes: tag 2 shows "256 frames" and is checked when the loader
            // reports 256.
            const unsigned frames = bufferSizes()[size_t(row.tag)];
            cell->textLabel()->setText(std::to_string(frames) + " frames");
            cell->setAccessoryType(loader.audioBufferSize() == frames ? UITableViewCellAccessoryCheckmark
                                                                      : UITableViewCellAccessoryNone);
            break;
        }
        case RowKind::NetworkMidi:
            cell->detailTextLabel()->setText("Not available");
            break;
        case RowKind::Version: {
            const std::string stored = defaults().stringForKey(Loader::kApplicationVersionKey);
            // A stored version string is shown when there is one; an empty one falls back to the
            // loader's application version.
            cell->detailTextLabel()->setText(stored.empty() ? Loader::applicationVersion() : stored);
            break;
        }
    }
    cell->setNeedsLayout();
    return cell;
}

void VMXMoreSettingsViewController::tableViewDidSelectRowAtIndexPath(UITableView* tableView,
                                                                     NSIndexPath indexPath) {
    const Row& row = sections()[size_t(indexPath.section())].rows[size_t(indexPath.row())];
    // Only buffer-size rows act on selection; switch rows change through their switch alone.
    if (row.kind != RowKind::BufferSize) return;
    // The frame count is stored under the audio latency key and applied as at launch; the reload
    // then moves the checkmark to the picked row.
    defaults().setInteger(bufferSizes()[size_t(row.tag)], Loader::kAudioLatencyKey);
    Loader(defaults()).loadAudioLatencySetting();
    tableView->reloadData();
}

void VMXMoreSettingsViewController::switchValueChanged(UIControl* sender) {
    const int tag = sender->tag();
    // A tag outside kSwitches writes nothing.
    if (tag < 0 || tag >= int(std::size(kSwitches))) return;
    const bool on = static_cast<UISwitch*>(sender)->isOn();
    const char* key = kSwitches[tag].key;
    // The knob gesture is stored as an integer, 1 for on and 0 for off; every other switch is a
    // bool.
    if (tag == KnobGesture)
        defaults().setInteger(on ? 1 : 0, key);
    else
        defaults().setBool(on, key);
    // Only the changed key is applied, through a fresh loader over the same defaults.
    Loader(defaults()).loadSetting(key);
}

}  // namespace vx
