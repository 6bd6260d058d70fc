// The bullet: a round-nosed slug along z, nose towards -z, smooth body and a flat base.
#include "models/Models.h"

namespace assetgen {

Mesh buildBulletModel() {
    Mesh mesh;
    // Seven sides keep the nose, the ogive and the body within 40 triangles.
    addLathe(mesh, {{-1.15f, 0.0f}, {-0.58f, 0.56f}, {-0.05f, 0.8f}, {0.9f, 0.8f}}, 7, 0.0f, 1);
    // Neighbouring sides of a heptagon turn 51 degrees: smooth across them, not at the base.
    mesh.creaseDegrees = 65.0f;
    return mesh;
}

} // namespace assetgen
