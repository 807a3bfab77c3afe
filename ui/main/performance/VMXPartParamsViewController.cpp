/*
 * Builds and fills a read-only overview of part settings. setUpOutlets, run from viewDidLoad,
 * places eight numbered program labels with a system button over each, plus fourteen title and
 * value-box pairs from kCells, positioned by the Layout for the device idiom. updatePerformance
 * writes every program label from the engine and shades the selected part, then updateSelectedPart
 * writes the boxes through the static text helpers. Observer tokens for part-parameter and
 * performance notifications live in observers_ from viewWillAppear to viewDidDisappear, and each
 * notification runs updatePerformance. A touch on a part's button changes selectedPartNumber_ and
 * refreshes the page.
 */
#include "ui/main/performance/VMXPartParamsViewController.h"

#include <cmath>
#include <cstdio>

#include "app/host/HostNotifications.h"
#include "engine/host/ParamIds.h"
#include "platform/uikit/DeviceProfile.h"
#include "ui/shared/BankNames.h"
#include "ui/shared/EngineAccess.h"
#include "ui/shared/PartModeWord.h"
#include "ui/shared/PartParameterTexts.h"

namespace vx {

namespace {

constexpr int kParamsPartCount = 8;

// Tablet: top 48, rows 36 apart, 14-point font, numbers at x 32 (28 wide), programs at x 68 (200
// wide), value columns at x 298 and 528 (each 200 wide), then the y of the seven cell rows, which
// steps by 36 but leaves out 228.
constexpr VMXPartParamsViewController::Layout kParamsTablet{
    48, 36, 14, 32, 28, 68, 200, 298, 528, 200, {48, 84, 120, 156, 192, 264, 300}};
// Phone: the same fields, with the numbers at x 0 and cell rows stepping by the 25-point row
// height, leaving out 137.
constexpr VMXPartParamsViewController::Layout kParamsPhone{
    12, 25, 11, 0, 24, 32, 130, 182, 362, 150, {12, 37, 62, 87, 112, 162, 187}};

// The cells: column 1 top to bottom, then column 2; the sixth row slot stays empty.
struct Cell {
    const char* title;
    // 0 places the cell in the first column, any other value in the second.
    int column;
    // An index into Layout::cellRows, not a y position.
    int row;
};
// The order must follow the Box enum, because setUpOutlets stores entry k in boxes_[k]; reordering
// would put the wrong values under these titles.
constexpr Cell kCells[] = {
    {"Part Level", 0, 0},  {"Delay", 0, 1},        {"Transpose", 0, 2}, {"Detune", 0, 3},
    {"FX Bus", 0, 4},      {"Key Hi", 0, 5},       {"Key Low", 0, 6},   {"Sustain", 1, 0},
    {"Voice Mode", 1, 1},  {"Key Priority", 1, 2}, {"Scale", 1, 3},     {"Root Key", 1, 4},
    {"Velocity Hi", 1, 5}, {"Velocity Low", 1, 6},
};

// A value box: its text keeps a little room from the box's border.
class ValueBoxLabel : public UILabel {
  public:
    using UILabel::UILabel;
    void drawTextInRect(const CGRect& rect) override {
        // The text rect shrinks by 4 points on the left and right only.
        UILabel::drawTextInRect(UIEdgeInsetsInsetRect(rect, UIEdgeInsetsMake(0, kTextInset, 0, kTextInset)));
    }

