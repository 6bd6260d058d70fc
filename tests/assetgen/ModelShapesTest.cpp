// What the game relies on in each model's shape: the exact cube and floor, a skull whose
// face looks along -z, a dagger pointing down, gem and bullet sizes, a gun that sits in the
// lower right of the first-person view without touching the near plane, and middle-distance
// and distant skull and bullet stand-ins that keep the full models' box, eyes, jaw and nose.
#include "ObjReading.h"
#include "common/ObjFile.h"
#include "models/Models.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <tuple>
#include <utility>

namespace {

using modeltest::ObjModel;
using modeltest::Vec3;

ObjModel parsed(assetgen::Mesh (*build)()) {
    return modeltest::readObjLikeTheGame(assetgen::objText(build(), "model"));
}

struct Bounds {
    Vec3 low{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
             std::numeric_limits<float>::max()};
    Vec3 high{-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
              -std::numeric_limits<float>::max()};

    Vec3 size() const { return high - low; }
    Vec3 centre() const { return (low + high) * 0.5f; }
};

Bounds boundsOf(const std::vector<Vec3>& points) {
    Bounds b;
    for (const Vec3& p : points) {
        b.low = {std::min(b.low.x, p.x), std::min(b.low.y, p.y), std::min(b.low.z, p.z)};
        b.high = {std::max(b.high.x, p.x), std::max(b.high.y, p.y), std::max(b.high.z, p.z)};
    }
    return b;
}

float farthestFromOrigin(const ObjModel& model) {
    float farthest = 0.0f;
    for (const Vec3& p : model.positions) {
        farthest = std::max(farthest, assetgen::length(p));
    }
    return farthest;
}

TEST(CubeModel, IsExactlyTheCubeOfHalfSizeOneWithFlatFaces) {
    const ObjModel cube = parsed(assetgen::buildCubeModel);
    ASSERT_EQ(12u, cube.faces.size());
    std::set<std::tuple<float, float, float>> corners;
    for (const Vec3& p : cube.positions) {
        EXPECT_EQ(1.0f, std::fabs(p.x));
        EXPECT_EQ(1.0f, std::fabs(p.y));
        EXPECT_EQ(1.0f, std::fabs(p.z));
        corners.insert({p.x, p.y, p.z});
    }
    EXPECT_EQ(8u, corners.size());
    for (std::size_t f = 0; f < cube.faces.size(); ++f) {
        const Vec3 face = assetgen::normalised(modeltest::windingNormal(cube, f));
        for (const modeltest::ObjCorner& corner : cube.faces[f]) {
            const Vec3 n = cube.normals[corner.normal - 1];
            EXPECT_FLOAT_EQ(1.0f, dot(n, face)) << "face " << f + 1;
            EXPECT_FLOAT_EQ(1.0f, std::fabs(n.x) + std::fabs(n.y) + std::fabs(n.z));
        }
    }
}

TEST(PlaneModel, IsTheUpFacingSquareOnTheGround) {
    const ObjModel plane = parsed(assetgen::buildPlaneModel);
    ASSERT_EQ(2u, plane.faces.size());
    for (const Vec3& p : plane.positions) {
        EXPECT_EQ(0.0f, p.y);
        EXPECT_EQ(1.0f, std::fabs(p.x));
        EXPECT_EQ(1.0f, std::fabs(p.z));
    }
    float area = 0.0f;
    for (std::size_t f = 0; f < plane.faces.size(); ++f) {
        const Vec3 winding = modeltest::windingNormal(plane, f);
        EXPECT_GT(winding.y, 0.0f);
        area += assetgen::length(winding) / 2.0f;
        for (const modeltest::ObjCorner& corner : plane.faces[f]) {
            const Vec3 n = plane.normals[corner.normal - 1];
            EXPECT_EQ(0.0f, n.x);
            EXPECT_EQ(1.0f, n.y);
            EXPECT_EQ(0.0f, n.z);
        }
    }
    EXPECT_FLOAT_EQ(4.0f, area);
}

// Each side of `candidate`'s box lies within `share` of `reference`'s size on that axis.
void expectSameBox(const ObjModel& reference, const ObjModel& candidate, float share) {
    const Bounds want = boundsOf(reference.positions);
    const Bounds got = boundsOf(candidate.positions);
    const auto along = [](Vec3 v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); };
    for (int axis = 0; axis < 3; ++axis) {
        const float tolerance = share * along(want.size(), axis);
        EXPECT_NEAR(along(want.low, axis), along(got.low, axis), tolerance) << "axis " << axis;
        EXPECT_NEAR(along(want.high, axis), along(got.high, axis), tolerance) << "axis " << axis;
    }
}

