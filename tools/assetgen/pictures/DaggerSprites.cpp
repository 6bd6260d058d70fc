// "daga1.png" to "daga3.png": enchanted daggers laid along the diagonal, yellow, cyan and
// magenta; each level is longer and more ornate (leaf blade and gems, then a wavy blade,
// spiked guard and runes).
#include "common/OutputDir.h"
#include "pictures/Palette.h"
#include "pictures/Pictures.h"
#include "pictures/Shading.h"
#include "pictures/SpriteFile.h"

#include <vector>

namespace assetgen {

namespace {

struct DaggerShape {
    Rgb colour;
    float tip;        // blade tip along the axis
    float guard;      // crossguard position
    float pommel;     // pommel position
    float bladeWidth; // half width at the guard
    float guardReach; // half length of the crossguard
    float wave;       // amplitude of the blade's waves (0: straight edges)
    float leaf;       // how much the blade swells before narrowing
};

DaggerShape shapeFor(int level) {
    switch (level) {
    case 2:
        return {palette::kDaggerSecond, 1.08f, -0.3f, -0.84f, 0.13f, 0.33f, 0.0f, 0.35f};
    case 3:
        return {palette::kDaggerThird, 1.2f, -0.34f, -0.98f, 0.14f, 0.36f, 0.035f, 0.2f};
    default:
        return {palette::kDaggerFirst, 0.9f, -0.24f, -0.72f, 0.11f, 0.26f, 0.0f, 0.0f};
    }
}

// Blade outline in axis coordinates (t along the blade, w across).
std::vector<Vec2> bladeOutline(const DaggerShape& d) {
    constexpr int kSteps = 28;
    std::vector<Vec2> left;
    std::vector<Vec2> right;
    for (int i = 0; i <= kSteps; ++i) {
        const float f = static_cast<float>(i) / kSteps; // 0 at the guard, 1 at the tip
        const float t = mix(d.guard, d.tip, f);
        float half =
            d.bladeWidth * (1.0f - std::pow(f, 1.6f)) * (1.0f + d.leaf * std::sin(f * kPi));
        const float wave = d.wave * std::sin(f * kPi * 5.0f) * (1.0f - f);
        left.push_back({t, half + wave});
        right.push_back({t, -half + wave});
    }
    std::vector<Vec2> outline(left.begin(), left.end());
    outline.insert(outline.end(), right.rbegin(), right.rend());
    return outline;
}

} // namespace

Colour paintDagger(int level, Vec2 p, float sample) {
    static const std::vector<Vec2> outlines[3] = {
        bladeOutline(shapeFor(1)), bladeOutline(shapeFor(2)), bladeOutline(shapeFor(3))};
    const DaggerShape d = shapeFor(level);
    const std::vector<Vec2>& outline = outlines[level - 1];
    const Vec2 along = normalised({1.0f, 1.0f});
    const Vec2 across{-along.y, along.x};
    const Vec2 a{dot(p, along), dot(p, across)}; // axis coordinates
    const float soft = sample;

    // Far from the blade its box is a close enough distance and much cheaper.
    const Vec2 bladeMiddle{(d.guard + d.tip) * 0.5f, 0.0f};
    const Vec2 bladeHalf{(d.tip - d.guard) * 0.5f, d.bladeWidth * (1.0f + d.leaf) + d.wave};
    const float bladeBox = sdBox(a, bladeMiddle, bladeHalf);
    const float blade =
        bladeBox > 0.5f ? bladeBox : sdPolygon(a, outline.data(), static_cast<int>(outline.size()));
    float guard = sdCapsule(a, {d.guard, -d.guardReach}, {d.guard, d.guardReach}, 0.05f);
    if (level == 2) {
        guard = std::min({guard, sdCircle(a, {d.guard + 0.04f, d.guardReach}, 0.07f),
                          sdCircle(a, {d.guard + 0.04f, -d.guardReach}, 0.07f)});
    }
    if (level == 3) {
        for (float side : {-1.0f, 1.0f}) {
            const Vec2 spike[] = {{d.guard - 0.05f, side * (d.guardReach - 0.06f)},
                                  {d.guard + 0.26f, side * (d.guardReach + 0.08f)},
                                  {d.guard + 0.05f, side * (d.guardReach - 0.14f)}};
            guard = std::min(guard, sdPolygon(a, spike));
        }
    }
    const float grip = sdCapsule(a, {d.guard, 0.0f}, {d.pommel, 0.0f}, 0.05f);
    float pommel = sdCircle(a, {d.pommel, 0.0f}, level == 1 ? 0.085f : 0.1f);
    if (level == 3) {
        const Vec2 diamond[] = {{d.pommel - 0.17f, 0.0f},
                                {d.pommel, 0.12f},
                                {d.pommel + 0.1f, 0.0f},
                                {d.pommel, -0.12f}};
        pommel = std::min(pommel, sdPolygon(a, diamond));
    }
    const float all = std::min({blade, guard, grip, pommel});

    Colour c{};
    c = addLight(c, d.colour, 0.55f * glowFalloff(all, 0.2f));
    c = layer(c, palette::kInk, coverage(all - 0.035f, soft));

    // Grip wrapped in dark leather bands.
    const float band = 0.5f + 0.5f * std::sin(a.x * 90.0f);
    c = layer(c, mix(hex(0x1a1510), hex(0x3d3226), band), coverage(grip, soft));

    // Guard and pommel in metal washed with the level's colour.
    const Rgb metalDark = mix(palette::kSteelDark, d.colour, 0.35f);
    const Rgb metalLight = mix(palette::kSteelLight, d.colour, 0.5f);
    const float metalLit = a.y > 0.0f ? 0.85f : 0.45f;
    c = layer(c, metalRamp(metalDark, metalLight, metalLit),
              coverage(std::min(guard, pommel), soft));
    c = layer(c, metalDark,
              0.7f * coverage(std::fabs(std::min(guard, pommel) + 0.02f) - 0.008f, soft));

    // Blade: the side facing the light is bright, the other in shade, the edges glint.
    {
        const Rgb steel = mix(palette::kSteelLight, d.colour, 0.72f);
        Rgb face = a.y > 0.0f ? steel : steel * 0.55f;
        face = face + palette::kColdLight * (0.5f * (1.0f - smoothstep(-0.03f, -0.005f, blade)));
        const float ridge = 1.0f - smoothstep(0.0f, 0.012f, std::fabs(a.y - 0.0f));
        face = mix(face, palette::kColdLight, 0.5f * ridge);
        c = layer(c, face, coverage(blade, soft));
        if (level >= 2) {
            const float fuller =
                std::max(std::fabs(a.y) - 0.025f,
                         std::fabs(a.x - mix(d.guard, d.tip, 0.3f)) - (d.tip - d.guard) * 0.25f);
            c = layer(c, steel * 0.35f, 0.8f * coverage(fuller, soft));
        }
        if (level == 3) {
            // Three runes burning in the fuller.
            for (int i = 0; i < 3; ++i) {
                const float t = mix(d.guard, d.tip, 0.16f + 0.12f * static_cast<float>(i));
                const Vec2 rune[] = {
                    {t - 0.035f, 0.0f}, {t, 0.022f}, {t + 0.035f, 0.0f}, {t, -0.022f}};
                const float r = sdPolygon(a, rune);
                c = addLight(c, d.colour, 0.7f * glowFalloff(r, 0.04f));
                c = layer(c, mix(d.colour, palette::kColdLight, 0.6f), coverage(r, soft));
            }
        }
    }

    // Gems: on the pommel from level 2, and on the guard at level 3.
    if (level >= 2) {
        const Rgb gem = level == 2 ? palette::kGem : mix(d.colour, palette::kColdLight, 0.3f);
        std::vector<Vec2> stones{{d.pommel, 0.0f}};
        if (level == 3) {
            stones.push_back({d.guard, 0.0f});
        }
        for (const Vec2 centre : stones) {
            const float g = sdCircle(a, centre, 0.045f);
            c = addLight(c, gem, 0.5f * glowFalloff(g, 0.05f));
            c = layer(c,
                      metalRamp(gem * 0.5f, mix(gem, palette::kColdLight, 0.5f),
                                domeLight(a, centre, 0.05f)),
                      coverage(g, soft));
        }
    }
    return c;
}

bool writeDaggerSprites(const std::string& dir) {
    bool ok = true;
    for (int level = 1; level <= 3; ++level) {
        const std::string name = "daga" + std::to_string(level) + ".png";
        ok = writeSprite(joinPath(dir, name), 128, kSpriteSupersample, SpriteMapping::Standard,
                         [level](Vec2 p, float sample) { return paintDagger(level, p, sample); }) &&
             ok;
    }
    return ok;
}

} // namespace assetgen
