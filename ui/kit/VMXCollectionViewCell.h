// VMXCollectionViewCell: a tile of the grid picker: a light tile with a centred title of up to two lines,
// grey, and in the accent colour while the tile is selected.
#pragma once

#include <memory>

#include "platform/uikit/UICollectionViewCell.h"
#include "platform/uikit/UILabel.h"

namespace vx {

class VMXCollectionViewCell : public UICollectionViewCell {
  public:
    explicit VMXCollectionViewCell(const CGRect& frame);  // initWithFrame:

    UILabel* titleLabel() const { return titleLabel_.get(); }
    void setSelected(bool selected) override;

  private:
    std::shared_ptr<UILabel> titleLabel_;
};

}  // namespace vx
