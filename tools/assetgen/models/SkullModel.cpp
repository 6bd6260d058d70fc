// The skull: a rounded cranium on a latitude-longitude grid whose eye and nose cells are
// sunk into deep flat-walled pits, over a separate U-shaped jaw with a gap between them.
//
// The whole mesh is drawn in one colour, so the pits carry the read: their walls stand
// almost side-on to a viewer in front and catch little light, so they show dark.
//
// The skull for a middle distance: the same surface and pits on a coarser grid, a solid jaw.
// The skull for a distance keeps that read in 60 triangles: the same cranium surface at a
// few samples, the same eye pits, and a wedge for the jaw.
#include "common/Geometry.h"
#include "models/Models.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

namespace assetgen {

namespace {

constexpr float kDegree = kPi / 180.0f;

constexpr int kCraniumGroup = 1;
constexpr int kJawGroup = 2;

// The cranium surface in the direction of the given longitude and latitude (degrees).
Vec3 craniumPoint(float longitude, float latitude) {
    const float theta = longitude * kDegree;
    const float phi = latitude * kDegree;
    Vec3 p{0.86f * std::sin(theta) * std::cos(phi), 0.05f + 0.95f * std::sin(phi),
           -0.92f * std::cos(theta) * std::cos(phi)};
    // Cheeks and upper jaw narrow towards the mouth.
    p.x *= 1.0f - 0.3f * smoothstep(5.0f, -50.0f, latitude);
    // A flatter face: the front is pressed back softly rather than cut.
    const float face = -0.74f;
    if (p.z < face) {
        p.z = face + (p.z - face) * 0.3f;
    }
    // The upper jaw stands nearly upright under the nose instead of curling under.
    const float front = std::max(0.0f, std::cos(theta));
    p.z -= 0.2f * smoothstep(-12.0f, -46.0f, latitude) * front * front;
    return p;
}

// A pit sunk along `inward` into the loop `rim` (counter-clockwise seen from outside):
// flat walls meeting at a point deep below. Seen from the front they stand nearly side-on
// and catch little light.
void addPit(Mesh& mesh, const std::vector<int>& rim, Vec3 inward, float depth) {
    Vec3 centre;
    for (int id : rim) {
        centre += mesh.positions[static_cast<std::size_t>(id)] / static_cast<float>(rim.size());
    }
    const int bottom = mesh.addVertex(centre + inward * depth);
    for (std::size_t i = 0; i < rim.size(); ++i) {
        mesh.addTriangle(rim[i], rim[(i + 1) % rim.size()], bottom);
    }
}

// A quad cell whose edge from corner `split` to the next has an extra vertex `middle`
// bulging into the cell: three triangles fanned from that vertex.
void addNotchedCell(Mesh& mesh, const int (&cell)[4], int split, int middle) {
    for (int i = 1; i <= 3; ++i) {
        mesh.addTriangle(middle, cell[(split + i) % 4], cell[(split + i + 1) % 4], kCraniumGroup);
    }
}

// Where the cranium's grid runs and which of its cells hold the eyes and the nose. The
// nose band lies right under the eye band.
struct CraniumGrid {
    // From -z (the face) turning towards +x, ascending; a cell lies between two neighbours.
    std::vector<float> longitudes;
    // The rings from the crown down; the poles close the grid.
    std::vector<float> latitudes;
    int eyeBand;
    int leftEyeColumn;
    int rightEyeColumn;
    int noseColumn;
    // The nose cut inside the one wide column between the eyes, hanging from an apex added to
    // the cell's upper edge, instead of in a narrow column of its own.
    bool noseInWideColumn;
    // The bottom closed flat across the lowest ring instead of by a pole; the jaw hides it.
    bool flatBottom;
};

// The full skull's grid, denser over the face. The face lies in the lower front: brow, eyes,
// nose and upper jaw each take one band.
const CraniumGrid kFullGrid{{-158, -118, -76, -40, -13, -6, 6, 13, 40, 76, 118, 158},
                            {62, 30, 12, -10, -30, -46},
                            2,
                            3,
                            7,
                            5,
                            false,
                            false};

// The middle skull's grid: the same eye, nose and jaw lines, a crown band and two columns
// each side fewer. The crown ring and the side and back columns were placed by comparing
// renders of both skulls from many sides.
const CraniumGrid kMiddleGrid{
    {-155, -95, -40, -13, 13, 40, 95, 155}, {55, 12, -10, -30, -46}, 1, 2, 4, 3, true, true};

Mesh buildCranium(const CraniumGrid& layout) {
    Mesh mesh;
    const int columns = static_cast<int>(layout.longitudes.size());
    const int rings = static_cast<int>(layout.latitudes.size());
    const int noseBand = layout.eyeBand + 1;
    const auto at = [](int index) { return static_cast<std::size_t>(index); };
    std::vector<std::vector<int>> grid(at(rings), std::vector<int>(at(columns)));
    for (int j = 0; j < rings; ++j) {
        for (int k = 0; k < columns; ++k) {
            grid[at(j)][at(k)] =
                mesh.addVertex(craniumPoint(layout.longitudes[at(k)], layout.latitudes[at(j)]));
        }
    }
    const auto move = [&](int ring, int column, float longitude, float latitude) {
        mesh.positions[at(grid[at(ring)][at(column)])] = craniumPoint(longitude, latitude);
    };
    // The nose opening: narrow at the top, wide at the bottom.
    const int nose = layout.noseColumn;
    if (!layout.noseInWideColumn) {
        move(noseBand, nose, -2.5f, -12.0f);
        move(noseBand, nose + 1, 2.5f, -12.0f);
    }
    move(noseBand + 1, nose, -9.0f, -31.0f);
    move(noseBand + 1, nose + 1, 9.0f, -31.0f);
    // Each eye gets a vertex arching up from the middle of its top edge and one sagging
    // from its bottom edge, so the socket is a rounded six-sided hole, not a square.
    std::vector<int> eyeTop(at(columns));
    std::vector<int> eyeBottom(at(columns));
    for (int k : {layout.leftEyeColumn, layout.rightEyeColumn}) {
        const float middle = 0.5f * (layout.longitudes[at(k)] + layout.longitudes[at(k + 1)]);
        eyeTop[at(k)] =
            mesh.addVertex(craniumPoint(middle, layout.latitudes[at(layout.eyeBand)] + 6.0f));
        eyeBottom[at(k)] =
            mesh.addVertex(craniumPoint(middle, layout.latitudes[at(layout.eyeBand + 1)] - 4.0f));
    }
    const int noseApex = layout.noseInWideColumn ? mesh.addVertex(craniumPoint(0.0f, -12.0f)) : -1;

    const int top = mesh.addVertex({0.0f, 1.0f, 0.04f});
    const int bottom = layout.flatBottom ? -1 : mesh.addVertex({0.0f, -0.58f, 0.18f});
    const std::vector<int>& lowest = grid[at(rings - 1)];

    for (int k = 0; k < columns; ++k) {
        const int next = (k + 1) % columns;
        const bool eyeColumn = k == layout.leftEyeColumn || k == layout.rightEyeColumn;
        mesh.addTriangle(top, grid[0][at(next)], grid[0][at(k)], kCraniumGroup);
        for (int j = 0; j + 1 < rings; ++j) {
            const std::vector<int>& upper = grid[at(j)];
            const std::vector<int>& lower = grid[at(j + 1)];
            const int cell[4] = {upper[at(k)], upper[at(next)], lower[at(next)], lower[at(k)]};
            const bool noseColumn = k == nose;
            if (eyeColumn && j == layout.eyeBand) {
                addPit(mesh, {cell[0], eyeTop[at(k)], cell[1], cell[2], eyeBottom[at(k)], cell[3]},
                       {0.0f, 0.0f, 1.0f}, 0.6f);
            } else if (eyeColumn && j == layout.eyeBand - 1) {
                addNotchedCell(mesh, cell, 2, eyeTop[at(k)]);
            } else if (eyeColumn && j == layout.eyeBand + 1) {
                addNotchedCell(mesh, cell, 0, eyeBottom[at(k)]);
            } else if (noseColumn && j == noseBand && layout.noseInWideColumn) {
                // Flat cheeks either side of the opening, which hangs from the apex.
                addPit(mesh, {noseApex, cell[2], cell[3]}, normalised({0.0f, 0.15f, 1.0f}), 0.5f);
                mesh.addTriangle(cell[0], noseApex, cell[3], kCraniumGroup);
                mesh.addTriangle(noseApex, cell[1], cell[2], kCraniumGroup);
            } else if (noseColumn && j == noseBand) {
                addPit(mesh, {cell[0], cell[1], cell[2], cell[3]}, normalised({0.0f, 0.15f, 1.0f}),
                       0.5f);
            } else if (noseColumn && j == layout.eyeBand && layout.noseInWideColumn) {
                addNotchedCell(mesh, cell, 2, noseApex);
            } else {
                mesh.addQuad(cell[0], cell[1], cell[2], cell[3], kCraniumGroup);
            }
        }
        if (!layout.flatBottom) {
            mesh.addTriangle(lowest[at(k)], lowest[at(next)], bottom, kCraniumGroup);
        }
    }
    if (layout.flatBottom) {
        // Across the ring from the face backwards, each quad joining a pair of mirror images
        // to the next pair; a point far above tells which way they look.
        const int face = columns / 2;
        for (int i = 0; face + i + 1 < columns; ++i) {
            mesh.addHullQuad(lowest[at(face - 1 - i)], lowest[at(face + i)],
                             lowest[at(face + i + 1)], lowest[at(face - 2 - i)],
                             {0.0f, 10.0f, 0.0f}, kCraniumGroup);
        }
    }
    return mesh;
}

// The lower jaw's centre line: a U under the face with a pointed chin, its back ends rising
// towards the hinges.
struct JawSection {
    float x, z;        // centre line, seen from above
    float bottom, top; // height
    float halfWidth;   // across the bar, horizontally
};
constexpr JawSection kJawSections[] = {
    {-0.44f, 0.02f, -0.72f, -0.3f, 0.055f}, {-0.34f, -0.46f, -0.9f, -0.68f, 0.06f},
    {0.0f, -0.62f, -1.0f, -0.71f, 0.075f},  {0.34f, -0.46f, -0.9f, -0.68f, 0.06f},
    {0.44f, 0.02f, -0.72f, -0.3f, 0.055f},
};
constexpr int kJawSectionCount = sizeof kJawSections / sizeof kJawSections[0];

// The corners of the bar at section `i`: outer bottom, outer top, inner top, inner bottom.
// The outer face slopes in towards the bottom.
std::array<Vec3, 4> jawCorners(int i) {
    const JawSection& s = kJawSections[i];
    const JawSection& before = kJawSections[std::max(0, i - 1)];
    const JawSection& after = kJawSections[std::min(kJawSectionCount - 1, i + 1)];
    // Across the bar: the horizontal normal of the centre line, pointing outwards.
    const Vec3 along = normalised({after.x - before.x, 0.0f, after.z - before.z});
    const Vec3 outward{along.z, 0.0f, -along.x};
    const Vec3 centre{s.x, 0.0f, s.z};
    const Vec3 out = centre + outward * s.halfWidth;
    const Vec3 outBelow = centre + outward * (s.halfWidth * 0.1f);
    const Vec3 in = centre - outward * s.halfWidth;
    return {Vec3{outBelow.x, s.bottom, outBelow.z}, Vec3{out.x, s.top, out.z},
            Vec3{in.x, s.top, in.z}, Vec3{in.x, s.bottom, in.z}};
}

// The lower jaw: the bar bent into the U.
Mesh buildJaw() {
    Mesh mesh;
    int ids[kJawSectionCount][4];
    for (int i = 0; i < kJawSectionCount; ++i) {
        const std::array<Vec3, 4> corners = jawCorners(i);
        for (int c = 0; c < 4; ++c) {
            ids[i][c] = mesh.addVertex(corners[static_cast<std::size_t>(c)]);
        }
    }
    for (int i = 0; i + 1 < kJawSectionCount; ++i) {
        for (int c = 0; c < 4; ++c) {
            const int n = (c + 1) % 4;
            mesh.addQuad(ids[i][c], ids[i][n], ids[i + 1][n], ids[i + 1][c], kJawGroup);
        }
    }
    mesh.addQuad(ids[0][3], ids[0][2], ids[0][1], ids[0][0]);
    const int* last = ids[kJawSectionCount - 1];
    mesh.addQuad(last[0], last[1], last[2], last[3]);
    return mesh;
}

// The middle distance jaw: the U's outer faces closed over its hollow, which the cranium
// hides from most sides; from below or above, the hollow filled shows less than the shape.
Mesh buildSolidJaw() {
    Mesh mesh;
    int bottom[kJawSectionCount];
    int top[kJawSectionCount];
    for (int i = 0; i < kJawSectionCount; ++i) {
        const std::array<Vec3, 4> corners = jawCorners(i);
        bottom[i] = mesh.addVertex(corners[0]);
        top[i] = mesh.addVertex(corners[1]);
    }
    for (int i = 0; i + 1 < kJawSectionCount; ++i) {
        mesh.addQuad(bottom[i], top[i], top[i + 1], bottom[i + 1], kJawGroup);
    }
    const int last = kJawSectionCount - 1;
    // The back between the hinges, inside the cranium.
    mesh.addHullQuad(bottom[0], top[0], top[last], bottom[last], {0.0f, -0.7f, -1.0f});
    // Top and bottom: the chin and the corners of the U, then the hinges. A point far under
    // (or over) each face tells which way it looks.
    const Vec3 under{0.0f, -10.0f, 0.0f};
    const Vec3 over{0.0f, 10.0f, 0.0f};
    for (const auto& [ring, inside] : {std::pair{top, under}, std::pair{bottom, over}}) {
        mesh.addHullTriangle(ring[1], ring[2], ring[3], inside, kJawGroup);
        mesh.addHullQuad(ring[0], ring[1], ring[3], ring[last], inside, kJawGroup);
    }
    return mesh;
}

// The distant cranium samples the same surface at 26 points and sinks the same two eye
// pits; the nose goes. Flat faces between far-apart samples would lie inside the surface
// and shrink the outline, so most samples sit a few percent outside it (`puff`, away from
// the cranium's centre) and the faces cut through it instead. The samples were placed by
// comparing small renders of both skulls from many sides.
struct Sample {
    float longitude;
    float latitude;
    float puff;
};

Vec3 sampledPoint(Sample s) {
    const Vec3 p = craniumPoint(s.longitude, s.latitude);
    constexpr float kCentreY = 0.05f;
    return {p.x * s.puff, kCentreY + (p.y - kCentreY) * s.puff, p.z * s.puff};
}

Mesh buildFarCranium() {
    // Samples with a mirror image on the left (x < 0); the right one is listed.
    enum Side {
        EyeInnerTop,
        EyeOuterTop,
        EyeInnerBottom,
        EyeOuterBottom,
        Crown,
        Temple,
        BackCrown,
        Cheekbone,
        Jowl,
        BackLow,
        kSideCount
    };
    // The eye corners sit at the full skull's socket corners, a little wider and taller for
    // the arch and the sag the full sockets have and these do not.
    const Sample sides[kSideCount] = {
        {13.0f, 13.0f, 1.01f},   {42.0f, 13.0f, 1.01f},  {13.0f, -11.0f, 1.01f},
        {42.0f, -11.0f, 1.01f},  {62.0f, 60.0f, 1.03f},  {77.0f, 27.0f, 1.01f},
        {131.0f, 23.0f, 1.07f},  {103.0f, -7.0f, 1.04f}, {56.0f, -48.0f, 1.07f},
        {145.0f, -39.0f, 1.05f},
    };
    Mesh mesh;
    int right[kSideCount];
    int left[kSideCount];
    for (int i = 0; i < kSideCount; ++i) {
        right[i] = mesh.addVertex(sampledPoint(sides[i]));
        left[i] =
            mesh.addVertex(sampledPoint({-sides[i].longitude, sides[i].latitude, sides[i].puff}));
    }
    // Samples on the middle line.
    const int top = mesh.addVertex(sampledPoint({0.0f, 90.0f, 1.02f}));
    const int forehead = mesh.addVertex(sampledPoint({0.0f, 37.0f, 1.05f}));
    const int teeth = mesh.addVertex(sampledPoint({0.0f, -43.0f, 1.03f}));
    const int backTop = mesh.addVertex(sampledPoint({180.0f, 55.0f, 1.04f}));
    const int back = mesh.addVertex(sampledPoint({180.0f, -7.0f, 0.95f}));
    const int backBottom = mesh.addVertex(sampledPoint({180.0f, -48.0f, 0.99f}));

    // The cranium is not convex, but every face sees this point behind it.
    const Vec3 inside{0.0f, 0.05f, 0.05f};
    const auto face = [&](int a, int b, int c) {
        mesh.addHullTriangle(a, b, c, inside, kCraniumGroup);
    };
    for (const int* s : {right, left}) {
        face(top, forehead, s[Crown]);
        face(top, s[Crown], s[BackCrown]);
        face(top, s[BackCrown], backTop);
        face(forehead, s[EyeInnerTop], s[EyeOuterTop]);
        face(forehead, s[EyeOuterTop], s[Crown]);
        face(s[Crown], s[EyeOuterTop], s[Temple]);
        face(s[Crown], s[Temple], s[BackCrown]);
        face(s[EyeOuterTop], s[Cheekbone], s[Temple]);
        face(s[EyeOuterTop], s[EyeOuterBottom], s[Cheekbone]);
        face(s[Temple], s[Cheekbone], s[BackCrown]);
        face(s[BackCrown], s[Cheekbone], back);
        face(s[BackCrown], back, backTop);
        face(s[EyeOuterBottom], s[Jowl], s[Cheekbone]);
        face(s[EyeInnerBottom], s[EyeOuterBottom], s[Jowl]);
        face(s[EyeInnerBottom], s[Jowl], teeth);
        face(s[Cheekbone], s[Jowl], s[BackLow]);
        face(s[Cheekbone], s[BackLow], back);
        face(back, s[BackLow], backBottom);
        face(teeth, s[Jowl], s[BackLow]);
        face(teeth, s[BackLow], backBottom);
    }
    // The brow, the bridge between the eyes and the upper jaw under it.
    face(forehead, left[EyeInnerTop], right[EyeInnerTop]);
    face(left[EyeInnerTop], right[EyeInnerTop], right[EyeInnerBottom]);
    face(left[EyeInnerTop], right[EyeInnerBottom], left[EyeInnerBottom]);
    face(left[EyeInnerBottom], right[EyeInnerBottom], teeth);
    // As deep as the full skull's sockets: their walls stand side-on and show dark.
    addPit(mesh,
           {right[EyeInnerTop], right[EyeOuterTop], right[EyeOuterBottom], right[EyeInnerBottom]},
           {0.0f, 0.0f, 1.0f}, 0.6f);
    addPit(mesh, {left[EyeInnerTop], left[EyeInnerBottom], left[EyeOuterBottom], left[EyeOuterTop]},
           {0.0f, 0.0f, 1.0f}, 0.6f);
    return mesh;
}

// The distant jaw: a solid wedge, the chin in front and its back edge on the line between
// the hinges, hidden in the cranium. From outside it shows the chin and the jaw's sides as
// the U-shaped bar does; only its hollow is filled, which the cranium hides.
Mesh buildFarJaw() {
    Mesh mesh;
    const int chinTopLeft = mesh.addVertex({-0.31f, -0.69f, -0.59f});
    const int chinTopRight = mesh.addVertex({0.31f, -0.69f, -0.59f});
    const int chinBottomLeft = mesh.addVertex({-0.28f, -0.96f, -0.54f});
    const int chinBottomRight = mesh.addVertex({0.28f, -0.96f, -0.54f});
    const int hingeLeft = mesh.addVertex({-0.47f, -0.7f, 0.03f});
    const int hingeRight = mesh.addVertex({0.47f, -0.7f, 0.03f});
    Vec3 inside;
    for (const Vec3& p : mesh.positions) {
        inside += p / static_cast<float>(mesh.positions.size());
    }
    mesh.addHullQuad(chinTopLeft, chinTopRight, chinBottomRight, chinBottomLeft, inside, kJawGroup);
    mesh.addHullQuad(chinTopLeft, chinTopRight, hingeRight, hingeLeft, inside, kJawGroup);
    mesh.addHullQuad(chinBottomLeft, chinBottomRight, hingeRight, hingeLeft, inside, kJawGroup);
    mesh.addHullTriangle(chinTopLeft, chinBottomLeft, hingeLeft, inside, kJawGroup);
    mesh.addHullTriangle(chinTopRight, chinBottomRight, hingeRight, inside, kJawGroup);
    return mesh;
}

// One skull of cranium and jaw, drawn at scale 0.15, its radius: the chin and the crown are
// pulled inside the unit sphere. Faces meeting at less than `creaseDegrees` shade smooth.
Mesh assembleSkull(Mesh cranium, const Mesh& jaw, float creaseDegrees) {
    cranium.append(jaw);
    cranium.transform({{0.92f, 0.0f, 0.0f}, {0.0f, 0.92f, 0.0f}, {0.0f, 0.0f, 0.92f}});
    cranium.creaseDegrees = creaseDegrees;
    return cranium;
}

} // namespace

Mesh buildFarSkullModel() {
    // Neighbouring faces turn further apart than on the full skull; smooth across them so
    // the cranium shades round, while the pit walls stay flat and dark.
    return assembleSkull(buildFarCranium(), buildFarJaw(), 75.0f);
}

Mesh buildMiddleSkullModel() {
    return assembleSkull(buildCranium(kMiddleGrid), buildSolidJaw(), 70.0f);
}

Mesh buildSkullModel() {
    return assembleSkull(buildCranium(kFullGrid), buildJaw(), 55.0f);
}

} // namespace assetgen
