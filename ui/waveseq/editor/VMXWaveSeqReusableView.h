// Three small pieces of the strip that no page creates: a white add footer with a large plus button
// (VMXWaveSeqReusableView), a row of LEVEL / COARSE / FINE buttons (WavSeqFooterView), and layout
// attributes that carry a transform animation (VMXWaveSeqAnimationLayoutAttributes).
#pragma once

#include <memory>

#include "platform/uikit/CAAnimation.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UICollectionViewCell.h"
#include "platform/uikit/UILabel.h"

namespace vx {

class waveSeqFooterDelegate {
  public:
    virtual ~waveSeqFooterDelegate() = default;
    virtual void addButtonPushed() = 0;
};

class VMXWaveSeqReusableView : public UICollectionReusableView {
  public:
    explicit VMXWaveSeqReusableView(const CGRect& frame);  // initWithFrame:
    ~VMXWaveSeqReusableView() override;

    const std::shared_ptr<waveSeqFooterDelegate>& delegate() const { return delegate_; }
    void setDelegate(std::shared_ptr<waveSeqFooterDelegate> d) { delegate_ = std::move(d); }
    UIButton* plusButton() const { return plusButton_.get(); }
    void addButtonPushed(UIControl* sender);

  private:
    std::shared_ptr<waveSeqFooterDelegate> delegate_;  // held, as the view was made to do
    std::shared_ptr<UIButton> plusButton_;
};

class wavSeqFooterViewDelegate {
  public:
    virtual ~wavSeqFooterViewDelegate() = default;
    virtual void levelButtonPushed() = 0;
    virtual void coarseButtonPushed() = 0;
    virtual void fineButtonPushed() = 0;
};

class WavSeqFooterView : public UIView {
  public:
    explicit WavSeqFooterView(const CGRect& frame);  // initWithFrame:
    ~WavSeqFooterView() override;

    const std::shared_ptr<wavSeqFooterViewDelegate>& delegate() const { return delegate_; }
    void setDelegate(std::shared_ptr<wavSeqFooterViewDelegate> d) { delegate_ = std::move(d); }
    UIButton* levelButton() const { return levelButton_.get(); }
    UIButton* coarseButton() const { return coarseButton_.get(); }
    UIButton* fineButton() const { return fineButton_.get(); }
    UILabel* levelLabel() const { return levelLabel_.get(); }
    UILabel* coarseLabel() const { return coarseLabel_.get(); }
    UILabel* fineLabel() const { return fineLabel_.get(); }

    void levelButtonPushed(UIControl* sender);
    void coarseButtonPushed(UIControl* sender);
    void fineButtonPushed(UIControl* sender);

  private:
    std::shared_ptr<wavSeqFooterViewDelegate> delegate_;
    std::shared_ptr<UIButton> levelButton_, coarseButton_, fineButton_;
    std::shared_ptr<UILabel> levelLabel_, coarseLabel_, fineLabel_;
};

class VMXWaveSeqAnimationLayoutAttributes : public UICollectionViewLayoutAttributes {
  public:
    const std::shared_ptr<CABasicAnimation>& transformAnimation() const { return transformAnimation_; }
    void setTransformAnimation(std::shared_ptr<CABasicAnimation> a) { transformAnimation_ = std::move(a); }

    std::shared_ptr<UICollectionViewLayoutAttributes> copyWithZone() const override;
    // The same object, or one of this class holding the same animation object.
    bool isEqual(const UICollectionViewLayoutAttributes& other) const override;

  private:
    std::shared_ptr<CABasicAnimation> transformAnimation_;
};

}  // namespace vx
