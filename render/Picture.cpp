// Picture files through the safe reader and SOIL's in-memory decoder.
#include "render/Picture.h"

#include "platform/RegularFile.h"

#include <SOIL/SOIL.h>
#include <climits>

namespace render {

void Picture::FreePixels::operator()(unsigned char* pixels) const {
    SOIL_free_image_data(pixels);
}

Picture decodePicture(const unsigned char* bytes, size_t size, int channels) {
    Picture picture;
    if (size > INT_MAX) {
        picture.failure = "Image too large";
        return picture;
    }
    int forced = channels == 3 ? SOIL_LOAD_RGB : SOIL_LOAD_RGBA;
    picture.pixels.reset(SOIL_load_image_from_memory(bytes, static_cast<int>(size), &picture.width,
                                                     &picture.height, &picture.fileChannels,
                                                     forced));
    if (!picture.pixels || picture.width <= 0 || picture.height <= 0) {
        picture.pixels.reset();
        picture.width = picture.height = 0;
        picture.failure = SOIL_last_result();
    }
    return picture;
}

Picture readPicture(const std::string& path, int channels) {
    std::string bytes;
    if (platform::readRegularFile(path, pictureFileCap, bytes) != platform::FileProblem::None) {
        Picture picture;
        picture.failure = "Unable to open file"; // what SOIL says of a file it cannot open
        return picture;
    }
    return decodePicture(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                         channels);
}

} // namespace render
