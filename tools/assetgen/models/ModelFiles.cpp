// The table of model files and the writer that puts them into the asset tree.
#include "common/ObjFile.h"
#include "common/OutputDir.h"
#include "models/Models.h"

namespace assetgen {

const std::vector<ModelFile>& modelFiles() {
    // Budgets follow what llvmpipe draws in a frame with hundreds of instances on screen.
    static const std::vector<ModelFile> files = {
        {"plano.obj", "floor", 2, false, buildPlaneModel},
        {"cubo.obj", "cube", 12, true, buildCubeModel},
        {"arma.obj", "gun", 1500, true, buildGunModel},
        {"gema.obj", "gem", 60, true, buildGemModel},
        {"CALAVERAREC.obj", "skull", 200, true, buildSkullModel},
        {"daga.obj", "dagger", 200, true, buildDaggerModel},
        {"bala.obj", "bullet", 40, true, buildBulletModel},
        {"CALAVERAREC_medio.obj", "skullMiddle", 110, true, buildMiddleSkullModel},
        {"CALAVERAREC_lejos.obj", "skullFar", 64, true, buildFarSkullModel},
        {"bala_lejos.obj", "bulletFar", 12, true, buildFarBulletModel},
    };
    return files;
}

bool writeModels(const std::string& assetTree) {
    const std::string dir = joinPath(assetTree, "3D");
    if (!makeDirectories(dir)) {
        return false;
    }
    bool ok = true;
    for (const ModelFile& file : modelFiles()) {
        ok = writeObj(joinPath(dir, file.fileName), file.build(), file.label) && ok;
    }
    return ok;
}

} // namespace assetgen
