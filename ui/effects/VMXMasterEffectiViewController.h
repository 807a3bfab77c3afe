// VMXMasterEffectiViewController: the main screen's EFFECT page. It edits the edit performance's two
// effect slots: their types (the FX1 and FX2 buttons open type lists grouped in 15 categories), the routing
// between them (FxRouter) and the parameters of the slot the router selects (FxEditor); it also opens the
// small lists that choose the MOD 3 / MOD 4 sources, an effect parameter's modulation source, the
// vocoders' inputs and the compressor's control source.
//
// The page keeps no copy of the effect settings: it writes through the engine host and re-reads
// everything when the engine's notification of the change arrives (a write that changes nothing brings
// none), when the current part or the performance changes, and when it is laid out.
//
//   auto page = std::make_shared<VMXMasterEffectiViewController>();
//   mainScreen->addChildViewController(page);       // its view has the size it is shown at
//   mainScreen->view()->addSubview(page->viewRef());
#pragma once

#include <memory>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIPopoverPresentationController.h"
#include "platform/uikit/UIViewController.h"
#include "ui/effects/FxEditor.h"
#include "ui/effects/FxRouter.h"
#include "ui/kit/VMXTableViewController.h"

namespace vx {
class PageEngine;
}

class VMXMasterEffectiViewController : public UIViewController,
                                       public vx::FxRouterDelegate,
                                       public vx::FxEditorDelegate,
                                       public vx::VMXTableViewControllerDelegate,
                                       public UIPopoverPresentationControllerDelegate {
  public:
    static constexpr double kSlideDuration = 0.3;

    VMXMasterEffectiViewController();
    ~VMXMasterEffectiViewController() override;

    // The page's view with its type buttons, captions, routing control and editor, laid out for the size
    // the main screen shows it at on this device (what the page's interface file holds).
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

    void updateUI();
    // An effect-setup field as the engine holds it (types without their stored bias); 0 without engine.
    int fxHeaderParameter(int id);
    void fxButtonPushed(UIControl* sender);
    std::shared_ptr<vx::VMXTableViewController> setupTableViewController(int tag);
    void modSrcButtonPushed(UIButton* sender);

    // FxRouterDelegate.
    void fxParameterChanged(vx::FxRouter* router, int parameter) override;
    // FxEditorDelegate: knob reads and writes go to the slot the router selects.
    int getFxKnobValue(vx::FxEditor* editor, int index) override;
    void setFxKnobValue(vx::FxEditor* editor, int index, int to) override;
    void editorModSrcButtonPushed(UIButton* sender, int withIndex) override;
    void vocoderSrcButtonPushed(UIButton* sender, int withIndex) override;
    void compressorSrcButtonPushed(UIButton* sender, int withIndex) override;
    // VMXTableViewControllerDelegate.
    void vmxTableViewControllerValueSelected(vx::VMXTableViewController* list) override;
    // The lists stay popovers on phones too.
    UIModalPresentationStyle adaptivePresentationStyleForPresentationController(
        UIPresentationController* controller) override;
    UIModalPresentationStyle adaptivePresentationStyleForPresentationControllerTraitCollection(
        UIPresentationController* controller, const UITraitCollection& traitCollection) override;

    // The engine host of the application environment, or null when there is none.
    vx::PageEngine* host() const;

    const std::vector<std::shared_ptr<UILabel>>& labels() const { return labels_; }
    UIButton* fx1Button() const { return fx1Button_.get(); }
    UIButton* fx2Button() const { return fx2Button_.get(); }
    vx::FxRouter* fxRoutingView() const { return fxRoutingView_.get(); }
    vx::FxEditor* fxEditorView() const { return fxEditorView_.get(); }
    int currentFx() const { return currentFx_; }
    bool isRoutingModulation() const { return isRoutingModulation_; }
    // The frames the router and editor slide back to when the page appears.
    CGRect routerHomeFrame() const { return routerHome_; }
    CGRect editorHomeFrame() const { return editorHome_; }

  private:
    int selectedSlot() const;  // 0 for FX1, 1 for FX2, as the router selects
    void presentList(const std::shared_ptr<vx::VMXTableViewController>& list, UIView* anchor);
    // A list that writes a knob of the selected slot, opened on that knob's value.
    void presentKnobList(const std::shared_ptr<vx::VMXTableViewController>& list, UIButton* sender, int knob);
    std::shared_ptr<vx::VMXTableViewController> sourceList(const char* section,
                                                           const std::vector<std::string>& names, int tag,
                                                           CGSize size);

    std::vector<std::shared_ptr<UILabel>> labels_;
    std::shared_ptr<UIButton> fx1Button_, fx2Button_;
    std::shared_ptr<vx::FxRouter> fxRoutingView_;
    std::shared_ptr<vx::FxEditor> fxEditorView_;
    CGRect routerHome_{}, editorHome_{};
    int currentFx_ = 1;
    bool isRoutingModulation_ = false;
    std::vector<vx::ObserverToken> observers_;
};
