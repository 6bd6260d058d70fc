// The pause of a game the player looks away from: the window lost the keyboard focus or was
// iconified while a game was played. The game clock is held, so the world, its timers and
// the game's own clock stand still and the paused time is never counted; the cursor is let
// go. The player comes back by giving the window the focus again and pressing a key or a
// button in it. The window's focus and iconify state are read through platform/InputEvents,
// so tests script them.
#pragma once

struct GLFWwindow;

namespace render {
class TextRenderer;
}

namespace app {

class LookAway {
  public:
    enum class State {
        Playing, // play the frame as usual
        Paused,  // draw the still scene and the pause overlay instead
        Resumed, // the pause ended on this pass: take the cursor again, then play the frame
    };

    explicit LookAway(GLFWwindow* window) : window_(window) {}

    // One pass of a living player's game. `mayPause` is false where looking away changes
    // nothing (the 3D free camera, which holds the world already). A pause starts with the
    // window unfocused or iconified; it ends once the window is focused, not iconified, and a
    // key or button went down since the pause began (that press acts on nothing else).
    State step(bool mayPause);

  private:
    GLFWwindow* window_;
    bool paused_ = false;
};

// "PAUSA" and how to go on, over the still scene, in the lettering of the game's screens.
void drawPauseOverlay(render::TextRenderer& text);

} // namespace app
