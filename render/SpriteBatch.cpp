// Quad batching with one interleaved stream buffer and a shared index buffer.
#include "render/SpriteBatch.h"

#include <glm/gtc/type_ptr.hpp>

namespace render {

namespace {
constexpr int floatsPerVertex = 8;
constexpr GLsizei stride = floatsPerVertex * sizeof(float);
} // namespace

SpriteBatch::SpriteBatch()
    : vao_(makeVertexArray()), vertexBuffer_(makeBuffer()), indexBuffer_(makeBuffer()) {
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
    ensureIndices(256);
}

void SpriteBatch::ensureIndices(size_t quadCount) {
    if (quadCount <= indexCapacityQuads_) {
        return;
    }
    size_t capacity = indexCapacityQuads_ == 0 ? quadCount : indexCapacityQuads_;
    while (capacity < quadCount) {
        capacity *= 2;
    }
    std::vector<GLuint> indices;
    indices.reserve(capacity * 6);
    for (GLuint quad = 0; quad < capacity; ++quad) {
        GLuint base = quad * 4;
        for (GLuint corner : {0u, 1u, 2u, 1u, 3u, 2u}) {
            indices.push_back(base + corner);
        }
    }
    glBindVertexArray(vao_.get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)),
                 indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    indexCapacityQuads_ = capacity;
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
    if (run == nullptr) {
        if (activeRuns_ == runs_.size()) {
            runs_.emplace_back();
        }
        run = &runs_[activeRuns_++];
        run->program = program;
        run->mvpLocation = mvpLocation;
        run->texture = texture;
        run->mvp = mvp;
        run->vertices.clear();
    }
    for (int corner = 0; corner < 4; ++corner) {
        run->vertices.insert(run->vertices.end(), quad.corners + corner * 3,
                             quad.corners + corner * 3 + 3);
        run->vertices.insert(run->vertices.end(), quad.colours + corner * 3,
                             quad.colours + corner * 3 + 3);
        run->vertices.insert(run->vertices.end(), quad.texCoords + corner * 2,
                             quad.texCoords + corner * 2 + 2);
    }
    if (openScopes_ == 0) {
        flush();
    }
}

void SpriteBatch::flush() {
    if (activeRuns_ == 0) {
        return;
    }
    upload_.clear();
    for (size_t i = 0; i < activeRuns_; ++i) {
        upload_.insert(upload_.end(), runs_[i].vertices.begin(), runs_[i].vertices.end());
    }
    const size_t floatsPerQuad = 4 * floatsPerVertex;
    ensureIndices(upload_.size() / floatsPerQuad);

    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(vao_.get());
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_.get());
    // Orphan and refill: rewriting storage a queued draw still reads would make the
    // driver finish that draw first (llvmpipe rasterises a whole frame at the swap).
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(upload_.size() * sizeof(float)),
                 upload_.data(), GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    size_t firstQuad = 0;
    for (size_t i = 0; i < activeRuns_; ++i) {
        const Run& run = runs_[i];
        size_t quads = run.vertices.size() / floatsPerQuad;
        glUseProgram(run.program);
        glUniformMatrix4fv(run.mvpLocation, 1, GL_FALSE, glm::value_ptr(run.mvp));
        glBindTexture(GL_TEXTURE_2D, run.texture);
        // Quad q's indices name vertices 4q to 4q + 3, so a run starts at its first index.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(firstQuad * 6 * sizeof(GLuint)));
        firstQuad += quads;
        ++drawCalls_;
    }
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    activeRuns_ = 0;
}

} // namespace render
