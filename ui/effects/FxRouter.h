// FxRouter: the control that shows and edits how the two effect slots are connected: the routing mode
// (parallel or series), which slot the effect editor shows (FX 1 or FX 2), the C and D pan or mix knobs
// and the two routing modulations MOD 3 and MOD 4. It writes nothing into the engine: every user action
// is reported to its delegate, which writes the effect-setup field and then pushes the engine's values
// back (the setters, then updateUI). Its only engine reads are the routing and MOD source fields and the
// knobs' ranges.
//
//   auto router = std::make_shared<vx::FxRouter>(CGRectMake(8, 8, 1008, 250));
//   router->setDelegate(page);                     // cleared by the page's destructor
//   router->setMode(1); router->setPan1(6); ...; router->updateUI();
//
// On a tablet the modulation section takes the left 230 points and the routing diagram the rest; on a
// phone both fill the control and two tabs, "Routing" and "Mix Mod", choose which one shows.
#pragma once

#include <memory>

#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIControl.h"
#include "platform/uikit/UILabel.h"
#include "ui/effects/FxRouterLayout.h"

namespace vx {

class FxRouter;
class FxRouterBg;
class PageEngine;
class VMXRotaryKnob;
class VMXToggleButton;

// What the control reports. Parameters 0 and 3..8 are the effect-setup fields the delegate writes; 1 and
// 2 (both sent, 1 first) say that FX 1 or FX 2 was selected.
class FxRouterDelegate {
  public:
    virtual ~FxRouterDelegate() = default;
    virtual void fxParameterChanged(FxRouter* router, int parameter) = 0;
};

class FxRouter : public UIControl {
  public:
    explicit FxRouter(const CGRect& frame);  // initWithFrame: (and initWithCoder:)
    ~FxRouter() override;

    void initializeParameters();
    void setupOutlets();

    int mode() const { return mode_; }
    // Stores the mode, gives the C and D knobs its formatter and asks for a new layout.
    void setMode(int mode);
    int pan1() const { return pan1_; }
    void setPan1(int v) { pan1_ = v; }
    int pan2() const { return pan2_; }
    void setPan2(int v) { pan2_ = v; }
    int modSrc3() const { return modSrc3_; }
    void setModSrc3(int v) { modSrc3_ = v; }
    int modSrc4() const { return modSrc4_; }
    void setModSrc4(int v) { modSrc4_ = v; }
    int modAmt3() const { return modAmt3_; }
    void setModAmt3(int v) { modAmt3_ = v; }
    int modAmt4() const { return modAmt4_; }
    void setModAmt4(int v) { modAmt4_ = v; }
    bool isFx1Selected() const { return isFx1Selected_; }
    bool isFx2Selected() const { return isFx2Selected_; }
    int iPhoneWhichView() const { return iPhoneWhichView_; }
    FxRouterDelegate* delegate() const { return delegate_; }
    void setDelegate(FxRouterDelegate* d) { delegate_ = d; }
    // The engine host of the application environment, or null when there is none.
    PageEngine* host() const;

    void updateUI();
    void layoutSubviews() override;

    // The elements, for the page (list anchors) and for tests.
    UIButton* modSrc3Button() const { return modSrc3Button_.get(); }
    UIButton* modSrc4Button() const { return modSrc4Button_.get(); }
    UIButton* fx1Button() const { return fx1Button_.get(); }
    UIButton* fx2Button() const { return fx2Button_.get(); }
    VMXToggleButton* seriesSwitch() const { return seriesSwitch_.get(); }
    VMXToggleButton* parallelSwitch() const { return parallelSwitch_.get(); }
    VMXRotaryKnob* cKnob() const { return cKnob_.get(); }
    VMXRotaryKnob* dKnob() const { return dKnob_.get(); }
    VMXRotaryKnob* mod3AmountKnob() const { return mod3Knob_.get(); }
    VMXRotaryKnob* mod4AmountKnob() const { return mod4Knob_.get(); }
    UILabel* cLabel() const { return cLabel_.get(); }
    UILabel* dLabel() const { return dLabel_.get(); }
    UILabel* outputLabel() const { return outputLabel_.get(); }
    UILabel* titleLabel() const { return title_.get(); }
    VMXToggleButton* routingTab() const { return tabs_[0].get(); }
    VMXToggleButton* mixModTab() const { return tabs_[1].get(); }
    UIView* modulationSection() const { return modSection_.get(); }
    UIView* diagramSection() const { return diagramSection_.get(); }
    FxRouterBg* bg() const { return bg_.get(); }
    // The view placed for an element of the layout table (null when this device has none).
    UIView* elementView(FxRouterElement element) const;

  private:
    bool isPad() const { return pad_; }
    void report(int parameter);
    void styleFxButtons();
    void applyPhoneVisibility();
    // A knob over an effect-setup field's range that keeps its value in `value` and reports the field.
    std::shared_ptr<VMXRotaryKnob> makeKnob(int field, int FxRouter::*value, UIView* section);
    void selectSlot(bool fx1);

    bool pad_ = true;       // the pad idiom: the tablet layout and drawing
    bool hasTabs_ = false;  // the phone idiom: the view tabs exist
    int mode_ = 1;
    bool isFx1Selected_ = true, isFx2Selected_ = false;
    int pan1_ = 50, pan2_ = 50;
    int modAmt3_ = 0, modAmt4_ = 0;
    int modSrc3_ = 0, modSrc4_ = 0;
    int iPhoneWhichView_ = 0;
    FxRouterDelegate* delegate_ = nullptr;

    std::shared_ptr<UIView> baseFrame_, modSection_, diagramSection_;
    std::shared_ptr<FxRouterBg> bg_;
    std::shared_ptr<UILabel> title_, routingLabel_, cLabel_, dLabel_, cModLabel_, dModLabel_, outputLabel_;
    std::shared_ptr<UILabel> inputLabels_[4], mod3Label_, mod4Label_;
    std::shared_ptr<VMXToggleButton> seriesSwitch_, parallelSwitch_;
    std::shared_ptr<UIButton> fx1Button_, fx2Button_, mixCMark_, mixDMark_, modSrc3Button_, modSrc4Button_;
    std::shared_ptr<VMXRotaryKnob> cKnob_, dKnob_, mod3Knob_, mod4Knob_;
    std::shared_ptr<VMXToggleButton> tabs_[2];
};

}  // namespace vx
