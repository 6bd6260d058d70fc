// One model's geometry on the GPU: welded vertices, triangle indices and their vertex array.
#pragma once

#include "render/GlHandles.h"

namespace render {

// Owned by the MeshCache; every Render3D of the same geometry points to one Mesh.
// Attribute 0 holds positions, 2 normals and, for a textured mesh, 1 texture coordinates;
// the MeshBatch binds the per-instance attributes (colour, model matrix) at each draw.
struct Mesh {
    GlVertexArray vertexArray;
    GlBuffer positionBuffer;
    GlBuffer texCoordBuffer; // textured meshes only
    GlBuffer normalBuffer;
    GlBuffer indexBuffer; // GL_UNSIGNED_INT, three per triangle
    GLsizei vertexCount = 0;
    GLsizei indexCount = 0;
    bool textured = false;
    // The farthest vertex from the model's origin: with the instance's scale, a sphere that
    // holds the whole mesh, so the batch can leave out instances outside the view.
    float boundingRadius = 0.0f;
};

} // namespace render
