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

} // namespace

// How a flat quad facing the eye meets the window. Its texture coordinates are then an affine
// function of the window position, so their derivatives are the same at every pixel.
struct ScreenMapping {
    glm::mat2 pixelsToTexels; // column x holds (du/dx, dv/dx), column y (du/dy, dv/dy), in texels
    float shorterSide = 0.0f; // of sides 0->1 and 0->2, in pixels
};

namespace {

// False for a corner at or behind the eye, a quad in perspective or seen edge-on.
bool screenMapping(const SpriteQuad& quad, const glm::mat4& mvp, const GLint viewport[4],
                   ScreenMapping& mapping) {
    glm::vec2 onScreen[3];
    float firstW = 0.0f;
    for (int corner = 0; corner < 4; ++corner) {
        glm::vec4 clip = mvp * glm::vec4(quad.corners[corner * 3], quad.corners[corner * 3 + 1],
                                         quad.corners[corner * 3 + 2], 1.0f);
        if (clip.w <= 1e-6f) {
            return false;
        }
        if (corner == 0) {
            firstW = clip.w;
        } else if (std::abs(clip.w - firstW) > 1e-5f * firstW) {
            return false; // perspective: the derivatives change across the quad
        }
        if (corner < 3) {
            onScreen[corner] = {clip.x / clip.w * 0.5f * static_cast<float>(viewport[2]),
                                clip.y / clip.w * 0.5f * static_cast<float>(viewport[3])};
        }
    }
    // Window position as a function of texels along the quad's sides from corner 0, and back.
    const glm::vec2 size(static_cast<float>(quad.outline->width),
                         static_cast<float>(quad.outline->height));
    const glm::vec2 origin(quad.texCoords[0], quad.texCoords[1]);
    const glm::vec2 side1 = size * (glm::vec2(quad.texCoords[2], quad.texCoords[3]) - origin);
    const glm::vec2 side2 = size * (glm::vec2(quad.texCoords[4], quad.texCoords[5]) - origin);
    const glm::mat2 texelSides(side1, side2);
    const glm::mat2 texelsToPixels =
        glm::mat2(onScreen[1] - onScreen[0], onScreen[2] - onScreen[0]) * glm::inverse(texelSides);
    if (std::abs(glm::determinant(texelSides)) < 1e-12f ||
        std::abs(glm::determinant(texelsToPixels)) < 1e-12f) {
        return false;
    }
    mapping.pixelsToTexels = glm::inverse(texelsToPixels);
    mapping.shorterSide =
        std::min(glm::length(onScreen[1] - onScreen[0]), glm::length(onScreen[2] - onScreen[0]));
    // A sprite thrown to infinity or NaN by a broken step has no level to speak of.
    const glm::mat2& d = mapping.pixelsToTexels;
    return std::isfinite(d[0][0] + d[0][1] + d[1][0] + d[1][1] + mapping.shorterSide);
}

// The coarsest mipmap level a sampler may take anywhere on the quad, or -1 when the quad is
// too small on screen to draw as anything but the whole quad.
//
// The level of detail is lambda = log2(rho), where OpenGL lets an implementation take for rho
// anything between max(mu, mv) and mu + mv, with mu = max(|du/dx|, |du/dy|) and
// mv = max(|dv/dx|, |dv/dy|) in texels, and with GL_*_MIPMAP_NEAREST the sampler reads level
// ceil(lambda + 1/2) - 1. So no pixel of the quad reads a level coarser than the one mu + mv
// gives; a small allowance covers the rasteriser's rounding of the derivatives.
int deepestLevel(const ScreenMapping& mapping) {
    // Below two pixels a side, the quad's corners and an outline's corners on the rasteriser's
    // sub-pixel grid are too close to tell apart (see PictureOutline.cpp).
    constexpr float smallestSide = 2.0f;
    if (mapping.shorterSide < smallestSide) {
        return -1;
    }
    const glm::mat2& d = mapping.pixelsToTexels;
    const float mu = std::max(std::abs(d[0][0]), std::abs(d[1][0]));
    const float mv = std::max(std::abs(d[0][1]), std::abs(d[1][1]));
    constexpr float rounding = 1.01f;
    const float rho = (mu + mv) * rounding;
    if (rho <= 1.0f) {
        return 0; // magnified: level 0
    }
    return std::max(0, static_cast<int>(std::ceil(std::log2(rho) + 0.5f)) - 1);
}

// The one mipmap level the sampler reads at every pixel of the quad, or -1 when that is too
// close to call. rho is taken as llvmpipe takes it, the length of the longer derivative
// (within OpenGL's bounds above), so the level chosen here is the one it would choose; a quad
// whose lambda lies within a 64th of a level's border is left to the sampler. At or below
// lambda = 1/2 both the magnifying and the minifying filter read level 0 bilinearly.
int sampledLevel(const ScreenMapping& mapping, const PictureOutline& picture) {
    const glm::mat2& d = mapping.pixelsToTexels;
    const float rho = std::max(glm::length(d[0]), glm::length(d[1]));
    const float lambda = std::log2(rho);
    constexpr float margin = 1.0f / 64.0f;
    if (lambda <= 0.5f - margin) {
        return 0;
    }
    const float pastBorder = lambda - 0.5f;
    if (std::abs(pastBorder - std::round(pastBorder)) < margin) {
        return -1;
    }
    const int coarsest =
        static_cast<int>(std::floor(std::log2(std::max(picture.width, picture.height))));
    return std::min(coarsest, static_cast<int>(std::ceil(lambda + 0.5f)) - 1);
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
    if (activeRuns_ == 0) {
        glGetIntegerv(GL_VIEWPORT, viewport_);
    }
    ScreenMapping mapping;
    const bool flat = quad.outline != nullptr && screenMapping(quad, mvp, viewport_, mapping);
    const int level = flat && chooseLevels_ ? sampledLevel(mapping, *quad.outline) : -1;

    Run* run = nullptr;
    for (size_t i = 0; i < activeRuns_; ++i) {
        Run& candidate = runs_[i];
        if (candidate.program == program && candidate.texture == texture &&
            candidate.level == level && candidate.mvp == mvp) {
            run = &candidate;
            break;
        }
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
        run->level = level;
        run->quads = 0;
        run->opaque = unblendOpaque_ && quad.outline != nullptr && quad.outline->opaque;
        run->vertices.clear();
        run->triangles.clear();
    }
    if (!useOutlines_ || quad.outline == nullptr ||
        !addOutline(*run, quad, flat ? &mapping : nullptr)) {
        addQuad(*run, quad);
    }
    ++run->quads;
    ++quads_;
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

bool SpriteBatch::addOutline(Run& run, const SpriteQuad& quad, const ScreenMapping* onScreen) {
    QuadMapping mapping;
    if (!mapsPictureOnce(quad, mapping)) {
        return false;
    }
    if (quad.outline->empty) {
        return true; // nothing of the picture shows
    }
    const int deepest = onScreen != nullptr ? deepestLevel(*onScreen) : -1;
    if (deepest < 0) {
        return false;
    }
    const std::vector<glm::vec2>& outline = quad.outline->forLevel(deepest);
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

GLuint SpriteBatch::oneLevelSampler() {
    GLint minFilter = 0;
    GLint magFilter = 0;
    GLint wrapS = 0;
    GLint wrapT = 0;
    GLint baseLevel = -1;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magFilter);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrapS);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrapT);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, &baseLevel);
    // One level read bilinearly is what the nearest level read bilinearly gives, nothing else.
    if (minFilter != GL_LINEAR_MIPMAP_NEAREST || magFilter != GL_LINEAR || wrapS != wrapT ||
        baseLevel != 0 || (wrapS != GL_REPEAT && wrapS != GL_CLAMP_TO_EDGE)) {
        return 0;
    }
    GlSampler& sampler = wrapS == GL_REPEAT ? repeatingSampler_ : clampingSampler_;
    if (!sampler) {
        sampler = makeSampler();
        glSamplerParameteri(sampler.get(), GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glSamplerParameteri(sampler.get(), GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glSamplerParameteri(sampler.get(), GL_TEXTURE_WRAP_S, wrapS);
        glSamplerParameteri(sampler.get(), GL_TEXTURE_WRAP_T, wrapT);
    }
    return sampler.get();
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
        const GLuint sampler = run.level >= 0 ? oneLevelSampler() : 0;
        if (sampler != 0) {
            glBindSampler(0, sampler);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, run.level);
            oneLevelQuads_ += run.quads;
        }
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.triangles.size()), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(firstIndex * sizeof(GLuint)));
        if (sampler != 0) {
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
            glBindSampler(0, 0);
        }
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