// Where a ray from far in front (or behind) first meets a skull, as a depth: the z of the
// hit seen from the front, minus z seen from the back; infinite when the ray misses.
class SkullProbe {
  public:
    explicit SkullProbe(assetgen::Mesh (*build)()) : skull(parsed(build)) {}

    float depthFromFront(float x, float y) const {
        const float t = modeltest::firstHit(skull, {x, y, -3.0f}, {0.0f, 0.0f, 1.0f});
        return t < 0.0f ? std::numeric_limits<float>::infinity() : t - 3.0f;
    }
    float depthFromBack(float x, float y) const {
        const float t = modeltest::firstHit(skull, {x, y, 3.0f}, {0.0f, 0.0f, -1.0f});
        return t < 0.0f ? std::numeric_limits<float>::infinity() : t - 3.0f;
    }

    // A pit: a spot much deeper than the surface a little way off on every side. The slope
    // of the round cranium towards its outline never makes one.
    bool isPit(bool fromFront, float x, float y) const {
        const auto depth = [&](float px, float py) {
            return fromFront ? depthFromFront(px, py) : depthFromBack(px, py);
        };
        constexpr float kAside = 0.16f;
        const float here = depth(x, y);
        if (!std::isfinite(here)) {
            return false;
        }
        for (const auto& [dx, dy] : {std::pair{kAside, 0.0f}, std::pair{-kAside, 0.0f},
                                     std::pair{0.0f, kAside}, std::pair{0.0f, -kAside}}) {
            if (!(here > depth(x + dx, y + dy) + 0.15f)) {
                return false;
            }
        }
        return true;
    }

    // The pits over the face and the back on a grid: the centre of each eye's pit spots
    // (x, y), and whether a nose pit or any pit in the back turned up, and the centre of the
    // nose's pit spots.
    struct Pits {
        Vec3 leftEye;
        Vec3 rightEye;
        Vec3 noseCentre;
        int leftSpots = 0;
        int rightSpots = 0;
        int noseSpots = 0;
        bool nose = false;
        bool inTheBack = false;
    };
    Pits findPits() const {
        Pits pits;
        for (float x = -0.6f; x <= 0.6f; x += 0.02f) {
            for (float y = -0.5f; y <= 0.5f; y += 0.02f) {
                const bool front = isPit(true, x, y);
                if (front && x < -0.15f && y > -0.15f) {
                    pits.leftEye += Vec3{x, y, 0.0f};
                    ++pits.leftSpots;
                }
                if (front && x > 0.15f && y > -0.15f) {
                    pits.rightEye += Vec3{x, y, 0.0f};
                    ++pits.rightSpots;
                }
                if (front && std::fabs(x) < 0.08f && y < -0.1f) {
                    pits.nose = true;
                    pits.noseCentre += Vec3{x, y, 0.0f};
                    ++pits.noseSpots;
                }
                pits.inTheBack = pits.inTheBack || isPit(false, x, y);
            }
        }
        pits.leftEye = pits.leftEye / static_cast<float>(std::max(1, pits.leftSpots));
        pits.rightEye = pits.rightEye / static_cast<float>(std::max(1, pits.rightSpots));
        pits.noseCentre = pits.noseCentre / static_cast<float>(std::max(1, pits.noseSpots));
        return pits;
    }

