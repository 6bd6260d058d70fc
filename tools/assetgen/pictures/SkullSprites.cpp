// "skull.png", "skull_II.png", "skull_III.png": flying skulls that lead with the jaw while
// their crowns burn in their kind's colour; the second kind grows horns, the third a crest.
#include "common/OutputDir.h"
#include "pictures/Palette.h"
#include "pictures/Pictures.h"
#include "pictures/Shading.h"
#include "pictures/SpriteFile.h"

#include <array>

namespace assetgen {

namespace {

// Paints three skull sprites from signed distances, which are negative inside a shape. paintSkull
// runs once per sample: it turns the screen point into the skull's own frame, asks the distance
// functions there how far the bone, horns, crest and flames are, and builds the colour from back
// to front, so later layers hide earlier ones. writeSkullSprites passes it to writeSprite with a
// fixed kind for each picture. Horn and flame curves are built on first use and then reused for
// every sample.
Rgb kindColour(int kind) {
    switch (kind) {
    case 2:
        return palette::kSkullSecond;
    case 3:
        return palette::kSkullThird;
    default:
        return palette::kSkullFirst;
    }
}

// The bare skull in its own frame: y runs from the jaw (the way it flies) to the crown.
float skullDistance(Vec2 q) {
    const float cranium = sdCircle(q, {0.0f, 0.18f}, 0.5f);
    const float cheeks = sdRoundBox(q, {0.0f, -0.1f}, {0.38f, 0.2f}, 0.14f);
    const float jaw = sdRoundBox(q, {0.0f, -0.38f}, {0.25f, 0.13f}, 0.07f);
    // The cheeks melt into the cranium over a wider blend (0.1) than the jaw does (0.06), so the
    // jaw stays the more distinct part.
    float d = opSmoothUnion(opSmoothUnion(cranium, cheeks, 0.1f), jaw, 0.06f);
    d = opSubtract(d, sdCircle(q, {0.6f, -0.1f}, 0.15f));
    d = opSubtract(d, sdCircle(q, {-0.6f, -0.1f}, 0.15f));
    return d;
}

float hornDistance(Vec2 q) {
    constexpr int kPoints = 12;
    static const auto curve = [] {
        std::array<Vec2, kPoints> points{};
        quadraticBezier({0.3f, 0.42f}, {0.95f, 0.45f}, {0.86f, 1.12f}, points.data(), kPoints);
        return points;
    }();
    const Vec2 h{std::fabs(q.x), q.y}; // both horns from one curve
    return sdTaperedStroke(h, curve.data(), kPoints, 0.13f, 0.015f);
}

// Returns the distance to the nearest of five spikes and sets tipGlow to the distance to the
// nearest tip, which the caller turns into a glow. The spikes fan out 0.42 radians apart around
// the cranium's centre.
float crestDistance(Vec2 q, float& tipGlow) {
    const Vec2 centre{0.0f, 0.18f};
    float best = 1e9f;
    tipGlow = 1e9f;
    for (int i = -2; i <= 2; ++i) {
        const float angle = kPi * 0.5f + static_cast<float>(i) * 0.42f;
        const Vec2 dir{std::cos(angle), std::sin(angle)};
        const Vec2 perp{-dir.y, dir.x};
        const float reach = i == 0 ? 0.98f : (std::abs(i) == 1 ? 0.86f : 0.74f);
        const Vec2 tip = centre + dir * reach;
        // The base sits 0.4 from the centre, inside the cranium's radius of 0.5, so the bone
        // painted later covers it and the spike seems to grow out of the skull.
        const Vec2 spike[] = {centre + dir * 0.4f + perp * 0.1f, tip,
                              centre + dir * 0.4f - perp * 0.1f};
        best = std::min(best, sdPolygon(q, spike));
        tipGlow = std::min(tipGlow, length(q - tip));
    }
    return best;
}

// Three tongues of fire streaming back from the crown.
float flameDistance(Vec2 q) {
    constexpr int kPoints = 10;
    static const auto tongues = [] {
        std::array<std::array<Vec2, kPoints>, 3> curves{};
        for (int i = -1; i <= 1; ++i) {
            const float x = static_cast<float>(i) * 0.24f;
            // The constant 0.1 in the control point bends even the middle tongue, where x is 0.
            // That tongue is also the longest, ending at 1.45 instead of 1.2.
            quadraticBezier({x * 0.9f, 0.35f}, {x * 1.5f + 0.1f, 0.85f},
                            {x * 1.2f - 0.06f * static_cast<float>(i), i == 0 ? 1.45f : 1.2f},
                            curves[static_cast<std::size_t>(i + 1)].data(), kPoints);
        }
        return curves;
    }();
    float best = 1e9f;
    for (const auto& curve : tongues) {
        best = std::min(best, sdTaperedStroke(q, curve.data(), kPoints, 0.26f, 0.01f));
    }
    return best;
}

} // namespace

// Expects kind 1, 2 or 3. Any other value would get the first kind's colour at the smaller scale,
// without crack, horns or crest.
Colour paintSkull(int kind, Vec2 p, float sample) {
    const Rgb glow = kindColour(kind);
    // Skull frame: the jaw leads towards +x on screen, the crown trails behind.
    const Vec2 s{p.y, -p.x};
    const float scale = kind == 1 ? 0.86f : 0.72f;
    const Vec2 q = (s - Vec2{0.0f, -0.14f}) / scale;
    // Distances below are measured in the scaled skull frame, so the sample size is divided by the
    // same scale to keep edges one sample wide.
    const float soft = sample / scale;
    const float skull = skullDistance(q);
    // The huge distance stands for "not there": it never wins the minimum that forms the
    // silhouette.
    const float horns = kind == 2 ? hornDistance(q) : 1e9f;
    float tipDistance = 1e9f;
    const float crest = kind == 3 ? crestDistance(q, tipDistance) : 1e9f;
    const float silhouette = std::min({skull, horns, crest});

    Colour c{};
    // Trailing flames, brighter at the core.
    const float flames = flameDistance(q);
    // Full strength up to s.y = 0.4, then down to zero at the square's edge, s.y = 1. The first
    // kind's middle tongue ends at 1.45 * 0.86 - 0.14 = 1.11, so without the fade it would be cut
    // off sharply.
    const float fade = clamp01((1.0f - s.y) / 0.6f);
    c = addLight(c, glow, 0.8f * fade * glowFalloff(flames, 0.12f));
    c = addLight(c, mix(glow, palette::kColdLight, 0.5f),
                 0.75f * fade * coverage(flames + 0.07f, 0.1f));
    // Aura and outline.
    c = addLight(c, glow, 0.45f * glowFalloff(silhouette, 0.22f));
    // Grows the joint silhouette by 0.05, so one ink outline runs around bone, horns and crest. It
    // must come before them, or it would paint them over.
    c = layer(c, palette::kInk, coverage(silhouette - 0.05f, soft));

    if (kind == 2) {
        // Runs from 0 at the horn's root to about 1 at its tip, since the two lie 0.896 apart. It
        // drives both the dark-to-pale blend and about six rings (38 / 2 pi).
        const float along = clamp01(length(Vec2{std::fabs(q.x), q.y} - Vec2{0.3f, 0.42f}) / 0.9f);
        const float rings = 0.85f + 0.15f * std::sin(along * 38.0f);
        Rgb horn = mix(hex(0x2d2a1c), mix(palette::kBone, glow, 0.25f), along * along);
        horn = horn * rings * (1.0f - 0.4f * smoothstep(-0.04f, 0.0f, horns));
        c = layer(c, horn, coverage(horns, soft));
    }
    if (kind == 3) {
        // The angle is measured from the crown's axis. The middle spike gets shine 1, its
        // neighbours about 0.66 and the outer pair about 0.1 along their centre lines, so the
        // crest dims towards its sides.
        const float shine = clamp01(0.5f + 0.5f * std::cos(std::atan2(q.x, q.y - 0.18f) * 12.0f));
        Rgb spike = mix(hex(0x142447), mix(glow, palette::kColdLight, 0.4f), 0.3f + 0.5f * shine);
        c = layer(c, spike, coverage(crest, soft));
        c = addLight(c, mix(glow, palette::kColdLight, 0.5f),
                     0.8f * glowFalloff(tipDistance, 0.07f));
    }

    // Bone: tinted by the kind, lit from above, darker towards the jaw and the rim.
    {
        const Rgb bone = mix(palette::kBone, glow, 0.62f);
        const float light = domeLight(q, {0.0f, 0.05f}, 0.7f);
        Rgb colour = mix(bone * 0.35f, bone, light);
        colour =
            colour + palette::kColdLight * (0.35f * domeSpecular(q, {0.0f, 0.2f}, 0.5f, 10.0f));
        // Halves the brightness at the outline and leaves bone deeper than 0.06 unchanged, which
        // makes the edge look rounded.
        colour = colour * (1.0f - 0.5f * smoothstep(-0.06f, 0.0f, skull));
        c = layer(c, colour, coverage(skull, soft));
    }
    if (kind == 1) {
        const Vec2 crack[] = {{-0.05f, 0.66f}, {0.02f, 0.52f}, {-0.04f, 0.42f}, {0.05f, 0.3f}};
        const float d = sdTaperedStroke(q, crack, 4, 0.022f, 0.006f);
        c = layer(c, hex(0x2a0806), 0.8f * coverage(d, soft));
    }
    if (kind == 3) {
        const Vec2 gem[] = {{0.0f, 0.5f}, {0.07f, 0.4f}, {0.0f, 0.3f}, {-0.07f, 0.4f}};
        const float d = sdPolygon(q, gem);
        c = addLight(c, glow, 0.6f * glowFalloff(d, 0.08f));
        c = layer(c, mix(glow, palette::kColdLight, 0.45f), coverage(d, soft));
    }

    // Eye sockets with burning pupils, the nose cavity and the teeth.
    const Rgb hollow = hex(0x0a0506);
    for (float side : {-1.0f, 1.0f}) {
        const Vec2 centre{0.19f * side, -0.02f};
        // The tilt changes sign with the side, so the two sockets mirror each other.
        const Vec2 local = rotated(q - centre, 0.25f * side);
        const float socket = sdEllipse(local, {0.0f, 0.0f}, {0.145f, 0.12f});
        c = layer(c, hollow, coverage(socket, soft));
        const float pupil = sdCircle(q, centre + Vec2{0.0f, -0.01f}, 0.045f);
        // Multiplying by the socket's coverage keeps the pupil's glow from spilling onto the bone
        // around it.
        c = addLight(c, glow, 0.9f * glowFalloff(pupil, 0.1f) * coverage(socket, soft));
        c = layer(c, mix(glow, palette::kColdLight, 0.6f), coverage(pupil, soft));
    }
    const Vec2 nose[] = {{0.0f, -0.1f}, {0.065f, -0.24f}, {-0.065f, -0.24f}};
    c = layer(c, hollow, coverage(sdPolygon(q, nose), soft));
    if (q.y < -0.26f && q.y > -0.5f && std::fabs(q.x) < 0.22f) {
        // Gives the distance to the nearest gap between teeth. Adding 1.04, which is 13 periods of
        // 0.08, keeps fmod's argument positive for negative x without moving the pattern. At x =
        // 0.04 the remainder is 0.04 and the distance 0, a gap; at x = 0 it is 0.04, the middle of
        // a tooth.
        const float gap = std::fabs(std::fmod(q.x + 1.04f, 0.08f) - 0.04f);
        const float mouth = std::fabs(q.y + 0.34f);
        const float line = std::min(gap - 0.008f, mouth - 0.012f);
        // The second coverage, taken 0.03 inside the bone, stops the lines short of the skull's
        // outline.
        c = layer(c, hollow, 0.85f * coverage(line, soft) * coverage(skull + 0.03f, soft));
    }
    return c;
}

bool writeSkullSprites(const std::string& dir) {
    bool ok = writeSprite(joinPath(dir, "skull.png"), 64, kSpriteSupersample, SpriteMapping::Skull,
                          [](Vec2 p, float sample) { return paintSkull(1, p, sample); });
    // The call stands before "&& ok" so that this picture is still written when an earlier one
    // failed; the result stays false after any failure.
    ok = writeSprite(joinPath(dir, "skull_II.png"), 128, kSpriteSupersample, SpriteMapping::Skull,
                     [](Vec2 p, float sample) { return paintSkull(2, p, sample); }) &&
         ok;
    ok = writeSprite(joinPath(dir, "skull_III.png"), 128, kSpriteSupersample, SpriteMapping::Skull,
                     [](Vec2 p, float sample) { return paintSkull(3, p, sample); }) &&
         ok;
    return ok;
}

} // namespace assetgen
