// "Gema.png": a red brilliant-cut gem seen from above, glowing, with a cold sparkle.
#include "common/OutputDir.h"
#include "pictures/Palette.h"
#include "pictures/Pictures.h"
#include "pictures/Shading.h"
#include "pictures/SpriteFile.h"

namespace assetgen {

Colour paintGem(Vec2 p, float sample) {
    constexpr int kSides = 8;
    constexpr float kRadius = 0.6f;
    constexpr float kTable = 0.5f; // table size relative to the girdle
    const float sector = 2.0f * kPi / kSides;
    const float angle = std::atan2(p.y, p.x) + sector * 0.5f;
    const float index = std::floor(angle / sector);
    const float mid = index * sector; // facet centre direction
    const Vec2 normal{std::cos(mid), std::sin(mid)};
    const float radial = dot(p, normal); // octagon "radius" of p
    const float girdle = radial - kRadius * std::cos(sector * 0.5f);

    Colour c{};
    c = addLight(c, palette::kGem, 0.75f * glowFalloff(girdle, 0.3f));
    c = layer(c, hex(0x1a0004), coverage(girdle - 0.04f, sample));

    const float tableEdge = radial - kRadius * kTable * std::cos(sector * 0.5f);
    // Crown facets: lit by how much they face the light; each facet splits in two halves.
    const float within = angle / sector - index; // 0..1 across the facet
    const float tilt = within < 0.5f ? -0.18f : 0.18f;
    const Vec2 facing{std::cos(mid + tilt), std::sin(mid + tilt)};
    const float lit = clamp01(0.5f + 0.6f * dot(facing, kLightDirection));
    Rgb crown = mix(hex(0x5a0010), palette::kBloodLight, lit * lit);
    crown = crown * (0.8f + 0.2f * clamp01(-girdle / 0.2f));
    c = layer(c, crown, coverage(girdle, sample));

    // The table: a deep red window with an inner glow and a bright edge.
    const float inner = clamp01(1.0f - length(p - Vec2{-0.06f, 0.08f}) / (kRadius * kTable));
    Rgb table = mix(hex(0x8c0018), hex(0xff5a6e), inner * inner);
    c = layer(c, table, coverage(tableEdge, sample));
    c = layer(c, hex(0xffb0b8), 0.6f * coverage(std::fabs(tableEdge) - 0.012f, sample));
    // Facet edges.
    const float edge = std::fabs(within - 0.5f) > 0.47f ? 1.0f : 0.0f;
    c = layer(c, hex(0x30000a),
              0.5f * edge * coverage(girdle, sample) * (tableEdge > 0.0f ? 1.0f : 0.0f));

    // A four-pointed sparkle on the lit side.
    const Vec2 s = p - Vec2{-0.2f, 0.24f};
    const float star =
        std::min(std::fabs(s.x) * 6.0f + std::fabs(s.y), std::fabs(s.y) * 6.0f + std::fabs(s.x));
    c = addLight(c, hex(0xffffff), 0.9f * clamp01(1.0f - star / 0.22f));
    return c;
}

bool writeGemSprite(const std::string& dir) {
    return writeSprite(joinPath(dir, "Gema.png"), 64, kSpriteSupersample, SpriteMapping::Standard,
                       paintGem);
}

} // namespace assetgen
