/*
 * Builds one part's label block: a title over four oscillator boxes, each with a caption above it,
 * stacked in rows that follow the program's structure, over a filled background with separator
 * lines. setPart and setMode refresh the texts through updateLabels and ask for a new layout.
 * layoutSubviews then splits the height into oscillatorRows() rows, each with a 60-pt label band
 * above its box. A finished tap on a box reaches waveTouched, which reports channel part x 4 + the
 * box's tag to the delegate. Without an engine host, or with a part outside 0..7, the labels are
 * left as they are.
 */
#include "ui/shared/VMXPartOscCellView2.h"

#include <cstring>

#include "engine/host/ParamIds.h"
#include "platform/graphics/ImageContext.h"
#include "ui/kit/VMXUIFactory.h"
#include "ui/shared/EngineAccess.h"
#include "ui/shared/ProgramNameText.h"

namespace vx {

namespace {

constexpr int kCell2Oscillators = 4;
constexpr int kCell2Parts = 8;
// Title and captions start 6 pt from the left; a caption is 20 pt tall and sits just above its
// box; the title starts 3 pt above the cell's top and is 54 pt tall.
constexpr double kTextLeft = 6, kCaptionHeight = 20, kTitleTop = -3, kTitleHeight = 54;

// Shared separator colour: the boxes' bottom lines and the cell's top line.
void fillLine(CGContextRef c, const CGRect& line) {
    CGContextSetRGBFillColor(c, 0.2863, 0.3882, 0.3843, 1);
    CGContextFillRect(c, line);
}

}  // namespace

// Transparent, so the cell's fill shows through each box.
OscSubView::OscSubView(const CGRect& frame) : UIView(frame) { setBackgroundColor(UIColor::clearColor()); }

void OscSubView::drawRect(const CGRect& rect) {
    CGContextRef c = UIGraphicsGetCurrentContext();
    CGContextClearRect(c, rect);
    const CGRect b = bounds();
    // A 1-pt line along the box's bottom edge, inset 12 pt from each side.
    fillLine(c, CGRectMake(VMXPartOscCellView2::kSeparatorInset, CGRectGetMaxY(b) - 1,
                           b.size.width - 2 * VMXPartOscCellView2::kSeparatorInset, 1));
}

VMXPartOscCellView2::VMXPartOscCellView2(const CGRect& frame) : UIView(frame) {
    // The 80 x 30 frames are placeholders; layoutSubviews replaces them.
    for (int k = 0; k < kCell2Oscillators; ++k)
        boxes_.add(*this, std::make_shared<OscSubView>(CGRectMake(0, 0, 80, 30)), this,
                   [this](UIGestureRecognizer* g) { waveTouched(g); });
    title_ = makeOscCellLabel();
    title_->setFont(UIFont::fontWithName("Roboto-Regular", 13));
    title_->setNumberOfLines(1);
    title_->setTextAlignment(NSTextAlignmentLeft);
    addSubview(title_);
}

// Detaches the boxes' tap handlers so they cannot call into a destroyed cell.
VMXPartOscCellView2::~VMXPartOscCellView2() { boxes_.removeTargets(this); }

void VMXPartOscCellView2::setMode(int mode) {
    if (mode == mode_) return;
    mode_ = mode;
    updateLabels();
    setNeedsLayout();
}

void VMXPartOscCellView2::setPart(int part) {
    if (part == part_) return;
    part_ = part;
    updateLabels();
    setNeedsLayout();  // the boxes follow the part's structure
}

int VMXPartOscCellView2::oscillatorRows() const {
    if (mode_ != kModeOscillators) return 1;
    PageEngine* host = engineHost();
    if (host == nullptr || part_ < 0 || part_ >= kCell2Parts) return 1;
    const int structure = host->GetProgramParam(part_, ProgramParamId::Structure);
    // Structure 2 gives 4 rows, 1 gives 2, and any other value gives 1.
    return structure == 2 ? 4 : structure == 1 ? 2 : 1;
}

void VMXPartOscCellView2::layoutSubviews() {
    if (part_ < 0 || part_ >= kCell2Parts) return;
    const CGRect b = bounds();
    const int a = oscillatorRows();
    const double d = b.size.height / a;
    for (int k = 0; k < kCell2Oscillators; ++k) {
        // Integer division groups the oscillators: with a = 2, oscillators 0 and 1 share row 0 and
        // 2 and 3 share row 1; with a = 1 all four share row 0 and overlap.
        const int row = k * a / kCell2Oscillators;
        // Example: a height of 480 with 4 rows gives d = 120, so box k lies at y = 60 + 120k and
        // is 60 tall, with its caption at y - 20.
        const CGRect box = CGRectMake(0, kLabelBand + row * d, b.size.width, d - kLabelBand);
        boxes_.boxes()[size_t(k)]->setFrame(box);
        boxes_.captions()[size_t(k)]->setFrame(
            CGRectMake(kTextLeft, box.origin.y - kCaptionHeight, b.size.width - kTextLeft, kCaptionHeight));
    }
    title_->setFrame(CGRectMake(kTextLeft, kTitleTop, b.size.width - kTextLeft, kTitleHeight));
}

void VMXPartOscCellView2::updateLabels() {
    PageEngine* host = engineHost();
    if (host == nullptr || part_ < 0 || part_ >= kCell2Parts) return;
    // Mixer mode: title "Part N", every caption hidden, and only box 0 shown.
    if (mode_ != kModeOscillators) {
        title_->setText("Part " + std::to_string(part_ + 1));
        for (int k = 0; k < kCell2Oscillators; ++k) {
            boxes_.captions()[size_t(k)]->setHidden(true);
            boxes_.boxes()[size_t(k)]->setHidden(k != 0);
        }
        return;
    }
    // For example "3. " followed by the program name for part 2.
    title_->setText(std::to_string(part_ + 1) + ". " + partProgramDisplayName(*host, part_));
    for (int k = 0; k < kCell2Oscillators; ++k) updateOscLabel(k);
}

void VMXPartOscCellView2::updateOscLabel(int osc) {
    PageEngine* host = engineHost();
    if (host == nullptr || osc < 0 || osc >= kCell2Oscillators || part_ < 0 || part_ >= kCell2Parts) return;
    char name[32] = {};
    host->GetOscWaveSeqName(part_, osc, name);
    const bool active = host->IsOscActive(part_, osc);
    // strnlen keeps the copy inside the 32 bytes even when the engine fills them with no
    // terminator.
    boxes_.captions()[size_t(osc)]->setText(std::string(name, strnlen(name, sizeof name)));
    boxes_.captions()[size_t(osc)]->setHidden(!active);
    boxes_.boxes()[size_t(osc)]->setHidden(!active);
}

void VMXPartOscCellView2::waveTouched(UIGestureRecognizer* recognizer) {
    // Only a finished tap counts, and only when a delegate is set.
    if (recognizer->state() != UIGestureRecognizerStateEnded || delegate_ == nullptr) return;
    UIView* box = recognizer->view();
    if (box == nullptr) return;
    // Example: part 2, box tag 1 gives channel 9.
    delegate_->vmxPartOscCellView2(box, this, part_ * kCell2Oscillators + box->tag());
}

void VMXPartOscCellView2::drawRect(const CGRect& rect) {
    CGContextRef c = UIGraphicsGetCurrentContext();
    CGContextClearRect(c, rect);
    const CGRect b = bounds();
    CGContextSetRGBFillColor(c, 0.1804, 0.2824, 0.2863, 1);
    CGContextFillRect(c, b);
    fillLine(c, CGRectMake(0, 0, b.size.width, 1));
}

}  // namespace vx
