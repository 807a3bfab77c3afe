// A view tree that uses every part of the interface layer: nested and scaled views, clipping, rounded
// corners, borders and shadows, a label in every registered font, a button, an image view with a drawn
// image, a shape layer arc and a gradient. The window-host demo shows it; the headless tests render it.
#pragma once

#include <memory>
#include <vector>

#include "platform/uikit/CAShapeLayer.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIView.h"

struct DemoViewTree {
    std::shared_ptr<UIView> root;        // fills the window
    std::shared_ptr<UIView> scaled;      // carries a 1.33 scale transform
    std::shared_ptr<UIView> clipper;     // rounded, clips its oversized child
    std::shared_ptr<UIView> overflow;    // larger than the clipper: only its inside part shows
    std::shared_ptr<UIView> fontColumn;  // one label per registered font
    std::vector<std::shared_ptr<UILabel>> fontLabels;
    std::shared_ptr<UIButton> button;
    std::shared_ptr<UIImageView> imageView;
    std::shared_ptr<CAShapeLayer> arc;
    std::shared_ptr<UIView> gradient;
};

inline constexpr double kDemoScale = 1.33;
// The panel colour of the clipper (the tests look for it).
UIColor demoPanelColor();
DemoViewTree buildDemoViewTree(CGSize windowSize);
