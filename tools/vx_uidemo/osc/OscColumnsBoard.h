// OscColumnsBoard: four pages of one kind for the oscillators A to D side by side, as the tablet's tab
// page lays them (40 pt of tabs, then columns W/4 - 5 wide, 4 pt apart), each keeping its oscillator, for
// vx_uidemo and the pages' pictures.
//
//   auto board = vx::OscColumnsBoard::make<vx::VMXAmpViewController>();
//   window->setRootViewController(board);
#pragma once

#include <memory>
#include <vector>

#include "platform/uikit/UIViewController.h"
#include "ui/patch/shared/VMXWaveViewController.h"

namespace vx {

class OscColumnsBoard : public UIViewController {
  public:
    static constexpr double kTabsHeight = 40;

    // The pages, oscillators A to D in order; each is told to keep its oscillator.
    explicit OscColumnsBoard(std::vector<std::shared_ptr<VMXWaveViewController>> pages);

    template <class Page>
    static std::shared_ptr<OscColumnsBoard> make() {
        std::vector<std::shared_ptr<VMXWaveViewController>> pages;
        for (int osc = 0; osc < 4; ++osc) pages.push_back(std::make_shared<Page>());
        return std::make_shared<OscColumnsBoard>(std::move(pages));
    }

    const std::vector<std::shared_ptr<VMXWaveViewController>>& pages() const { return pages_; }
    CGRect columnFrame(int osc);

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

  private:
    std::vector<std::shared_ptr<VMXWaveViewController>> pages_;
};

}  // namespace vx
