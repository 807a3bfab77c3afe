// OscEditingPage: the base of every page that edits one oscillator of the engine's current part — the
// oscillator page base VMXWaveViewController and the patch pages built on it, and the patch pages that
// stand on this base alone (TONE, OUTPUT, MOD). It holds what all of them hold:
//   - the oscillator the page edits; creators set it, and a page made for one fixed oscillator (a column
//     A..D of the oscillator tab pages) is told to keep it and then ignores VMXHostCurrentOscDidChanged;
//   - the curtain the page lays over itself (made by the page, last, with addCurtain);
//   - the "MOD SRC" list the page opens from a modulation-source button (the one last opened; a list may
//     outlive the page in its popover and then calls nobody) and the delegate of its popover: no
//     adaptation, a list stays a popover on a phone;
//   - for a page that redraws through OscPageObservers, that life cycle: observing from viewWillAppear,
//     the first refresh 0.1 s after viewDidAppear (or at once, or none), nothing from viewDidDisappear.
//
//   class VMXAmpPanViewController : public OscEditingPage, ... {
//       VMXAmpPanViewController() { followEngine([this](bool animated) { updateUIAnimated(animated); }); }
//       void viewDidLoad() override { ...; setCurtainView(addCurtain(view())); }
//       void modSourceButtonPushed(UIControl* button) { presentModSourceList(button, button->tag(), this); }
//   };
//   if (auto* oscPage = dynamic_cast<vx::OscEditingPage*>(page.get())) {
//       oscPage->setOscIndex(column);
//       oscPage->setKeepsOsc(true);   // this column stays on its oscillator
//   }
//
// A page that overrides a life-cycle call calls this base's first. Main thread only.
#pragma once

#include <memory>

#include "platform/uikit/UIPopoverPresentationController.h"
#include "platform/uikit/UIViewController.h"
#include "ui/kit/VMXTableViewController.h"
#include "ui/patch/shared/ModSourceList.h"
#include "ui/patch/shared/OscPageObservers.h"

namespace vx {

class PageEngine;

class OscEditingPage : public UIViewController, public UIPopoverPresentationControllerDelegate {
  public:
    // When the refresh of a page that follows the engine first comes after it appeared.
    enum class FirstRefresh { Delayed, AtAppear, None };

    ~OscEditingPage() override;

    // The oscillator the page edits, 0 = A .. 3 = D. Setting it refreshes nothing.
    int oscIndex() const { return oscIndex_; }
    virtual void setOscIndex(int index) { oscIndex_ = index; }
    // False (the default): the page follows the engine's current oscillator while on screen.
    bool keepsOsc() const { return keepsOsc_; }
    void setKeepsOsc(bool keeps) { keepsOsc_ = keeps; }

    UIView* curtainView() const { return curtainView_.get(); }
    void setCurtainView(std::shared_ptr<UIView> view) { curtainView_ = std::move(view); }

    // The engine host the page edits (vx::engineHost()), nullptr while there is none.
    static PageEngine* host();

    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    // Opens the "MOD SRC" list of the source parameter `param` (of this page's oscillator) as a popover
    // from `anchor`; the list tells the choice to `delegate`, and the list opened before forgets it.
    void presentModSourceList(UIView* anchor, int param, VMXTableViewControllerDelegate* delegate);
    // The list last opened (it lives as long as its popover); nullptr before the first.
    VMXTableViewController* modSourceList() const { return modSourceList_.list(); }

    // UIPopoverPresentationControllerDelegate: no adaptation, a list stays a popover on a phone.
    UIModalPresentationStyle adaptivePresentationStyleForPresentationController(
        UIPresentationController* controller) override;

  protected:
    OscEditingPage();
    // The page redraws through OscPageObservers with `refresh` while on screen (see OscPageObservers.h);
    // called once, from the page's constructor. The observers returned take the page's variants.
    OscPageObservers& followEngine(OscPageObservers::Refresh refresh,
                                   FirstRefresh first = FirstRefresh::Delayed);
    // The observers of a page that follows the engine, nullptr otherwise.
    OscPageObservers* engineObservers() const { return observers_.get(); }

  private:
    int oscIndex_ = 0;
    bool keepsOsc_ = false;
    std::shared_ptr<UIView> curtainView_;
    ModSourceListHolder modSourceList_;
    std::unique_ptr<OscPageObservers> observers_;
    FirstRefresh firstRefresh_ = FirstRefresh::Delayed;
};

}  // namespace vx
