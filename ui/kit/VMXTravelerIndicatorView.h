// VMXTravelerIndicatorView: the strip behind a range traveler that lights one narrow cell per marked
// value (the key-zone traveler marks the notes that are playing). The cells' rectangles come from the
// data source; a flag's index is the value itself.
//
//   indicator->setNumMaxInputs(129);   // flags 0..128, all off
//   indicator->addInput(60);           // lights the cell of 60
//   indicator->removeInput(60);
//
// An index outside [0, numMaxInputs) is ignored. Main thread only.
#pragma once

#include <vector>

#include "platform/uikit/UIView.h"

namespace vx {

class VMXTravelerIndicatorViewDataSource {
  public:
    virtual ~VMXTravelerIndicatorViewDataSource() = default;
    // The cell of a value, in the indicator's coordinates.
    virtual CGRect rectForValue(int value) = 0;
};

class VMXTravelerIndicatorView : public UIView {
  public:
    explicit VMXTravelerIndicatorView(const CGRect& frame);

    // The number of flags; a different count replaces them all by flags that are off.
    int numMaxInputs() const { return static_cast<int>(inputs_.size()); }
    void setNumMaxInputs(int n);
    const std::vector<bool>& inputs() const { return inputs_; }
    void setInputs(std::vector<bool> inputs);
    void addInput(int value);
    void removeInput(int value);

    // Not owned; the owner clears it before it dies.
    VMXTravelerIndicatorViewDataSource* dataSource() const { return dataSource_; }
    void setDataSource(VMXTravelerIndicatorViewDataSource* source) { dataSource_ = source; }

    void drawRect(const CGRect& rect) override;

    static UIColor cellColor();

  private:
    void setFlag(int value, bool on);

    std::vector<bool> inputs_;
    VMXTravelerIndicatorViewDataSource* dataSource_ = nullptr;
};

}  // namespace vx
