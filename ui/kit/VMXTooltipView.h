// VMXTooltipView: the value bubble an editor shows above the control under the finger while it drags,
// a description line ("ATTACK") over a value line ("TIME:40, LVL:99"). It holds the bubbles' colours,
// fonts and text insets, makes bubbles (VMXTooltipSubView) on its target view, picks the one to use for
// a control and forwards the texts to it.
//
//   auto tips = std::make_unique<vx::VMXTooltipView>(nullptr);     // on the key window
//   tips->setTextColor(UIColor::whiteColor());
//   tips->setFrame(CGRectIntegral(tips->convertFrame(button)));       // the control under the finger
//   tips->setValueDisplay("TIME:40, LVL:99", "ATTACK", button);
//   tips->setValueDisplay("", nullptr);                               // fades out
//
// The first setFrame makes a bubble; every bubble counts as free once hidden, and that mark is never
// cleared, so one bubble moves from control to control. Each setFrame empties the bubble's rectangle, so
// the display after it places the bubble at once; displays without a setFrame between them spring to the
// new size. With colorInverted the three colours are shown complemented. Releasing the manager removes
// its bubbles. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/UIView.h"
#include "ui/kit/VMXTooltipSubView.h"

namespace vx {

class VMXTooltipView {
  public:
    // initWithView:; nullptr means the application's main window (the key window).
    explicit VMXTooltipView(UIView* targetView);
    ~VMXTooltipView();
    VMXTooltipView(const VMXTooltipView&) = delete;
    VMXTooltipView& operator=(const VMXTooltipView&) = delete;

    // (m - r, m - g, m - b) with m = max + min of the three, alpha kept.
    static UIColor calcComplementaryColor(const UIColor& color);

    // The view's bounds in the target view's coordinates.
    CGRect convertFrame(const UIView* view) const;
    // Picks the bubble for that rectangle (made integral) and makes it current.
    void setFrame(const CGRect& frame);
    // Forwards to the current bubble, if any; an empty value hides it with its fade-out.
    void setValueDisplay(const std::string& value, const std::string& description, UIView* sender);
    void setValueDisplay(const std::string& value, UIView* sender) { setValueDisplay(value, "", sender); }
    void hide();  // every bubble, at once

    bool colorInverted() const { return colorInverted_; }
    void setColorInverted(bool inverted);
    const UIColor& textColor() const { return textColor_; }
    void setTextColor(const UIColor& c);
    const UIColor& textBackgroundColor() const { return textBackgroundColor_; }
    void setTextBackgroundColor(const UIColor& c);
    const UIColor& borderColor() const { return borderColor_; }
    void setBorderColor(const UIColor& c);
    const UIFont& textFont() const { return textFont_; }
    void setTextFont(const UIFont& font);
    const UIFont& descriptionFont() const { return descriptionFont_; }
    void setDescriptionFont(const UIFont& font);
    double textHeightMargin() const { return textHeightMargin_; }
    void setTextHeightMargin(double margin);
    UIEdgeInsets textEdgeInsets() const { return textEdgeInsets_; }
    void setTextEdgeInsets(const UIEdgeInsets& insets);
    UIView* targetView() const { return targetView_.lock().get(); }
    const std::vector<std::shared_ptr<VMXTooltipSubView>>& views() const { return views_; }
    VMXTooltipSubView* currentView() const { return currentView_.lock().get(); }

  private:
    UIColor shown(const UIColor& c) const { return colorInverted_ ? calcComplementaryColor(c) : c; }
    void applyColors(VMXTooltipSubView* view) const;
    void makeCurrent(const std::shared_ptr<VMXTooltipSubView>& view, const CGRect& frame);

    bool colorInverted_ = false;
    UIColor textColor_ = UIColor::colorWithWhite(0, 1);
    UIColor textBackgroundColor_ = UIColor::colorWithWhite(1, 0.8f);
    UIColor borderColor_ = UIColor::colorWithWhite(1, 0.95f);
    UIFont textFont_, descriptionFont_;
    double textHeightMargin_ = 0;
    std::weak_ptr<UIView> targetView_;
    std::vector<std::shared_ptr<VMXTooltipSubView>> views_;
    std::weak_ptr<VMXTooltipSubView> currentView_;
    UIEdgeInsets textEdgeInsets_{};
};

}  // namespace vx
