// Picture files through the safe reader and SOIL's in-memory decoder.
#include "render/Picture.h"

#include "platform/RegularFile.h"

#include <SOIL/SOIL.h>
#include <climits>
#include <iostream>
#include <mutex>
#include <shared_mutex>

namespace render {

void Picture::FreePixels::operator()(unsigned char* pixels) const {
    SOIL_free_image_data(pixels);
}

namespace {

// SOIL keeps its last result, and its decoder the reason of its last failure, in one place
// for the whole process. Decodes run side by side under the shared lock; a failed one is
// decoded again alone, so the reason it reads is its own.
std::shared_mutex& soilResult() {
    static std::shared_mutex lock;
    return lock;
}

bool decodeInto(Picture& picture, const unsigned char* bytes, int size, int channels) {
    int forced = channels == 3 ? SOIL_LOAD_RGB : SOIL_LOAD_RGBA;
    picture.pixels.reset(SOIL_load_image_from_memory(bytes, size, &picture.width, &picture.height,
                                                     &picture.fileChannels, forced));
    if (!picture.pixels || picture.width <= 0 || picture.height <= 0) {
        picture.pixels.reset();
        picture.width = picture.height = 0;
        return false;
    }
    return true;
}

} // namespace

Picture decodePicture(const unsigned char* bytes, size_t size, int channels) {
    Picture picture;
    if (size > INT_MAX) {
        picture.failure = "Image too large";
        return picture;
    }
    {
        std::shared_lock<std::shared_mutex> sideBySide(soilResult());
        if (decodeInto(picture, bytes, static_cast<int>(size), channels)) {
            return picture;
        }
    }
    std::unique_lock<std::shared_mutex> alone(soilResult());
    if (!decodeInto(picture, bytes, static_cast<int>(size), channels)) {
        picture.failure = SOIL_last_result();
    }
    return picture;
}

Picture readPicture(const std::string& path, int channels) {
    return readPicture(path, channels, std::cout);
}

Picture readPicture(const std::string& path, int channels, std::ostream& diagnostics) {
    std::string bytes;
    if (platform::readRegularFile(path, pictureFileCap, bytes, diagnostics) !=
        platform::FileProblem::None) {
        Picture picture;
        picture.failure = "Unable to open file"; // what SOIL says of a file it cannot open
        return picture;
    }
    return decodePicture(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                         channels);
}

} // namespace render
