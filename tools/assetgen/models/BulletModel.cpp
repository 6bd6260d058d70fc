// The bullet: a round-nosed slug along z, nose towards -z, smooth body and a flat base; and
// its ten-triangle stand-in for a distance.
#include "common/Geometry.h"
#include "models/Models.h"

#include <cmath>

namespace assetgen {

Mesh buildBulletModel() {
    Mesh mesh;
    // Seven sides keep the nose, the ogive and the body within 40 triangles.
    addLathe(mesh, {{-1.15f, 0.0f}, {-0.58f, 0.56f}, {-0.05f, 0.8f}, {0.9f, 0.8f}}, 7, 0.0f, 1);
    // Neighbouring sides of a heptagon turn 51 degrees: smooth across them, not at the base.
    mesh.creaseDegrees = 65.0f;
    return mesh;
}

Mesh buildFarBulletModel() {
    Mesh mesh;
    // A nose point, a triangle at the shoulder and one at the base turned half a step from
    // it: seen from behind, as a bullet flying away mostly is, the outline is a hexagon. The
    // corners lie on an ellipse so the box stays the heptagonal bullet's.
    const float radiusX = 0.76f;
    const float radiusY = 0.9f;
    const auto corner = [&](float degrees, float z) {
        const float angle = degrees * kPi / 180.0f;
        return mesh.addVertex({radiusX * std::cos(angle), radiusY * std::sin(angle), z});
    };
    const int nose = mesh.addVertex({0.0f, 0.0f, -1.15f});
    int shoulder[3];
    int base[3];
    for (int k = 0; k < 3; ++k) {
        shoulder[k] = corner(120.0f * static_cast<float>(k), -0.15f);
        base[k] = corner(120.0f * static_cast<float>(k) + 60.0f, 0.9f);
    }
    const Vec3 inside{0.0f, 0.0f, 0.0f};
    for (int k = 0; k < 3; ++k) {
        const int next = (k + 1) % 3;
        mesh.addHullTriangle(nose, shoulder[k], shoulder[next], inside, 1);
        mesh.addHullTriangle(shoulder[k], base[k], shoulder[next], inside, 1);
        mesh.addHullTriangle(shoulder[next], base[k], base[next], inside, 1);
    }
    mesh.addHullTriangle(base[0], base[1], base[2], inside);
    mesh.creaseDegrees = 65.0f;
    return mesh;
}

} // namespace assetgen
