// The main menu: the hub picture with five buttons (play, options, best results,
// credits, exit).
#pragma once

#include "screens/PictureScreen.h"

namespace screens {

class MenuPrincipal {
  public:
    explicit MenuPrincipal(GLFWwindow* window);

    // One frame: returns MainMenu while nothing is chosen, else the chosen screen
    // (Quit for the exit button).
    ScreenId update() { return screen_.update(); }
    // The picture alone, as update() draws it, reading no input.
    void draw() const { screen_.draw(); }

    // The five boxes, in the order they are tested.
    static std::vector<ClickBox> boxes();

  private:
    PictureScreen screen_;
};

} // namespace screens
