// Font loading and line layout over stb_truetype (kerning, tracking, subpixel placement).
#include "common/Font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <fstream>
#include <iostream>
#include <iterator>

namespace assetgen {

namespace {

// Decodes UTF-8 into code points; malformed bytes are taken as Latin-1.
std::vector<int> codePoints(const std::string& text) {
    std::vector<int> out;
    for (size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // A lead byte of a two-byte sequence carries five bits and its follower six: C3 A9 gives 3
        // * 64 + 41 = 233, the code point of é. The length test stops a lead byte at the very end
        // from reading past the text.
        if (byte >= 0xC0 && byte < 0xE0 && i + 1 < text.size()) {
            out.push_back(((byte & 0x1F) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3F));
            i += 2;
        } else {
            out.push_back(byte);
            ++i;
        }
    }
    return out;
}

} // namespace

// What layout() decides for one glyph. render() rasterises with the same scales and shift, so the
// bitmap fits the box measured here.
struct Font::Placement {
    int glyph;
    float scaleX;
    float scaleY;
    float shiftX;
    int x0, y0, x1, y1; // bitmap box relative to the integer pen position
    int penX;
};

// The constructor and destructor are defined in this file because the header only forward-declares
// stbtt_fontinfo, and unique_ptr needs the full type to delete it.
Font::Font() : info_(std::make_unique<stbtt_fontinfo>()) {}
Font::~Font() = default;

bool Font::load(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::cerr << "assetgen: cannot open font " << path << "\n";
        return false;
    }
    // stb_truetype does not copy the font; info_ keeps pointing into these bytes, so data_ must
    // stay unchanged for as long as info_ is used.
    data_.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    const int offset = stbtt_GetFontOffsetForIndex(data_.data(), 0);
    if (offset < 0 || !stbtt_InitFont(info_.get(), data_.data(), offset)) {
        std::cerr << "assetgen: " << path << " is not a usable TrueType font\n";
        data_.clear();
        return false;
    }
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The top of a flat capital H, in font units, serves as the cap height. Requiring it to be
    // positive keeps layout() from dividing by zero.
    if (stbtt_GetCodepointBox(info_.get(), 'H', &x0, &y0, &x1, &y1) && y1 > 0) {
        capHeightUnits_ = static_cast<float>(y1);
    } else {
        int ascent = 0, descent = 0, gap = 0;
        stbtt_GetFontVMetrics(info_.get(), &ascent, &descent, &gap);
        // Without a usable H the cap height is estimated as 0.7 of the ascent, which is held to at
        // least 1 so the result stays positive.
        capHeightUnits_ = static_cast<float>(std::max(1, ascent)) * 0.7f;
    }
    return true;
}

std::vector<Font::Placement> Font::layout(const std::string& text, float capHeight, float squeeze,
                                          float tracking, int& left, int& top, int& right,
                                          int& bottom) const {
    std::vector<Placement> placements;
    left = top = INT_MAX;
    right = bottom = INT_MIN;
    if (data_.empty()) {
        return placements;
    }
    // Samples per font unit: capitals of 1400 units drawn 70 samples tall give 0.05.
    const float scaleY = capHeight / capHeightUnits_;
    const float scaleX = scaleY * squeeze;
    float pen = 0.0f;
    int previous = 0;
    for (int codePoint : codePoints(text)) {
        const int glyph = stbtt_FindGlyphIndex(info_.get(), codePoint);
        // Glyph 0 means the font lacks the character. Skipping it here moves neither the pen nor
        // previous, so its neighbours are kerned as if adjacent.
        if (glyph == 0) {
            continue;
        }
        if (previous != 0) {
            // Kerning moves the current glyph, so it has to be added before the pen is split
            // below.
            pen += scaleX *
                   static_cast<float>(stbtt_GetGlyphKernAdvance(info_.get(), previous, glyph));
        }
        Placement p{};
        p.glyph = glyph;
        p.scaleX = scaleX;
        p.scaleY = scaleY;
        // The pen is split into a whole column and a fraction for the rasteriser: 12.3 gives 12
        // and 0.3. Using floor keeps the fraction non-negative left of the origin too: -0.25 gives
        // -1 and 0.75.
        p.penX = static_cast<int>(std::floor(pen));
        p.shiftX = pen - std::floor(pen);
        stbtt_GetGlyphBitmapBoxSubpixel(info_.get(), glyph, scaleX, scaleY, p.shiftX, 0.0f, &p.x0,
                                        &p.y0, &p.x1, &p.y1);
        // A space has an empty box: it advances the pen but does not widen the ink bounds, so
        // spaces at either end add no width.
        if (p.x1 > p.x0 && p.y1 > p.y0) {
            left = std::min(left, p.penX + p.x0);
            right = std::max(right, p.penX + p.x1);
            top = std::min(top, p.y0);
            bottom = std::max(bottom, p.y1);
        }
        placements.push_back(p);
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(info_.get(), glyph, &advance, &bearing);
        // Tracking is a share of the cap height and is not squeezed: 0.1 at 50 samples adds 5
        // after each glyph.
        pen += scaleX * static_cast<float>(advance) + tracking * capHeight;
        previous = glyph;
    }
    // Still inverted bounds mean no glyph had ink; zeros then give an empty mask.
    if (left > right) {
        left = right = top = bottom = 0;
    }
    return placements;
}

TextLine Font::render(const std::string& text, float capHeight, float squeeze,
                      float tracking) const {
    int left = 0, top = 0, right = 0, bottom = 0;
    const std::vector<Placement> placements =
        layout(text, capHeight, squeeze, tracking, left, top, right, bottom);
    TextLine line;
    line.mask = Mask(right - left, bottom - top);
    // Rows count downwards from the baseline at 0, so a top of -50 puts the baseline on mask row
    // 50.
    line.baseline = -top;
    line.capHeight = capHeight;
    std::vector<unsigned char> bitmap;
    for (const Placement& p : placements) {
        const int w = p.x1 - p.x0;
        const int h = p.y1 - p.y0;
        if (w <= 0 || h <= 0) {
            continue;
        }
        bitmap.assign(static_cast<std::size_t>(w) * h, 0);
        stbtt_MakeGlyphBitmapSubpixel(info_.get(), bitmap.data(), w, h, w, p.scaleX, p.scaleY,
                                      p.shiftX, 0.0f, p.glyph);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // Subtracting left and top moves the leftmost and highest ink to index 0. Every
                // inked box was included in the bounds, so the index stays inside the mask.
                float& target = line.mask.at(p.penX + p.x0 + x - left, p.y0 + y - top);
                // Boxes of neighbouring glyphs can overlap, so coverage is added, not overwritten,
                // and capped: 0.7 and 0.6 give 1.
                target = std::min(
                    1.0f, target + static_cast<float>(bitmap[static_cast<std::size_t>(y) * w + x]) /
                                       255.0f);
            }
        }
    }
    return line;
}

float Font::inkWidth(const std::string& text, float capHeight, float squeeze,
                     float tracking) const {
    int left = 0, top = 0, right = 0, bottom = 0;
    // Runs the same layout as render() but rasterises nothing, so the width agrees with the mask
    // at less cost.
    layout(text, capHeight, squeeze, tracking, left, top, right, bottom);
    return static_cast<float>(right - left);
}

} // namespace assetgen
