// VMXWaveSeqScrollBarCell: one bar of the editor's ruler under the step strip, named "Bar N".
#pragma once

#include <memory>
#include <string>

#include "platform/uikit/UICollectionViewCell.h"
#include "platform/uikit/UILabel.h"

namespace vx {

class VMXWaveSeqScrollBarCell : public UICollectionViewCell {
  public:
    explicit VMXWaveSeqScrollBarCell(const CGRect& frame);  // initWithFrame:

    const std::string& name() const { return name_; }
    void setName(const std::string& name);
    UILabel* nameLabel() const { return nameLabel_.get(); }
    void setFrame(const CGRect& frame) override;
    void layoutSubviews() override;

  private:
    std::string name_;
    std::shared_ptr<UILabel> nameLabel_;
    std::shared_ptr<UIView> divider_;
};

}  // namespace vx
