// A colour and depth framebuffer to draw a whole frame into and read it back, so that two
// ways of drawing one scene can be compared pixel for pixel at the window size the game uses.
#pragma once

#include "render/Gl.h"

#include <vector>

namespace test {

class OffscreenFrame {
  public:
    // Bound, with the viewport set to it, while it lives; complete() tells whether GL took it.
    OffscreenFrame(int width, int height);
    ~OffscreenFrame();
    OffscreenFrame(const OffscreenFrame&) = delete;
    OffscreenFrame& operator=(const OffscreenFrame&) = delete;

    bool complete() const { return complete_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // RGBA, rows from the bottom.
    std::vector<unsigned char> pixels() const;

  private:
    int width_;
    int height_;
    GLuint framebuffer_ = 0;
    GLuint renderbuffers_[2] = {};
    bool complete_ = false;
};

} // namespace test
