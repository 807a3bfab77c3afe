// The editor's side panels: the settings panel ("Settings") and the step wave browser (a tap on a step's
// body) slide in from the right edge and take the right three sevenths of the page. One is open at a time:
// opening the other cross-fades them. A clear layer over the page closes them (the browser only on a tap
// outside the strip), and the total-duration label hides while a panel is open.
#include <memory>

#include "platform/uikit/DeviceProfile.h"
#include "ui/shared/ScreenPage.h"
#include "ui/waveseq/editor/VMXWaveSeqEditViewController.h"

namespace vx {

namespace {

bool isPad() { return DeviceProfile::current().idiom == UIUserInterfaceIdiomPad; }

}  // namespace

CGRect VMXWaveSeqEditViewController::panelOpenFrame() const {
    // The const_cast is there because view() is non-const; only the bounds are read.
    const CGRect r = const_cast<VMXWaveSeqEditViewController*>(this)->view()->bounds();
    // For example, with bounds 0..700 and a fraction of 3/7, the panel is 300 wide and starts at x
    // 400.
    const double width = r.size.width * kPanelWidthFraction;
    return CGRectMake(CGRectGetMaxX(r) - width, CGRectGetMinY(r), width, r.size.height);
}

CGRect VMXWaveSeqEditViewController::panelClosedFrame(double width) const {
    const CGRect r = const_cast<VMXWaveSeqEditViewController*>(this)->view()->bounds();
    // The closed frame sits just past the right edge at full height, so animating to
    // panelOpenFrame slides the panel in.
    return CGRectMake(CGRectGetMaxX(r), CGRectGetMinY(r), width, r.size.height);
}

void VMXWaveSeqEditViewController::layoutStripsForPanel() {
    // Forcing the pending strip layout inside the animation block makes the strips' relayout
    // animate together with the panel.
    waveSeqCollectionView_->layoutIfNeeded();
    scrollBarCollectionView_->layoutIfNeeded();
}

void VMXWaveSeqEditViewController::removePanel(const std::shared_ptr<UIViewController>& panel) {
    if (!panel) return;
    // This is UIKit's containment order: willMove to nil before the view leaves, and
    // removeFromParent last.
    panel->willMoveToParentViewController(nullptr);
    panel->view()->removeFromSuperview();
    panel->removeFromParentViewController();
}

// ---- settings ----

void VMXWaveSeqEditViewController::otherParamButtonPushed(UIControl*) {
    // The label is hidden before the toggle check, so a press that closes the panel relies on
    // dismissOtherVc to show it again.
    totalDurationLabel_->setHidden(true);
    if (otherParamVc_) {
        dismissOtherVc();
        return;
    }
    dismissButton_->setHidden(false);
    auto panel = std::make_shared<VMXWaveSeqOtherParamViewController>();
    otherParamVc_ = panel;
    panel->setOscIndex(oscIndex_);
    panel->setDelegate(this);
    // On a phone the panel starts at kPhoneSettingsStartFraction of the width, but it still
    // animates to panelOpenFrame's width.
    const double width =
        view()->bounds().size.width * (isPad() ? kPanelWidthFraction : kPhoneSettingsStartFraction);
    addChildViewController(panel);
    panel->view()->setFrame(panelClosedFrame(width));
    view()->addSubview(panel->viewRef());
    panel->didMoveToParentViewController(this);
    // This puts the new panel above every other subview, including the dismiss layer.
    view()->bringSubviewToFront(panel->view());

    const CGRect open = panelOpenFrame();
    // The completion handlers test this weak reference before using this, so a controller released
    // during the animation is not called.
    std::weak_ptr<UIViewController> weak = weak_from_this();
    if (!wavSeqBrowser_) {
        UIView::animateWithDurationAnimations(kPanelAnimationDuration, [this, panel, open] {
            layoutStripsForPanel();
            panel->view()->setFrame(open);
        });
        return;
    }
    auto browser = wavSeqBrowser_;
    // With the browser open, the settings panel appears in place and cross-fades over it. Only
    // after the fade is the browser dismissed, which then finds settings open and removes it
    // without sliding.
    panel->view()->setFrame(open);
    panel->view()->setAlpha(0);
    UIView::animateWithDurationDelayOptionsAnimationsCompletion(
        kPanelAnimationDuration, 0, 0,
        [panel, browser] {
            browser->view()->setAlpha(0);
            panel->view()->setAlpha(1);
        },
        [weak, this](bool) {
            if (!weak.expired()) dismissBrowser();
        });
}

void VMXWaveSeqEditViewController::dismissOtherVc() {
    if (!otherParamVc_) return;  // nothing open: nothing to close
    auto panel = otherParamVc_;
    // The field is reset before the animation, so a Settings press during the slide-out opens a
    // fresh panel instead of closing this one.
    otherParamVc_.reset();
    if (!wavSeqBrowser_) totalDurationLabel_->setHidden(false);
    if (wavSeqBrowser_) {
        // When the browser has taken over after a cross-fade, the panel is already transparent and
        // is removed at once.
        removePanel(panel);
        return;
    }
    const CGRect r = view()->bounds();
    std::weak_ptr<UIViewController> weak = weak_from_this();
    UIView::animateWithDurationAnimationsCompletion(
        kPanelAnimationDuration,
        [this, panel, r] {
            layoutStripsForPanel();
            CGRect f = panel->view()->frame();
            // The panel slides past the right edge by kPanelClosedOvershoot and is removed when
            // the slide ends.
            f.origin.x = CGRectGetMaxX(r) + kPanelClosedOvershoot;
            panel->view()->setFrame(f);
        },
        [weak, this, panel](bool) {
            if (!weak.expired()) removePanel(panel);
        });
}

// ---- step wave browser ----

void VMXWaveSeqEditViewController::openWaveseqBrowser(VMXWaveSeqCellCollectionViewCell* cell) {
    const auto path = waveSeqCollectionView_->indexPathForCell(cell);
    // A cell the strip no longer indexes opens nothing.
    if (!path) return;
    currentCellPath_ = path;
    totalDurationLabel_->setHidden(true);
    // Every other visible step drops any touch in progress and goes back to its default alpha; the
    // tapped step keeps its present look.
    for (const auto& other : waveSeqCollectionView_->visibleCells()) {
        auto* step = dynamic_cast<VMXWaveSeqCellCollectionViewCell*>(other.get());
        if (!step || step == cell) continue;
        VMXWaveSeqStepControl* c = step->stepControl();
        c->cancelTouches();
        c->setCurrentCellAlpha(c->defaultCellAlpha());
        c->setContentsAlpha(c->defaultCellAlpha());
    }
    const int r = path->item();
    if (wavSeqBrowser_) {
        // An open browser is retargeted only when a different step is tapped; tapping the same
        // step changes nothing.
        if (wavSeqBrowser_->stepNum() != r) {
            wavSeqBrowser_->setWaveIndex(int(oscIndex_));
            wavSeqBrowser_->setStepNum(r);
            wavSeqBrowser_->switchSource();
        }
        return;
    }
    dismissButton_->setHidden(false);
    auto browser = std::make_shared<R5WavSeqProgramBrowserViewController>();
    wavSeqBrowser_ = browser;
    addChildViewController(browser);
    browser->view()->setFrame(panelClosedFrame(view()->bounds().size.width * kPanelWidthFraction));
    view()->addSubview(browser->viewRef());
    browser->didMoveToParentViewController(this);
    // Type, part, delegate, wave and step are all set before startBrowse.
    browser->setBrowserType(BrowserTypeWaveSeqStep);
    browser->setPartIndex(currentPart());
    browser->setDelegate(this);
    browser->setWaveIndex(int(oscIndex_));
    browser->setStepNum(r);
    browser->startBrowse();
    view()->bringSubviewToFront(browser->view());

    const CGRect open = panelOpenFrame();
    std::weak_ptr<UIViewController> weak = weak_from_this();
    if (!otherParamVc_) {
        UIView::animateWithDurationAnimations(kPanelAnimationDuration, [this, browser, open] {
            layoutStripsForPanel();
            browser->view()->setFrame(open);
        });
        return;
    }
    // With settings open, the browser fades in over it and settings is dismissed afterwards;
    // dismissOtherVc then sees the browser and removes settings without a slide.
    auto panel = otherParamVc_;
    browser->view()->setFrame(open);
    browser->view()->setAlpha(0);
    UIView::animateWithDurationAnimationsCompletion(
        kPanelAnimationDuration,
        [panel, browser] {
            panel->view()->setAlpha(0);
            browser->view()->setAlpha(1);
        },
        [weak, this](bool) {
            if (!weak.expired()) dismissOtherVc();
        });
}

void VMXWaveSeqEditViewController::dismissBrowser() {
    if (!wavSeqBrowser_) return;  // also the main sound browser's closing: nothing of ours is open
    auto browser = wavSeqBrowser_;
    // The field is cleared before suspending, so any re-entry finds nothing open and returns at
    // once.
    wavSeqBrowser_.reset();
    browser->suspendBrowse();  // no further writes, whoever closed it
    if (!otherParamVc_) totalDurationLabel_->setHidden(false);
    // The steps that were dimmed when the browser opened go back to their default alpha.
    resetCellsToDefaultAlpha();
    if (otherParamVc_) {
        removePanel(browser);
        return;
    }
    const CGRect r = view()->bounds();
    std::weak_ptr<UIViewController> weak = weak_from_this();
    UIView::animateWithDurationDelayOptionsAnimationsCompletion(
        kPanelAnimationDuration, 0, 0,
        [browser, r] {
            CGRect f = browser->view()->frame();
            f.origin.x = CGRectGetMaxX(r) + kPanelClosedOvershoot;
            browser->view()->setFrame(f);
        },
        [weak, this, browser](bool) {
            if (!weak.expired()) removePanel(browser);
        });
}

void VMXWaveSeqEditViewController::requestTrackChange(R5WavSeqProgramBrowserViewController*) {
    stopBrowserBeforeReload();
}

// A reload for another part, oscillator, program, performance or wave would leave the browser writing
// into a step of a sequence the user never chose: it stops first, once, as CLOSE does.
void VMXWaveSeqEditViewController::stopBrowserBeforeReload() {
    if (!wavSeqBrowser_) return;
    auto browser = wavSeqBrowser_;
    if (browser->isActive()) browser->stopBrowse();   // posts the closing the page hears
    if (wavSeqBrowser_ == browser) dismissBrowser();  // not observing (off screen): close it here
}

// ---- the dismiss layer ----

void VMXWaveSeqEditViewController::dismissButtonPushed(UIControl*, UIEvent* event) {
    // Settings takes precedence when both panels are set, as during a cross-fade.
    if (otherParamVc_) {
        dismissOtherVc();
    } else if (wavSeqBrowser_) {
        UITouch* touch = event ? event->allTouches().anyObject() : nullptr;
        // Without an event or a touch, the point (-1, -1) is used, which lies outside the strip's
        // frame unless that frame reaches negative coordinates, so the browser closes.
        const CGPoint p = touch ? touch->locationInView(dismissButton_.get()) : CGPointMake(-1, -1);
        // A tap on the strip keeps the browser open; a tap anywhere else closes it.
        if (!CGRectContainsPoint(waveSeqCollectionView_->frame(), p)) dismissBrowser();
    }
    // The layer hides after every press, including when a tap on the strip left the browser open.
    dismissButton_->setHidden(true);
}

}  // namespace vx
