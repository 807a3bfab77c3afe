/*
 * Builds a tempo page inside a SettingsPageContent: two source toggle buttons and a drag-to-change
 * tempo field, each held by raw pointer while the content view's subviews own them. viewDidLoad
 * must run buildControls before decorating the controls, and it then calls updateUI, which reads
 * the engine once to set the field and the buttons. The two source buttons act as a pair, with
 * exactly one on, and write the engine's tempo source. The field works in hundredths of a BPM and
 * writes the tempo on every change.
 */
#include "ui/extras/settings/VMXTempoViewController.h"

#include <algorithm>
#include <cmath>

#include "app/VMXLocalizedMessage.h"
#include "ui/extras/settings/SettingsPageContent.h"
#include "ui/kit/VMXKnobValueFormatter.h"
#include "ui/kit/VMXSlideValueButton.h"
#include "ui/kit/VMXToggleButton.h"
#include "ui/kit/VMXUIFactory.h"
#include "ui/shared/EngineAccess.h"

namespace vx {

namespace {
// The size of the content box laid out in the page's view.
constexpr CGSize kTempoContentSize{350, 200};
constexpr CGSize kSourceMarkSize{16, 16};
}  // namespace

VMXTempoViewController::VMXTempoViewController() = default;

const std::vector<std::shared_ptr<UILabel>>& VMXTempoViewController::labels() const {
    static const std::vector<std::shared_ptr<UILabel>> none;
    // An empty list until viewDidLoad creates the content.
    return content_ ? content_->labels() : none;
}

VMXTempoViewController::~VMXTempoViewController() {
    // The controls' actions capture this page, so the page takes itself off as their target before
    // it goes away.
    for (UIControl* c :
         std::initializer_list<UIControl*>{internalSourceButton_, externalSourceButton_, bpmSliderButton_})
        if (c) c->removeTarget(this, UIControlEventAllEvents);
}

PageEngine* VMXTempoViewController::host() const { return engineHost(); }

void VMXTempoViewController::viewDidLoad() {
    navigationItem()->setTitle(VMXLocalizedMessage::getText(LocalizedMessageId::TempoSettings));
    content_ = std::make_unique<SettingsPageContent>(view(), kTempoContentSize);
    buildControls();
    content_->styleCaptions();

    // The source buttons: a square mark with the text beside it.
    const double markSide = externalSourceButton_->bounds().size.height;
    const UIImageRef offImage = VMXUIFactory::createToggleButtonImage(CGSizeMake(markSide, markSide),
                                                                      VMXUIFactory::titleDarkLabelColor());
    const std::pair<VMXToggleButton*, const char*> sources[] = {{internalSourceButton_, "Internal"},
                                                                {externalSourceButton_, "MIDI Clock"}};
    for (auto [button, text] : sources) {
        VMXUIFactory::decorateToggleButton(button, kSourceMarkSize, std::string(text), NSTextAlignmentRight);
        // Both buttons share one tag; toggleButtonValueChanged tells them apart by pointer.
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
    // Values from kMinTempo to kMaxTempo in hundredths; the + 1 counts both ends.
    SettingsPageContent::decorateValueField(field, kMinTempo, kMaxTempo - kMinTempo + 1,
                                            std::make_shared<VMXTempoFormatter>());
    field->setBackgroundColor(UIColor::clearColor());
    field->addTarget(
        this, [this](UIControl* c) { bpmSliderButtonChanged(static_cast<VMXSlideValueButton*>(c)); },
        UIControlEventValueChanged);
    // Reads the engine only once the controls exist.
    updateUI();
}

void VMXTempoViewController::buildControls() {
    UIView* box = content_->view();
    content_->addCaption(CGRectMake(20, 16, 310, 18), "Tempo source");
    auto internal = std::make_shared<VMXToggleButton>(CGRectMake(20, 40, 130, 28));
    auto external = std::make_shared<VMXToggleButton>(CGRectMake(170, 40, 150, 28));
    box->addSubview(internal);
    box->addSubview(external);
    // Non-owning pointers; the box's subviews keep the controls alive.
    internalSourceButton_ = internal.get();
    externalSourceButton_ = external.get();
    content_->addCaption(CGRectMake(20, 88, 310, 18), "Internal tempo");
    auto field = std::make_shared<VMXSlideValueButton>(CGRectMake(20, 112, 150, 40));
    box->addSubview(field);
    bpmSliderButton_ = field.get();
    content_->addCaption(CGRectMake(186, 108, 144, 48),
                         "Drag up or down to change. MIDI Clock follows the incoming clock.");
}

void VMXTempoViewController::viewWillLayoutSubviews() {
    if (content_) content_->layout();
}

void VMXTempoViewController::updateUI() {
    PageEngine* engine = host();
    // Nothing is set without an engine or before viewDidLoad has built the field.
    if (!engine || !bpmSliderButton_) return;
    // The engine's BPM in hundredths, rounded: 98.5 BPM gives 9850.
    bpmSliderButton_->setValue(static_cast<int>(std::lround(engine->GetTempo() * 100)));
    internalSourceButton_->setIsOn(engine->tempoSource() == 0);
    externalSourceButton_->setIsOn(engine->tempoSource() != 0);
}

void VMXTempoViewController::toggleButtonValueChanged(VMXToggleButton* sender) {
    // Whatever state the tap gave the tapped button, it ends up on and the other off.
    const bool internal = sender == internalSourceButton_;
    internalSourceButton_->setIsOn(internal);
    externalSourceButton_->setIsOn(!internal);
    // 0 is the internal source and 1 MIDI Clock, as updateUI reads them.
    if (PageEngine* engine = host()) engine->SetTempoSource(internal ? 0 : 1);
}

void VMXTempoViewController::bpmSliderButtonChanged(VMXSlideValueButton* sender) {
    // Hundredths back to BPM: 12050 stores 120.5.
    if (PageEngine* engine = host()) engine->SetTempo(sender->value() * 0.01);
}

}  // namespace vx
