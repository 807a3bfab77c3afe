// VMXPartOscCellView2: the label block at the left of one part's row on the step-sequence screen: the
// part's number and program name and, stacked below, one box per oscillator the program uses, each
// captioned with the name of the oscillator's wave sequence. In the mixer mode it shows only "Part N" and
// one box. A tap on a box tells the delegate which channel (part x 4 + oscillator) was tapped. The
// multi-oscilloscope draws the same rows' waveforms over the boxes.
//
//   auto row = std::make_shared<vx::VMXPartOscCellView2>(CGRectMake(0, 0, 160, 240));
//   row->setDelegate(this);
//   row->setPart(2);
//   row->setMode(1);                       // the mixer: "Part 3", box A only
//   row->updateLabels(); row->setNeedsLayout();
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/UIGestureRecognizer.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIView.h"
#include "ui/shared/OscBoxSet.h"

namespace vx {

// One oscillator's box: transparent, with a thin separator line at its bottom.
class OscSubView : public UIView {
  public:
    explicit OscSubView(const CGRect& frame);
    void drawRect(const CGRect& rect) override;
};

class VMXPartOscCellView2;

class VMXPartOscCellView2Delegate {
  public:
    virtual ~VMXPartOscCellView2Delegate() = default;
    virtual void vmxPartOscCellView2(UIView* box, VMXPartOscCellView2* inView, int tappedAtOsc) = 0;
};

class VMXPartOscCellView2 : public UIView {
  public:
    static constexpr int kModeOscillators = 0;  // any other mode: the mixer's single box
    static constexpr double kLabelBand = 60;    // above each box: the title or the caption
    static constexpr double kSeparatorInset = 12;

    explicit VMXPartOscCellView2(const CGRect& frame);  // initWithFrame:
    ~VMXPartOscCellView2() override;

    int part() const { return part_; }
    void setPart(int part);
    int mode() const { return mode_; }
    void setMode(int mode);  // the labels and boxes follow
    VMXPartOscCellView2Delegate* delegate() const { return delegate_; }
    void setDelegate(VMXPartOscCellView2Delegate* delegate) { delegate_ = delegate; }

    const std::vector<std::shared_ptr<OscSubView>>& subViews() const { return boxes_.boxes(); }
    const std::vector<std::shared_ptr<UILabel>>& subLabels() const { return boxes_.captions(); }
    UILabel* title() const { return title_.get(); }

    // How many rows the boxes take: by the program's structure in the oscillator mode (4, 2 or 1), else 1.
    int oscillatorRows() const;
    void updateLabels();
    void updateOscLabel(int osc);
    void waveTouched(UIGestureRecognizer* recognizer);

    void layoutSubviews() override;
    void drawRect(const CGRect& rect) override;

  private:
    int part_ = -1;
    int mode_ = kModeOscillators;
    OscBoxSet<OscSubView> boxes_;
    std::shared_ptr<UILabel> title_;
    VMXPartOscCellView2Delegate* delegate_ = nullptr;
};

}  // namespace vx
