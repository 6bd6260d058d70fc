// Mip chain building, DXT5 block compression (stb_dxt) and the DDS header.
#include "common/DdsWriter.h"

#include <stb_dxt.h>

#include <algorithm>
#include <fstream>
#include <iostream>

namespace assetgen {

namespace {

// Shrinks an RGBA picture step by step to a single texel, compresses each size into 4 x 4 blocks
// and packs them behind a DDS header. The caller builds the chain first and passes it on; the
// encoder takes the header's size and mip count from that chain, then appends the levels in the
// order given. The whole file is assembled in memory before being written. The constants here are
// the header's flag bits.
constexpr std::uint32_t kFlagCaps = 0x1;
constexpr std::uint32_t kFlagHeight = 0x2;
constexpr std::uint32_t kFlagWidth = 0x4;
constexpr std::uint32_t kFlagPixelFormat = 0x1000;
constexpr std::uint32_t kFlagMipMapCount = 0x20000;
constexpr std::uint32_t kFlagLinearSize = 0x80000;
constexpr std::uint32_t kPixelFormatFourCc = 0x4;
constexpr std::uint32_t kCapsComplex = 0x8;
constexpr std::uint32_t kCapsTexture = 0x1000;
constexpr std::uint32_t kCapsMipMap = 0x400000;

// DDS fields are little-endian, so the lowest byte goes first. The header is built purely by
// appending, so the order of these calls fixes the offset of each field.
void putWord(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

RgbaImage halved(const RgbaImage& image) {
    RgbaImage out;
    out.width = std::max(1, image.width / 2);
    out.height = std::max(1, image.height / 2);
    out.pixels.resize(static_cast<std::size_t>(out.width) * out.height * 4);
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            float rgb[3] = {0.0f, 0.0f, 0.0f};
            float alpha = 0.0f;
            for (int dy = 0; dy < 2; ++dy) {
                for (int dx = 0; dx < 2; ++dx) {
                    // The clamp matters once a side has reached 1: its single column or row is
                    // then read twice, which keeps the divisor of four samples right.
                    const int sx = std::min(image.width - 1, x * 2 + dx);
                    const int sy = std::min(image.height - 1, y * 2 + dy);
                    const std::uint8_t* p =
                        &image.pixels[(static_cast<std::size_t>(sy) * image.width + sx) * 4];
                    const float a = static_cast<float>(p[3]) / 255.0f;
                    for (int c = 0; c < 3; ++c) {
                        rgb[c] += static_cast<float>(p[c]) * a;
                    }
                    alpha += a;
                }
            }
            std::uint8_t* q = &out.pixels[(static_cast<std::size_t>(y) * out.width + x) * 4];
            for (int c = 0; c < 3; ++c) {
                // Dividing by the summed alpha gives the weighted mean. Two opaque texels of value
                // 200 and two clear ones sum to 400 over 2, so the colour stays 200 while the
                // alpha below becomes 128. Four clear texels give black instead of dividing by
                // zero.
                q[c] = static_cast<std::uint8_t>(alpha > 0.0f ? rgb[c] / alpha + 0.5f : 0.0f);
            }
            q[3] = static_cast<std::uint8_t>(alpha / 4.0f * 255.0f + 0.5f);
        }
    }
    return out;
}

void appendLevel(std::vector<std::uint8_t>& out, const RgbaImage& level) {
    std::uint8_t block[64];
    std::uint8_t compressed[16];
    for (int by = 0; by < level.height; by += 4) {
        for (int bx = 0; bx < level.width; bx += 4) {
            for (int y = 0; y < 4; ++y) {
                for (int x = 0; x < 4; ++x) {
                    // A 2 x 2 level fills its block from columns 0, 1, 1, 1 and the same rows, so
                    // the compressor always gets 16 valid texels.
                    const int sx = std::min(level.width - 1, bx + x);
                    const int sy = std::min(level.height - 1, by + y);
                    std::copy_n(
                        &level.pixels[(static_cast<std::size_t>(sy) * level.width + sx) * 4], 4,
                        &block[(y * 4 + x) * 4]);
                }
            }
            // The argument 1 asks for an alpha block as well as the colour block, which makes the
            // output 16 bytes and not 8.
            stb_compress_dxt_block(compressed, block, 1, STB_DXT_HIGHQUAL);
            out.insert(out.end(), compressed, compressed + 16);
        }
    }
}

} // namespace

std::vector<RgbaImage> buildMipChain(const RgbaImage& image) {
    std::vector<RgbaImage> levels{image};
    // Goes on until both sides are 1, since the shorter one stops first: 8 x 2 gives 4 x 1, 2 x 1
    // and 1 x 1.
    while (levels.back().width > 1 || levels.back().height > 1) {
        levels.push_back(halved(levels.back()));
    }
    return levels;
}

std::uint32_t dxt5LevelSize(int width, int height) {
    // Adding 3 rounds up to whole blocks: 5 x 4 takes 2 x 1 blocks, 32 bytes, and 1 x 1 still
    // takes 16. This must match the bytes appendLevel emits.
    return static_cast<std::uint32_t>((width + 3) / 4) *
           static_cast<std::uint32_t>((height + 3) / 4) * 16u;
}

std::vector<std::uint8_t> encodeDxt5Dds(const std::vector<RgbaImage>& levels) {
    std::vector<std::uint8_t> out{'D', 'D', 'S', ' '};
    if (levels.empty()) {
        return out;
    }
    const RgbaImage& top = levels.front();
    // The size of the header without the magic. The words from here to the last caps field must
    // add up to it: 7, then 11 reserved, 8 of pixel format and 5 of caps make 31 words, 124 bytes.
    putWord(out, 124);
    putWord(out, kFlagCaps | kFlagHeight | kFlagWidth | kFlagPixelFormat | kFlagMipMapCount |
                     kFlagLinearSize);
    putWord(out, static_cast<std::uint32_t>(top.height));
    putWord(out, static_cast<std::uint32_t>(top.width));
    putWord(out, dxt5LevelSize(top.width, top.height));
    putWord(out, 0); // depth
    putWord(out, static_cast<std::uint32_t>(levels.size()));
    for (int i = 0; i < 11; ++i) {
        putWord(out, 0);
    }
    // Size of the nested pixel format block: this word, its flags, the FourCC and the five zeros
    // that follow.
    putWord(out, 32);
    putWord(out, kPixelFormatFourCc);
    out.insert(out.end(), {'D', 'X', 'T', '5'});
    for (int i = 0; i < 5; ++i) {
        putWord(out, 0); // bit count and channel masks, unused with a FourCC
    }
    putWord(out, kCapsTexture | kCapsComplex | kCapsMipMap);
    for (int i = 0; i < 4; ++i) {
        putWord(out, 0); // caps2, caps3, caps4, reserved
    }
    for (const RgbaImage& level : levels) {
        appendLevel(out, level);
    }
    return out;
}

bool writeDxt5Dds(const std::string& path, const std::vector<RgbaImage>& levels) {
    const std::vector<std::uint8_t> bytes = encodeDxt5Dds(levels);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    if (!file) {
        std::cerr << "assetgen: cannot write " << path << "\n";
        return false;
    }
    return true;
}

} // namespace assetgen
