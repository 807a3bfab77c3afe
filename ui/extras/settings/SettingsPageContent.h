// The content of the small settings pages that the settings menu pushes (the user-scale and tempo pages):
// their controls sit at fixed places in a box of the page's preferred size, which stays at the top of the
// page and centred across it, with captions in the theme's function-label style and value fields in the
// theme's style.
//
//   content_ = std::make_unique<SettingsPageContent>(view(), CGSize{350, 200});
//   content_->addCaption(CGRectMake(20, 16, 310, 18), "Tempo source");
//   content_->layout();                           // from viewWillLayoutSubviews
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/UILabel.h"
#include "ui/kit/VMXKnobValueFormatter.h"

namespace vx {

class VMXSlideValueButton;

class SettingsPageContent {
  public:
    // Adds the box, empty and clear, to the page's view.
    SettingsPageContent(UIView* page, CGSize size);

    UIView* view() const { return box_.get(); }
    // A caption of any number of lines, added to the box and to labels().
    void addCaption(const CGRect& frame, const std::string& text);
    // Every caption in "Roboto-Light" 12 in the dark title colour.
    void styleCaptions();
    const std::vector<std::shared_ptr<UILabel>>& labels() const { return labels_; }
    // Keeps the box at the top of the page, centred across it.
    void layout();

    // A value field: its range, its formatter, the value text in "Roboto-Light" 14 in the accent colour
    // on the toggle background.
    static void decorateValueField(VMXSlideValueButton* field, int minValue, int resolution,
                                   VMXKnobValueFormatterRef formatter);

  private:
    UIView* page_;
    std::shared_ptr<UIView> box_;
    std::vector<std::shared_ptr<UILabel>> labels_;
};

}  // namespace vx
