// Where the game keeps its files: beside the assets when started there, otherwise in the
// player's own data folder, whose link to the asset tree is made and repaired at each start
// without ever removing what the player has there.
#include "platform/RunFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

namespace fs = std::filesystem;

// A throw-away world: a home, an asset tree, and folders to start the game from.
class Sandbox {
  public:
    Sandbox() {
        std::string pattern = (fs::temp_directory_path() / "skarnvale-runfolder-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("mkdtemp failed");
        }
        root = pattern;
        fs::create_directories(assetTree() + "/Shaders");
        fs::create_directories(home());
        fs::create_directories(elsewhere());
    }
    ~Sandbox() {
        std::error_code ignored;
        fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(root, ignored);
    }
    std::string assetTree() const { return root + "/usr/share/games/skarnvale"; }
    std::string home() const { return root + "/home"; }
    std::string elsewhere() const { return root + "/elsewhere"; }
    std::string dataFolder() const { return home() + "/.local/share/skarnvale"; }
    std::string runFolder() const { return dataFolder() + "/play"; }
    std::string link() const { return dataFolder() + "/Skarnvale/videojuego/Codigo"; }

    platform::RunFolderInputs startedFrom(const std::string& folder) const {
        return {folder, home(), "", assetTree()};
    }

    std::string root;
};

void writeFile(const std::string& path, const std::string& contents) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path) << contents;
}

std::string linkTarget(const std::string& path) {
    std::error_code error;
    return fs::read_symlink(path, error).string();
}

TEST(RunFolder, DataFolderFollowsTheXdgRules) {
    struct Case {
        const char* home;
        const char* xdgDataHome;
        const char* expected;
    };
    const Case cases[] = {
        {"/home/ana", "", "/home/ana/.local/share/skarnvale"},
        {"/home/ana", "/srv/datos", "/srv/datos/skarnvale"},
        {"/home/ana", "datos/relativos", "/home/ana/.local/share/skarnvale"},
        {"/home/ana", "~/datos", "/home/ana/.local/share/skarnvale"},
        {"", "/srv/datos", "/srv/datos/skarnvale"},
        {"relativo", "", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::userDataFolder(c.home, c.xdgDataHome), c.expected)
            << "HOME=" << c.home << " XDG_DATA_HOME=" << c.xdgDataHome;
    }
}

TEST(RunFolder, AFolderBesideTheAssetTreeIsKeptAndNothingIsMade) {
    Sandbox box;
    // Laid out like build/play beside build/Skarnvale/videojuego/Codigo, the tree a link.
    const std::string buildTree = box.root + "/build";
    fs::create_directories(buildTree + "/play");
    fs::create_directories(buildTree + "/Skarnvale/videojuego");
    fs::create_directory_symlink(box.assetTree(), buildTree + "/Skarnvale/videojuego/Codigo");

    const platform::RunFolderChoice choice =
        platform::prepareRunFolder(box.startedFrom(buildTree + "/play"));
    EXPECT_EQ(choice.folder, buildTree + "/play");
    EXPECT_EQ(choice.error, "");
    EXPECT_FALSE(fs::exists(box.home() + "/.local")) << "the home was touched";
}

TEST(RunFolder, AFreshHomeGetsTheRunFolderAndItsLink) {
    Sandbox box;
    const platform::RunFolderChoice choice =
        platform::prepareRunFolder(box.startedFrom(box.elsewhere()));
    ASSERT_EQ(choice.error, "");
    EXPECT_EQ(choice.folder, box.runFolder());
    EXPECT_TRUE(fs::is_directory(box.runFolder()));
    EXPECT_EQ(linkTarget(box.link()), box.assetTree());
    // The game's own relative path now reaches the tree from the run folder.
    EXPECT_TRUE(fs::is_directory(box.runFolder() + "/../Skarnvale/videojuego/Codigo/Shaders"));
    EXPECT_TRUE(fs::is_empty(box.elsewhere())) << "the start folder was written to";
    // Private to the player, as the XDG rules ask for new data folders.
    EXPECT_EQ(fs::status(box.dataFolder()).permissions() & fs::perms::all, fs::perms::owner_all);

    // A second start finds everything in place and changes nothing.
    writeFile(box.runFolder() + "/opciones.txt", "800 600 0\n");
    const platform::RunFolderChoice again =
        platform::prepareRunFolder(box.startedFrom(box.elsewhere()));
    EXPECT_EQ(again.folder, box.runFolder());
    EXPECT_EQ(again.note, "");
    EXPECT_EQ(linkTarget(box.link()), box.assetTree());
}

