// 3D meshes: placement from position and facing, welding and sharing of geometry, instanced
// batching, and what reaches the screen (colours, the floor's image, lighting under stretch).
#include "render/Render3D.h"
#include "render/AssetPaths.h"
#include "render/MeshCache.h"
#include "render/RenderAssets.h"
#include "support/GlTest.h"
#include "support/TempRunDir.h"

#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>

namespace {

using glm::vec3;
using render::Render3D;

// Six faces of two triangles each, corners at +-1, flat normals, counter-clockwise outside.
render::Model cube() {
    // Gives 36 corners with nothing shared, which is the raw form that welding expects. Tests cut
    // it down by keeping the first 6 or 18 corners, that is one or three whole faces, or 2 or 6
    // triangles.
    render::Model model;
    const vec3 faceNormals[6] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                                 {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};
    for (const vec3& n : faceNormals) {
        // u must not be parallel to n, or the cross product below would be zero and the face would
        // collapse. With v = n x u, u x v gives n back, which makes the corner order
        // counter-clockwise from outside. For n = (1, 0, 0), u is (0, 1, 0) and v is (0, 0, 1), so
        // the first triangle runs (1, -1, -1), (1, 1, -1), (1, 1, 1) and its edges cross towards
        // +x.
        vec3 u = std::abs(n.x) > 0.5f ? vec3(0, 1, 0) : vec3(1, 0, 0);
        vec3 v = glm::cross(n, u);
        auto corner = [&](float a, float b) { return n + a * u + b * v; };
        for (vec3 p : {corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, -1), corner(1, 1),
                       corner(-1, 1)}) {
            model.vertices.push_back(p);
            model.normals.push_back(n);
        }
    }
    return model;
}

// glm indexes by column first, so actual[3] is the translation. The checks are EXPECTs, so one
// failing matrix reports each wrong element with its place.
void expectMatrixNear(const glm::mat4& actual, const glm::mat4& expected) {
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            EXPECT_NEAR(actual[column][row], expected[column][row], 1e-5f)
                << "column " << column << " row " << row;
        }
    }
}

TEST(Placement, IsTheInverseOfALookAtTimesTheScale) {
    struct Case {
        vec3 position, direction, scale;
    };
    // None of these directions is parallel to the up vector, because lookAt has no answer there;
    // the next test takes those. Several are not of unit length, so the placement must normalise
    // the facing and not let its length leak into the scale.
    const Case cases[] = {
        {{0, 0, 0}, {1, 0, 0}, {1, 1, 1}},
        {{1, 2, 3}, {0, 0, -1}, {0.5f, 0.5f, 0.5f}},
        {{-4, 0.5f, 7}, {0.3f, 0.4f, -0.2f}, {1, 2, 1}},
        {{9, -1, 2}, {-2, -5, 1}, {0.1f, 0.2f, 0.3f}},
        {{0, 1, 0}, {0.6f, -0.8f, 0}, {3, 3, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.direction.x << "," << c.direction.y << "," << c.direction.z);
        // lookAt turns world space into a space that looks down -z, so its inverse puts an object
        // at the position with its own -z along the direction. The scale stands on the right and
        // so acts first, along the object's own axes.
        glm::mat4 expected =
            glm::inverse(glm::lookAt(c.position, c.position + c.direction, vec3(0, 1, 0))) *
            glm::scale(glm::mat4(1.0f), c.scale);
        expectMatrixNear(render::placementMatrix(c.position, c.direction, c.scale), expected);
    }
}

TEST(Placement, DegenerateFacingsKeepAFiniteMatrixAtThePosition) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // For these a plain lookAt would divide by a zero length or spread a NaN through the matrix:
    // no direction at all, straight up and down, values that are not finite, and a length so small
    // that its square underflows to zero in a float.
    const vec3 facings[] = {{0, 0, 0},   {0, 1, 0},   {0, -3, 0},    {nan, 0, 1},
                            {0, 1, nan}, {inf, 1, 0}, {0, 1e-30f, 0}};
    const vec3 position(2, 0.5f, -3);
    const vec3 scale(0.5f, 1.0f, 0.5f);
    for (const vec3& facing : facings) {
        SCOPED_TRACE(testing::Message() << facing.x << "," << facing.y << "," << facing.z);
        glm::mat4 m = render::placementMatrix(position, facing, scale);
        for (int column = 0; column < 4; ++column) {
            for (int row = 0; row < 4; ++row) {
                EXPECT_TRUE(std::isfinite(m[column][row]));
            }
        }
        // Compared exactly, since the translation should be the position itself with no arithmetic
        // done on it.
        EXPECT_EQ(m[3], glm::vec4(position, 1.0f));
        for (int axis = 0; axis < 3; ++axis) {
            // The first three columns are the object's axes in the world, so their lengths must be
            // the three scales even when the facing had to be replaced. The determinant below then
            // tells rotation from mirror by its sign: 0.5 x 1 x 0.5 = 0.25 for a rotation, -0.25
            // for a mirror.
            EXPECT_NEAR(glm::length(vec3(m[axis])), scale[axis], 1e-6f);
        }
        // A rotation (right-handed), not a mirror.
        EXPECT_NEAR(glm::determinant(glm::mat3(m)), scale.x * scale.y * scale.z, 1e-5f);
    }
    // Pins the fallback for a zero facing: it is placed exactly as if it faced +x.
    expectMatrixNear(render::placementMatrix(position, vec3(0), scale),
                     render::placementMatrix(position, vec3(1, 0, 0), scale));
}

