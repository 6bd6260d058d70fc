// What the game answers before it opens anything: --help, --version and bad options, and a
// run folder it cannot make. The real program is started for each, without a display, so a
// start that went on to open a window fails instead of hanging.
#include "app/CommandLine.h"
#include "support/Launch.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Checks the start-up answers at two levels: app::answerCommandLine called directly with string
// streams, then the real program run to its end. The program runs get a Sandbox, whose launch()
// points HOME into a temporary tree and starts from a separate empty folder. Counting the entries
// in both folders afterwards shows whether a run left anything behind.
const std::string version = std::string("skarnvale ") + SKARNVALE_VERSION + "\n";

// Walks a table of argument lists. No exit code means that nothing was answered and the game
// should go on to start. The first of two valid options wins, as with "--version" before "--help",
// yet an unknown word after "--help" still gives exit code 2.
TEST(CommandLine, AnswersHelpVersionAndBadOptionsWithTheirExitCodes) {
    struct Case {
        std::vector<std::string> arguments;
        std::optional<int> exitCode;
        const char* out;    // text the standard output starts with ("" for none)
        const char* errors; // text standard error holds ("" for none)
    };
    const Case cases[] = {
        {{}, std::nullopt, "", ""},
        {{"--version"}, 0, "skarnvale ", ""},
        {{"--help"}, 0, "Uso: skarnvale", ""},
        {{"-h"}, 0, "Uso: skarnvale", ""},
        {{"--version", "--help"}, 0, "skarnvale ", ""},
        {{"--fullscreen"}, 2, "", "opcion desconocida '--fullscreen'"},
        // freeglut's own options were once taken from here; they are not the game's.
        {{"-geometry", "800x600"}, 2, "", "opcion desconocida '-geometry'"},
        {{"--help", "partida.txt"}, 2, "", "opcion desconocida 'partida.txt'"},
    };
    for (const Case& c : cases) {
        std::ostringstream out;
        std::ostringstream errors;
        const std::optional<int> exitCode = app::answerCommandLine(c.arguments, out, errors);
        const std::string label = c.arguments.empty() ? "(none)" : c.arguments[0];
        EXPECT_EQ(exitCode, c.exitCode) << label;
        // rfind with position 0 can only match at the very start, so this is a prefix test. An
        // empty prefix matches any text, which is why the next check asks for exactly empty
        // output.
        EXPECT_EQ(out.str().rfind(c.out, 0), 0u) << label << ": " << out.str();
        if (*c.out == '\0') {
            EXPECT_EQ(out.str(), "") << label;
        }
        // Searching for an empty string succeeds at once, so the rows without an error text need
        // the stricter check below.
        EXPECT_NE(errors.str().find(c.errors), std::string::npos) << label << ": " << errors.str();
        if (*c.errors == '\0') {
            EXPECT_EQ(errors.str(), "") << label;
        } else {
            EXPECT_NE(errors.str().find("Uso: skarnvale"), std::string::npos) << "usage follows";
        }
    }
}

// A temporary home and an unrelated folder to start the game from.
class Sandbox {
  public:
    // Makes the whole tree or throws, so a test never runs with a half-built sandbox.
    Sandbox() {
        std::string pattern = (fs::temp_directory_path() / "skarnvale-start-XXXXXX").string();
        // mkdtemp overwrites the six X characters in place, so it needs the string's own writable
        // buffer; afterwards pattern holds the real path.
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("mkdtemp failed");
        }
        root = pattern;
        home = root + "/home";
        startFolder = root + "/elsewhere";
        fs::create_directories(home);
        fs::create_directories(startFolder);
        // Another user (the read-only case) must be able to reach both.
        fs::permissions(root, fs::perms::group_exec | fs::perms::others_exec,
                        fs::perm_options::add);
    }
    // Owner rights come back first, since entries cannot be deleted from a folder without write
    // permission. The error-code overloads keep a failed clean-up from throwing out of the
    // destructor.
    ~Sandbox() {
        std::error_code ignored;
        fs::permissions(home, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(root, ignored);
    }
    // A copy would delete the same tree a second time, possibly while the other object still uses
    // it.
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

    test::Launch launch(const std::vector<std::string>& arguments) const {
        test::Launch how;
        how.arguments = arguments;
        how.workingFolder = startFolder;
        how.environment = {{"HOME", home}};
        // With XDG_DATA_HOME inherited, the run folder could land outside the sandbox; the tests
        // expect it under HOME.
        how.unset = {"DISPLAY", "XDG_DATA_HOME"};
        return how;
    }

    std::string root;
    std::string home;
    std::string startFolder;
};

