// Input, click rule and drawing for a picture screen.
#include "screens/PictureScreen.h"

#include "render/AssetPaths.h"

#include <GLFW/glfw3.h>

namespace screens {

// Serves a screen made of one picture: each update() reads the pointer and the left button, passes
// them through the latch and draws the picture. A box's choice is itself the number of the next
// screen.
PictureScreen::PictureScreen(GLFWwindow* window, const std::string& pictureName,
                             const std::string& shaderName, ScreenId stay,
                             std::vector<ClickBox> boxes)
    : window_(window),
      picture_(window, render::assetPath(pictureName), render::shaderPath(shaderName + ".vert"),
               render::shaderPath(shaderName + ".frag")),
      stay_(stay), boxes_(std::move(boxes)) {}

ScreenId PictureScreen::update() {
    ScreenId next = stay_;
    NormalisedPoint point = normalisedPointer(window_);
    platform::enableStickyMouseButtons(window_);
    bool pressed = platform::isMouseButtonPressed(window_, GLFW_MOUSE_BUTTON_LEFT);
    int chosen = latch_.update(pressed, point, boxes_);
    // The latch answers an index into boxes_, so 0 is a real hit and only a negative value means
    // none.
    if (chosen >= 0) {
        next = static_cast<ScreenId>(boxes_[static_cast<size_t>(chosen)].choice);
    }
    picture_.draw();
    return next;
}

} // namespace screens
