// VMXPartMorphViewController: for the engine's current part, a row of four oscillator buttons A to D,
// the oscillators' wave panels and the vector-mix editor filling the rest. On a tablet the four panels
// stand side by side under the buttons, which only show the oscillators the part's program uses; on a
// phone the buttons choose the current oscillator and scroll a strip holding the four panels to its panel.
//
//   auto page = std::make_shared<vx::VMXPartMorphViewController>();
//   parent->addChildViewController(page); parent->view()->addSubview(page->viewRef());
//
// The panels and the mix editor are made new each time the page appears and removed when it disappears;
// the engine's reports are followed only while it is shown.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UIViewController.h"
#include "ui/kit/VMXToggleButton.h"
#include "ui/patch/mix/VMXMorphEditViewController.h"
#include "ui/patch/mix/VMXMorphWaveViewController.h"

namespace vx {

class VMXPartMorphViewController : public UIViewController {
  public:
    static constexpr double kButtonHeight = 32;
    static constexpr double kStripHeight = 78;
    static constexpr double kGap = 4;
    static constexpr double kTabletPanelHeight = 120, kPhonePanelHeight = 42;

    VMXPartMorphViewController();
    ~VMXPartMorphViewController() override;

    VMXToggleButton* oscButton(int k) const { return oscButtons_[size_t(k)].get(); }
    VMXToggleButton* oscButtonA() const { return oscButton(0); }
    VMXToggleButton* oscButtonB() const { return oscButton(1); }
    VMXToggleButton* oscButtonC() const { return oscButton(2); }
    VMXToggleButton* oscButtonD() const { return oscButton(3); }
    UIScrollView* scrollView() const { return scrollView_.get(); }  // phones only
    const std::vector<std::shared_ptr<VMXMorphWaveViewController>>& viewControllers() const {
        return viewControllers_;
    }
    VMXMorphEditViewController* morphViewController() const { return morphViewController_.get(); }

    // Frames for the view's bounds (see the layout in the source).
    CGRect buttonFrame(int k);
    CGSize panelSize();
    CGRect panelFrame(int k);
    CGRect morphEditorFrame();
    CGRect stripFrame();
    double panelOffset(int k);  // the strip's content offset that shows panel k

    void showOsc(int osc, bool animated);
    void updateUI();
    void oscButtonPushed(UIControl* button);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillLayoutSubviews() override;
    void viewDidLayoutSubviews() override;
    void viewDidDisappear(bool animated) override;

  private:
    void removeChild(const std::shared_ptr<UIViewController>& child);

    bool tablet_ = false;
    std::array<std::shared_ptr<VMXToggleButton>, 4> oscButtons_;
    std::shared_ptr<UIScrollView> scrollView_;
    std::vector<std::shared_ptr<VMXMorphWaveViewController>> viewControllers_;
    std::shared_ptr<VMXMorphEditViewController> morphViewController_;
    std::vector<ObserverToken> observers_;
};

}  // namespace vx