TEST(RunFolder, AnAbsoluteXdgDataHomeIsUsedAndARelativeOneIgnored) {
    Sandbox box;
    const std::string data = box.root + "/data";
    platform::RunFolderInputs inputs{box.elsewhere(), box.home(), data, box.assetTree()};
    EXPECT_EQ(platform::prepareRunFolder(inputs).folder, data + "/skarnvale/play");
    EXPECT_FALSE(fs::exists(box.home() + "/.local"));

    // Taken as it is, it would land in the folder the game was started from; it must not.
    inputs.xdgDataHome = "data-relativa";
    const fs::path previous = fs::current_path();
    fs::current_path(box.elsewhere());
    const platform::RunFolderChoice choice = platform::prepareRunFolder(inputs);
    fs::current_path(previous);
    EXPECT_EQ(choice.folder, box.runFolder());
    EXPECT_TRUE(fs::is_empty(box.elsewhere()));
}

std::string firstLine(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

// A link left by an older install, one pointing at another tree, one that reaches the right
// tree by another path, and a real folder: the first two are repaired, the others kept.
TEST(RunFolder, StaleOrWrongLinksAreRepairedAndARealFolderIsKept) {
    enum class After { LinkedToTheTree, Unchanged, KeptFolder };
    struct Case {
        const char* name;
        std::function<void(const Sandbox&)> prepare;
        After after;
    };
    const Case cases[] = {
        {"stale link",
         [](const Sandbox& box) {
             fs::create_directory_symlink(box.root + "/gone/usr/share/games/skarnvale", box.link());
         },
         After::LinkedToTheTree},
        {"link to another tree",
         [](const Sandbox& box) {
             fs::create_directories(box.root + "/other");
             fs::create_directory_symlink(box.root + "/other", box.link());
         },
         After::LinkedToTheTree},
        {"relative link to the same tree",
         [](const Sandbox& box) {
             fs::create_directory_symlink(
                 fs::relative(box.assetTree(), fs::path(box.link()).parent_path()), box.link());
         },
         After::Unchanged},
        {"real folder",
         [](const Sandbox& box) { writeFile(box.link() + "/mine.txt", "do not lose me"); },
         After::KeptFolder},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sandbox box;
        fs::create_directories(fs::path(box.link()).parent_path());
        c.prepare(box);
        const std::string before = linkTarget(box.link());

        const platform::RunFolderChoice choice =
            platform::prepareRunFolder(box.startedFrom(box.elsewhere()));
        EXPECT_EQ(choice.error, "");
        EXPECT_EQ(choice.folder, box.runFolder());
        switch (c.after) {
        case After::LinkedToTheTree:
            EXPECT_EQ(linkTarget(box.link()), box.assetTree());
            break;
        case After::Unchanged:
            EXPECT_EQ(linkTarget(box.link()), before);
            break;
        case After::KeptFolder:
            EXPECT_FALSE(fs::is_symlink(box.link()));
            EXPECT_EQ(firstLine(box.link() + "/mine.txt"), "do not lose me");
            EXPECT_NE(choice.note.find(box.link()), std::string::npos) << choice.note;
            break;
        }
        // The link alone beside it: no half-made replacement left over.
        size_t entries = 0;
        for ([[maybe_unused]] const auto& entry :
             fs::directory_iterator(fs::path(box.link()).parent_path())) {
            ++entries;
        }
        EXPECT_EQ(entries, 1u);
    }
}

TEST(RunFolder, StartedInTheRunFolderItselfItsLinkIsStillRepaired) {
    Sandbox box;
    fs::create_directories(box.runFolder());
    fs::create_directories(box.root + "/other");
    fs::create_directories(fs::path(box.link()).parent_path());
    fs::create_directory_symlink(box.root + "/other", box.link());

    const platform::RunFolderChoice choice =
        platform::prepareRunFolder(box.startedFrom(box.runFolder()));
    EXPECT_EQ(choice.folder, box.runFolder());
    EXPECT_EQ(linkTarget(box.link()), box.assetTree());
}

// What stands in the way is named and left exactly as it was.
TEST(RunFolder, AFileInTheWayIsAnErrorNamingTheFolderAndIsNotTouched) {
    struct Case {
        const char* name;
        const char* blockedPath; // relative to the home
        const char* namedInError;
    };
    const Case cases[] = {
        {"file where .local/share is", ".local/share", "/.local/share/skarnvale/play"},
        {"file where the run folder is", ".local/share/skarnvale/play",
         "/.local/share/skarnvale/play"},
        {"file where the link goes", ".local/share/skarnvale/Skarnvale/videojuego/Codigo",
         "/.local/share/skarnvale/Skarnvale/videojuego/Codigo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sandbox box;
        const std::string blocked = box.home() + "/" + c.blockedPath;
        writeFile(blocked, "player's file");

        const platform::RunFolderChoice choice =
            platform::prepareRunFolder(box.startedFrom(box.elsewhere()));
        EXPECT_EQ(choice.folder, "");
        EXPECT_NE(choice.error.find(box.home() + c.namedInError), std::string::npos)
            << choice.error;
        EXPECT_NE(choice.error.find("es un fichero"), std::string::npos) << choice.error;
        EXPECT_EQ(choice.error.find('\n'), std::string::npos) << "one line";
        EXPECT_EQ(firstLine(blocked), "player's file");
        EXPECT_TRUE(fs::is_empty(box.elsewhere()));
    }
}

TEST(RunFolder, WithoutAnAssetTreeTheRunFolderIsStillUsedAndNoLinkIsMade) {
    Sandbox box;
    platform::RunFolderInputs inputs = box.startedFrom(box.elsewhere());
    inputs.assetTree = "";
    const platform::RunFolderChoice choice = platform::prepareRunFolder(inputs);
    EXPECT_EQ(choice.folder, box.runFolder());
    EXPECT_FALSE(fs::exists(fs::symlink_status(box.link())));
    EXPECT_NE(choice.note, "");
}

TEST(RunFolder, TheAssetTreeIsFoundFromTheExecutablesPlace) {
    Sandbox box;
    // Installed: <prefix>/games/skarnvale beside <prefix>/share/games/skarnvale.
    writeFile(box.root + "/usr/games/skarnvale", "");
    EXPECT_EQ(platform::findAssetTree(box.root + "/usr/games/skarnvale"), box.assetTree());
    // A build tree: build/skarnvale beside build/Skarnvale/videojuego/Codigo.
    fs::create_directories(box.root + "/build/Skarnvale/videojuego/Codigo");
    writeFile(box.root + "/build/skarnvale", "");
    EXPECT_EQ(platform::findAssetTree(box.root + "/build/skarnvale"),
              box.root + "/build/Skarnvale/videojuego/Codigo");
    writeFile(box.elsewhere() + "/skarnvale", "");
    EXPECT_EQ(platform::findAssetTree(box.elsewhere() + "/skarnvale"), "");
    // An unknown or relative path (no /proc) is not taken from the working directory, even
    // where that would find a tree.
    const fs::path previous = fs::current_path();
    fs::current_path(box.root + "/usr/games");
    const std::string unknown = platform::findAssetTree("");
    const std::string relative = platform::findAssetTree("skarnvale");
    fs::current_path(previous);
    EXPECT_EQ(unknown, "");
    EXPECT_EQ(relative, "");
}

} // namespace