    ObjModel skull;
};

// The full skull and the ones drawn at a middle distance and far away share what the swaps
// between them must not show: size, eye sockets, a plain back and a jaw below. The far one
// drops the nose.
struct SkullCase {
    const char* name;
    assetgen::Mesh (*build)();
    bool hasNoseCavity;
};

void PrintTo(const SkullCase& skull, std::ostream* out) {
    *out << skull.name;
}

class SkullDepth : public testing::TestWithParam<SkullCase> {
  protected:
    SkullProbe probe{GetParam().build};
    const ObjModel& skull = probe.skull;
};

TEST_P(SkullDepth, IsAboutOneUnitInRadiusAroundTheOrigin) {
    EXPECT_GT(farthestFromOrigin(skull), 0.9f);
    EXPECT_LT(farthestFromOrigin(skull), 1.15f);
    EXPECT_LT(assetgen::length(boundsOf(skull.positions).centre()), 0.2f);
}

TEST_P(SkullDepth, HasTwoEyeSocketsInTheFaceAndNoPitInTheBack) {
    const SkullProbe::Pits pits = probe.findPits();
    EXPECT_GT(pits.leftSpots, 0);
    EXPECT_GT(pits.rightSpots, 0);
    if (GetParam().hasNoseCavity) {
        EXPECT_TRUE(pits.nose);
    }
    EXPECT_FALSE(pits.inTheBack) << "the back of the skull should be plain and round";
}

TEST_P(SkullDepth, JawHangsBelowTheFaceWithAGapBetween) {
    // Down the middle of the face from under the nose: the upper jaw, then a gap the rays
    // pass through or sink deep into (the deepest counts: the underside of the cranium may
    // lead into it), then the chin.
    enum class Stage { UpperJaw, Gap, Chin };
    Stage stage = Stage::UpperJaw;
    float previous = probe.depthFromFront(0.0f, -0.42f);
    ASSERT_TRUE(std::isfinite(previous));
    float gap = 0.0f;
    for (float y = -0.42f; y >= -1.05f; y -= 0.01f) {
        const float depth = probe.depthFromFront(0.0f, y);
        if (stage == Stage::UpperJaw && depth > previous + 0.1f) {
            stage = Stage::Gap;
            gap = depth;
        } else if (stage == Stage::Gap && depth > gap) {
            gap = depth;
        } else if (stage == Stage::Gap && depth < gap - 0.1f) {
            stage = Stage::Chin;
        }
        previous = depth;
    }
    EXPECT_EQ(Stage::Chin, stage);
    EXPECT_LT(boundsOf(skull.positions).low.y, -0.85f);
}

const SkullCase kMiddleSkull{"Middle", assetgen::buildMiddleSkullModel, true};
const SkullCase kDistantSkull{"Distant", assetgen::buildFarSkullModel, false};

std::string skullName(const testing::TestParamInfo<SkullCase>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, SkullDepth,
                         testing::Values(SkullCase{"Full", assetgen::buildSkullModel, true},
                                         kMiddleSkull, kDistantSkull),
                         skullName);

// The game swaps in a coarser skull as a skull gets smaller on screen: its outline, its eyes
// and, where it keeps one, its nose must stay where they were.
class SkullStandIn : public testing::TestWithParam<SkullCase> {};

TEST_P(SkullStandIn, KeepsTheFullSkullsBoxWithinAFewPercent) {
    expectSameBox(parsed(assetgen::buildSkullModel), parsed(GetParam().build), 0.03f);
}

