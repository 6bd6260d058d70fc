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
// Makes the window's context current and turns its vertical sync off (see the definition).
void makeContextCurrent(GLFWwindow* window);

// Borderless fullscreen on the monitor that holds most of the window, at that monitor's
// current video mode (no mode change); or back to a window of `windowedSize` where the window
// stood before. Asking for the state the window is in changes nothing.
void setFullscreen(GLFWwindow* window, bool on, Resolution windowedSize);
bool isFullscreen(GLFWwindow* window);

void presentFrame(GLFWwindow* window);
void pollEvents();
bool windowShouldClose(GLFWwindow* window);
void requestWindowClose(GLFWwindow* window);

} // namespace platform
