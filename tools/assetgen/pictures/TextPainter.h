// Styled lines of text on a canvas: metal gradients, outlines, shadows and glows.
#pragma once

#include "common/Canvas.h"
#include "common/Font.h"

#include <string>

namespace assetgen {

enum class Align { Left, Centre, Right };

// Sizes are in logical pixels of the canvas.
struct TextStyle {
    Rgb top{1.0f, 1.0f, 1.0f};    // fill at the top of the capitals
    Rgb bottom{1.0f, 1.0f, 1.0f}; // fill at the baseline
    float metalBand = 0.0f;       // > 0: a darker band across the middle, like polished metal
    Rgb outline{0.0f, 0.0f, 0.0f};
    float outlineWidth = 0.0f;
    Rgb glow{0.0f, 0.0f, 0.0f};
    float glowRadius = 0.0f;
    float glowAlpha = 0.0f;
    Vec2 shadowOffset{0.0f, 0.0f};
    float shadowBlur = 0.0f;
    float shadowAlpha = 0.0f;
    float squeeze = 1.0f;
    float tracking = 0.0f;
};

// Draws one line whose capitals are `capHeight` tall and vertically centred on anchor.y;
// anchor.x is the left end, the middle or the right end of the ink, as `align` says.
void drawText(Canvas& canvas, const Font& font, const std::string& text, Vec2 anchor,
              float capHeight, Align align, const TextStyle& style);

// The ink width `text` would take with drawText.
float textWidth(const Canvas& canvas, const Font& font, const std::string& text, float capHeight,
                const TextStyle& style);

// The largest cap height up to `capHeight` at which `text` fits in `maxWidth`.
float fittedCapHeight(const Canvas& canvas, const Font& font, const std::string& text,
                      float capHeight, float maxWidth, const TextStyle& style);

} // namespace assetgen
