// GLFW window creation and the per-frame window calls.
#include "platform/Window.h"

#include <GLFW/glfw3.h>
#include <iostream>

namespace platform {

namespace {
void reportWindowSystemError(int code, const char* description) {
    std::cerr << "GLFW error " << code << ": " << description << std::endl;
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
