/*
 * Keeps a fixed-size board centred and scaled to fit its host view, and adds the titled panels and
 * captions the boards are laid out with.
 */
#include "tools/vx_uidemo/kit/ScaledBoard.h"

#include <algorithm>

#include "platform/uikit/UILabel.h"
#include "ui/kit/VMXUIFactory.h"

namespace vx {

ScaledBoardView::ScaledBoardView(const CGRect& frame, std::shared_ptr<UIView> board)
    : UIView(frame), board_(std::move(board)) {
    setBackgroundColor(UIColor::colorWithRed(0.05, 0.06, 0.07, 1));
    addSubview(board_);
    // Lays out once at construction, so the board is fitted before any layout pass runs.
    layoutSubviews();
}

void ScaledBoardView::layoutSubviews() {
    const CGRect b = bounds();
    const CGSize size = board_->bounds().size;
    // The smaller ratio keeps the whole board visible. For example, an 834 x 469 board in a 1024 x
    // 768 frame scales by min(1.228, 1.638) = 1.228, leaving bands above and below.
    const double scale = std::min(b.size.width / size.width, b.size.height / size.height);
    board_->setTransform(CGAffineTransformMakeScale(scale, scale));
    board_->setCenter(CGPointMake(b.origin.x + b.size.width / 2, b.origin.y + b.size.height / 2));
}

void addBoardGroup(UIView* board, const CGRect& frame, const std::string& title) {
    board->addSubview(VMXUIFactory::generateSubgroupFrameAt(frame));
    // The title sits 2 points below the panel's top, 16 points high, across the panel's full
    // width.
    board->addSubview(VMXUIFactory::generateSubgroupTitleAt(
        CGRectMake(frame.origin.x, frame.origin.y + 2, frame.size.width, 16), title));
}

void addBoardCaption(UIView* board, const CGRect& frame, const std::string& text) {
    board->addSubview(VMXUIFactory::generateFunctionLabelAt(frame, text));
}

}  // namespace vx
