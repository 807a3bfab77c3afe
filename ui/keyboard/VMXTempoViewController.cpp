/*
 * Builds the tempo settings panel on a fixed 350 x 200 content view that is centred horizontally.
 * The panel has two toggle buttons that pick the internal or MIDI clock source and a drag field
 * that holds the tempo in hundredths of a BPM. The engine host is fetched from the shared app
 * environment at each use. updateUI pulls the tempo and source from it, and the two handlers push
 * changes back. viewDidLoad relies on buildControls having created the labels and buttons before
 * it styles them.
 */
#include "ui/keyboard/VMXTempoViewController.h"

#include <algorithm>
#include <cmath>

#include "app/VMXLocalizedMessage.h"
#include "app/host/AppEnvironment.h"
#include "engine/host/CVxHost.h"
#include "ui/kit/VMXKnobValueFormatter.h"
#include "ui/kit/VMXSlideValueButton.h"
#include "ui/kit/VMXToggleButton.h"
#include "ui/kit/VMXUIFactory.h"

namespace vx {

namespace {
constexpr CGSize kContentSize{350, 200};
constexpr CGSize kSourceMarkSize{16, 16};
}  // namespace

VMXTempoViewController::VMXTempoViewController() = default;

VMXTempoViewController::~VMXTempoViewController() {
    // The targets are lambdas that capture this. Removing them keeps a later value change from
    // running one on a destroyed controller.
    for (UIControl* c :
         std::initializer_list<UIControl*>{internalSourceButton_, externalSourceButton_, bpmSliderButton_})
        if (c) c->removeTarget(this, UIControlEventAllEvents);
}

CVxHost* VMXTempoViewController::host() const {
    AppEnvironment* environment = AppEnvironment::sharedInstance();
    // Null when there is no environment. Every caller checks for it and then does nothing.
    return environment ? environment->host() : nullptr;
}

void VMXTempoViewController::viewDidLoad() {
    navigationItem()->setTitle(VMXLocalizedMessage::getText(LocalizedMessageId::TempoSettings));
    content_ = std::make_shared<UIView>(CGRect{{0, 0}, kContentSize});
    content_->setBackgroundColor(UIColor::clearColor());
    view()->addSubview(content_);
    buildControls();
    // labels_ is filled by buildControls, so this loop must follow it.
    for (const auto& label : labels_) {
        label->setFont(VMXUIFactory::functionLabelFont());
        label->setTextColor(VMXUIFactory::titleDarkLabelColor());
    }

    // The source buttons: a square mark with the text beside it.
    const double markSide = externalSourceButton_->bounds().size.height;
    const UIImageRef offImage = VMXUIFactory::createToggleButtonImage(CGSizeMake(markSide, markSide),
                                                                      VMXUIFactory::titleDarkLabelColor());
    const std::pair<VMXToggleButton*, const char*> sources[] = {{internalSourceButton_, "Internal"},
                                                                {externalSourceButton_, "MIDI Clock"}};
    for (auto [button, text] : sources) {
        VMXUIFactory::decorateToggleButton(button, kSourceMarkSize, std::string(text), NSTextAlignmentRight);
        button->setTag(kSourceButtonTag);
        button->setOffImage(offImage);
        button->label()->setTextColor(VMXUIFactory::titleDarkLabelColor());
        button->label()->setFont(UIFont::fontWithName("Roboto-Light", 12));
        button->addTarget(
            this, [this](UIControl* c) { toggleButtonValueChanged(static_cast<VMXToggleButton*>(c)); },
            UIControlEventValueChanged);
    }

    // The tempo field, in hundredths of a BPM.
    VMXSlideValueButton* field = bpmSliderButton_;
    field->valueLabel()->setFont(UIFont::fontWithName("Roboto-Light", 14));
    field->valueLabel()->setTextColor(VMXUIFactory::activeColor());
    field->setMinValue(kMinTempo);
    // The resolution is the count of integer values from kMinTempo to kMaxTempo inclusive.
    field->setResolution(kMaxTempo - kMinTempo + 1);
    field->setButtonBackgroundColor(VMXUIFactory::toggleButtonBackgroundColor());
    field->set_formatter(std::make_shared<VMXTempoFormatter>());
    field->setBackgroundColor(UIColor::clearColor());
    field->addTarget(
        this, [this](UIControl* c) { bpmSliderButtonChanged(static_cast<VMXSlideValueButton*>(c)); },
        UIControlEventValueChanged);
    // Runs after the controls are configured, so they open showing the host's current tempo and
    // source.
    updateUI();
}

void VMXTempoViewController::buildControls() {
    auto caption = [this](const CGRect& frame, const char* text) {
        auto label = std::make_shared<UILabel>(frame);
        label->setBackgroundColor(UIColor::clearColor());
        label->setNumberOfLines(0);
        label->setText(text);
        content_->addSubview(label);
        labels_.push_back(label);
    };
    caption(CGRectMake(20, 16, 310, 18), "Tempo source");
    auto internal = std::make_shared<VMXToggleButton>(CGRectMake(20, 40, 130, 28));
    auto external = std::make_shared<VMXToggleButton>(CGRectMake(170, 40, 150, 28));
    content_->addSubview(internal);
    content_->addSubview(external);
    internalSourceButton_ = internal.get();
    externalSourceButton_ = external.get();
    caption(CGRectMake(20, 88, 310, 18), "Internal tempo");
    auto field = std::make_shared<VMXSlideValueButton>(CGRectMake(20, 112, 150, 40));
    content_->addSubview(field);
    bpmSliderButton_ = field.get();
    caption(CGRectMake(186, 108, 144, 48),
            "Drag up or down to change. MIDI Clock follows the incoming clock.");
}

void VMXTempoViewController::viewWillLayoutSubviews() {
    // Centres the content and floors it to a whole point. A 500 pt wide view gives x = 75. Views
    // narrower than 350 pt pin it at 0.
    const double x = std::max(0.0, (view()->bounds().size.width - kContentSize.width) / 2);
    content_->setFrame(CGRect{{std::floor(x), 0}, kContentSize});
}

void VMXTempoViewController::updateUI() {
    CVxHost* engine = host();
    // The buttons exist only after viewDidLoad, so an earlier call returns here.
    if (!engine || !bpmSliderButton_) return;
    // The engine tempo becomes hundredths for the field: 120.5 BPM becomes 12050.
    bpmSliderButton_->setValue(static_cast<int>(std::lround(engine->GetTempo() * 100)));
    // A source of 0 means internal. Any other value lights the MIDI Clock button.
    internalSourceButton_->setIsOn(engine->tempoSource == 0);
    externalSourceButton_->setIsOn(engine->tempoSource != 0);
}

void VMXTempoViewController::toggleButtonValueChanged(VMXToggleButton* sender) {
    // The buttons act as a radio pair: any sender other than the internal button selects external,
    // and tapping the lit button keeps it lit.
    const bool internal = sender == internalSourceButton_;
    internalSourceButton_->setIsOn(internal);
    externalSourceButton_->setIsOn(!internal);
    if (CVxHost* engine = host()) engine->SetTempoSource(internal ? 0 : 1);
}

void VMXTempoViewController::bpmSliderButtonChanged(VMXSlideValueButton* sender) {
    // Converts hundredths back to BPM: 12050 becomes 120.5.
    if (CVxHost* engine = host()) engine->SetTempo(sender->value() * 0.01);
}

}  // namespace vx
