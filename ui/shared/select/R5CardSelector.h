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

#include "ui/shared/select/CardBoxDisplay.h"
#include "ui/shared/select/CardStripSelector.h"

namespace vx {

// The size the strip gives its card box.
inline constexpr BrowserCardSize kStripCardSize{2.3f, 3.5f, 0.1f, 0.01f};

class R5CardSelector : public CardStripSelector {
  public:
    explicit R5CardSelector(const CGRect& frame);

    const std::shared_ptr<CardBoxDisplay>& cardvc() const { return cardvc_; }
    void setCardvc(std::shared_ptr<CardBoxDisplay> cardvc);
    bool isDisplay3D() const { return isDisplay3D_; }
    void setIsDisplay3D(bool display);
    UIView* glBaseView() const { return glBaseView_.get(); }

    void updateUI();

  protected:
    bool listsBank(int64_t browserType, int bank) const override;

  private:
    void setupOutlets();

    bool isDisplay3D_ = true;
    std::shared_ptr<CardBoxDisplay> cardvc_;
    std::shared_ptr<UIView> glBaseView_;
};

}  // namespace vx
