// 2D vectors and signed distance functions: every shape is drawn from its distance field.
#pragma once

#include <algorithm>
#include <cmath>

namespace assetgen {

constexpr float kPi = 3.14159265358979f;

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;
};

inline Vec2 operator+(Vec2 a, Vec2 b) {
    return {a.x + b.x, a.y + b.y};
}
inline Vec2 operator-(Vec2 a, Vec2 b) {
    return {a.x - b.x, a.y - b.y};
}
inline Vec2 operator*(Vec2 a, float s) {
    return {a.x * s, a.y * s};
}
inline Vec2 operator*(float s, Vec2 a) {
    return {a.x * s, a.y * s};
}
inline Vec2 operator/(Vec2 a, float s) {
    return {a.x / s, a.y / s};
}
inline float dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
inline float cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}
inline float length(Vec2 a) {
    return std::sqrt(dot(a, a));
}
inline Vec2 normalised(Vec2 a) {
    const float len = length(a);
    return len > 0.0f ? a / len : Vec2{};
}
inline Vec2 rotated(Vec2 p, float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

inline float clamp01(float v) {
    return std::min(1.0f, std::max(0.0f, v));
}
inline float mix(float a, float b, float t) {
    return a + (b - a) * t;
}
inline float smoothstep(float edge0, float edge1, float x) {
    const float t = clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3.0f - 2.0f * t);
}

// Coverage of a shape at a point whose signed distance is d, softened over `soft` units;
// with supersampling a soft edge of about one sample keeps outlines smooth.
inline float coverage(float d, float soft) {
    return clamp01(0.5f - d / soft);
}

// Signed distances: negative inside, positive outside, in the units of the point.
inline float sdCircle(Vec2 p, Vec2 centre, float radius) {
    return length(p - centre) - radius;
}

inline float sdBox(Vec2 p, Vec2 centre, Vec2 halfSize) {
    const Vec2 q{std::fabs(p.x - centre.x) - halfSize.x, std::fabs(p.y - centre.y) - halfSize.y};
    const Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return length(outside) + std::min(std::max(q.x, q.y), 0.0f);
}

inline float sdRoundBox(Vec2 p, Vec2 centre, Vec2 halfSize, float radius) {
    return sdBox(p, centre, {halfSize.x - radius, halfSize.y - radius}) - radius;
}

// Unsigned distance to the segment a-b.
inline float distanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 pa = p - a;
    const Vec2 ba = b - a;
    const float len2 = dot(ba, ba);
    const float h = len2 > 0.0f ? clamp01(dot(pa, ba) / len2) : 0.0f;
    return length(pa - ba * h);
}

inline float sdCapsule(Vec2 p, Vec2 a, Vec2 b, float radius) {
    return distanceToSegment(p, a, b) - radius;
}

// A cheap ellipse distance, exact on the axes and close enough elsewhere for drawing.
inline float sdEllipse(Vec2 p, Vec2 centre, Vec2 radii) {
    const Vec2 q{(p.x - centre.x) / radii.x, (p.y - centre.y) / radii.y};
    return (length(q) - 1.0f) * std::min(radii.x, radii.y);
}

// Exact signed distance to a simple polygon given by its corners in order.
float sdPolygon(Vec2 p, const Vec2* corners, int count);

template <int N> float sdPolygon(Vec2 p, const Vec2 (&corners)[N]) {
    return sdPolygon(p, corners, N);
}

// Signed distance to a stroke along the polyline `points` whose radius changes linearly
// from `startRadius` at the first point to `endRadius` at the last (horns, flames, blades).
float sdTaperedStroke(Vec2 p, const Vec2* points, int count, float startRadius, float endRadius);

// Fills `out` with `count` points evenly spaced in parameter along a quadratic Bezier curve.
void quadraticBezier(Vec2 start, Vec2 control, Vec2 end, Vec2* out, int count);

inline float opUnion(float a, float b) {
    return std::min(a, b);
}
inline float opSubtract(float a, float b) {
    return std::max(a, -b);
}
inline float opIntersect(float a, float b) {
    return std::max(a, b);
}
inline float opSmoothUnion(float a, float b, float k) {
    const float h = clamp01(0.5f + 0.5f * (b - a) / k);
    return mix(b, a, h) - k * h * (1.0f - h);
}

} // namespace assetgen
