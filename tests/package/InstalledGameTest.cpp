// The game as its Debian package installs it: unpacked under a temporary root and started
// from an unrelated folder with a home of its own, as a player's menu entry starts it. The
// package is the one the test command builds, named by SKARNVALE_PACKAGE; without it these
// tests are skipped.
#include "support/GameProcess.h"
#include "support/Launch.h"
#include "support/ResultsScreen.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <stdexcept>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using test::GameProcess;
using test::Screenshot;

const std::string defaultSettings = "1024 768 1\n0\n87 83 68 65\n1\n1\n30\n0\n";

std::string makeTemporaryFolder(const std::string& name) {
    std::string pattern = (fs::temp_directory_path() / (name + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    return pattern;
}

// The menu picture is up once the JUGAR button's plate shows over the dark wall.
bool menuShown(const Screenshot& shot) {
    return shot.width > 0 && shot.meanBrightness(0.2, 0.6, 0.8, 0.85) > 40.0;
}

class InstalledGame : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        const char* package = std::getenv("SKARNVALE_PACKAGE");
        if (package == nullptr || *package == '\0') {
            return;
        }
        root_ = makeTemporaryFolder("skarnvale-installed");
        const std::string unpack = "dpkg-deb -x '" + std::string(package) + "' '" + root_ + "'";
        unpacked_ = std::system(unpack.c_str()) == 0;
    }
    static void TearDownTestSuite() {
        std::error_code ignored;
        if (!root_.empty()) {
            fs::remove_all(root_, ignored);
        }
    }

    void SetUp() override {
        if (root_.empty()) {
            GTEST_SKIP() << "SKARNVALE_PACKAGE names no package; scripts/test.sh builds one";
        }
        ASSERT_TRUE(unpacked_) << "dpkg-deb could not unpack " << std::getenv("SKARNVALE_PACKAGE");
        sandbox_ = makeTemporaryFolder("skarnvale-players");
        startFolder = sandbox_ + "/elsewhere";
        fs::create_directories(startFolder);
    }
    void TearDown() override {
        std::error_code ignored;
        if (!sandbox_.empty()) {
            fs::remove_all(sandbox_, ignored);
        }
    }

    std::string installed(const std::string& path) const { return root_ + "/usr/" + path; }

    // A new player's home folder, empty.
    std::string newHome(const std::string& name) const {
        const std::string home = sandbox_ + "/" + name;
        fs::create_directories(home);
        return home;
    }
    static std::string runFolderOf(const std::string& home) {
        return home + "/.local/share/skarnvale/play";
    }

    test::Launch startAs(const std::string& home, std::vector<std::string> arguments = {}) const {
        test::Launch how;
        how.binary = installed("games/skarnvale");
        how.arguments = std::move(arguments);
        how.workingFolder = startFolder;
        how.environment = {{"HOME", home}};
        how.unset = {"XDG_DATA_HOME"};
        return how;
    }

    std::string startFolder;

  private:
    static inline std::string root_;
    static inline bool unpacked_ = false;
    std::string sandbox_;
};

TEST_F(InstalledGame, LaysOutItsFilesWhereDebianKeepsThem) {
    const char* paths[] = {
        "games/skarnvale",
        "share/games/skarnvale/MenuPrincipal.jpg",
        "share/games/skarnvale/Holstein.DDS",
        "share/games/skarnvale/Shaders/menu.vert",
        "share/games/skarnvale/3D/arma.obj",
        "share/applications/org.skarnvale.Skarnvale.desktop",
        "share/metainfo/org.skarnvale.Skarnvale.metainfo.xml",
        "share/icons/hicolor/48x48/apps/org.skarnvale.Skarnvale.png",
        "share/icons/hicolor/64x64/apps/org.skarnvale.Skarnvale.png",
        "share/icons/hicolor/128x128/apps/org.skarnvale.Skarnvale.png",
        "share/icons/hicolor/256x256/apps/org.skarnvale.Skarnvale.png",
        "share/man/man6/skarnvale.6.gz",
        "share/doc/skarnvale/copyright",
        "share/doc/skarnvale/changelog.gz",
    };
    for (const char* path : paths) {
        EXPECT_TRUE(fs::is_regular_file(installed(path))) << path;
    }
    EXPECT_FALSE(fs::exists(installed("share/games/skarnvale/icons")));
}

