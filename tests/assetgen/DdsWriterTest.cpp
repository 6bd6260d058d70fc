// The glyph atlas writer: DDS header fields the game's loader reads, level sizes, the mip
// chain and what DXT5 keeps of the alpha channel.
#include "common/DdsWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using assetgen::RgbaImage;

// Checks the atlas writer on small images whose result can be worked out by hand. An image goes
// through the mip chain builder and the DXT5 encoder, or straight to the encoder as a single
// level, and the file is then read at fixed offsets: 128 bytes of header, then blocks of 16 bytes.
// Alpha is decoded here by an independent reader, so the encoder is not judged by its own code.
// The readers do not check bounds, so the tests assert the file size before they use them.
std::uint32_t wordAt(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    return static_cast<std::uint32_t>(bytes[offset]) |
           static_cast<std::uint32_t>(bytes[offset + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[offset + 2]) << 16 |
           static_cast<std::uint32_t>(bytes[offset + 3]) << 24;
}

RgbaImage solid(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                std::uint8_t a) {
    RgbaImage image;
    image.width = width;
    image.height = height;
    const std::uint8_t texel[4] = {r, g, b, a};
    // The sides are widened before they are multiplied, so the product is not formed in int.
    image.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (size_t i = 0; i < image.pixels.size(); ++i) {
        // The index modulo 4 picks the channel, as pixels are stored r, g, b, a one after another.
        image.pixels[i] = texel[i % 4];
    }
    return image;
}

// The 16 alpha values of a DXT5 block, texels in row order.
std::vector<int> decodeAlpha(const std::uint8_t* block) {
    const int a0 = block[0];
    const int a1 = block[1];
    int palette[8] = {a0, a1};
    // The order of the endpoints selects the palette. With the larger first there are six steps
    // between them: 255 and 0 give 218 in slot 2. Otherwise there are four steps, and the last two
    // slots hold exact 0 and 255.
    if (a0 > a1) {
        for (int i = 1; i < 7; ++i) {
            palette[i + 1] = ((7 - i) * a0 + i * a1) / 7;
        }
    } else {
        for (int i = 1; i < 5; ++i) {
            palette[i + 1] = ((5 - i) * a0 + i * a1) / 5;
        }
        palette[6] = 0;
        palette[7] = 255;
    }
    std::uint64_t bits = 0;
    for (int i = 0; i < 6; ++i) {
        // The index bytes are little-endian, so the first one holds the lowest bits.
        bits |= static_cast<std::uint64_t>(block[2 + i]) << (8 * i);
    }
    std::vector<int> alpha;
    for (int i = 0; i < 16; ++i) {
        // Texel 15 takes bits 45 to 47, the last of the 48.
        alpha.push_back(palette[(bits >> (3 * i)) & 7]);
    }
    return alpha;
}

TEST(DdsWriter, HeaderCarriesWhatTheLoaderReads) {
    const std::vector<RgbaImage> levels = assetgen::buildMipChain(solid(8, 4, 255, 255, 255, 255));
    const std::vector<std::uint8_t> file = assetgen::encodeDxt5Dds(levels);

    ASSERT_GE(file.size(), 128u);
    EXPECT_EQ(0, std::memcmp(file.data(), "DDS ", 4));
    EXPECT_EQ(124u, wordAt(file, 4));
    // The DDS flags that declare caps, height, width, pixel format, mip count and linear size; a
    // field without its flag may be ignored by a reader.
    EXPECT_EQ(0x1u | 0x2u | 0x4u | 0x1000u | 0x20000u | 0x80000u, wordAt(file, 8));
    EXPECT_EQ(4u, wordAt(file, 12));  // height
    EXPECT_EQ(8u, wordAt(file, 16));  // width
    EXPECT_EQ(32u, wordAt(file, 20)); // linear size: two blocks
    EXPECT_EQ(0u, wordAt(file, 24));  // depth
    EXPECT_EQ(4u, wordAt(file, 28));  // 8x4, 4x2, 2x1, 1x1
    EXPECT_EQ(32u, wordAt(file, 76)); // pixel format size
    // Says that the format is given by the four-character code that follows.
    EXPECT_EQ(0x4u, wordAt(file, 80));
    EXPECT_EQ(0, std::memcmp(file.data() + 84, "DXT5", 4));
    // The caps mark a texture with more than one surface and a mip chain, in agreement with the
    // level count above.
    EXPECT_EQ(0x1000u | 0x8u | 0x400000u, wordAt(file, 108));
    // Data follows the header: 2 blocks, then one (padded) block for each smaller level.
    EXPECT_EQ(128u + 32u + 16u + 16u + 16u, file.size());
}

TEST(DdsWriter, LevelSizesCountPartialBlocksWhole) {
    struct Case {
        int width, height;
        std::uint32_t bytes;
    };
    // Each side is divided by 4 and rounded up, and a block takes 16 bytes: 512 x 512 is 128 x 128
    // blocks, 5 x 4 is two blocks, and 1 x 1 still needs a whole one.
    const Case cases[] = {{512, 512, 262144}, {4, 4, 16}, {5, 4, 32},
                          {4, 5, 32},         {3, 3, 16}, {1, 1, 16}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.bytes, assetgen::dxt5LevelSize(c.width, c.height))
            << c.width << " x " << c.height;
    }
}

