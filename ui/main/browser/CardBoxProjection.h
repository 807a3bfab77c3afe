// Where the faces of the card box fall on the screen: a box of the card's size at the scene's origin,
// turned by an angle about its vertical axis, seen by a camera at (0, 0, 5) looking down the z axis
// with a 60-degree vertical field of view, in a view of the given size. Faces turned away from the camera
// are left out; the others come back to front, each with its corners in the order of its picture's
// top-left, top-right, bottom-right and bottom-left.
//
//   for (const CardBoxFace& face : projectCardBox(size, angle, bounds.size)) draw(face);
#pragma once

#include <array>
#include <vector>

#include "platform/graphics/Geometry.h"
#include "ui/shared/select/CardBoxDisplay.h"

namespace vx {

enum class CardBoxSide { Front, Right, Back, Left, Top, Bottom };

struct CardBoxPoint {
    double x = 0, y = 0, z = 0;
};

struct CardBoxFace {
    CardBoxSide side = CardBoxSide::Front;
    std::array<CardBoxPoint, 4> corners3D{};  // turned, in scene units
    std::array<CGPoint, 4> corners{};         // on the screen, in points
    double distance = 0;                      // of the face's centre from the camera
};

inline constexpr double kCardBoxCameraZ = 5;

// The screen point of a turned scene point.
CGPoint projectCardBoxPoint(const CardBoxPoint& p, CGSize view);

std::vector<CardBoxFace> projectCardBox(const BrowserCardSize& size, double angle, CGSize view);

// The area a face covers on the screen.
double cardBoxFaceArea(const CardBoxFace& face);

}  // namespace vx
