// VMXTempoViewController: sets the engine's tempo clock: the source, the engine's own clock
// ("Internal") or incoming MIDI clock ("MIDI Clock"), and the internal tempo from 20.00 to 400.00 BPM in
// hundredths. Changes go straight to the engine host; the page keeps no copy. The settings menu pushes
// a new page each time; its controls show the engine as it was when the view loaded.
//
//   auto page = std::make_shared<vx::VMXTempoViewController>();
//   navigationController()->pushViewController(page, true);
//
// Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIViewController.h"

namespace vx {

class PageEngine;
class SettingsPageContent;
class VMXSlideValueButton;
class VMXToggleButton;

class VMXTempoViewController : public UIViewController {
  public:
    static constexpr int kSourceButtonTag = 43;
    static constexpr int kMinTempo = 2000;  // hundredths of a BPM
    static constexpr int kMaxTempo = 40000;

    VMXTempoViewController();
    ~VMXTempoViewController() override;

    CGSize preferredContentSize() const override { return {350, 200}; }
    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

    // Reads the engine: the tempo in hundredths (rounded, halves away from zero) and the source.
    void updateUI();
    // The two source buttons act as a pair of radio buttons.
    void toggleButtonValueChanged(VMXToggleButton* sender);
    void bpmSliderButtonChanged(VMXSlideValueButton* sender);

    // The engine host of the app environment; null without one.
    PageEngine* host() const;

    VMXToggleButton* internalSourceButton() const { return internalSourceButton_; }
    VMXToggleButton* externalSourceButton() const { return externalSourceButton_; }
    VMXSlideValueButton* bpmSliderButton() const { return bpmSliderButton_; }
    const std::vector<std::shared_ptr<UILabel>>& labels() const;

  private:
    void buildControls();

    std::unique_ptr<SettingsPageContent> content_;
    VMXToggleButton* internalSourceButton_ = nullptr;
    VMXToggleButton* externalSourceButton_ = nullptr;
    VMXSlideValueButton* bpmSliderButton_ = nullptr;
};

}  // namespace vx
