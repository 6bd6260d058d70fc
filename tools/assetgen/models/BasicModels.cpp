// The two plain models: the burst and dropped-gem cube, and the floor square.
#include "models/Models.h"

namespace assetgen {

Mesh buildCubeModel() {
    Mesh mesh;
    addBox(mesh, {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    return mesh;
}

Mesh buildPlaneModel() {
    Mesh mesh;
    const int nearLeft = mesh.addVertex({-1.0f, 0.0f, 1.0f});
    const int nearRight = mesh.addVertex({1.0f, 0.0f, 1.0f});
    const int farRight = mesh.addVertex({1.0f, 0.0f, -1.0f});
    const int farLeft = mesh.addVertex({-1.0f, 0.0f, -1.0f});
    // Counter-clockwise seen from above, so the face looks up.
    mesh.addQuad(nearLeft, nearRight, farRight, farLeft);
    return mesh;
}

} // namespace assetgen
