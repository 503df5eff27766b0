// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <vector>

// The camera body as flat faces in body coordinates: x to the camera's left, y up, z along the
// lens axis. Units: the body is 1.6 wide.
struct Point3 {
    double x, y, z;
};

struct ModelFace {
    std::vector<Point3> corners;  // counter-clockwise seen from outside
    std::array<int, 3> colour;    // red, green, blue before shading
};

const std::vector<ModelFace>& CameraBodyModel();

// Turns a body point to the attitude (degrees): roll about the lens axis, then pitch about the
// lateral axis, then yaw about the vertical axis. Positive pitch raises the lens.
Point3 RotateToAttitude(const Point3& point, double roll, double pitch, double yaw);
