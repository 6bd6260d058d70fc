// Offscreen frames for pixel comparisons.
#include "support/OffscreenFrame.h"

namespace test {

// A framebuffer with one colour and one depth renderbuffer is created, bound and given a matching
// viewport, so drawing that follows lands in it. pixels() reads from whatever framebuffer is
// bound, so this one must still be bound when it is called.
OffscreenFrame::OffscreenFrame(int width, int height) : width_(width), height_(height) {
    glGenFramebuffers(1, &framebuffer_);
    glGenRenderbuffers(2, renderbuffers_);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers_[0]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers_[1]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                              renderbuffers_[0]);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                              renderbuffers_[1]);
    // An unsupported setup does not throw; callers learn of it through complete().
    complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glViewport(0, 0, width, height);
}

OffscreenFrame::~OffscreenFrame() {
    // Sends drawing back to the window before the attachments are deleted.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteRenderbuffers(2, renderbuffers_);
    glDeleteFramebuffers(1, &framebuffer_);
}

std::vector<unsigned char> OffscreenFrame::pixels() const {
    // Four bytes a pixel, multiplied as size_t: 1024 x 768 needs 3145728 bytes. Such rows are
    // multiples of four bytes, so GL's default pack alignment adds no padding.
    std::vector<unsigned char> rgba(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
}

} // namespace test
