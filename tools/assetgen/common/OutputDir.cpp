// Output folder handling shared by the asset generators.
#include "common/OutputDir.h"

#include <filesystem>
#include <iostream>
#include <system_error>

namespace assetgen {

// Creates folders through the error_code overload, so failures come back as false and an existing
// folder counts as success.
bool makeDirectories(const std::string& dir) {
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error) {
        std::cerr << "assetgen: cannot create " << dir << ": " << error.message() << "\n";
        return false;
    }
    return true;
}

std::string joinPath(const std::string& dir, const std::string& name) {
    // An empty folder adds no slash, since "/name" would point at the root.
    if (dir.empty() || dir.back() == '/') {
        return dir + name;
    }
    return dir + "/" + name;
}

} // namespace assetgen
