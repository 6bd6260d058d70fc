// "CARETO.png": the hooded, armoured player seen from above, rifle held forward (+y).
#include "common/OutputDir.h"
#include "pictures/Palette.h"
#include "pictures/Pictures.h"
#include "pictures/Shading.h"
#include "pictures/SpriteFile.h"

namespace assetgen {

namespace {

// Paints the player as a stack of layers, evaluated separately for each sample point. measure
// turns the point into distances to the body parts, negative inside, and paintPlayer turns those
// distances into coverage and colour. The order of layers is the depth order: shadow, outline,
// cloak, arms, shoulders, rifle, hands and hood. Moving a layer therefore changes what hides what.
// The hand and shoulder positions are shared constants, so the shapes and their shading stay
// together.
constexpr Rgb kCloak = hex(0x24354f);
constexpr Rgb kCloakLit = hex(0x5677a6);
constexpr Rgb kHood = hex(0x141c29);
constexpr Rgb kHoodLit = hex(0x5a7aa6);
constexpr Rgb kLeather = hex(0x262a31);
constexpr Rgb kGunDark = hex(0x161b22);
constexpr Rgb kGunLit = hex(0x76879a);

constexpr Vec2 kLeftShoulder{-0.43f, 0.04f};
constexpr Vec2 kRightShoulder{0.43f, 0.04f};
constexpr float kShoulderRadius = 0.2f;
constexpr Vec2 kLeftHand{0.13f, 0.67f};
constexpr Vec2 kRightHand{0.23f, 0.42f};
constexpr Vec2 kHead{0.0f, 0.02f};
constexpr float kGunX = 0.18f;

// Distances from one point to each part, in sprite units. They are measured once because the
// outline needs all of them before the first part is painted.
struct Body {
    float cloak, leftArm, rightArm, leftShoulder, rightShoulder, gun, barrel, leftHand, rightHand,
        hood;
};

Body measure(Vec2 p) {
    Body b{};
    // A scalloped hem, symmetric about the spine.
    const float hem = p.y < -0.2f ? 0.015f * std::cos(std::atan2(p.x, -p.y) * 9.0f) : 0.0f;
    // The smooth union melts shoulders and back into one garment. The hem term is added to the
    // distance, so positive values pull the edge in and negative ones push it out, by at most
    // 0.015.
    b.cloak = opSmoothUnion(sdRoundBox(p, {0.0f, 0.0f}, {0.5f, 0.17f}, 0.15f),
                            sdEllipse(p, {0.0f, -0.3f}, {0.45f, 0.5f}), 0.12f) +
              hem;
    b.leftArm = sdCapsule(p, {-0.4f, 0.1f}, {0.1f, 0.66f}, 0.08f);
    b.rightArm = sdCapsule(p, {0.42f, 0.1f}, kRightHand, 0.085f);
    b.leftShoulder = sdCircle(p, kLeftShoulder, kShoulderRadius);
    b.rightShoulder = sdCircle(p, kRightShoulder, kShoulderRadius);
    b.gun = sdRoundBox(p, {kGunX, 0.44f}, {0.08f, 0.2f}, 0.035f);
    b.barrel = sdRoundBox(p, {kGunX, 0.79f}, {0.045f, 0.18f}, 0.02f);
    b.leftHand = sdCircle(p, kLeftHand, 0.07f);
    b.rightHand = sdCircle(p, kRightHand, 0.075f);
    b.hood = opSmoothUnion(sdCircle(p, kHead, 0.21f), sdEllipse(p, {0.0f, -0.12f}, {0.15f, 0.2f}),
                           0.08f);
    return b;
}

// Dome shading for rounded steel: the ramp gives the body colour and a cold highlight is added on
// top. The centre and radius describe the imagined dome and need not match the shape being filled,
// as the vambraces show.
Rgb steelAt(Vec2 p, Vec2 centre, float radius) {
    const float light = domeLight(p, centre, radius);
    return metalRamp(palette::kSteelDark, palette::kSteelLight, light) +
           palette::kColdLight * (0.6f * domeSpecular(p, centre, radius));
}

} // namespace

Colour paintPlayer(Vec2 p, float sample) {
    const float soft = sample;
    const Body b = measure(p);
    Colour c{};

    // The shadow is shifted right and down from the body. It has its full alpha of 0.5 from 0.2
    // inside the ellipse and fades to nothing 0.18 outside it.
    const float shadow = sdEllipse(p, {0.07f, -0.08f}, {0.66f, 0.7f});
    c = layer(c, Rgb{}, 0.5f * (1.0f - smoothstep(-0.2f, 0.18f, shadow)));

    // The minimum is the distance to the whole silhouette, so the ink surrounds the figure as one
    // shape. A point 0.03 outside every part gives -0.01 after the subtraction and is inked; the
    // parts painted later cover the ink inside.
    const float all = std::min({b.cloak, b.leftArm, b.rightArm, b.leftShoulder, b.rightShoulder,
                                b.gun, b.barrel, b.leftHand, b.rightHand, b.hood});
    c = layer(c, palette::kInk, coverage(all - 0.04f, soft));

    // Cloak with folds fanning back from the shoulders and a cold rim on the lit side.
    {
        const float folds = 0.5f + 0.5f * std::sin(std::atan2(p.x, p.y + 0.05f) * 9.0f);
        // Runs from 0 at y = -0.1 to 1 at y = -0.8, flattening the folds and darkening the cloth
        // towards the hem.
        const float depth = clamp01((-p.y - 0.1f) / 0.7f);
        Rgb cloth = mix(kCloak, kCloakLit, 0.2f + 0.35f * folds * (1.0f - depth * 0.6f));
        const Vec2 n = normalised(p - Vec2{0.0f, -0.2f});
        // The rim needs both factors: closeness to the cloak's edge, within 0.1, and an outward
        // direction that faces the light.
        const float rim = smoothstep(-0.1f, 0.0f, b.cloak) * clamp01(dot(n, kLightDirection));
        cloth = cloth * (1.0f - 0.3f * depth) + palette::kColdLight * (0.3f * rim);
        c = layer(c, cloth, coverage(b.cloak, soft));
    }

    c = layer(c, kLeather, coverage(b.rightArm, soft));
    c = layer(c, kLeather, coverage(b.leftArm, soft));
    // Steel vambraces on the forearms.
    c = layer(c, steelAt(p, {-0.05f, 0.5f}, 0.16f),
              coverage(sdCapsule(p, {-0.12f, 0.42f}, {0.0f, 0.56f}, 0.07f), soft));
    c = layer(c, steelAt(p, {0.32f, 0.3f}, 0.12f),
              coverage(sdCapsule(p, {0.35f, 0.22f}, {0.28f, 0.33f}, 0.07f), soft));

    for (const Vec2 centre : {kLeftShoulder, kRightShoulder}) {
        const float d = sdCircle(p, centre, kShoulderRadius);
        Rgb plate = steelAt(p, centre, kShoulderRadius);
        // Two lames curving across each pauldron.
        const float lame = std::fabs(length(p - (centre + Vec2{0.0f, -0.16f})) - 0.2f);
        // Halves the brightness on an arc of radius 0.2 around a point 0.16 below the shoulder's
        // centre, fading out within 0.016. The next line darkens the plate's outer 0.035 so that
        // it looks rounded.
        plate = plate * (1.0f - 0.5f * (1.0f - smoothstep(0.0f, 0.016f, lame)));
        plate = plate * (1.0f - 0.55f * smoothstep(-0.035f, 0.0f, d));
        c = layer(c, plate, coverage(d, soft));
        c = layer(
            c, palette::kSteelLight,
            0.9f * coverage(sdCircle(p, centre + Vec2{0.07f * (centre.x > 0 ? 1.0f : -1.0f), 0.08f},
                                     0.026f),
                            soft));
    }

    // The rune rifle: dark steel with a lit ridge, ice coils and a glowing muzzle.
    {
        // The bright line lies at x = 0.16, slightly left of the gun's centre line, and body and
        // barrel share it so that the highlight runs on unbroken.
        const float ridge = 1.0f - smoothstep(0.0f, 0.03f, std::fabs(p.x - (kGunX - 0.02f)));
        Rgb body = mix(kGunDark, kGunLit, 0.3f + 0.55f * ridge);
        body = body * (1.0f - 0.45f * smoothstep(-0.03f, 0.0f, b.gun));
        c = layer(c, body, coverage(b.gun, soft));
        const Rgb barrel = mix(kGunDark, kGunLit, 0.3f + 0.6f * ridge);
        c = layer(c, barrel, coverage(b.barrel, soft));
        for (float y : {0.68f, 0.76f, 0.84f}) {
            const float band = sdRoundBox(p, {kGunX, y}, {0.06f, 0.017f}, 0.01f);
            // The glow goes down before the solid band; the other way round it would tint the band
            // itself.
            c = addLight(c, palette::kIce, 0.3f * glowFalloff(band, 0.05f));
            c = layer(c, mix(palette::kIce, palette::kColdLight, 0.5f), coverage(band, soft));
        }
        const float muzzle = sdCircle(p, {kGunX, 0.95f}, 0.04f);
        c = addLight(c, palette::kIce, 0.7f * glowFalloff(muzzle, 0.08f));
        c = layer(c, palette::kColdLight, coverage(muzzle, soft));
    }

    // The hands follow the rifle so that they lie over it and appear to grip it.
    c = layer(c, steelAt(p, kLeftHand, 0.07f), coverage(b.leftHand, soft));
    c = layer(c, steelAt(p, kRightHand, 0.075f), coverage(b.rightHand, soft));

    // Hood with its back seam, and the shadowed face opening with two cold eyes.
    {
        Rgb hood = metalRamp(kHood, kHoodLit, domeLight(p, kHead - Vec2{0.0f, 0.04f}, 0.3f));
        // Limited to the half behind the centre, which keeps the seam away from the face opening
        // at y = 0.17.
        if (p.y < 0.0f) {
            const float seam = 1.0f - smoothstep(0.0f, 0.016f, std::fabs(p.x));
            hood = hood * (1.0f - 0.35f * seam);
        }
        hood = hood * (1.0f - 0.45f * smoothstep(-0.04f, 0.0f, b.hood));
        c = layer(c, hood, coverage(b.hood, soft));
        const float face = sdEllipse(p, {0.0f, 0.17f}, {0.12f, 0.07f});
        c = layer(c, hex(0x06080c), coverage(face, soft));
        // Mirrors one eye to x = -0.048 and x = 0.048.
        for (float side : {-1.0f, 1.0f}) {
            const float eye = sdCircle(p, {0.048f * side, 0.18f}, 0.022f);
            c = addLight(c, palette::kIce, 0.5f * glowFalloff(eye, 0.05f));
            c = layer(c, palette::kColdLight, coverage(eye, soft));
        }
    }
    return c;
}

bool writePlayerSprite(const std::string& dir) {
    return writeSprite(joinPath(dir, "CARETO.png"), 128, kSpriteSupersample,
                       SpriteMapping::Standard, paintPlayer);
}

} // namespace assetgen
