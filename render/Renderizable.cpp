// Sprite construction from the shared caches, the corner rule and drawing.
#include "render/Renderizable.h"

#include "render/RenderAssets.h"

#include <cmath>

namespace render {

// Makes a textured square from the window's shared program and texture, and queues it on the
// sprite batch at each draw. Every constructor settles `program` before calling setUp, which looks
// up the MVP location in it. The outline is a pointer into the texture cache, so the cache must
// outlive the sprite.
Renderizable::Renderizable(GLFWwindow* window, Camera* camera, const std::string& imagePath,
                           const std::string& vertexPath, const std::string& fragmentPath,
                           float halfSize)
    : pi(4.0 * std::atan(1.0)), halfSize(halfSize), angle(static_cast<float>(pi / 2)),
      window(window), camera(camera) {
    program = RenderAssets::of(window).programs.get(vertexPath, fragmentPath);
    setUp(imagePath, false);
}

Renderizable::Renderizable(GLFWwindow* window, Camera* camera, GLuint program,
                           const std::string& imagePath, float halfSize)
    : pi(4.0 * std::atan(1.0)), halfSize(halfSize), angle(static_cast<float>(pi / 2)),
      program(program), window(window), camera(camera) {
    setUp(imagePath, false);
}

// The coordinates keep the default corner order, scaled: `repeat` 3 gives corner 0 (3, 3) and
// corner 3 (0, 0). Passing true to setUp requests the wrapping they need.
Renderizable::Renderizable(GLFWwindow* window, const std::string& imagePath,
                           const std::string& vertexPath, const std::string& fragmentPath,
                           float halfSize, float repeat, Camera* camera)
    : pi(4.0 * std::atan(1.0)), halfSize(halfSize),
      angle(static_cast<float>(pi / 2)), texCoords{repeat, repeat, repeat, 0, 0, repeat, 0, 0},
      window(window), camera(camera) {
    program = RenderAssets::of(window).programs.get(vertexPath, fragmentPath);
    setUp(imagePath, true);
}

void Renderizable::setUp(const std::string& imagePath, bool repeat) {
    const TextureInfo& image =
        RenderAssets::of(window).textures.get(imagePath, TextureOptions{4, repeat});
    texture = image.name;
    outline = &image.outline;
    imageWidth = image.width;
    imageHeight = image.height;
    imageChannels = image.channels;
    computeCorners();
    // Asking program 0 for a location is a GL error, so a failed build goes straight to -1.
    mvpLocation = program != 0 ? glGetUniformLocation(program, "MVP") : -1;
}

void Renderizable::computeCorners() {
    float c = std::cos(angle);
    float s = std::sin(angle);
    // Corners run (+,+), (+,-), (-,+), (-,-) before turning. `texCoords` and the batch's triangles
    // count on this order. At the starting angle of a quarter turn, corner 0 of a square with half
    // side 1 at the origin lands on (-1, 1).
    for (int k = 0; k < 4; ++k) {
        float lx = (k < 2 ? 1.0f : -1.0f) * halfSize;
        float ly = (k % 2 == 0 ? 1.0f : -1.0f) * halfSize;
        corners[k * 3 + 0] = x + lx * c - ly * s;
        corners[k * 3 + 1] = y + lx * s + ly * c;
        corners[k * 3 + 2] = z;
    }
}

bool Renderizable::draw() {
    computeCorners();
    // The batch copies the corners, colours and coordinates while queuing, so the sprite may move
    // before the batch is flushed.
    RenderAssets::of(window).sprites.add(program, mvpLocation, texture, camera->mvp,
                                         SpriteQuad{corners, colours, texCoords, outline});
    return alive;
}

} // namespace render
