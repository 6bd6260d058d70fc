// OBJ models read once per run and shared by path.
#pragma once

#include "render/Model.h"

#include <string>
#include <unordered_map>

namespace render {

class ModelCache {
  public:
    // The model of this OBJ file, read with loadOBJ the first time it is asked for. A file
    // that cannot be opened costs the loader's message and its wait for a key once; it then
    // stays an empty model for the rest of the run. The reference stays valid while the
    // cache lives.
    const Model& get(const std::string& path);

    // Files read so far (one per distinct path).
    long parses() const { return parses_; }

  private:
    std::unordered_map<std::string, Model> models_;
    long parses_ = 0;
};

} // namespace render
