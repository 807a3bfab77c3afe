/*
 * Builds the user-scale page: a caption panel with the scale selector on the right, and a
 * one-octave keyboard of twelve key images, each carrying a slide field for that note's offset.
 * viewDidLoad builds the static content first, then sets up the selector, then the keyboard.
 * buildKeyboard sizes the keys from the bounds of the keyboard view that buildStaticContent
 * creates, so that order is required. whichScale_ is the state the selector and the fields share:
 * the selector writes it, updateUI reloads every field from the engine for it, and each field edit
 * writes that note of that scale.
 */
#include "ui/extras/settings/VMXUserScaleViewController.h"

#include "ui/extras/settings/SettingsPageContent.h"
#include "ui/extras/settings/TransparentView.h"
#include "ui/kit/KitDrawnImages.h"
#include "ui/kit/VMXKnobValueFormatter.h"
#include "ui/kit/VMXSlideValueButton.h"
#include "ui/kit/VMXUIFactory.h"
#include "ui/shared/EngineAccess.h"

namespace vx {

namespace {

// The same size preferredContentSize returns; the panel and keyboard coordinates below assume it.
constexpr CGSize kUserScaleContentSize{350, 320};
// The keyboard area spans the page; its keys fill about seven twelfths of it from the left, and the
// selector and captions lie under its empty right part, where touches pass through to them.
constexpr CGRect kKeyboardFrame{{8, 12}, {336, 296}};
// The keys end well left of the panel: a key is 336 / 12 - 1 = 27 wide, so seven white keys reach
// 189, or 197 on the page, and the panel starts at 206.
constexpr double kPanelX = 206, kPanelWidth = 136;

// Semitones from C of the white keys, C to B, in the order they are placed from the left.
constexpr int kWhiteNotes[] = {0, 2, 4, 5, 7, 9, 11};
constexpr int kBlackNotes[] = {1, 3, 6, 8, 10};
// Black key i is centred on the boundary after white key kBlackPlaces[i].
constexpr int kBlackPlaces[] = {0, 1, 3, 4, 5};  // the place between E and F has no black key

}  // namespace

VMXUserScaleViewController::VMXUserScaleViewController() = default;

// content_ exists only after viewDidLoad, so an empty list is returned until then.
const std::vector<std::shared_ptr<UILabel>>& VMXUserScaleViewController::labels() const {
    static const std::vector<std::shared_ptr<UILabel>> none;
    return content_ ? content_->labels() : none;
}

// The value-changed handlers capture this, so they are detached before the page goes away.
VMXUserScaleViewController::~VMXUserScaleViewController() {
    if (scaleSelectButton_) scaleSelectButton_->removeTarget(this, UIControlEventAllEvents);
    for (auto& field : microTuneButtons_) field->removeTarget(this, UIControlEventAllEvents);
}

PageEngine* VMXUserScaleViewController::host() const { return engineHost(); }

void VMXUserScaleViewController::viewDidLoad() {
    navigationItem()->setTitle("User Scale");
    content_ = std::make_unique<SettingsPageContent>(view(), kUserScaleContentSize);
    buildStaticContent();
    content_->styleCaptions();
    // The selector: "User 1" .. "User 12".
    VMXSlideValueButton* selector = scaleSelectButton_;
    // The selector's value is the index of the edited scale; a new page sets it to 0, the first
    // user scale.
    SettingsPageContent::decorateValueField(selector, 0, kNoteCount,
                                            std::make_shared<VMXUserScaleFormatter>());
    selector->setValue(whichScale_);
    selector->addTarget(
        this, [this](UIControl* c) { scaleSelectButtonTouched(static_cast<VMXSlideValueButton*>(c)); },
        UIControlEventValueChanged);
    // Must follow buildStaticContent, which creates the keyboard view whose bounds this reads.
    buildKeyboard();
}

void VMXUserScaleViewController::buildStaticContent() {
    UIView* box = content_->view();
    content_->addCaption(CGRectMake(kPanelX, 16, kPanelWidth, 18), "Edit scale");
    auto selector = std::make_shared<VMXSlideValueButton>(CGRectMake(kPanelX, 38, 120, 32));
    box->addSubview(selector);
    scaleSelectButton_ = selector.get();
    content_->addCaption(CGRectMake(kPanelX, 84, kPanelWidth, 48),
                         "Each key's offset from equal temperament, in cents.");
    content_->addCaption(CGRectMake(kPanelX, 138, kPanelWidth, 32), "Drag a value up or down to change it.");
    content_->addCaption(CGRectMake(kPanelX, 176, kPanelWidth, 48),
                         "A part plays it when its scale is set to this user scale.");

    auto keyboard = std::make_shared<TransparentView>(kKeyboardFrame);
    keyboard->setBackgroundColor(UIColor::clearColor());
    box->addSubview(keyboard);
    microTuneKeyboardView_ = keyboard.get();
}

void VMXUserScaleViewController::buildKeyboard() {
    // Called before the key images are looked up by name below.
    registerKitDrawnImages();
    const double w = microTuneKeyboardView_->bounds().size.width;
    const double h = microTuneKeyboardView_->bounds().size.height;
    // With a 336-wide view, k = 28 - 1 = 27; white keys sit at 0, 27, 54 and so on, and seven span
    // 189.
    const double k = w / 12 - 1;  // a key's width
    // Both vectors get twelve slots up front so each key can be stored at its note index, whatever
    // order they are made in.
    microTuneImages_.assign(kNoteCount, nullptr);
    microTuneButtons_.assign(kNoteCount, nullptr);
    auto makeField = [this](int note, const CGRect& frame) {
        auto field = VMXUIFactory::generateSlideValueButtonAt(frame);
        field->setMinValue(-99);
        // From a minimum of -99 with 199 steps the field covers -99 to 99.
        field->setResolution(199);
        field->setValue(0);
        // The tag is the note number that microTuneValueChanged sends to the engine.
        field->setTag(note);
        // The narrow fields of the keys shrink a three-character value to fit, a point from each side.
        field->valueLabel()->setFrame(CGRectInset(field->bounds(), 1, 0));
        field->valueLabel()->setAdjustsFontSizeToFitWidth(true);
        field->valueLabel()->setMinimumScaleFactor(0.5);
        field->addTarget(
            this, [this](UIControl* c) { microTuneValueChanged(static_cast<VMXSlideValueButton*>(c)); },
            UIControlEventValueChanged);
        microTuneButtons_[size_t(note)] = field;
    };
    for (int i = 0; i < 7; ++i) {
        const int note = kWhiteNotes[i];
        const double x = k * i;
        auto key = std::make_shared<UIImageView>(UIImage::imageNamed("rO5_GlobalKey_White"));
        key->setFrame(CGRectMake(x, 0, k, h));
        microTuneImages_[size_t(note)] = key;
        // White fields sit 50 above the bottom: with w / 12 = 28, each is 21 wide and starts 3 in
        // from its key's left edge.
        makeField(note, CGRectMake(x + 3, h - 50, w / 12 - 7, kFieldHeight));
    }
    for (int i = 0; i < 5; ++i) {
        const int note = kBlackNotes[i];
        // For example C# (place 0) starts at 13.5, across the C–D boundary, and F# (place 3) at
        // 94.5, between F at 81 and G at 108.
        const double x = (kBlackPlaces[i] + 0.5) * k;
        auto key = std::make_shared<UIImageView>(UIImage::imageNamed("rO5_GlobalKey_Black"));
        // Black keys are 60% of the height, 177.6 for a 296-high view, so white-key fields below
        // them stay visible.
        key->setFrame(CGRectMake(x, 0, k, 0.6 * h));
        microTuneImages_[size_t(note)] = key;
        // Black fields are 17 wide, at 30% of the height, inside the black key.
        makeField(note, CGRectMake(x + 5, 0.3 * h, w / 12 - 11, kFieldHeight));
    }
    // White keys first, then black keys, each key's image followed by its field: black keys and their
    // fields lie on top.
    for (int note : {0, 2, 4, 5, 7, 9, 11, 1, 3, 6, 8, 10}) {
        microTuneKeyboardView_->addSubview(microTuneImages_[size_t(note)]);
        microTuneKeyboardView_->addSubview(microTuneButtons_[size_t(note)]);
    }
}

void VMXUserScaleViewController::viewWillLayoutSubviews() {
    // Before viewDidLoad there is no content to lay out.
    if (content_) content_->layout();
}

// Reloads on every appearance, so the fields show the engine's current tables.
void VMXUserScaleViewController::viewWillAppear(bool) { updateUI(); }

void VMXUserScaleViewController::updateUI() {
    if (scaleSelectButton_) scaleSelectButton_->setValue(whichScale_);
    updateKeyboardView();
}

void VMXUserScaleViewController::updateKeyboardView() {
    PageEngine* engine = host();
    // Without an engine the fields keep whatever they last showed (0 when first built).
    if (!engine) return;
    // The loop runs over the fields that exist, none before buildKeyboard.
    for (int note = 0; note < int(microTuneButtons_.size()); ++note)
        microTuneButtons_[size_t(note)]->setValue(engine->GetUserScaleTune(whichScale_, note));
}

void VMXUserScaleViewController::microTuneValueChanged(VMXSlideValueButton* sender) {
    // Each edit goes out at once, keyed by the note from the field's tag and the scale currently
    // selected.
    if (PageEngine* engine = host()) engine->SetUserScaleTune(whichScale_, sender->tag(), sender->value());
}

void VMXUserScaleViewController::scaleSelectButtonTouched(VMXSlideValueButton* sender) {
    // Switching scales rewrites the selector and reloads all twelve fields for the new scale.
    whichScale_ = sender->value();
    updateUI();
}

}  // namespace vx
