// A picture file decoded into pixels: read safely as a regular file, then decoded from
// memory by SOIL. No GL here, so the decoding can happen away from the GL thread.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>

namespace render {

// The largest picture file read; the game's own are a few megabytes at most.
constexpr std::uint64_t pictureFileCap = 256u << 20;

struct Picture {
    struct FreePixels {
        void operator()(unsigned char* pixels) const;
    };
    std::unique_ptr<unsigned char, FreePixels> pixels; // null when the picture is unusable
    int width = 0;
    int height = 0;
    int fileChannels = 0; // as stored in the file; the pixels hold the channels asked for
    std::string failure;  // why there are no pixels, in SOIL's words
};

// Reads `path` (at most pictureFileCap bytes, a regular file only) and decodes it with
// `channels` channels per pixel (3: RGB, 4: RGBA). A missing file fails with SOIL's own
// "Unable to open file"; a path that is not a regular file or a file over the cap prints
// "No se puede leer <path>: ..." first and then fails the same way.
Picture readPicture(const std::string& path, int channels);
// The same, with the refusal line written to `diagnostics` instead of the console.
Picture readPicture(const std::string& path, int channels, std::ostream& diagnostics);

// The same decoding from bytes already in memory. Safe to call from several threads at once.
Picture decodePicture(const unsigned char* bytes, size_t size, int channels);

} // namespace render
