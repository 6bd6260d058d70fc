// Uploading prepared pictures once.
#include "render/TextureCache.h"

#include "render/TexturePrefetch.h"

#include <iostream>

namespace render {

namespace {

// Turns picture files into GL textures, one for each combination of path, channel count and
// wrapping, and keeps them for later callers. get answers from the map when it can; otherwise it
// takes the picture from the prefetch or prepares it on the spot, prints any messages, and uploads
// the picture or a placeholder. setFilters binds the texture and uploadLevel writes to whatever is
// bound, so that order must hold.
void setFilters(GLuint texture, TextureOptions options) {
    GLint wrap = options.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
}

void uploadLevel(int level, const unsigned char* pixels, int width, int height, int channels) {
    GLenum format = channels == 3 ? GL_RGB : GL_RGBA;
    glTexImage2D(GL_TEXTURE_2D, level, static_cast<GLint>(format), width, height, 0, format,
                 GL_UNSIGNED_BYTE, pixels);
}

// The levels come made: the driver's own mipmap generation would first build a program for
// the picture's format, which costs a software rasteriser a large part of the start-up.
void upload(GLuint texture, const PreparedPicture& prepared, TextureOptions options) {
    const Picture& picture = prepared.picture;
    const int channels = options.channels == 3 ? 3 : 4;
    setFilters(texture, options);
    // RGB rows of odd widths are not 4-byte aligned.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // A 3-pixel RGB row is 9 bytes; with the default alignment of 4 the GL would step 12 bytes per
    // row and skew the picture.
    uploadLevel(0, picture.pixels.get(), picture.width, picture.height, channels);
    // The list starts at the first reduced picture, so entry k becomes GL level k + 1.
    for (size_t k = 0; k < prepared.levels.size(); ++k) {
        const MipLevel& level = prepared.levels[k];
        uploadLevel(static_cast<int>(k + 1), level.pixels.data(), level.width, level.height,
                    channels);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glBindTexture(GL_TEXTURE_2D, 0);
}

// A dim magenta checker: visible enough to notice, dark enough not to glare.
const unsigned char placeholder[] = {96, 0,  96, 255, 16, 16, 16, 255,
                                     16, 16, 16, 255, 96, 0,  96, 255};

void uploadPlaceholder(GLuint texture, TextureOptions options) {
    setFilters(texture, options);
    // The placeholder is RGBA whatever the options ask for, and its 8-byte rows suit the default
    // alignment of 4.
    uploadLevel(0, placeholder, 2, 2, 4);
    // The minifying filter reads mipmaps, so the 2 x 2 picture needs its 1 x 1 level too, or the
    // texture would be incomplete.
    const MipLevel mean = mipChain(placeholder, 2, 2, 4).front();
    uploadLevel(1, mean.pixels.data(), mean.width, mean.height, 4);
    glBindTexture(GL_TEXTURE_2D, 0);
}

} // namespace

const TextureInfo& TextureCache::get(const std::string& path, TextureOptions options) {
    auto key = std::make_tuple(path, options.channels, options.repeat);
    auto found = textures_.find(key);
    if (found != textures_.end()) {
        return found->second.info;
    }

    const int channels = options.channels == 3 ? 3 : 4;
    // take may block while a worker finishes this picture. It gives nothing for a picture that was
    // not requested or is already taken, which is then prepared on this thread.
    std::optional<PreparedPicture> ahead =
        prefetch_ != nullptr ? prefetch_->take(path, channels) : std::nullopt;
    const PreparedPicture prepared = ahead ? std::move(*ahead) : preparePicture(path, channels);
    std::cout << prepared.refusal << std::flush;

    Entry entry;
    entry.texture = makeTexture();
    entry.info.name = entry.texture.get();
    const Picture& picture = prepared.picture;
    if (picture.pixels) {
        entry.info.width = picture.width;
        entry.info.height = picture.height;
        entry.info.channels = picture.fileChannels;
        upload(entry.info.name, prepared, options);
        entry.info.outline = prepared.outline;
    } else {
        std::cout << "No se puede cargar la imagen " << path << ": " << picture.failure
                  << std::endl;
        uploadPlaceholder(entry.info.name, options);
        entry.info.outline = outlinePicture(placeholder, 2, 2);
    }
    // Adding to a std::map moves no existing entry, so references returned earlier stay valid. The
    // entry is moved in because it owns the texture.
    return textures_.emplace(key, std::move(entry)).first->second.info;
}

const TextureInfo* TextureCache::find(const std::string& path, TextureOptions options) const {
    auto found = textures_.find(std::make_tuple(path, options.channels, options.repeat));
    return found != textures_.end() ? &found->second.info : nullptr;
}

} // namespace render
