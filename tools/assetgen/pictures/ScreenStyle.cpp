// The shared menu look. The wall is running-bond masonry with noise grain; buttons are
// bevelled steel plates with an ice rim; all text goes through TextPainter.
#include "pictures/ScreenStyle.h"

#include "common/Noise.h"
#include "pictures/Palette.h"
#include "pictures/Shading.h"

#include <vector>

namespace assetgen {

namespace {

// Builds the stone screen and the steel controls that the menu pictures are assembled from.
// newScreen comes first: it lights a cached wall, frames it and hands back the canvas, on which
// the draw functions then paint plates, wells, lines and text. Each of them blends over what is
// already there, so callers work from back to front. Boxes are in logical pixels with y pointing
// down; clickBox and textCell convert the game's y-up coordinates into them. Shapes are signed
// distances, negative inside, which coverage turns into soft-edged alpha.
constexpr std::uint32_t kWallSeed = 0x51a7e;
constexpr float kRowHeight = 64.0f;
constexpr float kBlockWidth = 148.0f;
// Mortar reaches this far into a block from its own edge. The neighbouring block does the same, so
// a full joint is about 4.4 pixels wide.
constexpr float kJoint = 2.2f;

// Masonry brightness 0..1 at p, and the joint mask.
float wallTone(Vec2 p, float& joint) {
    // Finds the block and the position inside it. For p = (100, 70) the row is 1, the offset 74
    // and the column floor(174 / 148) = 1, which leaves localX = 26 and localY = 6.
    const float row = std::floor(p.y / kRowHeight);
    const float offset = (static_cast<int>(row) % 2 == 0) ? 0.0f : kBlockWidth * 0.5f;
    const float column = std::floor((p.x + offset) / kBlockWidth);
    const float localX = p.x + offset - column * kBlockWidth;
    const float localY = p.y - row * kRowHeight;
    // Noise added to the edge distance makes the joint and the bevel wander together, so the
    // blocks look chipped instead of ruled.
    const float chip = 3.0f * (fractalNoise(p.x / 9.0f, p.y / 9.0f, 2, 0, kWallSeed + 5) - 0.5f);
    const float edge = std::min({localX, kBlockWidth - localX, localY, kRowHeight - localY}) + chip;
    joint = 1.0f - smoothstep(kJoint - 0.7f, kJoint + 0.7f, edge);
    const float bevel = 1.0f - smoothstep(kJoint, kJoint + 6.0f, edge);
    // True when the point is nearer the left or top edge than the right or bottom one. Those sides
    // get the brighter bevel, as if lit from the upper left.
    const bool litSide =
        std::min(localX, localY) < std::min(kBlockWidth - localX, kRowHeight - localY);

    // Hashing the column and row gives one value for the whole block, so neighbouring stones
    // differ in shade while each stays even.
    const float blockTone =
        hashToUnit(static_cast<int>(column), static_cast<int>(row), kWallSeed) - 0.5f;
    const float grain = fractalNoise(p.x / 40.0f, p.y / 40.0f, 5, 0, kWallSeed);
    const float fine = valueNoise(p.x / 2.5f, p.y / 2.5f, 0, kWallSeed + 11);
    // The terms are swings around a base of 0.42 and the sum is not clamped here; bareWall clamps
    // it before mixing colours.
    float tone = 0.42f + 0.12f * blockTone + 0.55f * (grain - 0.5f) + 0.06f * (fine - 0.5f);
    tone += bevel * (litSide ? 0.12f : -0.14f);
    return tone;
}

// The bare wall is the same behind every screen: computed once, lit per screen.
const std::vector<Rgb>& bareWall() {
    // A static local is built on the first call and reused by later ones, so the noise is paid for
    // once per run. Anything that differs between screens belongs in newScreen, not here.
    static const std::vector<Rgb> wall = [] {
        std::vector<Rgb> pixels;
        pixels.reserve(static_cast<std::size_t>(kScreenWidth) * kScreenHeight);
        // Rows are the outer loop, which stores the pixels row by row. newScreen's index, y times
        // the width plus x, depends on this order.
        for (int y = 0; y < kScreenHeight; ++y) {
            for (int x = 0; x < kScreenWidth; ++x) {
                float joint = 0.0f;
                const float tone =
                    wallTone({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}, joint);
                const Rgb stone = mix(palette::kStoneDeep, palette::kStoneLit, clamp01(tone));
                pixels.push_back(mix(stone, palette::kMortar, joint * 0.85f));
            }
        }
        return pixels;
    }();
    return wall;
}

// Common base for headings, buttons and labels. It is returned by value, so each caller can change
// its copy without affecting the others.
TextStyle labelStyle() {
    TextStyle style;
    style.top = palette::kText;
    style.bottom = palette::kSteelLight;
    style.outline = palette::kInk;
    style.outlineWidth = 1.2f;
    style.shadowOffset = {0.0f, 2.0f};
    style.shadowBlur = 1.5f;
    style.shadowAlpha = 0.8f;
    return style;
}

} // namespace

// Maps -1..1 on both axes to pixels. The y axis is flipped, which is why nyMax gives the top edge
// and nyMin the bottom one; swapping them would produce a box of negative height.
Rect clickBox(float nxMin, float nxMax, float nyMin, float nyMax) {
    const float w = static_cast<float>(kScreenWidth);
    const float h = static_cast<float>(kScreenHeight);
    return {(nxMin + 1.0f) * 0.5f * w, (1.0f - nyMax) * 0.5f * h, (nxMax + 1.0f) * 0.5f * w,
            (1.0f - nyMin) * 0.5f * h};
}

// Takes positions on an 800 by 600 grid with its origin at the bottom left, with each character
// `size` wide and high. textCell(428, 415, 20, 9) covers x 428 to 608 and y 415 to 435, which is
// nx 0.07 to 0.52 and ny 0.383 to 0.45.
Rect textCell(float x, float y, float size, int characters) {
    return clickBox(x / 400.0f - 1.0f, (x + size * static_cast<float>(characters)) / 400.0f - 1.0f,
                    y / 300.0f - 1.0f, (y + size) / 300.0f - 1.0f);
}

Canvas newScreen(Vec2 light) {
    Canvas canvas(kScreenWidth, kScreenHeight, kScreenSupersample);
    const Vec2 middle{kScreenWidth * 0.5f, kScreenHeight * 0.5f};
    const std::vector<Rgb>& wall = bareWall();
    canvas.fillPerPixel([&](Vec2 p) {
        // Truncating p gives the pixel whose stone colour is read, so p has to lie inside the
        // screen. The lighting below uses the exact p.
        Rgb stone =
            wall[static_cast<std::size_t>(p.y) * kScreenWidth + static_cast<std::size_t>(p.x)];
        // Cold light pooling from `light`, a drifting haze, and a vignette.
        const float lightFall = std::exp(-std::pow(length(p - light) / 520.0f, 2.0f));
        const float haze = fractalNoise(p.x / 260.0f, p.y / 200.0f, 3, 0, kWallSeed + 31);
        // The stone is scaled by 1.3 at the light itself, by about 0.76 at 520 pixels away, and by
        // little more than 0.45 far off. The haze is weighted by the same falloff, so it shows
        // only near the light.
        stone =
            stone * (0.45f + 0.85f * lightFall) + palette::kIceDeep * (0.05f * lightFall * haze);
        // Scaled so that the middle of each side is at distance 1 and a corner at about 1.41. The
        // vignette therefore leaves 75 percent of the brightness at the sides' middles and about
        // half in the corners.
        const Vec2 fromMiddle{(p.x - middle.x) / middle.x, (p.y - middle.y) / middle.y};
        stone = stone * (1.0f - 0.5f * smoothstep(0.55f, 1.45f, length(fromMiddle)));
        return paint(stone);
    });
    // Frame: a black border, a steel band and a faint inner ice line.
    const auto frame = [&](Vec2 p) {
        // Distance to the nearest screen border, so one function serves all four sides. Ink fills
        // the first 5 pixels, steel lies between 5.4 and 8.6, and the ice line is centred on 12.
        const float edge = std::min({p.x, p.y, kScreenWidth - p.x, kScreenHeight - p.y});
        const float sample = canvas.sampleSize();
        Colour c = paint(palette::kInk, coverage(edge - 5.0f, sample));
        const float band = std::fabs(edge - 7.0f) - 1.6f;
        const float along = (p.x + p.y) / (kScreenWidth + kScreenHeight);
        c = layer(c, mix(palette::kSteel, palette::kSteelLight, 0.3f + 0.4f * along),
                  coverage(band, sample));
        c = layer(c, palette::kIce, 0.3f * coverage(std::fabs(edge - 12.0f) - 0.5f, sample));
        return c;
    };
    const float w = static_cast<float>(kScreenWidth);
    const float h = static_cast<float>(kScreenHeight);
    // The side strips start and end 15 pixels in, where the top and bottom strips stop.
    // Overlapping strips would blend the translucent ice line and the soft edges twice in the
    // corners.
    canvas.paint(0.0f, 0.0f, w, 15.0f, frame);
    canvas.paint(0.0f, h - 15.0f, w, h, frame);
    canvas.paint(0.0f, 15.0f, 15.0f, h - 15.0f, frame);
    canvas.paint(w - 15.0f, 15.0f, w, h - 15.0f, frame);
    // Corner studs: steel diamonds holding small red gems.
    for (const Vec2 corner :
         {Vec2{8.0f, 8.0f}, Vec2{kScreenWidth - 8.0f, 8.0f}, Vec2{8.0f, kScreenHeight - 8.0f},
          Vec2{kScreenWidth - 8.0f, kScreenHeight - 8.0f}}) {
        canvas.paint(
            corner.x - 16.0f, corner.y - 16.0f, corner.x + 16.0f, corner.y + 16.0f, [&](Vec2 p) {
                const float sample = canvas.sampleSize();
                // Flips y to point up, the orientation in which the sprites use domeLight, so the
                // studs are lit from the same side.
                const Vec2 q{p.x - corner.x, corner.y - p.y};
                // The factor 0.7071 turns |x| + |y| into true distance from the slanted sides.
                // Each side is 8 pixels from the centre and each tip about 11.3, close to the dome
                // radius of 11 used for the shading.
                const float diamond = (std::fabs(q.x) + std::fabs(q.y)) * 0.7071f - 8.0f;
                const float gem = length(q) - 3.6f;
                Colour c = paint(palette::kInk, coverage(diamond - 1.2f, sample));
                c = layer(
                    c,
                    metalRamp(palette::kSteelDark, palette::kSteelLight, domeLight(q, {}, 11.0f)),
                    coverage(diamond, sample));
                c = addLight(c, palette::kBlood, 0.5f * glowFalloff(gem, 4.0f));
                c = layer(c, mix(palette::kBlood, palette::kBloodLight, domeLight(q, {}, 3.6f)),
                          coverage(gem, sample));
                return c;
            });
    }
    return canvas;
}

// A bevelled steel plate: drop shadow, body gradient, inner highlight and an ice rim.
void drawPlate(Canvas& canvas, Rect box, float radius) {
    const Vec2 centre = box.centre();
    const Vec2 half = box.halfSize();
    // Derived from the box position, so plates in different places show different grain while the
    // same box gives the same picture on each run.
    const float grainSeed = box.x0 * 0.37f + box.y0;
    // The shadow sits 4 pixels lower and fades out 9 pixels from its edge, so it reaches 13 below
    // the plate. The margin is therefore 16 at the bottom and 12 elsewhere; a smaller one would
    // cut the shadow off in a straight line.
    canvas.paint(box.x0 - 12.0f, box.y0 - 12.0f, box.x1 + 12.0f, box.y1 + 16.0f, [&](Vec2 p) {
        const float sample = canvas.sampleSize();
        const float d = sdRoundBox(p, centre, half, radius);
        const float shadow = sdRoundBox(p, centre + Vec2{0.0f, 4.0f}, half, radius);
        Colour c = paint(Rgb{}, 0.6f * (1.0f - smoothstep(-4.0f, 9.0f, shadow)));
        const float t = clamp01((p.y - box.y0) / box.height());
        // Sampling far more densely across than down stretches the noise into vertical streaks,
        // which vary the body's brightness.
        const float grain = valueNoise(p.x / 3.0f + grainSeed, p.y / 40.0f, 0, 77u);
        Rgb body = mix(hex(0x2c3744), hex(0x11161c), t) * (0.92f + 0.16f * grain);
        // A soft band of cold light across the upper third, like brushed metal.
        body =
            body + palette::kColdLight * (0.05f * std::exp(-std::pow((t - 0.28f) / 0.18f, 2.0f)));
        const float depth = -d; // distance inside the plate
        const float topEdge = (p.y < centre.y) ? 1.0f : 0.0f;
        // Lights a thin line just inside the edge, from a depth of 1.2 to 4.5 pixels, in the upper
        // half only. The next statement darkens the same zone in the lower half, and together they
        // make the plate look raised.
        body = body +
               palette::kSteelLight * (0.35f * topEdge * (1.0f - smoothstep(2.0f, 4.5f, depth)) *
                                       smoothstep(1.2f, 2.2f, depth));
        body = body * (1.0f - 0.35f * (1.0f - topEdge) * (1.0f - smoothstep(2.0f, 5.0f, depth)));
        c = layer(c, body, coverage(d, sample));
        // Rim: dark outer line, then an ice-blue steel line.
        c = layer(c, palette::kInk, coverage(std::fabs(d) - 0.6f, sample));
        // Centred 1.6 pixels inside the edge, this covers depths 0.9 to 2.3 and so stays clear of
        // the ink line, which ends at 0.6.
        const float rim = std::fabs(d + 1.6f) - 0.7f;
        c = layer(c, mix(palette::kSteel, palette::kIce, 0.35f + 0.25f * (1.0f - t)),
                  coverage(rim, sample));
        return c;
    });
    // Rivets in the corners.
    const float r = std::min(radius, 9.0f);
    for (const Vec2 corner : {Vec2{box.x0 + r, box.y0 + r}, Vec2{box.x1 - r, box.y0 + r},
                              Vec2{box.x0 + r, box.y1 - r}, Vec2{box.x1 - r, box.y1 - r}}) {
        // The test depends only on the box, so it either stops at the first corner or never: a
        // plate narrower than 60 or lower than 40 pixels gets no rivets at all.
        if (box.width() < 60.0f || box.height() < 40.0f) {
            break;
        }
        canvas.paint(corner.x - 4.0f, corner.y - 4.0f, corner.x + 4.0f, corner.y + 4.0f,
                     [&](Vec2 p) {
                         const Vec2 q{p.x - corner.x, corner.y - p.y};
                         const float d = length(q) - 2.2f;
                         const Rgb metal = metalRamp(palette::kSteelDark, palette::kSteelLight,
                                                     domeLight(q, {0.0f, 0.0f}, 2.2f));
                         return over(paint(palette::kInk, coverage(d - 0.7f, canvas.sampleSize())),
                                     paint(metal, coverage(d, canvas.sampleSize())));
                     });
    }
}

void drawTitle(Canvas& canvas, const Fonts& fonts, Vec2 centre, float capHeight, float maxWidth) {
    TextStyle style;
    style.top = hex(0xffffff);
    style.bottom = hex(0x7f9cbd);
    style.metalBand = 1.0f;
    style.outline = palette::kInk;
    // Outline, glow and shadow are set as fractions of the requested height, so a title of another
    // size keeps the same look.
    style.outlineWidth = capHeight * 0.05f;
    style.glow = palette::kIce;
    style.glowRadius = capHeight * 0.35f;
    style.glowAlpha = 0.45f;
    style.shadowOffset = {0.0f, capHeight * 0.08f};
    style.shadowBlur = capHeight * 0.06f;
    style.shadowAlpha = 0.9f;
    style.tracking = 0.1f;
    const float fitted =
        fittedCapHeight(canvas, fonts.serifBold, "SKARNVALE", capHeight, maxWidth, style);
    // These sizes were derived from the requested height, so a title that had to shrink needs them
    // scaled as well. At 52 the outline is 2.6; if the fit gave 39, the scale would be 0.75 and
    // the outline 1.95. Without this, a shrunken title would look too heavy.
    if (fitted < capHeight) {
        const float scale = fitted / capHeight;
        style.outlineWidth *= scale;
        style.glowRadius *= scale;
        style.shadowOffset = style.shadowOffset * scale;
        style.shadowBlur *= scale;
    }
    drawText(canvas, fonts.serifBold, "SKARNVALE", centre, fitted, Align::Centre, style);
}

void drawHeading(Canvas& canvas, const Fonts& fonts, const std::string& text, Vec2 centre,
                 float capHeight, float halfWidth) {
    TextStyle style = labelStyle();
    style.top = palette::kIce;
    style.bottom = mix(palette::kIce, palette::kIceDeep, 0.5f);
    style.tracking = 0.3f;
    style.glow = palette::kIceDeep;
    style.glowRadius = capHeight * 0.6f;
    style.glowAlpha = 0.35f;
    // Measured with the style that draws the text, because the wide tracking of 0.3 adds to the
    // width and the side lines start from it.
    const float width = textWidth(canvas, fonts.sansBold, text, capHeight, style);
    drawText(canvas, fonts.sansBold, text, centre, capHeight, Align::Centre, style);
    const float gap = width * 0.5f + capHeight * 1.2f;
    for (float side : {-1.0f, 1.0f}) {
        // The lines run from `inner`, beside the text, to `outer`, halfWidth from the centre.
        // halfWidth has to be larger than the gap: if they are equal, the division for `along` is
        // by zero, and if it is smaller, the line runs back towards the text.
        const float inner = centre.x + side * gap;
        const float outer = centre.x + side * halfWidth;
        canvas.paint(std::min(inner, outer) - 6.0f, centre.y - 6.0f, std::max(inner, outer) + 6.0f,
                     centre.y + 6.0f, [&](Vec2 p) {
                         const float sample = canvas.sampleSize();
                         // Goes from 0 beside the text to 1 at the far end on both sides, since
                         // numerator and denominator change sign together. The line fades out with
                         // it.
                         const float along = clamp01((p.x - inner) / (outer - inner));
                         const float line =
                             distanceToSegment(p, {inner, centre.y}, {outer, centre.y}) - 0.6f;
                         // Moves the diamond's centre 4 pixels from the line's start towards the
                         // text, on whichever side is being drawn.
                         const Vec2 q{p.x - inner + side * 4.0f, p.y - centre.y};
                         const float diamond = (std::fabs(q.x) + std::fabs(q.y)) * 0.7071f - 3.0f;
                         Colour c = paint(palette::kSteel, (1.0f - along) * coverage(line, sample));
                         c = layer(c, palette::kIce, coverage(diamond, sample));
                         return c;
                     });
    }
}

void drawButton(Canvas& canvas, const Fonts& fonts, Rect box, const std::string& label,
                const std::string& caption, float labelHeight) {
    const Rect plate = inset(box, 3.0f);
    drawPlate(canvas, plate, std::min(10.0f, plate.height() * 0.2f));
    TextStyle style = labelStyle();
    style.tracking = 0.12f;
    // A positive labelHeight is used as the starting size; otherwise it is 30 percent of the
    // plate's height, at most 30. The fit that follows leaves 18 pixels free on either side of the
    // label.
    float capHeight = labelHeight > 0.0f ? labelHeight : std::min(30.0f, plate.height() * 0.3f);
    capHeight =
        fittedCapHeight(canvas, fonts.sansBold, label, capHeight, plate.width() - 36.0f, style);
    Vec2 at = plate.centre();
    if (!caption.empty()) {
        // Lifts the label to make room below. With a cap height of 30 the label's anchor moves up
        // 13.5 pixels and the caption's lands 24 below the plate's centre, because the later
        // offset starts from the lifted position.
        at.y -= capHeight * 0.45f;
    }
    drawText(canvas, fonts.sansBold, label, at, capHeight, Align::Centre, style);
    if (!caption.empty()) {
        TextStyle small;
        small.top = small.bottom = palette::kQuiet;
        small.tracking = 0.18f;
        small.shadowOffset = {0.0f, 1.0f};
        small.shadowAlpha = 0.8f;
        small.shadowBlur = 1.0f;
        // The floor of 8 keeps small captions legible: a label of 20 would otherwise give 7.2.
        // Only the label is fitted to the plate, so captions have to be short enough by
        // themselves.
        const float captionHeight = std::max(8.0f, capHeight * 0.36f);
        drawText(canvas, fonts.sansBold, caption, {at.x, at.y + capHeight * 1.25f}, captionHeight,
                 Align::Centre, small);
    }
}

void drawArrowButton(Canvas& canvas, Rect box, bool pointsLeft) {
    const Rect plate = inset(box, 3.0f);
    drawPlate(canvas, plate, 7.0f);
    const Vec2 c = plate.centre();
    // Taking the smaller side keeps the arrow inside narrow and flat boxes alike. `dir` mirrors
    // the x offsets, so one set of points serves both directions.
    const float size = std::min(plate.width(), plate.height()) * 0.32f;
    const float dir = pointsLeft ? -1.0f : 1.0f;
    const Vec2 arrow[] = {{c.x + dir * size * 1.05f, c.y},
                          {c.x - dir * size * 0.65f, c.y - size},
                          {c.x - dir * size * 0.65f, c.y + size}};
    canvas.paint(
        c.x - size * 2.0f, c.y - size * 2.0f, c.x + size * 2.0f, c.y + size * 2.0f, [&](Vec2 p) {
            const float sample = canvas.sampleSize();
            const float d = sdPolygon(p, arrow);
            const float t = clamp01((p.y - (c.y - size)) / (2.0f * size));
            // Built from the back: glow, then an ink shape 1.5 pixels larger, then the fill, whose
            // colour shifts from cold white at the top to ice at the bottom.
            Colour out = addLight(Colour{}, palette::kIceDeep, 0.5f * glowFalloff(d, 7.0f));
            out = layer(out, palette::kInk, coverage(d - 1.5f, sample));
            out = layer(out, mix(palette::kColdLight, palette::kIce, t), coverage(d, sample));
            return out;
        });
}

void drawLeader(Canvas& canvas, float x0, float x1, float y) {
    canvas.paint(x0, y - 2.0f, x1, y + 2.0f, [&](Vec2 p) {
        const float spacing = 6.0f;
        // Folds x into cells of 6 pixels and measures from the middle of each, so the dots sit at
        // x0 + 3, x0 + 9 and so on. Counting from x0 starts every leader with the same spacing.
        const float along = std::fmod(p.x - x0, spacing) - spacing * 0.5f;
        const float dot = length(Vec2{along, p.y - y}) - 0.9f;
        return paint(palette::kSteel, 0.55f * coverage(dot, canvas.sampleSize()));
    });
}

void drawInset(Canvas& canvas, Rect box, float radius, float darkness, float rimAlpha) {
    const Vec2 centre = box.centre();
    const Vec2 half = box.halfSize();
    canvas.paint(box.x0 - 3.0f, box.y0 - 3.0f, box.x1 + 3.0f, box.y1 + 3.0f, [&](Vec2 p) {
        const float sample = canvas.sampleSize();
        const float d = sdRoundBox(p, centre, half, radius);
        // Deeper at the top, where the lip shades it.
        const float fromTop = p.y - box.y0;
        Colour c = paint(hex(0x040507), darkness * coverage(d, sample));
        // Extra black that fades within 8 pixels of the top edge. It scales with `darkness`, so a
        // faint field also gets a faint lip.
        c = layer(c, Rgb{},
                  0.6f * darkness * (1.0f - smoothstep(0.0f, 8.0f, fromTop)) * coverage(d, sample));
        // The rim is twice as strong in the lower half as in the upper one, the reverse of a
        // raised plate, which makes the box read as sunken.
        c = layer(c, palette::kSteel,
                  rimAlpha * (p.y > centre.y ? 0.7f : 0.35f) *
                      coverage(std::fabs(d) - 0.6f, sample));
        return c;
    });
}

void drawKeySlot(Canvas& canvas, Rect box) {
    const Vec2 centre = box.centre();
    const Vec2 half = box.halfSize();
    canvas.paint(box.x0 - 8.0f, box.y0 - 8.0f, box.x1 + 8.0f, box.y1 + 8.0f, [&](Vec2 p) {
        const float sample = canvas.sampleSize();
        const float d = sdRoundBox(p, centre, half, 3.0f);
        // The glow is kept only outside the slot. The fill is not fully opaque, so light inside
        // would show through it.
        Colour c = addLight(Colour{}, palette::kIceDeep,
                            0.35f * glowFalloff(d, 5.0f) * (d > 0.0f ? 1.0f : 0.0f));
        c = layer(c, hex(0x030405), 0.95f * coverage(d, sample));
        // Centred 0.6 pixels inside the edge, the line covers depths 0 to 1.2 and does not make
        // the socket look larger than its box.
        c = layer(c, palette::kIce, 0.85f * coverage(std::fabs(d + 0.6f) - 0.6f, sample));
        return c;
    });
}

void drawLabel(Canvas& canvas, const Fonts& fonts, const std::string& text, Vec2 anchor,
               float capHeight, Align align) {
    TextStyle style = labelStyle();
    // Replaces the base colours with dimmer ones, so that setting names stay quieter than button
    // text.
    style.top = palette::kSteelLight;
    style.bottom = palette::kLabel;
    style.tracking = 0.1f;
    drawText(canvas, fonts.sansBold, text, anchor, capHeight, align, style);
}

// Takes a single face instead of the whole set, so the caller picks the weight. Equal top and
// bottom colours give flat text without a gradient.
void drawBodyText(Canvas& canvas, const Font& font, const std::string& text, Vec2 anchor,
                  float capHeight, Rgb colour, float tracking) {
    TextStyle style;
    style.top = style.bottom = colour;
    style.tracking = tracking;
    style.shadowOffset = {0.0f, 2.0f};
    style.shadowBlur = 1.5f;
    style.shadowAlpha = 0.85f;
    drawText(canvas, font, text, anchor, capHeight, Align::Centre, style);
}

void drawRule(Canvas& canvas, Vec2 centre, float halfWidth, Rgb colour, float alpha) {
    canvas.paint(centre.x - halfWidth - 2.0f, centre.y - 6.0f, centre.x + halfWidth + 2.0f,
                 centre.y + 6.0f, [&](Vec2 p) {
                     const float sample = canvas.sampleSize();
                     // Falls from 1 at the centre to 0.75 halfway out and 0 at the end. The
                     // painted area reaches 2 pixels further, where the value turns negative,
                     // hence the clamp below. halfWidth must not be zero.
                     const float fade =
                         1.0f - std::pow(std::fabs(p.x - centre.x) / halfWidth, 2.0f);
                     const float line = std::fabs(p.y - centre.y) - 0.5f;
                     const float diamond =
                         (std::fabs(p.x - centre.x) + std::fabs(p.y - centre.y)) * 0.7071f - 3.5f;
                     Colour c = paint(colour, alpha * clamp01(fade) * coverage(line, sample));
                     c = layer(c, palette::kInk, coverage(diamond - 1.0f, sample));
                     // The diamond ignores `colour` and `alpha`: it stays blood red at full
                     // strength even on a faint rule.
                     c = layer(c, palette::kBlood, coverage(diamond, sample));
                     return c;
                 });
}

} // namespace assetgen