// Counts files and folders at any depth: a folder "a" holding only "b" gives 2.
size_t entriesIn(const std::string& folder) {
    size_t count = 0;
    for (auto it = fs::recursive_directory_iterator(folder);
         it != fs::recursive_directory_iterator(); ++it) {
        ++count;
    }
    return count;
}

TEST(Start, VersionAndHelpPrintAndExitWithoutADisplayOrAnyFolder) {
    Sandbox box;
    test::Finished versionRun = test::runToEnd(box.launch({"--version"}));
    EXPECT_EQ(versionRun.exitCode, 0) << versionRun.errors;
    EXPECT_EQ(versionRun.out, version);
    EXPECT_EQ(versionRun.errors, "");

    test::Finished help = test::runToEnd(box.launch({"--help"}));
    EXPECT_EQ(help.exitCode, 0) << help.errors;
    EXPECT_NE(help.out.find("--version"), std::string::npos) << help.out;
    EXPECT_EQ(help.errors, "");

    test::Finished bad = test::runToEnd(box.launch({"--fullscreen"}));
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_EQ(bad.out, "");
    EXPECT_NE(bad.errors.find("Uso: skarnvale"), std::string::npos) << bad.errors;

    // Checked after all three runs, so a folder made by any of them fails here.
    EXPECT_EQ(entriesIn(box.home), 0u) << "a run folder was made";
    EXPECT_EQ(entriesIn(box.startFolder), 0u);
}

TEST(Start, ARunFolderThatCannotBeMadeEndsTheStartWithOneLineAndExitCode1) {
    struct Case {
        const char* name;
        bool readOnlyHome;
        const char* why;
    };
    const Case cases[] = {
        {"file in the way", false, "es un fichero"},
        {"read-only home", true, "sin permiso"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new sandbox for each case keeps the changed permissions and the blocking file from
        // reaching the next one.
        Sandbox box;
        const std::string& home = box.home;
        test::Launch how = box.launch({});
        if (c.readOnlyHome) {
            // Root writes anywhere; the home is made unwritable for the user the game runs as.
            if (::geteuid() == 0) {
                how.userId = 65534;
                // Without an option argument the call replaces the whole mode, here with 0755: the
                // other user can enter and read the home but not create anything in it.
                fs::permissions(home, fs::perms::owner_all | fs::perms::group_read |
                                          fs::perms::group_exec | fs::perms::others_read |
                                          fs::perms::others_exec);
            } else {
                // Mode 0500 also stops the owner from writing, which is enough when the test does
                // not run as root.
                fs::permissions(home, fs::perms::owner_read | fs::perms::owner_exec);
            }
        } else {
            // A plain file takes the name of the first folder on the path
            // .local/share/skarnvale/play, so nothing can be made below it. The temporary stream
            // closes at the end of the statement, so the text is on disk before the game starts.
            std::ofstream(home + "/.local") << "player's file\n";
        }

        test::Finished run = test::runToEnd(how);
        EXPECT_EQ(run.exitCode, 1) << run.out << run.errors;
        const std::string folder = home + "/.local/share/skarnvale/play";
        EXPECT_EQ(run.errors.rfind("No se puede crear la carpeta de la partida " + folder, 0), 0u)
            << run.errors;
        EXPECT_NE(run.errors.find(c.why), std::string::npos) << run.errors;
        // Exactly one newline means the message is a single line, with no usage text after it.
        EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(entriesIn(box.startFolder), 0u);
        if (c.readOnlyHome) {
            EXPECT_EQ(entriesIn(home), 0u);
        } else {
            // The one entry is the blocking file itself; reading it back shows that the failed
            // start neither replaced nor emptied it.
            EXPECT_EQ(entriesIn(home), 1u);
            std::ifstream kept(home + "/.local");
            std::string line;
            std::getline(kept, line);
            EXPECT_EQ(line, "player's file");
        }
    }
}

} // namespace
