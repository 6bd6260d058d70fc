// Small vector rules the 3D entities share when they steer and when they are hit.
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

// Exactly `glm::distance(a, b) < reach`, but a pair apart by more than the reach along one
// axis is answered without the square root: most bullet-against-target pairs in a crowded
// arena. The margin covers the rounding by which the computed distance can fall below that
// axis' gap (a few parts in ten million), so no answer differs from the full test.
inline bool withinReach(glm::vec3 a, glm::vec3 b, float reach) {
    const glm::vec3 gap = glm::abs(b - a);
    const float clearlyOut = reach * 1.001f;
    if (gap.x > clearlyOut || gap.y > clearlyOut || gap.z > clearlyOut) {
        return false;
    }
    return glm::distance(a, b) < reach;
}

} // namespace game3d
