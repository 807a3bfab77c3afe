/*
 * Draws one sound of the grid. It has a full-size emblem button in the card's colour, a
 * transparent accessibility label over it, a number label and a name label, all built once by
 * initialize. updateUI reads the name from the engine according to the protocol's browser type,
 * sets the texts and then calls updateSelection, which recolours the text and the emblem.
 * setSelected passes the collection view's selection changes into updateSelection. Until
 * initialize has run, updateUI and updateSelection return at once.
 */
#include "ui/waveseq/select/R5SoundCell.h"

#include <cstdio>

#include "engine/host/CVxHost.h"
#include "engine/shell/CVXCore.h"
#include "platform/uikit/DeviceProfile.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "ui/waveseq/select/CardTables.h"
#include "ui/waveseq/select/R5ProgramBrowserProtocol.h"
#include "ui/waveseq/select/SelectEngine.h"

namespace vx {

namespace {

// Name buffers are zero-filled; the core's performance read is capped at 63 bytes so the last byte
// stays zero.
constexpr int kNameBufferSize = 64;
constexpr double kEmblemAlphaSelected = 0.7;
constexpr double kEmblemAlphaNormal = 0.2;
constexpr double kLightEmblemLuma = 0.6;

std::shared_ptr<UILabel> makeTextLabel(const CGRect& frame) {
    auto label = std::make_shared<UILabel>(frame);
    label->setFont(UIFont::fontWithName("Roboto-Light", 14));
    label->setTextColor(UIColor::colorWithWhite(0.7, 1));
    label->setIsAccessibilityElement(false);
    // The engine's names come padded with spaces: the padding runs past the cell and is cut, not ellipsised.
    label->setLineBreakMode(NSLineBreakByClipping);
    return label;
}

std::string displayName(const char* buffer) { return CVXCore::MakeDisplayName(buffer, kNameBufferSize); }

}  // namespace

R5SoundCell::R5SoundCell(const CGRect& frame) : UICollectionViewCell(frame) {}

void R5SoundCell::initialize() {
    // A reused cell keeps its subviews and skips the rest, so every per-sound change has to go
    // through updateUI.
    if (isInitialized_) return;
    isInitialized_ = true;
    isLastSelected_ = false;
    isIndexLabelVisible_ = true;
    deviceIdiom_ = UIDevice::currentDevice().userInterfaceIdiom();
    highlightedTextColor_ = UIColor::colorWithWhite(0.9, 1);
    textColor_ = UIColor::colorWithWhite(0.7, 1);

    // The emblem fills the cell and takes no touches. Its alpha, not its colour, is what shows
    // selection.
    colorEmblem_ = std::make_shared<UIButton>(colorEmblemFrame());
    colorEmblem_->setBackgroundColor(UIColor::clearColor());
    colorEmblem_->setUserInteractionEnabled(false);
    colorEmblem_->setAlpha(kEmblemAlphaNormal);
    colorEmblem_->layer()->setCornerRadius(2);

    // The transparent label over the emblem carries the cell's accessibility label, so VoiceOver
    // reads one element while the visible labels stay hidden from it.
    hitView_ = std::make_shared<UILabel>(bounds());
    hitView_->setAlpha(1);
    hitView_->setBackgroundColor(UIColor::clearColor());
    hitView_->setIsAccessibilityElement(true);
    hitView_->setAccessibilityLanguage("en-US");
    hitView_->setUserInteractionEnabled(true);

    indexLabel_ = makeTextLabel(indexLabelFrame());
    titleLabel_ = makeTextLabel(titleLabelFrame());

    // The labels are added after the emblem and the hit view, so the text draws on top.
    addSubview(colorEmblem_);
    addSubview(hitView_);
    addSubview(indexLabel_);
    addSubview(titleLabel_);
}

CGRect R5SoundCell::indexLabelFrame() const {
    const CGRect b = bounds();
    // The number sits 8 points in from each side.
    return CGRectMake(b.origin.x + 8, b.origin.y, b.size.width - 16, b.size.height);
}

CGRect R5SoundCell::titleLabelFrame() const {
    // Without the number, the name takes the number's frame. With it, the name starts 34 points in
    // on a phone and 40 otherwise, so a 130-wide cell on a tablet gives the name 130 − 8 − 40 = 82
    // points.
    if (!isIndexLabelVisible_) return indexLabelFrame();
    const CGRect b = bounds();
    const double d = deviceIdiom_ == UIUserInterfaceIdiomPhone ? 34 : 40;
    return CGRectMake(b.origin.x + d, b.origin.y, b.size.width - 8 - d, b.size.height);
}

std::string R5SoundCell::retrievePerformanceName(int card, int number) {
    CVXCore* core = selectCore();
    // While no core exists, the name is empty.
    if (!core) return "";
    char buffer[kNameBufferSize] = {};
    core->getBankProgramName(card, number, buffer, kNameBufferSize - 1);
    return displayName(buffer);
}

std::string R5SoundCell::retrievePatchName(int card, int number) {
    CVxHost* host = selectHost();
    if (!host) return "";
    char buffer[kNameBufferSize] = {};
    host->GetProgramName(card, number, buffer);
    return displayName(buffer);
}

std::string R5SoundCell::retrieveWaveName(int card, int number) {
    CVxHost* host = selectHost();
    if (!host) return "";
    char buffer[kNameBufferSize] = {};
    host->GetWaveName(card, number, buffer);
    return displayName(buffer);
}

std::string R5SoundCell::soundName() const {
    if (!protocol_) return "";
    // Type 0 names a performance of the core, type 1 a program of the host, and type 2 a wave of
    // the host. Any other type, or no protocol, gives an empty name.
    switch (protocol_->browserType()) {
        case 0:
            return retrievePerformanceName(info_.CardIndex, info_.SoundIndex);
        case 1:
            return retrievePatchName(info_.CardIndex, info_.SoundIndex);
        case 2:
            return retrieveWaveName(info_.CardIndex, info_.SoundIndex);
        default:
            return "";
    }
}

void R5SoundCell::updateUI() {
    if (!isInitialized_) return;
    char number[16];
    // In rank mode the cell shows its rank instead of its sound index.
    std::snprintf(number, sizeof number, "%d", info_.IsRankMode ? info_.Rank : info_.SoundIndex);
    const std::string indexText = number;
    const std::string name = soundName();

    titleLabel_->setText(name);
    indexLabel_->setText(indexText);
    indexLabel_->setHidden(!isIndexLabelVisible_);
    titleLabel_->setFrame(titleLabelFrame());
    colorEmblem_->setBackgroundColor(cardColor(info_.CardIndex));
    // With the number shown, VoiceOver reads the number, a comma and then the name; otherwise it
    // reads the name alone.
    hitView_->setAccessibilityLabel(isIndexLabelVisible_ ? indexText + ", " + name : name);
    // Called last so a reused cell never keeps the colours of its previous sound.
    updateSelection();
}

void R5SoundCell::updateSelection() {
    if (!isInitialized_) return;
    const bool selected = isSelected();
    UIColor colour = selected ? highlightedTextColor_ : textColor_;
    // A lit emblem of a light card (the pastel and white ones) would swallow light text: dark text on it.
    const UIColor emblem = cardColor(info_.CardIndex);
    // These are Rec. 601 luma weights. Pure yellow (1, 1, 0) gives 0.886, above 0.6, so its
    // selected text turns near-black; pure blue gives 0.114 and keeps the light text.
    const double luma = 0.299 * emblem.red() + 0.587 * emblem.green() + 0.114 * emblem.blue();
    // A card colour with zero alpha shows no emblem, so its text stays light.
    if (selected && emblem.alpha() > 0 && luma > kLightEmblemLuma) colour = UIColor::colorWithWhite(0.08, 1);
    indexLabel_->setTextColor(colour);
    titleLabel_->setTextColor(colour);
    colorEmblem_->setAlpha(selected ? kEmblemAlphaSelected : kEmblemAlphaNormal);
}

void R5SoundCell::setSelected(bool selected) {
    // The base call runs first, so isSelected() inside updateSelection already reads the new
    // state.
    UICollectionViewCell::setSelected(selected);
    updateSelection();
}

}  // namespace vx
