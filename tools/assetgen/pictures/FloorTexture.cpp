// "suelo.png": the arena floor, worn stone slabs of three sizes under a cold light. The game
// repeats it 10 x 10 times, so every joint wraps around the edges and no crack crosses them.
#include "common/Canvas.h"
#include "common/ImageFiles.h"
#include "common/Noise.h"
#include "common/OutputDir.h"
#include "pictures/Palette.h"
#include "pictures/Pictures.h"

#include <vector>

namespace assetgen {

namespace {

constexpr int kSize = 256;
constexpr float kGroove = 3.2f; // half width of the joints, in texels
constexpr std::uint32_t kSeed = 0x5e1a;

struct Slab {
    float x0, y0, x1, y1;
    float tone;
};

// Two square slabs and two squares split in halves, one across and one along, so the joints
// do not read as a plain grid once the tile repeats.
const Slab kSlabs[] = {
    {0, 0, 128, 128, 0.0f},    {128, 0, 256, 64, 0.07f},   {128, 64, 256, 128, -0.04f},
    {0, 128, 64, 256, -0.06f}, {64, 128, 128, 256, 0.04f}, {128, 128, 256, 256, 0.02f},
};

const Slab& slabAt(Vec2 p) {
    for (const Slab& slab : kSlabs) {
        if (p.x >= slab.x0 && p.x < slab.x1 && p.y >= slab.y0 && p.y < slab.y1) {
            return slab;
        }
    }
    return kSlabs[0];
}

struct Crack {
    std::vector<Vec2> points;
};

// A few hairline cracks, each kept inside its slab so the tile edges stay seamless.
std::vector<Crack> makeCracks() {
    Random random(kSeed);
    std::vector<Crack> cracks;
    const Vec2 starts[] = {{30.0f, 40.0f}, {170.0f, 150.0f}, {150.0f, 30.0f}};
    for (const Vec2 start : starts) {
        Crack crack;
        Vec2 at = start;
        float heading = random.range(0.0f, 2.0f * kPi);
        const Slab& slab = slabAt(start);
        for (int i = 0; i < 14; ++i) {
            crack.points.push_back(at);
            heading += random.range(-0.7f, 0.7f);
            const Vec2 next =
                at + Vec2{std::cos(heading), std::sin(heading)} * random.range(4.0f, 9.0f);
            constexpr float kMargin = 12.0f;
            if (next.x < slab.x0 + kMargin || next.y < slab.y0 + kMargin ||
                next.x > slab.x1 - kMargin || next.y > slab.y1 - kMargin) {
                break;
            }
            at = next;
        }
        if (crack.points.size() >= 2) {
            cracks.push_back(crack);
        }
    }
    return cracks;
}

} // namespace

bool writeFloorTexture(const std::string& dir) {
    Canvas canvas(kSize, kSize, 2);
    const std::vector<Crack> cracks = makeCracks();
    canvas.paintAll([&](Vec2 p) {
        const Slab& slab = slabAt(p);
        // Stone grain: broad mottling plus fine speckle, both tiling with the texture.
        const float broad = fractalNoise(p.x / 32.0f, p.y / 32.0f, 4, kSize / 32, kSeed);
        const float fine = valueNoise(p.x / 4.0f, p.y / 4.0f, kSize / 4, kSeed + 9);
        const float speck = valueNoise(p.x / 2.0f, p.y / 2.0f, kSize / 2, kSeed + 17);
        float tone = 0.4f + 0.5f * (broad - 0.5f) + slab.tone + 0.08f * (fine - 0.5f);
        tone += speck > 0.93f ? 0.12f : 0.0f;

        // Joints, chipped by noise, with a bevel lit from the upper left.
        const float chip =
            2.0f * (fractalNoise(p.x / 8.0f, p.y / 8.0f, 2, kSize / 8, kSeed + 3) - 0.5f);
        const float left = p.x - slab.x0;
        const float right = slab.x1 - p.x;
        const float top = p.y - slab.y0;
        const float bottom = slab.y1 - p.y;
        const float joint = std::min({left, right, top, bottom}) + chip;
        const float inJoint = 1.0f - smoothstep(kGroove - 0.8f, kGroove + 0.8f, joint);
        const float bevel = 1.0f - smoothstep(kGroove, kGroove + 5.0f, joint);
        const bool litSide = std::min(left, top) < std::min(right, bottom);
        tone += bevel * (litSide ? 0.16f : -0.18f);

        // Cracks: a dark hairline with a faint lit lip.
        float crackDistance = 1e9f;
        for (const Crack& crack : cracks) {
            crackDistance = std::min(
                crackDistance, sdTaperedStroke(p, crack.points.data(),
                                               static_cast<int>(crack.points.size()), 0.9f, 0.2f));
        }
        tone -= 0.35f * (1.0f - smoothstep(-0.3f, 0.6f, crackDistance));
        tone += 0.06f * (1.0f - smoothstep(0.6f, 2.0f, crackDistance - 0.8f)) *
                (crackDistance > 0.6f ? 1.0f : 0.0f);

        Rgb stone = mix(palette::kStoneDeep, palette::kStoneLit, clamp01(tone));
        // Cold light catches the high spots.
        stone = stone + palette::kColdLight * (0.03f * clamp01(tone - 0.5f));
        stone = mix(stone, palette::kMortar, inJoint * 0.65f);
        return paint(stone);
    });
    return writePng(joinPath(dir, "suelo.png"), canvas);
}

} // namespace assetgen
