// The card box: where its faces fall as it turns, what it draws without a picture, how it turns on the
// interface clock, stands still when disabled, turns under a drag, and stops when it is not shown.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/uikit/HeadlessHost.h"
#include "platform/uikit/UITouch.h"
#include "ui/main/browser/CardBoxProjection.h"
#include "ui/main/browser/CardBoxView.h"
#include "ui/main/browser/R5GLCardViewController.h"
#include "ui/shared/select/R5CardSelector.h"

namespace vx {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr CGSize kView{140, 140};

const CardBoxFace* faceOf(const std::vector<CardBoxFace>& faces, CardBoxSide side) {
    for (const CardBoxFace& f : faces)
        if (f.side == side) return &f;
    return nullptr;
}

TEST(CardBoxProjection, TheBoxShowsItsFrontThenTurnsEdgeOnThenShowsItsBack) {
    const BrowserCardSize size = kStripCardSize;
    const double focal = kView.height / 2 / std::tan(kPi / 6);

    // Facing the camera: only the front, centred, as wide as the card at its distance.
    auto faces = projectCardBox(size, 0, kView);
    ASSERT_EQ(faces.size(), 1u);
    const CardBoxFace front = faces[0];
    EXPECT_EQ(front.side, CardBoxSide::Front);
    const double depth = kCardBoxCameraZ - size.Depth / 2;
    EXPECT_NEAR(front.corners[1].x - front.corners[0].x, focal * size.Width / depth, 1e-9);
    EXPECT_NEAR(front.corners[3].y - front.corners[0].y, focal * size.Height / depth, 1e-9);
    EXPECT_NEAR((front.corners[0].x + front.corners[1].x) / 2, kView.width / 2, 1e-9);

    struct Case {
        double angle;
        std::vector<CardBoxSide> shown;  // back to front
    };
    const Case cases[] = {
        {kPi / 4, {CardBoxSide::Left, CardBoxSide::Front}},
        {kPi / 2, {CardBoxSide::Front}},  // edge-on: the front is a sliver (the side of 0.1 units)
        {3 * kPi / 4, {CardBoxSide::Left, CardBoxSide::Back}},
        {kPi, {CardBoxSide::Back}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        faces = projectCardBox(size, c.angle, kView);
        std::vector<CardBoxSide> sides;
        for (size_t i = 0; i < faces.size(); ++i) {
            sides.push_back(faces[i].side);
            if (i > 0) {
                EXPECT_GE(faces[i - 1].distance, faces[i].distance);
            }
        }
        if (c.angle == kPi / 2) {
            // Edge-on the face seen is the thin side that carries on from the front's right edge.
            ASSERT_EQ(faces.size(), 1u);
            EXPECT_LT(cardBoxFaceArea(faces[0]), 0.02 * cardBoxFaceArea(front) * 10);
            EXPECT_EQ(faceOf(faces, CardBoxSide::Back), nullptr);
            continue;
        }
        std::sort(sides.begin(), sides.end());
        auto wanted = c.shown;
        std::sort(wanted.begin(), wanted.end());
        EXPECT_EQ(sides, wanted);
    }
    // The picture on the back reads the right way round from behind.
    faces = projectCardBox(size, kPi, kView);
    EXPECT_LT(faces[0].corners[0].x, faces[0].corners[1].x);
}

// A box in a 140-point holder in a window, as the strip places it.
struct BoxPage {
    BoxPage() {
        holder = std::make_shared<UIViewController>();
        box = std::make_shared<R5GLCardViewController>();
        holder->view()->setBackgroundColor(UIColor::colorWithRed(1, 0, 0, 1));
        holder->addChildViewController(box);
        box->view()->setFrame(CGRectMake(0, 0, 140, 140));
        holder->view()->addSubview(box->viewRef());
        box->didMoveToParentViewController(holder.get());
    }
    void show() {
        host.window()->setRootViewController(holder);
        host.runPending();
        appeared = host.now();
    }
    unsigned pixel(double x, double y) {
        const UIImageRef image = host.render();
        const double s = image->scale();
        return image->pixelAt(int(x * s), int(y * s));
    }
    HeadlessHost host;
    std::shared_ptr<UIViewController> holder;
    std::shared_ptr<R5GLCardViewController> box;
    double appeared = 0;
};

TEST(CardBox, ANameWithoutAPictureGivesAWhiteBoxOfTheSetSize) {
    for (const char* name : {"", "No-Such-Card"}) {
        SCOPED_TRACE(name);
        BoxPage b;
        b.box->setCardSize({1.0f, 2.0f, 0.2f, 0});
        b.box->setCardName(name);
        b.box->setEnabled(false);
        b.show();
        EXPECT_FALSE(b.box->sceneView()->picture());
        const double focal = 70 / std::tan(kPi / 6), halfWidth = focal * 0.5 / (kCardBoxCameraZ - 0.1);
        // White lit at 0.9 inside, clear outside, the edge where the size puts it.
        EXPECT_EQ(b.pixel(70, 70), 0xFFE6E6E6u);
        EXPECT_EQ(b.pixel(70 + halfWidth - 2, 70) >> 24, 0xFFu);
        EXPECT_EQ(b.pixel(70 + halfWidth + 2, 70), 0xFFFF0000u);  // the holder's red
    }
    // With a picture, the front shows it.
    BoxPage p;
    p.box->setCardSize(kStripCardSize);
    p.box->setCardName("C-Bank4");
    p.box->setEnabled(false);
    p.show();
    EXPECT_TRUE(p.box->sceneView()->picture());
    EXPECT_NE(p.pixel(70, 70), 0xFFE6E6E6u);
}

TEST(CardBox, TurnsOnceInSixteenSecondsWhileShownAndEnabled) {
    BoxPage b;
    b.box->setCardName("C-Bank1");
    b.show();
    EXPECT_TRUE(b.box->isTurning());
    b.host.advanceTo(b.appeared + 4.0);
    EXPECT_NEAR(std::fmod(b.box->sceneView()->angle(), 2 * kPi), kPi / 2, 2 * kPi / 16 / 30 + 1e-9);
    b.host.advanceTo(b.appeared + 8.0);
    EXPECT_NEAR(b.box->sceneView()->angle(), kPi, 2 * kPi / 16 / 30 + 1e-9);

    // Not shown by the strip: no more frames; shown again: it turns on.
    b.box->setShown(false);
    EXPECT_FALSE(b.box->isTurning());
    const double still = b.box->sceneView()->angle();
    b.host.advance(1.0);
    EXPECT_EQ(b.box->sceneView()->angle(), still);
    b.box->setShown(true);
    EXPECT_TRUE(b.box->isTurning());

    // A drag to the right turns it further.
    b.box->setEnabled(false);
    b.host.window()->setRootViewController(nullptr);  // gone: it stops
    b.host.runPending();
    EXPECT_FALSE(b.box->isTurning());
    b.show();  // the next appearance takes the disabled state: it faces the camera and stands still
    EXPECT_FALSE(b.box->isTurning());
    EXPECT_EQ(b.box->sceneView()->angle(), 0);
    b.host.advance(3.0);
    EXPECT_EQ(b.box->sceneView()->angle(), 0);
    b.host.drag(CGPointMake(30, 70), CGPointMake(100, 70), 0.2);
    EXPECT_NEAR(b.box->sceneView()->angle(), 70.0 / 140 * CardBoxView::kDragTurnPerWidth, 1e-9);
}

TEST(CardBox, NoFrameReachesABoxThatIsGone) {
    BoxPage b;
    b.show();
    std::weak_ptr<R5GLCardViewController> weak = b.box;
    ASSERT_TRUE(b.box->isTurning());
    b.holder->view()->subviews().front()->removeFromSuperview();
    b.box->removeFromParentViewController();
    b.box.reset();
    EXPECT_TRUE(weak.expired());
    b.host.advance(2.0);  // the sanitizers watch for a frame into the dead box
}

}  // namespace
}  // namespace vx
