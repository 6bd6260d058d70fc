// The game's window on the screen: the size it opens with, fullscreen or not, and the
// viewport every pass draws into.
#pragma once

#include "platform/Opciones.h"

struct GLFWwindow;

namespace app {

// After the window and its context exist: every picture is drawn for `windowedSize`'s shape,
// the window goes fullscreen when the settings say so, and the viewport takes the content
// rectangle.
void openDisplay(GLFWwindow* window, platform::Resolution windowedSize,
                 const platform::Opciones& settings);

// Once a pass, before anything is drawn: F11 or Alt+Enter switches between the window (at
// the size it opened with) and fullscreen, and the choice is saved in the settings file; the
// viewport follows the framebuffer as it is now.
void followDisplay(GLFWwindow* window, platform::Opciones& settings);

} // namespace app
