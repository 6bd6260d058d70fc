// The first-person gun: a heavy sci-fi revolver, built along -z around its own frame and
// then placed in the player's frame so it shows in the lower right of the view.
#include "common/Geometry.h"
#include "models/Models.h"

namespace assetgen {

namespace {

Mesh lathe(const std::vector<LatheRing>& rings, int sides, float startAngle, int smoothGroup) {
    Mesh part;
    addLathe(part, rings, sides, startAngle, smoothGroup);
    return part;
}

Mesh box(Vec3 centre, Vec3 halfSize, float bevel) {
    Mesh part;
    addBox(part, centre, halfSize, bevel);
    return part;
}

// A bevelled box turned about x by `tilt` radians around its own centre.
Mesh tiltedBox(Vec3 centre, Vec3 halfSize, float bevel, float tilt) {
    Mesh part = box({0.0f, 0.0f, 0.0f}, halfSize, bevel);
    part.transform(rotationX(tilt), centre);
    return part;
}

// A lathe along z (its rings' axial values are z) moved to run through (x, y).
Mesh alongZ(const std::vector<LatheRing>& rings, int sides, float x, float y, int group) {
    Mesh part = lathe(rings, sides, kPi / static_cast<float>(sides), group);
    part.transform({}, {x, y, 0.0f});
    return part;
}

} // namespace

Mesh buildGunModel() {
    Mesh gun;
    // Frame behind the cylinder, and the top strap over it to the barrel.
    gun.append(box({0.0f, 0.0f, 0.02f}, {0.03f, 0.042f, 0.08f}, 0.008f));
    gun.append(box({0.0f, 0.043f, -0.06f}, {0.022f, 0.009f, 0.1f}, 0.004f));
    gun.append(box({0.0f, -0.034f, -0.1f}, {0.02f, 0.01f, 0.05f}, 0.004f));

    // The cylinder, with a bevel at each end, slightly below the barrel's line.
    gun.append(alongZ({{-0.15f, 0.034f}, {-0.144f, 0.044f}, {-0.062f, 0.044f}, {-0.056f, 0.034f}},
                      12, 0.0f, 0.0f, 1));

    // The cylinder's axis pin, showing at its front.
    gun.append(alongZ({{-0.162f, 0.007f}, {-0.14f, 0.007f}}, 8, 0.0f, 0.0f, 4));

    // A power cell on the side that faces the player, with a round stud in it.
    gun.append(box({-0.031f, 0.0f, 0.025f}, {0.005f, 0.026f, 0.052f}, 0.003f));
    Mesh stud = lathe({{0.03f, 0.015f}, {0.039f, 0.015f}, {0.043f, 0.01f}}, 10, 0.0f, 5);
    stud.transform(rotationY(-kPi / 2.0f), {0.0f, 0.0f, 0.025f});
    gun.append(stud);

    // Barrel with a muzzle collar, and the shroud under it.
    gun.append(alongZ(
        {{-0.41f, 0.013f}, {-0.405f, 0.02f}, {-0.372f, 0.02f}, {-0.366f, 0.016f}, {-0.14f, 0.016f}},
        12, 0.0f, 0.02f, 2));
    gun.append(box({0.0f, -0.006f, -0.265f}, {0.013f, 0.014f, 0.115f}, 0.005f));
    // A rib along the top of the barrel carries the line of sight to the front blade.
    gun.append(box({0.0f, 0.039f, -0.27f}, {0.0055f, 0.005f, 0.125f}, 0.002f));
    // Energy coils round the barrel.
    for (float z : {-0.2f, -0.25f, -0.3f}) {
        gun.append(alongZ({{z - 0.009f, 0.026f}, {z + 0.009f, 0.026f}}, 10, 0.0f, 0.02f, 3));
    }

    // Sights: a blade at the muzzle, a notch of two posts at the back of the strap.
    gun.append(box({0.0f, 0.048f, -0.385f}, {0.0035f, 0.01f, 0.012f}, 0.0015f));
    for (float x : {-0.012f, 0.012f}) {
        gun.append(box({x, 0.058f, 0.065f}, {0.006f, 0.01f, 0.012f}, 0.002f));
    }

    // Hammer leaning back, grip raked back with a heavier butt.
    gun.append(tiltedBox({0.0f, 0.045f, 0.11f}, {0.008f, 0.022f, 0.01f}, 0.003f, -0.5f));
    gun.append(tiltedBox({0.0f, -0.1f, 0.1f}, {0.026f, 0.085f, 0.034f}, 0.012f, -0.35f));
    gun.append(tiltedBox({0.0f, -0.185f, 0.135f}, {0.03f, 0.014f, 0.04f}, 0.006f, -0.35f));
    for (float x : {-0.027f, 0.027f}) {
        gun.append(tiltedBox({x, -0.1f, 0.1f}, {0.004f, 0.06f, 0.024f}, 0.003f, -0.35f));
    }

    // Trigger guard and trigger.
    gun.append(box({0.0f, -0.08f, -0.015f}, {0.006f, 0.005f, 0.06f}, 0.002f));
    gun.append(box({0.0f, -0.062f, -0.072f}, {0.006f, 0.02f, 0.005f}, 0.002f));
    gun.append(tiltedBox({0.0f, -0.058f, -0.02f}, {0.004f, 0.016f, 0.004f}, 0.0015f, 0.3f));

    // Into the player's frame: lower right of the eye at (0, 0.5, 0), pointing ahead.
    gun.transform({}, {0.12f, 0.37f, -0.44f});
    gun.creaseDegrees = 40.0f;
    return gun;
}

} // namespace assetgen
