// VMXWaveCardCell: one card of a card strip: the card's picture above its short name, the listed card
// with a highlighted background and title. The strip gives it the card and the browser, then updateUI:
//
//   cell->initialize();
//   cell->setProtocol(browser);
//   cell->setCardIndex(bank);          // redraws when the card changes
//   cell->updateUI();
//
// A cell without a card (cardIndex below 0) is invisible. The picture is drawn anew at the image view's
// size; a name without a picture leaves the image view empty. This cell shows the step wave browser's
// pictures (stepCardPictureName: "C-CARD-1".. for cards 11..16) with its parts on the cell itself;
// R5CardCell, the sound browser's, shows its own pictures in its content view.
#pragma once

#include <memory>
#include <string>

#include "platform/graphics/UIImage.h"
#include "platform/uikit/UICollectionViewCell.h"
#include "ui/shared/select/R5ProgramBrowserProtocol.h"

class UIImageView;
class UILabel;

namespace vx {

class VMXWaveCardCell : public UICollectionViewCell {
  public:
    explicit VMXWaveCardCell(const CGRect& frame);

    // Builds the image view and the title once per cell; later calls do nothing.
    void initialize();
    bool isInitialized() const { return isInitialized_; }
    int cardIndex() const { return cardIndex_; }
    void setCardIndex(int card);
    R5ProgramBrowserProtocol* protocol() const { return protocol_.get(); }
    void setProtocol(R5ProgramBrowserProtocol* protocol) { protocol_.set(protocol); }
    UIColor highlightedTextColor() const { return highlightedTextColor_; }
    UIColor textColor() const { return textColor_; }
    UIImageView* cardImage() const { return cardImage_.get(); }
    UILabel* titleLabel() const { return titleLabel_.get(); }

    void updateUI();

    // The image drawn anew into a bitmap of that size (not opaque, at the screen's scale).
    static UIImageRef resizeImage(const UIImageRef& image, double width, double height);

  protected:
    // Where the image view and the title go: the hosts of both (the cell, or its content view).
    virtual UIView* partsHost() { return this; }
    // A cell without a card: hides itself.
    virtual void showNoCard();
    // The card pictures this cell shows: their names by bank, and the drawing of them (once).
    virtual std::string pictureName(int card) const;
    virtual void registerPictures() const;

  private:
    bool isInitialized_ = false;
    int cardIndex_ = -1;
    WeakDelegate<R5ProgramBrowserProtocol> protocol_;
    UIColor highlightedTextColor_, textColor_;
    std::shared_ptr<UIImageView> cardImage_;
    std::shared_ptr<UILabel> titleLabel_;
};

}  // namespace vx
