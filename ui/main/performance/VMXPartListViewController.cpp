/*
 * Builds a page of eight part rows under a line of column captions. The captions are made once in
 * viewDidLoad for the page's type, while the rows are child view controllers built when the page
 * appears and removed when it disappears. Each layout pass sizes a background band per row, places
 * the rows, lays out row 0 and then sets each caption over the matching control of row 0. Caption
 * order must therefore match the control order in captionedControl.
 */
#include "ui/main/performance/VMXPartListViewController.h"

#include "ui/kit/VMXToggleButton.h"
#include "ui/kit/VMXTraveler.h"
#include "ui/kit/VMXUIFactory.h"
#include "ui/kit/VMXValueSlider.h"
#include "ui/main/performance/VMXPartMIDIViewController.h"
#include "ui/shared/VMXPartParameterViewController.h"

namespace vx {

namespace {

constexpr int kPartCount = 8;
// Each caption array's order matches the control list for the same type in captionedControl.
constexpr const char* kParameterCaptions[] = {"PATCH NAME", "LEVEL", "DELAY", "BUS", "SCALE", "ROOT KEY"};
constexpr const char* kMidiCaptions[] = {"KEY ZONE", "VELOCITY ZONE", "DETUNE",      "TRANSPOSE",
                                         "SUS",      "VOICE MODE",    "KEY PRIORITY"};
// This is the index of SUS in kMidiCaptions; its caption gets the fixed width and lead below
// instead of its control's width.
constexpr size_t kSustainCaption = 4;
constexpr double kSustainCaptionWidth = 25;
constexpr double kSustainCaptionLead = 3;

}  // namespace

VMXPartListViewController::VMXPartListViewController(int type) : type_(type) {}

void VMXPartListViewController::viewDidLoad() { addHeader(); }

void VMXPartListViewController::viewWillAppear(bool) { addAllChildren(); }

void VMXPartListViewController::viewDidDisappear(bool) { removeAllChildren(); }

void VMXPartListViewController::addHeader() {
    const auto add = [this](const char* text) {
        auto label =
            VMXUIFactory::generateFunctionLabelAt(CGRectMake(0, 0, 100, 12), text, NSTextAlignmentCenter);
        label->setLineBreakMode(NSLineBreakByWordWrapping);
        label->setNumberOfLines(0);
        view()->addSubview(label);
        labels_.push_back(label);
    };
    if (type_ == PartListContentTypeParameter)
        for (const char* text : kParameterCaptions) add(text);
    else if (type_ == PartListContentTypeMidi)
        for (const char* text : kMidiCaptions) add(text);
}

void VMXPartListViewController::addAllChildren() {
    partViewControllers_.clear();
    if (type_ != PartListContentTypeParameter && type_ != PartListContentTypeMidi) return;
    for (int part = 0; part < kPartCount; ++part) {
        std::shared_ptr<UIViewController> row;
        if (type_ == PartListContentTypeParameter) {
            auto strip = std::make_shared<VMXPartParameterViewController>();
            strip->setPartIndex(part);
            strip->setShowsCaptions(false);  // the page captions the columns
            row = strip;
        } else {
            auto midi = std::make_shared<VMXPartMIDIViewController>();
            midi->setPartIndex(part);
            row = midi;
        }
        addChild(row);
        partViewControllers_.push_back(row);
    }
    // Requests a layout pass so the new rows get their frames and the captions are placed.
    view()->setNeedsLayout();
}

void VMXPartListViewController::removeAllChildren() {
    // Detaches every row from the page; the vector is then emptied, so captionedControl returns
    // null until the next appearance.
    for (auto& row : partViewControllers_) removeChild(row.get());
    partViewControllers_.clear();
}

// Follows the standard containment order: adopt the child, add its view, then tell it the move is
// done.
void VMXPartListViewController::addChild(const std::shared_ptr<UIViewController>& child) {
    addChildViewController(child);
    view()->addSubview(child->viewRef());
    child->didMoveToParentViewController(this);
}

void VMXPartListViewController::removeChild(UIViewController* child) {
    child->willMoveToParentViewController(nullptr);
    child->view()->removeFromSuperview();
    child->removeFromParentViewController();
}

CGSize VMXPartListViewController::partFrame() {
    const CGRect b = view()->bounds();
    return CGSizeMake(b.size.width, b.size.height / kPartCount);
}

// Example, a 1024 × 800 page: each band is 100 pt high at y 100·i, while row i sits at y 15 + 97·i
// and is 97 pt high. The last row therefore spans 694..791, inside the band at 700..800.
void VMXPartListViewController::viewWillLayoutSubviews() {
    const CGRect b = view()->bounds();
    const CGSize row = partFrame();
    for (size_t i = 0; i < partViewControllers_.size(); ++i) {
        UIView* rowView = partViewControllers_[i]->view();
        const double y = b.origin.y + row.height * double(i);
        // Bands are made once and kept across appearances; later passes only move them.
        if (bands_.size() <= i) {
            // One band per row, behind everything, in the row's own colour.
            auto band = std::make_shared<UIView>(CGRectMake(b.origin.x, y, row.width, row.height));
            // The band takes the row's colour only when it is first made; the row is then cleared
            // so the band shows through.
            band->setBackgroundColor(rowView->backgroundColor());
            band->setUserInteractionEnabled(false);
            view()->insertSubviewAtIndex(band, 0);
            bands_.push_back(band);
        } else {
            bands_[i]->setFrame(CGRectMake(b.origin.x, y, row.width, row.height));
        }
        rowView->setBackgroundColor(UIColor::clearColor());
        rowView->setFrame(CGRectMake(b.origin.x,
                                     b.origin.y + kRowTop + (row.height - kRowShortening) * double(i),
                                     row.width, row.height - kRowShortening));
    }
    // Row 0 is laid out now so that its controls have the frames the captions are measured from.
    if (!partViewControllers_.empty()) partViewControllers_.front()->view()->layoutIfNeeded();
    layoutHeaderLabels();
}

UIView* VMXPartListViewController::captionedControl(size_t caption) const {
    if (partViewControllers_.empty()) return nullptr;
    if (type_ == PartListContentTypeParameter) {
        // The static cast relies on the rows having been built for the current type.
        auto* strip = static_cast<VMXPartParameterViewController*>(partViewControllers_.front().get());
        UIView* const controls[] = {strip->patchNameButton(), strip->levelSlider(), strip->delaySlider(),
                                    strip->busSlider(),       strip->scaleButton(), strip->keyButton()};
        // A caption index past the list gives null, and that caption is skipped.
        return caption < std::size(controls) ? controls[caption] : nullptr;
    }
    auto* midi = static_cast<VMXPartMIDIViewController*>(partViewControllers_.front().get());
    UIView* const controls[] = {midi->keyzoneTraveler(),  midi->velocityTraveler(), midi->detuneSlider(),
                                midi->transposeSlider(),  midi->sustainButton(),    midi->voiceModeButton(),
                                midi->keyPriorityButton()};
    return caption < std::size(controls) ? controls[caption] : nullptr;
}

void VMXPartListViewController::layoutHeaderLabels() {
    for (size_t i = 0; i < labels_.size(); ++i) {
        UIView* control = captionedControl(i);
        if (control == nullptr) continue;
        // Each caption takes the x and width of its control in the page's coordinates, sitting at
        // the top of the page and 30 pt high.
        const CGRect f = control->convertRectToView(control->bounds(), view());
        labels_[i]->setFrame(CGRectMake(f.origin.x, 0, f.size.width, kCaptionHeight));
        // The SUS caption is placed 3 pt left of its control and is 25 pt wide.
        if (type_ == PartListContentTypeMidi && i == kSustainCaption)
            labels_[i]->setFrame(
                CGRectMake(f.origin.x - kSustainCaptionLead, 0, kSustainCaptionWidth, kCaptionHeight));
    }
}

}  // namespace vx
