// Where the main screen puts its pieces, for a window's bounds and device: the header bar, the tablet's
// submenu, the band above the part selector, the part selector column, the mini keyboard, the editor
// pages (right of the selector) and the wide pages and sound browser (the selector's column as well).
// Pages and bars are scaled by the page scale: a page given a frame F lays itself out in F / scale.
//
//   vx::MainScreenFrames frames(window->bounds(), vx::deviceTypeFor(idiom, width), tablet);
//   page->view()->setTransform(CGAffineTransformMakeScale(frames.scale(), frames.scale()));
//   page->view()->setFrame(frames.calcBrowserViewFrame());
#pragma once

#include "platform/graphics/Geometry.h"
#include "ui/kit/DeviceType.h"

namespace vx {

class MainScreenFrames {
  public:
    // The page scale of a device class: 1.33 on a large tablet, 0.9 .. 48/71 on the smaller phones, else 1.
    static double editorViewFrameScale(DeviceType type);
    // The letter-box inset of the smallest phones (top and bottom), else 0.
    static double verticalInset(DeviceType type);

    MainScreenFrames(const CGRect& bounds, DeviceType type, bool tablet);
    // The frames for the device the interface runs on now (its idiom and screen width).
    static MainScreenFrames forCurrentDevice(const CGRect& bounds);

    double scale() const { return scale_; }
    CGRect mainmenuViewFrame() const;  // the header bar: 50 x scale high on tablets, 44 on phones
    CGRect submenuViewFrame() const;
    CGRect calcLcdFrame() const;
    CGRect miniKeyboardViewFrame() const;
    CGRect partSelectViewFrame() const;
    CGRect calcEditorFrame() const;
    CGRect calcBrowserViewFrame() const;

  private:
    CGRect bounds_;
    double scale_, inset_;
    bool tablet_;
};

}  // namespace vx
