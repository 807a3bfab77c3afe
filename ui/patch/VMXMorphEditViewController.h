// VMXMorphEditViewController: the vector-mix editor of the morph page, shown as a child at any frame.
//
//   auto editor = std::make_shared<VMXMorphEditViewController>();   // initWithNibName:
//   "VMXMorphEditViewController"
//
// For now a labelled placeholder with the same interface: a framed area titled "VECTOR MIX". The editing
// page replaces it.
#pragma once

#include <memory>

#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIViewController.h"

namespace vx {

class VMXMorphEditViewController : public UIViewController {
  public:
    VMXMorphEditViewController();

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

  private:
    std::shared_ptr<UIView> frame_;
    std::shared_ptr<UILabel> title_;
};

}  // namespace vx
