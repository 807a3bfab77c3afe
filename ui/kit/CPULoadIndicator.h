// CPULoadIndicator: a horizontal bar whose filled width shows a value (1 = the full width). A value
// above 1 draws a bar wider than the indicator, clipped at its edge.
//
//   auto bar = std::make_shared<vx::CPULoadIndicator>(CGRectMake(0, 0, 200, 8));
//   bar->setColor(UIColor::colorWithRed(0, 0.8, 0, 1));
//   bar->setValue(0.25);      // a quarter filled
//
// A new indicator shows an empty bar: a full one would read as full load before any figure came (and for
// good, for a figure that never comes). The bar follows a change of value, not a change of size; it goes
// with the indicator.
#pragma once

#include <memory>

#include "platform/uikit/UIView.h"

namespace vx {

class CPULoadIndicator : public UIView {
  public:
    explicit CPULoadIndicator(const CGRect& frame);

    double value() const { return value_; }
    void setValue(double value);  // not clamped
    void setColor(const UIColor& color) { bar_->setBackgroundColor(color); }
    UIView* bar() const { return bar_.get(); }
    void updateFrame();

  private:
    std::shared_ptr<UIView> bar_;
    double value_ = 0;
};

}  // namespace vx
