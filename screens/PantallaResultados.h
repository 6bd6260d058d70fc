// The results screen of both game modes: the game-over overlay over the last picture, the
// run's figures, and the retry and menu buttons, which store the run's time in the table of
// best times.
//
// The buttons answer to a press made while the results are shown (the loop marks the input
// record as they appear), not to a release after it: the fire button held through the
// death and let go outside the window sends no release the window sees, so waiting for a
// release would lose the player's first click.
#pragma once

#include "platform/RunEnd.h"
#include "render/Camera.h"
#include "render/Fondo.h"
#include "render/TextRenderer.h"
#include "screens/BestTimes.h"
#include "screens/ClickRule.h"

#include <optional>
#include <string>
#include <vector>

struct GLFWwindow;

namespace screens {

class PantallaResultados {
  public:
    enum class Choice { None, Retry, Menu };
    // Whose results: the 2D game's (its last scene behind the overlay, the time and the
    // place it would take) or the 3D game's (the overlay alone, kills, time and gems).
    enum class Mode { Game2D, Game3D };

    // Needs the current GL context; `camera2D`, `text` and `table` must outlive the screen.
    PantallaResultados(GLFWwindow* window, render::Camera* camera2D, render::TextRenderer& text,
                       BestTimes& table);

    // A run's results begin (the loop has just marked the input record): the table is read
    // again from its file, and a button still held from the game does nothing.
    void begin();

    // One results frame over what the game left on screen: the overlay, the run's figures
    // and the buttons (the cursor normalised with the window's own size, edges of the boxes
    // excluded). The left button acts when it reads pressed after a press made since the
    // mark, with the cursor in a box; a press outside the boxes may slide onto one. A choice
    // prints "PULSADO Intentar de nuevo" or "PULSADO Menu" and a line of 23 underscores, and
    // stores the run's time in the table and its file, once per run: the caller then starts
    // the new game or shows the menu. The 3D results give the cursor back.
    Choice update(const platform::RunEnd& run, Mode mode);

    // Retry (-0.4 < nx < -0.1) and menu (0.1 < nx < 0.4), both -1 < ny < -0.6.
    static std::vector<ClickBox> boxes();

  private:
    // The overlay, with the 2D camera set back over the centre.
    void drawOverlay();
    // 2D figures: the time in red at the centre and, when it ranks, its place.
    void drawTime2D(const std::string& timeText, std::optional<int> recordPlace) const;
    // 3D figures: kills, time and gems in the texture font.
    void drawSummary3D(const platform::RunEnd& run, const std::string& timeText);
    Choice readButtons();

    GLFWwindow* window_;
    render::Camera* camera2D_;
    render::TextRenderer& text_;
    BestTimes& table_;
    render::Fondo overlay_;
    bool chosen_ = false;
};

} // namespace screens
