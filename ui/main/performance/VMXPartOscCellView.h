// VMXPartOscCellView: one part's cell on the waves page: "Part N : name" and four boxes, oscillators A
// to D, each captioned with the oscillator's wave name (light for an oscillator the program plays, dark
// for one it leaves silent). The waves page's oscilloscope draws each oscillator's waveform inside its
// box. Tapping a box asks the main screen for the wave browser of that oscillator.
//
//   auto cell = std::make_shared<vx::VMXPartOscCellView>(CGRectMake(0, 0, 100, 80));
//   cell->setPart(4);   // texts from the engine
#pragma once

#include <memory>
#include <vector>

#include "platform/uikit/UIGestureRecognizer.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIView.h"
#include "ui/shared/OscBoxSet.h"

namespace vx {

class VMXPartOscCellView : public UIView {
  public:
    static constexpr double kInset = 6;
    // The title and the captions above the boxes; in a short cell (a phone's) they close up over boxes
    // that start higher (VMXMultiOscilloscopeView::gridLabelBand).
    static constexpr double kTitleHeight = 32, kCaptionTop = 30, kCaptionHeight = 20;
    static constexpr double kShortTitleTop = 1, kShortTitleHeight = 15, kShortCaptionTop = 15,
                            kShortCaptionHeight = 14;

    explicit VMXPartOscCellView(const CGRect& frame);  // initWithFrame:
    ~VMXPartOscCellView() override;

    int part() const { return part_; }
    void setPart(int part);
    const std::vector<std::shared_ptr<UIView>>& subViews() const { return boxes_.boxes(); }
    const std::vector<std::shared_ptr<UILabel>>& subLabels() const { return boxes_.captions(); }
    UILabel* title() const { return title_.get(); }

    void updateLabels();
    void updateOscLabel(int osc);
    void waveTouched(UIGestureRecognizer* recognizer);

    void layoutSubviews() override;

  private:
    int part_ = -1;
    OscBoxSet<UIView> boxes_;
    std::shared_ptr<UILabel> title_;
};

}  // namespace vx
