// Move-only owners of OpenGL objects: each name is deleted exactly once, by its owner.
#pragma once

#include "render/Gl.h"

#include <utility>

namespace render {

// Holds one GL name and passes it to the Delete function fixed in its type, so a buffer handle
// cannot be assigned to a texture handle. Zero means empty. The make functions generate a name and
// wrap it at once; moves hand it on, and destruction or reset deletes it. Creating and deleting
// both need a current context with GLEW's entry points loaded.
template <void (*Delete)(GLuint)> class GlHandle {
  public:
    GlHandle() = default;
    explicit GlHandle(GLuint name) : name_(name) {}
    ~GlHandle() { reset(); }
    GlHandle(const GlHandle&) = delete;
    GlHandle& operator=(const GlHandle&) = delete;
    // The source is left at 0, so its destructor deletes nothing.
    GlHandle(GlHandle&& other) noexcept : name_(std::exchange(other.name_, 0)) {}
    GlHandle& operator=(GlHandle&& other) noexcept {
        // Without this test, a self-move would delete the object it should keep.
        if (this != &other) {
            reset();
            name_ = std::exchange(other.name_, 0);
        }
        return *this;
    }

    GLuint get() const { return name_; }
    explicit operator bool() const { return name_ != 0; }
    void reset(GLuint name = 0) {
        if (name_ != 0) {
            Delete(name_);
        }
        name_ = name;
    }

  private:
    GLuint name_ = 0;
};

namespace detail {
// These wrappers give every deleter the one signature GlHandle takes; GLEW's entry points are
// pointers filled at run time, which cannot be template arguments.
inline void deleteBuffer(GLuint name) {
    glDeleteBuffers(1, &name);
}
inline void deleteVertexArray(GLuint name) {
    glDeleteVertexArrays(1, &name);
}
inline void deleteTexture(GLuint name) {
    glDeleteTextures(1, &name);
}
inline void deleteProgram(GLuint name) {
    glDeleteProgram(name);
}
inline void deleteQuery(GLuint name) {
    glDeleteQueries(1, &name);
}
inline void deleteSampler(GLuint name) {
    glDeleteSamplers(1, &name);
}
} // namespace detail

using GlBuffer = GlHandle<detail::deleteBuffer>;
using GlVertexArray = GlHandle<detail::deleteVertexArray>;
using GlTexture = GlHandle<detail::deleteTexture>;
using GlProgram = GlHandle<detail::deleteProgram>;
using GlQuery = GlHandle<detail::deleteQuery>;
using GlSampler = GlHandle<detail::deleteSampler>;

// If generation fails and writes no name, the 0 stays and the handle returned tests false.
inline GlBuffer makeBuffer() {
    GLuint name = 0;
    glGenBuffers(1, &name);
    return GlBuffer(name);
}

inline GlVertexArray makeVertexArray() {
    GLuint name = 0;
    glGenVertexArrays(1, &name);
    return GlVertexArray(name);
}

inline GlTexture makeTexture() {
    GLuint name = 0;
    glGenTextures(1, &name);
    return GlTexture(name);
}

inline GlQuery makeQuery() {
    GLuint name = 0;
    glGenQueries(1, &name);
    return GlQuery(name);
}

inline GlSampler makeSampler() {
    GLuint name = 0;
    glGenSamplers(1, &name);
    return GlSampler(name);
}

} // namespace render
