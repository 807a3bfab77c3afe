// VMXWaveSeqCellCollectionViewCell: one step of the strip: a cell filled by a step control, whose
// events it turns into calls on its delegate (the editor). Where steps overlap, a touch outside this
// step's shape passes to the step beneath; the handles stay touchable wherever they are.
#pragma once

#include <memory>

#include "platform/uikit/UIButton.h"
#include "platform/uikit/UICollectionViewCell.h"
#include "ui/waveseq/editor/VMXWaveSeqStepControl.h"

namespace vx {

class VMXWaveSeqCellCollectionViewCell;

class VMXWaveSeqCellCollectionViewCellDelegate {
  public:
    virtual ~VMXWaveSeqCellCollectionViewCellDelegate() = default;
    // A handle was touched, or a drag changed a value.
    virtual void waveseqCellLevelSliderValueChanged(VMXWaveSeqCellCollectionViewCell* cell) = 0;
    // A handle was released.
    virtual void waveseqCellStoppedChanging() = 0;
    // A single tap on the step's body.
    virtual void openWaveseqBrowser(VMXWaveSeqCellCollectionViewCell* cell) = 0;
    // A finger held the body for 0.5 s.
    virtual void controlLongPressFired(VMXWaveSeqCellCollectionViewCell* cell) = 0;
};

class VMXWaveSeqCellCollectionViewCell : public UICollectionViewCell, public VMXWaveSeqStepControlDelegate {
  public:
    explicit VMXWaveSeqCellCollectionViewCell(const CGRect& frame);  // initWithFrame:
    ~VMXWaveSeqCellCollectionViewCell() override;

    VMXWaveSeqCellCollectionViewCellDelegate* delegate() const { return delegate_; }
    void setDelegate(VMXWaveSeqCellCollectionViewCellDelegate* d) { delegate_ = d; }
    VMXWaveSeqStepControl* stepControl() const { return stepControl_.get(); }
    const std::shared_ptr<UIButton>& addButton() const { return addButton_; }
    void setAddButton(std::shared_ptr<UIButton> b) { addButton_ = std::move(b); }

    void controlChangedValue(UIControl* sender);
    void controlStopped(UIControl* sender);
    void controlWasTapped(UIControl* sender);
    void longPressFired(VMXWaveSeqStepControl* control) override;

    UIView* hitTest(CGPoint point, UIEvent* event) override;
    // Also the parts of the step's handles that reach past the cell.
    bool pointInside(CGPoint point, UIEvent* event) override;
    void animateUI();
    void setIsAddButton(bool isAddButton);

  private:
    std::shared_ptr<VMXWaveSeqStepControl> stepControl_;
    std::shared_ptr<UIButton> addButton_;
    VMXWaveSeqCellCollectionViewCellDelegate* delegate_ = nullptr;
};

}  // namespace vx
