// The results screen of both game modes: the game-over overlay over the last picture, the
// game's figures, and the retry and menu buttons under the screens' latched click rule.
#pragma once

#include "render/Camera.h"
#include "render/Fondo.h"
#include "render/TextRenderer.h"
#include "screens/ClickRule.h"

#include <optional>
#include <string>
#include <vector>

struct GLFWwindow;

namespace screens {

class PantallaResultados {
  public:
    enum class Choice { None, Retry, Menu };

    // Needs the current GL context; `camera2D` and `text` must outlive the screen.
    PantallaResultados(GLFWwindow* window, render::Camera* camera2D, render::TextRenderer& text);

    // A new results screen: a button already held does nothing until it is released.
    void disarm() { latch_.disarm(); }

    // The overlay, with the 2D camera set back over the centre; the 3D game's caller wraps it
    // in an overlay.
    void drawOverlay();
    // 2D figures: the time in red at the centre and, when it ranks, its place.
    void drawTime2D(const std::string& timeText, std::optional<int> recordPlace) const;
    // 3D figures: kills, time and gems in the texture font.
    void drawSummary3D(int kills, const std::string& timeText, unsigned gems);

    // The buttons: the cursor normalised with the window's size, the left button, the
    // latched rule over the retry and menu boxes (edges excluded). A choice prints
    // "PULSADO Intentar de nuevo" or "PULSADO Menu" and a line of 23 underscores.
    Choice readButtons();

    // Retry (-0.4 < nx < -0.1) and menu (0.1 < nx < 0.4), both -1 < ny < -0.6.
    static std::vector<ClickBox> boxes();

  private:
    GLFWwindow* window_;
    render::Camera* camera2D_;
    render::TextRenderer& text_;
    render::Fondo overlay_;
    ClickLatch latch_;
};

} // namespace screens
