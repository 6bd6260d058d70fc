// Starting and ending the look-away pause.
#include "app/LookAway.h"

#include "platform/Clock.h"
#include "platform/Input.h"
#include "platform/InputEvents.h"
#include "render/TextRenderer.h"

namespace app {

LookAway::State LookAway::step(bool mayPause) {
    const bool away = !platform::windowFocused() || platform::windowIconified();
    if (!paused_) {
        if (!mayPause || !away) {
            return State::Playing;
        }
        paused_ = true;
        platform::holdGameClock();
        platform::setCursorCaptured(window_, false);
        // The pause is what the player sees now: only a press made from here on ends it.
        platform::markPresses();
        return State::Paused;
    }
    if (away || !platform::anyPressSinceMark()) {
        return State::Paused;
    }
    paused_ = false;
    platform::releaseGameClock();
    // The press that ended the pause is spent: it neither fires nor toggles anything.
    platform::spendPressesSinceMark(window_);
    return State::Resumed;
}

void drawPauseOverlay(render::TextRenderer& text) {
    // In the text's 800 x 600 space: the word in the middle, the hint under it.
    text.printOverlay("PAUSA", 290, 290, 44);
    text.printOverlay("PULSA UNA TECLA PARA SEGUIR", 211, 240, 14);
}

} // namespace app
