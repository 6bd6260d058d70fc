// The dagger, point down: a leaf blade of diamond section, a cross guard, a wrapped grip and
// a faceted pommel. Drawn as it will look once the game doubles its height, then halved.
#include "common/Geometry.h"
#include "models/Models.h"

namespace assetgen {

namespace {

// A lathe along +z turned to stand along +y.
const Mat3 kStandUp = rotationX(-kPi / 2.0f);
// A lathe along +z turned to lie along +x.
const Mat3 kLieAlongX = rotationY(kPi / 2.0f);

Mesh lathe(const std::vector<LatheRing>& rings, int sides, float startAngle, int smoothGroup) {
    Mesh part;
    addLathe(part, rings, sides, startAngle, smoothGroup);
    return part;
}

} // namespace

Mesh buildDaggerModel() {
    Mesh dagger;

    // Four sides with corners on x and z: the edges at +-x, the ridges at +-z, flat facets.
    Mesh blade =
        lathe({{-1.6f, 0.0f}, {-1.2f, 0.22f}, {-0.55f, 0.3f}, {0.05f, 0.27f}, {0.3f, 0.2f}}, 4,
              0.0f, kFlat);
    blade.transform(Mat3{{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 0.28f}} * kStandUp);
    dagger.append(blade);

    // Cross guard: a bar swelling into knobs at both ends, over a bevelled centre block.
    Mesh guard = lathe({{-0.7f, 0.0f},
                        {-0.6f, 0.11f},
                        {-0.46f, 0.07f},
                        {0.46f, 0.07f},
                        {0.6f, 0.11f},
                        {0.7f, 0.0f}},
                       6, 0.0f, 1);
    guard.transform(kLieAlongX, {0.0f, 0.32f, 0.0f});
    dagger.append(guard);
    addBox(dagger, {0.0f, 0.32f, 0.0f}, {0.24f, 0.13f, 0.12f}, 0.045f);

    // Grip: slightly barrel-shaped between two narrower ends.
    Mesh grip =
        lathe({{0.4f, 0.075f}, {0.54f, 0.1f}, {0.94f, 0.1f}, {1.08f, 0.075f}}, 6, kPi / 6.0f, 2);
    grip.transform(kStandUp);
    dagger.append(grip);

    // Pommel: a six-sided jewel on top.
    Mesh pommel =
        lathe({{1.0f, 0.0f}, {1.19f, 0.18f}, {1.3f, 0.15f}, {1.44f, 0.0f}}, 6, 0.0f, kFlat);
    pommel.transform(kStandUp);
    dagger.append(pommel);

    // The game stretches the dagger to twice its height.
    dagger.transform({{1.0f, 0.0f, 0.0f}, {0.0f, 0.5f, 0.0f}, {0.0f, 0.0f, 1.0f}});
    return dagger;
}

} // namespace assetgen
