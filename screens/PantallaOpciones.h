// The options screen: arrows and buttons painted on "Opciones.jpg" edit the settings
// record (resolution, game mode, sound, field of view, four movement keys); GUARDAR
// saves, ATRAS discards. Leaving with a resolution other than the window's asks first.
#pragma once

#include "platform/Opciones.h"
#include "render/Camera.h"
#include "render/TextRenderer.h"
#include "screens/ClickRule.h"
#include "screens/ScreenId.h"
#include "screens/ScreenPicture.h"

#include <string>
#include <vector>

struct GLFWwindow;

namespace screens {

class PantallaOpciones {
  public:
    // The directions a captured key can be set for, as `keyBeingSet` numbers them.
    enum Direction { Up = 0, Down = 1, Left = 2, Right = 3 };

    // One string printed over the picture, in the text renderer's units.
    struct Caption {
        std::string text;
        unsigned x;
        int y;
        int size;
    };

    // Needs the current GL context. `settings` and `text` must outlive the screen; the
    // screen prints with `text` and never reads a file or builds a program per frame.
    // The texts are placed in the text shader's own space, so `camera2D` is not used.
    PantallaOpciones(platform::Opciones& settings, GLFWwindow* window, render::Camera* camera2D,
                     render::TextRenderer& text);

    // One frame: reads the mouse and, while a key is being captured, the keyboard; edits
    // the settings; draws the picture and the values. Every press outside the latch prints
    // "x: <nx> ;; y: <ny>"; every box hit prints its message and a line of 23 underscores.
    // Returns Options while the screen stays, MainMenu after GUARDAR (settings saved to
    // "opciones.txt", keys committed) or ATRAS (all eight edited values reverted).
    // A key is captured only if it is down now or was pressed after its box was clicked;
    // a sticky press left from before the click is used up and ignored.
    ScreenId update();

    // One pass as the loop shows the screen. While the resolution question stands, only the
    // question: S answers QuitForResolution (the game closes to open at the saved size
    // next time), N returns to the screen; both count only when pressed while the question
    // shows, and N wins when both come. Otherwise update(); leaving it with a resolution
    // other than the one at start-up asks the question and stays, while leaving with it
    // unchanged (or restored by ATRAS) goes straight on.
    ScreenId serve();
    bool confirmingResolution() const { return confirmingResolution_; }

    // What update() prints over the picture for the current settings and capture state.
    std::vector<Caption> captions() const;

    bool waitingForKey = false;
    int keyBeingSet = Up;

  private:
    void act(int box);
    void captureKey();
    void askResolutionQuestion();
    ScreenId serveResolutionQuestion();
    int& keyOf(int direction);

    platform::Opciones& settings_;
    GLFWwindow* window_;
    render::TextRenderer& text_;
    ScreenPicture picture_;
    ClickLatch latch_;
    ScreenId next_ = Options;
    // The window opened at this resolution; a new one takes effect at the next start.
    int resolutionAtStart_;
    bool confirmingResolution_ = false;
};

} // namespace screens
