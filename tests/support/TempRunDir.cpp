// Temporary run folders for tests that write the game's files.
#include "support/TempRunDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace test {

namespace fs = std::filesystem;

// Each object owns a uniquely named folder under the system's temporary directory, with a play
// folder beside a link to the built assets. The file helpers resolve names inside the play folder.
// Entering it changes the working directory of the whole process, so entered objects should be
// destroyed in reverse order of creation.
TempRunDir::TempRunDir(bool enter) : entered_(enter) {
    std::string pattern = (fs::temp_directory_path() / "skarnvale-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    root_ = pattern;
    playDir_ = root_ + "/play";
    fs::create_directories(playDir_);
    fs::create_directories(root_ + "/Skarnvale/videojuego");
    fs::create_directory_symlink(SKARNVALE_ASSET_TREE, root_ + "/Skarnvale/videojuego/Codigo");
    if (entered_) {
        // Saved before the move, so the destructor can go back.
        previousDir_ = fs::current_path().string();
        fs::current_path(playDir_);
    }
}

TempRunDir::~TempRunDir() {
    std::error_code ignored;
    if (entered_) {
        // Leaves the folder before deleting it. The error code overloads keep a failed clean-up
        // from throwing out of the destructor.
        fs::current_path(previousDir_, ignored);
    }
    // The asset link is removed without being followed, so the built tree stays intact.
    fs::remove_all(root_, ignored);
}

void TempRunDir::write(const std::string& name, const std::string& contents) const {
    std::ofstream out(file(name), std::ios::binary);
    out << contents;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream contents;
    // A file that could not be opened adds nothing, which gives the empty string.
    contents << in.rdbuf();
    return contents.str();
}

std::vector<std::string> readFileLines(const std::string& path) {
    std::istringstream text(readFile(path));
    std::vector<std::string> lines;
    // A final line end adds no extra entry: "a\nb\n" and "a\nb" both give two lines, and an empty
    // file gives none.
    for (std::string line; std::getline(text, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::string TempRunDir::read(const std::string& name) const {
    return readFile(file(name));
}

std::vector<std::string> TempRunDir::readLines(const std::string& name) const {
    return readFileLines(file(name));
}

bool TempRunDir::exists(const std::string& name) const {
    return fs::exists(file(name));
}

} // namespace test
