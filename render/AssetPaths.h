// Where the game finds its assets: a fixed folder relative to the working directory.
#pragma once

#include <string>

namespace render {

inline const std::string assetDir = "../Skarnvale/videojuego/Codigo/";

// "../Skarnvale/videojuego/Codigo/<name>"
inline std::string assetPath(const std::string& name) {
    return assetDir + name;
}
// "../Skarnvale/videojuego/Codigo/Shaders/<name>"
inline std::string shaderPath(const std::string& name) {
    return assetDir + "Shaders/" + name;
}

} // namespace render
