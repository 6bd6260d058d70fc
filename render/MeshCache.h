// Meshes shared by geometry: the corner lists of a model are welded into an indexed vertex
// buffer once, and every later request with the same lists gets that mesh back.
#pragma once

#include "render/Mesh.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <unordered_map>
#include <vector>

namespace render {

// A corner list turned into distinct vertices and the triangle indices that name them.
struct WeldedMesh {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec2> texCoords; // empty unless texture coordinates were welded
    std::vector<glm::vec3> normals;
    std::vector<GLuint> indices;
};

// Corners equal bit for bit in position, normal and (when `texCoords` is given) texture
// coordinate become one vertex; vertices keep the order of their first corner. Lists of
// different lengths are cut to the shortest, and that to whole triangles.
WeldedMesh weldCorners(const std::vector<glm::vec3>& positions,
                       const std::vector<glm::vec2>* texCoords,
                       const std::vector<glm::vec3>& normals);

class MeshCache {
  public:
    MeshCache() = default;
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    // The coloured mesh of these corner lists (one position and one normal per corner),
    // welded and uploaded the first time these contents are seen. Lists of different
    // lengths print one diagnostic and use the whole triangles both cover; empty lists give
    // an empty mesh (no indices) that draws nothing. The reference lives as long as the cache.
    const Mesh& get(const std::vector<glm::vec3>& positions, const std::vector<glm::vec3>& normals);
    // The same for a textured mesh: texture coordinates per corner go to attribute 1.
    const Mesh& get(const std::vector<glm::vec3>& positions,
                    const std::vector<glm::vec2>& texCoords, const std::vector<glm::vec3>& normals);

    // Meshes uploaded so far: one per distinct geometry.
    long uploads() const { return uploads_; }

  private:
    struct Entry {
        std::vector<glm::vec3> positions;
        std::vector<glm::vec2> texCoords;
        std::vector<glm::vec3> normals;
        bool textured = false;
        Mesh mesh;
    };
    const Mesh& find(const std::vector<glm::vec3>& positions,
                     const std::vector<glm::vec2>* texCoords,
                     const std::vector<glm::vec3>& normals);

    std::unordered_map<std::uint64_t, std::vector<std::unique_ptr<Entry>>> entries_;
    long uploads_ = 0;
};

} // namespace render