  private:
    static constexpr double kTextInset = 4;
};

// Positive values get a leading "+", e.g. 3 gives "+3", while 0 stays "0" and negative values keep
// their own "-".
std::string signedText(int value) { return value >= 1 ? "+" + std::to_string(value) : std::to_string(value); }

}  // namespace

const VMXPartParamsViewController::Layout& VMXPartParamsViewController::layoutFor(int uiIdiom) {
    // Any idiom other than the pad idiom gets the phone layout.
    return uiIdiom == UIUserInterfaceIdiomPad ? kParamsTablet : kParamsPhone;
}

VMXPartParamsViewController::VMXPartParamsViewController()
    : uiIdiom_(std::max(0, static_cast<int>(UIDevice::currentDevice().userInterfaceIdiom()))) {}

// Clears the observer tokens, whose callbacks capture this.
VMXPartParamsViewController::~VMXPartParamsViewController() { removeObserver(); }

void VMXPartParamsViewController::viewDidLoad() { setUpOutlets(); }

void VMXPartParamsViewController::viewWillAppear(bool) { addObserver(); }

void VMXPartParamsViewController::viewDidDisappear(bool) { removeObserver(); }

void VMXPartParamsViewController::addObserver() {
    auto& center = NotificationCenter::defaultCenter();
    // Clearing first keeps a second appearance from holding the earlier tokens alongside the new
    // ones.
    observers_.clear();
    // Both notifications lead to the same full refresh.
    for (const char* name : {VMXPartParameterDidChange, VMXHostEventPerformanceDidChange})
        observers_.push_back(center.addObserver(
            name, nullptr, [this](const Notification& n) { performanceParamModified(n); }));
}

void VMXPartParamsViewController::removeObserver() { observers_.clear(); }

void VMXPartParamsViewController::setUpOutlets() {
    const Layout& l = layoutFor(uiIdiom_);
    UIView* root = view();
    partNumLabels_.clear();
    partLabels_.clear();
    partButtons_.clear();

    for (int i = 0; i < kParamsPartCount; ++i) {
        // Row i sits at top + rowHeight·i; e.g. row 2 is at y 120 on a tablet and at y 62 on a
        // phone.
        auto number = std::make_shared<UILabel>(
            CGRectMake(l.numberX, l.top + l.rowHeight * i, l.numberWidth, l.rowHeight));
        number->setText(std::to_string(i + 1));
        number->setTextColor(UIColor::blackColor());
        number->setTextAlignment(NSTextAlignmentRight);
        number->setFont(UIFont::boldSystemFontOfSize(l.fontSize));
        number->setAdjustsFontSizeToFitWidth(true);
        root->addSubview(number);
        partNumLabels_.push_back(number);
    }
    for (int j = 0; j < kParamsPartCount; ++j) {
        // The 2-point inset at top and bottom leaves a 4-point gap between rows; the program label
        // and its button share this frame.
        const CGRect frame =
            CGRectInset(CGRectMake(l.programX, l.top + l.rowHeight * j, l.programWidth, l.rowHeight), 0, 2);
        auto label = std::make_shared<UILabel>(frame);
        // The tag holds the part index that updatePerformance reads back.
        label->setTag(j);
        label->setFont(UIFont::systemFontOfSize(l.fontSize));
        label->setAdjustsFontSizeToFitWidth(true);
        root->addSubview(label);
        partLabels_.push_back(label);
        auto button = UIButton::buttonWithType(UIButtonTypeSystem);
        button->setFrame(frame);
        // partButtonPushed takes the part to select from this tag.
        button->setTag(j);
        button->addTarget(
            this, [this](UIControl* c) { partButtonPushed(c); }, UIControlEventTouchDown);
        root->addSubview(button);
        partButtons_.push_back(button);
    }
    // Box k is built from kCells[k], and kCells has fourteen entries, matching kBoxCount.
    for (int k = 0; k < kBoxCount; ++k) {
        const Cell& cell = kCells[k];
        const CGRect rect = CGRectInset(CGRectMake(cell.column == 0 ? l.column1X : l.column2X,
                                                   l.cellRows[cell.row], l.cellWidth, l.rowHeight),
                                        0, 2);
        auto title = std::make_shared<UILabel>(rect);
        title->setTextColor(UIColor::blackColor());
        title->setFont(UIFont::boldSystemFontOfSize(l.fontSize));
        title->setText(cell.title);
        title->setTextAlignment(NSTextAlignmentLeft);
        // The value box covers the right half of the cell from its truncated midpoint, e.g. tablet
        // column 1 (x 298, width 200) gives a box at x 398 that is 100 wide, over the title that
        // spans the whole cell.
        auto box = std::make_shared<ValueBoxLabel>(CGRectMake(std::trunc(CGRectGetMidX(rect)), rect.origin.y,
                                                              rect.size.width / 2, rect.size.height));
        box->setTextColor(UIColor::blackColor());
        box->setFont(UIFont::systemFontOfSize(l.fontSize));
        box->setTextAlignment(NSTextAlignmentRight);
        box->layer()->setBorderWidth(1);
        box->layer()->setBorderColor(UIColor::grayColor());
        box->setAdjustsFontSizeToFitWidth(true);
        root->addSubview(title);
        root->addSubview(box);
        boxes_[k] = box;
    }
    // Fills the new views at once; without an engine they stay empty.
    updatePerformance();
}

void VMXPartParamsViewController::updatePerformance() {
    PageEngine* host = engineHost();
    if (host == nullptr) return;
    // Each label's tag gives its part, so the order of the list does not matter.
    for (auto& label : partLabels_) {
        const int part = label->tag();
        const int bank = host->GetPartParam(part, PartParamId::Bank);
        const int program = host->GetPartParam(part, PartParamId::Program);
        std::string text;
        char name[16] = {};
        // A program of -1, or a name lookup that fails, leaves the label empty; otherwise the text
        // is the bank name, a space, the program number, ":" and the name.
        if (program != -1 && host->GetProgramName(bank, program, name))
            text = retrievePatchBankName(bank) + " " + std::to_string(program) + ":" + name;
        label->setText(text);
        const bool selected = part == selectedPartNumber_;
        label->setTextColor(selected ? UIColor::whiteColor() : UIColor::blackColor());
        // The selected row is white text on 90% black, the others black text on 10% black.
        label->setBackgroundColor(UIColor::colorWithWhite(0, selected ? 0.9 : 0.1));
    }
    updateSelectedPart();
}

void VMXPartParamsViewController::updateSelectedPart() {
    PageEngine* host = engineHost();
    // Before setUpOutlets has built the boxes there is nothing to fill.
    if (host == nullptr || !boxes_[0]) return;
    const auto get = [&](int index) { return host->GetPartParam(selectedPartNumber_, index); };
    // Voice mode and key priority are both taken from this one Mode value.
    const int mode = get(PartParamId::Mode);
    boxes_[kLevel]->setText(levelString(get(PartParamId::Level)));
    boxes_[kDelay]->setText(delayString(get(PartParamId::Delay)));
    boxes_[kTranspose]->setText(transposeString(get(PartParamId::Transpose)));
    boxes_[kDetune]->setText(detuneString(get(PartParamId::Detune)));
    boxes_[kFxBus]->setText(fxBusString(get(PartParamId::Bus)));
    boxes_[kSustain]->setText(sustainString(get(PartParamId::SustainSwitch)));
    boxes_[kVoiceMode]->setText(voiceModeString(voiceModeOf(mode)));
    boxes_[kKeyPriority]->setText(keyPriorityString(keyPriorityOf(mode)));
    boxes_[kScale]->setText(scaleString(get(PartParamId::Scale)));
    boxes_[kRootKey]->setText(rootKeyString(get(PartParamId::RootKey)));
    boxes_[kKeyHi]->setText(noteString(get(PartParamId::KeyZoneHigh)));
    boxes_[kKeyLo]->setText(noteString(get(PartParamId::KeyZoneLow)));
    boxes_[kVelocityHi]->setText(velocityString(get(PartParamId::VelocityZoneHigh)));
    boxes_[kVelocityLo]->setText(velocityString(get(PartParamId::VelocityZoneLow)));
}

void VMXPartParamsViewController::partButtonPushed(UIControl* sender) {
    const int part = sender->tag();
    // Touching the already selected part does nothing.
    if (part == selectedPartNumber_) return;
    selectedPartNumber_ = part;
    updatePerformance();
}

void VMXPartParamsViewController::performanceParamModified(const Notification&) { updatePerformance(); }

// ---------------------------------------------------------------------------------------------------------
// Texts

std::string VMXPartParamsViewController::levelString(int value) { return std::to_string(value); }
std::string VMXPartParamsViewController::delayString(int value) { return std::to_string(value); }
std::string VMXPartParamsViewController::velocityString(int value) { return std::to_string(value); }
std::string VMXPartParamsViewController::transposeString(int value) { return signedText(value); }
std::string VMXPartParamsViewController::detuneString(int value) { return signedText(value); }

std::string VMXPartParamsViewController::fxBusString(int value) {
    // Values 100–105 index this table.
    static const char* const kAbove[] = {"BUS-B", "BUS-C", "C+D", "BUS-D", "ALL", "PATCH"};
    if (value == 0) return "BUS-A";
    // Values 1–99 show the A/B split, with A getting 100 − value; e.g. 30 gives "A70/B:30".
    if (value >= 1 && value <= 99) {
        char text[16];
        std::snprintf(text, sizeof text, "A%02d/B:%02d", 100 - value, value);
        return text;
    }
    if (value >= 100 && value <= 105) return kAbove[value - 100];
    // A negative value or a value above 105 gives empty text.
    return {};
}

std::string VMXPartParamsViewController::sustainString(int value) {
    // 0 gives "ENABLED", 1 gives "DISABLED", and any other value gives empty text.
    return value == 0 ? "ENABLED" : value == 1 ? "DISABLED" : "";
}

std::string VMXPartParamsViewController::voiceModeString(int value) { return voiceModeName(value, false); }
std::string VMXPartParamsViewController::keyPriorityString(int value) { return keyPriorityName(value); }
std::string VMXPartParamsViewController::scaleString(int value) { return scaleName(value); }
std::string VMXPartParamsViewController::rootKeyString(int value) { return rootKeyName(value); }

std::string VMXPartParamsViewController::noteString(int value) {
    // Values outside the MIDI note range 0–127 give empty text.
    if (value < 0 || value > 127) return {};
    // The name of the note within its octave, followed by the octave value/12 − 1; e.g. 60 gives
    // rootKeyName(0) followed by "4", and 0 gives octave -1.
    return rootKeyName(value % 12) + std::to_string(value / 12 - 1);
}

std::string VMXPartParamsViewController::retrievePatchBankName(int bank) {
    // Only checks that an engine exists; the name itself comes from bankName.
    return engineHost() != nullptr ? bankName(bank) : "";
}

}  // namespace vx
