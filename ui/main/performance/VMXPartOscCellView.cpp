/*
 * Builds one part's cell: a rounded dark view holding a title label and four oscillator boxes kept
 * in an OscBoxSet, which also holds each box's caption and routes taps to waveTouched. setPart
 * stores the part and refills the texts through updateLabels, which writes the title from the
 * engine's bank and program and then calls updateOscLabel for each oscillator. layoutSubviews puts
 * the boxes below the oscilloscope's label band and chooses tall or short frames for the captions
 * and title from that band's height. A finished tap asks for the wave browser of the cell's part
 * and the tapped view's tag.
 */
#include "ui/main/performance/VMXPartOscCellView.h"

#include <cstring>
#include <string>

#include "engine/host/ParamIds.h"
#include "ui/kit/VMXUIFactory.h"
#include "ui/shared/EngineAccess.h"
#include "ui/shared/NavigationRequests.h"
#include "ui/shared/ProgramNameText.h"
#include "ui/shared/VMXMultiOscilloscopeView.h"

namespace vx {

namespace {
constexpr int kCellOscillators = 4;
constexpr int kCellParts = 8;
constexpr double kCellCorner = 6;
}  // namespace

VMXPartOscCellView::VMXPartOscCellView(const CGRect& frame) : UIView(frame) {
    setBackgroundColor(UIColor::darkGrayColor());
    setClipsToBounds(true);
    layer()->setCornerRadius(kCellCorner);
    for (int k = 0; k < kCellOscillators; ++k) {
        // Each box starts with a placeholder 80×30 frame; layoutSubviews gives it its real frame.
        auto box = VMXUIFactory::generateSubgroupFrameAt(CGRectMake(0, 0, 80, 30));
        box->layer()->setCornerRadius(kCellCorner);
        box->setBackgroundColor(UIColor::colorWithWhite(0, 0.8));
        // The tap callback captures this, which is why the destructor removes this view's targets
        // from the set.
        boxes_.add(*this, std::move(box), this, [this](UIGestureRecognizer* g) { waveTouched(g); });
    }
    title_ = makeOscCellLabel();
    addSubview(title_);
}

VMXPartOscCellView::~VMXPartOscCellView() { boxes_.removeTargets(this); }

void VMXPartOscCellView::setPart(int part) {
    // The initial part_ of -1 means the first call with any valid part reads the engine; a repeat
    // of the same part skips all engine reads.
    if (part == part_) return;
    part_ = part;
    updateLabels();
}

void VMXPartOscCellView::layoutSubviews() {
    const CGRect b = bounds();
    const double W = b.size.width, H = b.size.height;
    // The boxes under the band the oscilloscope leaves for the texts, so each trace lies in its box.
    const double band = VMXMultiOscilloscopeView::gridLabelBand(H);
    // Tall when the band is at least 50 (30 + 20), enough room for the full caption under the
    // title; otherwise the short frames are used.
    const bool tall = band >= kCaptionTop + kCaptionHeight;
    for (int k = 0; k < kCellOscillators; ++k) {
        // Columns step by W/4 − 1.5 and each box is W/4 − 7.5 wide; e.g. W = 100 gives 17.5-wide
        // boxes at x 6, 29.5, 53 and 76.5, the last ending at 94.
        const double x = kInset + k * (W / 4 - 1.5);
        boxes_.boxes()[size_t(k)]->setFrame(CGRectMake(x, band, W / 4 - 7.5, H - band - kInset));
        boxes_.captions()[size_t(k)]->setFrame(
            tall ? CGRectMake(x, kCaptionTop, W / 4 - 7.5, kCaptionHeight)
                 : CGRectMake(x, kShortCaptionTop, W / 4 - 7.5, kShortCaptionHeight));
    }
    title_->setFrame(tall ? CGRectMake(kInset, kInset, W, kTitleHeight)
                          : CGRectMake(kInset, kShortTitleTop, W, kShortTitleHeight));
}

void VMXPartOscCellView::updateLabels() {
    PageEngine* host = engineHost();
    // With no engine, or with a part outside 0–7 (the initial -1 included), the texts stay as they
    // are.
    if (host == nullptr || part_ < 0 || part_ >= kCellParts) return;
    const int bank = host->GetPartParam(part_, PartParamId::Bank);
    const int program = host->GetPartParam(part_, PartParamId::Program);
    // The part is shown 1-based, e.g. part_ 4 gives "Part 5 : " followed by the program's display
    // name.
    title_->setText("Part " + std::to_string(part_ + 1) + " : " +
                    bankProgramDisplayName(*host, bank, program));
    for (int k = 0; k < kCellOscillators; ++k) updateOscLabel(k);
}

void VMXPartOscCellView::updateOscLabel(int osc) {
    PageEngine* host = engineHost();
    if (host == nullptr || osc < 0 || osc >= kCellOscillators || part_ < 0 || part_ >= kCellParts) return;
    // The buffer is zeroed, and strnlen below caps the length at 16 even if the engine fills every
    // byte without a terminator.
    char name[16] = {};
    host->GetWaveName(host->GetOscParam(part_, osc, OscParamId::WaveBank),
                      host->GetOscParam(part_, osc, OscParamId::WaveNumber), name);
    UILabel* caption = boxes_.captions()[size_t(osc)].get();
    caption->setText(std::string(name, strnlen(name, sizeof name)));
    // The light colour is used when the engine reports the oscillator active, the dark one
    // otherwise.
    caption->setTextColor(host->IsOscActive(part_, osc) ? VMXUIFactory::titleLabelColor()
                                                        : VMXUIFactory::titleDarkLabelColor());
}

void VMXPartOscCellView::waveTouched(UIGestureRecognizer* recognizer) {
    // Only a completed tap opens the browser; the earlier gesture states are ignored.
    if (recognizer->state() != UIGestureRecognizerStateEnded) return;
    UIView* box = recognizer->view();
    if (box == nullptr) return;
    requestBrowser(BrowserTypeWave, part_, box->tag());
}

}  // namespace vx
