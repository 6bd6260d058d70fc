// Another program's window for the end-to-end tests: a small plain X window that can take
// the keyboard focus from the game, as a player's other program would.
#pragma once

typedef struct _XDisplay Display;

namespace test {

class OtherWindow {
  public:
    // Opens and maps a small window in the screen's bottom-right corner, clear of the game.
    OtherWindow();
    // Closes it and hands the focus back to the pointer, as the server starts.
    ~OtherWindow();
    OtherWindow(const OtherWindow&) = delete;
    OtherWindow& operator=(const OtherWindow&) = delete;

    bool opened() const { return window_ != 0; }
    // Takes the keyboard focus.
    void takeFocus();

  private:
    Display* display_ = nullptr;
    unsigned long window_ = 0;
};

} // namespace test
