// The main menu's picture and boxes.
#include "screens/MenuPrincipal.h"

namespace screens {

std::vector<ClickBox> MenuPrincipal::boxes() {
    const double left = 0.11;
    const double right = 0.85;
    // The rows leave gaps, so a point between two of them, such as ny 0.54 between 0.51 and 0.57,
    // lies in no box.
    return {
        {left, right, 0.57, 0.88, Game},         {left, right, 0.21, 0.51, Options},
        {left, right, -0.15, 0.15, BestResults}, {left, right, -0.5, -0.2, Credits},
        {left, right, -0.87, -0.54, Quit},
    };
}

MenuPrincipal::MenuPrincipal(GLFWwindow* window)
    : screen_(window, "MenuPrincipal.jpg", "menu", MainMenu, boxes()) {}

} // namespace screens
