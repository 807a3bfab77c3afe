/*
 * Lists the engine's global settings from a datasource of dictionaries built when the view loads,
 * one dictionary per section holding its row dictionaries. Each cell is configured from its row's
 * keys and reads the engine through host() at that moment; the cell's switch, slider or text field
 * writes the engine as soon as it changes. Selecting a row dispatches on its section and row
 * position to push a channel list, a controller grid or another settings page. The pushed pickers
 * call back through the delegate methods, which write the engine. The master-tune field limits the
 * text's length while it is typed, then parses, clamps, reformats and stores it when editing ends.
 */
#include "ui/extras/settings/VMXSettingsMenuViewController.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "app/VMXLocalizedMessage.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UISwitch.h"
#include "ui/extras/settings/BluetoothMidiViewController.h"
#include "ui/extras/settings/MidiControllerNames.h"
#include "ui/extras/settings/SettingsTableStyle.h"
#include "ui/extras/settings/VMXMoreSettingsViewController.h"
#include "ui/extras/settings/VMXTempoViewController.h"
#include "ui/extras/settings/VMXUserScaleViewController.h"
#include "ui/kit/PickerDatasource.h"
#include "ui/kit/VMXUIFactory.h"
#include "ui/kit/VMXValueSlider.h"
#include "ui/shared/EngineAccess.h"

