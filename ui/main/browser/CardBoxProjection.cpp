/*
 * Projects the card box through a pinhole camera: the corners of six faces are turned about the y
 * axis, then scaled by the focal length over their depth. projectCardBox drops faces whose outward
 * normal points away from the camera. It sorts the rest by centre distance, far first, so painting
 * in that order lets near faces cover far ones. cardBoxFaceArea applies the shoelace formula to a
 * face's projected corners.
 */
#include "ui/main/browser/CardBoxProjection.h"

#include <algorithm>
#include <cmath>

namespace vx {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Half of the 60-degree vertical field of view.
constexpr double kHalfFieldOfView = 30 * kPi / 180;

// Turns a point about the y axis, where c and s are the cosine and sine of the angle. Example: at
// a quarter turn (c = 0, s = 1), (1, 0, 0) goes to (0, 0, -1) and (0, 0, 1) goes to (1, 0, 0).
CardBoxPoint turned(const CardBoxPoint& p, double c, double s) {
    return {p.x * c + p.z * s, p.y, -p.x * s + p.z * c};
}

}  // namespace

CGPoint projectCardBoxPoint(const CardBoxPoint& p, CGSize view) {
    // A point at y = depth · tan 30° lands on the top edge. Example: a view 140 high gives a focal
    // length of 70 / 0.577 ≈ 121.2.
    const double focal = view.height / 2 / std::tan(kHalfFieldOfView);
    // The clamp keeps a point at or behind the camera's plane from dividing by zero or by a
    // negative depth.
    const double depth = std::max(kCardBoxCameraZ - p.z, 1e-6);
    // Screen y grows downward, so scene y is subtracted.
    return {view.width / 2 + focal * p.x / depth, view.height / 2 - focal * p.y / depth};
}

std::vector<CardBoxFace> projectCardBox(const BrowserCardSize& size, double angle, CGSize view) {
    // Half extents: the box is centred on the origin.
    const double w = size.Width / 2.0, h = size.Height / 2.0, d = size.Depth / 2.0;
    struct Side {
        CardBoxSide side;
        CardBoxPoint normal;
        std::array<CardBoxPoint, 4> corners;
    };
    // Normals point outward, and each face's corners run top-left, top-right, bottom-right,
    // bottom-left as seen from outside. That is why the back face starts at +x.
    const std::array<Side, 6> sides = {{
        {CardBoxSide::Front, {0, 0, 1}, {{{-w, h, d}, {w, h, d}, {w, -h, d}, {-w, -h, d}}}},
        {CardBoxSide::Right, {1, 0, 0}, {{{w, h, d}, {w, h, -d}, {w, -h, -d}, {w, -h, d}}}},
        {CardBoxSide::Back, {0, 0, -1}, {{{w, h, -d}, {-w, h, -d}, {-w, -h, -d}, {w, -h, -d}}}},
        {CardBoxSide::Left, {-1, 0, 0}, {{{-w, h, -d}, {-w, h, d}, {-w, -h, d}, {-w, -h, -d}}}},
        {CardBoxSide::Top, {0, 1, 0}, {{{-w, h, -d}, {w, h, -d}, {w, h, d}, {-w, h, d}}}},
        {CardBoxSide::Bottom, {0, -1, 0}, {{{-w, -h, d}, {w, -h, d}, {w, -h, -d}, {-w, -h, -d}}}},
    }};
    const double c = std::cos(angle), s = std::sin(angle);
    std::vector<CardBoxFace> faces;
    for (const Side& side : sides) {
        CardBoxFace face;
        face.side = side.side;
        CardBoxPoint centre{};
        for (size_t k = 0; k < 4; ++k) {
            face.corners3D[k] = turned(side.corners[k], c, s);
            face.corners[k] = projectCardBoxPoint(face.corners3D[k], view);
            // The centre is the mean of the four turned corners.
            centre.x += face.corners3D[k].x / 4;
            centre.y += face.corners3D[k].y / 4;
            centre.z += face.corners3D[k].z / 4;
        }
        const CardBoxPoint n = turned(side.normal, c, s);
        // The vector from the face's centre to the camera at (0, 0, kCardBoxCameraZ).
        const CardBoxPoint toCamera{-centre.x, -centre.y, kCardBoxCameraZ - centre.z};
        // A face is kept only when its outside faces the camera; the small threshold also drops
        // faces seen edge-on. Example: at angle 0 the front gives (0,0,1)·(0,0,5−d) > 0 and is
        // kept, while the back gives −(5+d) < 0 and is dropped.
        if (n.x * toCamera.x + n.y * toCamera.y + n.z * toCamera.z <= 1e-9) continue;  // turned away
        face.distance =
            std::sqrt(toCamera.x * toCamera.x + toCamera.y * toCamera.y + toCamera.z * toCamera.z);
        faces.push_back(face);
    }
    // Farthest first, for painter's order.
    std::sort(faces.begin(), faces.end(),
              [](const CardBoxFace& a, const CardBoxFace& b) { return a.distance > b.distance; });
    return faces;
}

// Shoelace formula: half the absolute sum of the cross products of consecutive corners, which
// works in either winding.
double cardBoxFaceArea(const CardBoxFace& face) {
    double twice = 0;
    for (size_t k = 0; k < 4; ++k) {
        const CGPoint& a = face.corners[k];
        const CGPoint& b = face.corners[(k + 1) % 4];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::fabs(twice) / 2;
}

}  // namespace vx
