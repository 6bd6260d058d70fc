// Triangle meshes built by hand for the OBJ models: corners shared by index, counter-clockwise
// front faces, and per-corner normals worked out from smoothing groups and a crease angle.
#include "common/Mesh.h"
#include "common/Geometry.h"

#include <algorithm>
#include <cmath>
#include <iostream>

namespace assetgen {

namespace {

// Shapes are built as shared positions plus index triangles whose winding decides which side is
// outside, and normals are derived from both only when asked for. The lathe orders its corners
// itself, while the box relies on the hull functions to turn each face away from its centre.
// Vertices must be added before triangles that use them, since the indices are not checked.
// Smoothing follows shared indices, so two vertices at the same place do not blend.
Vec3 rawNormal(const Mesh& mesh, int a, int b, int c) {
    const Vec3 pa = mesh.positions[static_cast<std::size_t>(a)];
    return cross(mesh.positions[static_cast<std::size_t>(b)] - pa,
                 mesh.positions[static_cast<std::size_t>(c)] - pa);
}

// Rounding can push the dot product of two unit vectors just past 1, where acos would return NaN,
// hence the clamp.
float cornerAngle(Vec3 at, Vec3 next, Vec3 previous) {
    const Vec3 u = normalised(next - at);
    const Vec3 v = normalised(previous - at);
    return std::acos(std::max(-1.0f, std::min(1.0f, dot(u, v))));
}

// The sign tells whether the map keeps orientation; zero means it flattens space.
float determinant(const Mat3& m) {
    return dot(m.row0, cross(m.row1, m.row2));
}

} // namespace

int Mesh::addVertex(Vec3 position) {
    positions.push_back(position);
    return static_cast<int>(positions.size()) - 1;
}

void Mesh::addTriangle(int a, int b, int c, int smoothGroup) {
    triangles.push_back({a, b, c, smoothGroup});
}

// Where a lathe ring is a point, a equals b or c equals d. The half holding both equal corners is
// dropped and the other still closes the surface; if both pairs are equal, nothing is added.
void Mesh::addQuad(int a, int b, int c, int d, int smoothGroup) {
    if (a != b && b != c && a != c) {
        addTriangle(a, b, c, smoothGroup);
    }
    if (a != c && c != d && a != d) {
        addTriangle(a, c, d, smoothGroup);
    }
}

void Mesh::addHullTriangle(int a, int b, int c, Vec3 inside, int smoothGroup) {
    const Vec3 centroid =
        (positions[static_cast<std::size_t>(a)] + positions[static_cast<std::size_t>(b)] +
         positions[static_cast<std::size_t>(c)]) /
        3.0f;
    // Only the sign matters, so the normal is left unscaled. Swapping b and c reverses the
    // winding; a zero result keeps the given order.
    if (dot(rawNormal(*this, a, b, c), centroid - inside) >= 0.0f) {
        addTriangle(a, b, c, smoothGroup);
    } else {
        addTriangle(a, c, b, smoothGroup);
    }
}

// Each half picks its own winding, so the corners may run round the loop in either direction, but
// they must follow the loop for a-c to be a diagonal.
void Mesh::addHullQuad(int a, int b, int c, int d, Vec3 inside, int smoothGroup) {
    addHullTriangle(a, b, c, inside, smoothGroup);
    addHullTriangle(a, c, d, inside, smoothGroup);
}

void Mesh::append(const Mesh& part) {
    // Taken before the insert, so it is the index the part's first vertex will get: with 8
    // vertices present, the part's index 0 becomes 8. The part's crease angle is not carried over.
    const int base = static_cast<int>(positions.size());
    positions.insert(positions.end(), part.positions.begin(), part.positions.end());
    for (const Triangle& t : part.triangles) {
        triangles.push_back({t.a + base, t.b + base, t.c + base, t.smoothGroup});
    }
}

void Mesh::transform(const Mat3& linear, Vec3 offset) {
    // Checked before the first position changes, so a refused map leaves no half-moved mesh.
    if (determinant(linear) <= 0.0f) {
        std::cerr << "assetgen: a mirroring or flattening transform would turn a mesh inside "
                     "out; left unchanged\n";
        return;
    }
    // No normals are stored, so moving the positions is enough.
    for (Vec3& p : positions) {
        p = linear.apply(p) + offset;
    }
}

Vec3 faceNormal(const Mesh& mesh, const Mesh::Triangle& triangle) {
    return normalised(rawNormal(mesh, triangle.a, triangle.b, triangle.c));
}

std::vector<Vec3> cornerNormals(const Mesh& mesh) {
    const std::size_t count = mesh.triangles.size();
    std::vector<Vec3> faceNormals(count);
    // Lists the triangles touching each vertex, so each corner looks only at its neighbours and
    // not at the whole mesh.
    std::vector<std::vector<std::size_t>> trianglesAt(mesh.positions.size());
    for (std::size_t t = 0; t < count; ++t) {
        const Mesh::Triangle& tri = mesh.triangles[t];
        faceNormals[t] = faceNormal(mesh, tri);
        for (int v : {tri.a, tri.b, tri.c}) {
            trianglesAt[static_cast<std::size_t>(v)].push_back(t);
        }
    }
    // Cosines fall as angles grow, so a dot product below this means a sharper fold. The default
    // 50 degrees gives about 0.643.
    const float cosCrease = std::cos(mesh.creaseDegrees * kPi / 180.0f);

    std::vector<Vec3> normals;
    normals.reserve(count * 3);
    for (std::size_t t = 0; t < count; ++t) {
        const Mesh::Triangle& tri = mesh.triangles[t];
        for (int v : {tri.a, tri.b, tri.c}) {
            if (tri.smoothGroup == kFlat) {
                normals.push_back(faceNormals[t]);
                continue;
            }
            Vec3 sum;
            // The list includes triangle t itself, so its own normal normally takes part in the
            // average.
            for (std::size_t other : trianglesAt[static_cast<std::size_t>(v)]) {
                const Mesh::Triangle& o = mesh.triangles[other];
                if (o.smoothGroup != tri.smoothGroup ||
                    dot(faceNormals[other], faceNormals[t]) < cosCrease) {
                    continue;
                }
                // The corner angle of `other` at v: its two neighbours in winding order.
                const int corners[3] = {o.a, o.b, o.c};
                // If v is the second corner, i is 1, the next corner is index 2 and the previous
                // wraps to index 0.
                const int i = corners[0] == v ? 0 : (corners[1] == v ? 1 : 2);
                const Vec3 at = mesh.positions[static_cast<std::size_t>(v)];
                const Vec3 next = mesh.positions[static_cast<std::size_t>(corners[(i + 1) % 3])];
                const Vec3 previous =
                    mesh.positions[static_cast<std::size_t>(corners[(i + 2) % 3])];
                // Weighting by angle keeps the result independent of how a face is split: two 45
                // degree halves of a square corner count as much as one 90 degree corner.
                sum += faceNormals[other] * cornerAngle(at, next, previous);
            }
            const Vec3 n = normalised(sum);
            // Normals that cancel out leave no direction, so the face's own normal is used.
            normals.push_back(length(n) > 0.0f ? n : faceNormals[t]);
        }
    }
    return normals;
}

void addLathe(Mesh& mesh, const std::vector<LatheRing>& rings, int sides, float startAngle,
              int smoothGroup) {
    if (rings.size() < 2 || sides < 3) {
        std::cerr << "assetgen: a lathe needs two rings and three sides; nothing added\n";
        return;
    }
    // One vertex for a pointed ring, `sides` for any other; indices per ring and side.
    std::vector<std::vector<int>> ringVertices;
    for (const LatheRing& ring : rings) {
        std::vector<int> ids;
        if (ring.radius <= 0.0f) {
            // The one vertex is repeated for every side, so the wall loop can treat all rings
            // alike and leave the collapsed halves to addQuad.
            ids.assign(static_cast<std::size_t>(sides), mesh.addVertex({0.0f, 0.0f, ring.axial}));
        } else {
            for (int k = 0; k < sides; ++k) {
                const float angle =
                    startAngle + 2.0f * kPi * static_cast<float>(k) / static_cast<float>(sides);
                ids.push_back(mesh.addVertex(
                    {ring.radius * std::cos(angle), ring.radius * std::sin(angle), ring.axial}));
            }
        }
        ringVertices.push_back(ids);
    }
    const auto side = static_cast<std::size_t>(sides);
    for (std::size_t i = 0; i + 1 < rings.size(); ++i) {
        const std::vector<int>& lower = ringVertices[i];
        const std::vector<int>& upper = ringVertices[i + 1];
        for (std::size_t k = 0; k < side; ++k) {
            // The last side wraps to corner 0, closing the wall without a duplicate seam vertex,
            // so smoothing runs across it.
            const std::size_t next = (k + 1) % side;
            // Going round by increasing angle and then towards +z makes the wall face away from
            // the axis.
            mesh.addQuad(lower[k], lower[next], upper[next], upper[k], smoothGroup);
        }
    }
    // A fan from corner 0 gives `sides` - 2 triangles. The order is reversed here so that the cap
    // faces -z; the one at the other end keeps it and faces +z. Caps reuse the wall's vertices,
    // but being flat they stay out of its smoothing.
    if (rings.front().radius > 0.0f) {
        const std::vector<int>& cap = ringVertices.front();
        for (std::size_t k = 1; k + 1 < side; ++k) {
            mesh.addTriangle(cap[0], cap[k + 1], cap[k]);
        }
    }
    if (rings.back().radius > 0.0f) {
        const std::vector<int>& cap = ringVertices.back();
        for (std::size_t k = 1; k + 1 < side; ++k) {
            mesh.addTriangle(cap[0], cap[k], cap[k + 1]);
        }
    }
}

void addBox(Mesh& mesh, Vec3 centre, Vec3 halfSize, float bevel) {
    const float half[3] = {halfSize.x, halfSize.y, halfSize.z};
    const auto point = [&](const float(&p)[3]) {
        return mesh.addVertex(centre + Vec3{p[0], p[1], p[2]});
    };
    if (bevel <= 0.0f) {
        int corner[8];
        for (int i = 0; i < 8; ++i) {
            // Bits 0, 1 and 2 of i choose the positive side on x, y and z: corner 5 is +x, -y, +z.
            const float p[3] = {(i & 1) ? half[0] : -half[0], (i & 2) ? half[1] : -half[1],
                                (i & 4) ? half[2] : -half[2]};
            corner[i] = point(p);
        }
        // Each face: the four corners whose bit `axis` equals `side`, in a loop.
        for (int axis = 0; axis < 3; ++axis) {
            const int u = 1 << ((axis + 1) % 3);
            const int v = 1 << ((axis + 2) % 3);
            for (int side = 0; side < 2; ++side) {
                // For the +x face, base is 1, u is 2 and v is 4, which gives the loop 1, 3, 7, 5.
                const int base = side ? (1 << axis) : 0;
                mesh.addHullQuad(corner[base], corner[base + u], corner[base + u + v],
                                 corner[base + v], centre);
            }
        }
        return;
    }
    // Every face keeps an inset quad of its own; the cut edges and corners join them.
    // faceVertex[axis][side][su][sv]: su, sv are the signs on the two following axes.
    int faceVertex[3][2][2][2];
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3;
        const int v = (axis + 2) % 3;
        for (int side = 0; side < 2; ++side) {
            for (int su = 0; su < 2; ++su) {
                for (int sv = 0; sv < 2; ++sv) {
                    float p[3];
                    p[axis] = side ? half[axis] : -half[axis];
                    // Only the two in-face axes are inset; the face itself stays at full half
                    // size. The bevel must be smaller than each half size, or the corners would
                    // meet or change sides.
                    p[u] = (su ? 1.0f : -1.0f) * (half[u] - bevel);
                    p[v] = (sv ? 1.0f : -1.0f) * (half[v] - bevel);
                    faceVertex[axis][side][su][sv] = point(p);
                }
            }
            const auto& f = faceVertex[axis][side];
            mesh.addHullQuad(f[0][0], f[1][0], f[1][1], f[0][1], centre);
        }
    }
    // The vertex of face (axis, signs[axis]) at the corner with the given signs.
    const auto at = [&](int axis, const int(&signs)[3]) {
        return faceVertex[axis][signs[axis]][signs[(axis + 1) % 3]][signs[(axis + 2) % 3]];
    };
    // Each pass joins two neighbouring faces along an edge parallel to axis c. The signs on a and
    // b pick one of four such edges, making twelve strips in all.
    for (int a = 0; a < 3; ++a) {
        const int b = (a + 1) % 3;
        const int c = (a + 2) % 3;
        for (int sa = 0; sa < 2; ++sa) {
            for (int sb = 0; sb < 2; ++sb) {
                int low[3];
                int high[3];
                low[a] = high[a] = sa;
                low[b] = high[b] = sb;
                low[c] = 0;
                high[c] = 1;
                // Runs along the edge on face a and back on face b, so the corners form a loop and
                // not a crossed quad.
                mesh.addHullQuad(at(a, low), at(a, high), at(b, high), at(b, low), centre);
            }
        }
    }
    // The three faces meeting at a corner each give one vertex to its cut. With 12 face and 24
    // edge triangles, these 8 complete the 44.
    for (int i = 0; i < 8; ++i) {
        const int signs[3] = {i & 1, (i >> 1) & 1, (i >> 2) & 1};
        mesh.addHullTriangle(at(0, signs), at(1, signs), at(2, signs), centre);
    }
}

} // namespace assetgen
