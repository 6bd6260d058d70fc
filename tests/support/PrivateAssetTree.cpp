// Mirroring the built asset tree as folders of links.
#include "support/PrivateAssetTree.h"

#include <filesystem>

namespace test {

namespace fs = std::filesystem;

// The run folder's single link to the built assets is swapped for real folders holding one link
// per file. Replacing an entry then affects this run alone.
std::string makePrivateAssetTree(const TempRunDir& run) {
    const fs::path tree = fs::path(run.playDir()) / ".." / "Skarnvale" / "videojuego" / "Codigo";
    fs::remove(tree); // the link TempRunDir made
    fs::create_directory(tree);
    const fs::path built = SKARNVALE_ASSET_TREE;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(built)) {
        // An entry "a/b.png" of the built tree lands at "a/b.png" under the private one. The
        // iterator yields a folder before its contents, so the parent already exists.
        const fs::path mirrored = tree / fs::relative(entry.path(), built);
        if (entry.is_directory()) {
            fs::create_directory(mirrored);
        } else {
            fs::create_symlink(entry.path(), mirrored);
        }
    }
    return fs::weakly_canonical(tree).string();
}

} // namespace test
