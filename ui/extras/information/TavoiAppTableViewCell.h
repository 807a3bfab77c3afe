// TavoiAppTableViewCell: a row of the information screen. Besides the cell's own labels and image it
// holds button_, a system button of 70 x 28 pt 15 pt from the right edge and centred vertically (the
// "App Store" / "Installed" button of an app row), which keeps its own state when the row is
// highlighted or selected. A cell may also carry one extra control placed from its right edge (the
// information row's hidden trigger), which the screen adds and takes away as the cell is reused.
#pragma once

#include <memory>
#include <string>

#include "platform/uikit/UITableViewCell.h"

namespace vx {

class TavoiAppTableViewCell : public UITableViewCell {
  public:
    static constexpr CGSize kButtonSize{70, 28};
    static constexpr double kButtonRightMargin = 15;

    TavoiAppTableViewCell(UITableViewCellStyle style, const std::string& reuseIdentifier);

    UIButton* button() const { return button_.get(); }

    // The extra control and its frame: x counted back from the cell's right edge (the control's left
    // side lies `fromRight` points left of it), y from the top. nullptr takes it away.
    void setTrailingControl(const std::shared_ptr<UIControl>& control, double fromRight, double y,
                            CGSize size);
    UIControl* trailingControl() const { return trailing_.get(); }

    void setHighlightedAnimated(bool highlighted, bool animated) override;
    void setSelectedAnimated(bool selected, bool animated) override;
    void layoutSubviews() override;

  private:
    std::shared_ptr<UIButton> button_;
    std::shared_ptr<UIControl> trailing_;
    double trailingFromRight_ = 0, trailingY_ = 0;
    CGSize trailingSize_{};
};

}  // namespace vx
