// StandInPage: the look every stand-in page shares: a quiet panel in the theme's colours with the page's
// name in the middle and a line saying what the page will do. It keeps no engine state.
//
//   class VMXMainWaveViewController : public vx::StandInPage {
//     public:
//       VMXMainWaveViewController() : StandInPage("WAVES", "the wave of every oscillator of every part") {}
//   };
#pragma once

#include <memory>
#include <string>

#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIViewController.h"

namespace vx {

class StandInPage : public UIViewController {
  public:
    StandInPage(std::string name, std::string purpose);

    const std::string& name() const { return name_; }
    UILabel* nameLabel() const { return nameLabel_.get(); }
    // Shows another name (a page that changes what it shows in place).
    void setName(const std::string& name);

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

  private:
    std::string name_, purpose_;
    std::shared_ptr<UILabel> nameLabel_, purposeLabel_;
};

}  // namespace vx
