// The skull: a rounded cranium on a latitude-longitude grid whose eye and nose cells are
// sunk into deep flat-walled pits, over a separate U-shaped jaw with a gap between them.
//
// The whole mesh is drawn in one colour, so the pits carry the read: their walls stand
// almost side-on to a viewer in front and catch little light, so they show dark.
#include "models/Models.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

constexpr float kDegree = 3.14159265f / 180.0f;

// Longitudes, from -z (the face) turning towards +x, ascending; a cell lies between two
// neighbours. Denser over the face, where the eyes and the nose are cut.
constexpr float kLongitudes[] = {-160, -124, -86, -52, -23, -9, 9, 23, 52, 86, 124, 160};
// Latitudes of the rings from the crown down; the poles close the grid.
constexpr float kLatitudes[] = {62, 34, 6, -26, -52};
constexpr int kColumns = sizeof kLongitudes / sizeof kLongitudes[0];
constexpr int kRings = sizeof kLatitudes / sizeof kLatitudes[0];

constexpr int kCraniumGroup = 1;
constexpr int kJawGroup = 2;

float smoothRamp(float edge0, float edge1, float x) {
    const float t = std::min(1.0f, std::max(0.0f, (x - edge0) / (edge1 - edge0)));
    return t * t * (3.0f - 2.0f * t);
}

// The cranium surface in the direction of the given longitude and latitude (degrees).
Vec3 craniumPoint(float longitude, float latitude) {
    const float theta = longitude * kDegree;
    const float phi = latitude * kDegree;
    Vec3 p{0.84f * std::sin(theta) * std::cos(phi), 0.9f * std::sin(phi),
           -0.96f * std::cos(theta) * std::cos(phi)};
    // Cheeks and upper jaw narrow towards the mouth.
    p.x *= 1.0f - 0.24f * smoothRamp(10.0f, -52.0f, latitude);
    // A flatter face: the front is pressed back softly rather than cut.
    const float face = -0.8f;
    if (p.z < face) {
        p.z = face + (p.z - face) * 0.35f;
    }
    // The lower face juts forward a little under the nose.
    p.z -= 0.06f * smoothRamp(0.0f, -40.0f, latitude) * std::max(0.0f, std::cos(theta));
    p.y += 0.12f;
    return p;
}

// A pit sunk into the quad `rim` (counter-clockwise seen from outside): a diamond of
// corners half-way down joined to the edge middles, then a point at the bottom. Flat walls.
void addPit(Mesh& mesh, const int (&rim)[4], float midDepth, float bottomDepth, float taper,
            Vec3 bottomShift) {
    Vec3 corners[4];
    Vec3 centre;
    for (int i = 0; i < 4; ++i) {
        corners[i] = mesh.positions[static_cast<std::size_t>(rim[i])];
        centre += corners[i] * 0.25f;
    }
    const Vec3 inward = -normalised(cross(corners[1] - corners[0], corners[3] - corners[0]) +
                                    cross(corners[3] - corners[2], corners[1] - corners[2]));
    int diamond[4];
    for (int i = 0; i < 4; ++i) {
        const Vec3 edgeMiddle = (corners[i] + corners[(i + 1) % 4]) * 0.5f;
        diamond[i] = mesh.addVertex(centre + (edgeMiddle - centre) * taper + inward * midDepth);
    }
    const int bottom = mesh.addVertex(centre + inward * bottomDepth + bottomShift);
    for (int i = 0; i < 4; ++i) {
        const int next = (i + 1) % 4;
        mesh.addTriangle(rim[i], rim[next], diamond[i]);
        mesh.addTriangle(rim[next], diamond[next], diamond[i]);
        mesh.addTriangle(diamond[i], diamond[next], bottom);
    }
}

