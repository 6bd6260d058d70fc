// The seven 3D models of the game, and coarser stand-ins for the skull and the bullet that
// the game draws when one is small on screen, built in code and written as OBJ files under
// "3D/".
//
// How the game places them: model matrix = inverse(lookAt(position, position + direction,
// up)) x scale, so a model's local -z points along the entity's facing, +y is up and +x is
// its right. Back faces are culled, so every triangle winds counter-clockwise seen from
// outside and every shape is closed (but the floor square).
#pragma once

#include "common/Mesh.h"

#include <string>
#include <vector>

namespace assetgen {

// The cube with corners at +-1 on every axis, flat faces: skull bursts and dropped gems.
Mesh buildCubeModel();
// The square y = 0, -1 to 1 in x and z, facing up.
Mesh buildPlaneModel();
// A skull about 1 unit in radius around the origin, its face towards -z.
Mesh buildSkullModel();
// The skull for a middle distance: the full skull's outline, eye and nose pits and jaw gap
// on a coarser grid, at most 110 triangles.
Mesh buildMiddleSkullModel();
// The skull for a distance: the same size, outline, eye pits and jaw in 60 triangles.
Mesh buildFarSkullModel();
// A dagger pointing down, 1.5 units tall around the origin; the game doubles its height.
Mesh buildDaggerModel();
// A brilliant-cut gem about 1 unit in radius, table up.
Mesh buildGemModel();
// A pointed bullet about 1 unit in radius, nose towards -z.
Mesh buildBulletModel();
// The bullet for a distance: a cone on the bullet's base, the same from behind, 12 triangles.
Mesh buildFarBulletModel();
// The first-person gun in the player's frame: the eye is at (0, 0.5, 0) looking along -z,
// and the gun sits in the lower right of the view.
Mesh buildGunModel();

struct ModelFile {
    const char* fileName; // under "3D/" of the asset tree
    const char* label;    // one word, written as the file's comment line
    int triangleBudget;
    bool closed; // every edge shared by two triangles
    Mesh (*build)();
};

// Every model file the game loads, in a fixed order.
const std::vector<ModelFile>& modelFiles();

// Writes every model into "3D/" of `assetTree`, creating the folder; prints what failed and
// returns false when any file could not be written.
bool writeModels(const std::string& assetTree);

} // namespace assetgen
