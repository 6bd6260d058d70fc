// The outline must hold every texel a sample can reach at every mipmap level it covers,
// stay convex with few corners inside the picture, take whole any side of the picture it
// comes near, and leave out a picture's empty corners.
#include "render/PictureOutline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

struct Rgba {
    int width;
    int height;
    std::vector<unsigned char> bytes;

    unsigned char alpha(int x, int y) const {
        return bytes[(static_cast<size_t>(y) * static_cast<size_t>(width) +
                      static_cast<size_t>(x)) *
                         4 +
                     3];
    }
};

Rgba picture(int width, int height, const std::function<int(int, int)>& alphaAt) {
    Rgba made{width, height, std::vector<unsigned char>(static_cast<size_t>(width * height) * 4)};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            unsigned char* texel = &made.bytes[(static_cast<size_t>(y * width + x)) * 4];
            texel[0] = 200;
            texel[1] = 100;
            texel[2] = 50;
            texel[3] = static_cast<unsigned char>(alphaAt(x, y));
        }
    }
    return made;
}

// The next mipmap level: each texel the average of the (up to) 2 x 2 texels it covers.
Rgba halved(const Rgba& level) {
    int width = std::max(1, level.width / 2);
    int height = std::max(1, level.height / 2);
    return picture(width, height, [&](int x, int y) {
        int sum = 0;
        int count = 0;
        for (int dy = 0; dy < 2; ++dy) {
            for (int dx = 0; dx < 2; ++dx) {
                int sx = std::min(level.width - 1, 2 * x + dx);
                int sy = std::min(level.height - 1, 2 * y + dy);
                sum += level.alpha(sx, sy);
                ++count;
            }
        }
        return (sum + count - 1) / count; // rounded up: a faint texel stays visible
    });
}

bool inside(const std::vector<glm::vec2>& polygon, glm::vec2 p) {
    for (size_t i = 0; i < polygon.size(); ++i) {
        glm::vec2 a = polygon[i];
        glm::vec2 b = polygon[(i + 1) % polygon.size()];
        float side = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        if (side < -1e-5f) {
            return false;
        }
    }
    return true;
}

// A side of the unit square: its two corners, and the coordinate that is fixed along it.
struct Side {
    const char* name;
    glm::vec2 from;
    glm::vec2 to;
    float at;
    bool alongV; // u fixed (the left and right sides)
    float across(glm::vec2 p) const { return alongV ? p.x : p.y; }
};

const std::vector<Side>& sides() {
    static const std::vector<Side> all = {
        {"left side", {0, 0}, {0, 1}, 0.0f, true},
        {"right side", {1, 0}, {1, 1}, 1.0f, true},
        {"top side", {0, 0}, {1, 0}, 0.0f, false},
        {"bottom side", {0, 1}, {1, 1}, 1.0f, false},
    };
    return all;
}

// Anything nearer a side than the rasteriser's sub-pixel grid on a sprite of two pixels.
constexpr float nearSide = 1.0f / 512.0f;

bool hasCorner(const std::vector<glm::vec2>& polygon, glm::vec2 corner) {
    return std::any_of(polygon.begin(), polygon.end(), [&](glm::vec2 p) { return p == corner; });
}

struct Case {
    std::string name;
    int width;
    int height;
    std::function<int(int, int)> alphaAt;
    float mostArea; // the outline may cover at most this much of the square
};

int disc(int x, int y, float cx, float cy, float radius) {
    float dx = x + 0.5f - cx;
    float dy = y + 0.5f - cy;
    return dx * dx + dy * dy <= radius * radius ? 255 : 0;
}

const std::vector<Case>& cases() {
    static const std::vector<Case> table = {
        {"centred disc", 64, 64, [](int x, int y) { return disc(x, y, 32, 32, 16); }, 0.5f},
        {"faint disc edge", 64, 64,
         [](int x, int y) { return disc(x, y, 32, 32, 20) != 0 ? 1 + (x * 7 + y) % 254 : 0; },
         0.8f},
        // Its two sides become whole edges: half the square.
        {"one corner texel", 32, 32, [](int x, int y) { return x == 0 && y == 0 ? 255 : 0; },
         0.55f},
        {"one texel by a corner", 32, 32, [](int x, int y) { return x == 1 && y == 1 ? 255 : 0; },
         0.02f},
        {"diagonal stroke", 64, 64,
         [](int x, int y) { return x >= 8 && x <= 56 && std::abs(x - y) <= 2 ? 128 : 0; }, 0.6f},
        {"two distant dots", 64, 64,
         [](int x, int y) { return (x == 10 && y == 50) || (x == 50 && y == 12) ? 255 : 0; }, 0.5f},
        {"uneven size", 48, 20, [](int x, int y) { return disc(x, y, 30, 8, 6); }, 0.9f},
        {"tall thin bar", 16, 64,
         [](int x, int y) { return x >= 6 && x <= 9 && y >= 4 && y < 60 ? 255 : 0; }, 0.6f},
        // Touching a side partway: that whole side becomes an edge.
        {"disc on the left side", 64, 64, [](int x, int y) { return disc(x, y, 6, 40, 8); }, 0.6f},
        {"dot by the bottom side", 64, 64, [](int x, int y) { return x == 30 && y == 63 ? 9 : 0; },
         0.3f},
    };
    return table;
}

