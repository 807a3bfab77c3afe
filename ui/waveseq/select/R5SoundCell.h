// R5SoundCell: one sound of the sound grid: its number, its name (as the engine's display name, padded
// with spaces to 63 characters) and an emblem in its card's colour that lights while the cell is selected.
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
#include "ui/waveseq/select/SoundInfo.h"

class UIButton;
class UILabel;

namespace vx {

class R5ProgramBrowserProtocol;

class R5SoundCell : public UICollectionViewCell {
  public:
    explicit R5SoundCell(const CGRect& frame);

    void initialize();  // once per cell
    void updateUI();
    void updateSelection();
    void setSelected(bool selected) override;

    std::string soundName() const;
    static std::string retrievePerformanceName(int card, int number);
    static std::string retrievePatchName(int card, int number);
    static std::string retrieveWaveName(int card, int number);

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
    R5ProgramBrowserProtocol* protocol() const { return protocol_; }
    void setProtocol(R5ProgramBrowserProtocol* protocol) { protocol_ = protocol; }
    const SoundInfo& info() const { return info_; }
    void setInfo(const SoundInfo& info) { info_ = info; }

    CGRect indexLabelFrame() const;
    CGRect titleLabelFrame() const;
    CGRect colorEmblemFrame() const { return bounds(); }

  private:
    bool isInitialized_ = false;
    bool isLastSelected_ = false;
    bool isIndexLabelVisible_ = true;
    int64_t deviceIdiom_ = 0;
    UIColor highlightedTextColor_, textColor_;
    std::shared_ptr<UIButton> colorEmblem_;
    std::shared_ptr<UILabel> hitView_, indexLabel_, titleLabel_;
    R5ProgramBrowserProtocol* protocol_ = nullptr;
    SoundInfo info_;
};

}  // namespace vx
