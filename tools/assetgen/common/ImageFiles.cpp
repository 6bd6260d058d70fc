// PNG and JPG output through stb_image_write.
#include "common/ImageFiles.h"

#include <stb_image_write.h>

#include <iostream>

namespace assetgen {

namespace {

// Both writers resolve a supersampled canvas, copy its bytes out with the channel count of the
// format, and turn a zero result from stb_image_write into a message and false. The helper returns
// a reference to either the caller's canvas or the storage passed in, so each writer keeps that
// storage alive as a local until the file is written.
const Canvas& flat(const Canvas& canvas, Canvas& storage) {
    if (canvas.supersample() == 1) {
        return canvas;
    }
    storage = canvas.resolved();
    return storage;
}

} // namespace

bool writePng(const std::string& path, const Canvas& canvas) {
    Canvas storage(0, 0);
    const Canvas& image = flat(canvas, storage);
    const std::vector<std::uint8_t> bytes = image.toRgba8();
    if (!stbi_write_png(path.c_str(), image.width(), image.height(), 4, bytes.data(),
                        image.width() * 4)) {
        std::cerr << "assetgen: cannot write " << path << "\n";
        return false;
    }
    return true;
}

bool writeJpg(const std::string& path, const Canvas& canvas, int quality) {
    Canvas storage(0, 0);
    const Canvas& image = flat(canvas, storage);
    const std::vector<std::uint8_t> bytes = image.toRgb8();
    if (!stbi_write_jpg(path.c_str(), image.width(), image.height(), 3, bytes.data(), quality)) {
        std::cerr << "assetgen: cannot write " << path << "\n";
        return false;
    }
    return true;
}

} // namespace assetgen
