// The mesh helpers under the models: OBJ text rules, normals across folds and creases,
// transforms that would turn a mesh inside out, and closed outward-facing primitives.
#include "common/Mesh.h"
#include "ObjReading.h"
#include "common/ObjFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using assetgen::Mesh;
using assetgen::Vec3;

// Builds small meshes whose result is known and checks them directly or after a trip through OBJ
// text and a reader that follows the game's rules. Going through the text tests the writer
// together with the geometry, since faces, edges and volume are then measured on what was read
// back. Triangle winding runs through it all: it gives the face normals, decides which transforms
// are accepted and tells whether a primitive faces outwards.
Mesh triangleAt(Vec3 a, Vec3 b, Vec3 c) {
    Mesh mesh;
    const int first = mesh.addVertex(a);
    const int second = mesh.addVertex(b);
    const int third = mesh.addVertex(c);
    mesh.addTriangle(first, second, third);
    return mesh;
}

TEST(ObjText, WritesTheLabelLineOnlyForASingleWord) {
    const Mesh triangle = triangleAt({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    struct Case {
        std::string label;
        bool written;
    };
    for (const Case& c : {Case{"skull", true}, Case{"", false}, Case{"two words", false},
                          Case{"tab\tword", false}}) {
        const std::string text = assetgen::objText(triangle, c.label);
        EXPECT_EQ(c.written, text.rfind("# ", 0) == 0) << "label '" << c.label << "'";
        const modeltest::ObjModel model = modeltest::readObjLikeTheGame(text);
        EXPECT_FALSE(model.streamFailed);
        // The reader passes over the label as one token. A second word would be a further token,
        // which is why such labels are left out.
        EXPECT_EQ(c.written ? 1 : 0, model.skippedTokens);
        // The face must still be read after the label, so skipping it has not upset the lines that
        // follow.
        EXPECT_EQ(1u, model.faces.size());
    }
}

TEST(ObjText, WritesPlainDecimalsWithoutNegativeZero) {
    // At six decimals -1e-9 rounds to zero but would print with its minus sign, while -2.25 must
    // keep its own.
    const Mesh triangle = triangleAt({-1e-9f, 0.5f, -2.25f}, {1, 0, -2.25f}, {0, 1, -2.25f});
    const std::string text = assetgen::objText(triangle, "");
    EXPECT_EQ(0u, text.rfind("v 0.000000 0.500000 -2.250000\n", 0)) << text;
    EXPECT_EQ(std::string::npos, text.find("-0.000000"));
    EXPECT_EQ(std::vector<std::string>{}, modeltest::linesOutsideSubset(text));
}

TEST(ObjText, WritesEachDistinctNormalOnce) {
    Mesh cube;
    assetgen::addBox(cube, {0, 0, 0}, {1, 1, 1});
    const modeltest::ObjModel model = modeltest::readObjLikeTheGame(assetgen::objText(cube, ""));
    EXPECT_EQ(8u, model.positions.size());
    // The box has 12 triangles with 36 corners, but they face just six ways.
    EXPECT_EQ(6u, model.normals.size());
}

// Two triangles sharing the edge from (0,0,0) to (0,0,1), the second folded down by `fold`
// degrees about it.
Mesh hinge(float foldDegrees, int group) {
    const float fold = foldDegrees * 3.14159265f / 180.0f;
    Mesh mesh;
    const int a = mesh.addVertex({0, 0, 0});
    const int b = mesh.addVertex({0, 0, 1});
    const int flat = mesh.addVertex({-1, 0, 0.5f});
    // With no fold this lies at (1, 0, 0.5), level with the other triangle; a larger angle lowers
    // it in y.
    const int folded = mesh.addVertex({std::cos(fold), -std::sin(fold), 0.5f});
    // The second triangle runs along the shared edge the opposite way, so both face the same side
    // and their normals differ by exactly the fold angle.
    mesh.addTriangle(a, b, flat, group);
    mesh.addTriangle(b, a, folded, group);
    // Lies between the 30 and 70 degrees used below, so one fold is smoothed and the other is a
    // crease.
    mesh.creaseDegrees = 50.0f;
    return mesh;
}

TEST(CornerNormals, SmoothAcrossGentleFoldsAndHardAtCreasesAndFlatFaces) {
    struct Case {
        float fold;
        int group;
        bool shared;
    };
    // The third case has the gentle fold of the first but group 0, which stays flat whatever the
    // angle.
    for (const Case& c : {Case{30.0f, 1, true}, Case{70.0f, 1, false}, Case{30.0f, 0, false}}) {
        const Mesh mesh = hinge(c.fold, c.group);
        const std::vector<Vec3> normals = assetgen::cornerNormals(mesh);
        ASSERT_EQ(6u, normals.size());
        // Corner 0 of the first triangle and corner 1 of the second are the same vertex.
        const Vec3 first = normals[0];
        const Vec3 second = normals[4];
        EXPECT_NEAR(1.0f, assetgen::length(first), 1e-6f);
        if (c.shared) {
            EXPECT_NEAR(0.0f, assetgen::length(first - second), 1e-6f) << c.fold;
        } else {
            // A dot product of 1 between unit vectors means the corner kept the normal of its own
            // face.
            EXPECT_NEAR(1.0f, dot(first, assetgen::faceNormal(mesh, mesh.triangles[0])), 1e-6f);
            EXPECT_NEAR(1.0f, dot(second, assetgen::faceNormal(mesh, mesh.triangles[1])), 1e-6f);
        }
    }
}

TEST(MeshTransform, RefusesAMirrorThatWouldTurnFacesInsideOut) {
    Mesh cube;
    assetgen::addBox(cube, {0, 0, 0}, {1, 2, 3});
    const std::vector<Vec3> before = cube.positions;
    // Flipping one axis has determinant -1 and would reverse the winding. The call is refused
    // whole, so the shift by 5 must not be applied either.
    cube.transform({{-1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {5, 5, 5});
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(0.0f, assetgen::length(cube.positions[i] - before[i]));
    }
    cube.transform(assetgen::rotationY(1.0f), {5, 0, 0});
    // Corners 0 and 7 are opposite, so their midpoint is the centre of the box, moved from 0 to 5.
    // A rotation has determinant 1 and is accepted.
    EXPECT_NEAR(5.0f, (cube.positions[0].x + cube.positions[7].x) / 2.0f, 1e-5f);
}

// Every primitive is closed, faces outwards and has the triangles its shape needs.
TEST(MeshPrimitives, AreClosedAndFaceOutwards) {
    struct Case {
        const char* name;
        Mesh mesh;
        std::size_t triangles;
    };
    std::vector<Case> cases;
    const auto add = [&](const char* name, std::size_t triangles, auto build) {
        Mesh mesh;
        build(mesh);
        cases.push_back({name, mesh, triangles});
    };
    add("box", 12, [](Mesh& m) { assetgen::addBox(m, {1, 2, 3}, {1, 0.5f, 2}); });
    // Six faces and twelve edge strips of two triangles each, plus one for each of the eight
    // corners: 12 + 24 + 8 = 44.
    add("bevelled box", 44, [](Mesh& m) { assetgen::addBox(m, {0, 0, 0}, {1, 0.5f, 2}, 0.1f); });
    // Four profile points make three bands of five quads, so 30 triangles; a cap on five points
    // takes three, so two caps add 6.
    add("capped lathe", 3 * 2 * 5 + 2 * 3, [](Mesh& m) {
        assetgen::addLathe(m, {{-1, 0.5f}, {0, 1}, {1, 0.5f}, {2, 0.7f}}, 5, 0, 1);
    });
    // Where the radius is 0 the band shrinks to one triangle per segment and needs no cap: 3 + 6 +
    // 3 = 12.
    add("pointed lathe", 3 + 3 * 2 + 3, [](Mesh& m) {
        assetgen::addLathe(m, {{-1, 0}, {0, 1}, {1, 1}, {2, 0}}, 3, 0.3f, 1);
    });
    // The tip takes 8 triangles, the straight band 16, and the cap on eight points 6.
    add("lathe pointed at one end", 8 + 8 * 2 + 6, [](Mesh& m) {
        assetgen::addLathe(m, {{0, 0}, {1, 1}, {2, 1}}, 8, 0, 1);
    });

    // An oblique direction, so that a ray is unlikely to run along an edge or a face of these
    // mostly regular shapes.
    const Vec3 probe = assetgen::normalised({0.3137f, 0.8172f, 0.4832f});
    for (const Case& c : cases) {
        const modeltest::ObjModel model =
            modeltest::readObjLikeTheGame(assetgen::objText(c.mesh, ""));
        EXPECT_EQ(c.triangles, model.faces.size()) << c.name;
        EXPECT_EQ(0, modeltest::unpairedEdges(model)) << c.name;
        const auto parts = modeltest::connectedParts(model);
        // Must hold before parts[0] is used, and it shows that the pieces of a primitive share
        // their vertices.
        ASSERT_EQ(1u, parts.size()) << c.name;
        // The sign shows that the winding faces outwards on the whole; a single reversed face
        // could still hide in the sum, so the faces are also tested one by one.
        EXPECT_GT(modeltest::signedVolume(model, parts[0]), 0.0) << c.name;
        for (std::size_t f = 0; f < model.faces.size(); ++f) {
            const auto p = modeltest::facePositions(model, f);
            const Vec3 n = assetgen::normalised(modeltest::windingNormal(model, f));
            // Starts at the middle of the face, lifted slightly along its normal so that the ray
            // does not hit the face it leaves.
            const Vec3 start = (p[0] + p[1] + p[2]) / 3.0f + n * 1e-4f;
            // From outside a closed surface a ray crosses it an even number of times, so an odd
            // count means the normal points inwards. The probe is turned to the normal's side, or
            // the ray would pass back through its own face.
            EXPECT_EQ(0, modeltest::rayCrossings(model, parts[0], start,
                                                 dot(probe, n) > 0.0f ? probe : -probe) %
                             2)
                << c.name << " face " << f + 1;
        }
    }
}

} // namespace