TEST_P(SkullStandIn, SinksItsPitsWhereTheFullSkullHasThem) {
    const SkullProbe::Pits full = SkullProbe(assetgen::buildSkullModel).findPits();
    const SkullProbe::Pits coarse = SkullProbe(GetParam().build).findPits();
    EXPECT_NEAR(full.leftEye.x, coarse.leftEye.x, 0.05f);
    EXPECT_NEAR(full.leftEye.y, coarse.leftEye.y, 0.05f);
    EXPECT_NEAR(full.rightEye.x, coarse.rightEye.x, 0.05f);
    EXPECT_NEAR(full.rightEye.y, coarse.rightEye.y, 0.05f);
    if (GetParam().hasNoseCavity) {
        ASSERT_GT(coarse.noseSpots, 0);
        EXPECT_NEAR(full.noseCentre.x, coarse.noseCentre.x, 0.03f);
        EXPECT_NEAR(full.noseCentre.y, coarse.noseCentre.y, 0.05f);
    }
}

INSTANTIATE_TEST_SUITE_P(CoarserLevels, SkullStandIn, testing::Values(kMiddleSkull, kDistantSkull),
                         skullName);

TEST(DaggerModel, PointsDownWithAThinFlatBlade) {
    const ObjModel dagger = parsed(assetgen::buildDaggerModel);
    const Bounds bounds = boundsOf(dagger.positions);
    // About 1.5 units tall around the origin, before the game doubles its height.
    EXPECT_NEAR(1.5f, bounds.size().y, 0.15f);
    EXPECT_NEAR(0.0f, bounds.centre().y, 0.15f);

    const auto tip = std::min_element(dagger.positions.begin(), dagger.positions.end(),
                                      [](Vec3 a, Vec3 b) { return a.y < b.y; });
    EXPECT_NEAR(-0.8f, tip->y, 0.1f);
    EXPECT_NEAR(0.0f, tip->x, 1e-5f);
    EXPECT_NEAR(0.0f, tip->z, 1e-5f);

    // Narrow at the point, wide at the guard above the middle, flat along the blade.
    std::vector<Vec3> point;
    std::vector<Vec3> blade;
    std::vector<Vec3> upperHalf;
    for (const Vec3& p : dagger.positions) {
        if (p.y < bounds.low.y + 0.1f * bounds.size().y) {
            point.push_back(p);
        }
        if (p.y < -0.05f) {
            blade.push_back(p);
        } else {
            upperHalf.push_back(p);
        }
    }
    EXPECT_LT(boundsOf(point).size().x, 0.25f * bounds.size().x);
    EXPECT_FLOAT_EQ(bounds.size().x, boundsOf(upperHalf).size().x);
    EXPECT_LT(boundsOf(blade).size().z, 0.4f * boundsOf(blade).size().x);
}

TEST(GemModel, IsAboutOneUnitAcrossWithFlatFacets) {
    const ObjModel gem = parsed(assetgen::buildGemModel);
    const Bounds bounds = boundsOf(gem.positions);
    EXPECT_NEAR(2.0f, bounds.size().x, 0.2f);
    EXPECT_NEAR(2.0f, bounds.size().z, 0.2f);
    EXPECT_LT(farthestFromOrigin(gem), 1.1f);
    for (std::size_t f = 0; f < gem.faces.size(); ++f) {
        const Vec3 face = assetgen::normalised(modeltest::windingNormal(gem, f));
        for (const modeltest::ObjCorner& corner : gem.faces[f]) {
            EXPECT_NEAR(1.0f, dot(gem.normals[corner.normal - 1], face), 1e-5f);
        }
    }
}

// The full bullet and the one drawn at a distance.
struct BulletCase {
    const char* name;
    assetgen::Mesh (*build)();
};

void PrintTo(const BulletCase& bullet, std::ostream* out) {
    *out << bullet.name;
}

class BulletShape : public testing::TestWithParam<BulletCase> {};

