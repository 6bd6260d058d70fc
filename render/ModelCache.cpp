// Reading each model file once.
#include "render/ModelCache.h"

#include "render/ObjLoader.h"

namespace render {

const Model& ModelCache::get(const std::string& path) {
    auto found = models_.find(path);
    if (found != models_.end()) {
        return found->second;
    }
    Model model;
    loadOBJ(path.c_str(), model.vertices, model.uvs, model.normals);
    ++parses_;
    // Map elements keep their addresses when the table rehashes, so references returned earlier
    // survive the insertion of further models.
    return models_.emplace(path, std::move(model)).first->second;
}

} // namespace render