TEST(DdsWriter, MipChainHalvesEachSideDownToOne) {
    const std::vector<RgbaImage> levels = assetgen::buildMipChain(solid(16, 2, 0, 0, 0, 255));
    // A side that has reached 1 stays there while the other goes on halving, so the chain ends
    // when both are 1.
    const int expected[][2] = {{16, 2}, {8, 1}, {4, 1}, {2, 1}, {1, 1}};
    ASSERT_EQ(5u, levels.size());
    for (std::size_t i = 0; i < levels.size(); ++i) {
        EXPECT_EQ(expected[i][0], levels[i].width) << "level " << i;
        EXPECT_EQ(expected[i][1], levels[i].height) << "level " << i;
        EXPECT_EQ(static_cast<std::size_t>(levels[i].width * levels[i].height * 4),
                  levels[i].pixels.size());
    }
}

TEST(DdsWriter, MipAveragesColourByAlphaSoEmptyTexelsDoNotBleed) {
    RgbaImage image;
    image.width = 2;
    image.height = 1;
    image.pixels = {255, 0, 0, 255, /* transparent green: */ 0, 255, 0, 0};
    const std::vector<RgbaImage> levels = assetgen::buildMipChain(image);

    ASSERT_EQ(2u, levels.size());
    const std::vector<std::uint8_t>& texel = levels[1].pixels;
    // Weighted by alpha, the green texel counts for nothing and the red stays at 255; a plain
    // average would mix the two into a dark yellow.
    EXPECT_EQ(255, texel[0]);
    EXPECT_EQ(0, texel[1]);
    EXPECT_EQ(0, texel[2]);
    // Alpha itself is a plain average: 255 / 2 is 127.5, rounded up to 128.
    EXPECT_EQ(128, texel[3]);
}

TEST(DdsWriter, AlphaEdgesSurviveCompression) {
    RgbaImage image = solid(4, 4, 255, 255, 255, 0);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 2; ++x) {
            // Sets just the alpha byte of the two left columns; the colour stays white throughout.
            image.pixels[(y * 4 + x) * 4 + 3] = 255;
        }
    }
    const std::vector<std::uint8_t> file = assetgen::encodeDxt5Dds({image});

    ASSERT_EQ(128u + 16u, file.size());
    // The first block follows the header directly, and its alpha half comes first.
    const std::vector<int> alpha = decodeAlpha(file.data() + 128);
    for (int i = 0; i < 16; ++i) {
        // Exact values can be asked for because a block with two alpha levels can hold both as
        // endpoints.
        EXPECT_EQ(i % 4 < 2 ? 255 : 0, alpha[i]) << "texel " << i;
    }
}

TEST(DdsWriter, SmallLevelsRepeatTheirEdgeTexelsInThePaddedBlock) {
    // A 2 x 2 level whose right column is opaque: the padding must copy that column and the
    // bottom row, not fill with empty texels.
    RgbaImage image = solid(2, 2, 255, 255, 255, 0);
    // Texels 1 and 3 are the right column, top and bottom.
    image.pixels[1 * 4 + 3] = 255;
    image.pixels[3 * 4 + 3] = 255;
    const std::vector<std::uint8_t> file = assetgen::encodeDxt5Dds({image});

    ASSERT_EQ(128u + 16u, file.size());
    const std::vector<int> alpha = decodeAlpha(file.data() + 128);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            // Columns 2 and 3 repeat column 1 and rows 2 and 3 repeat row 1, so only column 0
            // stays empty.
            EXPECT_EQ(x == 0 ? 0 : 255, alpha[y * 4 + x]) << x << ", " << y;
        }
    }
}

} // namespace
