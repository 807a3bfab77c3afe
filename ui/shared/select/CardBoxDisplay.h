// CardBoxDisplay: what the card strip needs of the box that shows the listed card beside it (the main
// screen's browser hands one in; the strip never knows how it is drawn): a view to place, the box's size
// and the picture on its faces, and whether the strip shows it at all (a box that is not shown does no
// work).
//
//   box->setCardSize(kStripCardSize);
//   box->setCardName(cardPictureName(card));
//   holder->addSubview(box->boxViewRef());
#pragma once

#include <memory>
#include <string>

class UIView;

namespace vx {

// A box's width, height and depth in scene units; the ratio is kept with them and not used.
struct BrowserCardSize {
    float Width = 2.1f;
    float Height = 2.9f;
    float Depth = 0.45f;
    float Ratio = 1.0f / 3.0f;
    bool operator==(const BrowserCardSize&) const = default;
};

class CardBoxDisplay {
  public:
    virtual ~CardBoxDisplay() = default;
    virtual const std::shared_ptr<UIView>& boxViewRef() = 0;
    virtual void setCardName(const std::string& name) = 0;
    virtual void setCardSize(const BrowserCardSize& size) = 0;
    virtual void setShown(bool shown) { (void)shown; }
};

}  // namespace vx
