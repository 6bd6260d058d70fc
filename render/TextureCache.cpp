// Decoding pictures and uploading them once.
#include "render/TextureCache.h"

#include "render/Picture.h"

#include <iostream>

namespace render {

namespace {

void upload(GLuint texture, const unsigned char* pixels, int width, int height,
            TextureOptions options) {
    GLint wrap = options.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    GLenum format = options.channels == 3 ? GL_RGB : GL_RGBA;
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    // RGB rows of odd widths are not 4-byte aligned.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), width, height, 0, format,
                 GL_UNSIGNED_BYTE, pixels);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glGenerateMipmap(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
}

} // namespace

const TextureInfo& TextureCache::get(const std::string& path, TextureOptions options) {
    auto key = std::make_tuple(path, options.channels, options.repeat);
    auto found = textures_.find(key);
    if (found != textures_.end()) {
        return found->second.info;
    }

    Entry entry;
    entry.texture = makeTexture();
    entry.info.name = entry.texture.get();
    Picture picture = readPicture(path, options.channels == 3 ? 3 : 4);
    if (picture.pixels) {
        entry.info.width = picture.width;
        entry.info.height = picture.height;
        entry.info.channels = picture.fileChannels;
        upload(entry.info.name, picture.pixels.get(), picture.width, picture.height, options);
        if (options.channels == 3) {
            entry.info.outline.levels = {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
            entry.info.outline.width = picture.width;
            entry.info.outline.height = picture.height;
            entry.info.outline.opaque = true;
            entry.info.outline.empty = false;
        } else {
            entry.info.outline =
                outlinePicture(picture.pixels.get(), picture.width, picture.height);
        }
    } else {
        std::cout << "No se puede cargar la imagen " << path << ": " << picture.failure
                  << std::endl;
        // A dim magenta checker: visible enough to notice, dark enough not to glare.
        const unsigned char placeholder[] = {96, 0,  96, 255, 16, 16, 16, 255,
                                             16, 16, 16, 255, 96, 0,  96, 255};
        upload(entry.info.name, placeholder, 2, 2, TextureOptions{4, options.repeat});
        entry.info.outline = outlinePicture(placeholder, 2, 2);
    }
    return textures_.emplace(key, std::move(entry)).first->second.info;
}

} // namespace render
