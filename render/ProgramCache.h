// One GPU program per shader pair, built on first use and shared afterwards.
#pragma once

#include "render/GlHandles.h"

#include <map>
#include <string>
#include <utility>

namespace render {

class ProgramCache {
  public:
    // The program for this pair, built with loadShaders the first time it is asked for.
    // A failed build is remembered too (0 for a missing vertex file), so a broken pair
    // is reported once and never rebuilt, or waited for, in a frame.
    GLuint get(const std::string& vertexPath, const std::string& fragmentPath);

    // Programs built so far (one per distinct pair, failed ones included).
    long builds() const { return builds_; }

  private:
    std::map<std::pair<std::string, std::string>, GlProgram> programs_;
    long builds_ = 0;
};

} // namespace render
