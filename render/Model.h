// A 3D model as the OBJ loader gives it: one position and one normal per triangle corner.
#pragma once

#include <glm/glm.hpp>
#include <vector>

namespace render {

struct Model {
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec2> uvs; // stays empty: meshes are coloured, not textured
    std::vector<glm::vec3> normals;
};

} // namespace render
