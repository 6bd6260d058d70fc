// Sprite batching with one interleaved stream buffer and one stream index buffer.
#include "render/SpriteBatch.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>

namespace render {

namespace {
constexpr int floatsPerVertex = 8;
constexpr GLsizei stride = floatsPerVertex * sizeof(float);

// Where a point of the picture lands on a quad whose texture coordinates are an affine
// image of its corners (as when the picture is mapped once, turned or mirrored): the
// weights of the four corners, within the quad's triangle (0,1,2) or (1,3,2) that holds it.
struct QuadMapping {
    glm::vec2 origin;
    glm::mat2 toSides; // texture coordinates (from corner 0) to steps along 0->1 and 0->2

    // Weights of corners 0 to 3 for the picture point `uv`.
    void weights(glm::vec2 uv, float out[4]) const {
        glm::vec2 step = toSides * (uv - origin);
        float a = step.x;
        float b = step.y;
        if (a + b <= 1.0f) {
            out[0] = 1.0f - a - b;
            out[1] = a;
            out[2] = b;
            out[3] = 0.0f;
        } else {
            out[0] = 0.0f;
            out[1] = 1.0f - b;
            out[2] = 1.0f - a;
            out[3] = a + b - 1.0f;
        }
    }
};

// The mapping when the quad shows the picture exactly once (texture coordinates in 0..1,
// corner 3 opposite corner 0); false otherwise (a tiled floor, a distorted quad).
bool mapsPictureOnce(const SpriteQuad& quad, QuadMapping& mapping) {
    glm::vec2 t[4];
    for (int corner = 0; corner < 4; ++corner) {
        t[corner] = {quad.texCoords[corner * 2], quad.texCoords[corner * 2 + 1]};
        if (t[corner].x < 0.0f || t[corner].x > 1.0f || t[corner].y < 0.0f || t[corner].y > 1.0f) {
            return false;
        }
    }
    glm::mat2 sides(t[1] - t[0], t[2] - t[0]);
    float det = glm::determinant(sides);
    if (std::abs(det) < 0.5f) {
        return false; // the corners do not span the picture
    }
    glm::vec2 opposite = t[1] + t[2] - t[0];
    if (glm::length(opposite - t[3]) > 1e-4f) {
        return false;
    }
    for (int axis = 0; axis < 3; ++axis) {
        float p0 = quad.corners[axis];
        float p1 = quad.corners[3 + axis];
        float p2 = quad.corners[6 + axis];
        float p3 = quad.corners[9 + axis];
        float size = std::abs(p1 - p0) + std::abs(p2 - p0);
        if (std::abs(p1 + p2 - p0 - p3) > 1e-4f * (size + 1.0f)) {
            return false;
        }
    }
    mapping.origin = t[0];
    mapping.toSides = glm::inverse(sides);
    return true;
}

// The deepest mipmap level a sampler may take for this quad: texels per pixel along each
// side of the quad on screen, rounded up, plus one for the rasteriser's own estimate.
int deepestLevel(const SpriteQuad& quad, const glm::mat4& mvp, const GLint viewport[4]) {
    constexpr int any = 1000; // a corner at or behind the eye, or a quad seen edge-on
    glm::vec2 onScreen[3];
    for (int corner = 0; corner < 3; ++corner) {
        glm::vec4 clip = mvp * glm::vec4(quad.corners[corner * 3], quad.corners[corner * 3 + 1],
                                         quad.corners[corner * 3 + 2], 1.0f);
        if (clip.w <= 1e-6f) {
            return any;
        }
        onScreen[corner] = {clip.x / clip.w * 0.5f * static_cast<float>(viewport[2]),
                            clip.y / clip.w * 0.5f * static_cast<float>(viewport[3])};
    }
    const glm::vec2 size(static_cast<float>(quad.outline->width),
                         static_cast<float>(quad.outline->height));
    const glm::vec2 origin(quad.texCoords[0], quad.texCoords[1]);
    float texelsPerPixel = 0.0f;
    for (int side = 1; side <= 2; ++side) {
        glm::vec2 texels =
            size * (glm::vec2(quad.texCoords[side * 2], quad.texCoords[side * 2 + 1]) - origin);
        float pixels = glm::length(onScreen[side] - onScreen[0]);
        if (pixels < 1e-3f) {
            return any;
        }
        texelsPerPixel = std::max(texelsPerPixel, glm::length(texels) / pixels);
    }
    if (texelsPerPixel <= 1.0f) {
        return 1;
    }
    return static_cast<int>(std::ceil(std::log2(texelsPerPixel))) + 1;
}

} // namespace

SpriteBatch::SpriteBatch()
    : vao_(makeVertexArray()), vertexBuffer_(makeBuffer()), indexBuffer_(makeBuffer()),
      blendedQuery_(makeQuery()) {
    glBindVertexArray(vao_.get());
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_.get());
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(6 * sizeof(float)));
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_.get());
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void SpriteBatch::add(GLuint program, GLint mvpLocation, GLuint texture, const glm::mat4& mvp,
                      const SpriteQuad& quad) {
    Run* run = nullptr;
    for (size_t i = 0; i < activeRuns_; ++i) {
        Run& candidate = runs_[i];
        if (candidate.program == program && candidate.texture == texture && candidate.mvp == mvp) {
            run = &candidate;
            break;
        }
    }
    if (activeRuns_ == 0) {
        glGetIntegerv(GL_VIEWPORT, viewport_);
    }
    if (run == nullptr) {
        if (activeRuns_ == runs_.size()) {
            runs_.emplace_back();
        }
        run = &runs_[activeRuns_++];
        run->program = program;
        run->mvpLocation = mvpLocation;
        run->texture = texture;
        run->mvp = mvp;
        run->opaque = unblendOpaque_ && quad.outline != nullptr && quad.outline->opaque;
        run->vertices.clear();
        run->triangles.clear();
    }
    if (!useOutlines_ || quad.outline == nullptr || !addOutline(*run, quad)) {
        addQuad(*run, quad);
    }
    if (openScopes_ == 0) {
        flush();
    }
}

