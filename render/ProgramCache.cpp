// Program sharing by shader pair.
#include "render/ProgramCache.h"

#include "render/ShaderLoader.h"

namespace render {

// Looks the pair up and builds it on a miss. Paths are compared as text, so two spellings of one
// file make two programs. The returned name stays held by the map.
GLuint ProgramCache::get(const std::string& vertexPath, const std::string& fragmentPath) {
    auto key = std::make_pair(vertexPath, fragmentPath);
    auto found = programs_.find(key);
    if (found != programs_.end()) {
        return found->second.get();
    }
    GLuint program = loadShaders(vertexPath.c_str(), fragmentPath.c_str());
    ++builds_;
    return programs_.emplace(key, GlProgram(program)).first->second.get();
}

} // namespace render
