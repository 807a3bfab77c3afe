// FxPathBackView: the lines and arrows of the effect signal-path diagram for one effect type, drawn in
// the diagram's fixed coordinates (FxPathRoutes), with every line erased 2 points around the type's boxes
// (FxPathBoxes) so that the editor's box labels sit in clean gaps. The erasing clears this view's own
// surface only, never what lies beneath it.
//
//   auto diagram = std::make_shared<vx::FxPathBackView>(CGRectMake(0, 0, 271, 240));
//   diagram->setFxType(16);
//   diagram->setModLineColor(highlight);
//   diagram->updateUI();        // redraws only when something changed since the last drawing
#pragma once

#include "platform/graphics/CGContext.h"
#include "platform/uikit/UIView.h"
#include "ui/kit/ChangeMarksView.h"

namespace vx {

class FxPathBackView : public UIView {
  public:
    explicit FxPathBackView(const CGRect& frame);  // initWithFrame:

    // Each setter stores a different value and asks for a redraw (renderRequest, and the view drawn
    // again); the value it already has changes nothing.
    int fxType() const { return fxType_; }
    void setFxType(int fxType);
    const UIColor& leftLineColor() const { return leftLineColor_; }
    void setLeftLineColor(const UIColor& c);
    const UIColor& rightLineColor() const { return rightLineColor_; }
    void setRightLineColor(const UIColor& c);
    const UIColor& modLineColor() const { return modLineColor_; }
    void setModLineColor(const UIColor& c);
    bool renderRequest() const { return renderRequest_; }
    void setRenderRequest(bool r) { renderRequest_ = r; }

    // Redraws while a redraw is asked for.
    void updateUI();
    void drawRect(const CGRect& rect) override;

    // Arrowheads in the current fill colour, tip at `at`.
    static void drawLeftArrow(CGContextRef context, CGPoint at);
    static void drawRightArrow(CGContextRef context, CGPoint at);
    static void drawUpArrow(CGContextRef context, CGPoint at);
    static void drawDownArrow(CGContextRef context, CGPoint at);

  private:
    // Stores a new value of what the drawing shows and asks for a redraw.
    template <class T>
    void change(T& field, const T& value) {
        if (changeAndRedraw(*this, field, value)) renderRequest_ = true;
    }

    int fxType_ = 0;
    UIColor leftLineColor_, rightLineColor_, modLineColor_;
    bool renderRequest_ = true;
};

}  // namespace vx
