// The 3D drawable and base of every 3D entity: a shared mesh placed by a position, a facing
// and a scale, painted in its own colour, drawn through the window's instanced mesh batch.
#pragma once

#include "render/Camera.h"
#include "render/Gl.h"
#include "render/MeshBatch.h"
#include "render/Model.h"

#include <glm/glm.hpp>
#include <string>
#include <vector>

struct GLFWwindow;

namespace render {

// The placement of a mesh: translation to `position`, local -z along `direction`, local +y
// as close to world up as the direction allows, then `scale` per local axis (the inverse of
// a look-at, built from its basis). A zero or non-finite direction counts as (1, 0, 0); one
// parallel to world up takes (0, 0, -1) as its reference instead, so the matrix stays finite.
glm::mat4 placementMatrix(const glm::vec3& position, const glm::vec3& direction,
                          const glm::vec3& scale);

// Geometry, program and texture come from the window's RenderAssets (which must be
// attached), so building one uploads or compiles nothing after the first of its kind, and a
// member-wise copy draws exactly like its original. The shader pair must read the per-instance
// attributes of MeshBatch (as "3D" and "3Dtext" do).
class Render3D {
  public:
    // Coloured mesh: the corner lists are looked up in (or added to) the window's mesh cache,
    // so every Render3D of the same geometry shares one indexed vertex buffer. `uvs` is unused.
    Render3D(GLFWwindow* window, Camera* camera, const std::vector<glm::vec3>& vertices,
             const std::vector<glm::vec2>& uvs, const std::vector<glm::vec3>& normals,
             glm::vec3 colour, float scale, const std::string& vertexPath,
             const std::string& fragmentPath);
    Render3D(GLFWwindow* window, Camera* camera, const Model& model, glm::vec3 colour, float scale,
             const std::string& vertexPath, const std::string& fragmentPath);
    // Textured floor: the square of y = 0 with corners at +-1, centred at the origin and
    // scaled by `scale`, its image repeated `repeat` times along each side (GL_REPEAT).
    // A missing image gives the texture cache's placeholder and its diagnostic.
    Render3D(GLFWwindow* window, Camera* camera, const std::string& imagePath, float repeat,
             float scale);

    // Sets `model` and queues the object with the camera's projection and view as they are
    // now (drawn at once outside a MeshBatch::Scope). Returns `visible`; draws either way.
    bool draw();
    // The colour of the next draws; uploads nothing.
    void setColour(glm::vec3 colour);
    // Coarser versions of the mesh, drawn instead while the object is small on screen: the
    // distant one while its bounding sphere's radius is under distantScreenFraction of half the
    // view's height, the middle one while it is under middleScreenFraction. An empty model (a
    // missing file) leaves that range drawn with the next finer level; a missing full model
    // draws nothing at any distance.
    void useDistantModel(const Model& coarse);
    void useMiddleModel(const Model& coarse);
    static constexpr float distantScreenFraction = 0.065f; // about 25 pixels at 768
    static constexpr float middleScreenFraction = 0.21f;   // about 80 pixels at 768
    // The matrix the next draw uses: placementMatrix with scale * stretch, or for the floor
    // no rotation and no translation.
    glm::mat4 modelMatrix() const;

    float PI;
    float scale;
    glm::vec3 position{0.0f, 0.0f, 0.0f};
    glm::vec3 direction{1.0f, 0.0f, 0.0f};
    glm::vec3 lightPosition{0.0f, 0.0f, 0.0f};
    GLuint program = 0;
    // Names of the shared mesh's objects, owned by the mesh cache.
    GLuint vao = 0;
    GLuint vertexBuffer = 0;
    GLuint normalBuffer = 0;
    glm::vec3 colour{1.0f, 1.0f, 1.0f};
    // Per-axis factor on top of `scale` (the dagger doubles its height with (1, 2, 1)).
    glm::vec3 stretch{1.0f, 1.0f, 1.0f};
    glm::mat4 model{1.0f};
    GLFWwindow* window;
    GLint uniformP = -1;
    GLint uniformM = -1;
    GLint uniformV = -1;
    GLint uniformLight = -1;
    bool visible = true;
    Camera* camera;
    int imageWidth = 0;
    int imageHeight = 0;
    int imageChannels = 0;
    GLuint texture = 0; // the floor's; 0 for a mesh
    const Mesh* mesh = nullptr;
    const Mesh* distantMesh = nullptr;
    const Mesh* middleMesh = nullptr;
    bool textured = false; // the floor: attribute 1 is its texture coordinate, `texture` its image

  private:
    void useProgram(const std::string& vertexPath, const std::string& fragmentPath);
    void useMesh(const Mesh& shared);
    // The mesh this draw uses: the coarsest level whose screen size the object is under.
    const Mesh& meshForSize(const glm::mat4& projection, const glm::mat4& view) const;
    const Mesh* sharedLevel(const Model& coarse) const;

    MeshBatch* batch_ = nullptr;
};

} // namespace render
