// When a change asks the host for a frame: a frame draws again what changed, so a property set to the
// value it already has (a timer setting colours every tick) must ask for none.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/uikit/CALayer.h"
#include "platform/uikit/DisplayState.h"
#include "platform/uikit/UILabel.h"

namespace {

using Layer = CALayer;
using Label = UILabel;

// Pairs a name with a lambda that sets one property on a layer or a label. `second` picks between
// two different values, so the same setter can set one value twice and then the other.
struct Setter {
    const char* what;
    std::function<void(Layer&, Label&, bool second)> set;  // second: the other value
};

// DisplayState::generation() is read around each set, and a changed generation counts as a request
// for a frame.
TEST(FrameRequest, ASetterAsksForAFrameOnlyWhenTheValueChanges) {
    const UIColor red = UIColor::redColor(), blue = UIColor::blueColor();
    // The colour lambdas capture red and blue by reference, and both outlive the vector. Boolean
    // properties are set to !b, and enabled to b, so the first call (false) gives one value and
    // the later call (true) gives the other.
    const std::vector<Setter> setters = {
        {"background colour", [&](Layer& l, Label&, bool b) { l.setBackgroundColor(b ? blue : red); }},
        {"border colour", [&](Layer& l, Label&, bool b) { l.setBorderColor(b ? blue : red); }},
        {"shadow colour", [&](Layer& l, Label&, bool b) { l.setShadowColor(b ? blue : red); }},
        {"opacity", [](Layer& l, Label&, bool b) { l.setOpacity(b ? 0.25f : 0.5f); }},
        {"shadow opacity", [](Layer& l, Label&, bool b) { l.setShadowOpacity(b ? 0.25f : 0.5f); }},
        {"hidden", [](Layer& l, Label&, bool b) { l.setHidden(!b); }},
        {"masks to bounds", [](Layer& l, Label&, bool b) { l.setMasksToBounds(!b); }},
        {"corner radius", [](Layer& l, Label&, bool b) { l.setCornerRadius(b ? 4 : 8); }},
        {"border width", [](Layer& l, Label&, bool b) { l.setBorderWidth(b ? 1 : 2); }},
        {"shadow radius", [](Layer& l, Label&, bool b) { l.setShadowRadius(b ? 5 : 7); }},
        {"shadow offset", [](Layer& l, Label&, bool b) { l.setShadowOffset(CGSizeMake(b ? 1 : 2, 1)); }},
        {"anchor point", [](Layer& l, Label&, bool b) { l.setAnchorPoint(CGPointMake(b ? 0 : 1, 0.5)); }},
        {"transform",
         [](Layer& l, Label&, bool b) { l.setAffineTransform(CGAffineTransformMakeScale(b ? 2 : 3, 1)); }},
        {"label highlighted", [](Layer&, Label& t, bool b) { t.setHighlighted(!b); }},
        {"label enabled", [](Layer&, Label& t, bool b) { t.setEnabled(b); }},
    };
    for (const Setter& s : setters) {
        SCOPED_TRACE(s.what);
        // Each setter gets a fresh layer and label. Its first call must therefore change something
        // on a new object for the first expectation to hold.
        auto layer = std::make_shared<CALayer>();
        auto label = std::make_shared<UILabel>(CGRectMake(0, 0, 80, 20));
        uint64_t before = DisplayState::generation();
        s.set(*layer, *label, false);
        EXPECT_NE(DisplayState::generation(), before) << "a new value asks for a frame";
        // `before` is read again so that only the repeated set with the same value is measured.
        before = DisplayState::generation();
        s.set(*layer, *label, false);
        EXPECT_EQ(DisplayState::generation(), before) << "the same value asks for none";
        // This is compared against the same `before`, so it passes only if the other value bumps
        // the generation.
        s.set(*layer, *label, true);
        EXPECT_NE(DisplayState::generation(), before) << "another value asks again";
    }
}

}  // namespace
