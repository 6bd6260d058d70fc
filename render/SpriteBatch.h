// Draws textured quads, gathering the quads that share program, texture and matrix into
// one draw call. A world's render pass opens a Scope so that hundreds of sprites cost a
// handful of draws (on a software rasteriser every draw call costs about as much as a
// hundred sprites); outside a scope every quad is drawn at once.
#pragma once

#include "render/BatchScope.h"
#include "render/GlHandles.h"

#include <glm/glm.hpp>
#include <vector>

namespace render {

struct SpriteQuad {
    const float* corners;   // 4 x (x, y, z)
    const float* colours;   // 4 x (r, g, b)
    const float* texCoords; // 4 x (u, v)
};

class SpriteBatch {
  public:
    SpriteBatch();

    // Queues one quad (triangles 0,1,2 and 1,3,2) with the quads of the same program,
    // texture and matrix. Runs are drawn in the order their first quad came, so kinds drawn
    // one after another keep their layering; quads of one run keep their own order, while
    // two runs that interleave (bullets of two levels) are drawn one after the other.
    void add(GLuint program, GLint mvpLocation, GLuint texture, const glm::mat4& mvp,
             const SpriteQuad& quad);
    // Draws what is queued with one buffer upload: blending on, depth writes off during the
    // draw; afterwards blending is disabled and depth writes enabled.
    void flush();

    // While at least one Scope is alive, quads are queued; the last one flushes.
    using Scope = BatchScope<SpriteBatch>;
    void openScope() { ++openScopes_; }
    void closeScope() {
        if (--openScopes_ == 0) {
            flush();
        }
    }

    // Draw calls issued since construction; lets tests and benchmarks see the batching.
    long drawCalls() const { return drawCalls_; }

  private:
    void ensureIndices(size_t quadCount);

    GlVertexArray vao_;
    GlBuffer vertexBuffer_;
    GlBuffer indexBuffer_;
    size_t indexCapacityQuads_ = 0;

    struct Run {
        GLuint program = 0;
        GLint mvpLocation = -1;
        GLuint texture = 0;
        glm::mat4 mvp{1.0f};
        std::vector<float> vertices; // per vertex: position 3, colour 3, uv 2
    };
    // The first `activeRuns_` entries are queued; the rest keep their memory for later frames.
    std::vector<Run> runs_;
    size_t activeRuns_ = 0;
    std::vector<float> upload_;
    int openScopes_ = 0;
    long drawCalls_ = 0;
};

} // namespace render
