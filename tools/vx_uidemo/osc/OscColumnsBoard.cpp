/*
 * Shows the given pages side by side, one column per oscillator, below a 40-point band left for
 * tabs. The constructor numbers the pages by their position and makes each keep its oscillator.
 * viewDidLoad embeds them, and each layout pass resizes the columns.
 */
#include "tools/vx_uidemo/osc/OscColumnsBoard.h"

namespace vx {

OscColumnsBoard::OscColumnsBoard(std::vector<std::shared_ptr<VMXWaveViewController>> pages)
    : pages_(std::move(pages)) {
    for (size_t osc = 0; osc < pages_.size(); ++osc) {
        pages_[osc]->setOscIndex(static_cast<int>(osc));
        pages_[osc]->setKeepsOsc(true);
    }
}

CGRect OscColumnsBoard::columnFrame(int osc) {
    const CGRect b = view()->bounds();
    // The widths assume four columns. At 1024 points each column is 251 wide, starting at x = 4,
    // 259, 514 and 769.
    const double w = b.size.width / 4 - 5;
    return CGRectMake(4.0 * (osc + 1) + osc * w, kTabsHeight, w, b.size.height - kTabsHeight);
}

void OscColumnsBoard::viewDidLoad() {
    view()->setBackgroundColor(UIColor::colorWithWhite(0.05, 1));
    for (const auto& page : pages_) {
        addChildViewController(page);
        view()->addSubview(page->viewRef());
        page->didMoveToParentViewController(this);
    }
}

void OscColumnsBoard::viewWillLayoutSubviews() {
    for (size_t osc = 0; osc < pages_.size(); ++osc) pages_[osc]->view()->setFrame(columnFrame(int(osc)));
}

}  // namespace vx
