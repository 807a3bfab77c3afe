// UISegmentedControl: a row of titled segments, one of them selected (or none: UISegmentedControlNoSegment).
// A tap released on another segment selects it and sends UIControlEventValueChanged (a momentary control
// lights it only while pressed). Drawn in its tint colour: the frame, the dividers and the selected
// segment's fill; the titles in the tint colour, the selected one in white, unless title text attributes
// for the state say otherwise. Defaults for new controls come from UISegmentedControl::appearance().
#pragma once

#include <string>
#include <vector>

#include "platform/uikit/NSAttributedString.h"
#include "platform/uikit/UIControl.h"

inline constexpr int UISegmentedControlNoSegment = -1;

class UISegmentedControl : public UIControl {
  public:
    struct Appearance {
        UIColor tintColor;
        void setTintColor(const UIColor& c) { tintColor = c; }
    };
    static Appearance& appearance();

    UISegmentedControl();
    explicit UISegmentedControl(const std::vector<std::string>& items);  // initWithItems:

    int numberOfSegments() const { return static_cast<int>(segments_.size()); }
    void insertSegmentWithTitle(const std::string& title, int atIndex, bool animated);
    void removeSegmentAtIndex(int index, bool animated);
    void removeAllSegments();
    std::string titleForSegmentAtIndex(int index) const;
    void setTitle(const std::string& title, int forSegmentAtIndex);
    void setEnabledForSegmentAtIndex(bool enabled, int index);
    bool isEnabledForSegmentAtIndex(int index) const;
    void setWidth(double width, int forSegmentAtIndex);  // 0: an equal share
    double widthForSegmentAtIndex(int index) const;
    int selectedSegmentIndex() const { return selected_; }
    void setSelectedSegmentIndex(int index);  // no event
    bool isMomentary() const { return momentary_; }
    void setMomentary(bool m) { momentary_ = m; }
    void setTitleTextAttributes(const NSTextAttributes& attributes, unsigned forState);
    NSTextAttributes titleTextAttributesForState(unsigned state) const;

    // The segment under a point (view coordinates), or UISegmentedControlNoSegment.
    int segmentAtPoint(CGPoint p) const;
    CGRect rectForSegment(int index) const;

    CGSize sizeThatFits(CGSize size) const override;
    bool beginTrackingWithTouch(UITouch* touch, UIEvent* event) override;
    bool continueTrackingWithTouch(UITouch* touch, UIEvent* event) override;
    void endTrackingWithTouch(UITouch* touch, UIEvent* event) override;
    void cancelTrackingWithEvent(UIEvent* event) override;
    void drawRect(const CGRect& rect) override;
    bool drawsInOwnBacking() const override { return false; }
    void tintColorDidChange() override { setNeedsDisplay(); }

  private:
    struct Segment {
        std::string title;
        bool enabled = true;
        double width = 0;
    };
    std::vector<Segment> segments_;
    int selected_ = UISegmentedControlNoSegment;
    int pressed_ = UISegmentedControlNoSegment;
    bool momentary_ = false;
    NSTextAttributes normal_, selectedAttributes_, highlighted_, disabled_;
};
