// Colours: straight `Rgb` for palettes, premultiplied `Colour` for compositing.
#pragma once

#include "common/Geometry.h"

#include <cstdint>

namespace assetgen {

struct Rgb {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
};

// Premultiplied colour with alpha: r, g, b already scaled by a.
struct Colour {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;
};

// 0xRRGGBB to an Rgb.
constexpr Rgb hex(std::uint32_t value) {
    return {static_cast<float>((value >> 16) & 0xff) / 255.0f,
            static_cast<float>((value >> 8) & 0xff) / 255.0f,
            static_cast<float>(value & 0xff) / 255.0f};
}

inline Rgb operator*(Rgb c, float s) {
    return {c.r * s, c.g * s, c.b * s};
}
inline Rgb operator+(Rgb a, Rgb b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b};
}
inline Rgb mix(Rgb a, Rgb b, float t) {
    return {mix(a.r, b.r, t), mix(a.g, b.g, t), mix(a.b, b.b, t)};
}

// The paint `c` laid on with opacity `alpha`.
inline Colour paint(Rgb c, float alpha = 1.0f) {
    return {c.r * alpha, c.g * alpha, c.b * alpha, alpha};
}

inline Colour operator*(Colour c, float s) {
    return {c.r * s, c.g * s, c.b * s, c.a * s};
}
inline Colour operator+(Colour a, Colour b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}

// Porter-Duff "over": `top` laid on `bottom`.
inline Colour over(Colour bottom, Colour top) {
    const float keep = 1.0f - top.a;
    return {top.r + bottom.r * keep, top.g + bottom.g * keep, top.b + bottom.b * keep,
            top.a + bottom.a * keep};
}

// Light added to what is below (glows), alpha grows by the light's own alpha.
inline Colour addLight(Colour bottom, Rgb light, float amount) {
    return {bottom.r + light.r * amount, bottom.g + light.g * amount, bottom.b + light.b * amount,
            std::min(1.0f, bottom.a + amount)};
}

// Layers `c` with coverage `cover` over `bottom`.
inline Colour layer(Colour bottom, Rgb c, float cover) {
    return over(bottom, paint(c, cover));
}

} // namespace assetgen
