// Draws textured quads, gathering the quads that share program, texture and matrix into
// one draw call. A world's render pass opens a Scope so that hundreds of sprites cost a
// handful of draws (on a software rasteriser every draw call costs about as much as a
// hundred sprites); outside a scope every quad is drawn at once.
#pragma once

#include "render/BatchScope.h"
#include "render/GlHandles.h"
#include "render/PictureOutline.h"

#include <glm/glm.hpp>
#include <vector>

namespace render {

struct ScreenMapping;

struct SpriteQuad {
    const float* corners;   // 4 x (x, y, z)
    const float* colours;   // 4 x (r, g, b)
    const float* texCoords; // 4 x (u, v)
    // The picture's outline: where the texture coordinates map the square's picture once
    // onto the quad, only the outline is drawn (nothing for an empty one), and an opaque
    // picture is drawn without blending. Null: the whole quad, blended.
    const PictureOutline* outline = nullptr;
};

class SpriteBatch {
  public:
    SpriteBatch();

    // Queues one quad (triangles 0,1,2 and 1,3,2, or its picture's outline) with the quads of the
    // same program, texture, matrix and chosen mipmap level. Runs are drawn in the order their
    // first quad came, so kinds drawn one after another keep their layering; quads of one run keep
    // their own order, while two runs that interleave (bullets of two levels, or sprites of one
    // picture at two sizes on screen) are drawn one after the other.
    void add(GLuint program, GLint mvpLocation, GLuint texture, const glm::mat4& mvp,
             const SpriteQuad& quad);
    // Draws what is queued with one buffer upload: blending on (off for runs of opaque
    // pictures), depth writes off during the draw; afterwards blending is disabled and depth
    // writes enabled.
    void flush();

    // On (the default): quads are drawn as their pictures' outlines, for the mipmap level the
    // sampler may take at the quad's size on screen, which blends far fewer pixels for the
    // same frame (only the last bit of some interpolated texture coordinates differs, by at
    // most 2/255 at a few pixels of a sprite). Off: whole quads.
    void useOutlines(bool on) { useOutlines_ = on; }
    // On (the default): runs of fully opaque pictures (the floor) are drawn without
    // blending, which gives the same pixels for far less work. Off: everything blended.
    void unblendOpaque(bool on) { unblendOpaque_ = on; }
    // On (the default): a run of quads that all read one mipmap level (sprites of one size
    // facing the eye) is drawn from that level alone, bilinearly: the pixels the mipmapped
    // sampler gives, without it working out the level at every pixel. Off: mipmapped.
    void chooseLevels(bool on) { chooseLevels_ = on; }
    // Quads drawn from a level chosen ahead, since construction.
    long oneLevelQuads() const { return oneLevelQuads_; }
    // Quads queued since construction.
    long quads() const { return quads_; }
    // While on, flush() counts the pixels its blended draws shade (an occlusion query that
    // waits for the GPU: for measuring only).
    void countBlendedPixels(bool on) { countBlended_ = on; }
    long blendedPixels() const { return blendedPixels_; }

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
    struct Run;
    void addQuad(Run& run, const SpriteQuad& quad);
    bool addOutline(Run& run, const SpriteQuad& quad, const ScreenMapping* onScreen);
    // Reads the bound texture's base level alone, bilinearly; 0 when that is not the texture's
    // own sampling at a level (another filter or wrapping).
    GLuint oneLevelSampler();

    GlVertexArray vao_;
    GlBuffer vertexBuffer_;
    GlBuffer indexBuffer_;

    struct Run {
        GLuint program = 0;
        GLint mvpLocation = -1;
        GLuint texture = 0;
        glm::mat4 mvp{1.0f};
        int level = -1; // the mipmap level every quad reads, or -1: left to the sampler
        long quads = 0;
        bool opaque = false;
        std::vector<float> vertices;   // per vertex: position 3, colour 3, uv 2
        std::vector<GLuint> triangles; // vertex numbers within the run
    };
    // The first `activeRuns_` entries are queued; the rest keep their memory for later frames.
    std::vector<Run> runs_;
    size_t activeRuns_ = 0;
    std::vector<float> upload_;
    std::vector<GLuint> uploadIndices_;
    int openScopes_ = 0;
    long drawCalls_ = 0;
    bool useOutlines_ = true;
    bool unblendOpaque_ = true;
    bool chooseLevels_ = true;
    long oneLevelQuads_ = 0;
    long quads_ = 0;
    GlSampler clampingSampler_;
    GlSampler repeatingSampler_;
    bool countBlended_ = false;
    long blendedPixels_ = 0;
    GlQuery blendedQuery_;
    GLint viewport_[4] = {0, 0, 1, 1}; // read when a batch begins
};

} // namespace render
