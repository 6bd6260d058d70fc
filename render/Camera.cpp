// Camera defaults and the look-at / perspective helpers.
#include "render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

namespace render {

namespace {
// Degrees to radians in single precision, as every camera of the game converts.
constexpr float degreesToRadians = 0.017453292f;
} // namespace

Camera::Camera()
    : view(glm::lookAt(glm::vec3(0.0f), glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f))), fov(45.0f),
      projection(glm::perspective(glm::radians(45.0f), 4.0f / 3.0f, 0.1f, 100.0f)), model(1.0f),
      mvp(1.0f) {}

void Camera::lookAt(const glm::vec3& eye, const glm::vec3& centre) {
    view = glm::lookAt(eye, centre, glm::vec3(0.0f, 1.0f, 0.0f));
    updateMvp();
}

void Camera::setPerspective(float fovDegrees, float aspect) {
    fov = fovDegrees;
    projection = glm::perspective(fovDegrees * degreesToRadians, aspect, 0.1f, 100.0f);
    updateMvp();
}

} // namespace render
