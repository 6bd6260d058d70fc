// A picture covering the whole window, drawn under the menu-type screens.
#pragma once

#include "render/GlHandles.h"

#include <string>

struct GLFWwindow;

namespace screens {

class ScreenPicture {
  public:
    // Loads the picture as RGB (through the window's texture cache) and the program of the
    // pair. A missing picture gives a placeholder texture and width and height 0; the
    // screen still answers clicks.
    ScreenPicture(GLFWwindow* window, const std::string& picturePath, const std::string& vertexPath,
                  const std::string& fragmentPath);

    // Draws the quad; neither clears the frame nor swaps buffers.
    void draw() const;

    int pictureWidth() const { return width_; }
    int pictureHeight() const { return height_; }

  private:
    GLuint program_ = 0;
    GLuint texture_ = 0;
    int width_ = 0;
    int height_ = 0;
    render::GlVertexArray vao_;
    render::GlBuffer positionBuffer_;
    render::GlBuffer colourBuffer_;
    render::GlBuffer texCoordBuffer_;
    render::GlBuffer indexBuffer_;
};

} // namespace screens
