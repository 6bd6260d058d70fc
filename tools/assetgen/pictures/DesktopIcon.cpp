// "skarnvale-<size>.png": the desktop icon, the menu's emblem on a tile of the arena's stone
// in a steel rim. Each size is drawn at its own resolution, so small icons stay sharp.
#include "common/ImageFiles.h"
#include "common/Noise.h"
#include "common/OutputDir.h"
#include "pictures/Palette.h"
#include "pictures/Pictures.h"
#include "pictures/Shading.h"

namespace assetgen {

namespace {

// Sizes a desktop's menus, docks and software centres ask for.
constexpr int kIconSizes[] = {48, 64, 128, 256};
constexpr std::uint32_t kIconSeed = 0x1c0a;

// The icon in units of a 256-pixel icon, so every size shares one drawing.
void drawIcon(Canvas& canvas) {
    const float unit = static_cast<float>(canvas.width()) / 256.0f;
    // Lines never thinner than a pixel, or the small icons lose their rim.
    const float line = std::max(unit, 1.0f);
    const Vec2 centre{128.0f * unit, 128.0f * unit};
    const Vec2 half{118.0f * unit, 118.0f * unit};
    const float radius = 40.0f * unit;
    const Vec2 light{70.0f * unit, 60.0f * unit};

    canvas.paintAll([&](Vec2 p) {
        const float sample = canvas.sampleSize();
        const float d = sdRoundBox(p, centre, half, radius);
        // Stone under a cold light from the upper left, grained like the arena's walls.
        const float grain =
            fractalNoise(p.x / (18.0f * unit), p.y / (18.0f * unit), 4, 0, kIconSeed);
        const float lightFall = std::exp(-std::pow(length(p - light) / (210.0f * unit), 2.0f));
        Rgb stone = mix(palette::kStoneDeep, palette::kStoneLit, clamp01(0.15f + 0.5f * grain));
        stone = stone * (0.55f + 0.75f * lightFall);
        // An ice-blue haze behind the emblem lifts it off the stone.
        const float haze = std::exp(-std::pow(length(p - centre) / (85.0f * unit), 2.0f));
        stone = stone + palette::kIceDeep * (0.35f * haze);
        Colour c = paint(stone, coverage(d, sample));
        // Rim: a dark outer line, then a steel band catching the light at the top.
        const float along = clamp01(p.y / (256.0f * unit));
        c = layer(c, palette::kInk, coverage(std::fabs(d) - 0.8f * line, sample));
        c = layer(c, mix(palette::kIce, palette::kSteel, along),
                  coverage(std::fabs(d + 5.0f * unit) - 1.8f * line, sample));
        return c;
    });
    drawEmblem(canvas, {128.0f * unit, 132.0f * unit}, 0.84f * unit);
}

} // namespace

bool writeDesktopIcons(const std::string& dir) {
    if (!makeDirectories(dir)) {
        return false;
    }
    bool ok = true;
    for (int size : kIconSizes) {
        // Small icons need more samples per pixel for the blades' edges.
        Canvas canvas(size, size, size < 128 ? 6 : 3);
        drawIcon(canvas);
        ok = writePng(joinPath(dir, "skarnvale-" + std::to_string(size) + ".png"), canvas) && ok;
    }
    return ok;
}

} // namespace assetgen
