// SPDX-License-Identifier: GPL-3.0-or-later
#include "attitude_model.h"

#include <cmath>
#include <numbers>

namespace {

// Builds a camera body once from flat coloured faces and turns single points of it to an attitude.
// Two boxes and a lens are appended to one vector in body coordinates, and CameraBodyModel hands
// out that same vector for each repaint. RotateToAttitude leaves the model untouched, so PaintBody
// turns the original corners afresh and rounding errors do not build up. Winding matters
// throughout: PaintBody takes each normal from a face's first three corners and drops faces that
// point away.
constexpr std::array<int, 3> kBodyColour = {70, 74, 82};
constexpr std::array<int, 3> kFrontColour = {190, 192, 200};
constexpr std::array<int, 3> kLensColour = {28, 28, 32};
constexpr std::array<int, 3> kGlassColour = {60, 110, 190};
constexpr std::array<int, 3> kMountColour = {150, 150, 158};

// Six faces of an axis-aligned box, each wound counter-clockwise seen from outside.
void AddBox(std::vector<ModelFace>& faces, Point3 low, Point3 high, std::array<int, 3> colour,
            std::array<int, 3> frontColour)
{
    const double x0 = low.x, y0 = low.y, z0 = low.z, x1 = high.x, y1 = high.y, z1 = high.z;
    // Here the first edge runs along +x and the third corner lies further up, so their cross
    // product points to +z, out of the front. This holds only while low is below high on each
    // axis.
    faces.push_back({{{x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}}, frontColour});
    faces.push_back({{{x1, y0, z0}, {x0, y0, z0}, {x0, y1, z0}, {x1, y1, z0}}, colour});
    faces.push_back({{{x1, y0, z1}, {x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}}, colour});
    faces.push_back({{{x0, y0, z0}, {x0, y0, z1}, {x0, y1, z1}, {x0, y1, z0}}, colour});
    faces.push_back({{{x0, y1, z1}, {x1, y1, z1}, {x1, y1, z0}, {x0, y1, z0}}, colour});
    faces.push_back({{{x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}}, colour});
}

// A lens: an octagonal barrel along z, closed by a dark rim with the glass just in front of it.
void AddLens(std::vector<ModelFace>& faces, double radius, double zBack, double zFront)
{
    constexpr int kSides = 8;
    // The gap gives the glass a greater depth than the rim when the lens faces the viewer, so the
    // depth sort paints it last; at equal depth the rim could cover it.
    constexpr double kGlassOffset = 0.01;
    std::vector<Point3> rim;
    std::vector<Point3> front;
    for (int side = 0; side < kSides; ++side) {
        const double a0 = 2.0 * std::numbers::pi * side / kSides;
        const double a1 = 2.0 * std::numbers::pi * (side + 1) / kSides;
        const Point3 p0{radius * std::cos(a0), radius * std::sin(a0), 0.0};
        const Point3 p1{radius * std::cos(a1), radius * std::sin(a1), 0.0};
        faces.push_back(
            {{{p0.x, p0.y, zBack}, {p1.x, p1.y, zBack}, {p1.x, p1.y, zFront}, {p0.x, p0.y, zFront}}, kLensColour});
        // One corner per side is enough, as p1 is the next side's p0.
        rim.push_back({p0.x, p0.y, zFront});
        front.push_back({p0.x * 0.75, p0.y * 0.75, zFront + kGlassOffset});
    }
    faces.push_back({rim, kLensColour});
    faces.push_back({front, kGlassColour});
}

std::vector<ModelFace> BuildModel()
{
    std::vector<ModelFace> faces;
    AddBox(faces, {-0.8, -0.5, -0.6}, {0.8, 0.5, 0.6}, kBodyColour, kFrontColour);
    AddBox(faces, {-0.2, 0.5, -0.2}, {0.2, 0.85, 0.2}, kMountColour, kMountColour);
    // The barrel starts at z = 0.6, the body's front face, so it needs no back.
    AddLens(faces, 0.38, 0.6, 1.05);
    return faces;
}

}  // namespace

const std::vector<ModelFace>& CameraBodyModel()
{
    // Built on the first call and kept until the program exits, so callers may hold the reference.
    static const std::vector<ModelFace> model = BuildModel();
    return model;
}

Point3 RotateToAttitude(const Point3& point, double roll, double pitch, double yaw)
{
    constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
    // With pitch 90, the lens point (0, 0, 1) becomes (0, 1, 0), straight up; with yaw 90 alone it
    // becomes (1, 0, 0), the camera's left.
    const double cr = std::cos(roll * kRadiansPerDegree), sr = std::sin(roll * kRadiansPerDegree);
    const double cp = std::cos(pitch * kRadiansPerDegree), sp = std::sin(pitch * kRadiansPerDegree);
    const double cy = std::cos(yaw * kRadiansPerDegree), sy = std::sin(yaw * kRadiansPerDegree);
    // Roll about z: the body's left side (+x) rises for positive roll.
    const Point3 rolled{point.x * cr - point.y * sr, point.x * sr + point.y * cr, point.z};
    // Pitch about x: the lens axis (+z) rises for positive pitch.
    const Point3 pitched{rolled.x, rolled.y * cp + rolled.z * sp, -rolled.y * sp + rolled.z * cp};
    // Yaw about y.
    return {pitched.x * cy + pitched.z * sy, pitched.y, -pitched.x * sy + pitched.z * cy};
}
