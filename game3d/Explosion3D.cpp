// The burst's cube model and its pieces.
#include "game3d/Explosion3D.h"

#include "game3d/Steering.h"
#include "platform/Random.h"
#include "platform/TwisterStart.h"
#include "render/AssetPaths.h"

#include <random>

namespace game3d {

namespace {

// Builds the burst of a dead skull: one shared cube model and the pieces that use it. The cube is
// put together in code, with separate corners for each face so that its normals stay flat. Each
// piece picks its own direction when made, but nothing moves or shrinks here; the owner does that
// from `startTime`, `durationMs` and `initialScale`.
render::Model buildCube() {
    struct Face {
        glm::vec3 normal, a, b; // a x b = normal, so a then b turns counter-clockwise outside
    };
    const Face faces[6] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
    };
    render::Model cube;
    for (const Face& face : faces) {
        const glm::vec3& n = face.normal;
        // For the +x face these are (1,-1,-1), (1,1,-1), (1,1,1) and (1,-1,1), in order round the
        // square.
        const glm::vec3 corners[4] = {n - face.a - face.b, n + face.a - face.b, n + face.a + face.b,
                                      n - face.a + face.b};
        // Two triangles share the diagonal from corner 0 to corner 2 and keep the same winding.
        for (int corner : {0, 1, 2, 0, 2, 3}) {
            cube.vertices.push_back(corners[corner]);
            cube.normals.push_back(n);
        }
    }
    return cube;
}

} // namespace

const render::Model& Explosion3D::cubeModel() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const render::Model cube = buildCube();
    return cube;
}

Fragmento3D::Fragmento3D(glm::vec3 position, GLFWwindow* window, render::Camera* camera,
                         const render::Model& cube, glm::vec3 colour)
    : Render3D(window, camera, cube, colour, 0.1f, render::shaderPath("3D.vert"),
               render::shaderPath("3D.frag")) {
    this->position = position;
    // The piece's own generator, as every entity has; it draws only these three numbers.
    platform::TwisterStart rng(platform::systemSeed());
    std::uniform_real_distribution<float> unitDistribution(-1.0f, 1.0f);
    const float u1 = unitDistribution(rng);
    const float u2 = unitDistribution(rng);
    const float u3 = unitDistribution(rng);
    direction = towards(glm::vec3(0.0f), glm::vec3(u1, u2, u3));
}

Explosion3D::Explosion3D(glm::vec3 position, GLFWwindow* window, render::Camera* camera,
                         glm::vec3 colour) {
    pieces.reserve(pieceCount);
    for (int i = 0; i < pieceCount; ++i) {
        pieces.emplace_back(position, window, camera, cubeModel(), colour);
    }
    // Every piece starts at the same scale, so the first speaks for all; `pieceCount` must
    // therefore be at least 1.
    initialScale = pieces.front().scale;
    startTime = platform::gameClock();
}

} // namespace game3d
