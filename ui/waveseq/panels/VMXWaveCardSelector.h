// VMXWaveCardSelector: the strip of cards over the step wave browser, one square cell per bank that holds
// single waves (10 .. 16: "ROM 11", "CARD 1" .. "CARD 6"), each a card picture with its short name under
// it. A tap names the card the browser lists; the listed card shows a highlighted background and title.
//
//   auto strip = std::make_shared<vx::VMXWaveCardSelector>(CGRectMake(0, 32, 429, 90));
//   strip->setProtocol(browser);   // asks browserType and currentCardIndex, reports setCurrentCardIndex
//   strip->updateUI();
//   strip->resetScrollPosition();   // the listed card two places from the left edge
//
// Cells are (H - 1) x (H - 1), 1 pt apart, for a strip H high. Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "platform/uikit/UICollectionView.h"
#include "platform/uikit/UICollectionViewFlowLayout.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "ui/kit/WeakDelegate.h"
#include "ui/waveseq/panels/StepWaveBrowserSource.h"

class CVxHost;

namespace vx {

class StepWaveCardCell : public UICollectionViewCell {
  public:
    static constexpr double kTitleHeight = 17;
    explicit StepWaveCardCell(const CGRect& frame);

    void initialize();  // once per cell
    bool isInitialized() const { return isInitialized_; }
    int cardIndex() const { return cardIndex_; }
    void setCardIndex(int card);  // refreshes when it changes
    UIColor highlightedTextColor() const { return highlightedTextColor_; }
    UIColor textColor() const { return textColor_; }
    UIImageView* cardImage() const { return cardImage_.get(); }
    UILabel* titleLabel() const { return titleLabel_.get(); }
    StepWaveBrowserSource* protocol() const { return protocol_.get(); }
    void setProtocol(StepWaveBrowserSource* p) { protocol_.set(p); }
    void updateUI();
    // The image redrawn at a size (not opaque, at the screen's scale); nullptr for no image.
    static std::shared_ptr<UIImage> resizeImage(const std::shared_ptr<UIImage>& image, double width,
                                                double height);

  private:
    bool isInitialized_ = false;
    int cardIndex_ = -1;
    UIColor highlightedTextColor_, textColor_;
    std::shared_ptr<UIImageView> cardImage_;
    std::shared_ptr<UILabel> titleLabel_;
    WeakDelegate<StepWaveBrowserSource> protocol_;
};

class VMXWaveCardSelector : public UIView,
                            public UICollectionViewDataSource,
                            public UICollectionViewDelegateFlowLayout {
  public:
    static constexpr const char* kCellIdentifier = "StepWaveCardCell";
    explicit VMXWaveCardSelector(const CGRect& frame);  // initWithFrame:
    ~VMXWaveCardSelector() override;

    StepWaveBrowserSource* protocol() const { return protocol_.get(); }
    void setProtocol(StepWaveBrowserSource* p) { protocol_.set(p); }
    UICollectionView* cardTable() const { return cardTable_.get(); }
    const std::vector<int>& banks() const { return banks_; }

    void setupOutlets();
    void updateUI();
    void resetScrollPosition();
    CVxHost* host() const;

    int collectionViewNumberOfItemsInSection(UICollectionView* collectionView, int section) override;
    std::shared_ptr<UICollectionViewCell> collectionViewCellForItemAtIndexPath(
        UICollectionView* collectionView, NSIndexPath indexPath) override;
    void collectionViewDidSelectItemAtIndexPath(UICollectionView* collectionView,
                                                NSIndexPath indexPath) override;

  private:
    WeakDelegate<StepWaveBrowserSource> protocol_;
    std::shared_ptr<UICollectionView> cardTable_;
    std::vector<int> banks_;
};

}  // namespace vx
