// The results screen's overlay, figures, buttons and the storing of the run's time.
#include "screens/PantallaResultados.h"

#include "platform/Clock.h"
#include "platform/Input.h"
#include "platform/InputEvents.h"
#include "render/AssetPaths.h"
#include "render/BitmapText.h"
#include "render/Overlay.h"

#include <GLFW/glfw3.h>
#include <iostream>

namespace screens {

namespace {
// Draws the figures of a finished run on each frame and turns a click into a retry or menu choice.
// begin() must run before the first update() of a run: it reloads the table and clears chosen_.
// Each update() then draws, reads the buttons and, on a hit, stores the time. From then on chosen_
// makes later updates draw only and answer None. The enumerators are the values the click boxes
// carry and readButtons() switches on.
enum Button { RetryButton, MenuButton };
} // namespace

std::vector<ClickBox> PantallaResultados::boxes() {
    // In a 1024x768 window the retry box covers x from about 307 to 461 and y from about 614 down
    // to the bottom edge at 768. The boxes do not overlap, so their order does not matter.
    return {{-0.4, -0.1, -1.0, -0.6, RetryButton, true}, {0.1, 0.4, -1.0, -0.6, MenuButton, true}};
}

PantallaResultados::PantallaResultados(GLFWwindow* window, render::Camera* camera2D,
                                       render::TextRenderer& text, BestTimes& table)
    : window_(window), camera2D_(camera2D), text_(text), table_(table),
      overlay_(window, render::assetPath("muerte01.png"), 2.0f, 1.0f, camera2D, 0.0f, 0.0f, 0.0f) {}

void PantallaResultados::begin() {
    table_.forget();
    table_.load();
    // Without this reset the results of a second run would ignore both buttons and never store its
    // time.
    chosen_ = false;
}

PantallaResultados::Choice PantallaResultados::update(const platform::RunEnd& run, Mode mode) {
    const std::string timeText = platform::threeDecimals(run.seconds);
    if (mode == Mode::Game2D) {
        drawOverlay();
        // The place is worked out again on each frame and before the store below, so the frame of
        // the click still ranks the time against a table that does not hold it yet.
        drawTime2D(timeText, table_.recordPosition(run.seconds));
    } else {
        platform::setCursorCaptured(window_, false);
        render::beginOverlay();
        drawOverlay();
        render::endOverlay();
        drawSummary3D(run, timeText);
    }
    if (chosen_) {
        return Choice::None;
    }
    const Choice choice = readButtons();
    if (choice != Choice::None) {
        chosen_ = true;
        // Reached once per run, because chosen_ is already set when the next frame gets to the
        // check above.
        table_.store(run.seconds);
    }
    return choice;
}

void PantallaResultados::drawOverlay() {
    // The 2D camera follows the 2D player; the overlay always stands over the centre, where
    // the buttons' click boxes are.
    camera2D_->lookAt(glm::vec3(0.0f, 0.0f, 3.0f), glm::vec3(0.0f));
    overlay_.draw();
}

void PantallaResultados::drawTime2D(const std::string& timeText,
                                    std::optional<int> recordPlace) const {
    render::drawBitmapText(timeText, -0.1f, 0.0f, 0, 0);
    if (recordPlace) {
        // Places count from 0 in the table and from 1 on screen: position 0 prints "PUESTO: 1".
        render::drawBitmapText("NUEVO RECORD, PUESTO: " + std::to_string(*recordPlace + 1), -0.25f,
                               -0.1f, 1, 1);
    }
}

void PantallaResultados::drawSummary3D(const platform::RunEnd& run, const std::string& timeText) {
    text_.printOverlay("ASESINADAS:", 300, 260, 17);
    text_.printOverlay(std::to_string(run.kills).c_str(), 500, 260, 17);
    text_.printOverlay("TIEMPO:", 300, 200, 17);
    text_.printOverlay(timeText.c_str(), 470, 200, 17);
    text_.printOverlay("GEMAS:", 300, 140, 17);
    text_.printOverlay(std::to_string(run.gems).c_str(), 410, 140, 17);
}

PantallaResultados::Choice PantallaResultados::readButtons() {
    // Measured against the window's real content, not the saved settings' size (which may
    // already hold the size of the next start).
    NormalisedPoint point = normalisedPointer(window_, platform::PointerMeasure::Window);
    if (!platform::isMouseButtonPressedSinceMark(window_, GLFW_MOUSE_BUTTON_LEFT)) {
        return Choice::None;
    }
    // -1 is no Button value, so a press outside both boxes ends in the default case as None.
    int hit = -1;
    for (const ClickBox& box : boxes()) {
        if (box.contains(point)) {
            hit = box.choice;
            break;
        }
    }
    switch (hit) {
    case RetryButton:
        std::cout << "PULSADO Intentar de nuevo" << std::endl;
        std::cout << "_______________________" << std::endl;
        return Choice::Retry;
    case MenuButton:
        std::cout << "PULSADO Menu" << std::endl;
        std::cout << "_______________________" << std::endl;
        return Choice::Menu;
    default:
        return Choice::None;
    }
}

} // namespace screens
