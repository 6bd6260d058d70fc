// "muerte01.png": the game-over overlay laid over the last scene. It covers world
// [-2, 2]^2 and is drawn at angle pi/2; the camera shows world y in [-1.732, 1.732], so the
// title sits near the top, the middle band stays clear for the time the game prints, and
// the retry and menu buttons fit inside their click boxes at 4:3 and at 16:9.
#include "common/Noise.h"
#include "common/OutputDir.h"
#include "pictures/Palette.h"
#include "pictures/Pictures.h"
#include "pictures/ScreenStyle.h"
#include "pictures/Shading.h"
#include "pictures/SpriteFile.h"

namespace assetgen {

namespace {

constexpr int kSize = 1024;
constexpr float kPixelsPerUnit = kSize / 4.0f;

Vec2 toPicture(float wx, float wy) {
    return {(wx + 2.0f) * kPixelsPerUnit, (2.0f - wy) * kPixelsPerUnit};
}

Vec2 toWorld(Vec2 p) {
    return {p.x / kPixelsPerUnit - 2.0f, 2.0f - p.y / kPixelsPerUnit};
}

Rect worldRect(float x0, float x1, float y0, float y1) {
    const Vec2 a = toPicture(x0, y1);
    const Vec2 b = toPicture(x1, y0);
    return {a.x, a.y, b.x, b.y};
}

// Dark red shade over the scene: heavier towards the edges, light over the middle band.
Colour shade(Vec2 p) {
    const Vec2 w = toWorld(p);
    const float r = length(Vec2{w.x / 2.1f, w.y / 1.8f});
    float alpha = 0.3f + 0.42f * smoothstep(0.3f, 1.05f, r);
    const float band = sdBox(w, {0.0f, -0.05f}, {1.0f, 0.35f});
    alpha = mix(alpha, 0.16f, 1.0f - smoothstep(0.0f, 0.3f, band));
    const Rgb tint =
        mix(hex(0x000000), palette::kBloodDark, 0.35f + 0.4f * smoothstep(0.5f, 1.1f, r));
    return paint(tint, alpha);
}

// Blood running down from the top edge, ending above the title.
void drawDrips(Canvas& canvas) {
    Random random(0xd1e5);
    for (int i = 0; i < 22; ++i) {
        const float x = random.range(-1.95f, 1.95f);
        const float end = random.range(1.45f, 1.72f);
        const float width = random.range(0.012f, 0.03f);
        const Vec2 top = toPicture(x, 2.05f);
        const Vec2 bottom = toPicture(x, end);
        const float radius = width * kPixelsPerUnit;
        canvas.paint(top.x - radius * 3.0f, top.y, top.x + radius * 3.0f, bottom.y + radius * 3.0f,
                     [&](Vec2 p) {
                         const float stem = sdCapsule(p, top, bottom, radius * 0.7f);
                         const float drop = sdCircle(p, bottom, radius * 1.2f);
                         const float d = opSmoothUnion(stem, drop, radius * 0.8f);
                         const Rgb blood = mix(
                             hex(0x3a0208), palette::kBlood,
                             0.3f * domeLight({p.x - bottom.x, bottom.y - p.y}, {}, radius * 1.2f));
                         return paint(blood, 0.85f * coverage(d, canvas.sampleSize()));
                     });
    }
}

// An icon's look from its distance field: a cold glow, a dark rim, an ice fill lit from below.
Colour shadeIcon(float d, Vec2 p, Vec2 c, float size, float sample) {
    Colour out = addLight(Colour{}, palette::kIceDeep, 0.45f * glowFalloff(d, size * 0.35f));
    out = layer(out, palette::kInk, coverage(d - 1.5f, sample));
    out = layer(
        out, mix(palette::kColdLight, palette::kIce, clamp01((p.y - c.y + size) / (2.0f * size))),
        coverage(d, sample));
    return out;
}

void drawRetryIcon(Canvas& canvas, Vec2 c, float size) {
    canvas.paint(c.x - size * 1.6f, c.y - size * 1.6f, c.x + size * 1.6f, c.y + size * 1.6f,
                 [&](Vec2 p) {
                     const float sample = canvas.sampleSize();
                     const Vec2 q = p - c;
                     const float angle = std::atan2(-q.y, q.x); // counter-clockwise from +x, y up
                     // A ring open near the top right, with an arrowhead at its upper end.
                     const bool open = angle > 0.15f && angle < 1.05f;
                     const float ring = open ? 1e9f : std::fabs(length(q) - size) - size * 0.17f;
                     const Vec2 tipBase = c + Vec2{std::cos(1.05f), -std::sin(1.05f)} * size;
                     const Vec2 tangent{-std::sin(1.05f), -std::cos(1.05f)};
                     const Vec2 normal{std::cos(1.05f), -std::sin(1.05f)};
                     const Vec2 head[] = {tipBase + normal * (size * 0.42f),
                                          tipBase - normal * (size * 0.42f),
                                          tipBase - tangent * (size * 0.55f)};
                     const float d = std::min(ring, sdPolygon(p, head));
                     return shadeIcon(d, p, c, size, sample);
                 });
}

void drawMenuIcon(Canvas& canvas, Vec2 c, float size) {
    canvas.paint(c.x - size * 1.6f, c.y - size * 1.6f, c.x + size * 1.6f, c.y + size * 1.6f,
                 [&](Vec2 p) {
                     const float sample = canvas.sampleSize();
                     float d = 1e9f;
                     for (int i = -1; i <= 1; ++i) {
                         const float y = c.y + static_cast<float>(i) * size * 0.62f;
                         d = std::min(d, sdCapsule(p, {c.x - size * 0.85f, y},
                                                   {c.x + size * 0.85f, y}, size * 0.16f));
                     }
                     return shadeIcon(d, p, c, size, sample);
                 });
}

void drawOverlayButton(Canvas& canvas, const Fonts& fonts, Rect box, const std::string& label,
                       bool retry) {
    const Rect plate = inset(box, 4.0f);
    drawPlate(canvas, plate, 12.0f);
    const Vec2 iconCentre{plate.centre().x, plate.y0 + plate.height() * 0.38f};
    const float iconSize = plate.width() * 0.2f;
    if (retry) {
        drawRetryIcon(canvas, iconCentre, iconSize);
    } else {
        drawMenuIcon(canvas, iconCentre, iconSize);
    }
    TextStyle style;
    style.top = palette::kText;
    style.bottom = palette::kSteelLight;
    style.outline = palette::kInk;
    style.outlineWidth = 1.4f;
    style.shadowOffset = {0.0f, 2.0f};
    style.shadowBlur = 1.5f;
    style.shadowAlpha = 0.8f;
    style.tracking = 0.06f;
    const float capHeight =
        fittedCapHeight(canvas, fonts.sansBold, label, 20.0f, plate.width() - 22.0f, style);
    drawText(canvas, fonts.sansBold, label, {plate.centre().x, plate.y0 + plate.height() * 0.76f},
             capHeight, Align::Centre, style);
}

} // namespace

bool writeGameOverOverlay(const std::string& dir, const Fonts& fonts) {
    Canvas view(kSize, kSize, 2);
    view.fillPerPixel(shade);
    drawDrips(view);

    TextStyle title;
    title.top = palette::kBloodLight;
    title.bottom = hex(0x8a0818);
    title.metalBand = 0.6f;
    title.outline = palette::kInk;
    title.outlineWidth = 3.0f;
    title.glow = palette::kBlood;
    title.glowRadius = 26.0f;
    title.glowAlpha = 0.6f;
    title.shadowOffset = {0.0f, 5.0f};
    title.shadowBlur = 4.0f;
    title.shadowAlpha = 0.9f;
    title.tracking = 0.1f;
    drawText(view, fonts.serifBold, "HAS MUERTO", toPicture(0.0f, 1.36f), 62.0f, Align::Centre,
             title);
    drawRule(view, toPicture(0.0f, 1.1f), 260.0f, palette::kBloodLight, 0.55f);

    // Inside the retry box (nx -0.4..-0.1) and the menu box (nx 0.1..0.4) at 4:3 and 16:9.
    drawOverlayButton(view, fonts, worldRect(-0.92f, -0.31f, -1.7f, -1.07f), "REINTENTAR", true);
    drawOverlayButton(view, fonts, worldRect(0.31f, 0.92f, -1.7f, -1.07f), "MENU", false);
    return writeMapped(joinPath(dir, "muerte01.png"), view, SpriteMapping::QuarterTurn);
}

} // namespace assetgen
