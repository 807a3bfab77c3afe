// ScaleParamTableHeaderView: the header of one column of the scale chooser, a title label filling it.
#pragma once

#include <memory>

#include "platform/uikit/UILabel.h"

namespace vx {

class ScaleParamTableHeaderView : public UIView {
  public:
    explicit ScaleParamTableHeaderView(const CGRect& frame = CGRectZero);
    ~ScaleParamTableHeaderView() override;

    // Centred, following the header's size.
    UILabel* title() const { return title_.get(); }

  private:
    std::shared_ptr<UILabel> title_;
};

}  // namespace vx
