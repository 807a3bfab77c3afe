// When a change asks the host for a frame: a host redraws its whole window for one, so a property set to
// the value it already has (a timer setting colours every tick) must ask for none.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/uikit/CALayer.h"
#include "platform/uikit/DisplayState.h"
#include "platform/uikit/UILabel.h"

namespace {

struct Setter {
    const char* what;
    std::function<void(CALayer&, UILabel&, bool second)> set;  // second: the other value
};

TEST(FrameRequest, ASetterAsksForAFrameOnlyWhenTheValueChanges) {
    const UIColor red = UIColor::redColor(), blue = UIColor::blueColor();
    const std::vector<Setter> setters = {
        {"background colour", [&](CALayer& l, UILabel&, bool b) { l.setBackgroundColor(b ? blue : red); }},
        {"border colour", [&](CALayer& l, UILabel&, bool b) { l.setBorderColor(b ? blue : red); }},
        {"shadow colour", [&](CALayer& l, UILabel&, bool b) { l.setShadowColor(b ? blue : red); }},
        {"opacity", [](CALayer& l, UILabel&, bool b) { l.setOpacity(b ? 0.25f : 0.5f); }},
        {"shadow opacity", [](CALayer& l, UILabel&, bool b) { l.setShadowOpacity(b ? 0.25f : 0.5f); }},
        {"hidden", [](CALayer& l, UILabel&, bool b) { l.setHidden(!b); }},
        {"masks to bounds", [](CALayer& l, UILabel&, bool b) { l.setMasksToBounds(!b); }},
        {"corner radius", [](CALayer& l, UILabel&, bool b) { l.setCornerRadius(b ? 4 : 8); }},
        {"border width", [](CALayer& l, UILabel&, bool b) { l.setBorderWidth(b ? 1 : 2); }},
        {"shadow radius", [](CALayer& l, UILabel&, bool b) { l.setShadowRadius(b ? 5 : 7); }},
        {"shadow offset", [](CALayer& l, UILabel&, bool b) { l.setShadowOffset({b ? 1.0 : 2.0, 1}); }},
        {"anchor point", [](CALayer& l, UILabel&, bool b) { l.setAnchorPoint({b ? 0.0 : 1.0, 0.5}); }},
        {"transform",
         [](CALayer& l, UILabel&, bool b) { l.setAffineTransform(CGAffineTransformMakeScale(b ? 2 : 3, 1)); }},
        {"label highlighted", [](CALayer&, UILabel& t, bool b) { t.setHighlighted(!b); }},
        {"label enabled", [](CALayer&, UILabel& t, bool b) { t.setEnabled(b); }},
    };
    for (const Setter& s : setters) {
        SCOPED_TRACE(s.what);
        auto layer = std::make_shared<CALayer>();
        auto label = std::make_shared<UILabel>(CGRectMake(0, 0, 80, 20));
        uint64_t before = DisplayState::generation();
        s.set(*layer, *label, false);
        EXPECT_NE(DisplayState::generation(), before) << "a new value asks for a frame";
        before = DisplayState::generation();
        s.set(*layer, *label, false);
        EXPECT_EQ(DisplayState::generation(), before) << "the same value asks for none";
        s.set(*layer, *label, true);
        EXPECT_NE(DisplayState::generation(), before) << "another value asks again";
    }
}

}  // namespace
