// Mipmap levels made on the CPU against the ones the GL driver makes from the same pixels:
// a texture must look the same whichever made its levels.
#include "render/MipChain.h"
#include "render/Picture.h"
#include "support/GlTest.h"

#include <random>

namespace {

// Relative, so it resolves from the directory the tests run in. From elsewhere the pictures are
// not found and their cases fail at the check for empty bytes.
const std::string assetTree = "../Skarnvale/videojuego/Codigo/";

// Rows lie one after another without padding, so bytes holds width * height * channels values. It
// is empty when a picture could not be read.
struct Pixels {
    std::vector<unsigned char> bytes;
    int width;
    int height;
    int channels;
};

// Every level GL's own mipmap generation makes from `pixels`, level 1 first.
std::vector<std::vector<unsigned char>> driverLevels(const Pixels& pixels, size_t count) {
    const GLenum format = pixels.channels == 3 ? GL_RGB : GL_RGBA;
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // GL pads rows to 4 bytes by default, while these are packed. A 37-pixel RGB row is 111 bytes,
    // and GL would step 112 and shear the picture. Packing is set as well, for reading the levels
    // back.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), pixels.width, pixels.height, 0,
                 format, GL_UNSIGNED_BYTE, pixels.bytes.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    std::vector<std::vector<unsigned char>> levels;
    // Level 0 is the source picture, so counting starts at 1 and element k - 1 of the result holds
    // level k.
    for (size_t k = 1; k <= count; ++k) {
        GLint width = 0;
        GLint height = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, static_cast<GLint>(k), GL_TEXTURE_WIDTH, &width);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, static_cast<GLint>(k), GL_TEXTURE_HEIGHT, &height);
        levels.emplace_back(static_cast<size_t>(width) * height * pixels.channels);
        glGetTexImage(GL_TEXTURE_2D, static_cast<GLint>(k), format, GL_UNSIGNED_BYTE,
                      levels.back().data());
    }
    // Back to GL's default alignment, since this state belongs to the context and would otherwise
    // carry over into later uploads and reads.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glDeleteTextures(1, &texture);
    return levels;
}

Pixels noise(int width, int height, int channels) {
    // The seed comes from the size, 37023 for 37 by 23, so a failing case has the same bytes on
    // the next run.
    std::mt19937 random(static_cast<unsigned>(width * 1000 + height));
    Pixels pixels{{}, width, height, channels};
    pixels.bytes.resize(static_cast<size_t>(width) * height * channels);
    for (unsigned char& byte : pixels.bytes) {
        byte = static_cast<unsigned char>(random() & 0xff);
    }
    return pixels;
}

// A picture that cannot be read gives empty bytes instead of an error here, and the test rejects
// it before using its size.
Pixels picture(const std::string& name, int channels) {
    const render::Picture read = render::readPicture(assetTree + name, channels);
    Pixels pixels{{}, read.width, read.height, channels};
    if (read.pixels) {
        pixels.bytes.assign(read.pixels.get(),
                            read.pixels.get() + static_cast<size_t>(read.width) * read.height *
                                                    static_cast<size_t>(channels));
    }
    return pixels;
}

// driverLevels calls GL directly, so the test needs the GL fixture even though mipChain is given
// plain memory.
class MipChain : public test::GlTest {};

TEST_F(MipChain, EveryLevelHasTheDriversSizeAndPixels) {
    struct Case {
        std::string name;
        Pixels pixels;
    };
    const std::vector<Case> cases = {
        {"menu picture", picture("MenuPrincipal.jpg", 3)},
        {"overlay", picture("muerte01.png", 4)},
        {"sprite", picture("CARETO.png", 4)},
        {"odd sizes, RGB", noise(37, 23, 3)},
        {"odd sizes, RGBA", noise(5, 9, 4)},
        {"one row", noise(13, 1, 4)},
        {"one column", noise(1, 6, 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.pixels.bytes.empty());
        const std::vector<render::MipLevel> levels = render::mipChain(
            c.pixels.bytes.data(), c.pixels.width, c.pixels.height, c.pixels.channels);
        ASSERT_FALSE(levels.empty());
        // The chain must go all the way down. 37 by 23 halves, rounding down, to 18x11, 9x5, 4x2,
        // 2x1 and 1x1.
        EXPECT_EQ(levels.back().width, 1);
        EXPECT_EQ(levels.back().height, 1);
        // The driver is asked for as many levels as mipChain made, which keeps driver[k] in range
        // in the loop below.
        const auto driver = driverLevels(c.pixels, levels.size());
        for (size_t k = 0; k < levels.size(); ++k) {
            SCOPED_TRACE("level " + std::to_string(k + 1));
            EXPECT_EQ(levels[k].pixels.size(),
                      static_cast<size_t>(levels[k].width) * levels[k].height * c.pixels.channels);
            // The bytes must match exactly; no rounding difference is tolerated.
            EXPECT_TRUE(levels[k].pixels == driver[k]);
        }
    }
    // A single pixel has nothing smaller to shrink to, so its chain is empty. This is why the
    // cases above are all larger.
    EXPECT_TRUE(render::mipChain(noise(1, 1, 4).bytes.data(), 1, 1, 4).empty());
}

} // namespace
