// What the kit's boards share: a view that keeps a fixed-size board centred and scaled to fit whatever
// frame it is given, and the titled panels and captions the boards are laid out with.
//
//   auto board = std::make_shared<UIView>(CGRectMake(0, 0, 667, 375));
//   vx::addBoardGroup(board.get(), CGRectMake(8, 8, 320, 112), "RANGE TRAVELERS");
//   return std::make_shared<vx::ScaledBoardView>(frame, board);
#pragma once

#include <memory>
#include <string>

#include "platform/uikit/UIView.h"

namespace vx {

class ScaledBoardView : public UIView {
  public:
    ScaledBoardView(const CGRect& frame, std::shared_ptr<UIView> board);
    void layoutSubviews() override;
    UIView* board() const { return board_.get(); }

  private:
    std::shared_ptr<UIView> board_;
};

// A panel with its title, as the editing pages group their controls.
void addBoardGroup(UIView* board, const CGRect& frame, const std::string& title);
void addBoardCaption(UIView* board, const CGRect& frame, const std::string& text);

// The first view of a type in a tree (depth first), for tests and demos that reach a board's controls.
template <class T>
T* findKitView(UIView* root) {
    if (auto* hit = dynamic_cast<T*>(root)) return hit;
    for (const auto& v : root->subviews())
        if (T* hit = findKitView<T>(v.get())) return hit;
    return nullptr;
}

}  // namespace vx
