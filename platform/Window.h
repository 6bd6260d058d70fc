// The GLFW window the game draws into, and the frame calls made on it.
#pragma once

#include "platform/Opciones.h"

struct GLFWwindow;

namespace platform {

// Initialises GLFW; false when it cannot start (no display).
bool initWindowSystem();
// Terminates GLFW; every window is destroyed with it.
void shutdownWindowSystem();

// The primary monitor's current video mode in pixels; {0, 0} when GLFW knows no monitor.
Resolution primaryScreenSize();
// The size the game window opens with on this screen (chooseWindowSize), printing its
// diagnostic line when the file's own size cannot be used.
Resolution gameWindowSize(const Opciones& settings);

// A windowed window with the platform's default context (no hints), or null on failure.
GLFWwindow* createGameWindow(int width, int height, const char* title);
void makeContextCurrent(GLFWwindow* window);

void presentFrame(GLFWwindow* window);
void pollEvents();
bool windowShouldClose(GLFWwindow* window);
void requestWindowClose(GLFWwindow* window);

} // namespace platform
