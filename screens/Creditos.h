// The credits: one picture and a back button to the main menu.
#pragma once

#include "screens/PictureScreen.h"

namespace screens {

class Creditos {
  public:
    explicit Creditos(GLFWwindow* window);

    // One frame: Credits while the screen stays, MainMenu after the back button.
    ScreenId update() { return screen_.update(); }

    static ClickBox backBox() { return {0.45, 0.94, -0.9, -0.75, MainMenu}; }

  private:
    PictureScreen screen_;
};

} // namespace screens
