// The bullet: a round-nosed slug along z, nose towards -z, smooth body and a flat base.
#include "models/Models.h"

namespace assetgen {

Mesh buildBulletModel() {
    Mesh mesh;
    // Seven sides keep the nose, the ogive and the body within 40 triangles.
    addLathe(mesh, {{-1.25f, 0.0f}, {-0.62f, 0.6f}, {-0.05f, 0.85f}, {1.0f, 0.85f}}, 7, 0.0f, 1);
    return mesh;
}

} // namespace assetgen
