// waveseqCollectionFooterView: the "+" after the last step of the strip. Its button (a drawn circle with
// a plus, 36 x 36 pt, centred) tells the delegate, which appends a step.
#pragma once

#include <memory>

#include "platform/graphics/CGContext.h"
#include "platform/graphics/UIImage.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UICollectionViewCell.h"

namespace vx {

class waveseqFooterViewDelegate {
  public:
    virtual ~waveseqFooterViewDelegate() = default;
    virtual void addButtonPushed(UIButton* sender) = 0;
};

class waveseqCollectionFooterView : public UICollectionReusableView {
  public:
    static constexpr double kButtonSide = 36;

    explicit waveseqCollectionFooterView(const CGRect& frame);  // initWithFrame:
    ~waveseqCollectionFooterView() override;

    waveseqFooterViewDelegate* delegate() const { return delegate_; }
    void setDelegate(waveseqFooterViewDelegate* d) { delegate_ = d; }
    UIButton* footerButton() const { return footerButton_.get(); }

    void footerButtonPushed(UIControl* sender);
    void layoutSubviews() override;

    // The button's picture: a circle inset 10 pt with a plus inside it, in a light blue (darker when on,
    // faint when disabled), transparent around, at the screen's scale.
    static UIImageRef createAddButtonImage(CGSize size, bool isOn, bool enabled);
    static void drawAddButton(CGContextRef context, const CGRect& bounds, bool isOn, bool enabled);

  private:
    std::shared_ptr<UIButton> footerButton_;
    waveseqFooterViewDelegate* delegate_ = nullptr;
};

}  // namespace vx
