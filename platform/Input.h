// The one door to keys, mouse buttons, cursor and window sizes.
// Game code reads input only through these calls, so tests can script it
// with ScriptedInput instead of real X events.
#pragma once

#include <set>

struct GLFWwindow;

namespace platform {

struct CursorPosition {
    double x = 0.0;
    double y = 0.0;
};

struct PixelSize {
    int width = 0;
    int height = 0;
};

bool isKeyPressed(GLFWwindow* window, int key);
bool isMouseButtonPressed(GLFWwindow* window, int button);
CursorPosition cursorPosition(GLFWwindow* window);
PixelSize windowSize(GLFWwindow* window);
PixelSize framebufferSize(GLFWwindow* window);
// The same reads past a recording's or replay's pass (see RunTape): what the script or GLFW
// says now.
bool liveKeyPressed(GLFWwindow* window, int key);
bool liveButtonPressed(GLFWwindow* window, int button);
CursorPosition liveCursorPosition(GLFWwindow* window);
PixelSize liveWindowSize(GLFWwindow* window);
PixelSize liveFramebufferSize(GLFWwindow* window);

// Input modes. Sticky keys and buttons keep a press that came and went between two polls.
void enableStickyKeys(GLFWwindow* window);
void enableStickyMouseButtons(GLFWwindow* window);
// Hidden and captured for mouse look (with raw motion where the platform offers it), or
// normal.
void setCursorCaptured(GLFWwindow* window, bool captured);

// While alive, every read above answers from this script instead of GLFW.
// Only one may be installed at a time.
class ScriptedInput {
  public:
    ScriptedInput();
    ~ScriptedInput();
    ScriptedInput(const ScriptedInput&) = delete;
    ScriptedInput& operator=(const ScriptedInput&) = delete;

    // Each change is also an input event (see InputEvents.h), as the real one would be.
    void pressKey(int key);
    void releaseKey(int key);
    // A key that is up goes down and up again between two polls. As with sticky keys on,
    // it reads pressed until the next isKeyPressed of that key, which uses the press up.
    void tapKey(int key);
    // A press event even while the button already reads pressed, as when its release
    // happened outside the window and was never seen.
    void pressButton(int button);
    void releaseButton(int button);
    void moveCursor(double x, double y);
    // Turns the wheel: the scroll handler gets (0, yOffset).
    void scroll(double yOffset);
    // Sets both the window and the framebuffer size.
    void resize(int width, int height);
    void setFramebufferSize(int width, int height);
    // The window gains or loses the focus, is iconified or restored: reported as the
    // window system's events are (see windowFocused in InputEvents.h). The script's end
    // gives the focus back and restores the window.
    void setFocused(bool focused);
    void setIconified(bool iconified);
    bool cursorCaptured() const { return cursorCaptured_; }

  private:
    friend bool liveKeyPressed(GLFWwindow*, int);
    friend bool liveButtonPressed(GLFWwindow*, int);
    friend CursorPosition liveCursorPosition(GLFWwindow*);
    friend PixelSize liveWindowSize(GLFWwindow*);
    friend PixelSize liveFramebufferSize(GLFWwindow*);
    friend void setCursorCaptured(GLFWwindow*, bool);

    std::set<int> keys_;
    std::set<int> stickyKeys_; // tapped and not read since
    std::set<int> buttons_;
    CursorPosition cursor_;
    PixelSize window_{1024, 768};
    PixelSize framebuffer_{1024, 768};
    bool cursorCaptured_ = false;
    ScriptedInput* previous_;
};

} // namespace platform
