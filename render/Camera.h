// A way of looking at the world: view, projection and their product with a model matrix.
// Shared by pointer; whoever changes view or projection recomputes mvp.
#pragma once

#include <glm/glm.hpp>

namespace render {

struct Camera {
    // Degenerate view (eye on the centre): every owner sets view before the first draw.
    Camera();

    // mvp = projection * view * model.
    void updateMvp() { mvp = projection * view * model; }
    // Looks from eye at centre with up (0, 1, 0) and recomputes mvp.
    void lookAt(const glm::vec3& eye, const glm::vec3& centre);
    // Perspective of fovDegrees vertically (near 0.1, far 100); sets fov and recomputes mvp.
    void setPerspective(float fovDegrees, float aspect);

    glm::mat4 view;
    float fov;
    glm::mat4 projection;
    glm::mat4 model;
    glm::mat4 mvp;
};

} // namespace render
