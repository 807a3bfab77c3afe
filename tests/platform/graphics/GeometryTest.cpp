/*
 * Checks the rect, point and affine transform helpers against results worked out by hand. It
 * covers null rects, half-open containment, outward rounding and the handling of a transform that
 * cannot be inverted.
 */
#include <gtest/gtest.h>

#include "platform/graphics/Geometry.h"

namespace {

// Pairs a computed rect with the one expected and a label printed on failure.
struct RectCase {
    const char* what;
    CGRect got;
    CGRect want;
};

TEST(Geometry, RectHelpers) {
    const CGRect r = CGRectMake(10, 20, 100, 50);
    // For example, the union spans x 10 to 210 and y 0 to 70, and the intersection spans x 50 to
    // 110 and y 20 to 40. Integral rounds outward: max x 10.7 becomes 11 and max y 4.5 becomes 5.
    const RectCase cases[] = {
        {"inset", CGRectInset(r, 5, 10), CGRectMake(15, 30, 90, 30)},
        {"outset", CGRectInset(r, -5, -5), CGRectMake(5, 15, 110, 60)},
        {"offset", CGRectOffset(r, -10, 5), CGRectMake(0, 25, 100, 50)},
        {"union", CGRectUnion(r, CGRectMake(200, 0, 10, 10)), CGRectMake(10, 0, 200, 70)},
        {"union with null", CGRectUnion(CGRectNull, r), r},
        {"intersection", CGRectIntersection(r, CGRectMake(50, 0, 100, 40)), CGRectMake(50, 20, 60, 20)},
        {"integral", CGRectIntegral(CGRectMake(0.5, 1.2, 10.2, 3.3)), CGRectMake(0, 1, 11, 4)},
        {"negative size standardised", CGRectStandardize(CGRectMake(10, 10, -5, -5)), CGRectMake(5, 5, 5, 5)},
        {"insets", UIEdgeInsetsInsetRect(r, UIEdgeInsetsMake(1, 2, 3, 4)), CGRectMake(12, 21, 94, 46)},
        {"scaled bounding box", CGRectApplyAffineTransform(r, CGAffineTransformMakeScale(2, 0.5)),
         CGRectMake(20, 10, 200, 25)},
    };
    for (const auto& c : cases) EXPECT_TRUE(CGRectEqualToRect(c.got, c.want)) << c.what;
    EXPECT_TRUE(CGRectIsNull(CGRectIntersection(r, CGRectMake(500, 500, 1, 1))));
    // Insetting by 60 on each side of a width of 100 leaves -20, so the result is the null rect.
    EXPECT_TRUE(CGRectIsNull(CGRectInset(r, 60, 0)));  // would turn negative
}

TEST(Geometry, MinMidMaxAndContainment) {
    const CGRect r = CGRectMake(10, 20, 100, 50);
    EXPECT_EQ(CGRectGetMinX(r), 10);
    // Mid values are the min plus half the size: 10 + 100/2 = 60 and 20 + 50/2 = 45.
    EXPECT_EQ(CGRectGetMidX(r), 60);
    EXPECT_EQ(CGRectGetMaxX(r), 110);
    EXPECT_EQ(CGRectGetMinY(r), 20);
    EXPECT_EQ(CGRectGetMidY(r), 45);
    EXPECT_EQ(CGRectGetMaxY(r), 70);
    // Min edges belong to the rect, max edges do not (adjacent rects never share a point).
    EXPECT_TRUE(CGRectContainsPoint(r, {10, 20}));
    EXPECT_FALSE(CGRectContainsPoint(r, {110, 45}));
    EXPECT_FALSE(CGRectContainsPoint(r, {60, 70}));
    EXPECT_FALSE(CGRectContainsPoint(CGRectNull, {0, 0}));
    EXPECT_TRUE(CGRectContainsRect(r, CGRectMake(10, 20, 100, 50)));
    EXPECT_FALSE(CGRectIntersectsRect(r, CGRectMake(110, 20, 10, 10)));  // touching edges only
}

TEST(Geometry, TransformsInvertAndCompose) {
    const CGAffineTransform s = CGAffineTransformMakeScale(1.33, 1.33);
    // Translating an existing transform applies the translation before the scale, so (3, 7)
    // becomes (13, 3) and then (13 × 1.33, 3 × 1.33).
    const CGAffineTransform t = CGAffineTransformTranslate(s, 10, -4);  // translate, then scale
    const CGPoint p = CGPointApplyAffineTransform({3, 7}, t);
    EXPECT_NEAR(p.x, 13 * 1.33, 1e-12);
    EXPECT_NEAR(p.y, 3 * 1.33, 1e-12);
    const CGPoint back = CGPointApplyAffineTransform(p, CGAffineTransformInvert(t));
    EXPECT_NEAR(back.x, 3, 1e-12);
    EXPECT_NEAR(back.y, 7, 1e-12);
    // A singular transform is left as it is rather than inverted into infinities.
    const CGAffineTransform zero = CGAffineTransformMakeScale(0, 1);
    EXPECT_EQ(CGAffineTransformInvert(zero), zero);
}

}  // namespace
