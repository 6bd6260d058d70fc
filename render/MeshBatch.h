// Draws 3D meshes instanced: every draw of a frame is queued with its model matrix and
// colour, and when the world's pass ends each run (one mesh under one program, texture,
// camera and light) becomes a single glDrawElementsInstanced. On a software rasteriser a
// draw call costs about as much as many small meshes, and a frame holds over a thousand.
#pragma once

#include "render/BatchScope.h"
#include "render/GlHandles.h"
#include "render/Mesh.h"

#include <glm/glm.hpp>
#include <vector>

namespace render {

// How a run is shaded: its program, the locations of "P", "V" and
// "LightPosition_worldspace" in it, and the texture bound on unit 0 (0: none).
struct MeshShading {
    GLuint program = 0;
    GLint uniformP = -1;
    GLint uniformV = -1;
    GLint uniformLight = -1;
    GLuint texture = 0;
};

class MeshBatch {
  public:
    // Per-instance vertex attributes the programs read: the model matrix's columns in 3 to 6
    // and, for untextured meshes, the colour in 1 (attribute 0 is the position, 2 the normal).
    static constexpr GLuint colourAttribute = 1;
    static constexpr GLuint modelAttribute = 3;

    MeshBatch();
    MeshBatch(const MeshBatch&) = delete;
    MeshBatch& operator=(const MeshBatch&) = delete;

    // Queues one instance of `mesh`. The projection, view and light are copied now, so a
    // camera moved later in the frame does not move what was already drawn; instances with
    // equal mesh, shading, matrices and light share a run. Runs are drawn in the reverse
    // order of their first instance: a pass queues its background first and the nearest
    // things last, so reversed the near ones fill the depth buffer first and the hidden
    // pixels of what lies behind them are never shaded (on a software rasteriser, shading is
    // most of a frame). An empty mesh queues nothing, and neither does an instance whose
    // bounding sphere lies wholly outside the view (it would only cost the rasteriser
    // vertex work). Outside a Scope it draws at once.
    void add(const Mesh& mesh, const MeshShading& shading, const glm::mat4& projection,
             const glm::mat4& view, const glm::vec3& light, const glm::mat4& model,
             const glm::vec3& colour);
    // Draws what is queued: one upload of every instance, one instanced draw per run, with
    // blending off. Depth test and face culling are left as the caller set them.
    void flush();

    // While at least one Scope is alive, draws are queued; the last one to close flushes.
    using Scope = BatchScope<MeshBatch>;
    void openScope() { ++openScopes_; }
    void closeScope() {
        if (--openScopes_ == 0) {
            flush();
        }
    }

    // Totals since construction, for tests and benchmarks.
    long drawCalls() const { return drawCalls_; }
    long trianglesDrawn() const { return trianglesDrawn_; }
    long instancesDrawn() const { return instancesDrawn_; }
    long instancesCulled() const { return instancesCulled_; }

  private:
    struct Run {
        const Mesh* mesh = nullptr;
        MeshShading shading;
        glm::mat4 projection{1.0f};
        glm::mat4 view{1.0f};
        glm::vec3 light{0.0f};
        glm::vec4 frustum[6];         // planes of projection * view, inside where dot >= 0
        std::vector<float> instances; // per instance: model matrix 16, colour 3
    };
    static bool outsideView(const Run& run, const Mesh& mesh, const glm::mat4& model);
    bool matches(const Run& run, const Mesh& mesh, const MeshShading& shading,
                 const glm::mat4& projection, const glm::mat4& view, const glm::vec3& light) const;
    void bindInstanceAttributes(std::size_t firstInstance, bool withColour);

    GlBuffer instanceBuffer_;
    // The first `activeRuns_` entries are queued; the rest keep their memory for later frames.
    std::vector<Run> runs_;
    std::size_t activeRuns_ = 0;
    std::size_t lastRun_ = 0;
    std::vector<float> upload_;
    int openScopes_ = 0;
    long drawCalls_ = 0;
    long trianglesDrawn_ = 0;
    long instancesDrawn_ = 0;
    long instancesCulled_ = 0;
};

} // namespace render
