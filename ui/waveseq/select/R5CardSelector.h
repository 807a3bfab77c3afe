// R5CardSelector: the sound browser's strip of the 21 cards (two rows on a tablet, one on a phone), with
// room at its left for the box that shows the listed card. Tapping a card asks the browser to list it.
//
//   auto strip = std::make_shared<R5CardSelector>(frame);
//   strip->setProtocol(browser);            // not owned; the browser clears it when it goes
//   strip->setCardvc(cardBox);              // kept; its view goes into the box holder
//   strip->setIsDisplay3D(tablet && fullSize);
//   strip->updateUI();
//   strip->resetScrollPosition();           // the listed card third from the left
//
// Every browser type lists the cards 0..20; the step wave browser's type 3 lists none here.
#pragma once

#include <memory>
#include <vector>

#include "platform/uikit/UICollectionView.h"
#include "ui/waveseq/select/CardBoxDisplay.h"

namespace vx {

class R5ProgramBrowserProtocol;

// The size the strip gives its card box.
inline constexpr BrowserCardSize kStripCardSize{2.3f, 3.5f, 0.1f, 0.01f};

class R5CardSelector : public UIView, public UICollectionViewDataSource, public UICollectionViewDelegate {
  public:
    explicit R5CardSelector(const CGRect& frame);
    ~R5CardSelector() override;

    R5ProgramBrowserProtocol* protocol() const { return protocol_; }
    void setProtocol(R5ProgramBrowserProtocol* protocol) { protocol_ = protocol; }
    const std::shared_ptr<CardBoxDisplay>& cardvc() const { return cardvc_; }
    void setCardvc(std::shared_ptr<CardBoxDisplay> cardvc);
    bool isDisplay3D() const { return isDisplay3D_; }
    void setIsDisplay3D(bool display);
    UIView* glBaseView() const { return glBaseView_.get(); }
    UICollectionView* cardTable() const { return cardTable_.get(); }
    const std::vector<int>& banks() const { return banks_; }

    void updateUI();
    void resetScrollPosition();

    int collectionViewNumberOfItemsInSection(UICollectionView* collectionView, int section) override;
    std::shared_ptr<UICollectionViewCell> collectionViewCellForItemAtIndexPath(
        UICollectionView* collectionView, NSIndexPath indexPath) override;
    void collectionViewDidSelectItemAtIndexPath(UICollectionView* collectionView,
                                                NSIndexPath indexPath) override;

  private:
    void setupOutlets();
    void listBanks();

    R5ProgramBrowserProtocol* protocol_ = nullptr;
    bool isDisplay3D_ = true;
    std::shared_ptr<CardBoxDisplay> cardvc_;
    std::shared_ptr<UIView> glBaseView_;
    std::shared_ptr<UICollectionView> cardTable_;
    std::vector<int> banks_;
};

}  // namespace vx
