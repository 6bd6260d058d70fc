// Distance to a polygon: the one shape of Geometry.h that needs a loop.
#include "common/Geometry.h"

namespace assetgen {

// Distances come from walking line segments and keeping the nearest. The polygon joins its last
// corner back to the first and takes its sign from counting edge crossings; the stroke stays open
// at its ends and subtracts a radius that varies along the way. The curve function writes points
// into the caller's array, in the form the stroke reads as a polyline. A polygon needs at least
// one corner, because the first is read before the loop.
float sdPolygon(Vec2 p, const Vec2* corners, int count) {
    float best = dot(p - corners[0], p - corners[0]);
    float sign = 1.0f;
    for (int i = 0, j = count - 1; i < count; j = i, ++i) {
        const Vec2 edge = corners[j] - corners[i];
        const Vec2 w = p - corners[i];
        const float h = clamp01(dot(w, edge) / dot(edge, edge));
        const Vec2 b = w - edge * h;
        // Squared distances are compared, so one square root at the end is enough.
        best = std::min(best, dot(b, b));
        // Winding test: flip the sign each time a horizontal ray from p crosses an edge.
        const bool c1 = p.y >= corners[i].y;
        const bool c2 = p.y < corners[j].y;
        const bool c3 = edge.x * w.y > edge.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) {
            sign = -sign;
        }
    }
    return sign * std::sqrt(best);
}

float sdTaperedStroke(Vec2 p, const Vec2* points, int count, float startRadius, float endRadius) {
    float best = 1e9f;
    for (int i = 0; i + 1 < count; ++i) {
        const Vec2 a = points[i];
        const Vec2 b = points[i + 1];
        const Vec2 pa = p - a;
        const Vec2 ba = b - a;
        const float len2 = dot(ba, ba);
        const float h = len2 > 0.0f ? clamp01(dot(pa, ba) / len2) : 0.0f;
        // Progress counts segments, not length: halfway along the second of two segments gives (1
        // + 0.5) / 2 = 0.75.
        const float along = (static_cast<float>(i) + h) / static_cast<float>(count - 1);
        const float radius = mix(startRadius, endRadius, along);
        // The radius differs by segment, so it is subtracted before the minimum is taken.
        best = std::min(best, length(pa - ba * h) - radius);
    }
    return best;
}

void quadraticBezier(Vec2 start, Vec2 control, Vec2 end, Vec2* out, int count) {
    for (int i = 0; i < count; ++i) {
        // A single point lands on the start and avoids dividing by zero.
        const float t = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
        const float u = 1.0f - t;
        out[i] = start * (u * u) + control * (2.0f * u * t) + end * (t * t);
    }
}

} // namespace assetgen
