// The bullet: a round-nosed slug along z, nose towards -z, smooth body and a flat base; and
// its stand-in for a distance.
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

Mesh buildFarBulletModel() {
    Mesh mesh;
    // The player's bullets fly away from the eye, so a distant one is seen from behind: a
    // cone on the full bullet's own base shows exactly its flat heptagon, and its sides,
    // which face forwards, stay out of sight.
    addLathe(mesh, {{-1.15f, 0.0f}, {0.9f, 0.8f}}, 7, 0.0f, 1);
    mesh.creaseDegrees = 65.0f;
    return mesh;
}

} // namespace assetgen
