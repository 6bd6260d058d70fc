// Text effects are built from the line's coverage mask: dilated for outlines, blurred for
// shadows and glows, then laid from the back to the front.
#include "pictures/TextPainter.h"

#include <cmath>

namespace assetgen {

// Renders a line of text at the canvas's supersampled size, then paints the coverage as up to four
// layers that share one padded mask frame. Mask sizes are in device pixels, while positions handed
// to the canvas are logical, so lengths are multiplied or divided by s on the way between them.
// textWidth measures with the same scale, squeeze and tracking, and fittedCapHeight builds on it
// to shrink a line before it is drawn.
void drawText(Canvas& canvas, const Font& font, const std::string& text, Vec2 anchor,
              float capHeight, Align align, const TextStyle& style) {
    const float s = static_cast<float>(canvas.supersample());
    const TextLine line = font.render(text, capHeight * s, style.squeeze, style.tracking);
    const float inkWidth = static_cast<float>(line.mask.width) / s;
    float left = anchor.x;
    if (align == Align::Centre) {
        left -= inkWidth * 0.5f;
    } else if (align == Align::Right) {
        left -= inkWidth;
    }
    const float capTop = anchor.y - capHeight * 0.5f;
    // Both terms are in mask pixels: baseline row minus cap height is the row of the capitals'
    // top, which has to land on capTop.
    const float maskTop = capTop - (static_cast<float>(line.baseline) - line.capHeight) / s;

    // Room for the effects to spread without being cut off at the mask's edge. Outline 2, shadow
    // blur 3 and no glow at s = 2 give (2 + 6) * 2 + 2 = 18 mask pixels.
    const int border =
        static_cast<int>(std::ceil(
            (style.outlineWidth + style.glowRadius * 2.0f + style.shadowBlur * 2.0f) * s)) +
        2;
    const Mask core = padded(line.mask, border);
    const float originX = left - static_cast<float>(border) / s;
    const float originY = maskTop - static_cast<float>(border) / s;
    const Mask body = style.outlineWidth > 0.0f ? dilated(core, style.outlineWidth * s) : core;

    if (style.glowAlpha > 0.0f && style.glowRadius > 0.0f) {
        // Blurring the bare glyphs and boosting them is close to blurring a dilated copy,
        // and much cheaper at title sizes.
        const Mask glow = blurred(core, static_cast<int>(style.glowRadius * s * 0.5f));
        canvas.paintMask(glow, originX, originY, [&](Vec2, float v) {
            return paint(style.glow, std::min(1.0f, 2.0f * v) * style.glowAlpha);
        });
    }
    if (style.shadowAlpha > 0.0f) {
        // Blurs the dilated body, so the shadow also covers the outline.
        const Mask shadow = blurred(body, static_cast<int>(style.shadowBlur * s));
        canvas.paintMask(shadow, originX + style.shadowOffset.x, originY + style.shadowOffset.y,
                         [&](Vec2, float v) { return paint(Rgb{}, v * style.shadowAlpha); });
    }
    if (style.outlineWidth > 0.0f) {
        canvas.paintMask(body, originX, originY,
                         [&](Vec2, float v) { return paint(style.outline, v); });
    }
    canvas.paintMask(core, originX, originY, [&](Vec2 p, float v) {
        // Runs from 0 at the top of the capitals to 1 at the baseline; descenders are clamped to
        // the bottom colour.
        const float t = clamp01((p.y - capTop) / capHeight);
        Rgb fill = mix(style.top, style.bottom, t);
        if (style.metalBand > 0.0f) {
            // A dark seam just below the middle and a bright lip right under it.
            const float seam = std::exp(-std::pow((t - 0.52f) / 0.07f, 2.0f));
            const float lip = std::exp(-std::pow((t - 0.64f) / 0.08f, 2.0f));
            fill = fill * (1.0f - style.metalBand * 0.55f * seam) +
                   style.top * (style.metalBand * 0.25f * lip);
        }
        return paint(fill, v);
    });
}

float textWidth(const Canvas& canvas, const Font& font, const std::string& text, float capHeight,
                const TextStyle& style) {
    const float s = static_cast<float>(canvas.supersample());
    return font.inkWidth(text, capHeight * s, style.squeeze, style.tracking) / s;
}

float fittedCapHeight(const Canvas& canvas, const Font& font, const std::string& text,
                      float capHeight, float maxWidth, const TextStyle& style) {
    const float width = textWidth(canvas, font, text, capHeight, style);
    // Assumes width grows in proportion to cap height: 300 wide at 40 with a limit of 240 gives
    // 32.
    return width <= maxWidth ? capHeight : capHeight * maxWidth / width;
}

} // namespace assetgen
