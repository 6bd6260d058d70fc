// "Holstein.DDS": the 16 x 16 glyph atlas the game prints its text with. White bold
// capitals and symbols with a thin dark outline, all in 32-pixel cells on a shared
// baseline, each glyph centred across its cell (the game draws every character in a square
// cell of the same width).
#include "common/DdsWriter.h"
#include "common/OutputDir.h"
#include "pictures/Pictures.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

constexpr int kCell = 32;
constexpr int kGrid = 16;
constexpr int kAtlas = kCell * kGrid;
constexpr int kSamples = 4; // per texel along each axis
constexpr float kCapHeight = 19.0f;
constexpr float kOutline = 1.5f;
// Capitals centred in the cell; descenders keep just enough room below.
constexpr float kBaseline = 25.0f;

// Coverage of the glyphs and of the glyphs with their outline, at sample resolution.
struct AtlasLayers {
    Mask glyph{kAtlas * kSamples, kAtlas* kSamples};
    Mask outline{kAtlas * kSamples, kAtlas* kSamples};
};

void placeGlyph(AtlasLayers& layers, const Font& font, int code) {
    const std::string text(1, static_cast<char>(code));
    const float cellSamples = kCell * kSamples;
    const float room = cellSamples - 2.0f * (kOutline + 1.0f) * kSamples;
    float squeeze = 1.0f;
    const float width = font.inkWidth(text, kCapHeight * kSamples);
    if (width > room) {
        squeeze = room / width;
    }
    const TextLine line = font.render(text, kCapHeight * kSamples, squeeze);
    if (line.mask.width == 0) {
        return;
    }
    const int border = static_cast<int>(std::ceil(kOutline * kSamples)) + 1;
    const Mask glyph = padded(line.mask, border);
    const Mask outline = dilated(glyph, kOutline * kSamples);
    const int cellX = (code % kGrid) * kCell * kSamples;
    const int cellY = (code / kGrid) * kCell * kSamples;
    const int left =
        cellX + static_cast<int>(std::lround((cellSamples - line.mask.width) * 0.5f)) - border;
    const int top =
        cellY + static_cast<int>(std::lround(kBaseline * kSamples)) - line.baseline - border;
    for (int y = 0; y < glyph.height; ++y) {
        for (int x = 0; x < glyph.width; ++x) {
            const int ax = left + x;
            const int ay = top + y;
            // Clip to the cell so no glyph bleeds into its neighbour.
            if (ax < cellX || ay < cellY || ax >= cellX + kCell * kSamples ||
                ay >= cellY + kCell * kSamples) {
                continue;
            }
            layers.glyph.at(ax, ay) = std::max(layers.glyph.at(ax, ay), glyph.at(x, y));
            layers.outline.at(ax, ay) = std::max(layers.outline.at(ax, ay), outline.at(x, y));
        }
    }
}

RgbaImage resolve(const AtlasLayers& layers) {
    RgbaImage image;
    image.width = kAtlas;
    image.height = kAtlas;
    image.pixels.resize(static_cast<std::size_t>(kAtlas) * kAtlas * 4);
    const float norm = 1.0f / (kSamples * kSamples);
    for (int y = 0; y < kAtlas; ++y) {
        for (int x = 0; x < kAtlas; ++x) {
            float glyph = 0.0f;
            float outline = 0.0f;
            for (int dy = 0; dy < kSamples; ++dy) {
                for (int dx = 0; dx < kSamples; ++dx) {
                    glyph += layers.glyph.at(x * kSamples + dx, y * kSamples + dy);
                    outline += layers.outline.at(x * kSamples + dx, y * kSamples + dy);
                }
            }
            glyph *= norm;
            outline = std::max(glyph, outline * norm);
            // White glyph over a black outline: the colour is the white share of the cover.
            const float white = outline > 0.0f ? glyph / outline : 0.0f;
            std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(y) * kAtlas + x) * 4];
            p[0] = p[1] = p[2] = static_cast<std::uint8_t>(std::lround(white * 255.0f));
            p[3] = static_cast<std::uint8_t>(std::lround(std::min(1.0f, outline) * 255.0f));
        }
    }
    return image;
}

} // namespace

bool writeFontAtlas(const std::string& dir, const Fonts& fonts) {
    AtlasLayers layers;
    for (int code = 33; code <= 126; ++code) {
        placeGlyph(layers, fonts.sansBold, code);
    }
    return writeDxt5Dds(joinPath(dir, "Holstein.DDS"), buildMipChain(resolve(layers)));
}

} // namespace assetgen
