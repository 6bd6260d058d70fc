// Choosing and laying out the run folder with plain POSIX calls: each step says in one line
// what stood in its way, and nothing the player already has there is removed.
#include "platform/RunFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

namespace fs = std::filesystem;

// Where the game's relative asset path leads from a folder.
const std::string assetPathFromRunFolder = "../Skarnvale/videojuego/Codigo";

bool isAbsolute(const std::string& path) {
    return !path.empty() && path[0] == '/';
}

bool isFolder(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Both paths lead to the same existing file or folder.
bool sameFile(const std::string& a, const std::string& b) {
    struct stat first {};
    struct stat second {};
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

std::string parentOf(const std::string& path) {
    return fs::path(path).parent_path().string();
}

// Why a call on `path` failed with `error`, in the words of the game's console.
std::string reasonFor(int error, const std::string& path) {
    switch (error) {
    case EACCES:
    case EPERM:
        return "sin permiso para escribir en " + parentOf(path);
    case EROFS:
        return parentOf(path) + " es de solo lectura";
    case ENOSPC:
    case EDQUOT:
        return "no queda espacio en el disco";
    default:
        return std::strerror(error);
    }
}

// Makes `path` and its missing parents (mode 0700, as the XDG rules ask for data folders);
// on failure returns why, and leaves whatever already stood there as it was.
std::string makeFolders(const std::string& path) {
    std::string prefix;
    for (const fs::path& part : fs::path(path)) {
        prefix = part == "/" ? "/" : (fs::path(prefix) / part).string();
        struct stat info {};
        if (::stat(prefix.c_str(), &info) == 0) {
            if (!S_ISDIR(info.st_mode)) {
                return prefix + " es un fichero, no una carpeta";
            }
            continue;
        }
        if (errno != ENOENT) {
            return reasonFor(errno, prefix);
        }
        // Another start of the game may make the same folder at the same moment.
        if (::mkdir(prefix.c_str(), 0700) != 0 && !(errno == EEXIST && isFolder(prefix))) {
            return reasonFor(errno, prefix);
        }
    }
    return "";
}

// Points `link` at `target`: made when missing, replaced (atomically, through a link of
// this process's own beside it) when it leads anywhere else or nowhere, kept when it is a
// real folder. Returns why it failed, or "" with `note` set when a folder was kept.
std::string linkAssetTree(const std::string& link, const std::string& target, std::string& note) {
    struct stat info {};
    if (::lstat(link.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) {
            note = "Se usa la carpeta " + link + " tal como esta, sin enlazarla con " + target;
            return "";
        }
        if (!S_ISLNK(info.st_mode)) {
            return link + " es un fichero, no un enlace a los recursos del juego";
        }
        if (sameFile(link, target)) {
            return "";
        }
        const std::string fresh = link + ".enlace-" + std::to_string(::getpid());
        ::unlink(fresh.c_str());
        if (::symlink(target.c_str(), fresh.c_str()) != 0) {
            return reasonFor(errno, fresh);
        }
        if (::rename(fresh.c_str(), link.c_str()) != 0) {
            const int error = errno;
            ::unlink(fresh.c_str());
            return reasonFor(error, link);
        }
        return "";
    }
    if (errno != ENOENT) {
        return reasonFor(errno, link);
    }
    if (::symlink(target.c_str(), link.c_str()) != 0 &&
        !(errno == EEXIST && sameFile(link, target))) {
        return reasonFor(errno, link);
    }
    return "";
}

} // namespace

std::string userDataFolder(const std::string& home, const std::string& xdgDataHome) {
    if (isAbsolute(xdgDataHome)) {
        return (fs::path(xdgDataHome) / "skarnvale").string();
    }
    if (isAbsolute(home)) {
        return (fs::path(home) / ".local/share/skarnvale").string();
    }
    return "";
}

RunFolderChoice prepareRunFolder(const RunFolderInputs& inputs) {
    RunFolderChoice choice;
    const std::string dataFolder = userDataFolder(inputs.home, inputs.xdgDataHome);
    const std::string runFolder = dataFolder.empty() ? "" : dataFolder + "/play";

    // The build tree and the tests start the game beside its assets: they keep that folder.
    // Started in the run folder itself, the game goes on below, so its link is checked.
    const bool startedInRunFolder = !runFolder.empty() && sameFile(inputs.startFolder, runFolder);
    if (isAbsolute(inputs.startFolder) && !startedInRunFolder &&
        isFolder(inputs.startFolder + "/" + assetPathFromRunFolder)) {
        choice.folder = inputs.startFolder;
        return choice;
    }
    if (runFolder.empty()) {
        choice.error = "No se puede crear la carpeta de la partida: HOME no es una ruta absoluta";
        return choice;
    }
    std::string why = makeFolders(runFolder);
    if (why.empty() && ::access(runFolder.c_str(), W_OK | X_OK) != 0) {
        why = "sin permiso para escribir en " + runFolder;
    }
    if (!why.empty()) {
        choice.error = "No se puede crear la carpeta de la partida " + runFolder + ": " + why;
        return choice;
    }

    const std::string link = dataFolder + "/Skarnvale/videojuego/Codigo";
    if (inputs.assetTree.empty()) {
        choice.note = "No se encuentran los recursos del juego instalados; se juega en " +
                      runFolder + " con lo que haya en " + link;
        choice.folder = runFolder;
        return choice;
    }
    why = makeFolders(parentOf(link));
    if (why.empty()) {
        why = linkAssetTree(link, inputs.assetTree, choice.note);
    }
    if (!why.empty()) {
        choice.error = "No se pueden enlazar los recursos del juego en " + link + ": " + why;
        return choice;
    }
    choice.folder = runFolder;
    return choice;
}

std::string findAssetTree(const std::string& executable) {
    // Without its own absolute path the game cannot tell where it was installed.
    if (!isAbsolute(executable)) {
        return "";
    }
    const fs::path folder = fs::path(executable).parent_path();
    for (const fs::path& candidate :
         {folder / "../share/games/skarnvale", folder / "Skarnvale/videojuego/Codigo"}) {
        if (isFolder(candidate.string())) {
            std::error_code ignored;
            return fs::canonical(candidate, ignored).string();
        }
    }
    return "";
}

bool enterRunFolder() {
    RunFolderInputs inputs;
    std::error_code error;
    inputs.startFolder = fs::current_path(error).string();
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') {
        inputs.home = home;
    } else if (const passwd* user = ::getpwuid(::getuid())) {
        inputs.home = user->pw_dir;
    }
    const char* xdgDataHome = std::getenv("XDG_DATA_HOME");
    inputs.xdgDataHome = xdgDataHome != nullptr ? xdgDataHome : "";
    inputs.assetTree = findAssetTree(fs::read_symlink("/proc/self/exe", error).string());

    const RunFolderChoice choice = prepareRunFolder(inputs);
    if (!choice.error.empty()) {
        std::cerr << choice.error << std::endl;
        return false;
    }
    if (!choice.note.empty()) {
        std::cout << choice.note << std::endl;
    }
    if (choice.folder != inputs.startFolder && ::chdir(choice.folder.c_str()) != 0) {
        std::cerr << "No se puede entrar en la carpeta de la partida " << choice.folder << ": "
                  << std::strerror(errno) << std::endl;
        return false;
    }
    return true;
}

} // namespace platform