TEST_F(InstalledGame, AnswersItsVersionAndRefusesAHomeItCannotUse) {
    const std::string home = newHome("ana");
    test::Finished version = test::runToEnd(startAs(home, {"--version"}));
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, std::string("skarnvale ") + SKARNVALE_VERSION + "\n");

    fs::create_directories(home + "/.local");
    std::ofstream(home + "/.local/share") << "not a folder\n";
    test::Finished refused = test::runToEnd(startAs(home));
    EXPECT_EQ(refused.exitCode, 1) << refused.out << refused.errors;
    EXPECT_NE(refused.errors.find(runFolderOf(home)), std::string::npos) << refused.errors;
    EXPECT_TRUE(fs::is_empty(startFolder));
}

// One player plays a game and quits; a second player finds none of it; the first comes back
// to their own settings.
TEST_F(InstalledGame, KeepsEachPlayersFilesInTheirHomeAndNoneWhereItWasStarted) {
    const std::string ana = newHome("ana");
    const std::string ben = newHome("ben");
    {
        GameProcess game(startAs(ana));
        ASSERT_TRUE(game.waitForWindow()) << game.output();
        EXPECT_EQ(game.windowWidth(), 1024);
        ASSERT_TRUE(game.waitForScreen(menuShown, GameProcess::Seconds(30)))
            << "the menu never showed\n"
            << game.output();
        game.click(0.48, 0.72); // JUGAR
        game.moveTo(0.0, 0.3);
        game.keyDown("a");
        // Per frame: a slower machine walks slower; the deadline only stops a broken game.
        const bool died = game.waitForOutput("muerto\n", GameProcess::Seconds(120));
        game.keyUp("a");
        ASSERT_TRUE(died) << game.output();
        // A click before the results are up is a press they never see.
        ASSERT_TRUE(test::waitForResults(game)) << "no results after the death";
        game.click(0.25, -0.8); // MENU, which stores the time
        const std::vector<std::string> scores = GameProcess::waitForFileLines(
            runFolderOf(ana) + "/puntuaciones.txt", test::startsWithAStoredTime);
        EXPECT_EQ(scores.size(), 10u);
        ASSERT_TRUE(game.waitForScreen(menuShown)) << "not back at the menu";
        game.click(0.48, -0.7); // SALIR
        EXPECT_EQ(game.waitForExit(), 0) << game.output();
    }
    EXPECT_EQ(test::readFile(runFolderOf(ana) + "/opciones.txt"), defaultSettings);
    EXPECT_TRUE(fs::equivalent(runFolderOf(ana) + "/../Skarnvale/videojuego/Codigo",
                               installed("share/games/skarnvale")));
    EXPECT_TRUE(fs::is_empty(startFolder)) << "the game wrote where it was started";

    // Ana's next start opens an 800 x 600 window; Ben's must not.
    const std::string anasSettings = "800 600 0\n0\n87 83 68 65\n1\n1\n30\n";
    std::ofstream(runFolderOf(ana) + "/opciones.txt") << anasSettings;
    const std::string anasScores = test::readFile(runFolderOf(ana) + "/puntuaciones.txt");
    {
        GameProcess game(startAs(ben));
        ASSERT_TRUE(game.waitForWindow()) << game.output();
        EXPECT_EQ(game.windowWidth(), 1024);
        EXPECT_EQ(game.windowHeight(), 768);
        ASSERT_TRUE(game.waitForScreen(menuShown, GameProcess::Seconds(30))) << game.output();
        game.click(0.48, -0.7); // SALIR
        EXPECT_EQ(game.waitForExit(), 0) << game.output();
    }
    EXPECT_EQ(test::readFile(runFolderOf(ben) + "/opciones.txt"), defaultSettings);
    // The best-results screen makes an empty table when it finds none: no time of Ana's.
    EXPECT_FALSE(
        test::startsWithAStoredTime(test::readFileLines(runFolderOf(ben) + "/puntuaciones.txt")));
    EXPECT_EQ(test::readFile(runFolderOf(ana) + "/opciones.txt"), anasSettings);
    EXPECT_EQ(test::readFile(runFolderOf(ana) + "/puntuaciones.txt"), anasScores);
    {
        GameProcess game(startAs(ana));
        ASSERT_TRUE(game.waitForWindow()) << game.output();
        EXPECT_EQ(game.windowWidth(), 800);
        EXPECT_EQ(game.windowHeight(), 600);
    }
    EXPECT_TRUE(fs::is_empty(startFolder)) << "the game wrote where it was started";
}

} // namespace