Mesh buildCranium() {
    Mesh mesh;
    int grid[kRings][kColumns];
    for (int j = 0; j < kRings; ++j) {
        for (int k = 0; k < kColumns; ++k) {
            grid[j][k] = mesh.addVertex(craniumPoint(kLongitudes[k], kLatitudes[j]));
        }
    }
    // The nose opening: narrow at the top, wide at the bottom.
    const int noseLeft = 5;
    const int noseRight = 6;
    const int noseTop = 2;
    mesh.positions[static_cast<std::size_t>(grid[noseTop][noseLeft])] = craniumPoint(-4.0f, -2.0f);
    mesh.positions[static_cast<std::size_t>(grid[noseTop][noseRight])] = craniumPoint(4.0f, -2.0f);
    mesh.positions[static_cast<std::size_t>(grid[noseTop + 1][noseLeft])] =
        craniumPoint(-13.0f, -30.0f);
    mesh.positions[static_cast<std::size_t>(grid[noseTop + 1][noseRight])] =
        craniumPoint(13.0f, -30.0f);

    const int top = mesh.addVertex({0.0f, 0.12f + 0.9f, 0.05f});
    const int bottom = mesh.addVertex({0.0f, -0.62f, 0.2f});

    const int eyeRow = 1;
    const auto isEye = [](int row, int column) {
        return row == eyeRow && (column == 3 || column == 7);
    };
    const auto isNose = [&](int row, int column) { return row == noseTop && column == noseLeft; };
    for (int k = 0; k < kColumns; ++k) {
        const int next = (k + 1) % kColumns;
        mesh.addTriangle(top, grid[0][next], grid[0][k], kCraniumGroup);
        for (int j = 0; j + 1 < kRings; ++j) {
            const int cell[4] = {grid[j][k], grid[j][next], grid[j + 1][next], grid[j + 1][k]};
            if (isEye(j, k)) {
                addPit(mesh, cell, 0.16f, 0.42f, 0.7f, {0.0f, 0.0f, 0.0f});
            } else if (isNose(j, k)) {
                addPit(mesh, cell, 0.1f, 0.3f, 0.6f, {0.0f, -0.05f, 0.0f});
            } else {
                mesh.addQuad(cell[0], cell[1], cell[2], cell[3], kCraniumGroup);
            }
        }
        mesh.addTriangle(grid[kRings - 1][k], grid[kRings - 1][next], bottom, kCraniumGroup);
    }
    return mesh;
}

// The lower jaw: a rectangular bar bent into a U under the face, its back ends rising
// towards the hinges.
Mesh buildJaw() {
    struct Section {
        float x, z;        // centre line, seen from above
        float bottom, top; // height
        float halfWidth;   // across the bar, horizontally
    };
    const Section sections[] = {
        {-0.5f, 0.12f, -0.62f, -0.22f, 0.07f}, {-0.44f, -0.38f, -0.86f, -0.6f, 0.08f},
        {0.0f, -0.66f, -0.98f, -0.66f, 0.1f},  {0.44f, -0.38f, -0.86f, -0.6f, 0.08f},
        {0.5f, 0.12f, -0.62f, -0.22f, 0.07f},
    };
    constexpr int kCount = sizeof sections / sizeof sections[0];
    Mesh mesh;
    // Corners per section: outer bottom, outer top, inner top, inner bottom.
    int ids[kCount][4];
    for (int i = 0; i < kCount; ++i) {
        const Section& s = sections[i];
        const Section& before = sections[std::max(0, i - 1)];
        const Section& after = sections[std::min(kCount - 1, i + 1)];
        // Across the bar: the horizontal normal of the centre line, pointing outwards.
        const Vec3 along = normalised({after.x - before.x, 0.0f, after.z - before.z});
        const Vec3 outward{along.z, 0.0f, -along.x};
        const Vec3 centre{s.x, 0.0f, s.z};
        const Vec3 out = centre + outward * s.halfWidth;
        const Vec3 in = centre - outward * s.halfWidth;
        ids[i][0] = mesh.addVertex({out.x, s.bottom, out.z});
        ids[i][1] = mesh.addVertex({out.x, s.top, out.z});
        ids[i][2] = mesh.addVertex({in.x, s.top, in.z});
        ids[i][3] = mesh.addVertex({in.x, s.bottom, in.z});
    }
    for (int i = 0; i + 1 < kCount; ++i) {
        for (int c = 0; c < 4; ++c) {
            const int n = (c + 1) % 4;
            mesh.addQuad(ids[i][c], ids[i][n], ids[i + 1][n], ids[i + 1][c], kJawGroup);
        }
    }
    mesh.addQuad(ids[0][3], ids[0][2], ids[0][1], ids[0][0]);
    const int* last = ids[kCount - 1];
    mesh.addQuad(last[0], last[1], last[2], last[3]);
    return mesh;
}

} // namespace

Mesh buildSkullModel() {
    Mesh skull = buildCranium();
    skull.append(buildJaw());
    skull.creaseDegrees = 55.0f;
    return skull;
}

} // namespace assetgen
