// One GL texture per picture file and upload mode, decoded on first use (or taken ready from
// a prefetch) and shared.
#pragma once

#include "render/GlHandles.h"
#include "render/PictureOutline.h"

#include <map>
#include <string>
#include <tuple>

namespace render {

class TexturePrefetch;

struct TextureOptions {
    int channels = 4;    // 4: RGBA (sprites), 3: RGB (screen pictures)
    bool repeat = false; // GL_REPEAT when tiled, else clamp to edge
};

struct TextureInfo {
    GLuint name = 0;
    int width = 0; // size as decoded; 0 x 0 when the file could not be read
    int height = 0;
    int channels = 0;
    // Where the picture shows anything (RGBA pictures; RGB ones are opaque squares).
    PictureOutline outline;
};

class TextureCache {
  public:
    // The texture for this file and mode: linear filtering with mipmaps. A missing or
    // undecodable file prints one diagnostic and gives a small placeholder texture
    // (width and height reported as 0), remembered so the file is not tried again. A path
    // that is not a regular file, or a file over pictureFileCap, is never read: its
    // "No se puede leer" line comes first, then the same as for a missing file.
    // The lines, and their order among the caller's, are the same when the picture comes
    // from the prefetch.
    const TextureInfo& get(const std::string& path, TextureOptions options = {});

    // The texture already made for this file and mode, or null; never loads anything.
    const TextureInfo* find(const std::string& path, TextureOptions options = {}) const;

    // Pictures asked for from here on are taken from `prefetch` when it holds them (null: none
    // is). The prefetch must outlive its use here.
    void prefetchFrom(TexturePrefetch* prefetch) { prefetch_ = prefetch; }

  private:
    struct Entry {
        GlTexture texture;
        TextureInfo info;
    };
    std::map<std::tuple<std::string, int, bool>, Entry> textures_;
    TexturePrefetch* prefetch_ = nullptr;
};

} // namespace render
