// AboutTableHeaderView: the information screen's section header: the band image "MenuHeaderBackground"
// (stretched, caps of 10 pt left and top) at alpha 0.9 on white, and over it a centred title in
// "HelveticaNeue-Light" 18 pt on a faint dark veil; both fill the header and follow its size.
//
//   auto header = std::make_shared<vx::AboutTableHeaderView>(CGRectMake(0, 0, 350, 32));
//   header->setHeaderLabel("Latest News");
#pragma once

#include <memory>
#include <string>

#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"

namespace vx {

class AboutTableHeaderView : public UIView {
  public:
    explicit AboutTableHeaderView(const CGRect& frame);

    void setHeaderLabel(const std::string& text);
    UIImageView* backView() const { return backView_.get(); }
    UILabel* title() const { return title_.get(); }

  private:
    std::shared_ptr<UIImageView> backView_;
    std::shared_ptr<UILabel> title_;
};

}  // namespace vx
