// The 2D sprite: one textured square with a centre, a half side and an angle, and the
// base of every 2D entity. Its program and texture come from the window's shared caches,
// so making a sprite decodes and compiles nothing after the first sprite of its kind.
#pragma once

#include "render/Camera.h"
#include "render/Gl.h"
#include "render/PictureOutline.h"

#include <string>

struct GLFWwindow;

namespace render {

class Renderizable {
  public:
    // Own program: built (once per pair, through the cache) from the two shader files.
    Renderizable(GLFWwindow* window, Camera* camera, const std::string& imagePath,
                 const std::string& vertexPath, const std::string& fragmentPath, float halfSize);
    // Shared program: drawn with a program its creator already holds.
    Renderizable(GLFWwindow* window, Camera* camera, GLuint program, const std::string& imagePath,
                 float halfSize);
    // Tiled: texture coordinates scaled by `repeat`, wrapping with GL_REPEAT.
    Renderizable(GLFWwindow* window, const std::string& imagePath, const std::string& vertexPath,
                 const std::string& fragmentPath, float halfSize, float repeat, Camera* camera);
    virtual ~Renderizable() = default;
    Renderizable(const Renderizable&) = default;
    Renderizable& operator=(const Renderizable&) = default;

    // One step of behaviour per frame (the world's move pass).
    virtual void update() {}
    // Collision tests per frame (the world's physics pass).
    virtual void checkCollisions() {}

    // Draws the square with the camera's current mvp and returns `alive`. Inside a
    // SpriteBatch::Scope the quad is queued and drawn when the scope closes.
    // Leaves blending disabled and depth writes enabled.
    bool draw();

    // Recomputes `corners` from the centre, half side and angle.
    void computeCorners();

    double pi;
    float halfSize;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float angle;
    GLuint program = 0;
    float colours[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    float texCoords[8] = {1, 1, 1, 0, 0, 1, 0, 0};
    GLuint texture = 0;
    // The picture's outline, owned by the texture cache.
    const PictureOutline* outline = nullptr;
    float corners[12] = {};
    int imageWidth = 0;
    int imageHeight = 0;
    int imageChannels = 0;
    GLFWwindow* window;
    GLint mvpLocation = -1;
    bool alive = true;
    Camera* camera;

  private:
    void setUp(const std::string& imagePath, bool repeat);
};

} // namespace render