TEST_P(BulletShape, RunsAlongZWithItsPointTowardsMinusZ) {
    const ObjModel bullet = parsed(GetParam().build);
    const Bounds bounds = boundsOf(bullet.positions);
    EXPECT_GT(bounds.size().z, 1.2f * bounds.size().x);
    EXPECT_GT(bounds.size().z, 1.2f * bounds.size().y);
    EXPECT_LE(std::max(bounds.high.x, bounds.high.y), 1.0f);
    EXPECT_GT(std::max(bounds.high.x, bounds.high.y), 0.7f);
    EXPECT_LT(farthestFromOrigin(bullet), 1.3f);

    int atNose = 0;
    int atBase = 0;
    for (const Vec3& p : bullet.positions) {
        if (p.z == bounds.low.z) {
            ++atNose;
            EXPECT_NEAR(0.0f, std::hypot(p.x, p.y), 1e-5f);
        }
        atBase += p.z == bounds.high.z ? 1 : 0;
    }
    EXPECT_EQ(1, atNose) << "a single point at the nose";
    EXPECT_GE(atBase, 3) << "a flat base";
}

INSTANTIATE_TEST_SUITE_P(FullAndDistant, BulletShape,
                         testing::Values(BulletCase{"Full", assetgen::buildBulletModel},
                                         BulletCase{"Distant", assetgen::buildFarBulletModel}),
                         [](const testing::TestParamInfo<BulletCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(DistantBullet, KeepsTheFullBulletsBox) {
    expectSameBox(parsed(assetgen::buildBulletModel), parsed(assetgen::buildFarBulletModel), 0.03f);
}

// The first-person view at the default field of view and wider: eye at (0, 0.5, 0)
// looking along -z, aspect 4:3, near plane 0.1.
class GunInView : public testing::Test {
  protected:
    struct Projected {
        float x = 0.0f;
        float y = 0.0f;
        float depth = 0.0f;
    };

    static Projected project(Vec3 p, float fovDegrees) {
        const float halfHeight = std::tan(fovDegrees * 3.14159265f / 360.0f);
        const float depth = -p.z;
        return {p.x / (depth * halfHeight * 4.0f / 3.0f), (p.y - kEye.y) / (depth * halfHeight),
                depth};
    }

    // Share of the faces whose centre lands on the screen.
    float shareOnScreen(float fovDegrees) const {
        int onScreen = 0;
        for (std::size_t f = 0; f < gun.faces.size(); ++f) {
            const auto p = modeltest::facePositions(gun, f);
            const Projected c = project((p[0] + p[1] + p[2]) / 3.0f, fovDegrees);
            onScreen += std::fabs(c.x) <= 1.0f && std::fabs(c.y) <= 1.0f ? 1 : 0;
        }
        return static_cast<float>(onScreen) / static_cast<float>(gun.faces.size());
    }

    static constexpr Vec3 kEye{0.0f, 0.5f, 0.0f};
    ObjModel gun = parsed(assetgen::buildGunModel);
};

TEST_F(GunInView, StaysInTheLowerRightQuarterOfTheDefaultView) {
    for (const Vec3& p : gun.positions) {
        const Projected s = project(p, 30.0f);
        EXPECT_GT(s.depth, 0.1f);
        EXPECT_GT(s.x, 0.0f);
        EXPECT_LT(s.y, 0.0f);
    }
    EXPECT_GT(shareOnScreen(30.0f), 0.4f);
}

TEST_F(GunInView, IsMostlyOnScreenInAWiderView) {
    EXPECT_GT(shareOnScreen(60.0f), 0.8f);
}

TEST_F(GunInView, KeepsItsDistanceFromTheEye) {
    for (std::size_t f = 0; f < gun.faces.size(); ++f) {
        EXPECT_GE(modeltest::distanceToFace(gun, f, kEye), 0.15f) << "face " << f + 1;
    }
}

TEST_F(GunInView, IsAboutHalfAUnitLongAndPointsAhead) {
    const Bounds bounds = boundsOf(gun.positions);
    EXPECT_NEAR(0.5f, bounds.size().z, 0.12f);
    EXPECT_GT(bounds.size().z, 3.0f * bounds.size().x);
    // The muzzle is the part farthest ahead, near the line of the barrel.
    const auto muzzle = std::min_element(gun.positions.begin(), gun.positions.end(),
                                         [](Vec3 a, Vec3 b) { return a.z < b.z; });
    EXPECT_GT(muzzle->y, bounds.centre().y);
}

} // namespace
