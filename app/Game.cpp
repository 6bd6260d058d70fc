// Start-up up to a current GL context, then the application's loop, then shut-down.
#include "app/Game.h"

#include "app/Application.h"
#include "platform/Input.h"
#include "platform/Opciones.h"
#include "platform/Window.h"
#include "render/Gl.h"
#include "render/GlContext.h"

#include <GL/freeglut.h>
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

    // freeglut only serves the bitmap fonts; it opens no window of its own.
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowPosition(0, 0);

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
    glViewport(0, 0, framebuffer.width, framebuffer.height);

    {
        // GL objects are released while their context still exists.
        auto application = std::make_unique<Application>(window, settings);
        application->run();
    }
    platform::shutdownWindowSystem();
    return 0;
}

} // namespace app
