// TrueType fonts rasterised with stb_truetype into coverage masks.
#pragma once

#include "common/Mask.h"

#include <memory>
#include <string>
#include <vector>

struct stbtt_fontinfo;

namespace assetgen {

// One line of text as a coverage mask. Sample columns start at the leftmost ink; the
// baseline lies on row `baseline`, the top of the capitals on row `baseline - capHeight`.
struct TextLine {
    Mask mask;
    int baseline = 0;
    float capHeight = 0.0f;
};

class Font {
  public:
    Font();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Reads a .ttf file; prints the reason and returns false when it cannot be used.
    bool load(const std::string& path);

    // Rasterises `text` (UTF-8) so that capitals are `capHeight` samples tall. `squeeze`
    // narrows the glyphs horizontally; `tracking` adds that fraction of capHeight between
    // letters. Characters the font lacks are left out.
    TextLine render(const std::string& text, float capHeight, float squeeze = 1.0f,
                    float tracking = 0.0f) const;

    // Ink width in samples of `text` as render() would draw it.
    float inkWidth(const std::string& text, float capHeight, float squeeze = 1.0f,
                   float tracking = 0.0f) const;

  private:
    struct Placement;
    std::vector<Placement> layout(const std::string& text, float capHeight, float squeeze,
                                  float tracking, int& left, int& top, int& right,
                                  int& bottom) const;

    std::vector<unsigned char> data_;
    std::unique_ptr<stbtt_fontinfo> info_;
    float capHeightUnits_ = 1.0f;
};

} // namespace assetgen
