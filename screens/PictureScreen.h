// A screen that is one picture with buttons painted in it: it reads the mouse with the
// latched click rule, draws the picture and answers the chosen screen. The main menu,
// the credits and the best-results screen are this with their own boxes.
#pragma once

#include "screens/ClickRule.h"
#include "screens/ScreenId.h"
#include "screens/ScreenPicture.h"

#include <vector>

namespace screens {

class PictureScreen {
  public:
    PictureScreen(GLFWwindow* window, const std::string& pictureName, const std::string& shaderName,
                  ScreenId stay, std::vector<ClickBox> boxes);

    // Reads the mouse (normalised with the framebuffer size, sticky buttons on), applies
    // the click rule and draws the picture. Returns the chosen box's screen, else `stay`.
    ScreenId update();
    // The picture alone, as update() draws it, reading no input.
    void draw() const { picture_.draw(); }

    GLFWwindow* window() const { return window_; }

  private:
    GLFWwindow* window_;
    ScreenPicture picture_;
    ScreenId stay_;
    std::vector<ClickBox> boxes_;
    ClickLatch latch_;
};

} // namespace screens
