// The ring gem: an eight-sided brilliant cut, flat facets so each one catches the light.
#include "common/Geometry.h"
#include "models/Models.h"

#include <cmath>

namespace assetgen {

Mesh buildGemModel() {
    constexpr int kSides = 8;
    constexpr float kStep = 2.0f * kPi / kSides;
    Mesh mesh;
    const auto ring = [&](float y, float radius, float startAngle) {
        int first = -1;
        for (int k = 0; k < kSides; ++k) {
            const float angle = startAngle + kStep * static_cast<float>(k);
            const int id = mesh.addVertex({radius * std::cos(angle), y, radius * std::sin(angle)});
            first = first < 0 ? id : first;
        }
        return first;
    };
    // Table on top, a crown of staggered facets down to a thin girdle, a deep pavilion.
    const int table = ring(0.52f, 0.56f, kStep * 0.5f);
    const int girdleTop = ring(0.18f, 1.0f, 0.0f);
    const int girdleBottom = ring(0.08f, 1.0f, 0.0f);
    const int culet = mesh.addVertex({0.0f, -0.84f, 0.0f});
    const Vec3 inside{0.0f, 0.0f, 0.0f};

    for (int k = 1; k + 1 < kSides; ++k) {
        mesh.addHullTriangle(table, table + k, table + k + 1, inside);
    }
    for (int k = 0; k < kSides; ++k) {
        const int next = (k + 1) % kSides;
        // The table corner k sits between girdle corners k and k + 1.
        mesh.addHullTriangle(girdleTop + k, girdleTop + next, table + k, inside);
        mesh.addHullTriangle(table + k, girdleTop + next, table + next, inside);
        mesh.addHullQuad(girdleTop + k, girdleTop + next, girdleBottom + next, girdleBottom + k,
                         inside);
        mesh.addHullTriangle(girdleBottom + k, girdleBottom + next, culet, inside);
    }
    return mesh;
}

} // namespace assetgen
