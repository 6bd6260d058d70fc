// Output folder handling shared by the asset generators.
#pragma once

#include <string>

namespace assetgen {

// Creates `dir` and its parents; returns false (after printing why) on failure.
bool makeDirectories(const std::string& dir);

// Joins a folder and a file name with one slash.
std::string joinPath(const std::string& dir, const std::string& name);

} // namespace assetgen
