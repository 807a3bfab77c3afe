// The crawl's and the monkey's proof of the kept frame, on the program as it is built: a view whose setter
// forgets to ask for a drawing shows old pixels, and the proof names the screen, the view's class and the
// pixels; once the view asks, the frame is right again.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/graphics/ImageContext.h"
#include "platform/uikit/UIWindow.h"
#include "tests/ivelmorantix/crawl/FrameProof.h"
#include "tests/ivelmorantix/crawl/ProgramStage.h"

namespace vx::test {
namespace {

class ForgetfulLamp : public UIView {
  public:
    using UIView::UIView;
    void setLitForgetting(bool lit) { lit_ = lit; }  // the fault: no setNeedsDisplay
    void drawRect(const CGRect&) override {
        CGContextSetFillColorWithColor(UIGraphicsGetCurrentContext(),
                                       lit_ ? UIColor::yellowColor() : UIColor::darkGrayColor());
        CGContextFillRect(UIGraphicsGetCurrentContext(), bounds());
    }

  private:
    bool lit_ = false;
};

TEST(FrameProof, AViewThatChangesWithoutAskingIsNamedWithTheScreenAndItsPixels) {
    ProgramStage stage(DeviceProfile::phone(), "frame-proof");
    auto lamp = std::make_shared<ForgetfulLamp>(CGRectMake(200, 100, 30, 20));
    stage.window()->addSubview(lamp);
    stage.settle();
    EXPECT_EQ(keptFrameFault(stage), "");

    lamp->setLitForgetting(true);
    const std::string fault = keptFrameFault(stage);
    // The phone draws two pixels to the point.
    EXPECT_EQ(fault.rfind("page", 0), 0u) << fault;
    EXPECT_NE(fault.find(": 2400 pixels"), std::string::npos) << fault;
    EXPECT_NE(fault.find("400,200 60x40 in ForgetfulLamp"), std::string::npos) << fault;

    lamp->setNeedsDisplay();
    EXPECT_EQ(keptFrameFault(stage), "");
    lamp->removeFromSuperview();
}

}  // namespace
}  // namespace vx::test