namespace vx {

namespace {

// The size of every slider and text-field accessory; the "Hz" label sits 35 points in within this
// width.
constexpr CGSize kAccessorySize{130, 32};
constexpr int kAssignableControllerCount = 96;  // the controllers a slot takes: 0 .. 95
// Given to the user-scale and tempo pages before they are pushed.
const UIColor kPushedPageBackground = UIColor::colorWithWhite(0.95, 1);

// Section indices in buildDatasource's order; the selection dispatch compares against these, so
// the two must change together.
enum Section { MidiSettings, MidiFiltering, Tuning, TempoSource, Volume };

// Formats one double into a 64-byte buffer; snprintf truncates any longer output.
std::string formatted(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// A row with a disclosure indicator; keys such as Type, Parameter or Detail come in extra.
Value disclosure(const char* title, Dictionary extra = {}) {
    extra.set("Title", title);
    extra.set("AccessoryType", "Disclosure");
    return Value(std::move(extra));
}

// A row whose accessory kind, "Toggle", "ValueSlider" or "Button", configureCell switches on.
Value accessory(const char* title, const char* view, Dictionary extra) {
    extra.set("Title", title);
    extra.set("AccessoryView", view);
    return Value(std::move(extra));
}

Value section(const char* title, Array rows) {
    return Value(Dictionary{{"Title", title}, {"Contents", std::move(rows)}});
}

// Row order matters: selection goes by row index, e.g. MIDI Settings row 0 is the channel list and
// rows 2 to 5 are the controller slots with Parameter 0 to 3.
Array buildDatasource() {
    return {
        section("MIDI Settings",
                {disclosure("Global MIDI Channel", {{"Type", "GlobalMidi"}}),
                 disclosure("Bluetooth MIDI", {{"Detail", "Scan"}}),
                 disclosure("MIDI Controller 1", {{"Parameter", 0}}),
                 disclosure("MIDI Controller 2", {{"Parameter", 1}}),
                 disclosure("Joystick-X", {{"Parameter", 2}}), disclosure("Joystick-Y", {{"Parameter", 3}})}),
        section("MIDI Filtering", {accessory("Control Change Filter", "Toggle", {{"Parameter", 0}}),
                                   accessory("Program Change Filter", "Toggle", {{"Parameter", 1}}),
                                   accessory("After Touch Filter", "Toggle", {{"Parameter", 2}})}),
        section("Tuning",
                {accessory("Master Tune", "Button", {{"Type", "MasterTune"}}),
                 accessory("Transpose", "ValueSlider", {{"Type", "Transpose"}}), disclosure("User Scale")}),
        section("Tempo Source", {disclosure("Tempo", {{"Type", "Tempo"}})}),
        section("Volume", {accessory("Master Volume", "ValueSlider", {{"Type", "MasterVolume"}})}),
    };
}

// Value label above the track; resolution counts the values from minValue, as the volume handler's
// division by resolution - 1 shows, so -24 with 49 spans -24 to 24.
std::shared_ptr<VMXValueSlider> makeSlider(int minValue, int resolution, int value) {
    auto slider = std::make_shared<VMXValueSlider>(CGRect{{0, 0}, kAccessorySize});
    slider->setValueInsets(UIEdgeInsetsMake(0, 0, 16, 0));
    slider->setSliderInsets(UIEdgeInsetsMake(16, 0, 14, 0));
    slider->setSliderColor(VMXUIFactory::activeColor());
    slider->setSliderTipColor(VMXUIFactory::knobTipColor());
    slider->valueLabel()->setFont(VMXUIFactory::parameterLabelFontNormal());
    slider->valueLabel()->setTextColor(VMXUIFactory::titleDarkLabelColor());
    slider->setBackgroundColor(UIColor::clearColor());
    slider->setSliderBackgroundColor(UIColor::lightGrayColor());
    slider->setMinValue(minValue);
    slider->setResolution(resolution);
    slider->setValue(value);
    return slider;
}

}  // namespace

VMXSettingsMenuViewController::VMXSettingsMenuViewController() = default;

VMXSettingsMenuViewController::~VMXSettingsMenuViewController() = default;

// Asked on every use, so the page holds no engine pointer and each call may find none.
PageEngine* VMXSettingsMenuViewController::host() const { return engineHost(); }

void VMXSettingsMenuViewController::viewDidLoad() {
    navigationItem()->setTitle(VMXLocalizedMessage::getText(LocalizedMessageId::Settings));
    // Built here rather than in the constructor, so before the view loads the table has no
    // sections.
    datasournce_ = buildDatasource();
    navigationItem()->setRightBarButtonItem(std::make_shared<UIBarButtonItem>(
        VMXLocalizedMessage::getText(LocalizedMessageId::More), UIBarButtonItemStylePlain,
        [this](UIBarButtonItem*) { moreButtonPushed(); }));
    VMXUIFactory::decorateTableViewInsideOfPopover(tableView());
}

void VMXSettingsMenuViewController::viewWillAppear(bool animated) {
    UITableViewController::viewWillAppear(animated);
    // Reloads on appearance so a channel, controller assignment or tempo changed on a pushed page
    // shows when the page is popped back.
    tableView()->reloadData();
}

void VMXSettingsMenuViewController::viewWillDisappear(bool) {
    // A master tune being typed is stored as Return would store it.
    view()->endEditing(true);
}

const Dictionary& VMXSettingsMenuViewController::row(NSIndexPath indexPath) const {
    const Dictionary& section = datasournce_[size_t(indexPath.section())].dictionaryValue();
    // The row is the index path's entry in its section's Contents array.
    return section.get("Contents")->arrayValue()[size_t(indexPath.row())].dictionaryValue();
}

std::string VMXSettingsMenuViewController::sectionTitle(int section) const {
    return datasournce_[size_t(section)].dictionaryValue().getString("Title");
}

int VMXSettingsMenuViewController::numberOfSectionsInTableView(UITableView*) {
    return int(datasournce_.size());
}

int VMXSettingsMenuViewController::tableViewNumberOfRowsInSection(UITableView*, int section) {
    // Out-of-range sections and sections without Contents count as empty.
    if (section < 0 || size_t(section) >= datasournce_.size()) return 0;
    const Value* rows = datasournce_[size_t(section)].dictionaryValue().get("Contents");
    return rows ? int(rows->arrayValue().size()) : 0;
}

std::shared_ptr<UITableViewCell> VMXSettingsMenuViewController::tableViewCellForRowAtIndexPath(
    UITableView* tableView, NSIndexPath indexPath) {
    auto cell = tableView->dequeueReusableCellWithIdentifier("Cell");
    if (!cell) cell = makeSettingsCell("Cell");
    configureCell(cell.get(), row(indexPath));
    return cell;
}

// Sets every part of the cell from its row, so a reused cell keeps nothing of the row it showed
// before.
void VMXSettingsMenuViewController::configureCell(UITableViewCell* cell, const Dictionary& row) {
    PageEngine* engine = host();
    cell->textLabel()->setText(row.getString("Title"));
    cell->setAccessoryType(row.getString("AccessoryType") == "Disclosure"
                               ? UITableViewCellAccessoryDisclosureIndicator
                               : UITableViewCellAccessoryNone);
    cell->detailTextLabel()->setText(row.getString("Detail"));
    const std::string accessoryView = row.getString("AccessoryView");
    const std::string type = row.getString("Type");
    // -1 marks rows without a Parameter; otherwise it is the filter index or the controller slot.
    const int parameter = row.getInt("Parameter", -1);

    if (accessoryView == "Toggle") {
        auto toggle = std::make_shared<UISwitch>();
        toggle->addTarget(
            this, [this](UIControl* c) { toggleValueChanged(c); }, UIControlEventValueChanged);
        // The tag carries the filter index that toggleValueChanged hands to SetMidiFilter.
        toggle->setTag(parameter);
        toggle->setOnTintColor(VMXUIFactory::activeColor());
        // On only when the engine reports exactly 1; off when there is no engine.
        toggle->setOn(engine && engine->GetMidiFilter(parameter) == 1);
        cell->setAccessoryView(toggle);
    } else if (accessoryView == "ValueSlider") {
        std::shared_ptr<VMXValueSlider> slider;
        if (type == "Transpose") {
            // Transpose from -24 to 24; 0 without an engine.
            slider = makeSlider(-24, 49, engine ? engine->GetTranspose() : 0);
            slider->addTarget(
                this, [this](UIControl* c) { transposeSliderValueChanged(c); }, UIControlEventValueChanged);
        } else {
            // The engine's 0..1 volume shown as 0..127, truncated: 0.5 shows int(63.5) = 63.
            slider = makeSlider(0, 128, engine ? int(engine->GetMasterVolume() * 127) : 0);
            slider->addTarget(
                this, [this](UIControl* c) { masterVolumeSliderValueChanged(c); },
                UIControlEventValueChanged);
        }
        cell->setAccessoryView(slider);
    } else if (accessoryView == "Button") {
        auto field = std::make_shared<UITextField>(CGRect{{0, 0}, kAccessorySize});
        field->setBackgroundColor(UIColor::clearColor());
        field->setBorderStyle(UITextBorderStyleRoundedRect);
        // The "Hz" unit is a subview of the field, starting 35 points in.
        auto unit = std::make_shared<UILabel>(CGRectMake(35, 0, kAccessorySize.width, kAccessorySize.height));
        unit->setText("Hz");
        unit->setTextAlignment(NSTextAlignmentCenter);
        unit->setFont(cell->detailTextLabel()->font());
        unit->setTextColor(cell->detailTextLabel()->textColor());
        field->addSubview(unit);
        if (type == "MasterTune") {
            // Two decimals; without an engine the minimum tune shows, "420.00".
            field->setText(formatted("%.2f", engine ? engine->GetMasterTune() : kMinMasterTune));
            field->setTextAlignment(NSTextAlignmentCenter);
            field->setFont(cell->detailTextLabel()->font());
            field->setTextColor(cell->detailTextLabel()->textColor());
            field->setKeyboardType(UIKeyboardTypeDecimalPad);
            // This page gets the field's editing events: the length limit, Return and the end of
            // editing.
            field->setDelegate(this);
        }
        cell->setAccessoryView(field);
    } else {
        // Disclosure rows drop any accessory view a reused cell still had.
        cell->setAccessoryView(nullptr);
        if (parameter >= 0) {
            // A controller-slot row shows the assigned controller's name, or controller 0's name
            // without an engine.
            cell->detailTextLabel()->setText(
                midiControllerName(engine ? engine->GetControllerAssign(parameter) : 0));
        } else if (type == "Tempo") {
            // A non-zero tempo source reads "MIDI Clock"; 0 shows the internal tempo, e.g.
            // "Internal : 120.00 bpm".
            cell->detailTextLabel()->setText(!engine ? ""
                                             : engine->tempoSource() != 0
                                                 ? "MIDI Clock"
                                                 : formatted("Internal : %.2f bpm", engine->GetTempo()));
        } else if (type == "GlobalMidi") {
            // The engine's channel is 0-based and shown 1-based: 0 reads "Ch. 1".
            cell->detailTextLabel()->setText(
                !engine                 ? ""
                : engine->GetOmniMode() ? "All Channels"
                                        : "Ch. " + std::to_string(engine->GetGlobalMidiChannel() + 1));
        }
    }
    cell->setNeedsLayout();
}

void VMXSettingsMenuViewController::push(const std::shared_ptr<UIViewController>& page) {
    // Nothing is pushed when the page is not inside a navigation controller.
    if (UINavigationController* navigation = navigationController())
        navigation->pushViewController(page, true);
}

void VMXSettingsMenuViewController::tableViewDidSelectRowAtIndexPath(UITableView*, NSIndexPath indexPath) {
    // Filter, master tune, transpose and volume rows act through their controls, so selecting them
    // does nothing here.
    const int section = indexPath.section(), row = indexPath.row();
    if (section == MidiSettings && row == 0) {
        openChannelList();
    } else if (section == MidiSettings && row >= 2 && row <= 5) {
        // The four controller slots; the row dictionary supplies both the slot and the page title.
        openControllerGrid(this->row(indexPath));
    } else if (section == MidiSettings && row == 1) {
        push(std::make_shared<BluetoothMidiViewController>());
    } else if (section == Tuning && row == 2) {
        auto page = std::make_shared<VMXUserScaleViewController>();
        page->view()->setBackgroundColor(kPushedPageBackground);
        push(page);
    } else if (section == TempoSource && row == 0) {
        auto page = std::make_shared<VMXTempoViewController>();
        page->view()->setBackgroundColor(kPushedPageBackground);
        push(page);
    }
}

void VMXSettingsMenuViewController::openChannelList() {
    static constexpr const char* kTitle = "Global MIDI Channel";
    // Row values are -1 for omni and 0 to 15 for channels 1 to 16; the value set further down is a
    // row index, not one of these.
    std::vector<PickerRow> rows{{"All Channels", -1}};
    for (int channel = 1; channel <= 16; ++channel)
        rows.push_back({"Ch. " + std::to_string(channel), channel - 1});
    auto list = std::make_shared<VMXTableViewController>(pickerList(kTitle, rows), 0);
    list->setHasHeaderView(false);
    list->navigationItem()->setTitle(kTitle);
    list->setDelegate(this);
    PageEngine* engine = host();
    // Row 0 for omni or no engine, else channel + 1: engine channel 9 selects row 10, "Ch. 10".
    list->setValue(!engine || engine->GetOmniMode() ? 0 : engine->GetGlobalMidiChannel() + 1);  // the row
    push(list);
}

void VMXSettingsMenuViewController::openControllerGrid(const Dictionary& row) {
    std::vector<PickerRow> items;
    for (int controller = 0; controller < kAssignableControllerCount; ++controller)
        items.push_back({midiControllerName(controller), controller});
    const int slot = row.getInt("Parameter");
    // The selection callback takes the slot to assign from grid->tag().
    auto grid = std::make_shared<VMXCollectionViewController>(pickerItems(items), slot);
    PageEngine* engine = host();
    // -1 when there is no engine to report the current assignment.
    grid->setValue(engine ? engine->GetControllerAssign(slot) : -1);
    grid->navigationItem()->setTitle(row.getString("Title"));
    grid->setDelegate(this);
    push(grid);
}

void VMXSettingsMenuViewController::vmxCollectionViewControllerValueSelected(
    VMXCollectionViewController* grid) {
    // Without an engine nothing is written, but the table still reloads.
    if (PageEngine* engine = host()) engine->SetControllerAssign(grid->tag(), grid->value());
    tableView()->reloadData();
}

void VMXSettingsMenuViewController::vmxTableViewControllerValueSelected(VMXTableViewController* list) {
    PageEngine* engine = host();
    if (!engine) return;
    // Omni is switched on with the stored channel left as it is; the table is not reloaded here,
    // viewWillAppear does that on the way back.
    if (list->value() == -1) {
        engine->SetOmniMode(1);
        return;
    }
    // Omni goes off before the picked channel is stored.
    engine->SetOmniMode(0);
    engine->SetGlobalMidiChannel(list->value());
}

void VMXSettingsMenuViewController::vmxTableViewControllerWasDismissed(VMXTableViewController*) {}

void VMXSettingsMenuViewController::toggleValueChanged(UIControl* sender) {
    if (PageEngine* engine = host())
        engine->SetMidiFilter(sender->tag(), static_cast<UISwitch*>(sender)->isOn());
}

void VMXSettingsMenuViewController::transposeSliderValueChanged(UIControl* sender) {
    if (PageEngine* engine = host()) engine->SetTranspose(static_cast<VMXValueSlider*>(sender)->value());
}

void VMXSettingsMenuViewController::masterVolumeSliderValueChanged(UIControl* sender) {
    auto* slider = static_cast<VMXValueSlider*>(sender);
    if (PageEngine* engine = host())
        engine->SetMasterVolume(float(slider->value()) / float(slider->resolution() - 1));
}

void VMXSettingsMenuViewController::moreButtonPushed() {
    push(std::make_shared<VMXMoreSettingsViewController>());
}

bool VMXSettingsMenuViewController::textFieldShouldReturn(UITextField* textField) {
    // Return only ends editing; textFieldDidEndEditing then parses and stores the tune.
    textField->resignFirstResponder();
    return true;
}

bool VMXSettingsMenuViewController::textField(UITextField* textField, NSRange range,
                                              const std::string& replacementString) {
    const size_t length = textField->text().size();
    // A range running past the end of the text is refused; otherwise the subtraction below cannot
    // go below zero.
    if (range.end() > length) return false;
    // The edit is allowed only if the text it would leave fits the limit: with "440.00" (6
    // characters), replacing one character keeps 6 and passes, inserting one gives 7 and fails.
    return length - range.length + replacementString.size() <= kMasterTuneMaxCharacters;
}

float VMXSettingsMenuViewController::leadingNumber(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n')) ++i;
    bool negative = false;
    // The sign is taken off here because from_chars accepts '-' but not '+'; it is applied at the
    // end.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const char* first = text.data() + i;
    float value = 0;
    const auto [end, error] = std::from_chars(first, text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range) {
        // Too large ("1e99") or too small ("1e-50") for a float: infinity or zero.
        const std::string_view number(first, size_t(end - first));
        // Only a '-' right after the exponent mark tells underflow from overflow; the sign taken
        // earlier still applies, so "-1e99" gives negative infinity.
        const size_t e = number.find_first_of("eE");
        value =
            e != std::string_view::npos && e + 1 < number.size() && number[e + 1] == '-' ? 0.0f : HUGE_VALF;
    } else if (error != std::errc()) {
        // Text not starting with a number, e.g. "Hz" or an empty field, reads 0.
        return 0;
    }
    return negative ? -value : value;
}

float VMXSettingsMenuViewController::clampedMasterTune(const std::string& text) {
    const float value = leadingNumber(text);
    // NaN fails every comparison, so it lands here too: "400" gives 420, "470" gives 460, "440.5"
    // stays.
    if (!(value >= kMinMasterTune)) return kMinMasterTune;  // also not a number
    return value > kMaxMasterTune ? kMaxMasterTune : value;
}

void VMXSettingsMenuViewController::textFieldDidEndEditing(UITextField* textField) {
    // Runs after Return and when the page disappears; the field is rewritten with the clamped
    // value, "500" becoming "460.00", before the engine gets it.
    const float tune = clampedMasterTune(textField->text());
    textField->setText(formatted("%.2f", tune));
    if (PageEngine* engine = host()) engine->SetMasterTune(tune);
}

}  // namespace vx
