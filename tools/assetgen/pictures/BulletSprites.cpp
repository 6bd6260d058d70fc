// "bala1.png" to "bala4.png": glowing bolts flying towards +x, red, cyan, magenta, and a
// white-hot fourth level.
#include "common/OutputDir.h"
#include "pictures/Palette.h"
#include "pictures/Pictures.h"
#include "pictures/Shading.h"
#include "pictures/SpriteFile.h"

namespace assetgen {

namespace {

// Levels 2 to 4 have their own case; level 1 and any other value fall through to the first
// bullet's colour.
Rgb levelColour(int level) {
    switch (level) {
    case 2:
        return palette::kBulletSecond;
    case 3:
        return palette::kBulletThird;
    case 4:
        return hex(0xfff0c4);
    default:
        return palette::kBulletFirst;
    }
}

} // namespace

Colour paintBullet(int level, Vec2 p, float sample) {
    const Rgb colour = levelColour(level);
    // Levels 1 to 3 get their core by whitening their own colour three quarters of the way; level
    // 4 takes a palette colour instead.
    const Rgb hot = level == 4 ? palette::kBulletFourth : mix(colour, hex(0xffffff), 0.75f);
    const float heat = level == 4 ? 1.3f : 1.0f;
    // The bolt tapers from a round head at +x to a thin tail at -x.
    const Vec2 spine[] = {{0.62f, 0.0f}, {-0.85f, 0.0f}};
    const float body = sdTaperedStroke(p, spine, 2, 0.3f, 0.04f);
    const float core = sdTaperedStroke(p, spine, 2, 0.15f, 0.0f);
    Colour c{};
    // This glow goes down before the solid layers, so the body covers its middle and it shows
    // mainly as a halo.
    c = addLight(c, colour, 0.55f * heat * glowFalloff(body, 0.28f));
    c = layer(c, colour, coverage(body, sample));
    // Adding 0.08 to the distance shrinks the shape by that much, and the fourfold sample width
    // blurs its edge into the body.
    c = layer(c, mix(colour, hot, 0.6f), coverage(body + 0.08f, sample * 4.0f));
    c = layer(c, hot, coverage(core, sample * 3.0f));
    const float head = sdCircle(p, {0.55f, 0.0f}, 0.13f);
    c = addLight(c, hot, 0.6f * heat * glowFalloff(head, 0.18f));
    return c;
}

bool writeBulletSprites(const std::string& dir) {
    bool ok = true;
    for (int level = 1; level <= 4; ++level) {
        const std::string name = "bala" + std::to_string(level) + ".png";
        // The call stands left of &&, so one failed sprite does not stop the later levels from
        // being written.
        ok = writeSprite(joinPath(dir, name), 64, kSpriteSupersample, SpriteMapping::Standard,
                         [level](Vec2 p, float sample) { return paintBullet(level, p, sample); }) &&
             ok;
    }
    return ok;
}

} // namespace assetgen
