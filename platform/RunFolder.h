// The folder the game works in: where it was started when the asset tree is beside it
// (the build tree, the tests), otherwise the player's own folder under $XDG_DATA_HOME.
#pragma once

#include <string>

namespace platform {

// What the choice of a run folder depends on; every path absolute.
struct RunFolderInputs {
    std::string startFolder; // the working directory the game was started in
    std::string home;        // the player's home folder
    std::string xdgDataHome; // $XDG_DATA_HOME as set, "" when unset
    std::string assetTree;   // the asset tree to link to, "" when none was found
};

struct RunFolderChoice {
    // The folder to work in; empty when it could not be made.
    std::string folder;
    // Why the folder could not be made: one line naming it, for standard error.
    std::string error;
    // Something the player may want to know that does not stop the game (a kept folder,
    // no asset tree found): one line for the console, or empty.
    std::string note;
};

// "$XDG_DATA_HOME/skarnvale" when XDG_DATA_HOME is an absolute path, else
// "$HOME/.local/share/skarnvale" (a relative XDG_DATA_HOME is ignored); "" when neither
// gives an absolute path.
std::string userDataFolder(const std::string& home, const std::string& xdgDataHome);

// Chooses the run folder and lays it out on disk. A start folder whose
// "../Skarnvale/videojuego/Codigo" is a folder is kept and nothing is touched. Otherwise the
// run folder is "<userDataFolder>/play", made when missing, and its sibling
// "<userDataFolder>/Skarnvale/videojuego/Codigo" is a link to `assetTree`: made when
// missing, replaced when it is stale or points elsewhere, left alone when it is a real
// folder. A file in the way is never removed: that, or a folder that cannot be made or
// written, gives an `error` and no `folder`.
RunFolderChoice prepareRunFolder(const RunFolderInputs& inputs);

// The asset tree that belongs to the executable at `executable`: the installed one at
// "<prefix>/share/games/skarnvale" for "<prefix>/games/skarnvale", or a build tree's
// "Skarnvale/videojuego/Codigo" beside it; "" when neither is a folder or `executable` is
// not an absolute path.
std::string findAssetTree(const std::string& executable);

// Reads the start folder, HOME, XDG_DATA_HOME and the executable's own path, prepares the
// run folder and makes it the working directory. On failure prints the one error line on
// standard error and returns false, having changed nothing else.
bool enterRunFolder();

} // namespace platform
