// Start-up: every picture the screens draw is uploaded before the first pass, the menu is the
// second frame after the training notice, and bad pictures give their lines in the order of
// the screens that use them, before the network's table and the 3D game's lines.
#include "app/Application.h"
#include "app/StartupPictures.h"
#include "platform/Input.h"
#include "platform/MediaCommands.h"
#include "platform/Opciones.h"
#include "render/AssetPaths.h"
#include "render/Picture.h"
#include "support/GlTest.h"
#include "support/HostileFiles.h"
#include "support/PrivateAssetTree.h"
#include "support/TempRunDir.h"

#include <GLFW/glfw3.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Makes the application on a test window and examines what its constructor leaves behind: textures
// in the window's cache, frames presented and lines printed. One table of pictures with their
// upload options serves as the expected result both for the cache and for the lists prefetched at
// start-up. The last test breaks some pictures in a private copy of the assets and compares just
// the lines that show the order of loading. Start-up happens wholly in the constructor, so assets
// must be prepared before it and a first pass is run only to show that the menu is up.
class Startup : public test::GlTest {
  protected:
    void SetUp() override {
        GlTest::SetUp();
        input.resize(1024, 768);
    }
    // The close request is kept by the window and not by the application, so it is cleared here
    // lest it outlast the test.
    void TearDown() override { glfwSetWindowShouldClose(window(), GLFW_FALSE); }

    test::TempRunDir dir;
    platform::ScriptedInput input;
    platform::MediaCommandRecorder commands;
    platform::Opciones settings;
};

// Each picture with the mode its screen or sprite uploads it in.
struct Drawn {
    const char* name;
    render::TextureOptions options;
};
// The first option is the channel count, three for the JPEG pictures and four for the PNG ones.
// The cache is asked by path and options together, so both must match the upload.
const Drawn drawnPictures[] = {
    {"MenuPrincipal.jpg", {3, false}},
    {"Opciones.jpg", {3, false}},
    {"MejoresPuntuaciones.jpg", {3, false}},
    {"Creditos.jpg", {3, false}},
    {"muerte01.png", {4, true}},
    {"CARETO.png", {4, false}},
    {"suelo.png", {4, true}},
};

TEST_F(Startup, EveryPictureTheScreensDrawIsUploadedBeforeTheFirstPass) {
    app::Application application(window(), settings);
    // The cache is reached through the window, so the test sees the textures the application
    // uploaded without asking it for them.
    const render::TextureCache& textures = render::RenderAssets::of(window()).textures;
    for (const Drawn& drawn : drawnPictures) {
        SCOPED_TRACE(drawn.name);
        const render::TextureInfo* info =
            textures.find(render::assetPath(drawn.name), drawn.options);
        ASSERT_NE(info, nullptr) << "not loaded at start-up";
        EXPECT_GT(info->width, 2) << "the placeholder";
        GLint width = 0;
        GLint smallest = 0;
        glBindTexture(GL_TEXTURE_2D, info->name);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
        int levels = 0;
        // Counts the halvings that bring the longer side to 1, which is the index of the last mip
        // level: a 1024 x 768 picture gives 10.
        while ((std::max(info->width, info->height) >> levels) > 1) {
            ++levels;
        }
        // A level that was not uploaded reports width 0, so a width of 1 here shows that the chain
        // reaches its end.
        glGetTexLevelParameteriv(GL_TEXTURE_2D, levels, GL_TEXTURE_WIDTH, &smallest);
        glBindTexture(GL_TEXTURE_2D, 0);
        EXPECT_EQ(width, info->width);
        EXPECT_EQ(smallest, 1) << "mipmap chain not complete";
    }
    // The notice, then the menu; the first pass finds the menu up and draws nothing new.
    EXPECT_EQ(application.framesPresented(), 2);
    application.runPass();
    EXPECT_EQ(application.currentScreen(), screens::MainMenu);
}

TEST_F(Startup, TheListPrefetchedIsWhatStartUpUploads) {
    std::vector<std::pair<std::string, int>> listed;
    for (const auto& request : app::firstFramePictures()) {
        listed.emplace_back(request.path, request.channels);
    }
    for (const auto& request : app::behindMenuPictures()) {
        listed.emplace_back(request.path, request.channels);
    }
    std::vector<std::pair<std::string, int>> drawn;
    for (const Drawn& picture : drawnPictures) {
        drawn.emplace_back(render::assetPath(picture.name), picture.options.channels);
    }
    // The lists are in loading order and the table is not, so both are sorted. Duplicates stay, so
    // a picture requested twice would fail.
    std::sort(listed.begin(), listed.end());
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(listed, drawn);
}

// The lines of interest in what start-up printed: the pictures' own, the network table's
// first row and the 3D game's driver line.
std::vector<std::string> linesOfInterest(const std::string& printed) {
    std::vector<std::string> lines;
    std::istringstream in(printed);
    bool tableSeen = false;
    for (std::string line; std::getline(in, line);) {
        // Searching backwards from position 0 can match only at the start of the line.
        if (line.rfind("No se puede", 0) == 0) {
            lines.push_back(line);
        } else if (line.rfind("MEGA LOL", 0) == 0) {
            // The rest of the line is replaced by dots, so the comparison does not depend on the
            // driver.
            lines.push_back("MEGA LOL ...");
        } else if (line.rfind("ANG:", 0) == 0 && !tableSeen) {
            // The table prints several such rows; the first is enough to mark its place in the
            // order.
            tableSeen = true;
            lines.push_back("ANG: ...");
        }
    }
    return lines;
}

TEST_F(Startup, BadPicturesPrintTheirLinesInTheOrderTheirScreensAreMade) {
    const std::string tree = test::makePrivateAssetTree(dir);
    fs::remove(tree + "/Opciones.jpg");
    // Removed first so that the write below creates a new file instead of writing into what the
    // name stood for.
    fs::remove(tree + "/Creditos.jpg");
    std::ofstream(tree + "/Creditos.jpg") << "not a picture at all";
    fs::remove(tree + "/muerte01.png");
    const std::string overlay = render::assetPath("muerte01.png");
    // Opening a FIFO for reading can wait for ever for a writer, so start-up has to refuse it and
    // go on.
    test::makeHostile(test::HostileKind::Fifo, tree + "/muerte01.png", render::pictureFileCap);

    testing::internal::CaptureStdout();
    std::string printed;
    {
        app::Application application(window(), settings);
        // Taken as soon as the constructor returns, so lines printed on destruction stay out of
        // the comparison.
        printed = testing::internal::GetCapturedStdout();
    }
    // The FIFO gives two lines, its refusal and then the usual failure to open. The network's
    // table and the driver line close the list because the pictures are loaded before both.
    const std::vector<std::string> expected = {
        "No se puede cargar la imagen " + render::assetPath("Opciones.jpg") +
            ": Unable to open file",
        "No se puede cargar la imagen " + render::assetPath("Creditos.jpg") +
            ": Image not of any known type, or corrupt",
        test::refusalLine(test::HostileKind::Fifo, overlay, render::pictureFileCap),
        "No se puede cargar la imagen " + overlay + ": Unable to open file",
        "ANG: ...",
        "MEGA LOL ...",
    };
    EXPECT_EQ(linesOfInterest(printed), expected) << printed;
    test::removeHostile(tree + "/muerte01.png");
}

} // namespace
