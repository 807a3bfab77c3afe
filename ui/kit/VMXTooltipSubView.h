// VMXTooltipSubView: one value bubble, made and moved by VMXTooltipView. The view lies exactly over the
// control it annotates (its frame is the control's frame in the bubble's superview) and takes no
// touches; the visible bubble, a bordered rounded rectangle with a description line over a value line,
// stands 16 pt above it (or 8 pt below when there is no room above) and is kept inside the superview.
//
// Showing a value fades the bubble in (opacity 0 to 1 and scale 0.5 to 1, 0.15 s, ease-out) when it was
// invisible; an empty value fades it out (opacity 1 to 0, scale 1 to 0.8, 0.125 s), after which the view's
// alpha is 0. A bubble already placed moves to a new place with a spring (0.4 s, damping 0.8); one whose
// bubble rectangle was reset to empty is placed at once.
#pragma once

#include <memory>
#include <string>

#include "platform/graphics/TextLayout.h"
#include "platform/uikit/CAAnimation.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIView.h"

namespace vx {

class VMXTooltipSubView : public UIView, public CAAnimationDelegate {
  public:
    static constexpr double kCornerRadius = 8;
    static constexpr double kBorderWidth = 2;
    static constexpr double kGapAbove = 16;    // between the bubble and the control above it
    static constexpr double kGapBelow = 8;     // below it, when there is no room above
    static constexpr double kTextMarginX = 8;  // around the text, each side
    static constexpr double kTextMarginY = 4;
    static constexpr float kMinimumWidthFactor = 1.6f;  // the text is at least 1.6 x its height wide
    static constexpr double kFadeInDuration = 0.15;
    static constexpr double kFadeOutDuration = 0.125;
    static constexpr float kFadeInScale = 0.5f;
    static constexpr float kFadeOutScale = 0.8f;
    static constexpr double kMoveDuration = 0.4;
    static constexpr float kMoveDamping = 0.8f;
    static constexpr double kMoveVelocity = 1.0;

    explicit VMXTooltipSubView(const CGRect& frame);  // initWithFrame:

    // Keeps the sender (weakly) and the texts; a non-empty value shows them, an empty one fades out.
    void setValueDisplay(const std::string& value, const std::string& description, UIView* sender);
    void updateLabelFrame();
    void presentTooltip();            // the fade-in
    void hideTooltipWithAnimation();  // the fade-out
    void hideForce();                 // hidden at once, bubble rectangle emptied

    void setTextColor(const UIColor& c);            // both lines
    void setTextBackgroundColor(const UIColor& c);  // the bubble's fill
    void setBorderColor(const UIColor& c);
    void setTextFont(const UIFont& font);         // the value line (nil: the label's default)
    void setDescriptionFont(const UIFont& font);  // the description line
    void setTextEdgeInsets(const UIEdgeInsets& insets) { textEdgeInsets_ = insets; }
    void setTextHeightMargin(double margin) { textHeightMargin_ = margin; }

    // A completed fade-out leaves the view at alpha 0.
    void animationDidStop(CAAnimation* animation, bool finished) override;

    bool hiddenFlag() const { return hiddenFlag_; }
    UILabel* backgroundView() const { return backgroundView_.get(); }
    UILabel* descLabel() const { return descLabel_.get(); }
    UILabel* valueLabel() const { return valueLabel_.get(); }
    const TextStyle& textStyle() const { return textStyle_; }
    const std::string& valueStr() const { return valueStr_; }
    const std::string& descStr() const { return descStr_; }
    double textHeightMargin() const { return textHeightMargin_; }
    UIView* sender() const { return sender_.lock().get(); }
    UIEdgeInsets textEdgeInsets() const { return textEdgeInsets_; }
    // The bubble is shown: its layer's model opacity is 1.
    bool isShowing() const;

  private:
    friend class VMXTooltipView;
    void resetBubbleFrame();  // empties the bubble rectangle, so the next display places it at once
    CGSize measure(const std::string& text, const UIFont& font) const;

    bool hiddenFlag_ = true;
    std::shared_ptr<UILabel> backgroundView_;
    std::shared_ptr<UILabel> descLabel_, valueLabel_;
    TextStyle textStyle_;
    std::string valueStr_, descStr_;
    double textHeightMargin_ = 0;
    std::weak_ptr<UIView> sender_;
    UIEdgeInsets textEdgeInsets_{};
};

}  // namespace vx