TEST(PictureOutline, EachLevelsPolygonHoldsEveryTexelASampleReachesThere) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        Rgba level = picture(c.width, c.height, c.alphaAt);
        render::PictureOutline outline =
            render::outlinePicture(level.bytes.data(), c.width, c.height);
        EXPECT_FALSE(outline.opaque);
        EXPECT_FALSE(outline.empty);
        EXPECT_EQ(outline.width, c.width);
        EXPECT_EQ(outline.height, c.height);
        for (const std::vector<glm::vec2>& polygon : outline.levels) {
            ASSERT_GE(polygon.size(), 3u);
            EXPECT_LE(polygon.size(), static_cast<size_t>(render::outlineMaxCorners));
            for (const glm::vec2& corner : polygon) {
                EXPECT_TRUE(corner.x >= 0.0f && corner.x <= 1.0f && corner.y >= 0.0f &&
                            corner.y <= 1.0f)
                    << corner.x << ", " << corner.y;
                // Convex and counter-clockwise: every corner on the inner side of every edge.
                EXPECT_TRUE(inside(polygon, corner));
            }
            // A side of the square any corner comes near is wholly an edge, between the
            // square's own corners: the rasteriser then takes the pixels along it just as
            // for the whole quad.
            for (const Side& side : sides()) {
                bool near = false;
                for (const glm::vec2& corner : polygon) {
                    const bool squareCorner = (corner.x == 0.0f || corner.x == 1.0f) &&
                                              (corner.y == 0.0f || corner.y == 1.0f);
                    near = near ||
                           (!squareCorner && std::abs(side.across(corner) - side.at) < nearSide);
                }
                if (near) {
                    EXPECT_TRUE(hasCorner(polygon, side.from) && hasCorner(polygon, side.to))
                        << side.name << " is only partly an edge";
                }
            }
        }
        // The picture at its own size leaves out what its table entry says at least.
        EXPECT_LE(render::outlineArea(outline.forLevel(0)), c.mostArea);
        EXPECT_GT(render::outlineArea(outline.forLevel(0)), 0.0f);

        for (int depth = 0;; ++depth) {
            SCOPED_TRACE("level " + std::to_string(depth));
            // Every polygon meant for this level or a deeper one holds its texels' reach.
            for (int deepest : {depth, depth + 1, 99}) {
                const std::vector<glm::vec2>& polygon = outline.forLevel(deepest);
                int missed = 0;
                for (int y = 0; y < level.height; ++y) {
                    for (int x = 0; x < level.width; ++x) {
                        if (level.alpha(x, y) == 0) {
                            continue;
                        }
                        // A bilinear sample weighs this texel strictly within one texel of
                        // its centre (clamped to the picture's edge): test just inside that.
                        const float near = 0.999f;
                        for (float ox : {-near, near}) {
                            for (float oy : {-near, near}) {
                                glm::vec2 p((x + 0.5f + ox) / level.width,
                                            (y + 0.5f + oy) / level.height);
                                p = glm::clamp(p, glm::vec2(0.0f), glm::vec2(1.0f));
                                missed += inside(polygon, p) ? 0 : 1;
                            }
                        }
                    }
                }
                EXPECT_EQ(missed, 0) << "polygon for levels up to " << deepest;
            }
            if (level.width == 1 && level.height == 1) {
                break;
            }
            level = halved(level);
        }
    }
}

TEST(PictureOutline, EmptyOpaqueAndUnusablePictures) {
    Rgba empty = picture(8, 8, [](int, int) { return 0; });
    render::PictureOutline none = render::outlinePicture(empty.bytes.data(), 8, 8);
    EXPECT_TRUE(none.empty);
    EXPECT_TRUE(none.forLevel(0).empty());
    EXPECT_FALSE(none.opaque);

    Rgba solid = picture(8, 8, [](int, int) { return 255; });
    render::PictureOutline whole = render::outlinePicture(solid.bytes.data(), 8, 8);
    EXPECT_TRUE(whole.opaque);
    EXPECT_FALSE(whole.empty);
    EXPECT_NEAR(render::outlineArea(whole.forLevel(0)), 1.0f, 1e-6f);

    // One texel a little short of opaque is enough to need blending.
    Rgba almost = picture(8, 8, [](int x, int y) { return x == 3 && y == 5 ? 254 : 255; });
    EXPECT_FALSE(render::outlinePicture(almost.bytes.data(), 8, 8).opaque);

    EXPECT_TRUE(render::outlinePicture(nullptr, 8, 8).empty);
    EXPECT_TRUE(render::outlinePicture(solid.bytes.data(), 0, 8).empty);
}

} // namespace
