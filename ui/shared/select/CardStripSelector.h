// CardStripSelector: what the two card strips share (the sound browser's R5CardSelector and the step wave
// browser's VMXWaveCardSelector): a sideways-scrolling grid of square cards, one per listed bank, (H/rows -
// 1) points a side and 1 point apart in a strip H high, that starts H points in (a subclass moves it in its
// updateUI); the listed card lit; a tap asks the browser to list the tapped card; resetScrollPosition
// brings the listed card third from the left (the first two cards at item 0). A subclass says which banks
// a browser type lists and builds the strip with its own cell class:
//
//   class MyStrip : public CardStripSelector {
//       MyStrip(const CGRect& frame) : CardStripSelector(frame) { setupStrip<MyCell>(1, "MyCell"); }
//       bool listsBank(int64_t type, int bank) const override { return type == 3 && bank >= 10; }
//   };
//
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/UICollectionView.h"
#include "platform/uikit/UICollectionViewFlowLayout.h"
#include "ui/shared/select/R5ProgramBrowserProtocol.h"

namespace vx {

class CardStripSelector : public UIView,
                          public UICollectionViewDataSource,
                          public UICollectionViewDelegateFlowLayout {
  public:
    ~CardStripSelector() override;

    R5ProgramBrowserProtocol* protocol() const { return protocol_.get(); }
    void setProtocol(R5ProgramBrowserProtocol* protocol) { protocol_.set(protocol); }
    UICollectionView* cardTable() const { return cardTable_.get(); }
    const std::vector<int>& banks() const { return banks_; }

    void resetScrollPosition();

    int collectionViewNumberOfItemsInSection(UICollectionView* collectionView, int section) override;
    std::shared_ptr<UICollectionViewCell> collectionViewCellForItemAtIndexPath(
        UICollectionView* collectionView, NSIndexPath indexPath) override;
    void collectionViewDidSelectItemAtIndexPath(UICollectionView* collectionView,
                                                NSIndexPath indexPath) override;

  protected:
    explicit CardStripSelector(const CGRect& frame) : UIView(frame) {}

    // Builds the strip for a selector of its present size: `rows` rows of square cards of class Cell.
    template <class Cell>
    void setupStrip(int rows, const char* identifier) {
        makeStrip(rows, identifier);
        cardTable_->registerClassForCellWithReuseIdentifier<Cell>(identifier);
        addSubview(cardTable_);
    }
    // Whether a browser of this type lists this bank.
    virtual bool listsBank(int64_t browserType, int bank) const = 0;
    // The strip over the selector's whole width less 10 points at each side.
    void placeStripInset();

  private:
    void makeStrip(int rows, const char* identifier);
    void listBanks();

    WeakDelegate<R5ProgramBrowserProtocol> protocol_;
    std::string identifier_;
    std::shared_ptr<UICollectionView> cardTable_;
    std::vector<int> banks_;
};

}  // namespace vx
