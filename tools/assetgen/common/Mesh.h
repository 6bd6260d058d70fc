// Triangle meshes built by hand for the OBJ models: corners shared by index, counter-clockwise
// front faces, and per-corner normals worked out from smoothing groups and a crease angle.
#pragma once

#include "common/Vec3.h"

#include <vector>

namespace assetgen {

// Smoothing group 0 is flat: such triangles take their own face normal at every corner.
constexpr int kFlat = 0;

struct Mesh {
    struct Triangle {
        int a = 0;
        int b = 0;
        int c = 0;
        int smoothGroup = kFlat;
    };

    std::vector<Vec3> positions;
    std::vector<Triangle> triangles;
    // Smooth triangles average their normals with neighbours of the same group that turn
    // less than this from them; sharper folds stay hard edges.
    float creaseDegrees = 50.0f;

    int addVertex(Vec3 position);
    // Corners in counter-clockwise order seen from outside.
    void addTriangle(int a, int b, int c, int smoothGroup = kFlat);
    // Splits along a-c; corners counter-clockwise seen from outside. Corners repeated next to
    // each other (a pole of a lathe) collapse: the degenerate half is left out.
    void addQuad(int a, int b, int c, int d, int smoothGroup = kFlat);
    // Adds a triangle facing away from `inside`, whichever order its corners come in; meant
    // for convex parts, where every face looks away from an interior point.
    void addHullTriangle(int a, int b, int c, Vec3 inside, int smoothGroup = kFlat);
    void addHullQuad(int a, int b, int c, int d, Vec3 inside, int smoothGroup = kFlat);

    // Adds another mesh's vertices and triangles; they share no corners with this one.
    void append(const Mesh& part);
    // Maps every position through `linear`, then adds `offset`. A map with a negative
    // determinant would turn the faces inside out, so it is refused (nothing changes).
    void transform(const Mat3& linear, Vec3 offset = {});
};

// Unit normal of the triangle from its winding; zero for a degenerate triangle.
Vec3 faceNormal(const Mesh& mesh, const Mesh::Triangle& triangle);

// Three unit normals per triangle, in triangle order: a flat triangle's face normal at each
// corner; a smooth triangle averages, weighted by corner angle, the face normals of the
// triangles of its group around that corner that lie within the mesh's crease angle of it.
std::vector<Vec3> cornerNormals(const Mesh& mesh);

// A ring of a lathe: its place along the axis and its radius (0 for a pointed end).
struct LatheRing {
    float axial = 0.0f;
    float radius = 0.0f;
};

// Turns a profile about the +z axis: `rings` run from the -z end to the +z end, each ring has
// `sides` corners, the first at angle `startAngle` (radians, from +x towards +y). An end ring
// with radius 0 closes in a point; any other end is closed by a flat cap. The sides take
// `smoothGroup`, the caps are flat.
void addLathe(Mesh& mesh, const std::vector<LatheRing>& rings, int sides, float startAngle,
              int smoothGroup);

// An axis-aligned box around `centre`; with `bevel` > 0 every edge and corner is cut by that
// much (44 flat triangles instead of 12).
void addBox(Mesh& mesh, Vec3 centre, Vec3 halfSize, float bevel = 0.0f);

} // namespace assetgen
