// GLFW window creation and the per-frame window calls.
#include "platform/Window.h"

#include <GLFW/glfw3.h>
#include <algorithm>
#include <iostream>

namespace platform {

namespace {

void reportWindowSystemError(int code, const char* description) {
    std::cerr << "GLFW error " << code << ": " << description << std::endl;
}

// Where the window stood before it went fullscreen, to put it back there.
struct WindowPlace {
    int x = 0;
    int y = 0;
};
WindowPlace placeBeforeFullscreen;

// The monitor the window overlaps most; the primary one when it overlaps none.
GLFWmonitor* monitorOf(GLFWwindow* window) {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    glfwGetWindowPos(window, &x, &y);
    glfwGetWindowSize(window, &width, &height);
    int count = 0;
    GLFWmonitor** monitors = glfwGetMonitors(&count);
    GLFWmonitor* best = glfwGetPrimaryMonitor();
    long bestOverlap = 0;
    for (int i = 0; i < count; ++i) {
        const GLFWvidmode* mode = glfwGetVideoMode(monitors[i]);
        if (mode == nullptr) {
            continue;
        }
        int mx = 0;
        int my = 0;
        glfwGetMonitorPos(monitors[i], &mx, &my);
        const long across = std::max(0, std::min(x + width, mx + mode->width) - std::max(x, mx));
        const long down = std::max(0, std::min(y + height, my + mode->height) - std::max(y, my));
        if (across * down > bestOverlap) {
            bestOverlap = across * down;
            best = monitors[i];
        }
    }
    return best;
}

} // namespace

bool initWindowSystem() {
    glfwSetErrorCallback(reportWindowSystemError);
    return glfwInit() == GLFW_TRUE;
}

void shutdownWindowSystem() {
    glfwTerminate();
}

Resolution primaryScreenSize() {
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    const GLFWvidmode* mode = monitor != nullptr ? glfwGetVideoMode(monitor) : nullptr;
    if (mode == nullptr) {
        return {0, 0};
    }
    return {mode->width, mode->height};
}

Resolution gameWindowSize(const Opciones& settings) {
    WindowSizeChoice choice = chooseWindowSize(settings, primaryScreenSize());
    if (!choice.diagnostic.empty()) {
        std::cout << choice.diagnostic << std::endl;
    }
    return choice.size;
}

GLFWwindow* createGameWindow(int width, int height, const char* title) {
    return glfwCreateWindow(width, height, title, nullptr, nullptr);
}

void makeContextCurrent(GLFWwindow* window) {
    glfwMakeContextCurrent(window);
    // The loop paces every pass to its own frame time. Left to the driver's default, a
    // buffer swap could also wait for the monitor's refresh, and the game would run at a
    // speed set by the monitor and the driver (movement is a fixed step per frame).
    glfwSwapInterval(0);
}

void setFullscreen(GLFWwindow* window, bool on, Resolution windowedSize) {
    if (window == nullptr || on == isFullscreen(window)) {
        return;
    }
    if (on) {
        glfwGetWindowPos(window, &placeBeforeFullscreen.x, &placeBeforeFullscreen.y);
        GLFWmonitor* monitor = monitorOf(window);
        const GLFWvidmode* mode = monitor != nullptr ? glfwGetVideoMode(monitor) : nullptr;
        if (mode == nullptr) {
            std::cout << "Sin monitor: la ventana sigue como estaba" << std::endl;
            return;
        }
        // The monitor's own mode and refresh rate: GLFW then leaves the video mode alone.
        glfwSetWindowMonitor(window, monitor, 0, 0, mode->width, mode->height, mode->refreshRate);
        return;
    }
    glfwSetWindowMonitor(window, nullptr, placeBeforeFullscreen.x, placeBeforeFullscreen.y,
                         windowedSize.width, windowedSize.height, GLFW_DONT_CARE);
}

bool isFullscreen(GLFWwindow* window) {
    return window != nullptr && glfwGetWindowMonitor(window) != nullptr;
}

void presentFrame(GLFWwindow* window) {
    glfwSwapBuffers(window);
}

void pollEvents() {
    glfwPollEvents();
}

bool windowShouldClose(GLFWwindow* window) {
    return glfwWindowShouldClose(window) != 0;
}

void requestWindowClose(GLFWwindow* window) {
    glfwSetWindowShouldClose(window, GLFW_TRUE);
}

} // namespace platform
