// Start-up up to a current GL context, then the application's loop, then shut-down.
#include "app/Game.h"

#include "app/Application.h"
#include "app/CommandLine.h"
#include "app/Display.h"
#include "app/StartupPictures.h"
#include "audio/SoundEffects.h"
#include "platform/Input.h"
#include "platform/MemoryReuse.h"
#include "platform/Opciones.h"
#include "platform/RunFolder.h"
#include "platform/Window.h"
#include "render/BitmapText.h"
#include "render/GlContext.h"
#include "render/GlState.h"
#include "render/TexturePrefetch.h"

#include <cstdlib>
#include <ctime>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace app {

int runGame(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    if (std::optional<int> exitCode = answerCommandLine(arguments, std::cout, std::cerr)) {
        return *exitCode;
    }
    platform::keepFreedMemory();
    // Before anything reads a file: the settings, scores and assets are found from here.
    if (!platform::enterRunFolder()) {
        return 1;
    }
    // The pictures are read and decoded on worker threads while the window is being made;
    // only their upload waits for the GL context.
    auto pictures = std::make_unique<render::TexturePrefetch>(firstFramePictures());
    if (!platform::initWindowSystem()) {
        return -1;
    }
    std::srand(static_cast<unsigned>(std::time(nullptr)));

    platform::Opciones settings;
    // A size the screen cannot hold falls back to a table entry, so a damaged file never
    // keeps the game from opening.
    platform::Resolution size = platform::gameWindowSize(settings);
    GLFWwindow* window = platform::createGameWindow(size.width, size.height, "Skarnvale");

    // freeglut would take its own options from the command line; players pass none, so it
    // gets the program's name alone.
    char fallbackName[] = "skarnvale";
    char* glutArguments[] = {argc > 0 ? argv[0] : fallbackName, nullptr};
    int glutArgumentCount = 1;
    render::initBitmapFonts(glutArgumentCount, glutArguments);

    if (window == nullptr) {
        platform::shutdownWindowSystem();
        return -1;
    }
    platform::makeContextCurrent(window);
    if (!render::initGlEntryPoints()) {
        std::cout << "Fallo inicializando GLEW" << std::endl;
        return -1;
    }
    openDisplay(window, size, settings);

    {
        // GL objects are released while their context still exists.
        auto application = std::make_unique<Application>(window, settings, std::move(pictures));
        application->run();
    }
    // Effects still playing are stopped and their worker finished before the window
    // system and, at exit, the audio device go.
    audio::stopAllEffects();
    platform::shutdownWindowSystem();
    return 0;
}

} // namespace app