void SpriteBatch::addQuad(Run& run, const SpriteQuad& quad) {
    const auto first = static_cast<GLuint>(run.vertices.size() / floatsPerVertex);
    for (int corner = 0; corner < 4; ++corner) {
        run.vertices.insert(run.vertices.end(), quad.corners + corner * 3,
                            quad.corners + corner * 3 + 3);
        run.vertices.insert(run.vertices.end(), quad.colours + corner * 3,
                            quad.colours + corner * 3 + 3);
        run.vertices.insert(run.vertices.end(), quad.texCoords + corner * 2,
                            quad.texCoords + corner * 2 + 2);
    }
    for (GLuint corner : {0u, 1u, 2u, 1u, 3u, 2u}) {
        run.triangles.push_back(first + corner);
    }
}

bool SpriteBatch::addOutline(Run& run, const SpriteQuad& quad) {
    QuadMapping mapping;
    if (!mapsPictureOnce(quad, mapping)) {
        return false;
    }
    if (quad.outline->empty) {
        return true; // nothing of the picture shows
    }
    const std::vector<glm::vec2>& outline =
        quad.outline->forLevel(deepestLevel(quad, run.mvp, viewport_));
    if (outline.size() < 3) {
        return false;
    }
    const auto first = static_cast<GLuint>(run.vertices.size() / floatsPerVertex);
    for (const glm::vec2& uv : outline) {
        float weight[4];
        mapping.weights(uv, weight);
        for (int axis = 0; axis < 3; ++axis) {
            float value = 0.0f;
            for (int corner = 0; corner < 4; ++corner) {
                value += weight[corner] * quad.corners[corner * 3 + axis];
            }
            run.vertices.push_back(value);
        }
        for (int channel = 0; channel < 3; ++channel) {
            float value = 0.0f;
            for (int corner = 0; corner < 4; ++corner) {
                value += weight[corner] * quad.colours[corner * 3 + channel];
            }
            run.vertices.push_back(value);
        }
        run.vertices.push_back(uv.x);
        run.vertices.push_back(uv.y);
    }
    for (GLuint corner = 1; corner + 1 < outline.size(); ++corner) {
        run.triangles.push_back(first);
        run.triangles.push_back(first + corner);
        run.triangles.push_back(first + corner + 1);
    }
    return true;
}

void SpriteBatch::flush() {
    if (activeRuns_ == 0) {
        return;
    }
    upload_.clear();
    uploadIndices_.clear();
    for (size_t i = 0; i < activeRuns_; ++i) {
        const auto base = static_cast<GLuint>(upload_.size() / floatsPerVertex);
        upload_.insert(upload_.end(), runs_[i].vertices.begin(), runs_[i].vertices.end());
        for (GLuint vertex : runs_[i].triangles) {
            uploadIndices_.push_back(base + vertex);
        }
    }

    glDepthMask(GL_FALSE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(vao_.get());
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_.get());
    // Orphan and refill: rewriting storage a queued draw still reads would make the
    // driver finish that draw first (llvmpipe rasterises a whole frame at the swap).
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(upload_.size() * sizeof(float)),
                 upload_.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(uploadIndices_.size() * sizeof(GLuint)),
                 uploadIndices_.data(), GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    size_t firstIndex = 0;
    bool counting = false;
    for (size_t i = 0; i < activeRuns_; ++i) {
        const Run& run = runs_[i];
        if (run.triangles.empty()) {
            continue;
        }
        if (run.opaque) {
            glDisable(GL_BLEND);
        } else {
            glEnable(GL_BLEND);
        }
        if (countBlended_ && !run.opaque && !counting) {
            glBeginQuery(GL_SAMPLES_PASSED, blendedQuery_.get());
            counting = true;
        } else if (counting && run.opaque) {
            glEndQuery(GL_SAMPLES_PASSED);
            counting = false;
            GLuint samples = 0;
            glGetQueryObjectuiv(blendedQuery_.get(), GL_QUERY_RESULT, &samples);
            blendedPixels_ += samples;
        }
        glUseProgram(run.program);
        glUniformMatrix4fv(run.mvpLocation, 1, GL_FALSE, glm::value_ptr(run.mvp));
        glBindTexture(GL_TEXTURE_2D, run.texture);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.triangles.size()), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(firstIndex * sizeof(GLuint)));
        firstIndex += run.triangles.size();
        ++drawCalls_;
    }
    if (counting) {
        glEndQuery(GL_SAMPLES_PASSED);
        GLuint samples = 0;
        glGetQueryObjectuiv(blendedQuery_.get(), GL_QUERY_RESULT, &samples);
        blendedPixels_ += samples;
    }
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    activeRuns_ = 0;
}

} // namespace render
