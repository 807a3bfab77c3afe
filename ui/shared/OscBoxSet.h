// OscBoxSet: the four oscillator boxes of a part's cell with their captions and tap recognizers. Each box is
// tagged with its oscillator (0 = A .. 3 = D) and a tap on it calls the owner's handler; each caption is a
// clear label in the function font and the title colour. The owner lays them out and fills the texts.
//
//   boxes_.add(*this, std::make_shared<UIView>(CGRectZero), this, [this](UIGestureRecognizer* g) { ... });
//   boxes_.removeTargets(this);   // in the owner's destructor
#pragma once

#include <memory>
#include <vector>

#include "platform/uikit/UIGestureRecognizer.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIView.h"

namespace vx {

// A clear label in the function font and the title colour, as the cells' captions and titles are.
std::shared_ptr<UILabel> makeOscCellLabel();

template <class Box>
class OscBoxSet {
  public:
    // Adds the next oscillator's box (tagged with its index) and then its caption to `cell`.
    void add(UIView& cell, std::shared_ptr<Box> box, const void* owner, UIGestureRecognizer::Action onTap) {
        box->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
        box->setUserInteractionEnabled(true);
        box->setTag(int(boxes_.size()));
        auto tap = std::make_shared<UITapGestureRecognizer>();
        tap->addTarget(owner, std::move(onTap));
        box->addGestureRecognizer(tap);
        taps_.push_back(tap);
        cell.addSubview(box);
        boxes_.push_back(std::move(box));
        auto caption = makeOscCellLabel();
        cell.addSubview(caption);
        captions_.push_back(std::move(caption));
    }
    // The recognizers outlive no owner: it calls this when it goes.
    void removeTargets(const void* owner) {
        for (auto& tap : taps_) tap->removeTarget(owner);
    }
    const std::vector<std::shared_ptr<Box>>& boxes() const { return boxes_; }
    const std::vector<std::shared_ptr<UILabel>>& captions() const { return captions_; }

  private:
    std::vector<std::shared_ptr<Box>> boxes_;
    std::vector<std::shared_ptr<UILabel>> captions_;
    std::vector<std::shared_ptr<UITapGestureRecognizer>> taps_;
};

}  // namespace vx