TEST(Welding, CornersEqualInPositionAndNormalShareAVertex) {
    render::Model box = cube();
    // The null stands for a mesh without texture coordinates, so position and normal alone decide
    // what is equal. Each face lists six corners of which two repeat, which leaves 4 x 6 = 24.
    render::WeldedMesh welded = render::weldCorners(box.vertices, nullptr, box.normals);
    EXPECT_EQ(welded.positions.size(), 24u); // 8 corners x 3 face normals
    ASSERT_EQ(welded.indices.size(), 36u);
    // Welding must keep the order of the corners: index i has to lead back to the position and
    // normal of corner i, or triangles would change shape or winding. The ASSERT comes first so
    // that a bad index stops the test before it is used.
    for (std::size_t i = 0; i < box.vertices.size(); ++i) {
        ASSERT_LT(welded.indices[i], welded.positions.size());
        EXPECT_EQ(welded.positions[welded.indices[i]], box.vertices[i]);
        EXPECT_EQ(welded.normals[welded.indices[i]], box.normals[i]);
    }

    // Two triangles sharing an edge with one normal: four vertices. With texture
    // coordinates that differ along the edge, the edge is not shared.
    std::vector<vec3> quad = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    std::vector<vec3> up(6, vec3(0, 0, 1));
    EXPECT_EQ(render::weldCorners(quad, nullptr, up).positions.size(), 4u);
    // Corner 3 repeats corner 0 in everything, (0, 0) included, so they still merge. Corner 4
    // stands where corner 2 does but has (2, 2) against (1, 1), so it stays apart and the count
    // goes from 4 to 5.
    std::vector<glm::vec2> seams = {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {2, 2}, {0, 1}};
    render::WeldedMesh textured = render::weldCorners(quad, &seams, up);
    EXPECT_EQ(textured.positions.size(), 5u);
    EXPECT_EQ(textured.texCoords.size(), 5u);
}

class Meshes : public test::GlTest {
  protected:
    void SetUp() override {
        // The base's set-up has to come first, since the GL calls further down need its context.
        GlTest::SetUp();
        // The expected pixels and the culling and detail distances in these tests all rest on this
        // view: the camera 6 units in front of the origin, 45 degrees high, 4:3.
        camera.lookAt(vec3(0, 0, 6), vec3(0));
        camera.setPerspective(45.0f, 1024.0f / 768.0f);
        glEnable(GL_DEPTH_TEST);
        clear();
    }
    void TearDown() override { glDisable(GL_DEPTH_TEST); }

