// Small vector rules the 3D entities share when they steer.
#pragma once

#include <cmath>
#include <glm/glm.hpp>

namespace game3d {

// The unit vector from `from` to `to`, or zero when they coincide: a step toward a target
// at distance 0 does not move (and never makes a position NaN).
inline glm::vec3 towards(glm::vec3 from, glm::vec3 to) {
    const glm::vec3 offset = to - from;
    const float length = glm::length(offset);
    return length > 0.0f ? offset / length : glm::vec3(0.0f);
}

// `v` turned by `radians` about the y axis (x' = cos a x - sin a z, z' = cos a z + sin a x),
// computed in double, with y set to 0.
inline glm::vec3 turnedAboutY(glm::vec3 v, double radians) {
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    return glm::vec3(static_cast<float>(c * v.x - s * v.z), 0.0f,
                     static_cast<float>(c * v.z + s * v.x));
}

} // namespace game3d
