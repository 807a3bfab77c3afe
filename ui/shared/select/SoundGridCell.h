// SoundGridCell: what the cells of the two sound grids share (the sound browser's R5SoundCell and the step
// wave browser's WaveSeqSoundCell): a sound's number, its name and an emblem in its card's colour that
// lights while the cell is selected, with a hit view that carries the accessibility label. A subclass says
// how the name is read, which colour a card wears and where the title starts:
//
//   cell->initialize();
//   cell->setProtocol(browser);
//   cell->setInfo({false, card, number, 0});
//   cell->updateUI();
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/uikit/UICollectionViewCell.h"
#include "ui/shared/select/R5ProgramBrowserProtocol.h"
#include "ui/shared/select/SoundInfo.h"

class UIButton;
class UILabel;

namespace vx {

class SoundGridCell : public UICollectionViewCell {
  public:
    void initialize();  // once per cell
    void updateUI();
    void updateSelection();
    // The selection state, shown at once (a grid marks the sound in use after the cell was made).
    void setSelected(bool selected) override;

    virtual std::string soundName() const = 0;

    bool isInitialized() const { return isInitialized_; }
    bool isLastSelected() const { return isLastSelected_; }
    void setIsLastSelected(bool s) { isLastSelected_ = s; }
    bool isIndexLabelVisible() const { return isIndexLabelVisible_; }
    void setIsIndexLabelVisible(bool v) { isIndexLabelVisible_ = v; }
    int64_t deviceIdiom() const { return deviceIdiom_; }
    UIColor highlightedTextColor() const { return highlightedTextColor_; }
    UIColor textColor() const { return textColor_; }
    UIButton* colorEmblem() const { return colorEmblem_.get(); }
    UILabel* hitView() const { return hitView_.get(); }
    UILabel* indexLabel() const { return indexLabel_.get(); }
    UILabel* titleLabel() const { return titleLabel_.get(); }
    R5ProgramBrowserProtocol* protocol() const { return protocol_.get(); }
    void setProtocol(R5ProgramBrowserProtocol* protocol) { protocol_.set(protocol); }
    const SoundInfo& info() const { return info_; }
    void setInfo(const SoundInfo& info) { info_ = info; }

    CGRect indexLabelFrame() const;
    CGRect titleLabelFrame() const;
    CGRect colorEmblemFrame() const { return bounds(); }

  protected:
    explicit SoundGridCell(const CGRect& frame) : UICollectionViewCell(frame) {}

    // The emblem's colour for a card.
    virtual UIColor emblemColor(int card) const = 0;
    // Where the title starts while the number shows, from the cell's left edge.
    virtual double titleIndent() const { return 40; }
    // The text colour of a selected cell.
    virtual UIColor selectedTextColor() const { return highlightedTextColor_; }

  private:
    bool isInitialized_ = false;
    bool isLastSelected_ = false;
    bool isIndexLabelVisible_ = true;
    int64_t deviceIdiom_ = 0;
    UIColor highlightedTextColor_, textColor_;
    std::shared_ptr<UIButton> colorEmblem_;
    std::shared_ptr<UILabel> hitView_, indexLabel_, titleLabel_;
    WeakDelegate<R5ProgramBrowserProtocol> protocol_;
    SoundInfo info_;
};

}  // namespace vx
