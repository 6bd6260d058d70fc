// Instanced mesh runs streamed through one buffer per flush.
#include "render/MeshBatch.h"

#include <algorithm>
#include <cstring>
#include <glm/gtc/type_ptr.hpp>

namespace render {

namespace {
constexpr std::size_t floatsPerInstance = 16 + 3;
constexpr GLsizei instanceStride = floatsPerInstance * sizeof(float);
constexpr std::size_t colourOffset = 16 * sizeof(float);
} // namespace

MeshBatch::MeshBatch() : instanceBuffer_(makeBuffer()) {}

namespace {

// The six planes bounding clip space, in world coordinates: rows of projection * view
// added to and taken from its fourth row, each scaled to a unit normal.
void frustumPlanes(const glm::mat4& projection, const glm::mat4& view, glm::vec4 (&planes)[6]) {
    const glm::mat4 m = projection * view;
    auto row = [&m](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    const glm::vec4 w = row(3);
    planes[0] = w + row(0);
    planes[1] = w - row(0);
    planes[2] = w + row(1);
    planes[3] = w - row(1);
    planes[4] = w + row(2);
    planes[5] = w - row(2);
    for (glm::vec4& plane : planes) {
        const float length = glm::length(glm::vec3(plane));
        plane = length > 0.0f ? plane / length : glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    }
}

} // namespace

bool MeshBatch::outsideView(const Run& run, const Mesh& mesh, const glm::mat4& model) {
    const glm::vec3 centre(model[3]);
    const float scale =
        std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                  glm::length(glm::vec3(model[2]))});
    const float radius = mesh.boundingRadius * scale;
    for (const glm::vec4& plane : run.frustum) {
        // A NaN anywhere compares false: such an instance is kept, never wrongly dropped.
        if (glm::dot(glm::vec3(plane), centre) + plane.w < -radius) {
            return true;
        }
    }
    return false;
}

bool MeshBatch::matches(const Run& run, const Mesh& mesh, const MeshShading& shading,
                        const glm::mat4& projection, const glm::mat4& view,
                        const glm::vec3& light) const {
    // Bitwise, so a NaN in a matrix cannot split one kind into a run per instance.
    return run.mesh == &mesh && run.shading.program == shading.program &&
           run.shading.texture == shading.texture &&
           std::memcmp(&run.light, &light, sizeof light) == 0 &&
           std::memcmp(&run.view, &view, sizeof view) == 0 &&
           std::memcmp(&run.projection, &projection, sizeof projection) == 0;
}

void MeshBatch::add(const Mesh& mesh, const MeshShading& shading, const glm::mat4& projection,
                    const glm::mat4& view, const glm::vec3& light, const glm::mat4& model,
                    const glm::vec3& colour) {
    if (mesh.indexCount == 0) {
        return;
    }
    Run* run = nullptr;
    // Entities of one kind are drawn one after another, so the last run nearly always fits.
    if (lastRun_ < activeRuns_ &&
        matches(runs_[lastRun_], mesh, shading, projection, view, light)) {
        run = &runs_[lastRun_];
    } else {
        for (std::size_t i = 0; i < activeRuns_; ++i) {
            if (matches(runs_[i], mesh, shading, projection, view, light)) {
                run = &runs_[i];
                lastRun_ = i;
                break;
            }
        }
    }
    if (run == nullptr) {
        if (activeRuns_ == runs_.size()) {
            runs_.emplace_back();
        }
        lastRun_ = activeRuns_++;
        run = &runs_[lastRun_];
        run->mesh = &mesh;
        run->shading = shading;
        run->projection = projection;
        run->view = view;
        run->light = light;
        frustumPlanes(projection, view, run->frustum);
        run->instances.clear();
    }
    if (outsideView(*run, mesh, model)) {
        ++instancesCulled_;
        return;
    }
    std::size_t at = run->instances.size();
    run->instances.resize(at + floatsPerInstance);
    std::memcpy(&run->instances[at], glm::value_ptr(model), 16 * sizeof(float));
    std::memcpy(&run->instances[at + 16], glm::value_ptr(colour), 3 * sizeof(float));
    if (openScopes_ == 0) {
        flush();
    }
}

void MeshBatch::bindInstanceAttributes(std::size_t firstInstance, bool withColour) {
    const std::size_t base = firstInstance * instanceStride;
    for (GLuint column = 0; column < 4; ++column) {
        GLuint location = modelAttribute + column;
        glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, instanceStride,
                              reinterpret_cast<const void*>(base + column * 4 * sizeof(float)));
        glVertexAttribDivisor(location, 1);
        glEnableVertexAttribArray(location);
    }
    if (withColour) {
        glVertexAttribPointer(colourAttribute, 3, GL_FLOAT, GL_FALSE, instanceStride,
                              reinterpret_cast<const void*>(base + colourOffset));
        glVertexAttribDivisor(colourAttribute, 1);
        glEnableVertexAttribArray(colourAttribute);
    }
}

void MeshBatch::flush() {
    if (activeRuns_ == 0) {
        return;
    }
    // Last queued, first drawn (see add): the upload follows the drawing order.
    upload_.clear();
    for (std::size_t i = activeRuns_; i-- > 0;) {
        upload_.insert(upload_.end(), runs_[i].instances.begin(), runs_[i].instances.end());
    }

    glDisable(GL_BLEND);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_.get());
    // Orphan and refill: rewriting storage a queued draw still reads would make the
    // driver finish that draw first (llvmpipe rasterises a whole frame at the swap).
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(upload_.size() * sizeof(float)),
                 upload_.data(), GL_STREAM_DRAW);
    std::size_t firstInstance = 0;
    for (std::size_t i = activeRuns_; i-- > 0;) {
        const Run& run = runs_[i];
        const Mesh& mesh = *run.mesh;
        GLsizei count = static_cast<GLsizei>(run.instances.size() / floatsPerInstance);
        if (count == 0) {
            continue; // every instance culled: no program, uniforms or draw call
        }
        glUseProgram(run.shading.program);
        glUniformMatrix4fv(run.shading.uniformP, 1, GL_FALSE, glm::value_ptr(run.projection));
        glUniformMatrix4fv(run.shading.uniformV, 1, GL_FALSE, glm::value_ptr(run.view));
        glUniform3fv(run.shading.uniformLight, 1, glm::value_ptr(run.light));
        if (run.shading.texture != 0) {
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, run.shading.texture);
        }
        glBindVertexArray(mesh.vertexArray.get());
        // A textured mesh's attribute 1 is its own texture coordinate.
        bindInstanceAttributes(firstInstance, !mesh.textured);
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, count);
        ++drawCalls_;
        trianglesDrawn_ += static_cast<long>(mesh.indexCount / 3) * count;
        instancesDrawn_ += count;
        firstInstance += static_cast<std::size_t>(count);
    }
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    activeRuns_ = 0;
    lastRun_ = 0;
}

} // namespace render