    // Depth is cleared with colour. A test that draws twice in the same place would otherwise have
    // its second draw rejected, because GL's default depth test refuses an equal depth.
    void clear() {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // The 0.5 is the scale, so cube() comes out one unit wide with its front face at z = 0.5, the
    // point most colour checks read. The object is given the address of the fixture's camera and
    // not a copy, so moving that camera later affects its next draw.
    Render3D mesh(const render::Model& model, vec3 colour, vec3 position = vec3(0)) {
        Render3D object(window(), &camera, model, colour, 0.5f, vert, frag);
        object.position = position;
        object.direction = vec3(0, 0, -1); // no rotation
        object.lightPosition = vec3(0, 4, 3);
        return object;
    }
    // The framebuffer pixel where `from` puts a world point.
    static test::Pixel at(vec3 world, const render::Camera& from) {
        // The point is already in world space, so the view alone goes where project expects view
        // times model. The result counts from the bottom left, as glReadPixels does: the origin
        // under the starting camera lands on (512, 384). The rectangle must match the viewport or
        // the wrong pixel is read.
        vec3 w = glm::project(world, from.view, from.projection, glm::vec4(0, 0, 1024, 768));
        return test::readPixel(static_cast<int>(w.x), static_cast<int>(w.y));
    }
    // Lit channels of a pure colour stand clear, unlit ones stay low.
    static void expectShows(test::Pixel pixel, vec3 colour) {
        // Lighting dims a colour by an amount that depends on the place, so a channel is only
        // sorted into high or low, with the gap from 60 to 90 belonging to neither. For (0, 1, 1),
        // green and blue must pass 90 and red must stay under 60. Colours therefore have to be
        // made of zeros and ones.
        const int channels[3] = {pixel.r, pixel.g, pixel.b};
        for (int c = 0; c < 3; ++c) {
            if (colour[c] > 0.5f) {
                EXPECT_GT(channels[c], 90) << "channel " << c;
            } else {
                EXPECT_LT(channels[c], 60) << "channel " << c;
            }
        }
    }
    // Its counters keep rising from draw to draw and are not reset here, so tests note a value
    // first and compare differences.
    render::MeshBatch& batch() { return assets().meshBatch; }

    render::Camera camera;
    const std::string vert = render::shaderPath("3D.vert");
    const std::string frag = render::shaderPath("3D.frag");
};

TEST_F(Meshes, TheMeshShaderPairsLinkAndAreBuiltOncePerRun) {
    for (const char* pair : {"3D", "3Dtext"}) {
        std::string base = render::shaderPath(pair);
        GLuint program = assets().programs.get(base + ".vert", base + ".frag");
        GLint linked = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
        EXPECT_EQ(linked, GL_TRUE) << pair;
    }
    // Noted after the loop, when both pairs have been requested. Two objects made from the 3D pair
    // must then reuse the program without adding a build.
    long builds = assets().programs.builds();
    Render3D first = mesh(cube(), vec3(1, 0, 0));
    Render3D second = mesh(cube(), vec3(0, 1, 0));
    EXPECT_EQ(first.program, second.program);
    EXPECT_EQ(assets().programs.builds(), builds);
}

TEST_F(Meshes, ModelMatrixUsesScaleTimesStretchAndTheFloorIgnoresPlacement) {
    Render3D dagger = mesh(cube(), vec3(1, 1, 0), vec3(1, 2, 3));
    // Stretch multiplies the scale axis by axis: 0.5 x (1, 2, 1) = (0.5, 1, 0.5), the scale in the
    // expected matrix.
    dagger.stretch = vec3(1, 2, 1);
    glm::mat4 expected =
        glm::scale(glm::translate(glm::mat4(1.0f), vec3(1, 2, 3)), vec3(0.5f, 1.0f, 0.5f));
    expectMatrixNear(dagger.modelMatrix(), expected);
    EXPECT_TRUE(dagger.draw());
    // draw() also leaves the matrix it used in the model field, which has to agree with what
    // modelMatrix() returned.
    expectMatrixNear(dagger.model, expected);

    Render3D floor(window(), &camera, render::assetPath("suelo.png"), 10.0f, 4.0f);
    // Set only to be ignored. The facing is straight up as well, which would need the fallback if
    // the floor were placed like other meshes.
    floor.position = vec3(5, 1, 5);
    floor.direction = vec3(0, 1, 0);
    expectMatrixNear(floor.modelMatrix(), glm::scale(glm::mat4(1.0f), vec3(4.0f)));
}

TEST_F(Meshes, CopiesOfAModelsListsShareOneWeldedMesh) {
    render::Model original = cube();
    Render3D first = mesh(original, vec3(1, 0, 0));
    long uploads = assets().meshes.uploads();
    // The copy has its own lists at other addresses, so sharing can come about only by comparing
    // contents. The upload count was noted after the first mesh, so the second must add nothing to
    // it.
    render::Model copy = original;
    Render3D second = mesh(copy, vec3(0, 0, 1));
    EXPECT_EQ(assets().meshes.uploads(), uploads);
    EXPECT_EQ(first.vao, second.vao);
    EXPECT_EQ(first.vertexBuffer, second.vertexBuffer);
    EXPECT_EQ(first.normalBuffer, second.normalBuffer);
    EXPECT_EQ(first.mesh->vertexCount, 24);
    EXPECT_EQ(first.mesh->indexCount, 36);

    // Different geometry is a mesh of its own; the floor's square welds to four vertices.
    render::Model bigger = cube();
    // Moving one coordinate of one corner is enough to need a separate mesh; a looser match would
    // draw one model with another's shape.
    bigger.vertices[0].x = 3.0f;
    EXPECT_NE(mesh(bigger, vec3(1, 0, 0)).vao, first.vao);
    Render3D floor(window(), &camera, render::assetPath("suelo.png"), 1.0f, 1.0f);
    EXPECT_TRUE(floor.mesh->textured);
    EXPECT_EQ(floor.mesh->vertexCount, 4);
    EXPECT_EQ(floor.mesh->indexCount, 6);
}

TEST_F(Meshes, ListsOfDifferentLengthsUseTheTrianglesBothCover) {
    // A cache of its own starts with no uploads, so the count at the end can be checked as a plain
    // 1 and not as a difference.
    render::MeshCache cache;
    std::vector<vec3> positions = cube().vertices; // 36
    // 36 positions against 32 normals: 32 corners have both, which makes 10 whole triangles with 2
    // corners left over. So 30 indices are kept, and the printed line names the 10.
    std::vector<vec3> normals(positions.size() - 4, vec3(0, 0, 1));
    testing::internal::CaptureStdout();
    const render::Mesh& cut = cache.get(positions, normals);
    std::string output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(cut.indexCount, 30);
    EXPECT_NE(output.find("se dibujan 10 triangulos"), std::string::npos) << output;
    EXPECT_EQ(cache.uploads(), 1);
}

TEST_F(Meshes, AnEmptyModelDrawsNothing) {
    Render3D empty = mesh(render::Model{}, vec3(1, 0, 0));
    // An empty model still gets a mesh object, one with no indices, so code that reads mesh needs
    // no null check for it.
    ASSERT_NE(empty.mesh, nullptr);
    EXPECT_EQ(empty.mesh->indexCount, 0);
    long draws = batch().drawCalls();
    // The result of draw() tells whether the object is visible, not whether anything reached the
    // screen. An empty mesh returns true, and only visible = false below makes it false.
    EXPECT_TRUE(empty.draw());
    {
        // Inside a scope the draw is queued and the end of the block flushes it, so the count is
        // checked after the block. This covers the queued path as the call above covers the
        // immediate one.
        render::MeshBatch::Scope scope(batch());
        empty.draw();
    }
    EXPECT_EQ(batch().drawCalls(), draws);
    empty.visible = false;
    EXPECT_FALSE(empty.draw());
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(Meshes, ManyInstancesOfOneMeshAreOneDrawCall) {
    Render3D box = mesh(cube(), vec3(1, 0, 0));
    render::Model small = cube();
    // Keeping the first face alone gives geometry that differs from the full cube, and so a second
    // mesh that can't join its run.
    small.vertices.resize(6);
    small.normals.resize(6);
    Render3D flat = mesh(small, vec3(0, 1, 0));

    long draws = batch().drawCalls();
    long triangles = batch().trianglesDrawn();
    {
        render::MeshBatch::Scope scope(batch());
        for (int i = 0; i < 400; ++i) {
            // i % 20 picks the column and i / 20 the row, from (-2, -2) for i = 0 to (1.8, 1.8)
            // for i = 399. The whole grid is in view, so culling takes nothing from the triangle
            // count. One object is moved and drawn 400 times, so the batch has to take the
            // placement at each draw and not at the flush.
            box.position = vec3((i % 20 - 10) * 0.2f, (i / 20 - 10) * 0.2f, 0.0f);
            EXPECT_TRUE(box.draw());
        }
        // Still unchanged within the block: the flush happens when scope is destroyed.
        EXPECT_EQ(batch().drawCalls(), draws);
    }
    EXPECT_EQ(batch().drawCalls(), draws + 1);
    EXPECT_EQ(batch().trianglesDrawn(), triangles + 400 * 12);

    // Two kinds interleaved still make one run each.
    {
        // The queue alternates box, flat, box, flat, yet must be grouped by mesh: two calls for
        // 200 instances, which with the one before makes draws + 3.
        render::MeshBatch::Scope scope(batch());
        for (int i = 0; i < 100; ++i) {
            box.draw();
            flat.draw();
        }
    }
    EXPECT_EQ(batch().drawCalls(), draws + 3);
    // Outside a scope every draw is immediate.
    box.draw();
    EXPECT_EQ(batch().drawCalls(), draws + 4);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(Meshes, InstancesWhollyOutsideTheViewAreLeftOut) {
    Render3D box = mesh(cube(), vec3(1, 0, 0)); // radius sqrt(3) x 0.5
    // The camera at (0, 0, 6) sees about 3.3 units to each side at depth 0.
    struct Case {
        const char* name;
        vec3 position;
        bool drawn;
    };
    // The test is made on a bounding sphere of radius 0.87. For the straddling case the centre at
    // 3.8 is past the edge at 3.3, but the sphere reaches back to about 2.9, so it must be drawn;
    // testing the centre alone would make objects vanish at the edge of the screen. The last case
    // lies 126 units from the camera.
    const Case cases[] = {
        {"centre", {0, 0, 0}, true},
        {"edgeStraddled", {3.8f, 0, 0}, true}, // centre outside, sphere across the edge
        {"farRight", {8, 0, 0}, false},
        {"above", {0, 6, 0}, false},
        {"behind", {0, 0, 9}, false},
        {"beyondFar", {0, 0, -120}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const long instances = batch().instancesDrawn();
        const long culled = batch().instancesCulled();
        box.position = c.position;
        EXPECT_TRUE(box.draw()) << "a left-out instance still reports itself visible";
        // Each draw must move exactly one of the two counters, so an instance is neither lost nor
        // counted twice.
        EXPECT_EQ(batch().instancesDrawn() - instances, c.drawn ? 1 : 0);
        EXPECT_EQ(batch().instancesCulled() - culled, c.drawn ? 0 : 1);
    }
}

TEST_F(Meshes, CoarserModelsAreDrawnAsTheObjectGetsSmallerOnScreen) {
    render::Model distant = cube();
    distant.vertices.resize(6); // two triangles against the cube's twelve
    distant.normals.resize(6);
    render::Model middle = cube();
    middle.vertices.resize(18); // six
    middle.normals.resize(18);
    Render3D box = mesh(cube(), vec3(1, 0, 0));
    // Replaces the 0.5 given by mesh(). The radius is then sqrt(3) x 0.1 = 0.17, the figure that
    // the switching distances below are worked out from.
    box.scale = 0.1f;
    // Works outside a scope, where the draw takes place at once and the counter can be read
    // straight after it. The number of triangles tells which model was chosen, since each has a
    // different count: 12, 6 or 2.
    auto trianglesAt = [&](vec3 position) {
        const long before = batch().trianglesDrawn();
        box.position = position;
        box.draw();
        return batch().trianglesDrawn() - before;
    };
    // The camera stands at (0, 0, 6). Radius 0.17 at 45 degrees is middle-sized on screen
    // from about 2 units away and small from about 6.4.
    struct Case {
        const char* name;
        bool withMiddle, withDistant;
        long near, midway, far;
    };
    // A level that is absent is filled by the next finer one: without a middle model the full one
    // serves midway, and without a distant model the middle one serves far away. The last case
    // follows one that had all three, so it also needs the distant model to be taken away again.
    const Case cases[] = {
        {"full only", false, false, 12, 12, 12},
        {"distant only", false, true, 12, 12, 2},
        {"all three", true, true, 12, 6, 2},
        {"middle only", true, false, 12, 6, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty model (a missing file) takes a level away again.
        box.useMiddleModel(c.withMiddle ? middle : render::Model{});
        box.useDistantModel(c.withDistant ? distant : render::Model{});
        // The three places are 1.5, 3 and 9 units from the camera, one in each of the ranges set
        // off by 2 and 6.4.
        EXPECT_EQ(trianglesAt(vec3(0, 0, 4.5f)), c.near);
        EXPECT_EQ(trianglesAt(vec3(0, 0, 3)), c.midway);
        EXPECT_EQ(trianglesAt(vec3(0, 0, -3)), c.far);
    }
}

TEST_F(Meshes, AMissingFullModelDrawsNothingAtAnyDistance) {
    render::Model distant = cube();
    distant.vertices.resize(6);
    distant.normals.resize(6);
    render::Model middle = cube();
    middle.vertices.resize(18);
    middle.normals.resize(18);
    Render3D missing = mesh(render::Model{}, vec3(1, 0, 0));
    missing.scale = 0.1f;
    // Both coarser models are there and have triangles, so choosing a level by size alone would
    // draw them at the farther places. The empty full model has to rule that out.
    missing.useMiddleModel(middle);
    missing.useDistantModel(distant);
    const long draws = batch().drawCalls();
    const long triangles = batch().trianglesDrawn();
    const long instances = batch().instancesDrawn();
    // Near, middle-sized and small on screen (see the levels' test above).
    for (float z : {4.5f, 3.0f, -3.0f, -40.0f}) {
        SCOPED_TRACE(z);
        missing.position = vec3(0, 0, z);
        EXPECT_TRUE(missing.draw());
        // Opened after the immediate draw and closed at the end of each turn, so every distance is
        // tried both at once and through the queue.
        render::MeshBatch::Scope scope(batch());
        missing.draw();
    }
    EXPECT_EQ(batch().drawCalls(), draws);
    EXPECT_EQ(batch().trianglesDrawn(), triangles);
    EXPECT_EQ(batch().instancesDrawn(), instances);
}

TEST_F(Meshes, ARunWhoseInstancesAreAllLeftOutMakesNoDrawCall) {
    Render3D box = mesh(cube(), vec3(1, 0, 0));
    render::Model small = cube();
    small.vertices.resize(6);
    small.normals.resize(6);
    Render3D flat = mesh(small, vec3(0, 1, 0));
    struct Case {
        const char* name;
        bool boxSeen;
        bool flatSeen;
        long draws;
    };
    const Case cases[] = {
        {"both runs culled", false, false, 0},
        {"one run culled", true, false, 1},
        {"the other run culled", false, true, 1},
        {"none culled", true, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const long draws = batch().drawCalls();
        {
            render::MeshBatch::Scope scope(batch());
            for (int i = 0; i < 20; ++i) {
                // With boxSeen a single instance out of twenty, in the middle of the run, stands
                // at the origin; the others start at x = 8, well past the edge at 3.3. One
                // survivor must be enough to keep the run's draw call. flat does the same upwards,
                // from y = 9.
                box.position = c.boxSeen && i == 7 ? vec3(0) : vec3(8.0f + i, 0, 0);
                box.draw();
                flat.position = c.flatSeen && i == 3 ? vec3(1, 0, 0) : vec3(0, 9.0f + i, 0);
                flat.draw();
            }
        }
        EXPECT_EQ(batch().drawCalls() - draws, c.draws);
        // Outside a scope, a culled instance is no draw either.
        box.position = vec3(0, 0, 9);
        // Behind the camera, so the immediate path must cull it as well and leave the difference
        // as it was.
        box.draw();
        EXPECT_EQ(batch().drawCalls() - draws, c.draws);
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(Meshes, EachInstanceShowsItsOwnColourWhereItStands) {
    const vec3 colours[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const vec3 places[3] = {{-2, 0, 0}, {0, 0, 0}, {2, 0, 0}};
    Render3D box = mesh(cube(), colours[0]);
    // Turned on so that the check after the block means something: the flush has to switch
    // blending off for meshes, and it stays off afterwards.
    glEnable(GL_BLEND);
    long draws = batch().drawCalls();
    {
        render::MeshBatch::Scope scope(batch());
        for (int i = 0; i < 3; ++i) {
            box.position = places[i];
            // The colour changes between queued draws of one object, so it has to be stored with
            // each instance. Read at the flush, it would make all three boxes blue.
            box.setColour(colours[i]);
            box.draw();
        }
    }
    EXPECT_EQ(batch().drawCalls(), draws + 1);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        expectShows(at(places[i] + vec3(0, 0, 0.5f), camera), colours[i]);
    }
    // The boxes reach from -0.5 to 0.5 and from 1.5 to 2.5, so the gap at x = 1 must keep the
    // clear colour. An instance drawn at the wrong place or size would fill it.
    test::Pixel between = at(vec3(1, 0, 0), camera);
    EXPECT_EQ(between.r + between.g + between.b, 0);
}

TEST_F(Meshes, KindsAreDrawnLastQueuedFirstAndTheNearestStillWins) {
    // The world queues its floor first and the weapon last; drawn the other way round, the
    // near things fill the depth buffer before the large background is shaded.
    render::Model front = cube();
    for (vec3& corner : front.vertices) {
        corner *= 0.9f; // other geometry: a kind of its own
    }
    Render3D background = mesh(cube(), vec3(1, 0, 0));
    Render3D near = mesh(front, vec3(0, 1, 0), vec3(0, 0, 1));
    // Both cubes cover this pixel: the green one's front face is at 1 + 0.9 x 0.5 = 1.45 and the
    // red one's at 0.5.
    const vec3 centre(0, 0, 1.5f);

    glDisable(GL_DEPTH_TEST); // only the order decides what shows
    {
        render::MeshBatch::Scope scope(batch());
        // Queued first and so drawn last. With no depth test the red cube paints over the green
        // one although it stands behind it.
        background.draw();
        near.draw();
    }
    expectShows(at(centre, camera), vec3(1, 0, 0));

    glEnable(GL_DEPTH_TEST);
    clear();
    {
        render::MeshBatch::Scope scope(batch());
        near.draw();
        background.draw();
    }
    expectShows(at(centre, camera), vec3(0, 1, 0));
}

TEST_F(Meshes, SetColourChangesTheDrawnColourWithoutAnUpload) {
    Render3D box = mesh(cube(), vec3(1, 0, 0));
    box.draw();
    expectShows(at(vec3(0, 0, 0.5f), camera), vec3(1, 0, 0));

    long uploads = assets().meshes.uploads();
    // The colour belongs to the object and not to the vertex data, so changing it must leave the
    // shared mesh and its buffers alone.
    box.setColour(vec3(0, 1, 1));
    EXPECT_EQ(assets().meshes.uploads(), uploads);
    clear();
    box.draw();
    expectShows(at(vec3(0, 0, 0.5f), camera), vec3(0, 1, 1));
}

TEST_F(Meshes, ADrawUsesTheCameraAsItWasWhenDrawNotWhenFlushed) {
    Render3D box = mesh(cube(), vec3(1, 0, 1));
    // A copy of the camera as it stood at the draw, needed later to find the pixel where the box
    // should have landed.
    const render::Camera before = camera;
    {
        render::MeshBatch::Scope scope(batch());
        box.draw();
        camera.lookAt(vec3(3, 0, 6), vec3(3, 0, 0)); // the player moves later in the frame
    }
    // The flush came after the move, so finding the box here shows that view and projection were
    // stored with the draw.
    expectShows(at(vec3(0, 0, 0.5f), before), vec3(1, 0, 1));
    // Seen from the moved camera the same point falls near the left border, at about column 6
    // instead of 512, so the two readings can't hit the same box.
    test::Pixel whereTheNewCameraWouldPutIt = at(vec3(0, 0, 0.5f), camera);
    EXPECT_EQ(whereTheNewCameraWouldPutIt.r + whereTheNewCameraWouldPutIt.b, 0);
}

// An uncompressed 32-bit TGA, rows given top first.
std::string tga(int width, int height, const std::vector<std::array<unsigned char, 4>>& rgba) {
    // The header is 18 bytes and zero wherever it isn't set below. Width and height are two-byte
    // fields, low byte first; only the low byte is written, so sizes must stay under 256.
    std::string file(18, '\0');
    file[2] = 2; // true colour, uncompressed
    file[12] = static_cast<char>(width);
    file[14] = static_cast<char>(height);
    file[16] = 32;
    file[17] = 0x28; // 8 alpha bits, top-left origin
    for (const auto& p : rgba) {
        // TGA stores blue, green, red, alpha, so the first and third channels change places.
        file += {static_cast<char>(p[2]), static_cast<char>(p[1]), static_cast<char>(p[0]),
                 static_cast<char>(p[3])};
    }
    return file;
}

TEST_F(Meshes, TheFloorShowsItsImageRepeated) {
    test::TempRunDir dir;
    dir.write(
        "quarters.tga",
        tga(2, 2, {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}}));
    // Repeats 2 and scale 1, so the floor spans -1 to 1 in x and z and each copy of the image is
    // one unit wide.
    Render3D floor(window(), &camera, dir.file("quarters.tga"), 2.0f, 1.0f);
    floor.lightPosition = vec3(0, 3, 0);
    EXPECT_EQ(floor.imageWidth, 2);
    EXPECT_EQ(floor.imageHeight, 2);
    GLint wrap = 0;
    // The wrap mode belongs to the texture, so it has to be bound to be asked. Clamping instead of
    // repeating would smear the border texels over three quarters of the floor.
    glBindTexture(GL_TEXTURE_2D, floor.texture);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrap);
    glBindTexture(GL_TEXTURE_2D, 0);
    EXPECT_EQ(wrap, GL_REPEAT);

    // Looking straight down, x to the right and z down the screen.
    camera.view = glm::lookAt(vec3(0, 3, 0), vec3(0), vec3(0, 0, -1));
    floor.draw();
    // u = (x + 1) / 2 * 2 and v = (z + 1) / 2 * 2: the image appears four times.
    struct Case {
        vec3 point, colour;
    };
    // Each point falls on the centre of a texel, where filtering mixes in no neighbour. (-0.75,
    // -0.75) gives u = v = 0.25, the red texel. (0.25, 0.25) gives 1.25, which wraps to 0.25 and
    // is red again, and (0.75, 0.75) gives 1.75, which wraps to 0.75, the white one.
    const Case cases[] = {
        {{-0.75f, 0, -0.75f}, {1, 0, 0}}, {{-0.25f, 0, -0.75f}, {0, 1, 0}},
        {{-0.75f, 0, -0.25f}, {0, 0, 1}}, {{-0.25f, 0, -0.25f}, {1, 1, 1}},
        {{0.25f, 0, 0.25f}, {1, 0, 0}},   {{0.75f, 0, 0.75f}, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.z);
        expectShows(at(c.point, camera), c.colour);
    }
    // Just past the floor's edge at x = 1, where the clear colour must still show.
    test::Pixel outside = at(vec3(1.2f, 0, 0), camera);
    EXPECT_EQ(outside.r + outside.g + outside.b, 0);
}

TEST_F(Meshes, NormalsStayRightUnderANonUniformStretch) {
    // The same triangle and the same world normal reached two ways: squashed geometry with
    // a tilted model normal stretched back to height, and the plain triangle with the normal
    // the stretch should give. Shading must agree; transforming normals like positions
    // would tilt the first one towards the light above and brighten it.
    const std::vector<vec3> plain = {{-2, -2, 0}, {2, -2, 0}, {0, 2, 0}};
    // Half the height, so that a stretch of 2 along y gives back the plain triangle: the top goes
    // from 2 to 1 and then to 2 again.
    std::vector<vec3> squashed = plain;
    for (vec3& p : squashed) {
        p.y /= 2.0f;
    }
    const vec3 stretchedNormal = glm::normalize(vec3(1, 1, 0));
    // A normal is divided by the stretch where a position is multiplied: (1, 1, 0) under (1, 2, 1)
    // becomes (1, 0.5, 0) before normalising. Treated like a position it would become (1, 2, 0),
    // leaning the other way.
    const vec3 expectedNormal = glm::normalize(vec3(1, 0.5f, 0));
    const std::vector<glm::vec2> noUvs;
    auto shadeAtCentre = [&](const std::vector<vec3>& positions, vec3 normal, vec3 stretch) {
        // All three corners get the same normal, so interpolation can't alter it and any
        // difference in shade comes from how it was transformed.
        Render3D triangle(window(), &camera, positions, noUvs, std::vector<vec3>(3, normal),
                          vec3(0.4f), 1.0f, vert, frag);
        triangle.direction = vec3(0, 0, -1);
        triangle.stretch = stretch;
        triangle.lightPosition = vec3(0, 3, 0);
        clear();
        triangle.draw();
        return at(vec3(0, -0.5f, 0), camera);
    };
    test::Pixel stretched = shadeAtCentre(squashed, stretchedNormal, vec3(1, 2, 1));
    test::Pixel reference = shadeAtCentre(plain, expectedNormal, vec3(1, 1, 1));
    // Two black pixels would agree as well, so the reference must first be seen to be lit. The 3
    // steps allowed below leave room for rounding.
    EXPECT_GT(reference.r, 40);
    EXPECT_NEAR(stretched.r, reference.r, 3);
    EXPECT_NEAR(stretched.g, reference.g, 3);
    EXPECT_NEAR(stretched.b, reference.b, 3);
}

} // namespace
