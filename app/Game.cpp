// Start-up up to a current GL context, then the application's loop, then shut-down.
#include "app/Game.h"

#include "app/Application.h"
#include "audio/SoundEffects.h"
#include "platform/Input.h"
#include "platform/Opciones.h"
#include "platform/Window.h"
#include "render/BitmapText.h"
#include "render/GlContext.h"
#include "render/GlState.h"

#include <cstdlib>
#include <ctime>
#include <iostream>
#include <memory>

namespace app {

int runGame(int argc, char** argv) {
    if (!platform::initWindowSystem()) {
        return -1;
    }
    std::srand(static_cast<unsigned>(std::time(nullptr)));

    platform::Opciones settings;
    // A size the screen cannot hold falls back to a table entry, so a damaged file never
    // keeps the game from opening.
    platform::Resolution size = platform::gameWindowSize(settings);
    GLFWwindow* window = platform::createGameWindow(size.width, size.height, "Skarnvale");

    render::initBitmapFonts(argc, argv);

    if (window == nullptr) {
        platform::shutdownWindowSystem();
        return -1;
    }
    platform::makeContextCurrent(window);
    if (!render::initGlEntryPoints()) {
        std::cout << "Fallo inicializando GLEW" << std::endl;
        return -1;
    }
    platform::PixelSize framebuffer = platform::framebufferSize(window);
    render::setViewport(framebuffer.width, framebuffer.height);

    {
        // GL objects are released while their context still exists.
        auto application = std::make_unique<Application>(window, settings);
        application->run();
    }
    // Effects still playing are stopped and their worker finished before the window
    // system and, at exit, the audio device go.
    audio::stopAllEffects();
    platform::shutdownWindowSystem();
    return 0;
}

} // namespace app
