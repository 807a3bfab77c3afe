// The index strip at a table's right edge: the section index titles one above the other, centred in its
// height. Touching or dragging over it jumps to the title under the finger (once per title reached).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/uikit/UIView.h"

class TableIndexStrip : public UIView {
  public:
    static constexpr double kWidth = 16;  // at least; wider where a title needs it
    using Jump = std::function<void(const std::string& title, int index)>;

    TableIndexStrip();
    const std::vector<std::string>& titles() const { return titles_; }
    void setTitles(std::vector<std::string> titles);
    void setTitleColor(const UIColor& c);               // nil: the tint colour
    void setTrackingBackgroundColor(const UIColor& c);  // while a finger is on it
    void setJump(Jump jump) { jump_ = std::move(jump); }
    // The title under a point (view coordinates), clamped to the first and last.
    int indexAt(CGPoint p) const;
    CGRect rectForTitle(int index) const;
    // The strip's width: kWidth, or the widest title with a margin of 2 on each side.
    double stripWidth() const;

    void touchesBegan(const UITouchSet& touches, UIEvent* event) override;
    void touchesMoved(const UITouchSet& touches, UIEvent* event) override;
    void touchesEnded(const UITouchSet& touches, UIEvent* event) override;
    void touchesCancelled(const UITouchSet& touches, UIEvent* event) override;
    void drawRect(const CGRect& rect) override;
    bool drawsInOwnBacking() const override { return false; }
    void tintColorDidChange() override { setNeedsDisplay(); }

  private:
    double lineHeight() const;
    void track(UITouch* touch);
    std::vector<std::string> titles_;
    UIColor titleColor_, trackingBackground_, restingBackground_;
    Jump jump_;
    int last_ = -1;
    bool tracking_ = false;
};
