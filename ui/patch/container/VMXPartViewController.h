// VMXPartViewController: one kind of oscillator page (pitch, filter, amplifier, bus, envelope or LFO) for
// all four oscillators of the current part at once, under a row of tabs A to D.
//
//   auto tabs = std::make_shared<vx::VMXPartViewController>(vx::OscTabTypeFilter);
//   ... shown by the main screen (its pages 19 to 24) ...
//
// Phone: the four pages lie side by side in a scroll view that only the tabs move; a tab makes its
// oscillator the engine's current one and scrolls its page into view; tabs of oscillators outside the
// program's structure are disabled. Tablet: the pages stand in four columns and the tabs only light the
// oscillators the current program uses (all dark for a part without a program).
// Each column keeps its own oscillator whatever the current oscillator does, so the row always reads
// A..D. The pages are made at each appearance and released at each disappearance. Main thread only.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UIViewController.h"
#include "ui/kit/VMXToggleButton.h"
#include "ui/patch/shared/OscEditingPage.h"

namespace vx {

// The kinds of page the tabs show. A kind equals the main screen's page of the same kind minus 6; its
// patch page container type is the kind plus 3.
enum OscTabType : int {
    OscTabTypePitch = 2,
    OscTabTypeFilter = 3,
    OscTabTypeAmp = 4,
    OscTabTypeBus = 5,
    OscTabTypeEnv = 6,
    OscTabTypeLfo = 7,
};

class VMXPartViewController : public UIViewController {
  public:
    static constexpr double kTabletTabHeight = 40;
    static constexpr double kPhoneTabHeight = 26;
    static constexpr double kGap = 4;

    explicit VMXPartViewController(int type);  // initWithContentType:
    ~VMXPartViewController() override;

    int type() const { return type_; }
    // The four pages while on screen, A to D (each answers OscEditingPage); empty otherwise (and for a
    // kind outside 2..7).
    const std::vector<std::shared_ptr<UIViewController>>& viewControllers() const { return pages_; }
    VMXToggleButton* oscButton(int osc) const { return tabs_[size_t(osc & 3)].get(); }
    UIScrollView* scrollView() const { return scrollView_.get(); }  // phone only

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void viewWillLayoutSubviews() override;
    void viewDidLayoutSubviews() override;

    void setupOutlets();
    void addAllChildren();
    void removeAllChildren();
    void addChild(const std::shared_ptr<UIViewController>& page);
    void removeChild(const std::shared_ptr<UIViewController>& page);

    void oscButtonPushed(UIControl* tab);
    // Scrolls the phone's row so oscillator `osc`'s page stands at its left edge.
    void showOsc(int osc, bool animated);
    virtual void updateUI();

    CGSize viewSize();
    CGRect oscButtonRect(int i);

  private:
    static bool isTablet();

    const int type_;
    std::array<std::shared_ptr<VMXToggleButton>, 4> tabs_;
    std::shared_ptr<UIScrollView> scrollView_;
    std::vector<std::shared_ptr<UIViewController>> pages_;
    std::vector<ObserverToken> observers_;
};

}  // namespace vx
