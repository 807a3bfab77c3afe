// VMXUserScaleViewController: edits the engine's twelve user micro-tunings ("User 1" .. "User 12"; a
// part plays one through its scale parameter). A one-octave keyboard carries a value field on each key,
// the key's offset in cents (-99..99); a selector picks the user scale being edited. Every change of a
// field goes straight to the engine, which keeps the tables (saved with its state); the page keeps no
// copy beyond the fields on screen. The settings menu pushes a new page each time, so it starts at
// "User 1".
//
//   auto page = std::make_shared<vx::VMXUserScaleViewController>();
//   page->view()->setBackgroundColor(UIColor::colorWithWhite(0.95, 1));
//   navigationController()->pushViewController(page, true);
//
// Main thread only.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIViewController.h"

namespace vx {

class PageEngine;
class SettingsPageContent;
class VMXSlideValueButton;

class VMXUserScaleViewController : public UIViewController {
  public:
    static constexpr int kNoteCount = 12;
    static constexpr double kFieldHeight = 26;

    VMXUserScaleViewController();
    ~VMXUserScaleViewController() override;

    CGSize preferredContentSize() const override { return {350, 320}; }
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillLayoutSubviews() override;

    // The selector shows whichScale, then every key's field is read from the engine.
    void updateUI();
    void updateKeyboardView();
    // A key's field changed: the engine's tuning of that note (the field's tag) in the edited scale.
    void microTuneValueChanged(VMXSlideValueButton* sender);
    // The selector changed: edit that user scale.
    void scaleSelectButtonTouched(VMXSlideValueButton* sender);

    // The engine host of the app environment; null without one.
    PageEngine* host() const;

    int whichScale() const { return whichScale_; }
    VMXSlideValueButton* scaleSelectButton() const { return scaleSelectButton_; }
    UIView* microTuneKeyboardView() const { return microTuneKeyboardView_; }
    const std::vector<std::shared_ptr<UILabel>>& labels() const;
    // Indexed by note, 0 (C) .. 11 (B).
    const std::vector<std::shared_ptr<UIImageView>>& microTuneImages() const { return microTuneImages_; }
    const std::vector<std::shared_ptr<VMXSlideValueButton>>& microTuneButtons() const {
        return microTuneButtons_;
    }

  private:
    void buildStaticContent();
    void buildKeyboard();

    int whichScale_ = 0;
    std::unique_ptr<SettingsPageContent> content_;
    VMXSlideValueButton* scaleSelectButton_ = nullptr;
    UIView* microTuneKeyboardView_ = nullptr;
    std::vector<std::shared_ptr<UIImageView>> microTuneImages_;
    std::vector<std::shared_ptr<VMXSlideValueButton>> microTuneButtons_;
};

}  // namespace vx
