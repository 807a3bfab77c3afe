// Editing steps on the editor's strip: a handle's value written into the step (keeping the crossfades of
// the step, its neighbours and the wrap-around within the durations), the value bubble, and the step
// menu (INSERT, DUPLICATE, DELETE).
#include <algorithm>

#include "app/host/PageEngine.h"
#include "engine/records/WaveSeqParams.h"
#include "platform/graphics/Geometry.h"
#include "ui/waveseq/editor/VMXWaveSeqEditViewController.h"

namespace vx {

namespace {

constexpr int kMaxCrossfade = 998;

}  // namespace

void VMXWaveSeqEditViewController::waveseqCellLevelSliderValueChanged(
    VMXWaveSeqCellCollectionViewCell* cell) {
    PageEngine* h = host();
    const auto row = stepOfCell(cell);
    if (!h || !row) return;
    VMXWaveSeqStepControl* s = cell->stepControl();
    const int r = *row, p = currentPart(), o = int(oscIndex_);
    const int n = waveSeqCollectionView_->numberOfItemsInSection(0);
    const double z = waveSeqCollectionViewZoom_;
    const int duration = int(StepParamId::Duration), crossfade = int(StepParamId::Crossfade);
    auto width = [z](int units) { return z * widthFromDuration(float(units)); };

    // 1. What the drag asks for, and the engine's present values.
    const int v = s->verticalValue(), d = s->horizontalValue();
    const int loopStart = h->GetWaveSeqParam(p, o, int(WaveSeqParamId::LoopStart));
    const int d0 = stepValue(r, duration);
    const int total = getTotalDuration();
    const int lastCrossfade = n > 0 ? stepValue(n - 1, crossfade) : 0;

    // 2. The durations must stay below 32,768 units: the handle goes back.
    if (d + total - d0 - lastCrossfade >= kMaxTotalDuration) {
        s->setHorizontalValue(d0);
        return;
    }

    // 3.-8. Crossfades (level mode only): every value written lies in 0..998.
    if (s->sliderMode() == VMXWaveSeqStepControl::kLevelMode) {
        int x = s->crossValue();
        const int prev = r > 0 ? stepValue(r - 1, crossfade) : 0;
        const int shortfall = 2 * d - x - prev;
        if (shortfall < 0) {
            bool shortenPrevious = false;
            if (x >= 1) {
                // The previous crossfade alone too long for the new duration: this step's goes to 0.
                if (prev > 2 * d) {
                    x = 0;
                    shortenPrevious = true;
                } else {
                    x += shortfall;
                }
                s->setCrossValue(x);
                s->setCrossResolution(x);
            } else if (prev >= 1) {
                shortenPrevious = true;
            }
            if (shortenPrevious) {
                const int p2 = d == 1 ? 1 : std::min(2 * d, kMaxCrossfade);
                if (VMXWaveSeqStepControl* before = stepControlAt(r - 1)) {
                    before->setCrossValue(p2);
                    before->setCrossResolution(p2);
                    before->setCrossOffset(width(p2));
                }
                s->setPrevCrossOffset(width(p2));
                h->SetStepParam(p, o, r - 1, crossfade, p2);
            }
        }
        if (r < n - 1) {  // the next step's crossfade must fit after this one
            VMXWaveSeqStepControl* next = stepControlAt(r + 1);
            if (next) next->setPrevCrossOffset(width(x));
            const int y =
                std::max(0, std::min(2 * stepValue(r + 1, duration) - x, stepValue(r + 1, crossfade)));
            if (next) {
                next->setCrossValue(y);
                next->setCrossOffset(width(y));
            }
            h->SetStepParam(p, o, r + 1, crossfade, y);
        }
        if (r == n - 1 && r != 0) {  // the last step crossfades into the loop-start step
            const int limit = 2 * stepValue(loopStart, duration) - stepValue(loopStart, crossfade);
            if (x > limit) {
                x = std::max(limit, 0);
                s->setCrossValue(x);
            }
        }
        x = std::clamp(x, 0, kMaxCrossfade);
        s->setCrossOffset(width(x));
        s->setCrossValue(x);
        h->SetStepParam(p, o, r, crossfade, x);
        if (n >= 2 && loopStart == r) {
            if (VMXWaveSeqStepControl* last = stepControlAt(n - 1)) {
                const int lastX = stepValue(n - 1, crossfade);
                last->setCrossValue(lastX);
                last->setCrossOffset(width(lastX));
            }
        }
    }

    // 9. The vertical value, then the duration.
    h->SetStepParam(p, o, r, verticalParamIndex_, v);
    h->SetStepParam(p, o, r, duration, d);

    // 10.-11. The crossfade's range, the ruler and the strip follow.
    updateCrossfade(cell);
    const int unitsPerBar = timeSigTop_ * timeSigBottom_;
    if (unitsPerBar > 0 && scrollBarCollectionView_->numberOfItemsInSection(0) <
                               int(double(getTotalDuration()) / unitsPerBar + 0.99))
        scrollBarCollectionView_->reloadData();
    stripLayout_->invalidateLayout();

    // 12.-13. The bubble and the total.
    std::vector<std::string> description = s->getDescription();
    if (description.size() == 2) {
        if (description[0] == "Level" && verticalParamIndex_ == int(StepParamId::Coarse))
            description[0] = "Semi";
        if (description[0] == "Level" && verticalParamIndex_ == int(StepParamId::Fine))
            description[0] = "Fine";
        presentTooltip(s, description[0], description[1]);
    }
    refreshTotalDuration();
}

void VMXWaveSeqEditViewController::updateCrossfade(VMXWaveSeqCellCollectionViewCell* cell) {
    const auto row = stepOfCell(cell);
    if (!row) return;
    const int r = *row;
    VMXWaveSeqStepControl* s = cell->stepControl();
    const int w = stepValue(r, int(StepParamId::Duration));
    const VMXWaveSeqStepControl* before = stepControlAt(r - 1);
    const int c = before ? before->crossValue() : 0;
    const int b = stepValue(r + 1, int(StepParamId::Duration));  // 0xFFFF after the last: no bound
    int f = (b < 1 || 2 * w - c < 2 * b) ? 2 * w - c : 2 * b;
    f = std::min(f, kMaxCrossfade);
    s->setCrossResolution(f < 0 ? 0 : f + 1);
    if (s->crossValue() > f) {
        const int shown = std::max(f, 0);
        s->setCrossValue(shown);
        s->setCrossOffset(waveSeqCollectionViewZoom_ * widthFromDuration(float(shown)));
    }
}

void VMXWaveSeqEditViewController::waveseqCellStoppedChanging() {
    if (tooltipView_) tooltipView_->setValueDisplay("", nullptr);
}

void VMXWaveSeqEditViewController::setupTooltip() {
    if (tooltipView_) return;
    tooltipView_ = std::make_unique<VMXTooltipView>(nullptr);  // bubbles on the window
    tooltipView_->setTextColor(UIColor::colorWithWhite(1, 1));
    tooltipView_->setTextBackgroundColor(UIColor::colorWithWhite(0, 0.75));
    tooltipView_->setBorderColor(UIColor::colorWithWhite(1, 0.4));
}

void VMXWaveSeqEditViewController::presentTooltip(VMXWaveSeqStepControl* control, const std::string& title,
                                                  const std::string& desc) {
    if (!control) return;
    setupTooltip();
    tooltipView_->setFrame(CGRectIntegral(tooltipView_->convertFrame(control->activeHandle())));
    tooltipView_->setValueDisplay(title, desc, control);
}

}  // namespace vx
