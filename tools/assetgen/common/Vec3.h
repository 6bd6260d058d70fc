// 3D vectors and rotations for the model generator: plain floats, no alignment games.
#pragma once

#include <cmath>

namespace assetgen {

// Plain by-value vector and 3 x 3 matrix arithmetic for shaping and placing mesh parts. Lengths
// and matrix products are built on dot: a matrix turns a vector by dotting each row with it, so in
// a * b the matrix b acts first.
struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

inline Vec3 operator+(Vec3 a, Vec3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Vec3 operator-(Vec3 a, Vec3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline Vec3 operator-(Vec3 a) {
    return {-a.x, -a.y, -a.z};
}
inline Vec3 operator*(Vec3 a, float s) {
    return {a.x * s, a.y * s, a.z * s};
}
inline Vec3 operator*(float s, Vec3 a) {
    return {a.x * s, a.y * s, a.z * s};
}
inline Vec3 operator/(Vec3 a, float s) {
    // Divides without a zero check; normalised tests the length before coming here.
    return {a.x / s, a.y / s, a.z / s};
}
inline Vec3& operator+=(Vec3& a, Vec3 b) {
    a = a + b;
    return a;
}
inline float dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline Vec3 cross(Vec3 a, Vec3 b) {
    // Right-handed: +x cross +y gives +z, and swapping the operands flips the sign.
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float length(Vec3 a) {
    return std::sqrt(dot(a, a));
}
inline Vec3 normalised(Vec3 a) {
    const float len = length(a);
    // A zero vector comes back as zero instead of NaN, so the result is not always of unit length.
    return len > 0.0f ? a / len : Vec3{};
}
inline Vec3 lerp(Vec3 a, Vec3 b, float t) {
    // t is not clamped: from 2 to 6, t = 1.5 gives 8.
    return a + (b - a) * t;
}
// Component-wise product: scaling a point by per-axis factors.
inline Vec3 scaled(Vec3 a, Vec3 factors) {
    return {a.x * factors.x, a.y * factors.y, a.z * factors.z};
}

// A 3 x 3 matrix stored by rows; `apply` multiplies a column vector.
struct Mat3 {
    // The default rows form the identity, so Mat3{} leaves a vector unchanged.
    Vec3 row0{1.0f, 0.0f, 0.0f};
    Vec3 row1{0.0f, 1.0f, 0.0f};
    Vec3 row2{0.0f, 0.0f, 1.0f};

    Vec3 apply(Vec3 v) const { return {dot(row0, v), dot(row1, v), dot(row2, v)}; }
};

inline Mat3 operator*(const Mat3& a, const Mat3& b) {
    const Vec3 col0{b.row0.x, b.row1.x, b.row2.x};
    const Vec3 col1{b.row0.y, b.row1.y, b.row2.y};
    const Vec3 col2{b.row0.z, b.row1.z, b.row2.z};
    return {{dot(a.row0, col0), dot(a.row0, col1), dot(a.row0, col2)},
            {dot(a.row1, col0), dot(a.row1, col1), dot(a.row1, col2)},
            {dot(a.row2, col0), dot(a.row2, col1), dot(a.row2, col2)}};
}

// Right-handed rotations by `angle` radians: counter-clockwise seen from the positive axis.
inline Mat3 rotationX(float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return {{1.0f, 0.0f, 0.0f}, {0.0f, c, -s}, {0.0f, s, c}};
}
inline Mat3 rotationY(float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // The minus sits below the diagonal, unlike in the other two: a quarter turn takes +z to +x
    // and +x to -z.
    return {{c, 0.0f, s}, {0.0f, 1.0f, 0.0f}, {-s, 0.0f, c}};
}
inline Mat3 rotationZ(float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return {{c, -s, 0.0f}, {s, c, 0.0f}, {0.0f, 0.0f, 1.0f}};
}

} // namespace assetgen
