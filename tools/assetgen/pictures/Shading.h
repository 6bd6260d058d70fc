// Lighting shared by the sprites and emblems: one cold light from the upper left of the
// screen, rounded-surface shading and soft glows.
#pragma once

#include "common/Colour.h"
#include "common/Geometry.h"

#include <cmath>

namespace assetgen {

// Direction towards the light in sprite coordinates (x right, y up), and its height.
constexpr Vec2 kLightDirection{-0.55f, 0.83f};
constexpr float kLightHeight = 0.9f;

// Brightness 0..1 of a dome of `radius` at `centre`, seen from above, at point p.
inline float domeLight(Vec2 p, Vec2 centre, float radius) {
    const Vec2 q = (p - centre) / radius;
    const float r2 = std::min(1.0f, dot(q, q));
    const float nz = std::sqrt(1.0f - r2);
    const float lambert = q.x * kLightDirection.x + q.y * kLightDirection.y + nz * kLightHeight;
    return clamp01(0.25f + 0.6f * lambert);
}

// A small sharp highlight on the same dome.
inline float domeSpecular(Vec2 p, Vec2 centre, float radius, float sharpness = 18.0f) {
    const Vec2 spot = centre + kLightDirection * (radius * 0.45f);
    const float d = length(p - spot) / radius;
    return std::exp(-d * d * sharpness);
}

// Glow strength at distance d outside a shape (1 inside, fading over `radius`).
inline float glowFalloff(float d, float radius) {
    if (d <= 0.0f) {
        return 1.0f;
    }
    const float t = d / radius;
    return std::exp(-t * t * 2.5f);
}

// Steel-like colour ramp from shadow to highlight.
inline Rgb metalRamp(Rgb dark, Rgb light, float brightness) {
    return mix(dark, light, clamp01(brightness));
}

} // namespace assetgen
